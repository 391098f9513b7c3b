// What the reflector families share: the F/D of a paraboloid from its depth,
// and the rows of a profile listing.
#pragma once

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

} // namespace tazu
