// Workshop files read back by the readers a workshop uses: rsvg-convert for
// SVG, ezdxf for DXF, gerbv for Gerber, KiCad's module for the footprint,
// admesh for STL; dimensions against the design records.
#include "app/export.h"
#include "check/pattern_page.h"
#include "designs/board.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset_feed.h"
#include "designs/patch.h"
#include "designs/templates.h"
#include "printers/export.h"
#include "shell/numbers.h"
#include "tables/lookups.h"
#include "tests/support.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tazu
{
namespace
{

using nlohmann::json;
using test::read_file;

void spit(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Standard output and error of a shell command, and its exit status.
struct Shell {
    int status;
    std::string out;
};

Shell run(const std::string& command)
{
    Shell r{-1, {}};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// A reader script of tests/readers run by the distribution's python3.
json read_with(const char* script, const std::string& file)
{
    Shell r =
        run(std::string("/usr/bin/python3 ") + TAZU_READERS + "/" + script + " '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    try {
        return json::parse(r.out);
    } catch (const json::exception&) {
        ADD_FAILURE() << r.out;
        return json::object();
    }
}

double dist(const json& a, const json& b)
{
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[1].get<double>() - b[1].get<double>());
}

class Export : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char t[] = "/tmp/tazu-export-XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
    }
    void TearDown() override
    {
        if (std::system(("rm -rf '" + dir + "'").c_str()) != 0) {
        }
    }
    std::string dir;
};

// The 10 GHz, 20 dB pyramidal horn on WRJ-10 (22.86 x 10.16 mm).
constexpr double GX = 22.86, GY = 10.16;
PYRAMIDAL pyramidal()
{
    return rect_design(10.0, 20.0, GX, GY);
}

TEST_F(Export, SvgIsTheDrawingAtTrueSize)
{
    PYRAMIDAL h = pyramidal();
    const double A = h.HA * 1000.0, TE = h.TE * 1000.0;
    Figure f = as_part(horn_wall_template("wall", A, TE, GX), "horn-pyramidal", "wall-a");
    ExportResult set = write_export_set(dir, {"horn-pyramidal", {f}, {}});
    ASSERT_TRUE(set.ok) << set.error;
    std::string svg = set.folder + "/wall-a.svg", png = dir + "/wall-a.png";

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(svg.c_str()));
    pugi::xml_node root = doc.child("svg");
    std::string width = root.attribute("width").value();
    std::string height = root.attribute("height").value();
    ASSERT_EQ(width.substr(width.size() - 2), "mm");
    double w = std::stod(width), hgt = std::stod(height);
    double vx, vy, vw, vh;
    ASSERT_EQ(std::sscanf(root.attribute("viewBox").value(), "%lf %lf %lf %lf", &vx, &vy, &vw, &vh),
              4);
    EXPECT_DOUBLE_EQ(vw, w); // one user unit a millimetre
    EXPECT_DOUBLE_EQ(vh, hgt);
    for (const char* id : {"CUT", "FOLD", "MARK", "TEXT"})
        EXPECT_TRUE(root.find_child_by_attribute("g", "id", id)) << id;

    // The cut's first edge is the aperture side, A long.
    pugi::xml_node cut = root.find_child_by_attribute("g", "id", "CUT").child("path");
    double x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(cut.attribute("d").value(), "M%lf %lf L%lf %lf", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(std::hypot(x1 - x0, y1 - y0), A, 0.01);
    // The fold runs up the slanted edge, TE high.
    pugi::xml_node fold = root.find_child_by_attribute("g", "id", "FOLD").child("path");
    ASSERT_EQ(std::sscanf(fold.attribute("d").value(), "M%lf %lf L%lf %lf", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(std::fabs(y1 - y0), TE, 0.01);

    // Rendered at 254 dpi, 10 pixels a millimetre: the page as designed.
    Shell r = run("rsvg-convert --dpi-x 254 --dpi-y 254 -o '" + png + "' '" + svg + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string bytes = read_file(png);
    ASSERT_GT(bytes.size(), 24u);
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_NEAR(be32(16), w * 10.0, 1.0);
    EXPECT_NEAR(be32(20), hgt * 10.0, 1.0);
}

// The pattern's chart of the default dish: a file of its own in one group
// PLOT (nothing a cutter takes for an edge), no DXF; E solid and H dashed,
// rendered by rsvg-convert.
TEST_F(Export, PatternChartIsAPlotOfItsOwn)
{
    const DishRecord r = dish_record(10.0, 600.0, 0.3);
    const Figure page = pattern_page(design_patterns(r), check_dish(r), "dish");
    EXPECT_TRUE(page.chart);
    EXPECT_EQ(page.part, "pattern");
    ExportResult set = write_export_set(dir, {"dish", {page}, {}});
    ASSERT_TRUE(set.ok) << set.error;
    const std::string svg = set.folder + "/pattern.svg";
    struct stat st;
    EXPECT_NE(stat((set.folder + "/pattern.dxf").c_str(), &st), 0);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(svg.c_str()));
    pugi::xml_node root = doc.child("svg");
    std::vector<std::string> groups;
    for (pugi::xml_node g : root.children("g"))
        groups.push_back(g.attribute("id").value());
    EXPECT_EQ(groups, std::vector<std::string>{"PLOT"});
    int solid = 0, dashed = 0;
    std::string texts;
    for (pugi::xml_node n : root.child("g").children()) {
        if (std::string(n.name()) == "text")
            texts += std::string(n.text().get()) + "\n";
        if (std::string(n.name()) != "path" ||
            std::string(n.attribute("stroke-width").value()) != "0.35")
            continue;
        if (std::string(n.attribute("stroke-dasharray").value()) == "3 1.5")
            dashed++;
        else if (!n.attribute("stroke-dasharray"))
            solid++;
    }
    // Each plane's two cuts and their two legends.
    EXPECT_EQ(solid, 4);
    EXPECT_EQ(dashed, 4);
    for (const char8_t* t :
         {u8"E 面", u8"H 面", u8"-3 dB", u8"-10 dB", u8"縁 79.6 度", u8"スピルオーバー効率"})
        EXPECT_NE(texts.find(test::u8s(t)), std::string::npos) << test::u8s(t) << "\n" << texts;

    Shell rs = run("rsvg-convert -o '" + dir + "/pattern.png' '" + svg + "'");
    EXPECT_EQ(rs.status, 0) << rs.out;
}

TEST_F(Export, DxfWallEdgesAreTheDesignsLengths)
{
    // Each horn's two walls: (aperture side, height, guide side).
    PYRAMIDAL p = pyramidal();
    SECTORAL e = Ehorn_design(10.0, 10.0, GX, GY);
    SECTORAL hh = Hhorn_design(10.0, 10.0, GX, GY);
    const struct {
        const char* what;
        double bottom, height, top;
    } walls[] = {
        {"pyramidal A", p.HA * 1000.0, p.TE * 1000.0, GX},
        {"pyramidal B", p.HB * 1000.0, p.TH * 1000.0, GY},
        {"E-plane B", e.HB * 1000.0, e.TH * 1000.0, GY},
        {"H-plane A", hh.HA * 1000.0, hh.TE * 1000.0, GX},
    };
    for (const auto& w : walls) {
        SCOPED_TRACE(w.what);
        Figure f = horn_wall_template("wall", w.bottom, w.height, w.top);
        std::string path = dir + "/wall.dxf";
        spit(path, dxf_document(f));
        json d = read_with("dxf_entities.py", path);
        EXPECT_EQ(d["units"], 4); // millimetres
        for (const char* layer : {"CUT", "FOLD", "MARK", "TEXT"})
            EXPECT_NE(std::find(d["layers"].begin(), d["layers"].end(), layer), d["layers"].end())
                << layer;
        json cut, fold;
        for (const json& e : d["entities"]) {
            if (e["layer"] == "CUT" && e["type"] == "POLYLINE")
                cut = e;
            if (e["layer"] == "FOLD")
                fold = e;
        }
        ASSERT_TRUE(cut.is_object());
        ASSERT_TRUE(fold.is_object());
        EXPECT_TRUE(cut["closed"].get<bool>());
        const json& v = cut["points"]; // bl, br, the tab's two corners, tr, tl
        ASSERT_EQ(v.size(), 6u);
        double slant = std::hypot(w.height, (w.bottom - w.top) / 2.0);
        EXPECT_NEAR(dist(v[0], v[1]), w.bottom, 0.01);
        EXPECT_NEAR(dist(v[4], v[5]), w.top, 0.01);
        EXPECT_NEAR(dist(v[5], v[0]), slant, 0.01);
        EXPECT_NEAR(dist(fold["points"][0], fold["points"][1]), slant, 0.01);
        EXPECT_NEAR(v[4][1].get<double>() - v[0][1].get<double>(), w.height, 0.01);
    }
}

TEST_F(Export, DxfConeKeepsItsArcs)
{
    CONICAL c = conical_design(10.0, 20.0);
    const double D = c.D * 1000.0, L = c.L * 1000.0, throat = c.TD * 1000.0;
    Figure f = cone_template(D, L, throat);
    std::string path = dir + "/cone.dxf";
    spit(path, dxf_document(f));
    json d = read_with("dxf_entities.py", path);
    json cut;
    for (const json& e : d["entities"])
        if (e["layer"] == "CUT")
            cut = e;
    ASSERT_TRUE(cut.is_object());
    // Two arcs about the apex: the aperture's rim and the throat's.
    ASSERT_EQ(cut["arcs"].size(), 2u);
    EXPECT_NEAR(cut["arcs"][0]["radius"].get<double>(), L, 0.01);
    EXPECT_NEAR(cut["arcs"][1]["radius"].get<double>(), L * throat / D, 0.01);
    for (const json& a : cut["arcs"])
        EXPECT_NEAR(std::hypot(a["centre"][0].get<double>(), a["centre"][1].get<double>()), 0.0,
                    1e-3);
    // The SVG of the same pattern renders.
    std::string svg = dir + "/cone.svg";
    Figure u = f;
    u.name = u.caption = "cone";
    for (FigureLabel& l : u.labels)
        l.text = "label";
    spit(svg, svg_document(u));
    Shell r = run("rsvg-convert -o '" + dir + "/cone.png' '" + svg + "'");
    EXPECT_EQ(r.status, 0) << r.out;
}

// A printer that keeps a report's drawings.
struct Catcher : Printer {
    std::vector<Figure> figures;
    void write(const char*, std::size_t) override {}
    void end_report() override {}
    void figure(const Figure& f) override { figures.push_back(f); }
};

// A patch board as its printed report draws it, with the feed line's
// width, notch gap and ground margin of the board.
struct Board {
    double F, E, H;
    PatchFeedKind kind = PatchFeedKind::INSET;
    BoardFinish finish = {};
    PATCH p = patch_design(F, E, H);
    PatchBoard feed = patch_board(F, E, H, finish.edge_clearance);
    Figure figure() const
    {
        Catcher c;
        Printer* old = set_printer(&c);
        patch_report(patch_record(F, E, H, kind, finish));
        set_printer(old);
        return c.figures.at(0);
    }
    double c() const { return finish.edge_clearance; }
    double margin() const { return feed.ground_margin; }
    // The board's half sizes and its edge below the patch (y upwards).
    double half_w() const { return p.W / 2.0 + margin(); }
    double half_l() const { return p.L / 2.0 + margin(); }
    double edge() const { return -half_l(); }
    // The jack's lands from the line's end into the board.
    double land() const { return std::min(SMA_LAND, margin() - c() - 0.5); }
    // The patch less its two notches, up to the feed point, plus the line
    // from the patch to the edge clearance; the jack's two top legs; or for
    // a probe the bare patch.
    double copper() const
    {
        if (kind == PatchFeedKind::PROBE)
            return p.W * p.L;
        return p.W * p.L - 2.0 * feed.notch_gap * (p.L / 2.0 - p.X) +
               feed.line_width * (margin() - c()) + 2.0 * SMA_LEG_WIDTH * land();
    }
    double ground() const { return 4.0 * (half_w() - c()) * (half_l() - c()); }
    // The figures' window with a millimetre round the board.
    std::vector<std::string> window() const
    {
        return {std::to_string(-half_w() - 1.0), std::to_string(-half_l() - 1.0),
                std::to_string(half_w() + 1.0), std::to_string(half_l() + 1.0)};
    }
};

// The Gerber files of a board in dir, rendered by gerbv over the board's
// window, with the dark area inside each rectangle (x0, y0, x1, y1).
json gerbv_window(const Board& b, const std::string& dir, const std::vector<std::string>& files,
                  const std::vector<std::array<double, 4>>& rects)
{
    std::string args;
    for (const std::string& w : b.window())
        args += " " + w;
    for (const auto& r : rects) {
        char buf[160];
        std::snprintf(buf, sizeof buf, " --rect %.6f %.6f %.6f %.6f", r[0], r[1], r[2], r[3]);
        args += buf;
    }
    for (const std::string& f : files)
        args += " '" + dir + "/" + f + "'";
    Shell r = run(std::string("/usr/bin/python3 ") + TAZU_READERS + "/gerber_window.py" + args);
    EXPECT_EQ(r.status, 0) << r.out;
    try {
        json j = json::parse(r.out);
        for (const json& layer : j) {
            EXPECT_EQ(layer["status"], 0) << layer["file"];
            EXPECT_EQ(layer["messages"], "") << layer["file"];
        }
        return j;
    } catch (const json::exception&) {
        ADD_FAILURE() << r.out;
        return json::array();
    }
}

void write_layers(const Figure& f, const std::string& dir)
{
    for (const BoardLayerRow& l : BOARD_LAYERS)
        spit(dir + "/" + l.file, gerber_document(f, l.layer));
    std::string drill = drill_document(f);
    if (!drill.empty())
        spit(dir + "/" + DRILL_FILE, drill);
}

TEST_F(Export, GerberLayersOfThePatchBoard)
{
    Board b{5.76, 2.15, 0.8};
    ASSERT_EQ(patch_status(b.p), PATCH_OK);
    Figure f = b.figure();
    write_layers(f, dir);
    const double bw = 2.0 * b.half_w(), bl = 2.0 * b.half_l();

    json top = read_with("gerber_area.py", dir + "/F_Cu.gbr");
    EXPECT_EQ(top["status"], 0);
    EXPECT_EQ(top["messages"], "");
    EXPECT_NEAR(top["dark_mm2"].get<double>(), b.copper(), 0.01 * b.copper());

    json ground = read_with("gerber_area.py", dir + "/B_Cu.gbr");
    EXPECT_EQ(ground["messages"], "");
    EXPECT_NEAR(ground["dark_mm2"].get<double>(), b.ground(), 0.01 * b.ground());

    json edge = read_with("gerber_area.py", dir + "/Edge_Cuts.gbr");
    EXPECT_EQ(edge["messages"], "");
    EXPECT_TRUE(edge["enclosed"].get<bool>());
    EXPECT_NEAR(edge["enclosed_mm2"].get<double>(), bw * bl, 0.01 * bw * bl);

    json job = json::parse(gerber_job_document(f));
    EXPECT_EQ(job["Header"]["CreationDate"].get<std::string>().size(), 25u); // with its offset
    EXPECT_NEAR(job["GeneralSpecs"]["Size"]["X"].get<double>(), bw, 1e-9);
    EXPECT_NEAR(job["GeneralSpecs"]["Size"]["Y"].get<double>(), bl, 1e-9);
    EXPECT_EQ(job["GeneralSpecs"]["BoardThickness"], 0.8);
    EXPECT_EQ(job["MaterialStackup"][2]["DielectricConstant"], 2.15);
    ASSERT_EQ(job["FilesAttributes"].size(), 5u); // no drill file: the inset board has no hole
    EXPECT_EQ(job["FilesAttributes"][0]["Path"], "F_Cu.gbr");
    EXPECT_EQ(job["FilesAttributes"][0]["FileFunction"], "Copper,L1,Top");
    EXPECT_EQ(job["FilesAttributes"][2]["FileFunction"], "Soldermask,Top");
    EXPECT_EQ(job["FilesAttributes"][2]["FilePolarity"], "Negative");
    EXPECT_EQ(job["FilesAttributes"][4]["FileFunction"], "Profile,NP");
    EXPECT_TRUE(drill_document(f).empty());
}

// No copper within the edge clearance of the board's edge, on either face,
// and the line and the ground reaching it; for each feed and clearance.
TEST_F(Export, CopperStopsAtTheEdgeClearance)
{
    const Board boards[] = {{5.76, 2.15, 0.8},
                            {5.76, 2.15, 0.8, PatchFeedKind::INSET, {1.0}},
                            {2.45, 4.5, 1.6, PatchFeedKind::PROBE}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.c());
        write_layers(b.figure(), dir);
        const double x = b.half_w(), y = b.half_l(), px = 0.03; // about a pixel, mm
        const double in = b.c() - px;
        const double t = b.feed.line_width / 2.0 - px;
        std::vector<std::array<double, 4>> rects = {
            {-x, -y, x, -y + in},
            {-x, y - in, x, y},
            {-x, -y, -x + in, y},
            {x - in, -y, x, y},
            // Just inside the clearance: the ground's band along the edge
            // below the patch, and the line's last half millimetre.
            {-x + b.c() + px, -y + b.c() + px, x - b.c() - px, -y + b.c() + 0.5},
            {-t, -y + b.c() + px, t, -y + b.c() + 0.5}};
        json layers = gerbv_window(b, dir, {"F_Cu.gbr", "B_Cu.gbr"}, rects);
        ASSERT_EQ(layers.size(), 2u);
        for (const json& layer : layers)
            for (std::size_t k = 0; k < 4; k++)
                EXPECT_LT(layer["inside_mm2"][k].get<double>(), 0.01) << layer["file"] << k;
        const auto full = [](const std::array<double, 4>& r) {
            return (r[2] - r[0]) * (r[3] - r[1]);
        };
        EXPECT_NEAR(layers[1]["inside_mm2"][4].get<double>(), full(rects[4]),
                    0.05 * full(rects[4]));
        if (b.kind == PatchFeedKind::INSET) {
            EXPECT_NEAR(layers[0]["inside_mm2"][5].get<double>(), full(rects[5]),
                        0.05 * full(rects[5]));
        }
    }
}

// The mask is open over each pad (all of it, and the mask expansion round
// it) and nowhere else: measured on gerbv's image of the mask layers.
TEST_F(Export, MaskIsOpenOverThePads)
{
    const Board boards[] = {{5.76, 2.15, 0.8}, {2.45, 4.5, 1.6, PatchFeedKind::PROBE}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.kind == PatchFeedKind::PROBE ? "probe" : "inset");
        Figure f = b.figure();
        write_layers(f, dir);
        const double e = MASK_EXPANSION;
        ASSERT_FALSE(f.board.pads.empty());
        std::vector<std::array<double, 4>> rects;
        double open_top = 0.0, open_bottom = 0.0;
        for (const BoardPad& p : f.board.pads) {
            const double hw = p.width / 2.0, hh = (p.drill > 0.0 ? p.width : p.height) / 2.0;
            // Within the pad (a round one: the square in it), a pixel in
            // from its edges.
            const double sw = (p.drill > 0.0 ? hw / std::sqrt(2.0) : hw) - 0.03,
                         sh = (p.drill > 0.0 ? hh / std::sqrt(2.0) : hh) - 0.03;
            rects.push_back({p.centre.x - sw, p.centre.y - sh, p.centre.x + sw, p.centre.y + sh});
            const double area =
                p.drill > 0.0 ? PI * (hw + e) * (hw + e) : (p.width + 2 * e) * (p.height + 2 * e);
            (p.bottom ? open_bottom : open_top) += p.drill > 0.0 ? 0.0 : area;
            if (p.drill > 0.0) {
                open_top += area;
                open_bottom += area;
            }
        }
        // The middle of the patch stays under the mask.
        rects.push_back({-1.0, 1.0, 1.0, 3.0});
        json layers = gerbv_window(b, dir, {"F_Mask.gbr", "B_Mask.gbr"}, rects);
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_NEAR(layers[0]["dark_mm2"].get<double>(), open_top, 0.02 * open_top);
        EXPECT_NEAR(layers[1]["dark_mm2"].get<double>(), open_bottom, 0.02 * open_bottom);
        for (std::size_t k = 0; k < f.board.pads.size(); k++) {
            const BoardPad& p = f.board.pads[k];
            const auto& r = rects[k];
            const double inside = (r[2] - r[0]) * (r[3] - r[1]);
            for (int face = 0; face < 2; face++)
                if (face == 1 ? (p.bottom || p.drill > 0.0) : !p.bottom) {
                    EXPECT_NEAR(layers[face]["inside_mm2"][k].get<double>(), inside,
                                0.03 * inside + 0.01)
                        << "pad " << k << " face " << face;
                }
        }
        EXPECT_EQ(layers[0]["inside_mm2"][f.board.pads.size()].get<double>(), 0.0);
    }
}

// The probe-fed board: the drill file loads in gerbv with the probe's hole
// at the feed point, the ground cleared round it and the probe's pad on
// both faces.
TEST_F(Export, ProbeBoardDrillsAtTheFeedPoint)
{
    Board b{2.45, 4.5, 1.6, PatchFeedKind::PROBE};
    Figure f = b.figure();
    write_layers(f, dir);
    const std::string drill = read_file(dir + "/" + DRILL_FILE);
    ASSERT_FALSE(drill.empty());
    EXPECT_NE(drill.find("METRIC"), std::string::npos);
    const double y = -b.p.X, r = PROBE_DRILL / 2.0, pad = PROBE_PAD / 2.0,
                 cleared = PROBE_CLEARED / 2.0;
    json layers = gerbv_window(b, dir, {DRILL_FILE, "B_Cu.gbr", "F_Cu.gbr"},
                               {{-r - 0.1, y - r - 0.1, r + 0.1, y + r + 0.1},
                                {-cleared, y - cleared, cleared, y + cleared}});
    ASSERT_EQ(layers.size(), 3u);
    const double hole = PI * r * r;
    EXPECT_NEAR(layers[0]["dark_mm2"].get<double>(), hole, 0.03 * hole);
    EXPECT_NEAR(layers[0]["inside_mm2"][0].get<double>(), hole, 0.03 * hole);
    // Round the probe the ground holds only the probe's own pad.
    const double ring = PI * pad * pad, square = 4.0 * cleared * cleared;
    EXPECT_NEAR(layers[1]["inside_mm2"][1].get<double>(), ring + (square - PI * cleared * cleared),
                0.03 * square);
    EXPECT_NEAR(layers[2]["inside_mm2"][1].get<double>(), square, 0.01 * square);
    json job = json::parse(gerber_job_document(f));
    ASSERT_EQ(job["FilesAttributes"].size(), 6u);
    EXPECT_EQ(job["FilesAttributes"][5]["Path"], DRILL_FILE);
    EXPECT_EQ(job["FilesAttributes"][5]["FileFunction"], "Plated,1,2,PTH");
}

TEST_F(Export, KicadFootprintHasTheJackAtTheLinesEnd)
{
    if (run("/usr/bin/python3 -c 'import pcbnew'").status != 0)
        GTEST_SKIP() << "KiCad's Python module is not installed";
    Board b{5.76, 2.15, 0.8};
    std::string path = dir + "/patch.kicad_mod";
    spit(path, kicad_footprint_document(b.figure(), "patch"));
    json k = read_with("kicad_footprint.py", path);
    // KiCad's y runs downwards: the line's end lies the clearance inside the
    // board's edge below the patch.
    const double end = b.half_l() - b.c(), y = end - b.land() / 2.0;
    int custom = 0, lands = 0, tabs = 0, legs = 0;
    for (const json& pad : k["pads"]) {
        const std::string n = pad["number"];
        if (pad["custom"].get<bool>()) {
            custom++;
            EXPECT_EQ(n, "1");
            EXPECT_FALSE(pad["top_mask"].get<bool>()); // the patch under the mask
            EXPECT_NEAR(pad["area_mm2"].get<double>(), b.copper() - 2.0 * SMA_LEG_WIDTH * b.land(),
                        1e-3);
            continue;
        }
        EXPECT_NEAR(pad["y"].get<double>(), y, 1e-6);
        EXPECT_NEAR(pad["h"].get<double>(), b.land(), 1e-6);
        EXPECT_NEAR(pad["mask_margin"].get<double>(), MASK_EXPANSION, 1e-6);
        if (n == "1") {
            lands++;
            EXPECT_NEAR(pad["x"].get<double>(), 0.0, 1e-6);
            EXPECT_NEAR(pad["w"].get<double>(), b.feed.line_width, 1e-6);
            EXPECT_TRUE(pad["top"].get<bool>() && pad["top_mask"].get<bool>());
        } else {
            (n == "2" ? legs : tabs)++;
            EXPECT_NEAR(std::fabs(pad["x"].get<double>()), SMA_LEG_PITCH, 1e-6);
            EXPECT_NEAR(pad["w"].get<double>(), SMA_LEG_WIDTH, 1e-6);
            EXPECT_EQ(pad["bottom"].get<bool>(), n == "2"); // the ground legs below
            EXPECT_EQ(n == "2" ? "" : n, "");
        }
    }
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(lands, 1);
    EXPECT_EQ(tabs, 2);
    EXPECT_EQ(legs, 2);
    // The jack's body beyond the board's edge on the fab layer, and the
    // courtyards round all of it on both faces (bounds to the lines'
    // middles: KiCad's take in half the line).
    ASSERT_EQ(k["outlines"]["F.Fab"].size(), 2u);
    const json& body = k["outlines"]["F.Fab"][1];
    EXPECT_NEAR(body[1].get<double>(), b.half_l(), 0.05 + 1e-6);
    EXPECT_NEAR(body[3].get<double>(), b.half_l() + SMA_BODY_DEPTH, 0.05 + 1e-6);
    EXPECT_NEAR(body[2].get<double>() - body[0].get<double>(), SMA_BODY, 0.1 + 1e-6);
    ASSERT_EQ(k["outlines"]["F.CrtYd"].size(), 1u);
    ASSERT_EQ(k["outlines"]["B.CrtYd"].size(), 1u);
    const json& yard = k["outlines"]["F.CrtYd"][0];
    EXPECT_NEAR(yard[3].get<double>(), b.half_l() + SMA_BODY_DEPTH + COURTYARD_MARGIN,
                0.025 + 1e-6);
    EXPECT_NEAR(yard[0].get<double>(), -b.half_w() - COURTYARD_MARGIN, 0.025 + 1e-6);
}

// The whole board opened by KiCad: its design rule check, with the board's
// edge clearance at the one stated (from its project file), finds nothing,
// as saved and after KiCad fills the ground itself; the stack-up holds the
// board's thickness and permittivity.  A board whose copper runs to the
// edge fails the same check.
TEST_F(Export, KicadBoardPassesTheDesignRuleCheck)
{
    if (run("/usr/bin/python3 -c 'import pcbnew'").status != 0)
        GTEST_SKIP() << "KiCad's Python module is not installed";
    const Board boards[] = {{5.76, 2.15, 0.8},
                            {5.76, 2.15, 0.8, PatchFeedKind::INSET, {1.0}},
                            {2.45, 4.5, 1.6, PatchFeedKind::PROBE}};
    for (const Board& b : boards) {
        SCOPED_TRACE(std::to_string(b.F) + (b.kind == PatchFeedKind::PROBE ? " probe" : " inset") +
                     " clearance " + std::to_string(b.c()));
        ExportResult set = write_export_set(dir, {"patch", {b.figure()}, {}});
        ASSERT_TRUE(set.ok) << set.error;
        json k = read_with("kicad_drc.py", set.folder + "/patch.kicad_pcb");
        EXPECT_NEAR(k["edge_clearance_mm"].get<double>(), b.c(), 1e-6);
        EXPECT_EQ(k["footprints"], 1);
        for (const char* run : {"saved", "refilled"}) {
            EXPECT_TRUE(k[run]["ran"].get<bool>()) << run;
            EXPECT_EQ(k[run]["violations"], 0) << run << " " << k[run]["codes"];
            EXPECT_EQ(k[run]["unconnected"], 0) << run;
        }
        // KiCad's own fill rounds the ground's corners a little.
        const double fill = k["saved"]["fill_mm2"].get<double>();
        EXPECT_NEAR(k["refilled"]["fill_mm2"].get<double>(), fill, 0.001 * fill);
        const double cleared =
            b.kind == PatchFeedKind::PROBE ? PI * PROBE_CLEARED * PROBE_CLEARED / 4.0 : 0.0;
        EXPECT_NEAR(fill, b.ground() - cleared, 0.002 * b.ground());
        const std::string stackup = k["stackup"];
        char core[96];
        std::snprintf(core, sizeof core, "(thickness %g locked)", b.H);
        EXPECT_NE(stackup.find(core), std::string::npos) << stackup;
        std::snprintf(core, sizeof core, "(epsilon_r %g)", b.E);
        EXPECT_NE(stackup.find(core), std::string::npos) << stackup;
    }

    Board bare{5.76, 2.15, 0.8, PatchFeedKind::INSET, {0.0}};
    ExportResult set = write_export_set(dir, {"patch", {bare.figure()}, {}});
    ASSERT_TRUE(set.ok) << set.error;
    Shell r = run(std::string("/usr/bin/python3 ") + TAZU_READERS + "/kicad_drc.py '" + set.folder +
                  "/patch.kicad_pcb' --edge-clearance " + std::to_string(EDGE_CLEARANCE));
    ASSERT_EQ(r.status, 0) << r.out;
    json k = json::parse(r.out);
    EXPECT_GT(k["saved"]["violations"].get<int>(), 0);
    for (const json& code : k["saved"]["codes"])
        EXPECT_EQ(code, "copper_edge_clearance");
}

// A path's paint as a renderer resolves it: its own attribute, else its
// nearest group's.
std::string painted(pugi::xml_node n, const char* what)
{
    for (; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(what))
            return a.value();
    return "";
}

// A laser's software takes its jobs by colour: every cut red and a hairline,
// every fold blue, the marks, copper and text black, whatever the drawing.
TEST_F(Export, SvgColoursAreTheLaserJobs)
{
    PYRAMIDAL h = pyramidal();
    CONICAL c = conical_design(10.0, 20.0);
    Board b{5.76, 2.15, 0.8};
    const Figure figures[] = {
        as_part(horn_wall_template("wall", h.HA * 1000.0, h.TE * 1000.0, GX), "horn", "wall"),
        as_part(cone_template(c.D * 1000.0, c.L * 1000.0, c.TD * 1000.0), "horn", "cone"),
        b.figure(),
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.name);
        const std::string svg = dir + "/f.svg";
        spit(svg, svg_document(f));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(svg.c_str()));
        std::map<std::string, int> paths;
        for (pugi::xpath_node x : doc.select_nodes("//path")) {
            pugi::xml_node n = x.node();
            const std::string g = n.parent().attribute("id").value();
            paths[g]++;
            if (g == "CUT") {
                EXPECT_EQ(painted(n, "stroke"), "#FF0000");
                EXPECT_EQ(painted(n, "stroke-width"), "0.025");
                EXPECT_EQ(painted(n, "fill"), "none");
            } else if (g == "FOLD") {
                EXPECT_EQ(painted(n, "stroke"), "#0000FF");
            } else if (g == "MARK") {
                EXPECT_EQ(painted(n, "stroke"), "#000000");
            } else if (g == "COPPER") {
                EXPECT_EQ(painted(n, "fill"), "#000000");
                EXPECT_EQ(painted(n, "stroke"), "none");
            } else {
                ADD_FAILURE() << "a path in group " << g;
            }
        }
        for (pugi::xpath_node x : doc.select_nodes("//text"))
            EXPECT_EQ(painted(x.node(), "fill"), "#000000");
        EXPECT_GT(paths["CUT"], 0);
        Shell r = run("rsvg-convert -o '" + dir + "/f.png' '" + svg + "'");
        EXPECT_EQ(r.status, 0) << r.out;
    }
}

