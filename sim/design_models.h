// Designs as field-simulation models: the patch on its board and the
// pyramidal horn on its waveguide, with the mesh rules that verify uses.
// The designs hand them plain numbers and outlines (sim/ knows no design).
#pragma once

#include "sim/model.h"

#include <vector>

namespace tazu::sim
{

// Cells per wavelength in the densest material: numbers to trust, or a
// quick look.
inline constexpr int MESH_FINE = 40;
inline constexpr int MESH_COARSE = 20;

// How finely a patch model is meshed.  The board's cells are a dielectric
// wavelength over board_cells across the patch (x) and over length_cells
// along its resonant length (y), the air's a free-space wavelength over
// air_cells; the thickness is cut in substrate_cells.  Each notch beside the
// inset feed's line is notch_cells cells across, with lines on its edges
// (0: the one-third rule at its edges, as at every other copper edge).
struct PatchMesh {
    double board_cells;
    double length_cells;
    double air_cells;
    double substrate_cells;
    double notch_cells;
};
// Chosen by the study in docs/mesh-study.md (the 2.45 GHz patch on 1.6 mm of
// permittivity 4.4, inset feed): the resonance converges with the cells
// along the length and across the patch and its notches, not with the
// air's or the substrate's (though 3 cells across the substrate put the
// port's power 5 % off where 4 and 5 kept it within 3.5 %).  Fine is 0.14 %
// and coarse 0.45 % below the converged resonance (on the board with 0.32
// wavelengths of ground; 0.12 and 0.41 % on the 9.6 mm of the study's
// first runs); their smallest cells
// (the substrate's) are in the ratio 1.28 for the Richardson estimate of
// --mesh both.
inline constexpr PatchMesh PATCH_FINE{20, 40, 20, 5, 2};
inline constexpr PatchMesh PATCH_COARSE{15, 30, 20, 4, 1.5};

// A point of a board's plane, mm.
struct Point {
    double x, y;
};

// A closed outline of axis-parallel edges, its last corner joined to the
// first.
using Outline = std::vector<Point>;

enum class PatchPort { INSET, PROBE };

// The board of a patch as its workshop drawing shows it, mm, the patch
// centred on the origin with its fed edge towards -y: the board's edge, the
// copper on it (for the INSET feed the patch with the notches beside its
// line and the line to the board's edge, for PROBE the bare patch), the
// line's width (its end lies on the board's lowest edge, centred on x = 0)
// and the probe's point (0, probe_y).
struct PatchSheet {
    Outline board, copper;
    double line_width = 0, probe_y = 0;
    // The line's impedance and effective permittivity (its closed form), to
    // carry the inset feed's reading from the port to the feed point.
    double line_z0 = 50, line_eps_eff = 1;
};

// The patch at F GHz on a board of permittivity E (loss tangent tan_d) and
// thickness H: the copper at z = H, substrate and ground over the board.  A
// 50 ohm lumped port from ground to copper: at the probe's point (PROBE) or
// across the line's end at the board's edge (INSET), its impedance then
// read at the feed point (0, probe_y), where the line meets the patch
// between the notches: the port's reading moved along the line from the
// board's edge as along a uniform line of line_z0 and line_eps_eff (the
// notches beside its last stretch taken as no change).  Air of a quarter
// wavelength to an 8-cell absorber, the near-field box in the air.  Mesh:
// the one-third rule at every copper and board edge (the notches' as `mesh`
// says), cells as `mesh` gives.  No metal when an outline is empty.
Model patch_model(double F, double E, double H, double tan_d, const PatchSheet& sheet,
                  PatchPort feed, const PatchMesh& mesh);

// The copper of a closed outline of axis-parallel edges as boxes at height
// z: bands between its corners' y, joined where they line up.
std::vector<Box> rectilinear_boxes(const Outline& outline, double z);

// How finely a horn model is meshed: cells a free-space wavelength at the
// top of the pulse's band along each axis (x across the broad side, y across
// the narrow side, the E plane's, z along the axis), the walls' thickness in
// cells of the coarser of x and y, and the air beyond the horn to the
// absorber in wavelengths at F.
struct HornMesh {
    double x_cells, y_cells, z_cells;
    double wall_cells = 2;
    double air_wavelengths = 0.5;
};
inline constexpr HornMesh HORN_FINE{MESH_FINE, MESH_FINE, MESH_FINE};
inline constexpr HornMesh HORN_COARSE{MESH_COARSE, MESH_COARSE, MESH_COARSE};
// The coarse mesh with the fine one's cells across the narrow side, where
// the E-plane walls flare: the steps a coarse cell leaves in those walls
// raise the E-plane cut's shoulder by 3 dB, finer cells along the axis or
// across the broad side move it by tenths (docs/horn-pattern-study.md).
inline constexpr HornMesh HORN_MEDIUM{MESH_COARSE, MESH_FINE, MESH_COARSE};

// A pyramidal horn at F GHz: aperture A x B (A along x) at z = AX, its
// throat at z = 0 on the inner gx x gy waveguide.  The guide is closed by a
// plate a quarter guide wavelength behind the TE10 port's source, which
// lies a wavelength behind the throat (its probes half a wavelength behind
// it).  The flared walls are sloped plates two cells thick, a prism for
// each mesh cell of their length.  Air beyond the horn as `mesh` says to an
// 8-cell absorber; the near-field box closed round the horn and its guide.
Model horn_model(double F, double A, double B, double AX, double gx, double gy,
                 const HornMesh& mesh);

// The sweep verify reports: F +- 10 % in 0.2 % steps; the far field at F
// and over the sweep in 1 % steps.
Sweep verify_sweep(double F);

} // namespace tazu::sim
