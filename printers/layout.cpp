// Sheet layout of a drawing: tile counts, the sheets that carry something,
// labels kept apart.
#include "printers/layout.h"
#include "tables/format.h"

#include <algorithm>
#include <cmath>

namespace tazu
{

namespace
{

// Tiles along one side; any count too large for an int stays a double.
double tiles(double size, double window, double overlap)
{
    if (size <= window)
        return 1.0;
    return std::ceil((size - overlap) / (window - overlap));
}

bool inside(FigurePoint p, const Box& b)
{
    return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

// Even-odd rule: p inside the closed polygon.
bool in_polygon(FigurePoint p, const std::vector<FigurePoint>& poly)
{
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const FigurePoint &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

bool finite(FigurePoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

SheetGrid sheet_grid(double w, double h, double win_w, double win_h, double overlap, int max_sheets)
{
    SheetGrid g;
    double cols = tiles(w, win_w, overlap), rows = tiles(h, win_h, overlap);
    // Written so that a NaN count is too big as well.
    if (!(cols * rows <= max_sheets)) {
        g.too_big = true;
        return g;
    }
    g.cols = static_cast<int>(cols);
    g.rows = static_cast<int>(rows);
    return g;
}

// Liang-Barsky clipping of the segment to the box.
bool segment_meets(FigurePoint a, FigurePoint b, const Box& box)
{
    double t0 = 0.0, t1 = 1.0;
    double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool carries(const Figure& f, const std::vector<Box>& label_boxes, const Box& box)
{
    for (const FigurePath& path : f.paths) {
        const std::vector<FigurePoint>& pts = path.points;
        if (pts.empty() || !std::all_of(pts.begin(), pts.end(), finite))
            continue;
        if (pts.size() == 1 && inside(pts[0], box))
            return true;
        for (std::size_t i = 1; i < pts.size(); i++)
            if (segment_meets(pts[i - 1], pts[i], box))
                return true;
        if ((path.closed || path.filled) && pts.size() > 2) {
            if (segment_meets(pts.back(), pts.front(), box))
                return true;
            // A sheet wholly within the area.
            if (path.filled && in_polygon({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}, pts))
                return true;
        }
    }
    for (const FigurePoint& c : f.crosses)
        if (finite(c) && inside(c, box))
            return true;
    for (const Box& l : label_boxes)
        if (l.overlaps(box))
            return true;
    return false;
}

Tiles tile_drawing(const Figure& f, const std::vector<Box>& label_boxes, const Box* extent,
                   double win_w, double win_h, double overlap, int max_sheets)
{
    Tiles t;
    t.win_w = win_w;
    t.win_h = win_h;
    t.overlap = overlap;
    double fw = extent ? extent->x1 - extent->x0 : 0.0, fh = extent ? extent->y1 - extent->y0 : 0.0;
    t.grid = sheet_grid(fw, fh, win_w, win_h, overlap, max_sheets);
    if (t.grid.too_big || !extent) {
        t.keep.assign(1, true);
        t.sheets = 1;
        return t;
    }
    const int cols = t.grid.cols, rows = t.grid.rows;
    // The tiles cover more than the drawing: what is left over is shared
    // out equally on both sides.
    t.x_start = extent->x0 - (cols * (win_w - overlap) + overlap - fw) / 2.0;
    t.y_start = extent->y1 + (rows * (win_h - overlap) + overlap - fh) / 2.0;
    if (cols == 1)
        t.x_start = extent->x0 - (win_w - fw) / 2.0;
    if (rows == 1)
        t.y_start = extent->y1 + (win_h - fh) / 2.0;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            bool k = t.grid.sheets() == 1 || carries(f, label_boxes, t.tile(r, c));
            t.keep.push_back(k);
            t.sheets += k;
        }
    if (t.sheets == 0) {
        t.keep.assign(t.keep.size(), true);
        t.sheets = t.grid.sheets();
        return t;
    }
    // A sheet between two kept ones in its row or its column is kept too,
    // so that every sheet has the neighbours it is taped to.
    const std::vector<bool> carried = t.keep;
    auto kept = [&](int r, int c) { return carried[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            if (kept(r, c))
                continue;
            bool left = false, right = false, above = false, below = false;
            for (int k = 0; k < cols; k++)
                (k < c ? left : right) |= k != c && kept(r, k);
            for (int k = 0; k < rows; k++)
                (k < r ? above : below) |= k != r && kept(k, c);
            if ((left && right) || (above && below)) {
                t.keep[static_cast<std::size_t>(r * cols + c)] = true;
                t.sheets++;
            }
        }
    return t;
}

bool fewer_sheets(const Tiles& a, const Tiles& b)
{
    if (a.grid.too_big != b.grid.too_big)
        return b.grid.too_big;
    return !a.grid.too_big && a.sheets < b.sheets;
}

std::vector<FigurePoint> place_labels(const std::vector<Box>& boxes, double max_move)
{
    // Offsets by distance, nearest first (the place itself first of all).
    std::vector<FigurePoint> tries;
    int n = static_cast<int>(max_move);
    for (int i = -n; i <= n; i++)
        for (int j = -n; j <= n; j++)
            if (std::hypot(i, j) <= max_move)
                tries.push_back({static_cast<double>(i), static_cast<double>(j)});
    std::stable_sort(tries.begin(), tries.end(), [](FigurePoint a, FigurePoint b) {
        return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
    });
    std::vector<Box> placed;
    std::vector<FigurePoint> out;
    for (const Box& b : boxes) {
        FigurePoint best{0.0, 0.0};
        for (FigurePoint t : tries) {
            Box m{b.x0 + t.x, b.y0 + t.y, b.x1 + t.x, b.y1 + t.y};
            bool free = std::none_of(placed.begin(), placed.end(),
                                     [&](const Box& o) { return o.overlaps(m); });
            if (free) {
                best = t;
                break;
            }
        }
        placed.push_back({b.x0 + best.x, b.y0 + best.y, b.x1 + best.x, b.y1 + best.y});
        out.push_back(best);
    }
    return out;
}

Obstacles drawing_obstacles(const Figure& f)
{
    Obstacles o;
    for (const FigurePath& path : f.paths) {
        const std::vector<FigurePoint>& pts = path.points;
        if (pts.empty() || !std::all_of(pts.begin(), pts.end(), finite))
            continue;
        for (std::size_t i = 1; i < pts.size(); i++)
            o.lines.push_back({pts[i - 1], pts[i], path.kind});
        if ((path.closed || path.filled) && pts.size() > 2)
            o.lines.push_back({pts.back(), pts.front(), path.kind});
        if (pts.size() == 1)
            o.lines.push_back({pts[0], pts[0], path.kind});
        if (path.filled && pts.size() > 2)
            o.areas.push_back(pts);
    }
    for (const FigurePoint& c : f.crosses)
        if (finite(c)) {
            o.lines.push_back({{c.x - SHEET_CROSS, c.y}, {c.x + SHEET_CROSS, c.y}, LineKind::CUT});
            o.lines.push_back({{c.x, c.y - SHEET_CROSS}, {c.x, c.y + SHEET_CROSS}, LineKind::CUT});
        }
    return o;
}

namespace
{

Box grown(const Box& b, double by)
{
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

// The obstacles near a region: those whose bounds meet it.
Obstacles near(const Obstacles& o, const Box& region)
{
    Obstacles n;
    for (const Segment& s : o.lines) {
        Box sb{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x),
               std::max(s.a.y, s.b.y)};
        if (sb.x0 <= region.x1 && region.x0 <= sb.x1 && sb.y0 <= region.y1 && region.y0 <= sb.y1)
            n.lines.push_back(s);
    }
    n.areas = o.areas;
    return n;
}

} // namespace

bool box_clear(const Box& b, const Obstacles& o, double clearance, bool only_cuts)
{
    const Box g = grown(b, clearance);
    for (const Segment& s : o.lines)
        if ((!only_cuts || s.kind == LineKind::CUT) && segment_meets(s.a, s.b, g))
            return false;
    if (only_cuts)
        return true;
    // A box on an area with no edge through it lies wholly inside it.
    for (const std::vector<FigurePoint>& a : o.areas)
        if (in_polygon({(g.x0 + g.x1) / 2, (g.y0 + g.y1) / 2}, a))
            return false;
    return true;
}

Box placed_box(const Box& b, FigurePoint anchor, const LabelPlace& p)
{
    const double s = p.scale;
    return {
        anchor.x + p.shift.x + s * (b.x0 - anchor.x), anchor.y + p.shift.y + s * (b.y0 - anchor.y),
        anchor.x + p.shift.x + s * (b.x1 - anchor.x), anchor.y + p.shift.y + s * (b.y1 - anchor.y)};
}

bool on_one_sheet(const Tiles& t, const Box& b)
{
    bool shown = false;
    for (int r = 0; r < t.grid.rows; r++)
        for (int c = 0; c < t.grid.cols; c++) {
            const Box w = t.tile(r, c);
            const bool within = b.x0 >= w.x0 && b.x1 <= w.x1 && b.y0 >= w.y0 && b.y1 <= w.y1;
            if (!within && w.overlaps(b))
                return false;
            shown = shown || (within && t.keep[static_cast<std::size_t>(r * t.grid.cols + c)]);
        }
    return shown;
}

namespace
{

// Offsets within reach, nearest first (no offset first of all), at a
// step's spacing.
std::vector<FigurePoint> offsets(double reach, double step)
{
    std::vector<FigurePoint> tries;
    const int n = static_cast<int>(reach / step);
    for (int i = -n; i <= n; i++)
        for (int j = -n; j <= n; j++)
            if (std::hypot(i * step, j * step) <= reach)
                tries.push_back({i * step, j * step});
    std::stable_sort(tries.begin(), tries.end(), [](FigurePoint a, FigurePoint b) {
        return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
    });
    return tries;
}

} // namespace

std::vector<LabelPlace> place_labels_clear(const std::vector<Box>& boxes,
                                           const std::vector<FigurePoint>& anchors,
                                           const Obstacles& o, const Tiles* tiles)
{
    static const std::vector<FigurePoint> close = offsets(LABEL_NEAR, 1.0);
    static const std::vector<FigurePoint> far = offsets(LABEL_FAR, 2.0);
    const bool seams = tiles && !tiles->grid.too_big && tiles->grid.sheets() > 1;
    struct Stage {
        const std::vector<FigurePoint>* tries;
        double scale;
    };
    const Stage stages[] = {
        {&close, 1.0},         {&far, 1.0}, {&close, 0.8}, {&far, 0.8}, {&close, LABEL_SMALLEST},
        {&far, LABEL_SMALLEST}};
    std::vector<Box> placed;
    std::vector<LabelPlace> out;
    for (std::size_t i = 0; i < boxes.size(); i++) {
        const Box& b = boxes[i];
        const FigurePoint at = i < anchors.size() ? anchors[i] : FigurePoint{b.x0, b.y0};
        const Obstacles local = near(o, grown(b, LABEL_FAR + LABEL_CLEARANCE + 1.0));
        auto apart = [&](const Box& m) {
            return std::none_of(placed.begin(), placed.end(),
                                [&](const Box& q) { return q.overlaps(m); });
        };
        bool found = false;
        LabelPlace best;
        for (const Stage& st : stages) {
            for (FigurePoint t : *st.tries) {
                const LabelPlace p{t, st.scale};
                const Box m = placed_box(b, at, p);
                if (apart(m) && box_clear(m, local, LABEL_CLEARANCE) &&
                    (!seams || on_one_sheet(*tiles, m))) {
                    best = p;
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
        // Nothing clear of the lines: clear of the other labels, at least.
        if (!found)
            for (FigurePoint t : close) {
                const Box m = placed_box(b, at, {t, 1.0});
                if (apart(m) && (!seams || on_one_sheet(*tiles, m))) {
                    best = {t, 1.0};
                    break;
                }
            }
        placed.push_back(placed_box(b, at, best));
        out.push_back(best);
    }
    return out;
}

std::vector<FigurePoint> register_marks(const Tiles& t, const Obstacles& o,
                                        const std::vector<Box>& labels)
{
    std::vector<FigurePoint> marks;
    if (t.grid.too_big || t.grid.sheets() <= 1)
        return marks;
    const double step_x = t.win_w - t.overlap, step_y = t.win_h - t.overlap;
    const double reach = REGISTER_ARM + 0.3; // the arms and a little paper
    auto mark_box = [&](FigurePoint p) {
        return Box{p.x - reach, p.y - reach, p.x + reach, p.y + reach};
    };
    // The mark nearest to `from` along the seam (dir: its direction) within
    // lo..hi of it, preferring a place clear of everything, then one clear
    // of the cuts and the labels, then one clear of the cuts.
    auto settle = [&](FigurePoint from, FigurePoint dir, double lo, double hi) {
        Box span = mark_box(from);
        span = {std::min(span.x0 + dir.x * lo, span.x0 + dir.x * hi),
                std::min(span.y0 + dir.y * lo, span.y0 + dir.y * hi),
                std::max(span.x1 + dir.x * lo, span.x1 + dir.x * hi),
                std::max(span.y1 + dir.y * lo, span.y1 + dir.y * hi)};
        const Obstacles local = near(o, span);
        auto off_labels = [&](const Box& m) {
            return std::none_of(labels.begin(), labels.end(),
                                [&](const Box& l) { return l.overlaps(m); });
        };
        for (int level = 0; level < 3; level++) {
            const int n = 2 * static_cast<int>(std::max(std::fabs(lo), std::fabs(hi)) / 0.5) + 2;
            for (int k = 0; k <= n; k++) {
                const double d = (k % 2 ? -1.0 : 1.0) * 0.5 * ((k + 1) / 2);
                if (d < lo || d > hi)
                    continue;
                const FigurePoint p{from.x + dir.x * d, from.y + dir.y * d};
                const Box m = mark_box(p);
                const bool clear = level == 0   ? box_clear(m, local, 0.0) && off_labels(m)
                                   : level == 1 ? box_clear(m, local, 0.0, true) && off_labels(m)
                                                : box_clear(m, local, 0.0, true);
                if (clear)
                    return p;
            }
        }
        return from;
    };
    // Along a side of length len the marks at a quarter from either end,
    // each kept within its half and clear of the crossing seams' overlaps.
    const auto range = [&](double len, double q) {
        const double lo_end = t.overlap + reach, mid = len / 2.0;
        const double at = q * len;
        return q < 0.5 ? std::pair{lo_end - at, mid - reach - at}
                       : std::pair{mid + reach - at, len - lo_end - at};
    };
    for (int k = 1; k < t.grid.cols; k++) {
        const double x = t.x_start + k * step_x + t.overlap / 2.0;
        for (int j = 0; j < t.grid.rows; j++) {
            const double top = t.y_start - j * step_y;
            for (double q : {0.25, 0.75}) {
                // Downwards from the side's top.
                const auto [lo, hi] = range(t.win_h, q);
                marks.push_back(settle({x, top - q * t.win_h}, {0.0, -1.0}, lo, hi));
            }
        }
    }
    for (int j = 1; j < t.grid.rows; j++) {
        const double y = t.y_start - j * step_y - t.overlap / 2.0;
        for (int k = 0; k < t.grid.cols; k++) {
            const double left = t.x_start + k * step_x;
            for (double q : {0.25, 0.75}) {
                const auto [lo, hi] = range(t.win_w, q);
                marks.push_back(settle({left + q * t.win_w, y}, {1.0, 0.0}, lo, hi));
            }
        }
    }
    return marks;
}

Figure toner_transfer_figure(const Figure& board)
{
    Figure f;
    f.name = "トナー転写用の銅箔面（左右反転・実寸）";
    Extent edge;
    for (const FigurePath& p : board.paths) {
        const bool copper = p.filled && (p.kind == LineKind::COPPER || p.kind == LineKind::PAD);
        const bool outline = p.closed && !p.filled && p.kind == LineKind::CUT;
        if (!(copper || outline) || p.points.empty() ||
            !std::all_of(p.points.begin(), p.points.end(), finite))
            continue;
        FigurePath m = p;
        m.arcs.clear();
        for (FigurePoint& q : m.points) {
            q.x = -q.x;
            if (outline)
                edge.add(q.x, q.y);
        }
        f.paths.push_back(std::move(m));
    }
    f.caption = "左右を反転した銅箔面。印刷した面を基板の銅箔に重ねて転写すると、正しい向きの"
                "パターンになる。外枠は基板の縁";
    if (!edge.empty()) {
        f.caption += format(" %.2f × %.2f mm", edge.x1 - edge.x0, edge.y1 - edge.y0);
        f.labels.push_back({{edge.x0, edge.y0 - 6.0}, "左右反転（トナー転写用）"});
    }
    f.board_thickness = board.board_thickness;
    f.board_permittivity = board.board_permittivity;
    f.true_size_only = true;
    return f;
}

SheetFrame sheet_frame(bool landscape, double caption_h, double where_h)
{
    SheetFrame s;
    s.landscape = landscape;
    s.w = landscape ? SHEET_H : SHEET_W;
    s.h = landscape ? SHEET_W : SHEET_H;
    s.win_w = s.w - 2 * SHEET_MARGIN;
    s.where_top = SHEET_MARGIN + 6.5 + caption_h + 1.0;
    s.win_top = s.where_top + where_h + 1.5;
    s.win_h = s.h - SHEET_MARGIN - SHEET_FOOTER - s.win_top;
    return s;
}

Extent drawing_bounds(const Figure& f, const std::vector<Box>& label_boxes,
                      const std::vector<FigurePoint>& moved_from)
{
    Extent b;
    for (const FigurePath& p : f.paths)
        if (!p.points.empty() && std::all_of(p.points.begin(), p.points.end(), finite))
            for (const FigurePoint& q : p.points)
                b.add(q.x, q.y);
    for (const FigurePoint& c : f.crosses)
        if (finite(c)) {
            b.add(c.x - SHEET_CROSS, c.y - SHEET_CROSS);
            b.add(c.x + SHEET_CROSS, c.y + SHEET_CROSS);
        }
    for (const Box& lb : label_boxes) {
        b.add(lb.x0, lb.y0);
        b.add(lb.x1, lb.y1);
    }
    for (const FigurePoint& p : moved_from)
        b.add(p.x, p.y);
    if (!b.empty()) {
        b.x0 -= SHEET_PAD;
        b.y0 -= SHEET_PAD;
        b.x1 += SHEET_PAD;
        b.y1 += SHEET_PAD;
    }
    return b;
}

} // namespace tazu