// admesh's report of a file: the value after "name :".
double admesh_value(const std::string& report, const std::string& name)
{
    std::size_t at = report.find(name);
    if (at == std::string::npos)
        return NAN;
    at = report.find(':', at);
    return std::strtod(report.c_str() + at + 1, nullptr);
}

// The corners of a binary STL file.
std::vector<std::array<float, 3>> stl_corners(const std::string& bytes)
{
    std::vector<std::array<float, 3>> out;
    std::uint32_t n;
    std::memcpy(&n, bytes.data() + 80, 4);
    for (std::uint32_t i = 0; i < n; i++)
        for (int k = 1; k <= 3; k++) {
            std::array<float, 3> p;
            std::memcpy(p.data(), bytes.data() + 84 + 50 * i + 12 * k, 12);
            out.push_back(p);
        }
    return out;
}

// Side area of a horn's wall: a rectangular frustum from a by b to A by B,
// or (b = 0) a cone from the diameter a to A, over the length L.
double wall_area(double a, double b, double A, double B, double L)
{
    if (b == 0.0)
        return PI * (A + a) / 2.0 * std::hypot(L, (A - a) / 2.0);
    return (A + a) * std::hypot(L, (B - b) / 2.0) + (B + b) * std::hypot(L, (A - a) / 2.0);
}

