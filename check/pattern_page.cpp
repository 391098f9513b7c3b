// The far-field cuts of a design drawn for its page and its files.
#include "check/pattern_page.h"

#include "check/build.h"
#include "printers/cut_chart.h"

#include <cmath>

namespace tazu
{

using namespace check_detail;

namespace
{

// Gap between the two charts of a reflector's page and their height, mm.
const double GAP = 16.0;
const double REFLECTOR_CHART_H = 60.0;

std::string width_text(const char* plane, double width, const CheckFigure* report)
{
    std::string s = std::string(plane) + "  3 dB ビーム幅 ";
    s += std::isfinite(width) ? format("%.1f 度", width) : std::string("なし");
    if (report && std::isfinite(report->design))
        s += format("（報告 %.*f 度）", report->decimals, report->design);
    return s;
}

std::vector<FigurePoint> points(const std::vector<double>& theta, const std::vector<double>& db)
{
    std::vector<FigurePoint> p;
    for (std::size_t i = 0; i < theta.size() && i < db.size(); i++)
        p.push_back({theta[i], db[i]});
    return p;
}

// The two cuts of c on a chart from -span to span degrees.
CutChart cuts_chart(const PatternCuts& c, double span, const CheckFigure* e_report,
                    const CheckFigure* h_report)
{
    CutChart k;
    k.lo = -span;
    k.hi = span;
    k.step = angle_step(2.0 * span);
    k.angle_unit = "度";
    k.cuts = {{points(c.theta_deg, c.e_db), Stroke::SOLID,
               width_text("E 面（実線）", c.e_width_deg, e_report)},
              {points(c.theta_deg, c.h_db), Stroke::DASHED,
               width_text("H 面（破線）", c.h_width_deg, h_report)}};
    return k;
}

// "label = value unit" of a check figure, as the check's lines show it.
std::string figure_line(const CheckReport& r, const char* key)
{
    const CheckFigure* f = r.figure(key);
    if (!f || !std::isfinite(f->value))
        return "";
    std::string s = f->label + format(" = %.*f", f->decimals, f->value);
    if (!f->unit.empty())
        s += " " + f->unit;
    if (std::isfinite(f->design))
        s += format("  （設計 %.*f %s）", f->decimals, f->design, f->unit.c_str());
    return s;
}

double span_of(const PatternCuts& c)
{
    return c.theta_deg.empty() ? 90.0 : c.theta_deg.back();
}

} // namespace

std::string pattern_note(const DesignPatterns& p)
{
    if (p.beyond_model)
        return "開口が波長に比べて大きすぎ、開口のモデルではパターンが求まりません。";
    if (p.pattern.theta_deg.empty() && !p.feed.theta_deg.empty())
        return "この鏡は開口が波長に比べて極端で、開口のモデルでは二次パターンが求まりません。";
    if (p.pattern.theta_deg.empty())
        return p.none.empty() ? "この設計にはパターンがありません。" : p.none;
    return "";
}

Figure pattern_page(const DesignPatterns& p, const CheckReport& r, const std::string& design)
{
    Figure page;
    page.name = "放射パターン　" + r.title;
    page.chart = true;
    page.design = design;
    page.part = "pattern";
    const bool reflector = std::isfinite(p.rim_deg);
    const CheckFigure* e_report = r.figure(reflector ? "" : "beam_width_e_deg");
    const CheckFigure* h_report = r.figure(reflector ? "" : "beam_width_h_deg");
    CutChart own = cuts_chart(p.pattern, span_of(p.pattern), e_report, h_report);
    // Two charts to a reflector's sheet.
    if (reflector)
        own.height = REFLECTOR_CHART_H;
    if (const std::string why = pattern_note(p); !why.empty())
        own.notes.push_back(why);
    double own_depth;
    Figure top = cut_chart(own, &own_depth);
    if (!reflector) {
        page.caption = "E 面と H 面の放射パターン（開口のモデルから、ピークに対する dB）";
        place_figure(page, top, 0.0, 0.0);
        return page;
    }
    // The feed's primary pattern, the rim marked, the budget listed.
    CutChart feed =
        cuts_chart(p.feed, 180.0, r.figure("feed_e_width_deg"), r.figure("feed_h_width_deg"));
    feed.height = REFLECTOR_CHART_H;
    feed.marks = {-p.rim_deg, p.rim_deg};
    feed.mark_label = format("縁 %.1f 度", p.rim_deg);
    for (const char* key :
         {"phase_centre_mm", "edge_taper_db", "spillover_efficiency", "illumination_efficiency",
          "aperture_efficiency", "ruze_loss_db", "expected_gain_db"}) {
        const std::string line = figure_line(r, key);
        if (!line.empty())
            feed.notes.push_back(line);
    }
    double feed_depth;
    Figure bottom = cut_chart(feed, &feed_depth);
    page.caption = "上: 二次パターン（鏡の開口から）　下: フィードの一次パターンと鏡の縁、効率";
    place_figure(page, bottom, 0.0, 0.0);
    const double up = feed.height + GAP + own_depth;
    place_figure(page, top, 0.0, up);
    page.labels.push_back({{0.0, up + own.height + 2.0}, "二次パターン"});
    page.labels.push_back({{0.0, feed.height + 2.0}, "フィードの一次パターン"});
    return page;
}

} // namespace tazu
