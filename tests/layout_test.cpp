// Sheet layout of a drawing: which tiles carry some of it, and labels kept
// clear of each other, checked against the drawing sampled point by point.
#include "printers/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tazu
{
namespace
{

FigurePath line(FigurePoint a, FigurePoint b, LineKind kind = LineKind::CUT)
{
    FigurePath p;
    p.points = {a, b};
    p.kind = kind;
    return p;
}

// True when some point of the drawing's edges, areas, marks or labels,
// sampled every half millimetre, lies on the tile.
bool sampled_on(const Figure& f, const std::vector<Box>& labels, const Box& t)
{
    auto on = [&](FigurePoint p) {
        return p.x >= t.x0 && p.x <= t.x1 && p.y >= t.y0 && p.y <= t.y1;
    };
    for (const FigurePath& p : f.paths) {
        std::vector<FigurePoint> pts = p.points;
        if (p.closed || p.filled)
            pts.push_back(pts.front());
        for (std::size_t i = 1; i < pts.size(); i++) {
            FigurePoint a = pts[i - 1], b = pts[i];
            int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.5);
            for (int k = 0; k <= n; k++)
                if (on({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n}))
                    return true;
        }
        if (p.filled) {
            // The area: a grid of points over the tile, inside the outline
            // (the outlines below are rectangles).
            double x0 = pts[0].x, x1 = pts[2].x, y0 = pts[0].y, y1 = pts[2].y;
            if (std::max(x0, t.x0) < std::min(x1, t.x1) && std::max(y0, t.y0) < std::min(y1, t.y1))
                return true;
        }
    }
    for (FigurePoint c : f.crosses)
        if (on(c))
            return true;
    for (const Box& l : labels)
        if (l.overlaps(t))
            return true;
    return false;
}

TEST(TileDrawing, SheetsThatCarryNothingAreLeftOut)
{
    // Tiles 100 x 100 mm sharing 10 mm: a drawing 280 mm square takes 3 x 3.
    const Box extent{0, 0, 280, 280};
    Figure corner; // an L along the bottom and the left
    corner.paths = {line({5, 5}, {275, 5}), line({5, 5}, {5, 275})};
    Figure axis = corner; // and an axis across the middle
    axis.paths.push_back(line({5, 140}, {275, 140}, LineKind::MARK));
    Figure marked = corner; // a marked point and a label in the far corner
    marked.crosses = {{260, 260}};
    Figure copper; // an area over all of it
    FigurePath area;
    area.points = {{2, 2}, {278, 2}, {278, 278}, {2, 278}};
    area.closed = area.filled = true;
    copper.paths = {area};
    Figure ring; // an outline only: the middle sheet is empty
    FigurePath outline = area;
    outline.filled = false;
    ring.paths = {outline};
    Figure diagonal; // a curve across, as the dish of an offset reflector
    FigurePath curve;
    for (int i = 0; i <= 56; i++)
        curve.points.push_back({5.0 + i * 5.0, 5.0 + (i * 5.0) * (i * 5.0) / 275.0});
    diagonal.paths = {curve};

    const struct {
        const char* what;
        const Figure* f;
        std::vector<Box> labels;
        int sheets;
    } cases[] = {
        {"corner", &corner, {}, 5},
        {"corner and axis", &axis, {}, 7},   // the whole middle row
        {"corner and mark", &marked, {}, 8}, // and the sheets between it and the corner
        {"corner and label", &corner, {{150, 150, 170, 154}}, 6},
        {"copper", &copper, {}, 9},
        {"ring", &ring, {}, 9}, // the empty middle between its sides
        {"diagonal", &diagonal, {}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tiles t = tile_drawing(*c.f, c.labels, &extent, 100, 100, 10, 100);
        ASSERT_EQ(t.grid.cols, 3);
        ASSERT_EQ(t.grid.rows, 3);
        EXPECT_EQ(t.sheets, c.sheets);
        // A tile is kept when something is drawn on it, or when tiles on
        // both sides of it in its row or its column are (a 3 x 3 grid: its
        // middle row or column).
        bool drawn[3][3];
        for (int r = 0; r < 3; r++)
            for (int col = 0; col < 3; col++)
                drawn[r][col] = sampled_on(*c.f, c.labels, t.tile(r, col));
        int kept = 0;
        for (int r = 0; r < 3; r++)
            for (int col = 0; col < 3; col++) {
                bool keep = t.keep[static_cast<std::size_t>(r * 3 + col)];
                kept += keep;
                bool between = (col == 1 && drawn[r][0] && drawn[r][2]) ||
                               (r == 1 && drawn[0][col] && drawn[2][col]);
                EXPECT_EQ(keep, drawn[r][col] || between) << "row " << r << " column " << col;
            }
        EXPECT_EQ(kept, t.sheets);
    }
}

TEST(TileDrawing, ADrawingThatFitsOneSheetKeepsIt)
{
    Figure dashes;
    dashes.paths = {line({0, 50}, {300, 50}, LineKind::MARK)};
    const Box small{0, 0, 50, 50}, wide{-5, 45, 305, 55};
    EXPECT_EQ(tile_drawing(dashes, {}, &small, 100, 100, 10, 100).sheets, 1);
    EXPECT_EQ(tile_drawing(dashes, {}, nullptr, 100, 100, 10, 100).sheets, 1);
    // A mark across four tiles is on all four, its middle too.
    Tiles t = tile_drawing(dashes, {}, &wide, 100, 100, 10, 100);
    EXPECT_EQ(t.grid.sheets(), 4);
    EXPECT_EQ(t.sheets, 4);
}

TEST(PlaceLabels, OverprintedLabelsMoveLittleAndApart)
{
    const struct {
        const char* what;
        std::vector<Box> boxes;
        double max_move;
        bool clear; // no two overlap afterwards
    } cases[] = {
        {"apart already", {{0, 0, 10, 3}, {20, 0, 30, 3}}, 9, true},
        {"on top of each other", {{0, 0, 10, 3}, {0, 0, 10, 3}}, 9, true},
        {"three in a pile", {{0, 0, 20, 3}, {2, 1, 22, 4}, {4, 2, 24, 5}}, 9, true},
        {"vertex, X1 and a point",
         {{2, -6, 8, -3}, {-0.1, -6, 14, -3}, {2.9, -6, 40, -3}},
         9,
         true},
        {"no room within reach", {{0, 0, 50, 50}, {0, 0, 50, 50}}, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FigurePoint> shift = place_labels(c.boxes, c.max_move);
        ASSERT_EQ(shift.size(), c.boxes.size());
        EXPECT_EQ(shift[0].x, 0.0); // the first stays where it is
        EXPECT_EQ(shift[0].y, 0.0);
        std::vector<Box> placed;
        bool clear = true;
        for (std::size_t i = 0; i < c.boxes.size(); i++) {
            EXPECT_LE(std::hypot(shift[i].x, shift[i].y), c.max_move);
            const Box& b = c.boxes[i];
            Box m{b.x0 + shift[i].x, b.y0 + shift[i].y, b.x1 + shift[i].x, b.y1 + shift[i].y};
            for (const Box& o : placed)
                clear = clear && !o.overlaps(m);
            placed.push_back(m);
        }
        EXPECT_EQ(clear, c.clear);
        if (!c.clear) { // left where they were
            EXPECT_EQ(std::hypot(shift[1].x, shift[1].y), 0.0);
        }
    }
}

// A closed outline of CUT lines.
FigurePath outline(std::vector<FigurePoint> pts)
{
    FigurePath p;
    p.points = std::move(pts);
    p.closed = true;
    return p;
}

// Labels keep off the drawing's lines: where they are put when that is
// clear, else the nearest clear place (outside a part too narrow for them),
// else smaller; boxed in everywhere, they stay put.
TEST(PlaceLabelsClear, OffEveryLineNearestFirstThenSmaller)
{
    // A wall 10 mm wide and 120 mm high with its fold 2 mm in from the right.
    Figure wall;
    wall.paths = {outline({{0, 0}, {10, 0}, {10, 120}, {0, 120}}),
                  line({8, 0}, {8, 120}, LineKind::FOLD)};
    // A field ruled every 12 mm over 300 mm: a 15 mm label fits a cell only
    // at two thirds of its size.
    Figure ruled;
    for (int i = 0; i <= 25; i++) {
        ruled.paths.push_back(line({i * 12.0 - 150, -150}, {i * 12.0 - 150, 150}, LineKind::MARK));
        ruled.paths.push_back(line({-150, i * 12.0 - 150}, {150, i * 12.0 - 150}, LineKind::MARK));
    }
    // Ruled every 2 mm: nowhere clear.
    Figure hatched;
    for (int i = 0; i <= 100; i++)
        hatched.paths.push_back(line({i * 2.0 - 100, -100}, {i * 2.0 - 100, 100}));
    const struct {
        const char* what;
        const Figure* f;
        Box box; // as put, its baseline at its lower left corner
        bool moved, clear;
        double scale;
    } cases[] = {
        {"clear where it is", &wall, {20, 50, 45, 53}, false, true, 1.0},
        {"across the fold of a narrow wall", &wall, {2, 58, 27, 61}, true, true, 1.0},
        {"on a cut corner", &wall, {-3, -1, 12, 2}, true, true, 1.0},
        {"in a ruled field", &ruled, {1, 1, 16, 4}, true, true, LABEL_SMALLEST},
        {"nowhere clear", &hatched, {1, 1, 16, 4}, false, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Obstacles o = drawing_obstacles(*c.f);
        const FigurePoint at{c.box.x0, c.box.y0};
        const std::vector<LabelPlace> p = place_labels_clear({c.box}, {at}, o);
        ASSERT_EQ(p.size(), 1u);
        const Box b = placed_box(c.box, at, p[0]);
        EXPECT_EQ(p[0].shift.x != 0.0 || p[0].shift.y != 0.0, c.moved);
        EXPECT_EQ(box_clear(b, o, LABEL_CLEARANCE), c.clear);
        EXPECT_DOUBLE_EQ(p[0].scale, c.scale);
        EXPECT_LE(std::hypot(p[0].shift.x, p[0].shift.y), LABEL_FAR);
    }
    // Two labels put on the same spot across the fold: both clear of the
    // lines and of each other.
    const Obstacles o = drawing_obstacles(wall);
    const std::vector<Box> two = {{2, 58, 27, 61}, {2, 58, 27, 61}};
    const std::vector<FigurePoint> at = {{2, 58}, {2, 58}};
    const std::vector<LabelPlace> p = place_labels_clear(two, at, o);
    const Box a = placed_box(two[0], at[0], p[0]), b = placed_box(two[1], at[1], p[1]);
    EXPECT_TRUE(box_clear(a, o, LABEL_CLEARANCE));
    EXPECT_TRUE(box_clear(b, o, LABEL_CLEARANCE));
    EXPECT_FALSE(a.overlaps(b));
}

// On tiles a label lies wholly on one kept sheet and is cut by no sheet's
// edge: tiles 100 mm square sharing 10 mm, two by two, the lower right one
// left out.
TEST(PlaceLabelsClear, EachWhollyOnOneSheet)
{
    Tiles t;
    t.grid = {2, 2, false};
    t.win_w = t.win_h = 100;
    t.overlap = 10;
    t.x_start = 0;
    t.y_start = 190;
    t.keep = {true, true, true, false};
    t.sheets = 3;
    const struct {
        const char* what;
        Box box;
        bool one_sheet;
    } cases[] = {
        {"on the upper left sheet", {10, 150, 40, 154}, true},
        {"in the overlap, whole on both", {91, 150, 99, 154}, true},
        {"across the right sheet's edge", {80, 150, 95, 154}, false},
        {"across the left sheet's edge", {95, 150, 110, 154}, false},
        {"across the lower sheets' top", {10, 98, 30, 102}, false},
        {"on the sheet left out alone", {150, 20, 170, 24}, false},
        {"off every sheet", {300, 20, 320, 24}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(on_one_sheet(t, c.box), c.one_sheet);
    }
    // A label put across the seam moves onto one sheet, clear of a line
    // beside it.
    Figure f;
    f.paths = {line({60, 140}, {60, 160})};
    const Box across{80, 150, 100, 154};
    const std::vector<LabelPlace> p =
        place_labels_clear({across}, {{80, 150}}, drawing_obstacles(f), &t);
    const Box b = placed_box(across, {80, 150}, p[0]);
    EXPECT_TRUE(on_one_sheet(t, b));
    EXPECT_TRUE(box_clear(b, drawing_obstacles(f), LABEL_CLEARANCE));
}

// The alignment marks stay on their seams' middle lines, two a side, and
// move off a cut line that runs where one would be.
TEST(RegisterMarks, AlongTheirSeamsClearOfTheCuts)
{
    Tiles t;
    t.grid = {2, 2, false};
    t.win_w = t.win_h = 100;
    t.overlap = 10;
    t.x_start = 0;
    t.y_start = 190;
    t.keep = {true, true, true, true};
    t.sheets = 4;
    // The vertical seam's middle is x = 95; the marks on it would be at a
    // quarter of each side, y = 165, 115 (upper row), 75, 25.  A circle of
    // cut through the upper row's first, a slanting cut through the lower
    // row's second and a fold square across the horizontal seam through its
    // first mark (x = 25, y = 95).
    Figure f;
    FigurePath ring;
    ring.closed = true;
    for (int i = 0; i < 72; i++)
        ring.points.push_back(
            {95 + 20 * std::cos(i * 5 * M_PI / 180) - 20, 165 + 20 * std::sin(i * 5 * M_PI / 180)});
    f.paths = {ring, line({60, 0}, {130, 50}), line({25, 60}, {25, 130}, LineKind::FOLD)};
    const Obstacles o = drawing_obstacles(f);
    std::vector<FigurePoint> marks = register_marks(t, o, {});
    ASSERT_EQ(marks.size(), 8u); // two a side of each of the 4 shared sides
    const double arm = REGISTER_ARM;
    for (std::size_t i = 0; i < marks.size(); i++) {
        SCOPED_TRACE(i);
        const FigurePoint m = marks[i];
        const Box b{m.x - arm, m.y - arm, m.x + arm, m.y + arm};
        EXPECT_TRUE(box_clear(b, o, 0.0)) << m.x << ", " << m.y;
        if (i < 4) { // the vertical seam's, within their halves of the side
            EXPECT_EQ(m.x, 95.0);
            const double top = i < 2 ? 190 : 100, q = i % 2 ? 0.75 : 0.25;
            EXPECT_EQ(m.y > top - 50, q < 0.5);
        } else {
            EXPECT_EQ(m.y, 95.0);
        }
    }
    // Without the drawing they sit at the quarters.
    marks = register_marks(t, {}, {});
    EXPECT_EQ(marks[0].y, 165.0);
    EXPECT_EQ(marks[3].y, 25.0);
    EXPECT_EQ(marks[4].x, 25.0);
}

// The toner print of a board: an L of copper off the centre lands on the
// other side, the board's edge with it; marks, labels and crosses stay off
// the print, and it is no file of the set.
TEST(TonerTransfer, TheCopperMirroredLeftToRightAndNothingElse)
{
    Figure board;
    board.design = "patch";
    board.part = "patch";
    FigurePath edge;
    edge.points = {{-10, -5}, {30, -5}, {30, 25}, {-10, 25}};
    edge.closed = true;
    FigurePath copper;
    copper.points = {{5, 0}, {25, 0}, {25, 4}, {9, 4}, {9, 20}, {5, 20}};
    copper.closed = copper.filled = true;
    copper.kind = LineKind::COPPER;
    FigurePath pad = copper;
    pad.points = {{0, -4}, {2, -4}, {2, -1}, {0, -1}};
    pad.kind = LineKind::PAD;
    board.paths = {edge, copper, pad, line({-10, 10}, {30, 10}, LineKind::MARK)};
    board.labels = {{{0, 30}, "W = 20.00 mm"}};
    board.crosses = {{7, 10}};

    const Figure t = toner_transfer_figure(board);
    ASSERT_EQ(t.paths.size(), 3u);
    for (std::size_t i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const FigurePath &m = t.paths[i], &o = board.paths[i];
        EXPECT_EQ(m.kind, o.kind);
        EXPECT_EQ(m.filled, o.filled);
        ASSERT_EQ(m.points.size(), o.points.size());
        for (std::size_t k = 0; k < m.points.size(); k++) {
            EXPECT_EQ(m.points[k].x, -o.points[k].x);
            EXPECT_EQ(m.points[k].y, o.points[k].y);
        }
    }
    EXPECT_TRUE(t.crosses.empty());
    ASSERT_EQ(t.labels.size(), 1u);
    EXPECT_NE(t.labels[0].text.find("左右反転"), std::string::npos);
    EXPECT_NE(t.caption.find("40.00 × 30.00 mm"), std::string::npos);
    EXPECT_TRUE(t.design.empty());
    EXPECT_TRUE(t.part.empty());
    EXPECT_FALSE(t.chart);
}

} // namespace
} // namespace tazu
