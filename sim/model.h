// Field-simulation models: the plain records that a design's geometry becomes
// for the FDTD solver, and what one run of the solver gives back.  Lengths in
// mm, frequencies in GHz, impedances in ohms.
#pragma once

#include <complex>
#include <string>
#include <utility>
#include <vector>

namespace tazu::sim
{

// An axis-parallel box from (x1, y1, z1) to (x2, y2, z2); a sheet has one
// pair of equal coordinates.
struct Box {
    double x1, y1, z1, x2, y2, z2;
};

// A lossy dielectric: relative permittivity and conductivity (S/m).
struct Dielectric {
    std::string name;
    double epsilon = 1.0;
    double kappa = 0.0;
    std::vector<Box> boxes;
};

// A prism: the polygon of (u, v) points in the plane normal to `axis` (u
// along axis + 1 (mod 3), v along axis + 2), from `from` to `to` along the
// axis.  A sloped wall without the steps of boxes.
struct Prism {
    int axis = 0;
    double from = 0, to = 0;
    std::vector<std::pair<double, double>> uv;
};

// Perfect conductor: sheets (copper, ground) and solid walls.
struct Metal {
    std::string name;
    std::vector<Box> boxes;
    std::vector<Prism> prisms = {};
};

// The excited port.  A lumped port is a resistor R with a voltage source
// across `box` along `axis` (0 x, 1 y, 2 z), its box a sheet or a line, of
// non-zero length along the axis.  A waveguide port launches TE10 along
// +axis: `box` is the guide's cross-section from the plane of excitation
// (lower `axis` coordinate) to the plane where voltage and current are
// measured (upper); the broad side a lies along axis + 1 (mod 3), the narrow
// side b along axis + 2, both centred on the box.
// A uniform lossless line between a port and the plane where its impedance
// is wanted: length_mm long, of impedance z0 and effective permittivity
// eps_eff.  A length of 0 reads the impedance at the port itself.
struct LineShift {
    double length_mm = 0;
    double z0 = 50;
    double eps_eff = 1;
};

// The impedance z read at the line's input, at f GHz, moved to its far
// end: Pozar, Microwave Engineering, (2.44) solved for the load,
// ZL = Z0 (Zin - j Z0 tan bl) / (Z0 - j Zin tan bl), b = 2 pi f sqrt(eps_eff) / c.
std::complex<double> shifted(std::complex<double> z, const LineShift& s, double f_ghz);

struct Port {
    enum Kind { LUMPED, WAVEGUIDE } kind = LUMPED;
    Box box{};
    int axis = 2;
    double R = 50.0;
    double a = 0.0, b = 0.0;
    // Where the input impedance is read (the rows' and the figures' Zin);
    // the reflection stays the port's, what a source there sees.
    LineShift reading{};
};

// Rectilinear mesh lines, ascending, in mm.
struct Mesh {
    std::vector<double> x, y, z;
    long cells() const
    {
        auto n = [](const std::vector<double>& v) { return v.empty() ? 0L : long(v.size()) - 1; };
        return n(x) * n(y) * n(z);
    }
    // At least three lines in each direction, as the solver needs.
    bool solvable() const { return x.size() >= 3 && y.size() >= 3 && z.size() >= 3; }
};

struct Model {
    double f0_ghz = 0; // Gaussian pulse: centre
    double fc_ghz = 0; // and its 20 dB half bandwidth
    std::vector<Dielectric> dielectrics;
    std::vector<Metal> metals;
    Port port;
    Mesh mesh;
    std::string boundary = "MUR"; // on every face: MUR or PML_8
    double boundary_mm = 0;       // air between the structure and the boundary
    Box nf2ff{};                  // box of the near-field dumps, closed on its six faces
    double end_criterion = 1e-4;  // energy left, linear (1e-4 is -40 dB)
    long max_timesteps = 100000;
    double run_pulses = 8;           // the run expected, in lengths of the pulse (a patch
                                     // rings for 6 or 7, a horn's energy leaves in 2.5)
    double cells_per_wavelength = 0; // the mesh rule used, for the record
};

// The frequencies a result is reported at.
struct Sweep {
    double f_ghz;                // design frequency
    double lo_ghz;               // first row
    double hi_ghz;               // last row
    int rows;                    // at least 2
    std::vector<double> far_ghz; // where the far field is taken, f_ghz first
};

// Voltage and current at the port against time (s, V, A).
struct Signal {
    std::vector<double> t, v;
};

struct Row {
    double freq_ghz;
    std::complex<double> zin; // ohms, at the port's reading plane
    std::complex<double> s11; // against the port's reference impedance
};

// One cut of the far field: radiation intensity (W/sr) against theta
// (degrees, -180..180 through broadside) in the plane phi.
struct Cut {
    double phi_deg;
    std::vector<double> theta_deg;
    std::vector<double> intensity;
};

// The far field at one frequency.
struct FarField {
    double f_ghz;
    double prad_w;         // radiated power
    double paccept_w;      // power the port delivered
    double dmax;           // peak directivity, power ratio
    double broadside_w_sr; // radiation intensity at theta = 0
};

struct Result {
    bool ok = false;
    std::string error; // what went wrong, when not ok (UTF-8)

    Signal u, i; // at the port
    std::vector<Row> rows;
    double z_ref = 50.0; // reference impedance at f (a waveguide's depends on f)
    LineShift reading{}; // the model's port's: the rows' Zin are read there

    // Solver's record.
    long cells = 0;
    long timesteps = 0;
    double timestep_s = 0;
    int threads = 1;
    double energy_db = 0;     // energy left when the solver stopped, dB
    bool end_reached = false; // the energy criterion, not the step limit, ended it
    double seconds = 0;

    std::vector<FarField> far; // at Sweep::far_ghz, in its order
    std::vector<Cut> cuts;     // at the first: phi = 0 and phi = 90
};

} // namespace tazu::sim