// admesh's verdict on a solid: one closed part, nothing to repair.
std::string admesh_report(const std::string& path)
{
    Shell r = run("admesh '" + path + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* zero : {"Degenerate facets", "Edges fixed", "Facets removed",
                             "Facets reversed", "Backwards edges", "Normals fixed"})
        EXPECT_EQ(admesh_value(r.out, zero), 0) << zero << "\n" << r.out;
    EXPECT_EQ(admesh_value(r.out, "Number of parts"), 1) << r.out;
    return r.out;
}

// Guide wavelength of TE10 (cut-off 2 a) or TE11 (pi d / 1.8412), mm.
double guide_wavelength_mm(double f_ghz, double cutoff_mm)
{
    double l = 299.792458 / f_ghz;
    return l / std::sqrt(1.0 - std::pow(l / cutoff_mm, 2.0));
}

TEST_F(Export, StlHornsAreClosedSolidsOfTheDesignsInside)
{
    PYRAMIDAL p = pyramidal();
    SECTORAL e = Ehorn_design(10.0, 10.0, GX, GY);
    SECTORAL hh = Hhorn_design(10.0, 10.0, GX, GY);
    CONICAL c = conical_design(10.0, 20.0);
    const double T = 2.0, throat = c.TD * 1000.0, D = c.D * 1000.0;
    HornBody cone = cone_body(D, c.L * 1000.0, throat);
    cone.feed = round_feed(10.0, throat);
    auto rect = [](const char* design, const auto& h, int wrj) {
        HornBody b{design,      GX,          GY,    h.HA * 1000,
                   h.HB * 1000, h.AX * 1000, false, rect_feed(10.0, GX, GY, wrj)};
        return b;
    };
    // The pyramidal horn on a guide of the table's flanges, the sectoral
    // ones as if on a guide without (plain plates).
    const HornBody bodies[] = {rect("horn-pyramidal", p, 10), rect("horn-e-plane", e, -1),
                               rect("horn-h-plane", hh, -1), cone};
    for (const HornBody& h : bodies) {
        SCOPED_TRACE(h.design);
        const Solid s = horn_solid(h, T);
        ASSERT_FALSE(s.facets.empty());
        std::string path = dir + "/horn.stl";
        std::string bytes = stl_document(s);
        spit(path, bytes);
        const std::string report = admesh_report(path);

        // The wall's area (halfway through it) times its thickness, the
        // guide's wall as thick as the horn's at the throat, less the
        // probe's bore, and the flange plate less its bolt holes.
        const bool round = h.round;
        const double b = round ? 0.0 : h.b, B = round ? 0.0 : h.B;
        const HornFeed& f = h.feed;
        double ga = T * std::hypot(1.0, (h.A - h.a) / (2.0 * h.length));
        double gb = round ? ga : T * std::hypot(1.0, (B - b) / (2.0 * h.length));
        double mid =
            wall_area(h.a + T, round ? 0.0 : b + T, h.A + T, round ? 0.0 : B + T, h.length);
        double bore = PI * std::pow(f.probe_hole / 2.0, 2.0) * gb;
        double guide = round ? PI * (std::pow(h.a / 2.0 + ga, 2.0) - std::pow(h.a / 2.0, 2.0))
                             : (h.a + 2.0 * ga) * (b + 2.0 * gb) - h.a * b;
        double plate = round ? PI / 4.0 * f.flange_w * f.flange_w : f.flange_w * f.flange_h;
        for (const BoltHole& bh : f.bolts)
            plate -= PI / 4.0 * bh.d * bh.d;
        double expected = mid * T + guide * f.length - bore + plate * f.flange_t;
        EXPECT_NEAR(admesh_value(report, "Volume"), expected, 0.02 * expected) << report;

        // The inside at the aperture: the corners nearest the axis there.
        double top = -1e9, bottom = 1e9;
        for (const auto& q : stl_corners(bytes)) {
            top = std::max<double>(top, q[2]);
            bottom = std::min<double>(bottom, q[2]);
        }
        double ia = 1e9, ib = 1e9;
        for (const auto& q : stl_corners(bytes))
            if (q[2] == top) {
                if (round) {
                    ia = std::min(ia, 2.0 * std::hypot(q[0], q[1]));
                    ib = ia;
                } else {
                    ia = std::min<double>(ia, 2.0 * std::fabs(q[0]));
                    ib = std::min<double>(ib, 2.0 * std::fabs(q[1]));
                }
            }
        EXPECT_NEAR(top, h.length, 0.01);
        EXPECT_NEAR(ia, h.A, 0.01);
        EXPECT_NEAR(ib, round ? h.A : h.B, 0.01);
        if (round) {
            // The inside cone, run on to its apex, has the design's slant.
            double r = h.a / 2.0, R = ia / 2.0, apex = top * R / (R - r);
            EXPECT_NEAR(std::hypot(R, apex), c.L * 1000.0, 0.01);
        }

        // Behind the throat three quarters of a guide wavelength of guide,
        // then the short: facets in its plane close the guide's inside.
        const double lg = guide_wavelength_mm(10.0, round ? PI * h.a / 1.8412 : 2.0 * h.a);
        double back = 0.0;
        for (const SolidFacet& t : s.facets)
            back = std::min({back, t.a.z, t.b.z, t.c.z});
        EXPECT_NEAR(bottom, back, 1e-4);
        const double short_z = -f.length;
        EXPECT_NEAR(short_z, -0.75 * lg, 1e-6);
        EXPECT_NEAR(back, short_z - f.flange_t, 1e-9);
        double closed = 0.0;
        for (const SolidFacet& t : s.facets)
            if (t.a.z == short_z && t.b.z == short_z && t.c.z == short_z) {
                SolidPoint m{(t.a.x + t.b.x + t.c.x) / 3.0, (t.a.y + t.b.y + t.c.y) / 3.0, 0.0};
                bool inside = round ? std::hypot(m.x, m.y) < h.a / 2.0
                                    : std::fabs(m.x) < h.a / 2.0 && std::fabs(m.y) < h.b / 2.0;
                if (inside)
                    closed += std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) -
                                        (t.c.x - t.a.x) * (t.b.y - t.a.y)) /
                              2.0;
            }
        EXPECT_NEAR(closed, round ? PI * h.a * h.a / 4.0 : h.a * h.b, 0.005 * h.a * h.a);

        // The probe's hole through the top wall: the corners of its edge on
        // the inside lie on a circle of PROBE_HOLE about the broad wall's
        // middle (a round guide's top), a quarter guide wavelength in front
        // of the short.
        std::set<std::array<double, 2>> edge;
        for (const SolidFacet& t : s.facets)
            for (const SolidPoint& q : {t.a, t.b, t.c}) {
                bool on_wall = round ? std::fabs(std::hypot(q.x, q.y) - h.a / 2.0) < 1e-9 && q.y > 0
                                     : q.y == h.b / 2.0;
                if (on_wall && q.z > short_z + 1e-6 && q.z < -1e-6 &&
                    std::fabs(q.x) < (round ? h.a / 2.0 - 0.1 : h.a / 2.0 - 1e-6))
                    edge.insert({q.x, q.z});
            }
        ASSERT_GT(edge.size(), 16u);
        double sx = 0.0, sz = 0.0;
        for (const auto& q : edge) {
            sx += q[0];
            sz += q[1];
        }
        sx /= static_cast<double>(edge.size());
        sz /= static_cast<double>(edge.size());
        EXPECT_NEAR(sx, 0.0, 1e-6);
        EXPECT_NEAR(sz - short_z, lg / 4.0, 1e-6);
        for (const auto& q : edge)
            EXPECT_NEAR(std::hypot(q[0] - sx, q[1] - sz), PROBE_HOLE / 2.0, 1e-6);
        EXPECT_NEAR(f.probe_length, 299.792458 / 10.0 / 4.0, 1e-9);
    }
}

