// The solver's model file, read back with pugixml: every metal box, the
// port and the mesh where the design puts them.
#include "app/verify_board.h"
#include "designs/patch.h"
#include "shell/numbers.h"
#include "sim/openems/openems.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace tazu;

struct Design {
    const char* name;
    double F, E, H;
    sim::PatchPort feed;
};

std::vector<double> numbers(const std::string& list)
{
    std::vector<double> v;
    std::stringstream s(list);
    for (std::string item; std::getline(s, item, ',');)
        v.push_back(std::stod(item));
    return v;
}

sim::Box box_of(pugi::xml_node b)
{
    const pugi::xml_node p1 = b.child("P1"), p2 = b.child("P2");
    return {p1.attribute("X").as_double(), p1.attribute("Y").as_double(),
            p1.attribute("Z").as_double(), p2.attribute("X").as_double(),
            p2.attribute("Y").as_double(), p2.attribute("Z").as_double()};
}

bool same(const sim::Box& a, const sim::Box& b)
{
    const double g[6] = {a.x1, a.y1, a.z1, a.x2, a.y2, a.z2};
    const double w[6] = {b.x1, b.y1, b.z1, b.x2, b.y2, b.z2};
    for (int k = 0; k < 6; k++)
        if (std::fabs(g[k] - w[k]) > 1e-9 * (1 + std::fabs(w[k])))
            return false;
    return true;
}

void expect_box(const sim::Box& got, const sim::Box& want, const std::string& what)
{
    EXPECT_TRUE(same(got, want)) << what << ": (" << got.x1 << ", " << got.y1 << ", " << got.z1
                                 << ") - (" << got.x2 << ", " << got.y2 << ", " << got.z2 << ")";
}

// The boxes hold each wanted one, and no more.
void expect_boxes(const std::vector<sim::Box>& got, const std::vector<sim::Box>& want)
{
    EXPECT_EQ(got.size(), want.size());
    for (const sim::Box& w : want)
        EXPECT_TRUE(
            std::any_of(got.begin(), got.end(), [&](const sim::Box& g) { return same(g, w); }))
            << "no box (" << w.x1 << ", " << w.y1 << ") - (" << w.x2 << ", " << w.y2 << ")";
}

pugi::xml_node property(pugi::xml_node props, const char* kind, const char* name)
{
    return props.find_child_by_attribute(kind, "Name", name);
}

class PatchModelFile : public ::testing::TestWithParam<Design>
{
  protected:
};

