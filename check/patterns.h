// Far-field patterns of the designs from their aperture models (horns,
// feeds, the patch, the reflectors' secondary patterns) and a reflector's
// efficiency budget from its feed's pattern.  Balanis, Antenna Theory.
#pragma once

#include <complex>
#include <functional>
#include <limits>
#include <vector>

namespace tazu
{

// Inside: lengths in one unit with the wavelength, angles in radians from
// the axis.  The cuts carry degrees and dB.

// The far field of an antenna in its two principal planes at one angle
// from its axis: e in the plane of the electric field at the centre of its
// aperture, h in the plane square to it.  One scale for both, so that they
// agree on the axis; the phase is referred to the centre of the aperture.
struct PlaneFields {
    std::complex<double> e, h;
};

// A far field as a function of the angle in its principal planes.
using FarField = std::function<PlaneFields(double theta)>;

// The rectangular horn's aperture a1 x b1, a1 along the guide's broad side
// (the H plane, TE10's cosine), b1 along the narrow side (the E plane,
// uniform), with the quadratic phase error of the axial distances rho1 and
// rho2 from the E- and H-plane apexes to the aperture; an infinite rho is a
// side that does not flare.  Balanis 13.2-13.4: each side's integral of
// its field times exp(-j k y^2 / (2 rho)) by Fresnel integrals, the
// pyramidal horn's field their product, with the (1 + cos theta) / 2 of a
// Huygens source.  E-plane sectoral (rho2 infinite), H-plane sectoral (rho1
// infinite) and pyramidal horns, the last the product of the other two.
struct RectAperture {
    double a1, b1, rho1, rho2;
};
PlaneFields rect_aperture_field(const RectAperture& ap, double theta, double lambda);
// The same as a far field, the two sides that do not vary with the angle
// worked out once (the figures of rect_aperture_field to the last bit).
FarField rect_far_field(const RectAperture& ap, double lambda);

// A round aperture of diameter d carrying the TE11 mode of its guide, with
// the quadratic phase error of a spherical wave from an apex at distance
// rho behind it (infinite: the open-ended guide), and the wave's magnetic
// field beta / k of a plane wave's (the mode's beta / k in a guide of
// diameter d: 1 is a Huygens source).  The radial integral of the mode's
// field (Balanis ch. 12, the circular aperture's TE11 distribution, with
// the conical horn's phase error of 13.5) under the aperture's equivalent
// magnetic and electric currents: E plane (1 + beta cos theta) / 2, H plane
// (beta + cos theta) / 2.  With no phase error its integrals are the closed
// forms of Balanis's table of circular apertures (ch. 12), E plane J1(Z) / Z
// and H plane J1'(Z) / (1 - (Z / 1.841)^2), Z = k a sin theta.
struct CircAperture {
    double d, rho, beta;
};
// beta / k of TE11 in a round guide of diameter d at lambda; NaN at or below
// its cut-off.
double te11_beta(double d, double lambda);
PlaneFields circ_aperture_field(const CircAperture& ap, double theta, double lambda);
// The same as a far field that keeps the mode's part of the radial
// integral (its Bessel functions and phase at each point of the rule) for
// every count of panels it has used: the figures of circ_aperture_field to
// the last bit.
FarField circ_far_field(const CircAperture& ap, double lambda);
// True when the model holds for the aperture: its radial integral resolved
// at every angle, an aperture up to about 2500 wavelengths across with
// little phase error, fewer with more.
bool circ_aperture_in_range(const CircAperture& ap, double lambda);

// The rectangular patch W wide, Leff long (its length with both edge
// extensions) on a board h thick over its ground plane, as two radiating
// slots (Balanis 14.2, the cavity model): E plane cos(k Leff sin(theta) / 2)
// times the slot's sinc(k h cos(theta) / 2), H plane cos(theta) sinc(k W
// sin(theta) / 2) times the same; theta from the broadside, the E plane
// along the length.  Meaningful for |theta| <= 90 degrees.
struct PatchSlots {
    double W, Leff, h;
};
PlaneFields patch_field(const PatchSlots& p, double theta, double lambda);

// Bessel functions of the first kind of order 0 and 1 (Abramowitz and
// Stegun 9.4.1, 9.4.3, 9.4.4, 9.4.6; absolute error below 1e-7).
double bessel_j0(double x);
double bessel_j1(double x);
// Both at once, for the cost of one.
void bessel_j01(double x, double* j0, double* j1);

// ---- cuts ---------------------------------------------------------------

// The floor of a cut, dB: nulls are shown at it.
inline constexpr double PATTERN_FLOOR_DB = -80.0;

// Two principal cuts on one grid of angles: dB below the larger of the two
// peaks, at least PATTERN_FLOOR_DB; the full widths between the -3 dB
// points about each cut's peak (NaN where a cut does not fall to -3 dB).
struct PatternCuts {
    std::vector<double> theta_deg, e_db, h_db;
    double e_width_deg = std::numeric_limits<double>::quiet_NaN();
    double h_width_deg = std::numeric_limits<double>::quiet_NaN();
};

// The cuts of f from -span to span degrees at step degrees; even: the
// pattern is the same at -theta (only half of it is computed).
PatternCuts pattern_cuts(const FarField& f, double span_deg, double step_deg, bool even);

// The full width (degrees) between the -3 dB points of |f|^2 either side of
// the axis for an even pattern: the first fall below half the power on the
// axis, found on steps of step_deg up to limit_deg and refined by
// bisection; NaN when it does not fall.  plane: 'e' or 'h'.
double half_power_width(const FarField& f, char plane, double step_deg, double limit_deg);

// ---- phase centre -------------------------------------------------------

// Where a feed's far field seems to come from: the distance behind its
// aperture (towards the apex) of the point about which the phase of the
// pattern is most nearly constant from the axis to theta_max, weighted by
// the power; e and h each plane's own, both the one point for the two.
struct PhaseCentre {
    double e, h, both;
};
PhaseCentre phase_centre(const FarField& f, double theta_max, double lambda);

// The far field of f about a point d behind its aperture instead of its
// aperture's centre.
FarField about_point(const FarField& f, double d, double lambda);

// ---- reflectors ---------------------------------------------------------

// A front-fed paraboloid of aperture diameter D and focal length focal
// with its feed at the focus, the feed's far field f about the focus (the
// feed looks at the vertex; theta from that axis), linearly polarised: the
// co-polar field it puts on the aperture plane is
// (E(psi) sin^2 phi + H(psi) cos^2 phi) / r, r the path from the focus to
// the surface (Balanis 15.4, the front-fed paraboloid).
struct ReflectorBudget {
    double rim_angle;    // from the focus, axis to rim, radians
    double spillover;    // power on the reflector over all the feed radiates
    double illumination; // aperture efficiency over spillover: taper, phase, cross-polar
    double aperture;     // their product
    double edge_e_db;    // illumination at the rim against the centre, E plane, dB (negative)
    double edge_h_db;    // the same, H plane
    double edge_db;      // the mean of the two
    double gain_db;      // 10 log10(aperture (pi D / lambda)^2)
};
// All of a budget's figures or none: a reflector outside the model's range
// (a rim angle or an aperture too small against the wavelength for the
// numbers to hold, so that no power or no finite power reaches the
// aperture) gets no_budget(), every figure NaN.
ReflectorBudget reflector_budget(const FarField& f, double D, double focal, double lambda);
ReflectorBudget no_budget();

// The secondary pattern of that reflector: the aperture field integrated
// in its two principal planes (Balanis 15.4, the aperture distribution), times (1 + cos theta) / 2,
// from -10 to 10 of its mean -3 dB widths in steps of a twentieth of it.
PatternCuts reflector_cuts(const FarField& f, double D, double focal, double lambda);

// A feed radiating the power pattern cos^n theta ahead of itself and
// nothing behind (the family of feeds of Balanis 15.4's aperture efficiency), field cos^(n/2).
FarField cos_feed(double n);

// An offset reflector: the part of the paraboloid z = rho^2 / (4 focal)
// whose projection on the plane square to the axis is the circle of
// diameter D about (centre, 0), fed from the focus by the feed whose far
// field about the focus is feed, its axis leaning tilt radians from the
// paraboloid's axis (towards the vertex) to the side of the circle, its E
// plane across the plane of offset.  The co-polar field it puts on the
// aperture is (E(theta) sin^2 phi + H(theta) cos^2 phi) / r, phi about the
// feed's axis from the plane of offset, r the path from the focus to the
// surface (Balanis 15.4's aperture field with the feed's axis turned; the
// offset surface's own cross-polar is left out).  E plane: the cut across
// the plane of offset; H plane: the cut in it.
struct OffsetFeed {
    double focal, centre, D, tilt;
    FarField feed;
};
// All its figures or none, as reflector_budget's; the rim angle NaN.
ReflectorBudget offset_budget(const OffsetFeed& o, double lambda);
PatternCuts offset_cuts(const OffsetFeed& o, double lambda);

// The exponent n of a cos^n feed (power) whose level at offset angle
// half_angle is fall_db below its peak (above 0).
double cos_feed_exponent(double half_angle, double fall_db);

// ---- surface ------------------------------------------------------------

// Ruze's loss (dB, negative) of a reflector whose surface deviates by rms
// from its shape, at random over many correlation lengths: the gain falls
// by exp(-(4 pi rms / lambda)^2) (J. Ruze, Proc. IEEE 54, 1966).
double ruze_loss_db(double rms, double lambda);

// The rms axial error, about its mean, of a paraboloid of focal length
// focal made of straight pieces between points a step apart along the
// radius: between two points the parabola y = x^2 / (4 focal) leaves the
// chord by t (step - t) / (4 focal).
double chord_rms(double step, double focal);

} // namespace tazu
