// The page's door into the program (the browser build's main): the command
// table as JSON, and one run of the command line, its output and its
// workshop files kept in memory for the page to read.
#include "app/cli.h"
#include "app/cli_run.h"
#include "app/menu.h"
#include "platform/platform.h"
#include "printers/export.h"
#include "printers/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <string>
#include <vector>

namespace
{

using tazu::cli::Json;

const char* kind_name(tazu::cli::OptionKind k)
{
    using K = tazu::cli::OptionKind;
    switch (k) {
    case K::NUMBER:
        return "number";
    case K::INTEGER:
        return "integer";
    case K::RANGE:
        return "range";
    case K::WORD:
        return "word";
    case K::TEXT:
        return "text";
    case K::FLAG:
        return "flag";
    }
    return "text";
}

Json option_json(const tazu::cli::Option& o)
{
    return {{"name", o.name},
            {"key", o.key ? Json(o.key) : Json()},
            {"arg", o.arg},
            {"help", o.help},
            {"start", std::isfinite(o.start) ? Json(o.start) : Json()},
            {"start_words", o.start_words ? Json(o.start_words) : Json()},
            {"kind", kind_name(o.kind)}};
}

tazu::cli::Captured last;
std::string table_text;
std::string sheets_text;

// The height of text in a width, mm: the page's estimate of the printer's
// (half-width characters half an em, others one, lines 1.2 em apart).
double text_height(const std::string& utf8, double size_pt, double width_mm)
{
    const double em = size_pt * 25.4 / 72.0;
    double w = 0.0;
    for (unsigned char c : utf8)
        if (c < 0x80)
            w += 0.5 * em;
        else if (c >= 0xC0)
            w += em;
    const double lines = std::max(1.0, std::ceil(w / width_mm));
    return lines * 1.2 * em;
}

// The longest line that says where a tile goes (the printer's, in Japanese).
const char* const WHERE_LONGEST = "縮尺 1:1  貼り合わせ図 98 段目・98 列目（99 段 × 99 列、全 99 "
                                  "枚）。右隣・下隣の紙は枠の線で切り、点線に合わせて ⊕ "
                                  "印を重ねて貼る";

Json box_json(const tazu::Box& b)
{
    return {b.x0, b.y0, b.x1, b.y1};
}

// The sheets of each drawing of the last run, laid out as the page printer
// lays them out (printers/layout.h), with the label boxes and header
// heights the page estimates.
std::string sheets_json()
{
    Json out = Json::array();
    for (const tazu::Figure& f : last.figures) {
        // A chart is no template to print at true size.
        if (f.part.empty() || f.chart)
            continue;
        std::vector<tazu::Box> labels;
        for (const tazu::FigureLabel& l : f.labels)
            if (std::isfinite(l.at.x) && std::isfinite(l.at.y) && !l.text.empty())
                labels.push_back(tazu::svg_label_box(l));
        const tazu::Extent b = tazu::drawing_bounds(f, labels, {});
        const tazu::SheetPlan plan = tazu::plan_sheets(f, labels, b, [&](bool landscape) {
            const double w = (landscape ? tazu::SHEET_H : tazu::SHEET_W) - 2 * tazu::SHEET_MARGIN;
            return tazu::HeaderHeights{text_height(f.caption, 9.0, w),
                                       text_height(WHERE_LONGEST, 7.5, w)};
        });
        const tazu::SheetFrame& s = plan.frame;
        const tazu::Tiles& t = plan.tiles;
        Json tiles = Json::array();
        const bool tiled = t.grid.sheets() > 1;
        for (int r = 0; r < t.grid.rows; r++)
            for (int c = 0; c < t.grid.cols; c++) {
                if (t.grid.too_big || b.empty() ||
                    !t.keep[static_cast<std::size_t>(r * t.grid.cols + c)])
                    continue;
                tazu::Box w;
                if (tiled) {
                    w = t.tile(r, c);
                } else {
                    // One sheet: the drawing in the middle of the window.
                    const double x = b.x0 - (s.win_w - (b.x1 - b.x0)) / 2.0;
                    const double y = b.y1 + (s.win_h - (b.y1 - b.y0)) / 2.0;
                    w = {x, y - s.win_h, x + s.win_w, y};
                }
                tiles.push_back({{"row", r}, {"col", c}, {"window", box_json(w)}});
            }
        const tazu::Extent e = tazu::svg_extent(f);
        out.push_back({{"file", f.part + ".svg"},
                       {"name", f.name},
                       {"caption", f.caption},
                       {"landscape", s.landscape},
                       {"width", s.w},
                       {"height", s.h},
                       {"margin", tazu::SHEET_MARGIN},
                       {"overlap", tazu::SHEET_OVERLAP},
                       {"where_top", s.where_top},
                       {"window_top", s.win_top},
                       {"window_width", s.win_w},
                       {"window_height", s.win_h},
                       {"rows", t.grid.rows},
                       {"cols", t.grid.cols},
                       {"too_big", t.grid.too_big},
                       {"start", {t.x_start, t.y_start}},
                       {"svg_extent", {e.x0, e.y0, e.x1, e.y1}},
                       {"tiles", tiles}});
    }
    return out.dump();
}

} // namespace