TEST_P(PatchModelFile, MetalPortAndMeshWhereTheDesignPutsThem)
{
    const Design& d = GetParam();
    const PatchRecord r = patch_record(d.F, d.E, d.H);
    const PATCH& p = r.p;
    ASSERT_EQ(patch_status(p), PATCH_OK);
    const PatchRecord& b = r; // the design's board, simulated as drawn
    const sim::Model m =
        sim::patch_model(d.F, d.E, d.H, 0, patch_sheet(b, d.feed), d.feed, sim::PATCH_COARSE);
    const std::string xml = sim::model_xml(m, sim::verify_sweep(d.F).far_ghz);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const pugi::xml_node props =
        doc.child("openEMS").child("ContinuousStructure").child("Properties");
    ASSERT_TRUE(props);

    // The patch copper: W x L centred on the origin at z = H, one box for a
    // probe feed; body, two shoulders beside the notches and the line for
    // the inset feed.  Ground and substrate cover the board.
    const pugi::xml_node copper = property(props, "Metal", "patch");
    std::vector<sim::Box> boxes;
    for (pugi::xml_node x : copper.child("Primitives").children("Box"))
        boxes.push_back(box_of(x));
    const double feed_y = -p.X, edge = -p.L / 2, hw = b.board.line_width / 2;
    const double notch = hw + b.board.notch_gap, margin = b.board.ground_margin;
    const double board_lo = edge - margin;
    if (d.feed == sim::PatchPort::PROBE) {
        expect_boxes(boxes, {{-p.W / 2, -p.L / 2, d.H, p.W / 2, p.L / 2, d.H}});
    } else {
        expect_boxes(boxes, {{-p.W / 2, feed_y, d.H, p.W / 2, p.L / 2, d.H},
                             {-p.W / 2, edge, d.H, -notch, feed_y, d.H},
                             {notch, edge, d.H, p.W / 2, feed_y, d.H},
                             {-hw, board_lo, d.H, hw, feed_y, d.H}});
        // The port at least three line widths from the patch.
        EXPECT_GE(edge - board_lo, 3 * b.board.line_width * (1 - 1e-12));
    }
    const sim::Box board{-p.W / 2 - margin, board_lo, 0, p.W / 2 + margin, p.L / 2 + margin, 0};
    expect_box(box_of(property(props, "Metal", "ground").child("Primitives").child("Box")), board,
               "ground");
    sim::Box sub = board;
    sub.z2 = d.H;
    const pugi::xml_node substrate = property(props, "Material", "substrate");
    expect_box(box_of(substrate.child("Primitives").child("Box")), sub, "substrate");
    EXPECT_DOUBLE_EQ(substrate.child("Property").attribute("Epsilon").as_double(), d.E);

    // The 50 ohm port from ground to copper: at the feed point, or across
    // the line's end at the board's edge; its source on the same box.
    const sim::Box port = d.feed == sim::PatchPort::PROBE
                              ? sim::Box{0, feed_y, 0, 0, feed_y, d.H}
                              : sim::Box{-hw, board_lo, 0, hw, board_lo, d.H};
    const pugi::xml_node resistor = property(props, "LumpedElement", "port_resist");
    EXPECT_EQ(resistor.attribute("R").as_double(), 50.0);
    EXPECT_EQ(resistor.attribute("Direction").as_int(), 2);
    expect_box(box_of(resistor.child("Primitives").child("Box")), port, "resistor");
    expect_box(
        box_of(property(props, "Excitation", "port_excite").child("Primitives").child("Box")), port,
        "source");

    // A source off the mesh is silently dropped: the port's plane and ends
    // are mesh lines, written with the same digits as the box.
    const pugi::xml_node grid =
        doc.child("openEMS").child("ContinuousStructure").child("RectilinearGrid");
    const pugi::xml_node src =
        property(props, "Excitation", "port_excite").child("Primitives").child("Box");
    auto on_lines = [&](const char* lines, const char* attr) {
        const std::string want = src.child("P1").attribute(attr).value();
        std::stringstream s(grid.child(lines).text().get());
        for (std::string item; std::getline(s, item, ',');)
            if (item == want)
                return true;
        return false;
    };
    EXPECT_TRUE(on_lines("YLines", "Y"));
    EXPECT_TRUE(on_lines("ZLines", "Z"));
    if (d.feed == sim::PatchPort::PROBE) {
        EXPECT_TRUE(on_lines("XLines", "X"));
    }
    const std::vector<double> z = numbers(grid.child("ZLines").text().get());
    ASSERT_EQ(z.size(), m.mesh.z.size());
    for (std::size_t k = 0; k < z.size(); k++)
        EXPECT_NEAR(z[k], m.mesh.z[k], 1e-12 * (1 + std::fabs(z[k])));
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PatchModelFile,
    ::testing::Values(Design{"probe_2_45", 2.45, 4.5, 1.6, sim::PatchPort::PROBE},
                      Design{"inset_2_45", 2.45, 4.5, 1.6, sim::PatchPort::INSET},
                      Design{"inset_5_76", 5.76, 2.15, 0.8, sim::PatchPort::INSET},
                      Design{"probe_10", 10, 2.2, 1.588, sim::PatchPort::PROBE}),
    [](const ::testing::TestParamInfo<Design>& i) { return i.param.name; });

} // namespace

// The solver's status lines, as it prints them, read into its log.
TEST(SolverLog, StatusLinesAndSizes)
{
    const struct {
        const char* line;
        bool status;
        long timesteps;
        double energy_db;
    } cases[] = {
        {"[@        4s] Timestep:         3712 || Speed:   83.4 MC/s (1.087e-03 s/TS) || Energy: "
         "~1.68e-17 (-39.12dB)",
         true, 3712, -39.12},
        {"[@       20s] Timestep:          357 || Speed:   30.3 MC/s (6.011e-02 s/TS) || Energy: "
         "~1.04e-16 (- 0.02dB)",
         true, 357, -0.02},
        {"Time for 10790 iterations with 90593.00 cells : 12.07 sec", false, 0, 0},
    };
    for (const auto& c : cases) {
        sim::SolverLog log;
        EXPECT_EQ(sim::read_solver_line(c.line, log), c.status) << c.line;
        EXPECT_EQ(log.timesteps, c.timesteps) << c.line;
        EXPECT_DOUBLE_EQ(log.energy_db, c.energy_db) << c.line;
    }
    sim::SolverLog log;
    sim::read_solver_line("FDTD simulation size: 73x73x17 --> 90593 FDTD cells ", log);
    sim::read_solver_line(
        "Max. number of timesteps: 60000 ( --> 13.6271 * Excitation signal length)", log);
    EXPECT_EQ(log.cells, 90593);
    EXPECT_EQ(log.max_timesteps, 60000);
    sim::read_solver_line(
        "FDTD timestep is: 6.98102e-13 s; Nyquist rate: 194 timesteps @3.6919e+09 "
        "Hz",
        log);
    EXPECT_DOUBLE_EQ(log.timestep_s, 6.98102e-13);
}