// The WRJ-10 (R100) pyramidal horn as the command line exports it bolts to
// the guide's square cover flange: IEC 60154-2 UBR100, 41.4 mm square, four
// holes of 4.17 mm at (+-15.49, +-16.26) mm from the guide's axis, x along
// the broad side.  The holes are measured where the STL's facets have them:
// the corners of the edges that run straight through the plate.
TEST_F(Export, StlFlangeHasTheStandardBoltPattern)
{
    WAVEGUIDE wr90;
    ASSERT_EQ(SchWvF(&wr90, 10), 0);
    const Shapes shapes = pyramidal_figures(pyramidal_record(10.0, 20.0, wr90));
    ASSERT_EQ(shapes.horns.size(), 1u);
    const Solid s = horn_solid(shapes.horns[0], 2.0);
    const std::string path = dir + "/horn.stl", bytes = stl_document(s);
    spit(path, bytes);
    admesh_report(path);

    const auto corners = stl_corners(bytes);
    float back = 1e9f;
    for (const auto& q : corners)
        back = std::min(back, q[2]);
    float x1 = 0.0f, y1 = 0.0f;
    for (const auto& q : corners)
        if (q[2] == back) {
            x1 = std::max(x1, q[0]);
            y1 = std::max(y1, q[1]);
        }
    EXPECT_NEAR(2.0 * x1, 41.4, 1e-3);
    EXPECT_NEAR(2.0 * y1, 41.4, 1e-3);
    // Edges through the plate: the same x, y at its back and front.
    std::map<std::pair<int, int>, std::vector<std::array<double, 2>>> holes;
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3)
        for (int k = 0; k < 3; k++) {
            const auto &p = corners[t + k], &q = corners[t + (k + 1) % 3];
            if (p[2] != back || p[0] != q[0] || p[1] != q[1] || !(q[2] > back))
                continue;
            if (std::fabs(p[0]) >= x1 - 1e-3 || std::fabs(p[1]) >= y1 - 1e-3)
                continue; // the plate's own edge
            holes[{p[0] > 0 ? 1 : -1, p[1] > 0 ? 1 : -1}].push_back({p[0], p[1]});
        }
    ASSERT_EQ(holes.size(), 4u);
    for (const auto& [quarter, pts] : holes) {
        SCOPED_TRACE(std::to_string(quarter.first) + " " + std::to_string(quarter.second));
        ASSERT_GT(pts.size(), 8u);
        double cx = 0.0, cy = 0.0;
        for (const auto& q : pts) {
            cx += q[0] / static_cast<double>(pts.size());
            cy += q[1] / static_cast<double>(pts.size());
        }
        EXPECT_NEAR(cx, quarter.first * 15.49, 1e-3);
        EXPECT_NEAR(cy, quarter.second * 16.26, 1e-3);
        for (const auto& q : pts)
            EXPECT_NEAR(2.0 * std::hypot(q[0] - cx, q[1] - cy), 4.17, 1e-3);
    }
    EXPECT_EQ(shapes.horns[0].feed.flange, "IEC 60154-2 UBR100");

    // The flange's drawing, a drilling template, has the same holes as
    // ezdxf reads them: cut arcs about the four centres, and the plate.
    const Figure& drawing = shapes.figures.back();
    ASSERT_EQ(drawing.part, "flange");
    spit(dir + "/flange.dxf", dxf_document(drawing));
    json d = read_with("dxf_entities.py", dir + "/flange.dxf");
    std::set<std::array<long, 3>> arcs; // centre and radius, micrometres
    for (const json& e : d["entities"])
        if (e["layer"] == "CUT" && e["type"] == "POLYLINE")
            for (const json& a : e["arcs"])
                arcs.insert({std::lround(a["centre"][0].get<double>() * 1000.0),
                             std::lround(a["centre"][1].get<double>() * 1000.0),
                             std::lround(a["radius"].get<double>() * 1000.0)});
    EXPECT_EQ(arcs, (std::set<std::array<long, 3>>{{15490, 16260, 2085},
                                                   {15490, -16260, 2085},
                                                   {-15490, 16260, 2085},
                                                   {-15490, -16260, 2085}}));
    spit(dir + "/flange.svg", svg_document(drawing));
    Shell r = run("rsvg-convert -o '" + dir + "/flange.png' '" + dir + "/flange.svg'");
    EXPECT_EQ(r.status, 0) << r.out;

    // A guide the table has no flange for gets a plain plate, 20 mm larger.
    WAVEGUIDE wrj2;
    ASSERT_EQ(SchWvF(&wrj2, 2), 0);
    const HornFeed plain = rect_feed(2.0, wrj2.x, wrj2.y, wrj2.No);
    EXPECT_TRUE(plain.bolts.empty());
    EXPECT_TRUE(plain.flange.empty());
    EXPECT_NEAR(plain.flange_w, wrj2.x + FLANGE_MARGIN, 1e-9);
    // Below the guide's cut-off there is no guide section, and no solid.
    HornBody cut_off = shapes.horns[0];
    cut_off.feed = rect_feed(5.0, wr90.x, wr90.y, 10);
    EXPECT_EQ(cut_off.feed.length, 0.0);
    EXPECT_TRUE(horn_solid(cut_off, 2.0).facets.empty());
}

