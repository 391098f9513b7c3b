// The offset reflector's feed horn from the cone its rim subtends at the
// focus: the Cassegrain's pyramidal horn or the dish's round can.
#include "designs/offset_feed.h"

#include "designs/templates.h"
#include "tables/lookups.h"

#include <cmath>
#include <numbers>

namespace tazu
{

namespace
{

using std::numbers::pi;

const double DEG = pi / 180.0;

// The shortest flare, guide to aperture, that is a horn: the table's
// smaller horns hardly flare from the guide, and their patterns are the
// guide's, not the horn's (the horns' aperture model holds from 0.66
// wavelengths on).  A wider cone takes the can.
const double MIN_FLARE = 0.66;

// The dish's can for a feed that must fall by `fall` dB at `half` degrees
// off its axis; false where its rule gives no beam or a can narrower than
// 0.6 wavelengths.
bool can(OffsetFeedHorn& f)
{
    if (!(f.fall > 0.0) || f.fall == 1.0)
        return false;
    f.BW = 2.0 * (0.5 / std::log10(f.fall)) * f.half;
    f.DH = 66.0 / f.BW * f.WL;
    if (!(f.DH >= 0.6 * f.WL))
        return false;
    // TE11's cut-off wavelength in a round guide is 1.706 times its diameter.
    const double q = (f.WL / 1.706) / f.DH;
    f.HL = f.WL / std::sqrt(1.0 - q * q);
    f.HP = f.HL / 4.0;
    f.PL = f.WL / 4.0;
    return std::isfinite(f.HL);
}

} // namespace

double feed_table_low_fd()
{
    return const_f[0].fd;
}

double feed_table_high_fd()
{
    double fd = const_f[0].fd;
    for (int i = 0; const_f[i].fd != -1; i++)
        fd = const_f[i].fd;
    return fd;
}

OffsetFeedHorn offset_feed_horn(const OffsetRecord& r)
{
    OffsetFeedHorn f{};
    f.kind = OffsetFeedKind::NONE;
    f.F = OFFSET_FEED_GHZ;
    f.WL = C_MM_GHZ / f.F;
    f.lower = 2.0 * std::atan(r.X1 / (2.0 * r.F)) / DEG;
    f.upper = 2.0 * std::atan(r.X2 / (2.0 * r.F)) / DEG;
    f.tilt = (f.upper + f.lower) / 2.0;
    f.half = (f.upper - f.lower) / 2.0;
    f.FD = 1.0 / (4.0 * std::tan(f.half / 2.0 * DEG));
    // A ray at psi from the axis meets the paraboloid 2F / (1 + cos psi)
    // from the focus.
    auto reach = [&](double psi) { return 2.0 * r.F / (1.0 + std::cos(psi * DEG)); };
    f.spread = (20.0 * std::log10(reach(f.lower) / reach(f.tilt)) +
                20.0 * std::log10(reach(f.upper) / reach(f.tilt))) /
               2.0;
    f.fall = OFFSET_FEED_TAPER_DB - f.spread;
    if (!(f.half > 0.0) || !std::isfinite(f.FD) || !std::isfinite(f.fall))
        return f;
    if (f.FD > feed_table_high_fd())
        return f;
    if (SchFeHn(&f.row, f.FD) == 0 && SchWvNo(&f.guide, f.F) == 0) {
        f.horn = casseg_horn(f.WL, f.row, f.guide.x, f.guide.y);
        if (f.horn.AA_X > f.horn.A1_X && f.horn.BB_X > f.horn.B1_X &&
            f.horn.HH >= MIN_FLARE * f.WL) {
            f.kind = OffsetFeedKind::PYRAMIDAL;
            return f;
        }
    }
    if (can(f))
        f.kind = OffsetFeedKind::CAN;
    return f;
}

Shapes offset_feed_figures(const OffsetFeedHorn& f)
{
    Shapes s;
    if (f.kind == OffsetFeedKind::PYRAMIDAL) {
        const CASSEG_HORN& h = f.horn;
        const HornBody body{
            "offset", h.A1_X, h.B1_X, h.AA_X,
            h.BB_X,   h.HH,   false,  rect_feed(f.F, f.guide.x, f.guide.y, f.guide.No)};
        s.figures.push_back(
            as_part(horn_wall_from_edge("フィードホーンの壁 Ａ面（2枚）", h.AA_X, h.h, h.A1_X),
                    "offset", "wall-a"));
        s.figures.push_back(
            as_part(horn_wall_from_edge("フィードホーンの壁 Ｂ面（2枚）", h.BB_X, h.h, h.B1_X),
                    "offset", "wall-b"));
        if (std::isfinite(h.HH) && h.HH > 0.0) {
            s.figures.push_back(flange_template(body));
            s.horns.push_back(body);
        }
    } else if (f.kind == OffsetFeedKind::CAN) {
        s.figures.push_back(as_part(feed_tube_template(f.DH, f.HL, f.HP, f.PL), "offset", "tube"));
        HornBody body = feed_tube_body(f.DH, f.HL, f.HP, f.PL);
        body.design = "offset";
        s.horns.push_back(body);
    }
    return s;
}

} // namespace tazu