// The solver's threads: one a 60 k cells, at least one, never more than 8
// nor than the cores there are.
TEST(Solver, ThreadsFromTheCellsAndTheCores)
{
    const struct {
        long cells;
        int cores, threads;
    } cases[] = {
        {36000, 15, 1},   {110000, 15, 1}, {140000, 15, 2}, {390000, 15, 6},
        {4500000, 15, 8}, {4500000, 2, 2}, {4500000, 0, 1}, {0, 15, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::solver_threads(c.cells, c.cores), c.threads) << c.cells << " " << c.cores;
    EXPECT_GE(sim::available_cores(), 1);
}

// The pyramidal horn: walls around the guide from its shorting plate to the
// throat, flaring to the aperture A x B at AX, the TE10 port inside the
// guide, its source on a mesh line.
TEST(HornModelFile, WallsAndPortWhereTheDesignPutsThem)
{
    const struct {
        double F, A, B, AX, gx, gy;
    } cases[] = {{10, 135.0, 103.7, 150.6, 28.5, 12.6}, {24, 60.0, 45.0, 70.0, 10.7, 4.3}};
    for (const auto& c : cases) {
        const sim::Model m = sim::horn_model(c.F, c.A, c.B, c.AX, c.gx, c.gy, sim::HORN_COARSE);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(sim::model_xml(m, sim::verify_sweep(c.F).far_ghz).c_str()));
        const pugi::xml_node props =
            doc.child("openEMS").child("ContinuousStructure").child("Properties");
        std::vector<sim::Box> walls;
        for (pugi::xml_node x :
             property(props, "Metal", "horn").child("Primitives").children("Box"))
            walls.push_back(box_of(x));
        ASSERT_FALSE(walls.empty());
        // Sloped plates: the inner edge from the first vertex to the second,
        // (z, x) across y or (y, z) across x.
        struct Plate {
            int dir;
            double z0, w0, z1, w1;
        };
        std::vector<Plate> plates;
        for (pugi::xml_node x :
             property(props, "Metal", "horn").child("Primitives").children("LinPoly")) {
            const int dir = x.attribute("NormDir").as_int();
            pugi::xml_node v0 = x.child("Vertex"), v1 = v0.next_sibling("Vertex");
            const double a0 = v0.attribute("X1").as_double(), b0 = v0.attribute("X2").as_double();
            const double a1 = v1.attribute("X1").as_double(), b1 = v1.attribute("X2").as_double();
            plates.push_back(dir == 1 ? Plate{1, a0, b0, a1, b1} : Plate{0, b0, a0, b1, a1});
        }

        // The opening at height z: the inner faces of the walls there.
        auto opening = [&](double z, double* hx, double* hy) {
            *hx = *hy = INFINITY;
            for (const sim::Box& b : walls)
                if (b.z1 <= z && z <= b.z2) {
                    if (b.x1 > 0)
                        *hx = std::min(*hx, b.x1);
                    if (b.y1 > 0)
                        *hy = std::min(*hy, b.y1);
                }
            for (const Plate& p : plates)
                if (p.z0 <= z && z <= p.z1 && p.w0 > 0) {
                    const double w = p.w0 + (p.w1 - p.w0) * (z - p.z0) / (p.z1 - p.z0);
                    *(p.dir == 1 ? hx : hy) = std::min(*(p.dir == 1 ? hx : hy), w);
                }
        };
        double hx, hy;
        opening(-c.gx, &hx, &hy);
        EXPECT_DOUBLE_EQ(hx, c.gx / 2);
        EXPECT_DOUBLE_EQ(hy, c.gy / 2);
        // The flare within one cell of the straight wall.
        const double cell = 299.792458 / c.F / sim::MESH_COARSE;
        for (double t : {0.25, 0.5, 0.75, 0.98}) {
            opening(t * c.AX, &hx, &hy);
            EXPECT_NEAR(hx, (c.gx + (c.A - c.gx) * t) / 2, cell) << t;
            EXPECT_NEAR(hy, (c.gy + (c.B - c.gy) * t) / 2, cell) << t;
        }
        opening(c.AX + cell, &hx, &hy);
        EXPECT_EQ(hx, INFINITY) << "no wall beyond the aperture";

        // The port: its source across the guide on a z line, TE10 weights.
        const pugi::xml_node src = property(props, "Excitation", "port_excite");
        const sim::Box s = box_of(src.child("Primitives").child("Box"));
        expect_box(s, {-c.gx / 2, -c.gy / 2, s.z1, c.gx / 2, c.gy / 2, s.z1}, "source");
        EXPECT_LT(s.z1, 0);
        const std::string z =
            src.child("Primitives").child("Box").child("P1").attribute("Z").value();
        std::stringstream lines(doc.child("openEMS")
                                    .child("ContinuousStructure")
                                    .child("RectilinearGrid")
                                    .child("ZLines")
                                    .text()
                                    .get());
        bool on_line = false;
        for (std::string item; std::getline(lines, item, ',');)
            on_line = on_line || item == z;
        EXPECT_TRUE(on_line) << z;
        EXPECT_NE(std::string(src.child("Weight").attribute("Y").value()).find("sin("),
                  std::string::npos);
        EXPECT_EQ(std::string(src.child("Weight").attribute("X").value()), "0");
        for (const char* probe : {"port_ut", "port_it"})
            EXPECT_TRUE(property(props, "ProbeBox", probe)) << probe;
    }
}

