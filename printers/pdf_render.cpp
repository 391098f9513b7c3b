// Lays the kept reports out on A4 pages with cairo and pango: the report
// text as a line printer would put it on paper, then each drawing 1:1.
#include "printers/layout.h"
#include "printers/pdf.h"
#include "printers/text_paging.h"
#include "printers/toner.h"
#include "tables/format.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <pango/pangocairo.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>
#include <string>
#include <unistd.h>

namespace tazu
{

namespace
{

// ---- units and page ---------------------------------------------------------

constexpr double PT = 72.0 / 25.4; // points per millimetre
constexpr double PAGE_W = SHEET_W; // A4 portrait, mm
constexpr double PAGE_H = SHEET_H;

// Report text.
constexpr double TEXT_LEFT = 20.0, TEXT_RIGHT = 15.0, TEXT_TOP = 20.0, TEXT_BOTTOM = 15.0; // mm
constexpr double TEXT_SIZE = 10.0;  // pt; half-width characters 5 pt apart
constexpr double LINE_PITCH = 12.0; // pt, six lines an inch

// Drawing pages (the sheet's measures in printers/layout.h).
constexpr double MARGIN = SHEET_MARGIN;
constexpr double OVERLAP = SHEET_OVERLAP;
constexpr double CROSS = SHEET_CROSS;
constexpr double LINE_W = 0.15;    // mm, edges and marks
constexpr double LABEL_SIZE = 3.2; // mm, text of a drawing's labels

const char* const FONT = "IPAGothic";

double pt(double mm)
{
    return mm * PT;
}

// ---- text -------------------------------------------------------------------

// A layout in the page font at size points, absolute (1 pt = 1 user unit).
PangoLayout* make_layout(PangoContext* ctx, const std::string& utf8_text, double size,
                         double width_mm = 0.0)
{
    PangoLayout* layout = pango_layout_new(ctx);
    PangoFontDescription* fd = pango_font_description_from_string(FONT);
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    if (width_mm > 0.0) {
        pango_layout_set_width(layout, static_cast<int>(pt(width_mm) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, utf8_text.data(), static_cast<int>(utf8_text.size()));
    return layout;
}

// Height of a layout in mm.
double height_mm(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.height / static_cast<double>(PANGO_SCALE) / PT;
}

// Shows text with its top left corner at (x, y) mm; returns its height, mm.
double show_text(cairo_t* cr, PangoContext* ctx, const std::string& utf8_text, double size,
                 double x, double y, double width_mm = 0.0)
{
    PangoLayout* layout = make_layout(ctx, utf8_text, size, width_mm);
    cairo_move_to(cr, pt(x), pt(y));
    pango_cairo_show_layout(cr, layout);
    double h = height_mm(layout);
    g_object_unref(layout);
    return h;
}

// A line of the report as printed, and the byte of the text it starts at.
struct PaperLine {
    std::string text;
    std::size_t start;
};

// The report's printable characters, a page at a time, a line at a time.
// "\r" is dropped, so "\r\n" ends one line and a lone "\r" nothing; other
// control characters but the tab have no mark on paper.
std::vector<std::vector<PaperLine>> paper_pages(const std::string& text)
{
    std::vector<std::vector<PaperLine>> pages(1);
    pages.back().push_back({std::string(), 0});
    for (std::size_t k = 0; k < text.size(); k++) {
        const char ch = text[k];
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\f') {
            pages.emplace_back();
            pages.back().push_back({std::string(), k + 1});
        } else if (c == '\n') {
            pages.back().push_back({std::string(), k + 1});
        } else if ((c >= 0x20 && c != 0x7F) || c == '\t') {
            pages.back().back().text.push_back(ch);
        }
    }
    // The form feed that ends a report leaves no page behind it.
    const std::vector<PaperLine>& last = pages.back();
    bool blank = std::all_of(last.begin(), last.end(), [](const PaperLine& l) {
        return l.text.find_first_not_of(' ') == std::string::npos;
    });
    if (blank)
        pages.pop_back();
    return pages;
}

bool blank_line(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

// A row of a text page: a line as the page's width wraps it.
struct TextRow {
    PangoLayout* layout; // of the whole line
    int line;            // of the layout
    bool blank;
};

// The tables of the text that lie on one of its pages (lines; text from
// byte `from` to byte `to`), by the rows of that page; the first of a
// part's lines is the first that starts at or after its mark, blank lines
// at the start of the title and of the heads left out of them.
std::vector<TextTable> tables_on(const std::vector<PdfTable>& tables,
                                 const std::vector<PaperLine>& lines,
                                 const std::vector<int>& first_row,
                                 const std::vector<TextRow>& rows, std::size_t from, std::size_t to)
{
    auto row_at = [&](std::size_t mark) {
        std::size_t k = 0;
        while (k < lines.size() && lines[k].start < mark)
            k++;
        return first_row[k];
    };
    auto past_blank = [&](int r, int limit) {
        while (r < limit && rows[static_cast<std::size_t>(r)].blank)
            r++;
        return r;
    };
    std::vector<TextTable> out;
    for (const PdfTable& t : tables) {
        if (t.title < from || t.end > to)
            continue;
        TextTable tt{row_at(t.title), row_at(t.columns), row_at(t.rows), row_at(t.end)};
        tt.columns = past_blank(tt.columns, tt.rows);
        tt.title = past_blank(tt.title, tt.columns);
        out.push_back(tt);
    }
    return out;
}

// The text's pages; a title takes the first two rows of each.
void text_pages(cairo_t* cr, PangoContext* ctx, std::vector<bool>& turned, const std::string& text,
                const std::string& title = std::string(), const std::vector<PdfTable>& tables = {})
{
    const double width = PAGE_W - TEXT_LEFT - TEXT_RIGHT;
    const int per_page = static_cast<int>((pt(PAGE_H - TEXT_TOP - TEXT_BOTTOM)) / LINE_PITCH);
    const int first_row = title.empty() ? 0 : 2;
    std::vector<std::vector<PaperLine>> pages = paper_pages(text);
    if (pages.empty() && !title.empty())
        pages.push_back({{std::string(), 0}});
    for (std::size_t p = 0; p < pages.size(); p++) {
        const std::vector<PaperLine>& lines = pages[p];
        std::vector<TextRow> rows;
        std::vector<int> first_row_of; // of each line, and the rows' end
        for (const PaperLine& line : lines) {
            first_row_of.push_back(static_cast<int>(rows.size()));
            PangoLayout* layout = make_layout(ctx, line.text, TEXT_SIZE, width);
            int n = std::max(1, pango_layout_get_line_count(layout));
            for (int i = 0; i < n; i++) {
                if (i > 0)
                    g_object_ref(layout);
                rows.push_back({layout, i, blank_line(line.text)});
            }
        }
        first_row_of.push_back(static_cast<int>(rows.size()));
        const std::size_t to = p + 1 < pages.size() ? pages[p + 1].front().start : text.size();
        const std::vector<TextTable> kept =
            tables_on(tables, lines, first_row_of, rows, lines.front().start, to);

        for (const TextPage& page :
             page_text(static_cast<int>(rows.size()), per_page - first_row, kept)) {
            int row = first_row;
            cairo_set_source_rgb(cr, 0, 0, 0);
            if (!title.empty())
                show_text(cr, ctx, title, 14.0, TEXT_LEFT, TEXT_TOP - 2.0, width);
            auto show_row = [&](int r) {
                const TextRow& tr = rows[static_cast<std::size_t>(r)];
                if (!tr.blank) {
                    // The baseline three quarters down the row.
                    double base = pt(TEXT_TOP) + (row + 0.75) * LINE_PITCH;
                    cairo_move_to(cr, pt(TEXT_LEFT), base);
                    pango_cairo_show_layout_line(
                        cr, pango_layout_get_line_readonly(tr.layout, tr.line));
                }
                row++;
            };
            for (int r = page.repeat_first; r < page.repeat_last; r++)
                show_row(r);
            for (int r = page.first; r < page.last; r++)
                show_row(r);
            cairo_show_page(cr);
            turned.push_back(false);
        }
        for (TextRow& r : rows)
            g_object_unref(r.layout);
    }
}

// ---- drawings ---------------------------------------------------------------

constexpr double MAX_LABEL_MOVE = 8.0; // mm; labels sit up to 7 mm from their point
constexpr double LEADER_W = 0.1;       // mm, the line from a moved label

bool finite(const FigurePoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool drawable(const FigurePath& p)
{
    return !p.points.empty() && std::all_of(p.points.begin(), p.points.end(), finite);
}

// A drawing's labels, laid out once and placed clear of each other and of
// the drawing's lines.
struct Label {
    PangoLayout* layout;
    FigurePoint at;                // where the drawing puts it (baseline, left)
    FigurePoint shift{0.0, 0.0};   // moved from there by, mm
    double scale = 1.0;            // drawn at this times the labels' size
    double width, ascent, descent; // mm, at the labels' size
    // Where the drawing puts it, at its size.
    Box unplaced() const { return {at.x, at.y - descent, at.x + width, at.y + ascent}; }
    Box box() const { return placed_box(unplaced(), at, {shift, scale}); }
    bool moved() const { return shift.x != 0.0 || shift.y != 0.0; }
};

// Places the labels: a chart's clear of each other only (its text belongs
// on its lines), a drawing's clear of its lines too and, with tiles, each
// wholly on one sheet.
void place(std::vector<Label>& labels, const Figure& f, const Obstacles& o,
           const Tiles* tiles = nullptr)
{
    std::vector<Box> boxes;
    std::vector<FigurePoint> anchors;
    for (const Label& l : labels) {
        boxes.push_back(l.unplaced());
        anchors.push_back(l.at);
    }
    if (f.chart) {
        std::vector<FigurePoint> shifts = place_labels(boxes, MAX_LABEL_MOVE);
        for (std::size_t i = 0; i < labels.size(); i++)
            labels[i].shift = shifts[i];
        return;
    }
    std::vector<LabelPlace> places = place_labels_clear(boxes, anchors, o, tiles);
    for (std::size_t i = 0; i < labels.size(); i++) {
        labels[i].shift = places[i].shift;
        labels[i].scale = places[i].scale;
    }
}

std::vector<Label> layout_labels(PangoContext* ctx, const Figure& f, const Obstacles& o)
{
    std::vector<Label> out;
    for (const FigureLabel& l : f.labels) {
        if (!finite(l.at) || l.text.empty())
            continue;
        PangoLayout* layout = make_layout(ctx, l.text, pt(LABEL_SIZE));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
        double h = logical.height / static_cast<double>(PANGO_SCALE);
        Label label{layout,
                    l.at,
                    {0.0, 0.0},
                    1.0,
                    logical.width / static_cast<double>(PANGO_SCALE) / PT,
                    baseline / PT,
                    (h - baseline) / PT};
        out.push_back(label);
    }
    place(out, f, o);
    return out;
}

std::vector<Box> label_boxes(const std::vector<Label>& labels)
{
    std::vector<Box> boxes;
    for (const Label& l : labels)
        boxes.push_back(l.box());
    return boxes;
}

// The point of a moved label's box nearest to where it was put: its leader
// line runs from there.
FigurePoint leader_end(const Label& l)
{
    Box b = l.box();
    return {std::clamp(l.at.x, b.x0, b.x1), std::clamp(l.at.y, b.y0, b.y1)};
}

Extent bounds(const Figure& f, const std::vector<Label>& labels)
{
    std::vector<FigurePoint> moved_from;
    for (const Label& l : labels)
        if (l.moved())
            moved_from.push_back(l.at);
    return drawing_bounds(f, label_boxes(labels), moved_from);
}

// Where a drawing's point lands on the sheet: sheet mm = origin + (x, -y).
struct Place {
    double ox, oy; // sheet mm of the drawing's origin
    double px(double x) const { return pt(ox + x); }
    double py(double y) const { return pt(oy - y); }
};

// Cuts and copper solid, folds dashed, marks (axes, rays, ticks) as chain
// lines.
void stroke_style(cairo_t* cr, LineKind kind, double width_mm = LINE_W)
{
    cairo_set_line_width(cr, pt(width_mm));
    if (kind == LineKind::FOLD) {
        const double dash[] = {pt(2.0), pt(1.2)};
        cairo_set_dash(cr, dash, 2, 0.0);
    } else if (kind == LineKind::MARK) {
        const double chain[] = {pt(4.0), pt(1.0), pt(0.6), pt(1.0)};
        cairo_set_dash(cr, chain, 4, 0.0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
}

void cross(cairo_t* cr, const Place& at, FigurePoint c, double width_mm)
{
    cairo_move_to(cr, at.px(c.x - CROSS), at.py(c.y));
    cairo_line_to(cr, at.px(c.x + CROSS), at.py(c.y));
    cairo_move_to(cr, at.px(c.x), at.py(c.y - CROSS));
    cairo_line_to(cr, at.px(c.x), at.py(c.y + CROSS));
    stroke_style(cr, LineKind::CUT, width_mm);
    cairo_stroke(cr);
}

void draw_figure(cairo_t* cr, const Place& at, const Figure& f, const std::vector<Label>& labels)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    bool any_fill = false;
    for (const FigurePath& p : f.paths) {
        if (!drawable(p))
            continue;
        cairo_new_path(cr);
        cairo_move_to(cr, at.px(p.points[0].x), at.py(p.points[0].y));
        for (std::size_t i = 1; i < p.points.size(); i++)
            cairo_line_to(cr, at.px(p.points[i].x), at.py(p.points[i].y));
        if (p.closed || p.filled)
            cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (p.filled) {
            any_fill = true;
            cairo_fill(cr);
        } else {
            stroke_style(cr, p.kind, p.width > 0 ? p.width : LINE_W);
            if (p.stroke == Stroke::SOLID) {
                cairo_set_dash(cr, nullptr, 0, 0.0);
            } else if (p.stroke == Stroke::DASHED) {
                const double dash[] = {pt(3.0), pt(1.5)};
                cairo_set_dash(cr, dash, 2, 0.0);
            } else if (p.stroke == Stroke::DOTTED) {
                const double dots[] = {pt(0.6), pt(0.9)};
                cairo_set_dash(cr, dots, 2, 0.0);
            }
            cairo_stroke(cr);
        }
    }
    for (const FigurePoint& c : f.crosses) {
        if (!finite(c))
            continue;
        if (any_fill) {
            // A white rim keeps the mark visible on copper.
            cairo_set_source_rgb(cr, 1, 1, 1);
            cross(cr, at, c, 4 * LINE_W);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        cross(cr, at, c, LINE_W);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Label& l : labels) {
        if (l.moved()) {
            FigurePoint e = leader_end(l);
            cairo_new_path(cr);
            cairo_move_to(cr, at.px(l.at.x), at.py(l.at.y));
            cairo_line_to(cr, at.px(e.x), at.py(e.y));
            stroke_style(cr, LineKind::CUT, LEADER_W);
            cairo_stroke(cr);
        }
        double base = pango_layout_get_baseline(l.layout) / static_cast<double>(PANGO_SCALE);
        cairo_save(cr);
        cairo_translate(cr, at.px(l.at.x + l.shift.x), at.py(l.at.y + l.shift.y));
        cairo_scale(cr, l.scale, l.scale);
        cairo_move_to(cr, 0.0, -base);
        pango_cairo_show_layout(cr, l.layout);
        cairo_restore(cr);
    }
}

// An alignment mark for taping tiles together: a circle with a cross.
void register_mark(cairo_t* cr, const Place& at, FigurePoint p)
{
    const double x = p.x, y = p.y;
    cairo_new_path(cr);
    cairo_arc(cr, at.px(x), at.py(y), pt(REGISTER_RADIUS), 0, 2 * G_PI);
    cairo_move_to(cr, at.px(x - REGISTER_ARM), at.py(y));
    cairo_line_to(cr, at.px(x + REGISTER_ARM), at.py(y));
    cairo_move_to(cr, at.px(x), at.py(y - REGISTER_ARM));
    cairo_line_to(cr, at.px(x), at.py(y + REGISTER_ARM));
    stroke_style(cr, LineKind::CUT, 0.1);
    cairo_stroke(cr);
}

// A drawing's sheet: a landscape one is printed turned (/Rotate 90), so
// the sheet is A4 either way.
using Sheet = SheetFrame;

// The 100 mm scale bar and the note to print at 100 %.
void footer(cairo_t* cr, PangoContext* ctx, const Sheet& sheet)
{
    double y = sheet.h - MARGIN - 9.0, x = MARGIN;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, pt(x), pt(y));
    cairo_line_to(cr, pt(x + 100.0), pt(y));
    for (int i = 0; i <= 100; i += 10) {
        double h = (i % 50 == 0) ? 3.0 : 1.8;
        cairo_move_to(cr, pt(x + i), pt(y));
        cairo_line_to(cr, pt(x + i), pt(y - h));
    }
    stroke_style(cr, LineKind::CUT, 0.2);
    cairo_stroke(cr);
    show_text(cr, ctx, "0", 7.0, x - 0.8, y + 0.8);
    show_text(cr, ctx, "50", 7.0, x + 48.6, y + 0.8);
    show_text(cr, ctx, "100 mm", 7.0, x + 99.2, y + 0.8);
    show_text(cr, ctx,
              "100% (実寸) で印刷して下さい。"
              "左の目盛りが 100 mm あることを確かめてから使って下さい。",
              8.0, x + 114.0, y - 6.0, sheet.w - MARGIN - (x + 114.0));
}

std::string where_text(int r, int c, int rows, int cols, int sheets)
{
    if (sheets <= 1)
        return "縮尺 1:1";
    return format("縮尺 1:1  貼り合わせ図 %d 段目・%d 列目（%d 段 × %d 列、全 %d "
                  "枚）。右隣・下隣の紙は枠の線で切り、点線に合わせて ⊕ 印を重ねて貼る",
                  r + 1, c + 1, rows, cols, sheets);
}

// The header's heights in a frame: they decide the drawing window.
HeaderHeights header_heights(PangoContext* ctx, const Figure& f, bool landscape)
{
    const double win_w = (landscape ? SHEET_H : SHEET_W) - 2 * SHEET_MARGIN;
    PangoLayout* probe = make_layout(ctx, f.caption, 9.0, win_w);
    const double caption_h = height_mm(probe);
    g_object_unref(probe);
    probe = make_layout(ctx, where_text(98, 98, 99, 99, 99), 7.5, win_w);
    const double where_h = height_mm(probe);
    g_object_unref(probe);
    return {caption_h, where_h};
}

// Draws on a sheet as it is read: a landscape sheet is drawn turned on the
// portrait page, which the document then shows turned back.
void begin_sheet(cairo_t* cr, const Sheet& sheet)
{
    cairo_save(cr);
    if (sheet.landscape) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, 0.0, -1.0, 1.0, 0.0, 0.0, pt(PAGE_H));
        cairo_transform(cr, &m);
    }
}

// ---- an enlarged view of a small drawing ------------------------------------

// A drawing whose shape is smaller than this both ways gets an enlarged view
// beside its 1:1 one, mm; the room between the two views and the line above
// each that gives its scale.
constexpr double SMALL_DRAWING = 30.0, VIEW_GAP = 2.0, VIEW_TITLE = 5.0;

// What a drawing's shape covers: its lines, areas and marked points.
Extent shape_extent(const Figure& f)
{
    Extent s;
    for (const FigurePath& p : f.paths)
        if (drawable(p))
            for (const FigurePoint& q : p.points)
                s.add(q.x, q.y);
    for (const FigurePoint& c : f.crosses)
        if (finite(c))
            s.add(c.x, c.y);
    return s;
}

// The drawing k times its size about the origin: its lines and marked
// points scaled (line widths and the marks' arms stay as they are), each
// label as far off the shape (extent s) as in the drawing and scaled with
// it where it lies over it, its text, in true millimetres, unchanged.
Figure enlarged(const Figure& f, const Extent& s, double k)
{
    auto map = [k](double v, double lo, double hi) {
        if (v < lo)
            return k * lo + (v - lo);
        if (v > hi)
            return k * hi + (v - hi);
        return k * v;
    };
    Figure g;
    g.name = f.name;
    g.caption = f.caption;
    g.paths = f.paths;
    for (FigurePath& p : g.paths) {
        for (FigurePoint& q : p.points)
            q = {k * q.x, k * q.y};
        for (FigureArc& a : p.arcs) {
            a.centre = {k * a.centre.x, k * a.centre.y};
            a.radius *= k;
        }
    }
    for (const FigurePoint& c : f.crosses)
        g.crosses.push_back({k * c.x, k * c.y});
    for (const FigureLabel& l : f.labels)
        g.labels.push_back({{map(l.at.x, s.x0, s.x1), map(l.at.y, s.y0, s.y1)}, l.text});
    return g;
}

// A small drawing's enlarged view: its scale (0: none), the enlarged
// drawing and its labels, their bounds, and the sheet both views share,
// the views side by side or one above the other.
struct EnlargedView {
    double k = 0.0;
    Figure figure;
    std::vector<Label> labels;
    Extent bounds;
    SheetFrame frame;
    bool stacked = false;
};

double width(const Extent& e)
{
    return e.x1 - e.x0;
}
double height(const Extent& e)
{
    return e.y1 - e.y0;
}

// The largest of 5:1 and 2:1 that fits beside the 1:1 view (bounds b) on
// one sheet, upright or else turned; none for a drawing tiled, too big, a
// chart, one to print at true size alone or one of 30 mm or more.
EnlargedView enlarged_view(PangoContext* ctx, const Figure& f, const Extent& b,
                           const SheetPlan& plan)
{
    EnlargedView v;
    if (f.chart || f.true_size_only || plan.tiles.grid.too_big || plan.tiles.sheets != 1 ||
        b.empty())
        return v;
    const Extent s = shape_extent(f);
    if (s.empty() || std::max(width(s), height(s)) >= SMALL_DRAWING)
        return v;
    for (double k : {5.0, 2.0}) {
        Figure g = enlarged(f, s, k);
        std::vector<Label> labels = layout_labels(ctx, g, drawing_obstacles(g));
        const Extent bb = bounds(g, labels);
        for (bool landscape : {false, true}) {
            const HeaderHeights hh = header_heights(ctx, f, landscape);
            const SheetFrame fr = sheet_frame(landscape, hh.caption, hh.where);
            const bool side = width(b) + VIEW_GAP + width(bb) <= fr.win_w &&
                              std::max(height(b), height(bb)) + VIEW_TITLE <= fr.win_h;
            const bool stack = std::max(width(b), width(bb)) <= fr.win_w &&
                               height(b) + height(bb) + 2 * VIEW_TITLE + VIEW_GAP <= fr.win_h;
            if (side || stack) {
                v.k = k;
                v.figure = std::move(g);
                v.labels = std::move(labels);
                v.bounds = bb;
                v.frame = fr;
                v.stacked = !side;
                return v;
            }
        }
        for (Label& l : labels)
            g_object_unref(l.layout);
    }
    return v;
}

// Draws the 1:1 view (f, its labels and bounds b) and the enlarged one in
// the sheet's window, each under the line that gives its scale.
void draw_views(cairo_t* cr, PangoContext* ctx, const Sheet& sh, const Figure& f,
                const std::vector<Label>& labels, const Extent& b, const EnlargedView& v)
{
    const Extent& bb = v.bounds;
    double x1, y1, x2, y2; // top left corners of the views, sheet mm
    if (!v.stacked) {
        const double h = std::max(height(b), height(bb)) + VIEW_TITLE;
        x1 = MARGIN + (sh.win_w - (width(b) + VIEW_GAP + width(bb))) / 2.0;
        x2 = x1 + width(b) + VIEW_GAP;
        y1 = sh.win_top + (sh.win_h - h) / 2.0 + VIEW_TITLE;
        y2 = y1;
    } else {
        const double h = height(b) + height(bb) + 2 * VIEW_TITLE + VIEW_GAP;
        x1 = MARGIN + (sh.win_w - width(b)) / 2.0;
        x2 = MARGIN + (sh.win_w - width(bb)) / 2.0;
        y1 = sh.win_top + (sh.win_h - h) / 2.0 + VIEW_TITLE;
        y2 = y1 + height(b) + VIEW_GAP + VIEW_TITLE;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    show_text(cr, ctx, "1:1（実寸）", 8.0, x1, y1 - VIEW_TITLE + 1.0);
    show_text(cr, ctx, format("%.0f:1 の拡大図（実寸ではありません。寸法は実寸の mm）", v.k), 8.0,
              x2, y2 - VIEW_TITLE + 1.0);
    draw_figure(cr, Place{x1 - b.x0, y1 + b.y1}, f, labels);
    draw_figure(cr, Place{x2 - bb.x0, y2 + bb.y1}, v.figure, v.labels);
}

void figure_pages(cairo_t* cr, PangoContext* ctx, const Figure& f, std::vector<bool>& turned)
{
    const Obstacles obstacles = drawing_obstacles(f);
    std::vector<Label> labels = layout_labels(ctx, f, obstacles);
    Extent b = bounds(f, labels);
    const std::string &name = f.name, &caption = f.caption;

    const SheetPlan tl = plan_sheets(f, label_boxes(labels), b, [&](bool landscape) {
        return header_heights(ctx, f, landscape);
    });
    EnlargedView view = enlarged_view(ctx, f, b, tl);
    const Sheet& sh = view.k > 0.0 ? view.frame : tl.frame;
    const Tiles& t = tl.tiles;
    const double win_w = sh.win_w, win_h = sh.win_h, win_top = sh.win_top;
    const int cols = t.grid.cols, rows = t.grid.rows;
    const bool too_big = t.grid.too_big;
    const bool tiled = cols * rows > 1;
    double fw = b.empty() ? 0.0 : b.x1 - b.x0, fh = b.empty() ? 0.0 : b.y1 - b.y0;
    // On tiles, the labels again, each kept off the sheets' edges; then the
    // alignment marks clear of the drawing and its labels.
    std::vector<FigurePoint> marks;
    if (tiled && !too_big && !b.empty()) {
        place(labels, f, obstacles, &t);
        marks = register_marks(t, obstacles, label_boxes(labels));
    }

    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            if (!t.keep[static_cast<std::size_t>(r * cols + c)])
                continue;
            begin_sheet(cr, sh);
            cairo_set_source_rgb(cr, 0, 0, 0);
            show_text(cr, ctx, name, 12.0, MARGIN, MARGIN, win_w - 30.0);
            if (tiled) {
                show_text(cr, ctx, format("%d 段 %d 列", r + 1, c + 1), 12.0, sh.w - MARGIN - 26.0,
                          MARGIN);
            }
            show_text(cr, ctx, caption, 9.0, MARGIN, MARGIN + 6.5, win_w);
            if (view.k > 0.0)
                show_text(
                    cr, ctx,
                    format("縮尺 1:1（%sに %.0f:1 の拡大図）", view.stacked ? "下" : "右", view.k),
                    7.5, MARGIN, sh.where_top, win_w);
            else if (!f.chart)
                show_text(cr, ctx, where_text(r, c, rows, cols, t.sheets), 7.5, MARGIN,
                          sh.where_top, win_w);

            if (too_big) {
                show_text(cr, ctx, "図が大きすぎて実寸では印刷できません（数字で作図して下さい）",
                          10.0, MARGIN, win_top + 5.0, win_w);
            } else if (view.k > 0.0) {
                cairo_save(cr);
                cairo_rectangle(cr, pt(MARGIN), pt(win_top), pt(win_w), pt(win_h));
                cairo_clip(cr);
                draw_views(cr, ctx, sh, f, labels, b, view);
                cairo_restore(cr);
            } else if (!b.empty()) {
                Place at;
                if (tiled) {
                    at.ox = MARGIN - (t.x_start + c * (win_w - OVERLAP));
                    at.oy = win_top + (t.y_start - r * (win_h - OVERLAP));
                } else {
                    at.ox = MARGIN + (win_w - fw) / 2.0 - b.x0;
                    at.oy = win_top + (win_h - fh) / 2.0 + b.y1;
                }
                cairo_save(cr);
                cairo_rectangle(cr, pt(MARGIN), pt(win_top), pt(win_w), pt(win_h));
                cairo_clip(cr);
                draw_figure(cr, at, f, labels);
                cairo_set_source_rgb(cr, 0, 0, 0);
                for (const FigurePoint& m : marks)
                    register_mark(cr, at, m);
                cairo_restore(cr);
                if (tiled) {
                    // The frame is where the sheet is cut; the dashed lines
                    // are where the right and lower neighbours' frames go.
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    cairo_rectangle(cr, pt(MARGIN), pt(win_top), pt(win_w), pt(win_h));
                    stroke_style(cr, LineKind::CUT, 0.1);
                    cairo_stroke(cr);
                    if (c + 1 < cols) {
                        double x = MARGIN + win_w - OVERLAP;
                        cairo_move_to(cr, pt(x), pt(win_top));
                        cairo_line_to(cr, pt(x), pt(win_top + win_h));
                    }
                    if (r + 1 < rows) {
                        double y = win_top + win_h - OVERLAP;
                        cairo_move_to(cr, pt(MARGIN), pt(y));
                        cairo_line_to(cr, pt(MARGIN + win_w), pt(y));
                    }
                    // Grey and finely dotted, unlike any line of a drawing.
                    const double dots[] = {pt(0.4), pt(0.8)};
                    cairo_set_dash(cr, dots, 2, 0.0);
                    cairo_set_line_width(cr, pt(0.2));
                    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
                    cairo_stroke(cr);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                }
            }
            if (!f.chart)
                footer(cr, ctx, sh);
            cairo_restore(cr);
            cairo_show_page(cr);
            turned.push_back(sh.landscape);
        }
    }
    for (Label& l : labels)
        g_object_unref(l.layout);
    for (Label& l : view.labels)
        g_object_unref(l.layout);
}

// ---- the document -----------------------------------------------------------

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One report as a PDF document of its own, in memory; empty when cairo
// failed.  turned: for each page, whether it is to be shown turned.
std::string render_report(const PdfReport& r, std::vector<bool>& turned)
{
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_bytes, &pdf, pt(PAGE_W), pt(PAGE_H));
    cairo_t* cr = cairo_create(surface);
    PangoContext* ctx = pango_cairo_create_context(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, fo);
    cairo_font_options_destroy(fo);

    text_pages(cr, ctx, turned, r.text, std::string(), r.tables);
    for (const Figure& f : r.figures)
        figure_pages(cr, ctx, f, turned);
    // A board's copper for toner transfer, after the drawings: the top
    // face, then the ground where it has holes to etch.
    for (const Figure& f : r.figures)
        if (is_board(f)) {
            figure_pages(cr, ctx, toner_transfer_figure(f), turned);
            const Figure ground = toner_transfer_ground_figure(f);
            if (!ground.paths.empty())
                figure_pages(cr, ctx, ground, turned);
        }
    for (const PdfTextPage& p : r.pages) {
        text_pages(cr, ctx, turned, p.text, p.title);
        for (const Figure& f : p.after)
            figure_pages(cr, ctx, f, turned);
    }

    g_object_unref(ctx);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? pdf : std::string();
}

// The written document's bytes to a file descriptor, in large writes (qpdf
// hands them over a token at a time).
class FdPipeline : public Pipeline
{
  public:
    explicit FdPipeline(int fd) : Pipeline("tazu file", nullptr), fd_(fd) {}
    void write(unsigned char const* data, size_t len) override
    {
        buf_.append(reinterpret_cast<const char*>(data), len);
        if (buf_.size() >= CHUNK)
            flush();
    }
    void finish() override { flush(); }
    bool ok = true;