// The default dish's feed horn, a round tube: its wall's flat pattern is
// the circumference by the length with the probe's hole where the report
// puts it, and its solid is one closed part, shorted by its back plate.
TEST_F(Export, DishFeedTubeIsItsPatternAndItsSolid)
{
    const DishRecord r = dish_record(10.0, 600.0, 0.3);
    const DISH& d = r.d;
    ASSERT_FALSE(d.horn_small);
    const Shapes shapes = dish_figures(r);
    ASSERT_EQ(shapes.figures.size(), 2u);
    const Figure& tube = shapes.figures[1];
    EXPECT_EQ(tube.part, "tube");
    spit(dir + "/tube.dxf", dxf_document(tube));
    json x = read_with("dxf_entities.py", dir + "/tube.dxf");
    json outline, hole;
    for (const json& e : x["entities"])
        if (e["layer"] == "CUT" && e["type"] == "POLYLINE")
            (e["arcs"].empty() ? outline : hole) = e;
    ASSERT_TRUE(outline.is_object());
    ASSERT_TRUE(hole.is_object());
    const json& v = outline["points"]; // bl, br, the tab's two corners, tr, tl
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(dist(v[0], v[1]), PI * d.DH, 1e-3);
    EXPECT_NEAR(dist(v[1], v[4]), d.HL, 1e-3);
    for (const json& a : hole["arcs"]) {
        EXPECT_NEAR(a["radius"].get<double>(), PROBE_HOLE / 2.0, 1e-6);
        EXPECT_NEAR(a["centre"][1].get<double>() - v[0][1].get<double>(), d.HP, 1e-6);
    }

    ASSERT_EQ(shapes.horns.size(), 1u);
    const Solid s = horn_solid(shapes.horns[0], 2.0);
    ASSERT_FALSE(s.facets.empty());
    spit(dir + "/horn.stl", stl_document(s));
    const std::string report = admesh_report(dir + "/horn.stl");
    // The tube's wall less the probe's bore, and the back plate.
    double ri = d.DH / 2.0, ro = ri + 2.0, R = ri + FLANGE_MARGIN / 2.0;
    double expected = PI * (ro * ro - ri * ri) * d.HL - PI * std::pow(PROBE_HOLE / 2.0, 2.0) * 2.0 +
                      PI * R * R * FLANGE_THICKNESS;
    EXPECT_NEAR(admesh_value(report, "Volume"), expected, 0.01 * expected) << report;
    double top = -1e9, bottom = 1e9;
    for (const SolidFacet& t : s.facets)
        for (const SolidPoint& q : {t.a, t.b, t.c}) {
            top = std::max(top, q.z);
            bottom = std::min(bottom, q.z);
        }
    EXPECT_NEAR(top - bottom, d.HL + FLANGE_THICKNESS, 1e-9);
}

