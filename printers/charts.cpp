// The simulation's charts as drawings: frame, grid and labels as marks, the
// curves solid or dashed.
#include "printers/charts.h"
#include "tables/format.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>
#include <string>

namespace tazu
{

namespace
{

constexpr double W = 160, H = 100;   // mm, the plotting area
constexpr double CURVE = 0.35;       // mm, the width of a curve
constexpr double MODEL_CURVE = 0.15; // mm, a model's curve beside a simulated one

FigurePath line(std::vector<FigurePoint> points, Stroke stroke = Stroke::SOLID, double width = 0,
                LineKind kind = LineKind::MARK)
{
    FigurePath p;
    p.points = std::move(points);
    p.kind = kind;
    p.stroke = stroke;
    p.width = width;
    return p;
}

// A linear axis: its range, tick step and unit.
struct Axis {
    double lo, hi, step;
    const char* unit;
    double at(double v, double size) const
    {
        return (std::clamp(v, lo, hi) - lo) / (hi - lo) * size;
    }
};

// The frame, the grid (dotted) and the tick labels of a chart W x H.
Figure frame(const std::string& name, const Axis& ax, const Axis& ay)
{
    Figure f;
    f.name = name;
    f.chart = true;
    FigurePath box = line({{0, 0}, {W, 0}, {W, H}, {0, H}}, Stroke::SOLID, 0.2);
    box.closed = true;
    f.paths.push_back(box);
    const int nx = int(std::lround((ax.hi - ax.lo) / ax.step)),
              ny = int(std::lround((ay.hi - ay.lo) / ay.step));
    for (int k = 0; k <= nx; k++) {
        const double v = ax.lo + k * ax.step, x = ax.at(v, W);
        if (k > 0 && k < nx)
            f.paths.push_back(line({{x, 0}, {x, H}}, Stroke::DOTTED, 0.1));
        f.labels.push_back({{x - 4, -5}, format("%g", std::fabs(v) < 1e-9 ? 0.0 : v)});
    }
    for (int k = 0; k <= ny; k++) {
        const double v = ay.lo + k * ay.step, y = ay.at(v, H);
        if (k > 0 && k < ny)
            f.paths.push_back(line({{0, y}, {W, y}}, Stroke::DOTTED, 0.1));
        f.labels.push_back({{-12, y - 1}, format("%g", std::fabs(v) < 1e-9 ? 0.0 : v)});
    }
    f.labels.push_back({{W - 12, -10}, ax.unit});
    f.labels.push_back({{-12, H + 4}, ay.unit});
    return f;
}

} // namespace

Figure s11_chart(const sim::Result& r, const sim::Figures& f, double F, bool resonant)
{
    double low = std::min(-10.0, resonant ? f.s11_min_db : -10.0);
    for (const sim::Row& row : r.rows)
        low = std::min(low, sim::db(row.s11));
    const double step = F >= 5 ? 0.5 : F >= 1 ? 0.1 : 0.05;
    const Axis ax{std::floor(0.9 * F / step) * step, std::ceil(1.1 * F / step) * step, step, "GHz"};
    const Axis ay{std::max(-50.0, 10 * std::floor(low / 10)), 0, 5, "dB"};
    Figure c = frame("|S11|（シミュレーション）", ax, ay);
    auto X = [&](double v) { return ax.at(v, W); };
    auto Y = [&](double v) { return ay.at(v, H); };

    std::vector<FigurePoint> curve;
    for (const sim::Row& row : r.rows)
        curve.push_back({X(row.freq_ghz), Y(sim::db(row.s11))});
    c.paths.push_back(line(curve, Stroke::SOLID, CURVE, LineKind::CUT));

    // -10 dB, and F.
    c.paths.push_back(line({{0, Y(-10)}, {W, Y(-10)}}, Stroke::DASHED, 0.2));
    c.labels.push_back({{W + 2, Y(-10) - 1}, "-10 dB"});
    c.paths.push_back(line({{X(F), 0}, {X(F), H}}, Stroke::DASHED, 0.2));
    c.labels.push_back({{X(F) + 1, H - 5}, format("F = %.3f GHz", F)});

    // The -10 dB band as a bracket over the frame; an end beyond the sweep
    // stays open.
    const sim::Band band = sim::band_about(r, resonant ? f.resonance_ghz : F);
    if (band.matched) {
        const std::optional<double>&lo = band.low_ghz, &hi = band.high_ghz;
        const double a = lo ? X(*lo) : 0, b = hi ? X(*hi) : W;
        std::vector<FigurePoint> bracket;
        if (lo)
            bracket.push_back({a, H + 2});
        bracket.push_back({a, H + 4});
        bracket.push_back({b, H + 4});
        if (hi)
            bracket.push_back({b, H + 2});
        c.paths.push_back(line(bracket, Stroke::SOLID, 0.3, LineKind::CUT));
        for (const std::optional<double>& e : {lo, hi})
            if (e)
                c.paths.push_back(line({{X(*e), Y(-10)}, {X(*e), H + 2}}, Stroke::DOTTED, 0.15));
        std::string band = "-10 dB 帯域 ";
        if (!lo && !hi) {
            band += "は掃引の全体";
        } else {
            band += lo ? format("%.3f", *lo) : std::string("(掃引の外)");
            band += " - ";
            band += hi ? format("%.3f", *hi) : std::string("(掃引の外)");
            band += " GHz";
        }
        c.labels.push_back({{(a + b) / 2 - 25, H + 6}, band});
    } else {
        c.labels.push_back({{W / 2 - 25, H + 6}, "|S11| は -10 dB に達しません"});
    }
    if (resonant && f.resonance_inside) {
        c.crosses.push_back({X(f.resonance_ghz), Y(f.s11_min_db)});
        c.caption = format("共振 %.4f GHz", f.resonance_ghz);
    }
    return c;
}

Figure pattern_chart(const sim::Result& r, const BeamWidths& design, const BeamWidths& check,
                     const ModelCuts* model)
{
    const Axis ax{-90, 90, 15, "度"}, ay{-40, 0, 5, "dB"};
    Figure c = frame(model ? "放射パターン（シミュレーションと開口のモデル）"
                           : "放射パターン（シミュレーション）",
                     ax, ay);
    auto X = [&](double v) { return ax.at(v, W); };
    auto Y = [&](double v) { return ay.at(v, H); };
    double peak = 0;
    for (const sim::Cut& cut : r.cuts)
        for (double v : cut.intensity)
            peak = std::max(peak, v);
    c.paths.push_back(line({{0, Y(-3)}, {W, Y(-3)}}, Stroke::DOTTED, 0.2));
    c.labels.push_back({{W + 2, Y(-3) - 1}, "-3 dB"});

    // The legend's rows below the axis, one a plane.
    double legend_y = -18;
    std::optional<double> simulated[2];
    for (const bool e_plane : {true, false}) {
        const sim::Cut* cut = nullptr;
        for (const sim::Cut& k : r.cuts)
            if (std::fabs(k.phi_deg - (e_plane ? 90 : 0)) < 0.01)
                cut = &k;
        if (!cut || !(peak > 0))
            continue;
        const Stroke stroke = e_plane ? Stroke::SOLID : Stroke::DASHED;
        std::vector<FigurePoint> s;
        for (std::size_t k = 0; k < cut->theta_deg.size(); k++)
            if (std::fabs(cut->theta_deg[k]) <= 90)
                s.push_back({X(cut->theta_deg[k]),
                             Y(10 * std::log10(std::max(cut->intensity[k], 1e-300) / peak))});
        c.paths.push_back(line(s, stroke, CURVE, LineKind::CUT));
        const auto half = sim::half_power_points(*cut);
        if (half)
            simulated[e_plane ? 0 : 1] = half->second - half->first;
        if (half)
            for (double t : {half->first, half->second})
                if (std::fabs(t) <= 90)
                    c.crosses.push_back({X(t), Y(-3)});

        c.paths.push_back(
            line({{0, legend_y + 1}, {14, legend_y + 1}}, stroke, CURVE, LineKind::CUT));
        std::string row =
            e_plane ? "E 面 (phi = 90 度)  3 dB ビーム幅 " : "H 面 (phi = 0 度)   3 dB ビーム幅 ";
        row += half ? format("%.1f 度", half->second - half->first) : std::string("-");
        const std::optional<double>& d = e_plane ? design.e_deg : design.h_deg;
        const std::optional<double>& k = e_plane ? check.e_deg : check.h_deg;
        if (d)
            row += format("（設計 %.1f 度", *d);
        if (k)
            row += format("%s点検 %.1f 度", d ? "、" : "（", *k);
        if (d || k)
            row += "）";
        c.labels.push_back({{18, legend_y}, row});
        legend_y -= 6;
    }
    if (!model)
        return c;
    // The model's cuts over the same axes, and their rows after the
    // simulation's.
    for (const bool e_plane : {true, false}) {
        const std::vector<double>& db = e_plane ? model->e_db : model->h_db;
        std::vector<FigurePoint> s;
        for (std::size_t k = 0; k < model->theta_deg.size() && k < db.size(); k++)
            if (std::fabs(model->theta_deg[k]) <= 90 && std::isfinite(db[k]))
                s.push_back({X(model->theta_deg[k]), Y(db[k])});
        const Stroke stroke = e_plane ? Stroke::SOLID : Stroke::DASHED;
        if (s.size() > 1)
            c.paths.push_back(line(s, stroke, MODEL_CURVE, LineKind::CUT));
        c.paths.push_back(
            line({{0, legend_y + 1}, {14, legend_y + 1}}, stroke, MODEL_CURVE, LineKind::CUT));
        const std::optional<double>& w = e_plane ? model->e_width_deg : model->h_width_deg;
        std::string row = e_plane ? "E 面 開口のモデル（細線）  3 dB ビーム幅 "
                                  : "H 面 開口のモデル（細線）  3 dB ビーム幅 ";
        row += w ? format("%.1f 度", *w) : std::string("-");
        const std::optional<double>& sim_w = simulated[e_plane ? 0 : 1];
        if (w && sim_w)
            row += format("（シミュレーションはこれより %+.1f 度）", *sim_w - *w);
        c.labels.push_back({{18, legend_y}, row});
        legend_y -= 6;
    }
    return c;
}

Figure smith_chart(const sim::Result& r, const sim::Figures& f, double F, bool resonant)
{
    const double R = 70; // mm, the unit circle
    const double z0 = r.z_ref > 0 ? r.z_ref : 50;
    auto G = [&](std::complex<double> z) {
        const std::complex<double> g = (z / z0 - 1.0) / (z / z0 + 1.0);
        return FigurePoint{R * g.real(), R * g.imag()};
    };
    Figure c;
    c.name = "入力インピーダンス（スミス図表、シミュレーション）";
    c.caption = format("%.0f Ohm で正規化、%.3f - %.3f GHz", z0,
                       r.rows.empty() ? 0.0 : r.rows.front().freq_ghz,
                       r.rows.empty() ? 0.0 : r.rows.back().freq_ghz);
    if (r.reading.length_mm > 0)
        c.caption += format("、ポートから線路 %.2f mm 先の給電点で", r.reading.length_mm);
    c.chart = true;
    auto circle = [&](double cx, double cy, double rad, Stroke s, double w) {
        std::vector<FigurePoint> p;
        for (int k = 0; k <= 180; k++) {
            const double a = 2 * std::numbers::pi * k / 180;
            p.push_back({R * (cx + rad * std::cos(a)), R * (cy + rad * std::sin(a))});
        }
        return line(p, s, w);
    };
    c.paths.push_back(circle(0, 0, 1, Stroke::SOLID, 0.25));
    c.paths.push_back(line({{-R, 0}, {R, 0}}, Stroke::SOLID, 0.15));
    // Constant resistance: circles through the open end; constant
    // reactance: arcs from it, both over the normalised impedance.
    for (double rn : {0.2, 0.5, 1.0, 2.0, 5.0}) {
        c.paths.push_back(circle(rn / (1 + rn), 0, 1 / (1 + rn), Stroke::DOTTED, 0.12));
        const FigurePoint at = G(rn * z0);
        c.labels.push_back({{at.x + 0.5, at.y + 1}, format("%g", rn)});
    }
    for (double xn : {0.2, 0.5, 1.0, 2.0, 5.0})
        for (double s : {-1.0, 1.0}) {
            std::vector<FigurePoint> p;
            for (int k = 0; k <= 200; k++) {
                const double rn = std::pow(10.0, -3 + 5.0 * k / 200) - 1e-3;
                p.push_back(G(std::complex<double>(rn, s * xn) * z0));
            }
            c.paths.push_back(line(p, Stroke::DOTTED, 0.12));
            const FigurePoint at = G(std::complex<double>(0, s * xn) * z0);
            c.labels.push_back({{at.x * 1.06 - 2, at.y * 1.06 - 1}, format("%+gj", s * xn)});
        }
    std::vector<FigurePoint> curve;
    for (const sim::Row& row : r.rows)
        if (std::isfinite(row.zin.real()) && std::isfinite(row.zin.imag()))
            curve.push_back(G(row.zin));
    c.paths.push_back(line(curve, Stroke::SOLID, CURVE, LineKind::CUT));
    if (!r.rows.empty()) {
        const FigurePoint a = G(r.rows.front().zin), b = G(r.rows.back().zin);
        c.labels.push_back({{a.x + 1, a.y - 3}, format("%.3f GHz", r.rows.front().freq_ghz)});
        c.labels.push_back({{b.x + 1, b.y + 1}, format("%.3f GHz", r.rows.back().freq_ghz)});
    }
    const FigurePoint at_f = G(f.zin_at_f);
    c.crosses.push_back(at_f);
    c.labels.push_back({{at_f.x + 2, at_f.y + 2}, format("F = %.3f GHz", F)});
    if (resonant && f.resonance_inside) {
        const FigurePoint at_r = G(f.zin_at_resonance);
        c.crosses.push_back(at_r);
        c.labels.push_back({{at_r.x + 2, at_r.y - 4}, format("共振 %.4f GHz", f.resonance_ghz)});
    }
    return c;
}

} // namespace tazu
