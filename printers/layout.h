// Sheet layout of a drawing, apart from any drawing library: how many A4
// sheets a full-scale drawing takes, which of them carry any of it, and
// where its labels go so that none overprints another.
#pragma once

#include "printers/figure.h"
#include "tables/extent.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tazu
{

// A drawing's sheets: cols × rows tiles, or one sheet saying that it is too
// big to print at true size.
struct SheetGrid {
    int cols = 1, rows = 1;
    bool too_big = false;
    int sheets() const { return cols * rows; }
};

// The tiles for a drawing w × h mm in a window win_w × win_h mm a sheet,
// neighbours sharing overlap mm; too big beyond max_sheets.  Counted as
// doubles, so any size (however large, or not finite) is either tiled or
// too big, never wrapped round an int.
SheetGrid sheet_grid(double w, double h, double win_w, double win_h, double overlap,
                     int max_sheets);

// An axis-aligned box in drawing millimetres (y upwards).
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// True when the segment a-b passes through the box.
bool segment_meets(FigurePoint a, FigurePoint b, const Box& box);

// True when a sheet whose window shows box carries some of the drawing: an
// edge, a fold, a mark (an axis, a ray: wherever it runs), an area, a
// marked point or a label (label_boxes, as placed).
bool carries(const Figure& f, const std::vector<Box>& label_boxes, const Box& box);

// A drawing laid out on tiles of one size: the grid, where the first tile's
// top left corner is in drawing mm, and which tiles carry some of it.
struct Tiles {
    SheetGrid grid;
    double win_w = 0, win_h = 0, overlap = 0;
    double x_start = 0, y_start = 0;
    std::vector<bool> keep; // row by row
    int sheets = 0;         // tiles kept
    // The part of the drawing tile (r, c) shows.
    Box tile(int r, int c) const
    {
        double x = x_start + c * (win_w - overlap), y = y_start - r * (win_h - overlap);
        return {x, y - win_h, x + win_w, y};
    }
};

// Lays the drawing (extent: its bounds with their margin, nullptr when it
// has nothing to draw) out on tiles centred over it, keeping those that
// carry some of it (all when none would) and those between two that carry
// some in a row or a column.
Tiles tile_drawing(const Figure& f, const std::vector<Box>& label_boxes, const Box* extent,
                   double win_w, double win_h, double overlap, int max_sheets);

// True when a takes fewer sheets than b (a drawing too big for true size
// takes more than any that is not).
bool fewer_sheets(const Tiles& a, const Tiles& b);

// Moves each label that would overprint one placed before it to the
// nearest free place no more than max_move mm away (in steps of a
// millimetre), leaving it where it is when there is none; the offsets, one
// a label.
std::vector<FigurePoint> place_labels(const std::vector<Box>& boxes, double max_move);

// A straight piece of a drawn line, drawing mm.
struct Segment {
    FigurePoint a, b;
    LineKind kind;
};

// What a label or an alignment mark keeps off: every piece of the
// drawing's lines (edges, folds, marks, the outlines of its areas), the arms
// of its marked points, and its filled areas.
struct Obstacles {
    std::vector<Segment> lines;
    std::vector<std::vector<FigurePoint>> areas; // closed outlines
};
Obstacles drawing_obstacles(const Figure& f);

// True when the box, grown by clearance mm on every side, meets no line
// (of kind only, when only_cuts: LineKind::CUT) and lies on no area.
bool box_clear(const Box& b, const Obstacles& o, double clearance, bool only_cuts = false);

// A label's place: moved by shift and drawn at scale times its size, the
// scaling about the point it was put at (its baseline's left end).
struct LabelPlace {
    FigurePoint shift{0.0, 0.0};
    double scale = 1.0;
};

// How far a label may go to find clear paper, mm, and how small it may
// be drawn (a fraction of its size).
inline constexpr double LABEL_NEAR = 8.0, LABEL_FAR = 40.0, LABEL_CLEARANCE = 0.5;
inline constexpr double LABEL_SMALLEST = 0.65;

// Places each label (boxes: as drawn where the drawing puts it, whose
// baseline starts at anchors) clear of the labels placed before it and of
// every line, marked point and area of the drawing: at the nearest clear
// place within LABEL_NEAR mm, else within LABEL_FAR (then it has a leader
// back), else drawn smaller (to LABEL_SMALLEST) near or far; where nothing
// is clear, the nearest place clear of the other labels.  With tiles, a
// label is only put where it lies wholly on one kept sheet and wholly on or
// off every other, so that no sheet's edge cuts it.
std::vector<LabelPlace> place_labels_clear(const std::vector<Box>& boxes,
                                           const std::vector<FigurePoint>& anchors,
                                           const Obstacles& o, const Tiles* tiles = nullptr);

// The box b, placed: moved and scaled about anchor.
Box placed_box(const Box& b, FigurePoint anchor, const LabelPlace& p);

// True when the box lies wholly on or wholly off each tile's window, and
// wholly on one kept tile.
bool on_one_sheet(const Tiles& t, const Box& b);

// The alignment mark of tiled sheets: a circle of REGISTER_RADIUS with a
// cross of arms REGISTER_ARM, mm.
inline constexpr double REGISTER_RADIUS = 2.0, REGISTER_ARM = 3.5;

// Where the alignment marks of a tiled drawing go, in drawing mm: on the
// middle line of each overlap, two along each sheet's side (a quarter of
// the side from either end), each moved along its seam within its half of
// the side to the nearest place where it touches no line of the drawing and
// no label (no cut line, where nothing else is clear).
std::vector<FigurePoint> register_marks(const Tiles& t, const Obstacles& o,
                                        const std::vector<Box>& labels);

// The top copper of a board as toner transfer wants it printed: mirrored
// left to right (x to -x), so that the print laid face down on the board
// leaves the copper the right way round; its copper areas and pads and the
// board's edge, no marks or labels but the one that says it is mirrored.
// Not exported (no design or part).
Figure toner_transfer_figure(const Figure& board);

// ---- a drawing's A4 sheets, as the page printer lays them out --------------

// The sheet's measures, mm: A4, its margin on every side, the footer with
// the scale bar, the overlap of neighbouring tiles, the paper round a
// drawing, the arm of a marked point; at most SHEET_MAX_TILES a drawing.
inline constexpr double SHEET_W = 210.0, SHEET_H = 297.0;
inline constexpr double SHEET_MARGIN = 12.0, SHEET_FOOTER = 16.0, SHEET_OVERLAP = 15.0;
inline constexpr double SHEET_PAD = 3.0, SHEET_CROSS = 2.5;
inline constexpr int SHEET_MAX_TILES = 100;

// A sheet, upright or turned (landscape), as it is read, and its regions:
// the header (name, caption, where the tile goes) above the drawing's
// window, the footer below it.
struct SheetFrame {
    bool landscape = false;
    double w = SHEET_W, h = SHEET_H;
    double where_top = 0, win_top = 0, win_w = 0, win_h = 0;
};

// The frame whose caption is caption_h mm high and the line that says
// where a tile goes where_h mm, both set in the window's width.
SheetFrame sheet_frame(bool landscape, double caption_h, double where_h);

// The bounds of what a drawing puts on paper, with SHEET_PAD round it:
// its paths, its marked points, its labels' boxes as placed and the points
// that moved labels lead back to.
Extent drawing_bounds(const Figure& f, const std::vector<Box>& label_boxes,
                      const std::vector<FigurePoint>& moved_from);

// A drawing's sheets: the frame and the tiles in it.
struct SheetPlan {
    SheetFrame frame;
    Tiles tiles;
};

// The header's heights for a frame: caption and where-line, mm.
struct HeaderHeights {
    double caption, where;
};

// Upright, or landscape where that takes fewer sheets (upright on a tie):
// the drawing (its bounds b, empty when it has nothing to draw) on tiles of
// the frame's window; header(landscape) measures the header in that frame.
template <class Header>
SheetPlan plan_sheets(const Figure& f, const std::vector<Box>& label_boxes, const Extent& b,
                      Header header)
{
    const Box extent{b.x0, b.y0, b.x1, b.y1};
    auto plan = [&](bool landscape) {
        const HeaderHeights hh = header(landscape);
        SheetPlan p{sheet_frame(landscape, hh.caption, hh.where), {}};
        p.tiles = tile_drawing(f, label_boxes, b.empty() ? nullptr : &extent, p.frame.win_w,
                               p.frame.win_h, SHEET_OVERLAP, SHEET_MAX_TILES);
        return p;
    };
    SheetPlan upright = plan(false);
    if (upright.tiles.grid.sheets() > 1 || upright.tiles.grid.too_big) {
        SheetPlan turned = plan(true);
        if (fewer_sheets(turned.tiles, upright.tiles))
            return turned;
    }
    return upright;
}

} // namespace tazu