// The offset reflector's feed, a pyramidal horn (the default) and a can (a
// deeper dish), read by the workshop's readers: every drawing renders and
// passes ezdxf's audit, the solid is one closed part with nothing to fix,
// and the sizes drawn are the feed's.
TEST_F(Export, OffsetFeedFilesReadByTheReaders)
{
    for (double depth : {40.0, 80.0}) {
        SCOPED_TRACE(depth);
        const OffsetRecord r = offset_design(600.0, 430.0, depth).data;
        const OffsetFeedHorn f = offset_feed_horn(r);
        ASSERT_NE(f.kind, OffsetFeedKind::NONE);
        const Shapes shapes = offset_figures(r);
        std::set<std::string> parts;
        for (const Figure& fig : shapes.figures) {
            const std::string base = dir + "/" + fig.part;
            parts.insert(fig.part);
            spit(base + ".svg", svg_document(fig));
            spit(base + ".dxf", dxf_document(fig));
            Shell rs = run("rsvg-convert -o '" + base + ".png' '" + base + ".svg'");
            EXPECT_EQ(rs.status, 0) << fig.part << rs.out;
            const json audit = read_with("dxf_audit.py", base + ".dxf");
            EXPECT_EQ(audit.value("errors", -1), 0) << fig.part;
            EXPECT_EQ(audit.value("fixes", -1), 0) << fig.part;
        }
        if (f.kind == OffsetFeedKind::PYRAMIDAL) {
            EXPECT_EQ(parts, (std::set<std::string>{"section", "wall-a", "wall-b", "flange"}));
            // The A wall's bottom edge is the aperture's A side.
            const json x = read_with("dxf_entities.py", dir + "/wall-a.dxf");
            double widest = 0.0;
            for (const json& e : x["entities"])
                if (e["layer"] == "CUT" && e["type"] == "POLYLINE")
                    for (size_t i = 0; i + 1 < e["points"].size(); i++)
                        widest = std::max(widest, dist(e["points"][i], e["points"][i + 1]));
            EXPECT_NEAR(widest, f.horn.AA_X, 1e-3);
        } else {
            EXPECT_EQ(parts, (std::set<std::string>{"section", "tube"}));
            const json x = read_with("dxf_entities.py", dir + "/tube.dxf");
            bool circumference = false;
            for (const json& e : x["entities"])
                if (e["layer"] == "CUT" && e["type"] == "POLYLINE" && e["arcs"].empty())
                    circumference =
                        std::fabs(dist(e["points"][0], e["points"][1]) - PI * f.DH) < 1e-3;
            EXPECT_TRUE(circumference);
        }
        ASSERT_EQ(shapes.horns.size(), 1u);
        const Solid solid = horn_solid(shapes.horns[0], 2.0);
        ASSERT_FALSE(solid.facets.empty());
        EXPECT_EQ(solid.design, "offset");
        spit(dir + "/horn.stl", stl_document(solid));
        admesh_report(dir + "/horn.stl");
    }
}

