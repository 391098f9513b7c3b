// Sheet layout of a drawing, apart from any drawing library: how many A4
// sheets a full-scale drawing takes.
#pragma once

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

} // namespace tazu