  private:
    static constexpr std::size_t CHUNK = 1 << 16;
    void flush()
    {
        const char* p = buf_.data();
        std::size_t n = buf_.size();
        while (ok && n > 0) {
            ssize_t w = ::write(fd_, p, n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        buf_.clear();
    }
    int fd_;
    std::string buf_;
};

// A font as its whole tree of objects, stream bytes included, so that two
// fonts with the same key draw and extract alike; false for a tree deeper
// than a font's.
bool font_key(QPDFObjectHandle o, std::string& key, int depth = 0)
{
    if (depth > 8)
        return false;
    if (o.isStream()) {
        if (!font_key(o.getDict(), key, depth + 1))
            return false;
        std::shared_ptr<Buffer> data = o.getRawStreamData();
        key += " stream " + std::to_string(data->getSize()) + ":";
        key.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        return true;
    }
    if (o.isDictionary()) {
        key += "<<";
        for (const std::string& k : o.getKeys()) {
            key += k + " ";
            if (!font_key(o.getKey(k), key, depth + 1))
                return false;
        }
        key += ">>";
        return true;
    }
    if (o.isArray()) {
        key += "[";
        for (QPDFObjectHandle& item : o.getArrayAsVector())
            if (!font_key(item, key, depth + 1))
                return false;
        key += "]";
        return true;
    }
    key += o.unparse() + " ";
    return true;
}

// The reports, each rendered once by cairo and kept parsed; their pages are
// joined into one document by qpdf, which copies each page's objects once.
// cairo embeds a subset of each font in every report; a subset the same as
// one of an earlier report is written once and shared.
class JoinedDocument : public PdfDocument
{
  public:
    JoinedDocument()
    {
        doc_.setSuppressWarnings(true);
        doc_.emptyPDF();
        // Viewers' print dialogs start at 100 % on paper of the page's size.
        QPDFObjectHandle root = doc_.getRoot();
        root.replaceKey("/ViewerPreferences",
                        QPDFObjectHandle::parse("<< /PrintScaling /None /PickTrayByPDFSize true "
                                                "/DisplayDocTitle true >>"));
        QPDFObjectHandle info = doc_.makeIndirectObject(QPDFObjectHandle::newDictionary());
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString("tazu"));
        info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString("tazu"));
        doc_.getTrailer().replaceKey("/Info", info);
    }

