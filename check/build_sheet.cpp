// The build sheet of each design: the design's figures where nothing
// better is known, the check's where its models say the design's will miss,
// the simulation's where it ran.
#include "check/build_sheet.h"

#include "check/models.h"
#include "designs/offset_feed.h"
#include "designs/templates.h"
#include "platform/platform.h"
#include "tables/format.h"
#include "tables/lookups.h"

#include <cmath>

namespace tazu
{

namespace
{

constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

void add(BuildSheet& s, const char* key, const char* label, double value, int decimals,
         const char* unit, const char* source, const char* reason, double tolerance = NONE)
{
    s.figures.push_back({key, label, std::isfinite(value) ? value : NONE, decimals, unit,
                         std::isfinite(tolerance) ? tolerance : NONE, source, reason});
}

double check_value(const CheckReport& c, const char* key)
{
    const CheckFigure* f = c.figure(key);
    return f && !f->is_name ? f->value : NONE;
}

const CheckWarning* warning(const CheckReport& c, const char* code)
{
    for (const CheckWarning& w : c.warnings)
        if (w.code == code)
            return &w;
    return nullptr;
}

// The model's range: a check that finds the horn outside it gives no gain,
// only its advice.
const CheckWarning* outside_range(const CheckReport& c)
{
    return warning(c, "outside-model-range");
}

// The guide the check names when F is outside the chosen guide's band: the
// table's guide for F; none when F is in no guide's band.
void add_guide(BuildSheet& s, const CheckReport& c, double F, const WAVEGUIDE& wg)
{
    WAVEGUIDE holder{};
    if (warning(c, "guide-out-of-band") && SchWvNo(&holder, F) == 0 && holder.No != wg.No) {
        add(s, "waveguide_wrj", "導波管（WRJ 番号）", holder.No, 0, "", FROM_CHECK,
            "guide-band-holds-frequency");
        add(s, "guide_x_mm", "導波管の内のりの広い辺", holder.x, 2, "mm", FROM_CHECK,
            "guide-band-holds-frequency");
        add(s, "guide_y_mm", "導波管の内のりの狭い辺", holder.y, 2, "mm", FROM_CHECK,
            "guide-band-holds-frequency");
        s.notes.push_back(format("導波管は点検が周波数を帯域に含むと言う WRJ-%d です（設計は "
                                 "WRJ-%d）。ホーンの寸法は設計の導波管のものなので、WRJ-%d で"
                                 "設計し直して下さい。",
                                 holder.No, wg.No, holder.No));
        return;
    }
    add(s, "waveguide_wrj", "導波管（WRJ 番号）", wg.No, 0, "", FROM_DESIGN, "as-designed");
    add(s, "guide_x_mm", "導波管の内のりの広い辺", wg.x, 2, "mm", FROM_DESIGN, "as-designed");
    add(s, "guide_y_mm", "導波管の内のりの狭い辺", wg.y, 2, "mm", FROM_DESIGN, "as-designed");
    if (warning(c, "guide-out-of-band"))
        s.notes.push_back(
            "周波数はどの導波管の使える範囲にもありません（点検の注意を見て下さい）。");
}

// The check's gain of the horn as designed, or its advice where the horn
// is outside the model's range.
void add_horn_gain(BuildSheet& s, const CheckReport& c, double design_gain)
{
    if (const CheckWarning* w = outside_range(c)) {
        add(s, "gain_db", "利得", NONE, 2, "dB", FROM_CHECK, "outside-model-range");
        s.notes.push_back("このホーンは点検の模型の範囲の外なので、点検の数字は使いません。" +
                          w->message);
        return;
    }
    const double g = check_value(c, "gain_db");
    if (std::isfinite(g))
        add(s, "gain_db", "利得（作る寸法で）", g, 2, "dB", FROM_CHECK, "aperture-directivity");
    else
        add(s, "gain_db", "利得（作る寸法で）", design_gain, 2, "dB", FROM_DESIGN, "as-designed");
    if (const CheckWarning* w = warning(c, "gain-below-request"))
        s.notes.push_back(w->message);
}

// Cut to 0.1 mm, the figure as the builder reads it off a caliper.
double tenth(double v)
{
    return std::round(v * 10.0) / 10.0;
}

// A rectangular horn's cut sizes as designed (pyramidal and sectoral alike).
template <class Horn> void add_rect_horn(BuildSheet& s, const Horn& h)
{
    add(s, "aperture_a_mm", "開口 A", h.HA * 1000.0, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "aperture_b_mm", "開口 B", h.HB * 1000.0, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "axial_length_mm", "導波管から開口までの長さ", h.AX * 1000.0, 1, "mm", FROM_DESIGN,
        "as-designed");
    add(s, "wall_a_length_mm", "Ａ面に直角な長さ", h.TE * 1000.0, 1, "mm", FROM_DESIGN,
        "as-designed");
    add(s, "wall_b_length_mm", "Ｂ面に直角な長さ", h.TH * 1000.0, 1, "mm", FROM_DESIGN,
        "as-designed");
}

} // namespace

const BuildFigure* BuildSheet::figure(const std::string& key) const
{
    for (const BuildFigure& f : figures)
        if (f.key == key)
            return &f;
    return nullptr;
}

double BuildSheet::value(const std::string& key) const
{
    const BuildFigure* f = figure(key);
    return f ? f->value : NONE;
}

double patch_resonance(double W, double L, double er, double h)
{
    // Balanis (14-1): eps_eff; (14-2): the extension of each radiating edge;
    // (14-3) turned round for the frequency of a length.
    const double eff = (er + 1.0) / 2.0 + (er - 1.0) / 2.0 / std::sqrt(1.0 + 12.0 * h / W);
    const double dl = 0.412 * h * (eff + 0.3) * (W / h + 0.264) / ((eff - 0.258) * (W / h + 0.8));
    return C_MM_GHZ / (2.0 * (L + 2.0 * dl) * std::sqrt(eff));
}

BuildSheet build_dish(const DishRecord& design, const CheckReport& check)
{
    const DISH& d = design.d;
    BuildSheet s;
    s.title = "パラボラ";
    add(s, "diameter_mm", "鏡の直径", design.D, 0, "mm", FROM_DESIGN, "as-designed");
    add(s, "focal_length_mm", "焦点距離（プロフィールのカード）", d.FO, 1, "mm", FROM_DESIGN,
        "as-designed");
    if (d.horn_small) {
        if (const CheckWarning* w = warning(check, "feed-fd-too-small"))
            s.notes.push_back(w->message);
        else
            s.notes.push_back("フィードホーンは設計されていません。");
        return s;
    }
    // The can cut to 0.1 mm of the design's diameter; its length and probe
    // by the check's TE11 guide wavelength at that diameter, where the
    // design's, at its own rounded wavelength, would miss.
    const double F = design.F;
    const double can = tenth(d.DH);
    auto wavelength_at = [F](double dia) {
        return guide_wavelength(F, round_cutoff(dia, TE11_ROOT));
    };
    const double lg = wavelength_at(can);
    add(s, "feed_diameter_mm", "フィードホーンの内径", can, 1, "mm", FROM_CHECK,
        "can-diameter-to-0.1mm", 0.05);
    add(s, "horn_length_mm", "ホーンの長さ（内径での管内波長）", lg, 0, "mm", FROM_CHECK,
        "guide-wavelength-at-cut-diameter");
    add(s, "probe_from_base_mm", "ホーンの底からプローブまで（管内波長の 4 分の 1）", lg / 4.0, 1,
        "mm", FROM_CHECK, "quarter-guide-wavelength");
    add(s, "probe_length_mm", "プローブの長さ（波長の 4 分の 1）", C_MM_GHZ / F / 4.0, 1, "mm",
        FROM_CHECK, "quarter-wavelength");
    const double centre = check_value(check, "phase_centre_mm");
    if (std::isfinite(centre))
        add(s, "feed_mouth_from_vertex_mm", "鏡の底からホーンの開口まで（位相中心を焦点に）",
            d.FO - centre, 1, "mm", FROM_CHECK, "phase-centre-at-focus");
    // The probe for the diameter as measured, 0.2 mm either side.
    for (int k = -2; k <= 2; k++) {
        const double dia = can + 0.1 * k;
        const double w = wavelength_at(dia);
        s.probe_table.push_back({dia, w, w / 4.0});
    }
    if (!(std::isfinite(lg)))
        s.notes.push_back(format("内径 %.1f mm は TE11 の遮断より細く、電波を通しません。", can));
    else
        s.notes.push_back(format("内径を 0.1 mm まで測り、表のその内径の長さとプローブの位置で"
                                 "作って下さい（設計は内径 %.2f mm、長さ %.0f mm、プローブ "
                                 "%.0f mm）。",
                                 d.DH, std::round(d.HL), std::round(d.HP)));
    for (const char* code : {"feed-near-cutoff", "feed-multimode"})
        if (const CheckWarning* w = warning(check, code))
            s.notes.push_back(w->message);
    return s;
}

DishRecord built_dish(const DishRecord& design, const BuildSheet& sheet)
{
    DishRecord r = design;
    if (r.d.horn_small)
        return r;
    auto take = [&](double& v, const char* key) {
        const double x = sheet.value(key);
        if (std::isfinite(x))
            v = x;
    };
    take(r.d.DH, "feed_diameter_mm");
    take(r.d.HL, "horn_length_mm");
    take(r.d.HP, "probe_from_base_mm");
    take(r.d.PL, "probe_length_mm");
    return r;
}

BuildSheet build_casseg(const CassegRecord& design, const CheckReport& check)
{
    const CASSEG& g = design.g;
    const CASSEG_HORN& h = design.h;
    BuildSheet s;
    s.title = "カセグレンアンテナ";
    add(s, "diameter_mm", "主鏡の直径", design.D, 0, "mm", FROM_DESIGN, "as-designed");
    add(s, "focal_length_mm", "主鏡の焦点距離", g.FR, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "sub_diameter_mm", "副反射鏡の直径", design.DD, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "subreflector_from_vertex_mm", "主鏡の底から副反射鏡の頂点まで", g.vertex, 1, "mm",
        FROM_DESIGN, "as-designed");
    const double mouth = check_value(check, "feed_mouth_mm");
    if (std::isfinite(mouth))
        add(s, "feed_mouth_from_vertex_mm", "主鏡の底からホーンの開口まで（位相中心を焦点に）",
            mouth, 1, "mm", FROM_CHECK, "phase-centre-at-focus");
    else
        add(s, "feed_from_vertex_mm", "主鏡の底から一次放射器まで", g.feed, 1, "mm", FROM_DESIGN,
            "as-designed");
    add_guide(s, check, design.F, design.guide);
    add(s, "horn_aperture_a_mm", "ホーンの開口 A", h.AA_X, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "horn_aperture_b_mm", "ホーンの開口 B", h.BB_X, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "horn_wall_height_mm", "ホーンの壁の最小の高さ", h.h, 1, "mm", FROM_DESIGN,
        "as-designed");
    const double error = check_value(check, "profile_error_mm");
    if (std::isfinite(error) && error >= 0.05)
        s.notes.push_back(format("副反射鏡の一覧の点は双曲線から最大 %.2f mm 離れています。"
                                 "カードは一覧の点を結んだものです。",
                                 error));
    // The geometry the check warns of, its advice beside it.
    for (const char* code : {"feed-behind-vertex", "horn-narrower-than-guide", "sub-outside-range",
                             "subreflector-near-field", "no-size-satisfies", "outside-model-range",
                             "wall-shorter-than-tab"})
        if (const CheckWarning* w = warning(check, code))
            s.notes.push_back(w->message);
    return s;
}

BuildSheet build_pyramidal(const PyramidalRecord& design, const CheckReport& check)
{
    const PYRAMIDAL& h = design.h;
    BuildSheet s;
    s.title = "角型ホーン";
    add_guide(s, check, design.F, design.guide);
    add_rect_horn(s, h);
    add_horn_gain(s, check, h.GC);
    return s;
}

BuildSheet build_conical(const ConicalRecord& design, const CheckReport& check)
{
    const CONICAL& h = design.h;
    BuildSheet s;
    s.title = "円錐ホーン";
    add(s, "aperture_diameter_mm", "開口の直径", h.D * 1000.0, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "slant_length_mm", "斜面の長さ（頂点から開口の縁まで）", h.L * 1000.0, 1, "mm",
        FROM_DESIGN, "as-designed");
    add(s, "throat_diameter_mm", "のど（単一モードの円形導波管）の直径", h.TD * 1000.0, 1, "mm",
        FROM_DESIGN, "as-designed");
    if (const CheckWarning* w = warning(check, "not-a-cone"))
        s.notes.push_back(w->message);
    add_horn_gain(s, check, NONE);
    return s;
}

BuildSheet build_sectoral(const SectoralRecord& design, const CheckReport& check)
{
    const SECTORAL& h = design.h;
    BuildSheet s;
    s.title = design.e_plane ? "扇形Ｅ面型ホーン" : "扇形Ｈ面型ホーン";
    add_guide(s, check, design.F, design.guide);
    add_rect_horn(s, h);
    add_horn_gain(s, check, h.GD);
    // The optimum horn of the same aperture beside it, from the check.
    if (outside_range(check))
        return s;
    const double rho = check_value(check, "optimum_length_mm");
    const double best = check_value(check, "optimum_gain_db");
    add(s, "optimum_apex_length_mm", "最適ホーン（同じ開口）の頂点から開口まで", rho, 1, "mm",
        FROM_CHECK, "optimum-sectoral-horn");
    add(s, "optimum_gain_db", "最適ホーンの利得", best, 2, "dB", FROM_CHECK,
        "optimum-sectoral-horn");
    const double specified = check_value(check, "gain_db");
    if (std::isfinite(rho) && std::isfinite(best) && std::isfinite(specified))
        s.notes.push_back(format("同じ開口で頂点から開口まで %.1f mm の最適ホーンにすると利得は "
                                 "%.2f dB です（設計どおりの寸法では %.2f dB）。",
                                 rho, best, specified));
    return s;
}

BuildSheet build_patch(const PatchRecord& design, const CheckReport& check)
{
    return build_patch(design, check, nullptr);
}

BuildSheet build_patch(const PatchRecord& design, const CheckReport& check, const PatchTune* tuned)
{
    const PATCH& p = design.p;
    const double F = design.F, E = design.E, H = design.H;
    BuildSheet s;
    s.title = "パッチアンテナ";
    const bool sim =
        tuned && tuned->cut && std::isfinite(tuned->length) && std::isfinite(tuned->inset);
    const double L = sim ? tuned->length : p.L;
    // The inset measured from the radiating edge the feed comes in by: the
    // design's, which docs/patch-inset-study.md finds nearer the exported
    // board's 50 ohm point than the two-slot model's, unless a tune ran.
    const double inset = sim ? tuned->inset : (p.X > 0.0 ? p.L / 2.0 - p.X : NONE);
    const char* source = sim ? FROM_SIMULATION : FROM_DESIGN;
    add(s, "width_mm", "パッチの幅 W", p.W, 2, "mm", FROM_DESIGN, "as-designed");
    add(s, "length_mm", "パッチの長さ L（共振する長さ）", L, 2, "mm", source,
        sim ? "tuned-by-simulation" : "transmission-line-model");
    add(s, "inset_from_fed_edge_mm", "給電点（インセット）は" FROM_FED_EDGE, inset, 2, "mm", source,
        sim ? "tuned-by-simulation" : "design-inset-nearer-in-study");
    add(s, "probe_from_fed_edge_mm", "プローブ給電のときのプローブの位置（" FROM_FED_EDGE "）",
        inset, 2, "mm", source, "probe-at-inset-point");
    const double margin = check_value(check, "ground_margin_mm");
    add(s, "ground_margin_mm", "パッチの外の地板の幅", margin, 1, "mm", FROM_CHECK,
        "board-of-the-check");
    // The resonance of the cut patch against the board's permittivity and
    // the length cut, by the transmission-line model.
    const double f0 = patch_resonance(p.W, L, E, H);
    const double up = patch_resonance(p.W, L, E + 0.1, H) - f0;
    const double down = patch_resonance(p.W, L, E - 0.1, H) - f0;
    const double per_length = patch_resonance(p.W, L + 0.1, E, H) - f0;
    add(s, "shift_per_permittivity_up_mhz", "誘電率が 0.1 大きいときの共振の動き", up * 1000.0, 1,
        "MHz", FROM_CHECK, "transmission-line-model");
    add(s, "shift_per_permittivity_down_mhz", "誘電率が 0.1 小さいときの共振の動き", down * 1000.0,
        1, "MHz", FROM_CHECK, "transmission-line-model");
    add(s, "shift_per_length_mhz", "長さが 0.1 mm 長いときの共振の動き", per_length * 1000.0, 1,
        "MHz", FROM_CHECK, "transmission-line-model");
    // The VSWR 2 band of a thin patch, Jackson and Alexopoulos's closed form
    // 3.77 (er - 1) / er^2 (W / L) (h / lambda0).
    const double lambda = C_MM_GHZ / F;
    const double band = 3.77 * (E - 1.0) / (E * E) * (p.W / L) * (H / lambda) * F;
    add(s, "band_mhz", "VSWR 2 の帯域（概算）", band * 1000.0, 1, "MHz", FROM_CHECK,
        "closed-form-bandwidth");
    // Where +-0.1 of the permittivity moves the resonance beyond half the
    // band, cut the length for the lower permittivity (the longer patch)
    // and trim the far radiating edge towards F; the inset, measured from
    // the fed edge, stays.
    if (std::isfinite(band) && std::isfinite(down) && std::fabs(down) > band / 2.0 &&
        std::isfinite(per_length) && per_length < 0.0) {
        const double longer = std::ceil((L + down / -per_length * 0.1) * 10.0) / 10.0;
        add(s, "cut_length_mm", "長めに切る長さ（誘電率 -0.1 のとき）", longer, 1, "mm", FROM_CHECK,
            "cut-long-and-trim");
        s.notes.push_back(format(
            "誘電率 ±0.1 で共振が %.0f MHz 動き、帯域の半分 %.0f MHz を超えます。長さ %.1f mm で"
            "切り、共振を測って給電しない側の放射端を削り、%.2f mm に近づけて下さい（0.1 mm ごと"
            "に %.0f MHz 上がります）。給電点は" FROM_FED_EDGE "の長さなので変わりません。",
            std::fabs(down) * 1000.0, band / 2.0 * 1000.0, longer, L, -per_length * 1000.0));
    }
    if (tuned && !tuned->cut)
        s.notes.push_back("粗いメッシュでの調整の長さは切る寸法ではないので、長さと給電点は"
                          "設計のものです。");
    else if (!sim)
        s.notes.push_back("長さと給電点は設計のものです。tazu verify patch --tune で調整すると、"
                          "その結果がこの表になります。");
    for (const char* code : {"thick-board", "feed-wider-than-patch", "no-inset-point"})
        if (const CheckWarning* w = warning(check, code))
            s.notes.push_back(w->message);
    return s;
}

PatchRecord built_patch(const PatchRecord& design, const BuildSheet& sheet)
{
    PatchRecord r = design;
    const double cut = sheet.value("cut_length_mm");
    const double L = std::isfinite(cut) ? cut : sheet.value("length_mm");
    const double inset = sheet.value("inset_from_fed_edge_mm");
    if (!std::isfinite(L) || !std::isfinite(inset))
        return r;
    r.p.L = L;
    r.p.X = L / 2.0 - inset;
    return r;
}

BuildSheet build_offset(const OffsetRecord& design, const CheckReport& check)
{
    BuildSheet s;
    s.title = "オフセットパラボラ";
    add(s, "focal_length_mm", "焦点距離", design.F, 1, "mm", FROM_DESIGN, "as-designed");
    add(s, "horn_to_lower_rim_mm", "ホーンから下の縁まで L1", design.L1, 1, "mm", FROM_DESIGN,
        "as-designed");
    add(s, "horn_to_upper_rim_mm", "ホーンから上の縁まで L2", design.L2, 1, "mm", FROM_DESIGN,
        "as-designed");
    add(s, "feed_tilt_deg", "フィードホーンの傾き（軸から）", check_value(check, "feed_tilt_deg"),
        1, "度", FROM_CHECK, "aim-at-rim-bisector");
    // The feed designed for the rim's cone (the drawings' and the files').
    const OffsetFeedHorn f = offset_feed_horn(design);
    if (f.kind == OffsetFeedKind::PYRAMIDAL) {
        add_guide(s, check, f.F, f.guide);
        add(s, "horn_aperture_a_mm", "ホーンの開口 A（反射鏡の軸を含む面に沿って）", f.horn.AA_X, 1,
            "mm", FROM_DESIGN, "as-designed");
        add(s, "horn_aperture_b_mm", "ホーンの開口 B", f.horn.BB_X, 1, "mm", FROM_DESIGN,
            "as-designed");
        add(s, "horn_wall_height_mm", "ホーンの壁の最小の高さ", f.horn.h, 1, "mm", FROM_DESIGN,
            "as-designed");
    } else if (f.kind == OffsetFeedKind::CAN) {
        add(s, "feed_diameter_mm", "フィードホーン（円管）の内径", f.DH, 1, "mm", FROM_DESIGN,
            "as-designed");
        add(s, "horn_length_mm", "ホーンの長さ", f.HL, 1, "mm", FROM_DESIGN, "as-designed");
        add(s, "probe_from_base_mm", "ホーンの底からプローブまで", f.HP, 1, "mm", FROM_DESIGN,
            "as-designed");
        add(s, "probe_length_mm", "プローブの長さ", f.PL, 1, "mm", FROM_DESIGN, "as-designed");
    }
    const double centre = check_value(check, "phase_centre_mm");
    if (f.kind != OffsetFeedKind::NONE && std::isfinite(centre))
        add(s, "feed_mouth_from_focus_mm",
            "焦点からホーンの開口まで（フィードの軸に沿って反射鏡の側へ、位相中心を焦点に）",
            centre, 1, "mm", FROM_CHECK, "phase-centre-at-focus");
    if (f.kind != OffsetFeedKind::NONE)
        s.notes.push_back(format("フィードは %.0f GHz で設計しています。", f.F));
    for (const char* code : {"feed-multimode", "outside-model-range", "wall-shorter-than-tab"})
        if (const CheckWarning* w = warning(check, code))
            s.notes.push_back(w->message);
    return s;
}

std::vector<std::string> build_lines(const BuildSheet& s)
{
    static const char* const SOURCE_WORDS[][2] = {
        {FROM_DESIGN, "設計"}, {FROM_CHECK, "点検"}, {FROM_SIMULATION, "シミュレーション"}};
    std::vector<std::string> lines;
    lines.push_back("*********  製作寸法  " + s.title + "  *********");
    for (const BuildFigure& f : s.figures) {
        std::string line = f.label + " = ";
        if (std::isfinite(f.value)) {
            line += format("%.*f", f.decimals, f.value);
            if (std::isfinite(f.tolerance))
                line += format(" ±%.*f", f.decimals + 1, f.tolerance);
            if (!f.unit.empty())
                line += " " + f.unit;
        } else {
            line += "なし";
        }
        const char* from = f.source.c_str();
        for (const auto& w : SOURCE_WORDS)
            if (f.source == w[0])
                from = w[1];
        lines.push_back(line + "  （" + from + "）");
    }
    if (!s.probe_table.empty()) {
        lines.push_back("測った内径  管内波長（ホーンの長さ）  ホーンの底からプローブまで");
        for (const ProbeRow& r : s.probe_table)
            lines.push_back(std::isfinite(r.guide_wavelength)
                                ? format("  %.1f mm      %.1f mm      %.1f mm", r.diameter,
                                         r.guide_wavelength, r.probe)
                                : format("  %.1f mm      遮断（電波を通しません）", r.diameter));
    }
    for (const std::string& n : s.notes)
        lines.push_back("・" + n);
    return lines;
}

void print_build_page(const BuildSheet& s)
{
    const std::vector<std::string> lines = build_lines(s);
    std::string text;
    for (std::size_t i = 1; i < lines.size(); i++)
        text += lines[i] + "\n";
    prn_text_page("製作寸法　" + s.title, text);
}

} // namespace tazu
