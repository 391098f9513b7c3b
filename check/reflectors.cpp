// The check of the reflectors: the dish's feed can, the Cassegrain's
// sub-reflector and feed, the offset reflector's feed and its budget.
#include "check/build.h"
#include "check/design_patterns.h"
#include "tables/lookups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace tazu
{

using namespace check_detail;
using std::numbers::pi;

namespace
{

// A reflector far outside the aperture model's range.
const char* const NO_BUDGET =
    "この鏡は焦点から縁までの角度か開口が波長に比べて極端で、フィードのパターンのモデルでは"
    "照射の落ちと効率、期待できる利得が求まらないので、それらは示していません。";

// The efficiency budget of a reflector of diameter D at wavelength lambda
// from its feed's far field about its mouth (empty: none), its
// paraboloid's focal length focal; aim the taper the design aims at and
// gain the gain its report prints at gain_lambda (NaN: none).  The budget, and in
// *expected the gain it gives (with the surface's loss where told).
FeedBudget add_budget(CheckReport& r, const FarField& feed, double D, double focal, double lambda,
                      double aim, double gain, double gain_lambda, const ReflectorSurface& s,
                      double* expected)
{
    FeedBudget b{};
    b.budget = no_budget();
    b.centre = {NONE, NONE, NONE};
    if (feed)
        b = feed_budget(feed, D, focal, lambda);
    const double ruze = std::isfinite(s.rms) ? ruze_loss_db(s.rms, lambda) : NONE;
    // The aperture's gain at the wavelength of the report's own, so that the
    // two differ by the efficiencies alone.
    const double wavelength = std::isfinite(gain_lambda) ? gain_lambda : lambda;
    *expected = 10.0 * std::log10(b.budget.aperture) + 20.0 * std::log10(pi * D / wavelength) +
                (std::isfinite(ruze) ? ruze : 0.0);
    // A budget whose gain overflows the numbers is none.
    if (!std::isfinite(*expected)) {
        b.budget = no_budget();
        *expected = NONE;
    }
    const ReflectorBudget& e = b.budget;
    add(r, "phase_centre_mm", "フィードホーンの位相中心（開口から奥へ）", b.centre.both, 1, "mm");
    add(r, "edge_taper_db", "縁の照射の落ち（E 面と H 面の平均、広がり損失を含む）", -e.edge_db, 1,
        "dB", aim);
    add(r, "spillover_efficiency", "スピルオーバー効率（鏡に当たる電力の割合）", e.spillover, 3,
        "");
    add(r, "illumination_efficiency", "照射効率（振幅の分布、位相、交差偏波）", e.illumination, 3,
        "");
    add(r, "aperture_efficiency", "開口効率（照射効率とスピルオーバー効率の積）", e.aperture, 3,
        "");
    add(r, "ruze_loss_db", "表面の誤差によるルーズ損失", ruze, 2, "dB");
    const double chord = chord_rms(s.step, focal);
    add(r, "profile_step_rms_mm", "プロフィールの刻みを直線で結んだときの表面の誤差（rms）", chord,
        3, "mm");
    add(r, "profile_step_loss_db", "その誤差によるルーズ損失", ruze_loss_db(chord, lambda), 2,
        "dB");
    add(r, "expected_gain_db", "フィードのパターンから期待できる利得", *expected, 2, "dB", gain);
    if (!feed)
        return b;
    if (!std::isfinite(e.aperture)) {
        r.notes.push_back(NO_BUDGET);
        return b;
    }
    r.notes.push_back(format("縁での照射の落ちは E 面 %.1f dB、H 面 %.1f dB です（焦点から縁まで "
                             "%.1f 度）。",
                             -e.edge_e_db, -e.edge_h_db, e.rim_angle * 180.0 / pi));
    if (std::fabs(b.centre.e - b.centre.h) >= 0.05 * lambda)
        r.notes.push_back(format("位相中心は E 面では開口から %.1f mm、H 面では %.1f mm 奥で、"
                                 "その間の %.1f mm を焦点に合わせます。",
                                 b.centre.e, b.centre.h, b.centre.both));
    return b;
}

// The dish's feed pattern against the beam width the report asks for, and
// its budget against the report's gain.
void dish_budget(CheckReport& r, double F, double D, const DISH& d, const ReflectorSurface& s)
{
    const double lambda = C_MM_GHZ / F;
    const FarField feed = dish_feed_far_field(F, d);
    const double we = feed ? half_power_width(feed, 'e', 0.5, 180.0) : NONE;
    const double wh = feed ? half_power_width(feed, 'h', 0.5, 180.0) : NONE;
    const double need = d.no_beam ? NONE : d.BW;
    add(r, "feed_e_width_deg", "フィードホーンの E 面の 3 dB ビーム幅（印刷の直径）", we, 1, "度",
        need);
    add(r, "feed_h_width_deg", "フィードホーンの H 面の 3 dB ビーム幅（印刷の直径）", wh, 1, "度",
        need);
    double gain;
    const ReflectorBudget b =
        add_budget(r, feed, D, d.FO, lambda, d.AD, d.G, d.L1, s, &gain).budget;
    if (!feed && dish_feed_beyond_model(F, d))
        r.notes.push_back("フィードホーンの直径が波長に比べて大きすぎ、開口のモデルではフィードの"
                          "パターンが求まらないので、ビーム幅と効率、期待できる利得は示して"
                          "いません。");
    if (!feed)
        return;
    if (std::fabs(we - need) >= 0.5 || std::fabs(wh - need) >= 0.5)
        r.notes.push_back(format("報告の 3dB ビーム幅 %.0f 度は、縁でエッジの強さ %.1f dB まで"
                                 "落ちるフィードに要る幅です。直径 %.0f mm の円形導波管の開口の"
                                 "パターンでは E 面 %.1f 度、H 面 %.1f 度（%+.1f 度、%+.1f 度）"
                                 "になります。",
                                 need, d.EDGE, std::round(d.DH), we, wh, we - need, wh - need));
    if (!std::isfinite(b.aperture))
        return;
    r.notes.push_back(format("報告の利得 %.2f dB は開口効率 0.50 を仮定しています。フィードの"
                             "パターンでは開口効率 %.3f（照射効率 %.3f、スピルオーバー効率 %.3f）"
                             "で、利得は %.2f dB（%+.2f dB）です。",
                             d.G, b.aperture, b.illumination, b.spillover, gain, gain - d.G));
    if (gain < d.G - 1.0)
        warn(r, "gain-below-report",
             format("フィードのパターンから求めた利得 %.2f dB は報告の %.2f dB より %.1f dB "
                    "低くなります。縁の照射の落ちが 10 dB に近づくよう F/D を選ぶか、"
                    "フィードを作り直して下さい。",
                    gain, d.G, d.G - gain));
}

// The sub-reflector diameters that raise none of the sub-reflector's
// warnings: from the larger of the dialog's three wavelengths and the five
// that keep it out of the feed's near field, up to the smaller of a fifth
// of D and the size that puts the feed point at the main vertex.
struct SubRange {
    double low, high;
    double behind; // the diameter at which the feed point reaches the vertex
};

SubRange sub_range(double F, double D, double FRD, double FVD)
{
    const CASSEG g = casseg_calc(F, D, FRD, FVD, 1.0);
    // The feed point falls back along the axis linearly in the diameter:
    // feed = FR - DD (FR - CCR + FV - CV) / D.
    const double slope = (g.FR - g.CCR + g.FV - g.CV) / D;
    const double behind = slope > 0.0 ? g.FR / slope : std::numeric_limits<double>::infinity();
    return {std::max(casseg_sub_low(F), 5.0 * C_MM_GHZ / F), std::min(casseg_sub_high(D), behind),
            behind};
}

// A size within the range nearest DD, as typed to whole millimetres where
// one fits (else to 0.1 or 0.01 mm), whose feed point is not behind the
// vertex; NaN when none.
double sub_size(const SubRange& s, double F, double D, double FRD, double FVD, double DD)
{
    for (double unit : {1.0, 0.1, 0.01}) {
        const double low = std::ceil(s.low / unit - 1e-9) * unit;
        const double high = std::floor(s.high / unit + 1e-9) * unit;
        if (!(low <= high))
            continue;
        const double size = std::clamp(DD, low, high);
        if (size >= s.low && size <= s.high && casseg_calc(F, D, FRD, FVD, size).feed >= 0.0)
            return size;
    }
    return NONE;
}

// The sub-reflector's size against its three warnings, each advising the
// one size that clears all three; where no size does, no-size-satisfies
// saying which input to change instead.
void check_subreflector(CheckReport& r, const CassegRecord& c)
{
    const double F = c.F, D = c.D, DD = c.DD;
    const CASSEG& g = c.g;
    const double lambda = C_MM_GHZ / F;
    const double low = casseg_sub_low(F), high = casseg_sub_high(D);
    const bool behind = g.feed < 0.0, outside = DD < low || DD > high, near = DD < 5.0 * lambda;
    if (!behind && !outside && !near)
        return;
    const SubRange range = sub_range(F, D, c.FRD, c.FVD);
    const double size = sub_size(range, F, D, c.FRD, c.FVD, DD);
    if (std::isfinite(size)) {
        const std::vector<CheckAdvice> advice = {advise("--sub-diameter", size)};
        if (behind)
            warn(r, "feed-behind-vertex",
                 format("一次放射器の位置がパラボラの底面より %.1f mm 後ろになり、ホーンは鏡の穴を"
                        "通ることになります。副反射鏡を %.0f mm 以下にして下さい（%.0f mm を勧め"
                        "ます）。",
                        -g.feed, std::floor(range.behind), size),
                 advice);
        if (outside)
            warn(r, "sub-outside-range",
                 format("副反射鏡の直径 %.1f mm が勧める範囲（%.0f から %.0f mm）の外です。"
                        "範囲の中の直径にして下さい。",
                        DD, low, high),
                 advice);
        if (near)
            warn(r, "subreflector-near-field",
                 format("副反射鏡の直径が %.1f 波長で、一次放射器の近傍界の中にあります。"
                        "5 波長（%.0f mm）以上にすると、設計どおりの照射に近づきます。",
                        DD / lambda, 5.0 * lambda),
                 advice);
        return;
    }
    // No size fits: every bound scales with D and the wavelength alike, so
    // a larger dish or a higher frequency opens the range; where the feed
    // point binds, a shorter virtual parabola moves it forward.
    const double ratio = std::min(high, range.behind) / D; // top of the range over D
    std::vector<CheckAdvice> advice;
    double d = std::ceil(range.low / ratio);
    for (int i = 0; i < 1000 && std::isfinite(d); i++, d += 1.0)
        if (std::isfinite(sub_size(sub_range(F, d, c.FRD, c.FVD), F, d, c.FRD, c.FVD, DD))) {
            advice.push_back(advise("--diameter", d));
            break;
        }
    const double top = range.low / (ratio * D) * F;
    double f = std::ceil(top * 1000.0) / 1000.0;
    for (int i = 0; i < 1000 && std::isfinite(f); i++, f += 0.001)
        if (std::isfinite(sub_size(sub_range(f, D, c.FRD, c.FVD), f, D, c.FRD, c.FVD, DD))) {
            advice.push_back(advise("--freq", f));
            break;
        }
    const bool vertex_binds = range.behind < high;
    if (vertex_binds) {
        // The largest virtual F/D, to 0.01, above the main one, that the
        // feed-horn table holds and that fits a size.
        FEEDHORN row{};
        for (double fvd = std::floor(c.FVD * 100.0) / 100.0 - 0.01; fvd > c.FRD; fvd -= 0.01)
            if (SchFeHn(&row, fvd) == 0 &&
                std::isfinite(sub_size(sub_range(F, D, c.FRD, fvd), F, D, c.FRD, fvd, DD))) {
                advice.push_back(advise("--virtual-fd", fvd));
                break;
            }
    }
    std::string ways;
    for (const CheckAdvice& a : advice)
        ways += format("%s%s %g", ways.empty() ? "" : "、", a.option.c_str(), a.value);
    warn(r, "no-size-satisfies",
         format("副反射鏡の直径は近傍界の外になる %.1f mm 以上で、%s %.1f mm 以下でなければ"
                "なりませんが、そのような直径はありません。%s%s",
                range.low,
                vertex_binds ? "一次放射器がパラボラの底面より前に来る" : "主鏡の 5 分の 1 の",
                std::min(high, range.behind),
                vertex_binds ? "主鏡を大きくするか、周波数を上げるか、仮想パラボラの F/D を"
                               "小さくして下さい"
                             : "主鏡を大きくするか、周波数を上げて下さい",
                ways.empty() ? "。" : ("（" + ways + "）。").c_str()),
         advice);
}

// The dish's feed can as printed, whole millimetres: made, not rounded to
// nothing, clear of its TE11 cut-off by 10 % and below TM01's.
bool can_clear(double F, double D, double FD)
{
    const DISH d = dish_calc(F * 1000.0, D, FD);
    const double can = std::round(d.DH);
    return !d.horn_small && can > 0.0 && F >= 1.1 * round_cutoff(can, TE11_ROOT) &&
           F <= round_cutoff(can, TM01_ROOT);
}

// The F/D to 0.01 nearest FD whose can clears (the nearer above where two
// are as near), as advice; none where no F/D from 0.01 to 3 does.
std::vector<CheckAdvice> fd_advice(double F, double D, double FD)
{
    const double start = std::round(FD * 100.0);
    for (int k = 0; k <= 300; k++)
        for (double n : {start + k, start - k})
            if (n >= 1.0 && n <= 300.0 && can_clear(F, D, n / 100.0))
                return {advise("--fd", n / 100.0)};
    return {};
}

} // namespace

CheckReport check_dish(const DishRecord& design, const ReflectorSurface& s)
{
    const double F = design.F, D = design.D;
    const DISH& d = design.d;
    CheckReport r;
    r.title = "パラボラ";
    // (pi D / lambda)^2 less 3 dB: half the aperture's directivity.
    add(r, "assumed_efficiency", "報告の利得が仮定する開口効率", 0.5, 2, "");
    const bool feed = !d.horn_small;
    // The can as printed, to whole millimetres.
    const double can = feed ? std::round(d.DH) : NONE;
    const double te11 = round_cutoff(can, TE11_ROOT);
    const double tm01 = round_cutoff(can, TM01_ROOT);
    add(r, "feed_diameter_mm", "フィードホーンの直径", feed ? d.DH : NONE, 1, "mm", can);
    add(r, "feed_te11_cutoff_ghz", "印刷の直径での TE11 の遮断周波数", te11, 3, "GHz");
    add(r, "feed_tm01_cutoff_ghz", "印刷の直径での TM01 の遮断周波数", tm01, 3, "GHz");
    add(r, "guide_wavelength_mm", "印刷の直径での管内波長（ホーンの長さ）",
        guide_wavelength(F, te11), 1, "mm", feed ? std::round(d.HL) : NONE);
    add(r, "guide_wavelength_minus_mm", "直径が 0.1 mm 小さいときの管内波長",
        guide_wavelength(F, round_cutoff(can - 0.1, TE11_ROOT)), 1, "mm");
    add(r, "guide_wavelength_plus_mm", "直径が 0.1 mm 大きいときの管内波長",
        guide_wavelength(F, round_cutoff(can + 0.1, TE11_ROOT)), 1, "mm");
    add(r, "horn_length_mm", "ホーンの長さ", feed ? d.HL : NONE, 1, "mm");
    // The probe a quarter guide wavelength from the back wall, a quarter
    // free-space wavelength long.
    add(r, "probe_from_base_mm", "印刷の直径でのホーンの底からプローブまで",
        guide_wavelength(F, te11) / 4.0, 1, "mm", feed ? std::round(d.HP) : NONE);
    add(r, "probe_length_mm", "プローブの長さ", feed ? C_MM_GHZ / F / 4.0 : NONE, 1, "mm",
        feed ? std::round(d.PL) : NONE);
    dish_budget(r, F, D, d, s);
    if (!feed) {
        // The can would be narrower than 0.6 wavelengths (or the pattern
        // asks for no beam at all): no feed horn is designed below about
        // F/D 0.297, whatever the frequency.
        warn(r, "feed-fd-too-small",
             format("F/D %.3f ではフィードホーンの直径が 0.6 波長より小さくなり作れないので、"
                    "F/D を大きく（0.30 以上に）して下さい。",
                    design.FD),
             fd_advice(F, D, design.FD));
        return r;
    }
    if (!(can > 0.0)) {
        warn(r, "feed-near-cutoff",
             format("フィードホーンの直径 %.2f mm は印刷では 0 mm になり、電波を通しません。"
                    "直径を 0.01 mm まで正確に作って下さい。",
                    d.DH));
        return r;
    }
    if (F < 1.1 * te11)
        warn(r, "feed-near-cutoff",
             format("直径 %.0f mm のフィードホーンは TE11 の遮断周波数 %.3f GHz に近すぎ、"
                    "直径のわずかな誤差で管内波長が大きく変わります。直径を 0.1 mm まで正確に"
                    "作るか、F/D を大きくして下さい。",
                    can, te11),
             fd_advice(F, D, design.FD));
    if (F > tm01)
        warn(r, "feed-multimode",
             format("直径 %.0f mm のフィードホーンには TM01 （遮断 %.3f GHz）%sも伝わり、"
                    "放射が乱れます。F/D を小さくして、直径の小さいホーンにして下さい。",
                    can, tm01, F > round_cutoff(can, TE21_ROOT) ? "と TE21 " : ""),
             fd_advice(F, D, design.FD));
    return r;
}

std::vector<AxialPoint> casseg_listing(const CASSEG& g, double DD, double S)
{
    std::vector<AxialPoint> rows;
    auto printed = [](double v) { return std::strtod(format("%.2f", v).c_str(), nullptr); };
    // The listing's own bound and step, by repeated addition.
    for (double ii = 0; ii <= 0.495 * DD && rows.size() <= 10000; ii += S)
        rows.push_back({printed(casseg_sag(g, ii)), printed(ii)});
    rows.push_back({printed(g.rim_sag), printed(0.5 * DD)});
    return rows;
}

CheckReport check_casseg(const CassegRecord& design, const ReflectorSurface& s)
{
    const double F = design.F, D = design.D, DD = design.DD, S = design.S;
    const CASSEG& g = design.g;
    const WAVEGUIDE& wg = design.guide;
    const CASSEG_HORN& h = design.h;
    CheckReport r;
    r.title = "カセグレンアンテナ";
    const double lambda = C_MM_GHZ / F;
    // The printed rows: sag from the vertex, towards the main focus.
    std::vector<AxialPoint> points = casseg_listing(g, DD, S);
    for (AxialPoint& p : points)
        p = {g.vertex + p.z, p.r};
    add(r, "profile_error_mm", "副反射鏡の点と双曲線（二つの焦点と頂点から）の差",
        hyperbola_error(g.FR, g.feed, g.vertex, points), 3, "mm");
    add(r, "sub_diameter_wavelengths", "副反射鏡の直径（波長）", DD / lambda, 2, "");
    add(r, "feed_point_mm", "パラボラの底面から一次放射器の位相中心まで", g.feed, 2, "mm");
    check_guide(r, F, wg);
    if (h.AA_X < h.A1_X || h.BB_X < h.B1_X)
        warn(r, "horn-narrower-than-guide",
             format("フィードホーンの開口 %.1f x %.1f mm が導波管 %.2f x %.2f mm より小さく、"
                    "ホーンになりません。周波数に合った導波管を選んで下さい。",
                    h.AA_X, h.BB_X, h.A1_X, h.B1_X));
    else if (check_model_range(r, h.HH, lambda,
                               "仮想パラボラの F/D を大きくするか、細い導波管を選んで下さい。", {}))
        check_walls(r, h.h, "仮想パラボラの F/D を大きくするか、細い導波管を選んで下さい。");
    check_subreflector(r, design);
    // The feed sees the sub-reflector as the virtual parabola of the same
    // diameter: its budget there, the sub-reflector's shadow left out.
    const bool modelled = !r.warns("outside-model-range") && !r.warns("horn-narrower-than-guide");
    const FarField feed = modelled ? casseg_feed_far_field(F, h) : FarField{};
    double gain;
    const FeedBudget b = add_budget(r, feed, D, g.FV, lambda, RIM_TAPER_DB, NONE, NONE, s, &gain);
    add(r, "feed_mouth_mm", "パラボラの底面からホーンの開口まで", g.feed + b.centre.both, 2, "mm");
    r.notes.push_back("一次放射器の位置はホーンの位相中心（開口ではありません）です。"
                      "ホーンの開口は位相中心より副反射鏡の側に置いて下さい。");
    // The screen's "minimum height" is the walls' slant edge; the templates
    // stand each wall up square from its bottom edge: sqrt(edge^2 - overhang^2).
    const double over_a = (h.AA_X - h.A1_X) / 2.0, over_b = (h.BB_X - h.B1_X) / 2.0;
    if (h.h > std::fabs(over_a) && h.h > std::fabs(over_b))
        r.notes.push_back(format("画面と報告の「最小高さ」%.1f mm はホーンの壁の斜辺の長さです。"
                                 "型板の壁の高さ（底辺から上辺まで直角に）は Ａ面 %.2f mm、"
                                 "Ｂ面 %.2f mm です。",
                                 h.h, std::sqrt(h.h * h.h - over_a * over_a),
                                 std::sqrt(h.h * h.h - over_b * over_b)));
    // The sub-reflector's shadow on a uniform aperture: (1 - (DD / D)^2)^2.
    if (feed && DD < D)
        r.notes.push_back(
            format("利得は仮想パラボラ（F/D %.2f）をフィードホーンで照らしたときのもので、"
                   "副反射鏡の影（%.2f dB）と副反射鏡の縁からのこぼれは含みません。",
                   g.FV / D, 20.0 * std::log10(1.0 - std::pow(DD / D, 2.0))));
    return r;
}

CheckReport check_offset(const PrintStr& s, const ReflectorSurface& surface)
{
    CheckReport r;
    r.title = "オフセットパラボラ";
    // Rays from the focus (0, F) to the two rim points.
    const double x1 = s.X1, y1 = s.Z1 - s.F, x2 = s.X2, y2 = s.Z2 - s.F;
    const double r1 = std::hypot(x1, y1), r2 = std::hypot(x2, y2);
    const double bx = x1 / r1 + x2 / r2, by = y1 / r1 + y2 / r2;
    // Angle between the bisector and the axis towards the vertex (0, -1).
    const double tilt = std::atan2(std::fabs(bx), -by) * 180.0 / pi;
    add(r, "feed_tilt_deg", "軸から二つの縁への線の二等分線までの角度", tilt, 1, "度");
    // Spreading loss 20 log10 of the distance: the far rim less the near.
    add(r, "rim_loss_difference_db", "遠い縁と近い縁の広がり損失の差",
        20.0 * std::log10(std::max(r1, r2) / std::min(r1, r2)), 2, "dB");
    r.notes.push_back(format("フィードホーンは放物面の軸から %.1f 度傾けて、二つの縁への線の"
                             "二等分線に向けて下さい。",
                             tilt));
    // The feed designed for the rim's cone, at the one frequency the
    // reflector is worked out at.
    const OffsetFeedHorn f = offset_feed_horn(s);
    const double lambda = C_MM_GHZ / f.F;
    add(r, "feed_half_angle_deg", "焦点から見た縁の円錐の半角", f.half, 1, "度");
    add(r, "feed_equivalent_fd", "縁を同じ半角に見る前置きパラボラの F/D", f.FD, 2, "");
    add(r, "feed_fall_db", "縁でのフィード自身のパターンの落ち（広がり損失を除く）", f.fall, 1,
        "dB");
    const char* const remedy = "反射鏡の深さを変えて、縁の円錐の半角を変えて下さい。";
    if (f.kind == OffsetFeedKind::PYRAMIDAL) {
        check_guide(r, f.F, f.guide);
        if (check_model_range(r, f.horn.HH, lambda, remedy, {}))
            check_walls(r, f.horn.h, remedy);
    } else if (f.kind == OffsetFeedKind::CAN) {
        const double te11 = round_cutoff(f.DH, TE11_ROOT), tm01 = round_cutoff(f.DH, TM01_ROOT);
        add(r, "feed_te11_cutoff_ghz", "円管の TE11 の遮断周波数", te11, 3, "GHz");
        add(r, "feed_tm01_cutoff_ghz", "円管の TM01 の遮断周波数", tm01, 3, "GHz");
        if (f.F > tm01)
            warn(r, "feed-multimode",
                 format("直径 %.1f mm の円管には TM01 （遮断 %.3f GHz）も伝わり、放射が乱れます。"
                        "%s",
                        f.DH, tm01, remedy));
    }
    const OffsetFed o = offset_fed(s, f);
    const FarField& feed = o.reflector.feed;
    const ReflectorBudget b = feed ? offset_budget(o.reflector, lambda) : no_budget();
    const FarField mouth = feed ? offset_feed_far_field(f) : FarField{};
    add(r, "feed_e_width_deg", "フィードホーンの E 面の 3 dB ビーム幅",
        mouth ? half_power_width(mouth, 'e', 0.5, 180.0) : NONE, 1, "度");
    add(r, "feed_h_width_deg", "フィードホーンの H 面の 3 dB ビーム幅",
        mouth ? half_power_width(mouth, 'h', 0.5, 180.0) : NONE, 1, "度");
    add(r, "phase_centre_mm", "フィードホーンの位相中心（開口から奥へ）",
        feed ? o.centre.both : NONE, 1, "mm");
    add(r, "edge_taper_db", "縁の照射の落ち（E 面と H 面の平均、広がり損失を含む）", -b.edge_db, 1,
        "dB", OFFSET_FEED_TAPER_DB);
    add(r, "spillover_efficiency", "スピルオーバー効率（鏡に当たる電力の割合）", b.spillover, 3,
        "");
    add(r, "illumination_efficiency", "照射効率（振幅の分布、位相、交差偏波）", b.illumination, 3,
        "");
    add(r, "aperture_efficiency", "開口効率（照射効率とスピルオーバー効率の積）", b.aperture, 3,
        "");
    const double ruze = std::isfinite(surface.rms) ? ruze_loss_db(surface.rms, lambda) : NONE;
    add(r, "ruze_loss_db", "表面の誤差によるルーズ損失", ruze, 2, "dB");
    add(r, "expected_gain_db", "フィードのパターンから期待できる利得",
        b.gain_db + (std::isfinite(ruze) ? ruze : 0.0), 2, "dB");
    if (f.kind == OffsetFeedKind::PYRAMIDAL)
        r.notes.push_back(format(
            "フィードは縁の円錐（半角 %.1f 度、前置きパラボラなら F/D "
            "%.2f）の縁で照射が広がり損失と"
            "合わせて %.0f dB 落ちるよう、カセグレンと同じフィードホーンの表から選んだ WRJ-%d の"
            "角型ホーン（開口 %.1f x %.1f mm）で、%.0f GHz で設計しています。広い辺 A を反射鏡の"
            "軸を含む面に沿わせて下さい。",
            f.half, f.FD, OFFSET_FEED_TAPER_DB, f.guide.No, f.horn.AA_X, f.horn.BB_X, f.F));
    else if (f.kind == OffsetFeedKind::CAN)
        r.notes.push_back(format(
            "縁の円錐（半角 %.1f 度、前置きパラボラなら F/D %.2f）に当たるフィードホーンの表の角型"
            "ホーンは導波管からほとんど広がらない（開口まで 0.66 波長未満）か表にないので、フィード"
            "はパラボラと同じ円管（直径 %.1f mm、長さ %.1f mm）で、縁で照射が広がり損失と合わせて "
            "%.0f dB 落ちるようパラボラと同じ規則で %.0f GHz で設計しています。",
            f.half, f.FD, f.DH, f.HL, OFFSET_FEED_TAPER_DB, f.F));
    else
        r.notes.push_back(format(
            "縁の円錐（半角 %.1f 度、前置きパラボラなら F/D %.2f）に照射の落ち %.0f dB を与える"
            "フィードホーン（フィードホーンの表の F/D %.1f から %.1f "
            "の角型ホーンか円管）がないので、"
            "フィードは設計せず、効率も計算していません。",
            f.half, f.FD, OFFSET_FEED_TAPER_DB, feed_table_low_fd(), feed_table_high_fd()));
    if (feed && !std::isfinite(b.aperture))
        r.notes.push_back(NO_BUDGET);
    else if (feed)
        r.notes.push_back(format("縁での照射の落ちは E 面 %.1f dB、H 面 %.1f dB です（フィードの"
                                 "軸から縁まで %.1f 度）。",
                                 -b.edge_e_db, -b.edge_h_db, f.half));
    return r;
}

} // namespace tazu
