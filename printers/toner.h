// The bottom face of a board as toner transfer wants it printed.
#pragma once

#include "printers/figure.h"

namespace tazu
{

// The ground (bottom copper) of a board whose ground is cleared round its
// probe, as toner transfer wants it printed: as the drawing shows it, seen
// from the top, NOT mirrored, with each cleared circle open in it, and the
// board's edge; no marks, and one label saying which face it is.  Empty
// (no paths) for a board with no cleared ground: its bottom face is plain
// copper, nothing to etch but the edge.  Printed at true size alone; not
// exported (no design or part).
//
// Why not mirrored: the drawing is the board seen from the top, so the
// bottom face, seen from below, is its mirror image.  A print laid face
// down on a face and ironed leaves the mirror image of the print as seen
// from that side.  The top face wants the drawing, so its print is the
// mirror of the drawing; the bottom face wants the drawing's mirror as
// seen from below, so its print is the drawing itself.
Figure toner_transfer_ground_figure(const Figure& board);

} // namespace tazu
