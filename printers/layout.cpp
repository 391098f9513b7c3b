// Sheet layout of a drawing: tile counts.
#include "printers/layout.h"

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

} // namespace tazu