// The medium mesh is the coarse one but across the narrow side, where its
// cells are the fine mesh's; the walls keep the coarse mesh's thickness.
TEST(HornModelFile, MediumMeshFinerAcrossTheNarrowSideAlone)
{
    const double F = 10, A = 108.2, B = 81.6, AX = 87.2, gx = 28.5, gy = 12.6;
    const sim::Model coarse = sim::horn_model(F, A, B, AX, gx, gy, sim::HORN_COARSE);
    const sim::Model medium = sim::horn_model(F, A, B, AX, gx, gy, sim::HORN_MEDIUM);
    EXPECT_EQ(medium.mesh.x, coarse.mesh.x);
    EXPECT_EQ(medium.mesh.z, coarse.mesh.z);
    auto largest = [](const std::vector<double>& v) {
        double d = 0;
        for (std::size_t k = 1; k < v.size(); k++)
            d = std::max(d, v[k] - v[k - 1]);
        return d;
    };
    const double top = 299.792458 / (F * 1.25); // the top of the pulse's band
    EXPECT_LE(largest(medium.mesh.y), top / sim::MESH_FINE * (1 + 1e-9));
    EXPECT_GT(largest(coarse.mesh.y), 1.9 * largest(medium.mesh.y));
    ASSERT_EQ(medium.metals.size(), coarse.metals.size());
    const std::vector<sim::Box>&mb = medium.metals[0].boxes, &cb = coarse.metals[0].boxes;
    ASSERT_EQ(mb.size(), cb.size());
    for (std::size_t k = 0; k < mb.size(); k++)
        expect_box(mb[k], cb[k], "wall");
}

// A waveguide port's probes read the TE10 power less the part their wall
// nodes miss: on a uniform mesh of N cells across the narrow side, walls
// between lines, N / (N + 1) of it; a lumped port reads it whole.
TEST(WaveguidePort, ProbePowerShareOfTheNodesAcrossTheNarrowSide)
{
    for (int n : {4, 10, 20}) {
        sim::Port p;
        p.kind = sim::Port::WAVEGUIDE;
        p.axis = 2;
        p.a = 20;
        p.b = 10;
        p.box = {-10, -5, -3, 10, 5, -2};
        sim::Mesh mesh;
        const double h = 10.0 / n, y0 = -5 - h / 3; // a line a third of a cell inside the metal
        for (int k = -3; k <= n + 3; k++)
            mesh.y.push_back(y0 + k * h);
        mesh.x = {-12, 0, 12};
        mesh.z = {-4, -3, -2, 0};
        const auto [v0, v1] = sim::waveguide_lines(p, mesh);
        EXPECT_NEAR(v0, y0, 1e-9) << n;
        EXPECT_NEAR(v1, y0 + (n + 1) * h, 1e-9) << n;
        EXPECT_NEAR(sim::probe_power_share(p, mesh), (n + 1.0) / (n + 2.0), 1e-12) << n;
        p.kind = sim::Port::LUMPED;
        EXPECT_EQ(sim::probe_power_share(p, mesh), 1.0);
    }
}

// A model with fewer than three lines in a direction is an error of the
// run, and no solver is started for it.
TEST(Solver, AModelShortOfMeshLinesNeverReachesTheSolver)
{
    char bin[] = "/tmp/tazu-test-XXXXXX";
    ASSERT_NE(mkdtemp(bin), nullptr);
    const std::string marker = std::string(bin) + "/ran";
    for (const char* name : {"/openEMS", "/nf2ff"}) {
        const std::string path = std::string(bin) + name;
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "#!/bin/sh\ntouch '%s'\n", marker.c_str());
        std::fclose(f);
        chmod(path.c_str(), 0755);
    }
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (std::string(bin) + ":/usr/bin:/bin").c_str(), 1);
    sim::Model m;
    m.mesh = {{0, 1, 2, 3}, {0, 1, 2}, {0, 1}};
    const std::vector<sim::Result> r =
        sim::simulate({m}, {sim::verify_sweep(10)}, sim::RunOptions{});
    setenv("PATH", saved.c_str(), 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].ok);
    EXPECT_NE(r[0].error.find("3"), std::string::npos) << r[0].error;
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    EXPECT_EQ(std::system(("rm -rf '" + std::string(bin) + "'").c_str()), 0);
}
