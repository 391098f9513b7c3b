// The check of the patch: the two-slot model of its edge resistance and
// inset point, and the board it is etched on.
#include "check/build.h"
#include "check/design_patterns.h"

#include <cmath>
#include <numbers>

namespace tazu
{

using namespace check_detail;
using std::numbers::pi;

// Thickest board, in free-space wavelengths, whose transmission-line model
// length resonates within half its band, by feed.  Measured on the fine
// mesh with each board's own feed at the design's length and feed point
// (docs/thick-board.md, `thickness_study`, 10 GHz, lossless, verify's
// ground margin): the resonance off F, per cent, against half the VSWR 2
// band of Jackson and Alexopoulos's closed form (the build sheet's
// band_mhz; on the matched boards the -10 dB band measured 0.8 to 1.3
// times it):
//
//   h/lambda0        0.010  0.015  0.020  0.035  0.045  0.053  0.070  0.085
//   inset, er 2.2    -0.63         +0.44  +1.57  +2.69  +4.24 +11.93
//     half band       0.56          1.13   2.05   2.70   3.24   4.48
//   inset, er 4.4    -0.92         -0.03  +0.70         +1.06  +2.84  +9.82
//     half band       0.43          0.87   1.57          2.49   3.46   4.40
//   probe, er 2.2    -2.34  -2.57  -2.78  -3.28         -3.86  -4.70
//   probe, er 4.4    -2.60  -3.09  -3.47  -4.83         -7.19  -8.71
//     half band       0.43   0.64   0.87   1.57          2.49   3.46
//   probe, er 10     -2.83  -3.89  -4.67
//     half band       0.23   0.35   0.47
//
// Inset: the error crosses zero near 0.02 and grows with the thickness (the
// line and its notches take more of the patch's width); it passes half the
// band at 0.045 on er 2.2 (+1.99 against 2.37 % at 0.040) and between 0.070
// and 0.085 on er 4.4.  The thinnest boards' -0.6 to -0.9 % is the closed
// form's fringe estimate, there whatever the thickness; the build sheet's
// cut-long-and-trim covers it.
// Probe: the bare patch resonates 2.3 to 2.8 % low already at 0.010, four
// to twelve half bands, whatever the thickness (the check's note); the part
// the thickness adds beyond the 0.010 board's passes half the band at
// 0.020 on er 4.4 (-0.49 against 0.64 % at 0.015, -0.87 against 0.87 % at
// 0.020, -1.41 against 1.17 % at 0.027) and stays within half of it on
// er 2.2 (-2.36 against 4.48 % at 0.070).  On er 10 the half band is
// 0.23 % at 0.010, and the thickness adds -1.06 % by 0.015 (against
// 0.35 %): about 0.011 there.  The probe's bound goes with the
// permittivity, so it is taken between the three, linearly in log er
// (0.070 at 2.2 and below, where the runs end; 0.011 at 10 and above).
// The inset bound is er 2.2's, the thinnest; on er 10 the board 0.045
// thick resonates +0.61 % against a half band of 1.15 %.
static const double THICK_INSET = 0.045;

static double thick_probe(double er)
{
    static const double ER[] = {2.2, 4.4, 10.0}, BOUND[] = {0.070, 0.020, 0.011};
    if (!(er > ER[0]))
        return BOUND[0];
    for (int k = 1; k < 3; k++)
        if (er < ER[k]) {
            const double t = std::log(er / ER[k - 1]) / std::log(ER[k] / ER[k - 1]);
            return BOUND[k - 1] + t * (BOUND[k] - BOUND[k - 1]);
        }
    return BOUND[2];
}

CheckReport check_patch(const PatchRecord& design)
{
    const double F = design.F, H = design.H;
    const PATCH& p = design.p;
    CheckReport r;
    r.title = "パッチアンテナ";
    const double lambda = C_MM_GHZ / F;
    const double g1 = slot_conductance(p.W, lambda);
    const double g12 = mutual_conductance(p.W, p.L, lambda);
    // Balanis 14.2: Rin = 1 / (2 (G1 + G12)) at the edge, and the inset y0
    // where Rin cos^2(pi y0 / L) is 50 ohm.
    const double rin = 1.0 / (2.0 * (g1 + g12));
    const double y0 = rin > 50.0 ? p.L / pi * std::acos(std::sqrt(50.0 / rin)) : NONE;
    add(r, "slot_conductance_s", "放射端のコンダクタンス G1", g1, 6, "S");
    add(r, "mutual_conductance_s", "相互コンダクタンス G12", g12, 6, "S");
    add(r, "edge_resistance_ohm", "エッジのインピーダンス（二つのスロット）", rin, 1, "Ohm", p.RE);
    add(r, "feed_from_centre_mm", "中心からフィードポイント迄", p.L / 2.0 - y0, 2, "mm",
        patch_status(p) == PATCH_OK ? p.X : NONE);
    const PatchBoard& b = design.board;
    add(r, "line_width_mm", "50 Ohm のマイクロストリップ線路の幅", b.line_width, 2, "mm");
    add(r, "notch_gap_mm", "線路の両側の切り込みの幅", b.notch_gap, 2, "mm");
    add(r, "ground_margin_mm", "パッチの外の地板の幅", b.ground_margin, 1, "mm");
    // The two slots over an endless ground plane (Balanis 14.2, the cavity model).
    const FarField f = patch_far_field(F, H, p);
    add(r, "beam_width_e_deg", "E 面の 3 dB ビーム幅（二つのスロット）",
        half_power_width(f, 'e', 0.5, 90.0), 1, "度");
    add(r, "beam_width_h_deg", "H 面の 3 dB ビーム幅（二つのスロット）",
        half_power_width(f, 'h', 0.5, 90.0), 1, "度");
    const bool probe = design.feed == PatchFeedKind::PROBE;
    const double thickest = probe ? thick_probe(design.E) : THICK_INSET;
    if (H / lambda > thickest) {
        // The advice: the bound in mm, down to 0.01 mm.
        const double thinner = std::floor(thickest * lambda * 100.0) / 100.0;
        warn(r, "thick-board",
             format("基板の厚さ %.2f mm は波長の %.3f 倍で、%s給電の基板をこの計算（伝送線路"
                    "モデル）で作れる範囲（波長の %.3f 倍まで）を超え、共振が帯域の半分より外れ"
                    "ます。%.2f mm 以下の基板にするか、tazu verify patch --tune で長さを決めて"
                    "下さい。",
                    H, H / lambda, probe ? "プローブ" : "インセット", thickest, thinner),
             thinner > 0.0 ? std::vector{advise("--thickness", thinner)}
                           : std::vector<CheckAdvice>{});
    }
    if (probe)
        r.notes.push_back(
            "プローブ給電の基板は、設計の長さで切ると F より低く共振します（細かいメッシュの計算"
            "で、波長の 0.01 倍の基板で 2.3〜2.8 %、厚い基板ほど低く）。帯域の半分より外れるので、"
            "長さは tazu verify patch --feed probe --tune で決めて下さい。");
    if (patch_status(p) != PATCH_NO_SIZE && std::isfinite(b.line_width) &&
        std::isfinite(b.notch_gap) && !patch_feed_fits(design))
        warn(
            r, "feed-wider-than-patch",
            format(
                "50 Ohm の線路（%.2f mm）とその両側の切り込み（2 × %.2f mm）がパッチの幅 %.2f mm "
                "より広く、インセット給電の基板が作れません。薄い基板にするか、放射端から 4 分の 1 "
                "波長の整合線路で給電して下さい。",
                b.line_width, b.notch_gap, p.W));
    if (!std::isfinite(y0))
        warn(r, "no-inset-point",
             format("二つのスロットで求めたエッジのインピーダンス %.1f Ohm が 50 Ohm 以下で、"
                    "インセットの給電点がありません。4 分の 1 波長の整合線路で給電して下さい。",
                    rin));
    return r;
}

} // namespace tazu
