// The check of the horns: the directivity of the printed geometry by
// Balanis's Fresnel-integral formulas, the guide, the length, the throat.
#include "check/build.h"
#include "check/design_patterns.h"
#include "designs/templates.h"

#include <algorithm>
#include <cmath>

namespace tazu
{

using namespace check_detail;

namespace
{

// The request r in [G, top] whose design's checked gain reaches G, by
// bisection of checked(r) - G; NaN when even top falls short.
template <class Checked> double request_for(double G, double top, Checked checked)
{
    double lo = G, hi = top;
    if (!(checked(hi) >= G))
        return NONE;
    for (int i = 0; i < 50 && hi - lo > 1e-4; i++) {
        const double mid = (lo + hi) / 2.0;
        if (checked(mid) >= G)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// gain-below-request when gain is more than 0.3 dB short of the target G,
// advising the request up to top, rounded up to 0.01 dB, whose design
// reaches G: checked(request) is the checked gain of the design for that
// request (NaN where the models give none).  A gain of NaN: none to weigh.
template <class Checked>
void check_gain(CheckReport& r, double G, double gain, double top, Checked checked)
{
    const bool below = gain < G - 0.3;
    double request = below ? request_for(G, top, checked) : NONE;
    if (std::isfinite(request)) {
        // As typed to 0.01 dB, no lower than the request found.
        double typed = std::ceil(request * 100.0 - 1e-6) / 100.0;
        for (int i = 0; i < 10 && !(checked(typed) >= G); i++)
            typed += 0.01;
        request = checked(typed) >= G ? typed : NONE;
    }
    add(r, "request_for_gain_db", "利得 G を得る要求値", request, 2, "dB");
    if (!below)
        return;
    if (std::isfinite(request))
        warn(r, "gain-below-request",
             format("この寸法のホーンの指向性は %.2f dB で、要求の %.2f dB に届きません。"
                    "%.2f dB を要求して設計し直して下さい。",
                    gain, G, request),
             {advise("--design-gain", request)});
    else
        warn(r, "gain-below-request",
             format("この寸法のホーンの指向性は %.2f dB で、要求の %.2f dB に届きません。"
                    "%.1f dB までの要求では届かないので、別の形式のホーンを使って下さい。",
                    gain, G, top));
}

// The simulation of the pyramidal horn for F and the request G on guide No,
// as the command line runs it.
std::vector<CheckAdvice> verify_advice(double F, double G, int No)
{
    return {advise("verify", format("tazu verify horn pyramidal --freq %g --gain %g --waveguide %d",
                                    F, G, No))};
}

const char* const LONGER_GUIDED = "利得を上げるか、細い導波管を選んで下さい。";
const char* const LONGER = "利得を上げて設計し直して下さい。";
const char* const SIMULATE = "シミュレーション（tazu verify horn pyramidal）で利得を確かめるか、"
                             "利得を上げて長いホーンにして下さい。";

// Axial distance from an apex to the aperture, from the slant length and
// the aperture side it flares to.
double axial(double slant, double side)
{
    return std::sqrt(slant * slant - side * side / 4.0);
}

double pyramidal_gain_db(double F, const PYRAMIDAL& h)
{
    const double lambda = C_MM_GHZ / F;
    const double a1 = h.HA * 1000.0, b1 = h.HB * 1000.0;
    const double rho1 = axial(h.LE * 1000.0, b1), rho2 = axial(h.LH * 1000.0, a1);
    return db(pyramidal_directivity(a1, b1, rho1, rho2, lambda));
}

double sectoral_gain_db(bool e_plane, double F, const SECTORAL& h)
{
    const double lambda = C_MM_GHZ / F;
    const double a = h.HA * 1000.0, b = h.HB * 1000.0, slant = h.LS * 1000.0;
    return e_plane ? db(e_sectoral_directivity(a, b, axial(slant, b), lambda))
                   : db(h_sectoral_directivity(a, b, axial(slant, a), lambda));
}

// Highest request searched above the wanted gain, dB.
const double SEARCH_SPAN = 10.0;

// The -3 dB widths of the horn's aperture pattern beside the report's
// (NaN: the report prints none), and a note where the report's, printed
// to whole degrees, differs: its rule of thumb, named in rule.
void check_widths(CheckReport& r, const FarField& f, double e_report, double h_report,
                  const char* rule)
{
    const double we = f ? half_power_width(f, 'e', 0.5, 180.0) : NONE;
    const double wh = f ? half_power_width(f, 'h', 0.5, 180.0) : NONE;
    add(r, "beam_width_e_deg", "E 面の 3 dB ビーム幅（開口のパターン）", we, 1, "度", e_report);
    add(r, "beam_width_h_deg", "H 面の 3 dB ビーム幅（開口のパターン）", wh, 1, "度", h_report);
    if (!rule || !(std::fabs(we - e_report) >= 0.5 || std::fabs(wh - h_report) >= 0.5))
        return;
    r.notes.push_back(format("報告のビーム幅（垂直面 %.1f 度、水平面 %.1f 度）は%sによるもので、"
                             "開口の位相誤差を含むパターンの 3 dB 幅とは E 面で %+.1f 度、H 面で "
                             "%+.1f 度違います。",
                             e_report, h_report, rule, we - e_report, wh - h_report));
}

} // namespace

CheckReport check_pyramidal(const PyramidalRecord& design)
{
    return check_pyramidal(design, design.G);
}

CheckReport check_pyramidal(const PyramidalRecord& design, double target)
{
    const double F = design.F, G = target;
    const WAVEGUIDE& wg = design.guide;
    const PYRAMIDAL& h = design.h;
    CheckReport r;
    r.title = "角型ホーン";
    const double lambda = C_MM_GHZ / F;
    const bool modelled = h.AX * 1000.0 >= MODEL_MIN_LENGTH * lambda;
    const double gain = modelled ? pyramidal_gain_db(F, h) : NONE;
    add(r, "gain_db", "指向性（Balanis 13.4、フレネル積分）", gain, 2, "dB", h.GC);
    check_guide(r, F, wg);
    check_gain(r, G, gain, G + SEARCH_SPAN, [&](double g) {
        const PYRAMIDAL t = rect_design(F, g, wg.x, wg.y);
        return t.status == HORN_OK && t.AX * 1000.0 >= MODEL_MIN_LENGTH * lambda
                   ? pyramidal_gain_db(F, t)
                   : NONE;
    });
    check_model_range(r, h.AX * 1000.0, lambda, SIMULATE, verify_advice(F, design.G, wg.No));
    check_walls(r, std::min(h.TE, h.TH) * 1000.0, LONGER_GUIDED);
    check_widths(r, modelled ? pyramidal_far_field(F, h) : FarField{}, h.E3, h.H3,
                 "近似式 54 λ/B と 79 λ/A");
    return r;
}

CheckReport check_sectoral(const SectoralRecord& design)
{
    return check_sectoral(design, design.G);
}

CheckReport check_sectoral(const SectoralRecord& design, double target)
{
    const bool e_plane = design.e_plane;
    const double F = design.F, G = target;
    const WAVEGUIDE& wg = design.guide;
    const SECTORAL& h = design.h;
    CheckReport r;
    r.title = e_plane ? "扇形Ｅ面型ホーン" : "扇形Ｈ面型ホーン";
    const double lambda = C_MM_GHZ / F;
    const bool modelled = h.AX * 1000.0 >= MODEL_MIN_LENGTH * lambda;
    const double gain = modelled ? sectoral_gain_db(e_plane, F, h) : NONE;
    add(r, "gain_db",
        e_plane ? "指向性（Balanis 13.2、フレネル積分）" : "指向性（Balanis 13.3、フレネル積分）",
        gain, 2, "dB", h.GD);
    // The optimum horn of the same aperture: rho1 = b1^2 / (2 lambda) for
    // the E-plane flare, rho2 = a1^2 / (3 lambda) for the H-plane flare.
    const double a = h.HA * 1000.0, b = h.HB * 1000.0, slant = h.LS * 1000.0;
    const double flare = e_plane ? b : a;
    const double rho = e_plane ? b * b / (2.0 * lambda) : a * a / (3.0 * lambda);
    const double best = e_plane ? db(e_sectoral_directivity(a, b, rho, lambda))
                                : db(h_sectoral_directivity(a, b, rho, lambda));
    add(r, "optimum_length_mm", "最適ホーンの頂点から開口まで", rho, 1, "mm", axial(slant, flare));
    add(r, "optimum_gain_db", "最適ホーンの指向性", best, 2, "dB");
    check_guide(r, F, wg);
    // The dialog designs these horns up to SECTORAL_MAX_GAIN.
    auto redesign = e_plane ? Ehorn_design : Hhorn_design;
    check_gain(r, G, gain, std::max(G, SECTORAL_MAX_GAIN), [&](double g) {
        const SECTORAL t = redesign(F, g, wg.x, wg.y);
        return t.status == HORN_OK && t.AX * 1000.0 >= MODEL_MIN_LENGTH * lambda
                   ? sectoral_gain_db(e_plane, F, t)
                   : NONE;
    });
    check_model_range(r, h.AX * 1000.0, lambda, LONGER_GUIDED, {});
    check_walls(r, std::min(h.TE, h.TH) * 1000.0, LONGER_GUIDED);
    check_widths(r, modelled ? sectoral_far_field(e_plane, F, h) : FarField{}, NONE, NONE, nullptr);
    return r;
}

CheckReport check_conical(const ConicalRecord& design)
{
    return check_conical(design, design.G);
}

CheckReport check_conical(const ConicalRecord& design, double target)
{
    const double F = design.F, G = target;
    const CONICAL& h = design.h;
    CheckReport r;
    r.title = "円錐ホーン";
    const double lambda = C_MM_GHZ / F;
    const double D = h.D * 1000.0, L = h.L * 1000.0, throat = h.TD * 1000.0;
    const bool cone = L > D / 2.0;
    auto gain_of = [&](const CONICAL& t) {
        return t.L > t.D / 2.0 && conical_length_mm(t) >= MODEL_MIN_LENGTH * lambda
                   ? conical_directivity_db(t.D * 1000.0, t.L * 1000.0, lambda)
                   : NONE;
    };
    const double gain = gain_of(h);
    add(r, "gain_db", "指向性（Balanis 13.5、位相誤差の補正つき）", gain, 2, "dB");
    add(r, "throat_diameter_mm", "のど（単一モードの円形導波管）の直径", throat, 1, "mm");
    add(r, "throat_te11_cutoff_ghz", "のどの TE11 の遮断周波数", round_cutoff(throat, TE11_ROOT), 3,
        "GHz");
    add(r, "throat_tm01_cutoff_ghz", "のどの TM01 の遮断周波数", round_cutoff(throat, TM01_ROOT), 3,
        "GHz");
    if (!cone) {
        add(r, "request_for_gain_db", "利得 G を得る要求値", NONE, 2, "dB");
        warn(r, "not-a-cone",
             format("斜面の長さ %.1f mm が開口の半径 %.1f mm 以下で、円錐になりません。"
                    "利得を上げて設計し直して下さい。",
                    L, D / 2.0));
        return r;
    }
    check_gain(r, G, gain, G + SEARCH_SPAN,
               [&](double g) { return gain_of(conical_design(F, g)); });
    const bool modelled = check_model_range(r, conical_length_mm(h), lambda, LONGER, {});
    check_walls(r, L * (1.0 - throat / D), LONGER);
    check_widths(r, modelled ? conical_far_field(F, h) : FarField{}, h.E3, h.H3,
                 "近似式 60 λ/D と 70 λ/D（0.5 度を足したもの）");
    if (conical_beyond_model(F, h))
        r.notes.push_back("ホーンの開口が波長に比べて大きすぎ、開口のモデルではパターンが"
                          "求まらないので、ビーム幅は示していません。");
    return r;
}

} // namespace tazu