TEST_F(Export, SecondSetGoesToItsOwnFolder)
{
    Board b{5.76, 2.15, 0.8};
    ExportSet set{"patch", {b.figure()}, {}};
    std::string where = dir + "/new/out";
    ExportResult first = write_export_set(where, set);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.folder, where + "/patch");
    const char* files[] = {"patch.svg",       "patch.dxf",       "F_Cu.gbr",       "B_Cu.gbr",
                           "F_Mask.gbr",      "B_Mask.gbr",      "Edge_Cuts.gbr",  "patch.gbrjob",
                           "patch.kicad_mod", "patch.kicad_pcb", "patch.kicad_pro"};
    std::vector<std::string> before;
    for (const char* name : files) {
        before.push_back(read_file(first.folder + "/" + name));
        EXPECT_FALSE(before.back().empty()) << name;
    }
    // Another design on the same board: its own folder, the first intact.
    Board other{2.4, 4.5, 1.6};
    ExportResult second = write_export_set(where, {"patch", {other.figure()}, {}});
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.folder, where + "/patch-1");
    for (std::size_t i = 0; i < std::size(files); i++)
        EXPECT_EQ(read_file(first.folder + "/" + files[i]), before[i]) << files[i];
    EXPECT_NE(read_file(second.folder + "/patch.svg"), before[0]);
    EXPECT_EQ(write_export_set(where, set).folder, where + "/patch-2");
    // An empty folder of the name is somebody's too: it stays empty.
    ASSERT_EQ(mkdir((where + "/patch-3").c_str(), 0777), 0);
    EXPECT_EQ(write_export_set(where, set).folder, where + "/patch-4");
    EXPECT_EQ(rmdir((where + "/patch-3").c_str()), 0);

    // A folder that cannot be made: one message, nothing written.
    spit(dir + "/file", "x");
    ExportResult bad = write_export_set(dir + "/file/sub", set);
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.empty());
}

} // namespace
} // namespace tazu
