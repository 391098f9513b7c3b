// The patch on its board and the pyramidal horn as field-simulation
// models, with their meshes.
#include "sim/design_models.h"

#include "sim/mesh.h"
#include "tables/extent.h"
#include "tables/tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tazu::sim
{

namespace
{

constexpr double EPS0 = 8.8541878128e-12; // F/m

// The metal edges of a closed axis-parallel outline along x (axis 0) or y
// (axis 1), each with the side the inside lies on.
std::vector<MeshEdge> outline_edges(const Outline& p, int axis)
{
    double area = 0;
    for (std::size_t k = 0; k < p.size(); k++) {
        const Point &a = p[k], &b = p[(k + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const int turn = area > 0 ? 1 : -1; // anticlockwise: the inside on the left
    std::vector<MeshEdge> edges;
    for (std::size_t k = 0; k < p.size(); k++) {
        const Point &a = p[k], &b = p[(k + 1) % p.size()];
        if (axis == 0 && a.x == b.x && a.y != b.y)
            edges.push_back({a.x, (b.y > a.y ? -1 : 1) * turn});
        if (axis == 1 && a.y == b.y && a.x != b.x)
            edges.push_back({a.y, (b.x > a.x ? 1 : -1) * turn});
    }
    return edges;
}

} // namespace

std::vector<Box> rectilinear_boxes(const Outline& outline, double z)
{
    std::vector<double> ys;
    for (const Point& q : outline)
        ys.push_back(q.y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<Box> boxes;
    std::vector<std::size_t> open; // boxes that reach the band below
    for (std::size_t k = 0; k + 1 < ys.size(); k++) {
        // The outline's vertical edges across this band, in order: inside
        // between each pair.
        const double mid = (ys[k] + ys[k + 1]) / 2;
        std::vector<double> xs;
        for (std::size_t n = 0; n < outline.size(); n++) {
            const Point &a = outline[n], &b = outline[(n + 1) % outline.size()];
            if (a.x == b.x && std::min(a.y, b.y) < mid && std::max(a.y, b.y) > mid)
                xs.push_back(a.x);
        }
        std::sort(xs.begin(), xs.end());
        std::vector<std::size_t> now;
        for (std::size_t n = 0; n + 1 < xs.size(); n += 2) {
            bool joined = false;
            for (std::size_t o : open) {
                Box& b = boxes[o];
                if (b.x1 == xs[n] && b.x2 == xs[n + 1] && b.y2 == ys[k]) {
                    b.y2 = ys[k + 1];
                    now.push_back(o);
                    joined = true;
                }
            }
            if (!joined) {
                boxes.push_back({xs[n], ys[k], z, xs[n + 1], ys[k + 1], z});
                now.push_back(boxes.size() - 1);
            }
        }
        open = now;
    }
    return boxes;
}

Sweep verify_sweep(double F)
{
    Sweep s{F, 0.9 * F, 1.1 * F, 101, {F}};
    for (int k = -10; k <= 10; k++)
        if (k != 0)
            s.far_ghz.push_back(F * (1 + 0.01 * k));
    return s;
}

Model patch_model(double F, double E, double H, double tan_d, const PatchSheet& b, PatchPort feed,
                  const PatchMesh& mesh)
{
    Model m;
    m.f0_ghz = F;
    m.fc_ghz = F / 2;
    m.cells_per_wavelength = mesh.board_cells;
    const double lambda0 = C_MM_GHZ / F, lambda_d = lambda0 / std::sqrt(E);
    const double air = lambda0 / 4;
    m.boundary = "PML_8";
    m.boundary_mm = air;
    if (b.board.empty() || b.copper.empty())
        return m;
    Extent e;
    for (const Point& q : b.board)
        e.add(q.x, q.y);
    const double x0 = e.x0, x1 = e.x1, y0 = e.y0, y1 = e.y1;
    m.dielectrics.push_back({"substrate",
                             E,
                             2 * std::numbers::pi * F * 1e9 * EPS0 * E * tan_d,
                             {{x0, y0, 0, x1, y1, H}}});
    m.metals.push_back({"ground", {{x0, y0, 0, x1, y1, 0}}});
    m.metals.push_back({"patch", rectilinear_boxes(b.copper, H)});

    const double hw = b.line_width / 2, feed_y = b.probe_y;
    m.port.kind = Port::LUMPED;
    m.port.axis = 2;
    m.port.R = 50;
    m.port.box =
        feed == PatchPort::INSET ? Box{-hw, y0, 0, hw, y0, H} : Box{0, feed_y, 0, 0, feed_y, H};
    if (feed == PatchPort::INSET)
        m.port.reading = {feed_y - y0, b.line_z0, b.line_eps_eff};
    // The near-field box in the air, a cell or more clear of the absorber.
    const double nfd = 0.8 * air;
    m.nf2ff = {x0 - nfd, y0 - nfd, -nfd, x1 + nfd, y1 + nfd, H + nfd};

    const double board_cell = lambda_d / mesh.board_cells, air_cell = lambda0 / mesh.air_cells,
                 length_cell = lambda_d / mesh.length_cells;
    // The absorber takes the outermost 8 cells of the mesh: they lie beyond the air.
    const double out = air + 8 * air_cell;
    AxisPlan px{x0 - out, x1 + out, air_cell, {{x0, x1, board_cell}}, {0}, {}};
    AxisPlan py{y0 - out, y1 + out, air_cell, {{y0, y1, length_cell}}, {m.port.box.y1}, {}};
    // The notches' edges along y, where the copper meets the line's sides
    // or stands a notch beyond them: lines on them and the gap in
    // notch_cells cells.
    std::vector<double> notch;
    if (feed == PatchPort::INSET && mesh.notch_cells > 0)
        for (const MeshEdge& e : outline_edges(b.copper, 0))
            if (std::fabs(e.at) > hw + 1e-9)
                notch.push_back(std::fabs(e.at)); // the nearest beyond the line: the notch's
    const double gap = notch.empty() ? 0 : *std::min_element(notch.begin(), notch.end()) - hw;
    auto at_notch = [&](double x) {
        return gap > 0 &&
               (std::fabs(std::fabs(x) - hw) < 1e-9 || std::fabs(std::fabs(x) - hw - gap) < 1e-9);
    };
    if (gap > 0)
        for (double s : {-1.0, 1.0}) {
            px.exact.push_back(s * hw);
            px.exact.push_back(s * (hw + gap));
            px.spans.push_back({std::min(s * hw, s * (hw + gap)), std::max(s * hw, s * (hw + gap)),
                                gap / mesh.notch_cells});
        }
    for (const Outline* p : {&b.board, &b.copper}) {
        for (const MeshEdge& e : outline_edges(*p, 0))
            if (!at_notch(e.at))
                px.edges.push_back(e);
        for (const MeshEdge& e : outline_edges(*p, 1))
            py.edges.push_back(e);
    }
    const double z_cell = std::min(board_cell, H / mesh.substrate_cells);
    AxisPlan pz{-out, H + out, air_cell, {{0, H, z_cell}}, {0, H}, {}};
    m.mesh.x = mesh_axis(px);
    m.mesh.y = mesh_axis(py);
    m.mesh.z = mesh_axis(pz);
    m.max_timesteps = 200000;
    return m;
}

Model horn_model(double F, double A, double B, double AX, double gx, double gy,
                 const HornMesh& mesh)
{
    Model m;
    m.f0_ghz = F;
    m.fc_ghz = F / 4;
    m.cells_per_wavelength = std::min({mesh.x_cells, mesh.y_cells, mesh.z_cells});
    // The cells are so many to the wavelength at the top of the pulse's
    // band, the highest frequency the model carries.
    const double lambda0 = C_MM_GHZ / F, top = C_MM_GHZ / (F + m.fc_ghz);
    const double cx = top / mesh.x_cells, cy = top / mesh.y_cells, cz = top / mesh.z_cells;
    const double air = mesh.air_wavelengths * lambda0, wall = mesh.wall_cells * std::max(cx, cy);
    m.boundary = "PML_8";
    m.boundary_mm = air;

    // The guide from a shorting plate to the throat; the port's source a
    // quarter guide wavelength in front of the plate, so that the wave the
    // plate returns adds to the one sent forward, its probes lambda / 2
    // further.  Everything lies inside the near-field box.
    const double fc = C_MM_GHZ / (2 * gx);
    const double lambda_g = lambda0 / std::sqrt(1 - (fc / F) * (fc / F));
    const double z_excite = -lambda0, z_measure = -lambda0 / 2;
    const double z_short = z_excite - lambda_g / 4;
    const double z_start = z_short - wall - air - 8 * cz;
    const double X = A / 2 + wall + air + 8 * cx, Y = B / 2 + wall + air + 8 * cy;
    AxisPlan px{-X, X, cx, {}, {}, {{-gx / 2, -1}, {gx / 2, +1}, {-A / 2, -1}, {A / 2, +1}}};
    AxisPlan py{-Y, Y, cy, {}, {}, {{-gy / 2, -1}, {gy / 2, +1}, {-B / 2, -1}, {B / 2, +1}}};
    AxisPlan pz{z_start, AX + air + 8 * cz, cz, {}, {z_short, z_excite, z_measure, 0}, {{AX, -1}}};
    m.mesh.x = mesh_axis(px);
    m.mesh.y = mesh_axis(py);
    m.mesh.z = mesh_axis(pz);

    // Four walls around the opening (hx, hy) over z0..z1.
    Metal horn{"horn", {}};
    auto ring = [&](double hx, double hy, double z0, double z1) {
        horn.boxes.push_back({hx, -hy - wall, z0, hx + wall, hy + wall, z1});
        horn.boxes.push_back({-hx - wall, -hy - wall, z0, -hx, hy + wall, z1});
        horn.boxes.push_back({-hx, hy, z0, hx, hy + wall, z1});
        horn.boxes.push_back({-hx, -hy - wall, z0, hx, -hy, z1});
    };
    horn.boxes.push_back(
        {-gx / 2 - wall, -gy / 2 - wall, z_short - wall, gx / 2 + wall, gy / 2 + wall, z_short});
    ring(gx / 2, gy / 2, z_short, 0);
    // The flare's walls as sloped plates, each a prism over one cell of its
    // length as wide as the cell's upper end, so that where two plates meet
    // outside the horn's corner they overhang less than a cell.
    auto hx = [&](double z) { return (gx + (A - gx) * z / AX) / 2; };
    auto hy = [&](double z) { return (gy + (B - gy) * z / AX) / 2; };
    const std::vector<double>& z = m.mesh.z;
    for (std::size_t k = 0; k + 1 < z.size(); k++) {
        if (z[k] < 0 || z[k] >= AX)
            continue;
        const double z0 = z[k], z1 = std::min(z[k + 1], AX);
        for (double s : {-1.0, 1.0}) {
            horn.prisms.push_back({1,
                                   -hy(z1) - wall,
                                   hy(z1) + wall,
                                   {{z0, s * hx(z0)},
                                    {z1, s * hx(z1)},
                                    {z1, s * (hx(z1) + wall)},
                                    {z0, s * (hx(z0) + wall)}}});
            horn.prisms.push_back({0,
                                   -hx(z1) - wall,
                                   hx(z1) + wall,
                                   {{s * hy(z0), z0},
                                    {s * hy(z1), z1},
                                    {s * (hy(z1) + wall), z1},
                                    {s * (hy(z0) + wall), z0}}});
        }
    }
    m.metals.push_back(horn);

    m.port.kind = Port::WAVEGUIDE;
    m.port.axis = 2;
    m.port.a = gx;
    m.port.b = gy;
    m.port.box = {-gx / 2, -gy / 2, z_excite, gx / 2, gy / 2, z_measure};
    const double nfd = 0.8 * air;
    m.nf2ff = {-A / 2 - wall - nfd, -B / 2 - wall - nfd, z_short - wall - nfd,
               A / 2 + wall + nfd,  B / 2 + wall + nfd,  AX + nfd};
    m.max_timesteps = 100000;
    m.run_pulses = 3;
    return m;
}

} // namespace tazu::sim