    bool add(const PdfReport& report) override
    {
        auto part = std::make_unique<Part>();
        std::vector<bool> turned;
        part->bytes = render_report(report, turned);
        if (part->bytes.empty())
            return false;
        // Kept from here on: the copied pages read their streams from the
        // part when the document is written.
        Part& p = *part;
        parts_.push_back(std::move(part));
        try {
            p.pdf.setSuppressWarnings(true);
            p.pdf.processMemoryFile("report", p.bytes.data(), p.bytes.size());
            std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(p.pdf).getAllPages();
            QPDFPageDocumentHelper to(doc_);
            for (std::size_t i = 0; i < pages.size(); i++) {
                QPDFPageObjectHelper& page = pages[i];
                // A landscape sheet is drawn turned: shown turned back.
                if (i < turned.size() && turned[i])
                    page.getObjectHandle().replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
                to.addPage(page, false);
                pages_++;
                QPDFObjectHandle copied = doc_.getAllPages().back();
                std::set<QPDFObjGen> seen;
                share_fonts(copied.getKey("/Resources"), seen);
            }
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    bool write(int fd) override
    {
        FdPipeline out(fd);
        try {
            QPDFWriter w(doc_);
            w.setOutputPipeline(&out);
            w.setMinimumPDFVersion("1.5");
            // cairo's streams are compressed already: copied as they are.
            w.setStreamDataMode(qpdf_s_preserve);
            w.write();
        } catch (const std::exception&) {
            return false;
        }
        return out.ok;
    }

    int pages() const override { return pages_; }

  private:
    // Points the resources' fonts, and those of the forms they draw, at
    // the first of the same key.
    void share_fonts(QPDFObjectHandle resources, std::set<QPDFObjGen>& seen)
    {
        if (!resources.isDictionary() ||
            (resources.isIndirect() && !seen.insert(resources.getObjGen()).second))
            return;
        QPDFObjectHandle fonts = resources.getKey("/Font");
        if (fonts.isDictionary())
            for (const std::string& name : fonts.getKeys()) {
                QPDFObjectHandle font = fonts.getKey(name);
                std::string key;
                if (!font.isIndirect() || !font_key(font, key))
                    continue;
                auto [kept, fresh] = fonts_.emplace(std::move(key), font);
                if (!fresh)
                    fonts.replaceKey(name, kept->second);
            }
        QPDFObjectHandle forms = resources.getKey("/XObject");
        if (forms.isDictionary())
            for (const std::string& name : forms.getKeys()) {
                QPDFObjectHandle form = forms.getKey(name);
                if (form.isStream() && form.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                    share_fonts(form.getDict().getKey("/Resources"), seen);
            }
    }

    struct Part {
        std::string bytes;
        QPDF pdf;
    };
    QPDF doc_;
    std::vector<std::unique_ptr<Part>> parts_;
    std::map<std::string, QPDFObjectHandle> fonts_; // by font_key
    int pages_ = 0;
};

} // namespace

PdfDocument* make_pdf_document()
{
    return new JoinedDocument();
}

} // namespace tazu
