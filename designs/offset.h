// The offset reflector: its record, the root search that finds its rim,
// the pure design and the report both screen and printer get.
#pragma once

#include "designs/steps.h"
#include "platform/platform.h"
#include "printers/figure.h"

namespace tazu
{

// The answers the dialog starts from and remembers while the diameters are
// asked again (mm); the command line's values left out.
struct OFFSET_ANSWERS {
    double A = 600.0;
    double B = 430.0;
    double T = 40.0;
};

// The offset reflector in the plane of the paraboloid's axis and the rim's
// long axis: z = x^2 / (4 F) from the vertex, the horn at the focus (0, F).
// Lengths in mm, angles in degrees.
struct PrintStr {
    double A;  // larger diameter (the chord between the rim points)
    double B;  // smaller diameter (the rim's width across the axis)
    double T;  // depth, perpendicular to the rim plane
    double OM; // tilt of the rim plane
    double F;  // focal length
    double X1; // lower rim point
    double Z1;
    double X2; // upper rim point
    double Z2;
    double L1; // focus to the lower rim point
    double L2; // focus to the upper rim point
    double DZ; // angle the reflector spans at the horn
};

// Mismatch between the two values of 1/(2F) for a lower rim point at X: that
// of the chord of slope U from X to X + B, and root K (+1 or -1) of the depth
// relation X^2 g^2 - 2 (X U + POM) g + U^2 = 0.  Its zero is the reflector.
// Where it has no value (X = -B/2, a negative radicand, X = 0 for K = +1) it
// is NaN; at X = 0 for K = -1 it is the limit from either side.
double fnf(double X, double K, double U, double B, double POM);

// Bisection of the bracket X1..X2 (either order) on fnf, with F1 and F2 the
// values at its ends: halves it until it is narrower than DX and leaves its
// midpoint in X3, its width in DF and the last value of fnf in F3.  A
// midpoint's sign is compared with F1's only; an exact zero moves X2.  With no
// positive DX or a bracket end that is not finite it returns at once with the
// midpoint and width as given.
void subcal(double& X1, double& X2, double& X3, double& F1, double& F2, double& F3, double& DF,
            double U, double B, double K, double DX, double POM);

// The angle in degrees (0 to 180) whose cosine is DZ; exactly 90 for 0.
double horn_angle(double DZ);

enum OffsetStatus {
    OFFSET_OK,         // the reflector, offset (A > B) or symmetric (A == B)
    OFFSET_BAD_INPUT,  // not A >= B > 0 and T > 0
    OFFSET_NO_FIGURES, // a figure overflowed
};

struct OFFSET {
    OffsetStatus status;
    PrintStr data; // the design when status is OFFSET_OK
};

// The reflector with diameters A >= B > 0 and depth T > 0: the lower rim
// point found by the search, or, where the search finds no root, the closed
// form F = B^3 / (16 A T), X1 = 2 F U - B / 2.
OFFSET offset_design(double A, double B, double T);

// The offset reflector as designed, the one record every output takes:
// its inputs A, B, T and every figure.
using OffsetRecord = PrintStr;

// Its full-scale shapes: the cross-section in the plane of the axis, then
// its feed's parts (designs/offset_feed.h).
Shapes offset_figures(const OffsetRecord& r);

// Writes the report of Data to the stream (the same bytes to either).
void output_data(Stream ptr, const PrintStr& Data);

// The refusal the dialog gives for A, B and T, checked in its order with the
// design's own, or nullptr for a reflector it shows.
const char* offset_refusal(double A, double B, double T);

// The printer report that the dialog prints after Y, its drawing included;
// the caller ends the report.
void offset_report(const OffsetRecord& r);

// Menu command: one design, handed to steps.
void offset(const Steps<OffsetRecord>& steps);
inline void offset()
{
    offset(Steps<OffsetRecord>{});
}

} // namespace tazu