extern "C" {

// The design commands in the menu's order, each with its options as the
// help shows them, and the global options a page offers; as JSON:
// {"commands": [{"name", "design", "summary", "options": [...]}],
//  "globals": [...]}.
EMSCRIPTEN_KEEPALIVE const char* tazu_commands()
{
    if (table_text.empty()) {
        Json commands = Json::array();
        for (const tazu::cli::Command& c : tazu::cli::commands()) {
            if (std::string(c.name).rfind("verify ", 0) == 0)
                continue;
            // The design's name in its JSON and its folder: the command's
            // words joined by '-' ("horn pyramidal": "horn-pyramidal").
            std::string design = c.name;
            for (char& ch : design)
                if (ch == ' ')
                    ch = '-';
            Json options = Json::array();
            for (const tazu::cli::Option& o : c.options)
                options.push_back(option_json(o));
            commands.push_back({{"name", c.name},
                                {"design", design},
                                {"summary", c.summary},
                                {"options", options}});
        }
        tazu::cli::Option wall{"--wall", nullptr, "MM", "wall of the horns' 3D-printing files",
                               2.0};
        table_text =
            Json{{"commands", commands}, {"globals", Json::array({option_json(wall)})}}.dump();
    }
    return table_text.c_str();
}

// Runs the command line with args_json (a JSON array of the arguments after
// "tazu"), its messages in lang ("ja" or "en"), the files' dates at epoch
// seconds (now when negative), the workshop files kept when files is not
// 0, no far-field cuts worked out when figures_only is not 0 (the figures
// at once, before the rest).  Returns the exit status; tazu_out(),
// tazu_err() and tazu_file_*() then give what it wrote.
EMSCRIPTEN_KEEPALIVE int tazu_run(const char* args_json, const char* lang, double epoch, int files,
                                  int figures_only)
{
    last = {};
    last.no_patterns = figures_only != 0;
    std::vector<std::string> args{"tazu"};
    const Json given = Json::parse(args_json, nullptr, false);
    if (given.is_array())
        for (const Json& a : given)
            if (a.is_string())
                args.push_back(a.get<std::string>());
    if (files)
        args.insert(args.end(), {"--export", "page"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", std::string(lang) == "en" ? "C" : "ja_JP.UTF-8", 1);
    if (epoch >= 0)
        setenv("SOURCE_DATE_EPOCH", std::to_string(static_cast<long long>(epoch)).c_str(), 1);
    else
        unsetenv("SOURCE_DATE_EPOCH");
    try {
        return tazu::cli::run_captured(static_cast<int>(argv.size()) - 1, argv.data(), last);
    } catch (const std::exception& e) {
        last.err += std::string("tazu: internal error: ") + e.what() + "\n";
    } catch (...) {
        last.err += "tazu: internal error\n";
    }
    return 70;
}

// The A4 sheets of the last run's drawings (run with files), as JSON.
EMSCRIPTEN_KEEPALIVE const char* tazu_sheets()
{
    sheets_text = sheets_json();
    return sheets_text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tazu_out()
{
    return last.out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tazu_err()
{
    return last.err.c_str();
}

EMSCRIPTEN_KEEPALIVE int tazu_file_count()
{
    return static_cast<int>(last.files.size());
}

EMSCRIPTEN_KEEPALIVE const char* tazu_file_name(int i)
{
    return last.files.at(static_cast<std::size_t>(i)).first.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tazu_file_data(int i)
{
    return last.files.at(static_cast<std::size_t>(i)).second.data();
}

EMSCRIPTEN_KEEPALIVE int tazu_file_size(int i)
{
    return static_cast<int>(last.files.at(static_cast<std::size_t>(i)).second.size());
}

// The interactive program on the page's terminal (keys and screen through
// the page: platform/page_terminal.cpp), its reports handed to the page;
// returns after 99 or when the page ends the input.  The builder's check
// is on the screen when check is not 0.
EMSCRIPTEN_KEEPALIVE int tazu_console(int check)
{
    tazu::set_terminal(nullptr);
    tazu::set_printer(&tazu::page_printer());
    tazu::Session s;
    s.check_on_screen = check != 0;
    try {
        tazu::menu(s);
    } catch (const tazu::EndOfInput&) {
        // The page ended the input: as after 99.
    }
    // As on a terminal: the shell's prompt after it gets a line of its own.
    tazu::con_printf("\n");
    tazu::set_printer(nullptr);
    return 0;
}

} // extern "C"

int main()
{
    return 0;
}
