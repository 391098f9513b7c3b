// The board a patch is etched on: its 50 ohm microstrip feed line, the
// notches beside the line where it runs into the patch, and the ground margin.
#pragma once

#include "tables/tables.h"

namespace tazu
{

// Width of a microstrip line of impedance Z0 (ohm) on a board of relative
// permittivity ER (>= 1) and thickness H (mm): Hammerstad's synthesis as
// Pozar, Microwave Engineering, gives it (3.197), the W/d < 2 form first,
// the other when it gives W/d >= 2.
double microstrip_width(double Z0, double ER, double H);

// Effective permittivity and impedance of a line W wide on that board:
// Pozar (3.195) and (3.196).  W, H > 0.
double microstrip_eff(double W, double ER, double H);
double microstrip_impedance(double W, double ER, double H);

// Gap each side of the feed line where it runs into the patch: one third of
// the line width.
double notch_gap(double line_width);

// The board beyond each edge of the patch, mm, to its edge: the ground of
// GROUND_MARGIN_WAVELENGTHS free-space wavelengths at F GHz, at least three
// line widths (so that a port at the line's end sits that far from the
// patch), and beyond it the copper's clearance from the edge (a clearance
// below 0 or not a number adds none: the finish is refused on its own).
// The same board for the check, the drawings, the files and the simulation.
double ground_margin(double F, double line_width, double clearance);

// The ground beyond the patch, in free-space wavelengths: the least of the
// margins simulated on the 2.45 GHz patch on 1.6 mm of permittivity 4.4
// beyond which twice the margin moves the resonance by under 0.2 % and
// Re Zin at F by under 5 % (docs/board-margin.md: 38.4 mm, 0.314 of a
// wavelength, rounded up).
inline constexpr double GROUND_MARGIN_WAVELENGTHS = 0.32;

// The feed-line figures of a 50 ohm inset-fed patch board, mm.
struct PatchBoard {
    double line_width;    // 50 ohm microstrip line
    double notch_gap;     // gap each side of the line inside the patch
    double ground_margin; // board and ground beyond the patch, each side
};

// The board of a patch at F GHz on permittivity ER, H mm thick, its copper
// kept `clearance` mm back from the board's edge.
PatchBoard patch_board(double F, double ER, double H, double clearance);

} // namespace tazu
