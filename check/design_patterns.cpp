// Each design's aperture model from its record, and its cuts.
#include "check/design_patterns.h"

#include "check/build.h"
#include "check/models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tazu
{

using std::numbers::pi;

namespace
{

// Axial distance from an apex to the aperture, from the slant length and
// the aperture side it flares to.
double axial(double slant, double side)
{
    return std::sqrt(slant * slant - side * side / 4.0);
}

} // namespace

FarField pyramidal_far_field(double F, const PYRAMIDAL& h)
{
    const double a1 = h.HA * 1000.0, b1 = h.HB * 1000.0;
    return rect_far_field({a1, b1, axial(h.LE * 1000.0, b1), axial(h.LH * 1000.0, a1)},
                          C_MM_GHZ / F);
}

FarField sectoral_far_field(bool e_plane, double F, const SECTORAL& h)
{
    const double a = h.HA * 1000.0, b = h.HB * 1000.0, slant = h.LS * 1000.0;
    return rect_far_field(e_plane ? RectAperture{a, b, axial(slant, b), INFINITY}
                                  : RectAperture{a, b, INFINITY, axial(slant, a)},
                          C_MM_GHZ / F);
}

namespace
{

// Balanis 13.5: the phase error of the slant length.
CircAperture conical_aperture(double F, const CONICAL& h)
{
    const double d = h.D * 1000.0;
    return {d, h.L * 1000.0, te11_beta(d, C_MM_GHZ / F)};
}

// The printed can: whole millimetres.
CircAperture dish_feed_aperture(double F, const DISH& d)
{
    const double can = std::round(d.DH);
    return {can, INFINITY, te11_beta(can, C_MM_GHZ / F)};
}

// A round aperture above its cut-off that the model cannot follow.
bool beyond(const CircAperture& ap, double F)
{
    return ap.beta > 0.0 && !circ_aperture_in_range(ap, C_MM_GHZ / F);
}

} // namespace

FarField conical_far_field(double F, const CONICAL& h)
{
    const double lambda = C_MM_GHZ / F;
    const CircAperture ap = conical_aperture(F, h);
    if (!(ap.beta > 0.0) || !(ap.rho > ap.d / 2.0) || !circ_aperture_in_range(ap, lambda))
        return {};
    return circ_far_field(ap, lambda);
}

bool conical_beyond_model(double F, const CONICAL& h)
{
    return beyond(conical_aperture(F, h), F);
}

double conical_length_mm(const CONICAL& h)
{
    return axial(h.L * 1000.0, h.D * 1000.0) * (1.0 - h.TD / h.D);
}

bool dish_feed_beyond_model(double F, const DISH& d)
{
    return !d.horn_small && beyond(dish_feed_aperture(F, d), F);
}

FarField patch_far_field(double F, double H, const PATCH& p)
{
    const PatchSlots s{p.W, p.L + 2.0 * p.DELTAL, H};
    const double lambda = C_MM_GHZ / F;
    return [s, lambda](double t) { return patch_field(s, t, lambda); };
}

FarField dish_feed_far_field(double F, const DISH& d)
{
    if (d.horn_small)
        return {};
    const double lambda = C_MM_GHZ / F;
    const CircAperture ap = dish_feed_aperture(F, d);
    if (!(ap.beta > 0.0) || !circ_aperture_in_range(ap, lambda))
        return {};
    return circ_far_field(ap, lambda);
}

FarField casseg_feed_far_field(double F, const CASSEG_HORN& h)
{
    if (!(h.AA_X > h.A1_X && h.BB_X >= h.B1_X && h.LL_X > 0.0))
        return {};
    const double rho1 = h.BB_X > h.B1_X ? h.HH * h.BB_X / (h.BB_X - h.B1_X) : INFINITY;
    return rect_far_field({h.AA_X, h.BB_X, rho1, h.LL_X}, C_MM_GHZ / F);
}

FarField offset_feed_far_field(const OffsetFeedHorn& f)
{
    // A horn shorter than the aperture model holds for has none.
    if (f.kind == OffsetFeedKind::PYRAMIDAL)
        return f.horn.HH >= check_detail::MODEL_MIN_LENGTH * f.WL
                   ? casseg_feed_far_field(f.F, f.horn)
                   : FarField{};
    if (f.kind != OffsetFeedKind::CAN)
        return {};
    const double lambda = C_MM_GHZ / f.F;
    const CircAperture ap{f.DH, INFINITY, te11_beta(f.DH, lambda)};
    if (!(ap.beta > 0.0) || !circ_aperture_in_range(ap, lambda))
        return {};
    return circ_far_field(ap, lambda);
}

OffsetFed offset_fed(const OffsetRecord& r, const OffsetFeedHorn& f)
{
    OffsetFed o{{r.F, (r.X1 + r.X2) / 2.0, std::fabs(r.X2 - r.X1), f.tilt * pi / 180.0, {}},
                {NAN, NAN, NAN}};
    const FarField feed = offset_feed_far_field(f);
    if (!feed)
        return o;
    const double lambda = C_MM_GHZ / f.F;
    o.centre = phase_centre(feed, f.half * pi / 180.0, lambda);
    o.reflector.feed =
        std::isfinite(o.centre.both) ? about_point(feed, o.centre.both, lambda) : feed;
    return o;
}

FeedBudget feed_budget(const FarField& feed, double D, double focal, double lambda)
{
    FeedBudget b;
    const double rim = 2.0 * std::atan(D / (4.0 * focal));
    b.centre = phase_centre(feed, rim, lambda);
    b.at_focus = std::isfinite(b.centre.both) ? about_point(feed, b.centre.both, lambda) : feed;
    b.budget = reflector_budget(b.at_focus, D, focal, lambda);
    return b;
}

namespace
{

DesignPatterns horn_patterns(const FarField& f, double span, const std::string& none)
{
    DesignPatterns p;
    if (f)
        p.pattern = pattern_cuts(f, span, 0.5, true);
    else
        p.none = none;
    return p;
}

const char* const NO_FEED =
    "フィードホーンが設計されていないか、その直径では電波を通さないので、パターンはありません。";

DesignPatterns reflector_patterns(const FarField& feed, double D, double focal, double lambda)
{
    DesignPatterns p;
    if (!feed) {
        p.none = NO_FEED;
        return p;
    }
    p.feed = pattern_cuts(feed, 180.0, 0.5, true);
    p.pattern = reflector_cuts(feed_budget(feed, D, focal, lambda).at_focus, D, focal, lambda);
    p.rim_deg = 2.0 * std::atan(D / (4.0 * focal)) * 180.0 / pi;
    return p;
}

} // namespace

DesignPatterns design_patterns(const DishRecord& r)
{
    DesignPatterns p =
        reflector_patterns(dish_feed_far_field(r.F, r.d), r.D, r.d.FO, C_MM_GHZ / r.F);
    p.beyond_model = dish_feed_beyond_model(r.F, r.d);
    return p;
}

DesignPatterns design_patterns(const CassegRecord& r)
{
    return reflector_patterns(casseg_feed_far_field(r.F, r.h), r.D, r.g.FV, C_MM_GHZ / r.F);
}

namespace
{

// The rectangular horns' aperture model holds from MODEL_MIN_LENGTH
// wavelengths of axial length on, as the check's gain does: a shorter horn
// has no pattern from it.
const char* const TOO_SHORT_FOR_MODEL =
    "ホーンが短く（導波管から開口まで波長の 0.66 倍未満）、開口のモデルが使えないので"
    "パターンはありません。tazu verify horn pyramidal で確かめて下さい。";

// length in mm, as the check weighs it.
bool modelled(double F, double length)
{
    return length >= check_detail::MODEL_MIN_LENGTH * (C_MM_GHZ / F);
}

} // namespace

DesignPatterns design_patterns(const PyramidalRecord& r)
{
    if (!modelled(r.F, r.h.AX * 1000.0))
        return horn_patterns({}, 90.0, TOO_SHORT_FOR_MODEL);
    return horn_patterns(pyramidal_far_field(r.F, r.h), 90.0, "");
}

DesignPatterns design_patterns(const ConicalRecord& r)
{
    // A cone (slant longer than its radius) too short from its throat.
    if (r.h.L > r.h.D / 2.0 && !modelled(r.F, conical_length_mm(r.h)))
        return horn_patterns({}, 180.0,
                             format("ホーンが短く（のどから開口まで波長の %.2f 倍未満）、開口の"
                                    "モデルが使えないのでパターンはありません。",
                                    check_detail::MODEL_MIN_LENGTH));
    DesignPatterns p = horn_patterns(conical_far_field(r.F, r.h), 180.0,
                                     "斜面の長さが開口の半径以下で円錐にならないので、開口のモデル"
                                     "（位相誤差のある TE11）のパターンはありません。");
    p.beyond_model = conical_beyond_model(r.F, r.h);
    return p;
}

DesignPatterns design_patterns(const SectoralRecord& r)
{
    if (!modelled(r.F, r.h.AX * 1000.0))
        return horn_patterns({}, 90.0,
                             "ホーンが短く（導波管から開口まで波長の 0.66 倍未満）、開口のモデルが"
                             "使えないのでパターンはありません。");
    return horn_patterns(sectoral_far_field(r.e_plane, r.F, r.h), 90.0, "");
}

DesignPatterns design_patterns(const PatchRecord& r)
{
    return horn_patterns(patch_far_field(r.F, r.H, r.p), 90.0, "");
}

DesignPatterns design_patterns(const OffsetRecord& r)
{
    DesignPatterns p;
    const OffsetFeedHorn f = offset_feed_horn(r);
    const OffsetFed o = offset_fed(r, f);
    if (!o.reflector.feed) {
        p.none = f.kind == OffsetFeedKind::NONE
                     ? "縁の円錐に照射の落ち 10 dB を与えるフィードホーン（フィードホーンの表の"
                       "角型ホーンか円管）がなく、パターンはありません。"
                 : f.kind == OffsetFeedKind::PYRAMIDAL ? TOO_SHORT_FOR_MODEL
                                                       : NO_FEED;
        return p;
    }
    p.feed = pattern_cuts(offset_feed_far_field(f), 180.0, 0.5, true);
    p.pattern = offset_cuts(o.reflector, C_MM_GHZ / f.F);
    // The rim's cone about the feed's axis.
    p.rim_deg = f.half;
    return p;
}

} // namespace tazu
