// The offset reflector's feed: the horn whose pattern gives the rim of the
// reflector, as the focus sees it, the taper the design aims at.
#pragma once

#include "designs/cassegrain.h"
#include "designs/offset.h"
#include "printers/figure.h"
#include "tables/tables.h"

namespace tazu
{

// The offset reflector is drawn from its rim and depth alone: its feed is
// designed for this frequency (GHz).
inline constexpr double OFFSET_FEED_GHZ = 10.0;

// The fall of the illumination from the feed's axis to the rim that the
// feed is designed for, the feed's own pattern and the spreading together
// (dB), as the front-fed dish's taper.
inline constexpr double OFFSET_FEED_TAPER_DB = 10.0;

// The feed-horn table's horn where its flare is a horn (0.66 wavelengths
// or more from the guide to the aperture: F/D from about 0.7 to the
// table's 1.5 on the guide proposed for the frequency), the open round can
// for a wider cone, none for a narrower one.
enum class OffsetFeedKind {
    NONE,      // a cone narrower than the table's last horn, or a can of no beam
    PYRAMIDAL, // the Cassegrain's horn from the feed-horn table at the F/D
    CAN,       // the front-fed dish's round can, a TE11 guide open at its mouth
};

// The feed at the focus (0, F), aimed along the axis of the cone the rim
// subtends there.  A paraboloid z = x^2 / 4F shows its point at x at
// 2 atan(x / 2F) from its axis (towards the vertex), and maps the circle
// of the rim's projection to a circle on the sphere about the focus: the
// rim is seen as a round cone whose axis bisects the rays to the two rim
// points of the plane of offset (Rudge and Adatia, Offset-parabolic-
// reflector antennas: a review, Proc. IEEE 66 (12), 1978: theta0 =
// (thetaU + thetaL) / 2, theta* = (thetaU - thetaL) / 2).  Lengths in mm,
// angles in degrees.
struct OffsetFeedHorn {
    double F;      // design frequency, GHz
    double WL;     // its wavelength
    double lower;  // ray to the lower rim point, from the axis
    double upper;  // ray to the upper rim point
    double tilt;   // the feed's axis from the paraboloid's: (upper + lower) / 2
    double half;   // half-angle of the rim's cone about it: (upper - lower) / 2
    double FD;     // F/D of the front-fed dish whose rim is seen at the same half-angle,
                   // 1 / (4 tan(half / 2))
    double spread; // spreading loss of the two rim points against the point on the
                   // feed's axis, their mean (dB, positive: the rim farther)
    double fall;   // the feed's own fall at the rim: OFFSET_FEED_TAPER_DB - spread
    OffsetFeedKind kind;
    // PYRAMIDAL: the guide proposed for F and the horn of the table's row.
    FEEDHORN row;
    WAVEGUIDE guide;
    CASSEG_HORN horn;
    // CAN: the dish's rule: the 3 dB beam width that falls to `fall` at the
    // half-angle, the diameter 66 wavelengths over it in degrees, the
    // length a TE11 guide wavelength, the probe a quarter of it from the
    // closed base and a quarter wavelength long.
    double BW, DH, HL, HP, PL;
};

// The feed-horn table's first and last F/D.
double feed_table_low_fd();
double feed_table_high_fd();

// The feed of the offset reflector r (OFFSET_OK), at OFFSET_FEED_GHZ.
OffsetFeedHorn offset_feed_horn(const OffsetRecord& r);

// Its parts, set "offset": the horn's two pairs of walls, its flange and
// its body to print, or the can's flat pattern and body; none for NONE.
Shapes offset_feed_figures(const OffsetFeedHorn& f);

} // namespace tazu
