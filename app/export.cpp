// --export DIR: the workshop files of every printed report.
#include "app/export.h"

#include "check/board.h"
#include "designs/patch.h"
#include "designs/templates.h"

#include <cstdio>

namespace tazu
{

ExportSet export_set(const std::vector<Figure>& figures, const std::vector<HornBody>& horns,
                     double wall)
{
    ExportSet set;
    for (const Figure& f : figures)
        if (!f.design.empty()) {
            if (set.design.empty())
                set.design = f.design;
            set.figures.push_back(f);
        }
    for (const HornBody& h : horns) {
        Solid s = horn_solid(h, wall);
        if (s.facets.empty()) {
            // A horn that has a shape but not with this wall: say so.
            if (!horn_solid(h, 0.001).facets.empty()) {
                char mm[32];
                std::snprintf(mm, sizeof mm, "%g", wall);
                set.notes.push_back(std::string("壁の厚さ ") + mm +
                                    " mm ではフランジからはみ出すので、3D 印刷用のホーン"
                                    "（horn.stl）は作りません。");
            }
            continue;
        }
        if (set.design.empty())
            set.design = h.design;
        set.solids.push_back(std::move(s));
    }
    return set;
}

std::string export_message(const ExportResult& r)
{
    if (r.ok)
        return "工作用のファイルを " + r.folder + "/ に書き出しました。";
    return "*** 工作用のファイルを書き出せません: " + r.error + " ***";
}

ExportPrinter::ExportPrinter(Printer& next, std::string dir, double wall,
                             std::function<void(const std::string&)> say)
    : next_(next), dir_(std::move(dir)), wall_(wall), say_(std::move(say))
{
}

void ExportPrinter::write(const char* bytes, std::size_t n)
{
    next_.write(bytes, n);
}

void ExportPrinter::figure(const Figure& f)
{
    figures_.push_back(f);
    next_.figure(f);
}

void ExportPrinter::text_page(const std::string& title, const std::string& text)
{
    next_.text_page(title, text);
}

void ExportPrinter::horn(const HornBody& h)
{
    horns_.push_back(h);
    next_.horn(h);
}

void ExportPrinter::end_report()
{
    next_.end_report();
    ExportSet set = export_set(figures_, horns_, wall_);
    figures_.clear();
    horns_.clear();
    for (const std::string& n : set.notes)
        say_(n);
    if (set.design.empty())
        return;
    say_(export_message(write_export_set(dir_, set)));
}

void install_drawing_rules()
{
    set_patch_feed_rule([](double E, double H) {
        const PatchBoard b = patch_board(E, H);
        return PatchFeed{b.line_width, b.notch_gap, b.ground_margin};
    });
}

} // namespace tazu
