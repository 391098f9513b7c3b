// What the reflector families share: the F/D of a paraboloid from its depth,
// the rows of a profile listing, and the questions about the main paraboloid.
#pragma once

#include "shell/prompts.h"

#include <functional>

namespace tazu
{

// F/D of a paraboloid of diameter D and depth X at its rim: the parabola
// y = x^2 / 4f puts the focus at D^2 / 16X, so F/D = D / 16X.
inline double fd_from_depth(double D, double X)
{
    return D / X / 16.0;
}

// One row of a profile listing: distance from the centre, depth there (mm).
struct PROFILE_ROW {
    double x;
    double y;
};

// The answers about the paraboloid that a dialog remembers between designs:
// frequency (GHz), diameter and depth (mm), F/D.
struct PARABOLOID_ANSWERS {
    double F = 10.0;
    double D = 600.0;
    double FD = 0.3;
    double X = 288.0;
};

// How a dialog asks about its paraboloid.  Each check runs on an answer that
// has passed the common rule (F, D and the depth above 0, the F/D not below
// 0) and returns nullptr or its refusal; an empty check accepts.
struct PARABOLOID_QUESTIONS {
    const char* frequency_echo; // printf format of the frequency kept on Enter
    const char* depth_prompt;
    std::function<const char*(double F)> frequency_ok;
    std::function<const char*(double F, double D)> diameter_ok;
    std::function<const char*(double F, double D, double FD)> fd_ok;    // a typed F/D above 0
    std::function<const char*(double F, double D, double FD)> depth_ok; // the depth's F/D
};

// Asks for the frequency, the diameter and the F/D, and for the depth when
// the F/D is given as 0 (only a typed one can be: a remembered F/D is a
// designed one); ESC leaves from each.  The accepted answers are remembered
// in in.  False when the user leaves.
bool ask_paraboloid(const PARABOLOID_QUESTIONS& q, PARABOLOID_ANSWERS& in, double* F, double* D,
                    double* FD);

} // namespace tazu
