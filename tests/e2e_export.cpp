// --export DIR from outside: every design's set in its own folder, a second
// run beside the first, interactively after a printed report, and a folder
// that cannot be made.
#include "tests/support.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tazu::test
{
namespace
{

bool is_file(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// The one line of a set that could not be written, on standard error, with
// why.
void one_line_saying(const TazuRun& r, const std::string& why)
{
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.status;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("書き出せません"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
}

struct Set {
    std::vector<std::string> command;
    const char* folder;
    std::vector<const char*> files;
};

const std::vector<Set>& sets()
{
    static const std::vector<Set> table = {
        {{"dish"},
         "dish",
         {"profile.svg", "profile.dxf", "tube.svg", "tube.dxf", "pattern.svg", "horn.stl"}},
        {{"cassegrain"},
         "cassegrain",
         {"sub-profile.svg", "sub-profile.dxf", "profile.svg", "profile.dxf", "wall-a.svg",
          "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "flange.svg", "flange.dxf", "pattern.svg",
          "horn.stl"}},
        {{"horn", "pyramidal", "--gain", "20"},
         "horn-pyramidal",
         {"wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "flange.svg", "flange.dxf",
          "pattern.svg", "horn.stl"}},
        {{"horn", "conical", "--gain", "20"},
         "horn-conical",
         {"cone.svg", "cone.dxf", "flange.svg", "flange.dxf", "pattern.svg", "horn.stl"}},
        {{"horn", "e-plane"},
         "horn-e-plane",
         {"wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "flange.svg", "flange.dxf",
          "pattern.svg", "horn.stl"}},
        {{"horn", "h-plane"},
         "horn-h-plane",
         {"wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "flange.svg", "flange.dxf",
          "pattern.svg", "horn.stl"}},
        {{"patch"},
         "patch",
         {"patch.svg", "patch.dxf", "F_Cu.gbr", "B_Cu.gbr", "F_Mask.gbr", "B_Mask.gbr",
          "Edge_Cuts.gbr", "patch.gbrjob", "patch.kicad_mod", "patch.kicad_pcb", "patch.kicad_pro",
          "pattern.svg"}},
        {{"offset"},
         "offset",
         {"section.svg", "section.dxf", "wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf",
          "flange.svg", "flange.dxf", "pattern.svg", "horn.stl"}},
    };
    return table;
}

TEST(Export, EveryDesignWritesItsSetAndASecondRunItsOwn)
{
    ScratchDir scratch;
    // One creation date for both rounds: the job files then compare whole.
    setenv("SOURCE_DATE_EPOCH", "1798761600", 1);
    // The export folder is made, with the folders on the way to it.
    const std::string out = "sets/out";
    for (int round = 0; round < 2; round++) {
        for (const Set& s : sets()) {
            SCOPED_TRACE(s.folder);
            std::vector<std::string> args = s.command;
            args.insert(args.begin(), {"--export", out});
            TazuRun r = run_tazu(scratch.path, "", args);
            ASSERT_TRUE(ended_cleanly(r)) << r.err;
            EXPECT_FALSE(r.screen.empty()); // the design itself, as without --export
            std::string folder = out + "/" + s.folder + (round ? "-1" : "");
            EXPECT_NE(r.err.find(folder + "/"), std::string::npos) << r.err;
            for (const char* f : s.files)
                EXPECT_TRUE(is_file(scratch.path + "/" + folder + "/" + f)) << f;
        }
    }
    // The second run left the first set as it was.
    for (const Set& s : sets())
        for (const char* f : s.files) {
            std::string a = scratch.path + "/" + out + "/" + s.folder + "/" + f;
            EXPECT_EQ(read_file(a),
                      read_file(scratch.path + "/" + out + "/" + s.folder + "-1/" + f))
                << a;
        }
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(Export, InteractiveReportWritesItsSet)
{
    ScratchDir scratch;
    // Designs with their defaults (the horn at 10 GHz, 20 dB), printed,
    // then the menu left.
    const struct {
        const char* keys;
        const char* file;
    } reports[] = {
        {"4\r\r\r\ry\r\x1b", "out/patch/F_Cu.gbr"},
        {"3\r10\r20\r\r1\r\r\r\r\ry\r\x1b", "out/horn-pyramidal/horn.stl"},
        {"4\r\r\r\ry\r\x1b", "out/patch-1/F_Cu.gbr"},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.file);
        TazuRun run = run_tazu(scratch.path, r.keys, {"--export", "out"});
        ASSERT_TRUE(ended_cleanly(run)) << run.err;
        std::string folder = std::string(r.file).substr(0, std::string(r.file).rfind('/') + 1);
        EXPECT_NE(run.screen.find(folder), std::string::npos);
        EXPECT_TRUE(is_file(scratch.path + "/" + r.file));
    }
    EXPECT_TRUE(is_file(scratch.path + "/tazu.prn")); // and the reports as ever
    // Without --export nothing is written but the report.
    TazuRun plain = run_tazu(scratch.path, reports[0].keys);
    ASSERT_TRUE(ended_cleanly(plain));
    EXPECT_EQ(plain.screen.find("out/patch"), std::string::npos);
    EXPECT_FALSE(is_file(scratch.path + "/out/patch-2/F_Cu.gbr"));
}

TEST(Export, PdfPatchPageShowsTheSameBoard)
{
    ScratchDir scratch;
    TazuRun json = run_tazu(scratch.path, "", {"patch", "--json"});
    ASSERT_TRUE(ended_cleanly(json));
    const nlohmann::json d = nlohmann::json::parse(json.screen);
    const double W = d["figures"]["width_mm"], L = d["figures"]["length_mm"];
    const double X = d["figures"]["feed_from_centre_mm"];
    const double line = d["check"]["line_width_mm"], gap = d["check"]["notch_gap_mm"];
    const double margin = d["check"]["ground_margin_mm"];
    ASSERT_TRUE(ended_cleanly(run_tazu(scratch.path, "", {"patch", "--printer", "board.pdf"})));

    // The copper outline: the patch, two notches and the line, 12 corners.
    const std::string pdf = scratch.path + "/board.pdf";
    const double PT = 72.0 / 25.4;
    std::vector<PdfPoint> copper;
    for (int page = 1; page <= pdf_page_count(pdf) && copper.empty(); page++) {
        bool unit_scale;
        for (const PdfPath& p : pdf_page_paths(pdf, page, unit_scale))
            if (p.closed && p.pts.size() == 12)
                copper = p.pts;
    }
    ASSERT_EQ(copper.size(), 12u);
    std::vector<double> xs, ys;
    for (const PdfPoint& q : copper) {
        xs.push_back(q.x / PT);
        ys.push_back(q.y / PT);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(),
                         [](double a, double b) { return std::fabs(a - b) < 0.01; }),
             xs.end());
    ASSERT_EQ(xs.size(), 6u); // patch edges, notch edges, line edges
    EXPECT_NEAR(xs[5] - xs[0], W, 0.02);
    EXPECT_NEAR(xs[3] - xs[2], line, 0.02);
    EXPECT_NEAR(xs[2] - xs[1], gap, 0.02);
    EXPECT_NEAR(xs[4] - xs[3], gap, 0.02);
    // From the line's end, the edge clearance inside the board's edge, to
    // the far edge of the patch.
    const double clearance = d["inputs"]["edge_clearance_mm"];
    EXPECT_EQ(clearance, 0.3);
    auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_NEAR(*hi - *lo, L + margin - clearance, 0.02);
    // The notches end at the feed point, X from the centre.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(),
                         [](double a, double b) { return std::fabs(a - b) < 0.01; }),
             ys.end());
    ASSERT_EQ(ys.size(), 4u); // line's end, fed edge, feed point, far edge
    EXPECT_NEAR(ys[2] - ys[1], L / 2.0 - X, 0.02);
}

// The copper for toner transfer: a page of its own after the board's,
// upright A4 at true size with its scale bar, its copper the board's at the
// board's measures, and said to be mirrored.
TEST(Export, PdfTonerTransferPageIsTheCopperMirroredAtTrueSize)
{
    ScratchDir scratch;
    for (const char* feed : {"inset", "probe"}) {
        SCOPED_TRACE(feed);
        const std::string pdf = scratch.path + "/" + feed + ".pdf";
        TazuRun json = run_tazu(scratch.path, "", {"patch", "--feed", feed, "--json"});
        ASSERT_TRUE(ended_cleanly(json));
        const nlohmann::json d = nlohmann::json::parse(json.screen);
        const double W = d["figures"]["width_mm"], L = d["figures"]["length_mm"];
        const double margin = d["check"]["ground_margin_mm"];
        ASSERT_TRUE(
            ended_cleanly(run_tazu(scratch.path, "", {"patch", "--feed", feed, "--printer", pdf})));
        int board = 0, toner = 0;
        for (int p = 1; p <= pdf_page_count(pdf); p++) {
            const std::string text = pdf_layout_text(pdf, p, p);
            if (text.find("パッチのパターン（銅箔面・実寸）") != std::string::npos)
                board = p;
            if (text.find("トナー転写用の銅箔面（左右反転・実寸）") != std::string::npos) {
                toner = p;
                EXPECT_NE(text.find("左右反転（トナー転写用）"), std::string::npos);
                EXPECT_NE(text.find("100 mm"), std::string::npos); // the scale bar
                EXPECT_NE(text.find("縮尺 1:1"), std::string::npos);
                EXPECT_EQ(text.find("給電点（"), std::string::npos); // no label of the board's
            }
        }
        ASSERT_GT(board, 0);
        ASSERT_EQ(toner, board + 1);
        const std::string size = command_output("pdfinfo -f " + std::to_string(toner) + " -l " +
                                                std::to_string(toner) + " '" + pdf + "'");
        EXPECT_NE(size.find("595.276 x 841.89 pts (A4)"), std::string::npos) << size;

        if (std::string(feed) != "inset")
            continue;
        // The inset board's copper outline (the patch, its notches and the
        // line: 12 corners) at 1:1.
        const double PT = 72.0 / 25.4;
        bool unit_scale = false;
        std::vector<PdfPoint> copper;
        for (const PdfPath& p : pdf_page_paths(pdf, toner, unit_scale))
            if (p.closed && p.pts.size() == 12)
                copper = p.pts;
        EXPECT_TRUE(unit_scale);
        ASSERT_EQ(copper.size(), 12u);
        auto [x0, x1] = std::minmax_element(copper.begin(), copper.end(),
                                            [](PdfPoint a, PdfPoint b) { return a.x < b.x; });
        auto [y0, y1] = std::minmax_element(copper.begin(), copper.end(),
                                            [](PdfPoint a, PdfPoint b) { return a.y < b.y; });
        EXPECT_NEAR((x1->x - x0->x) / PT, W, 0.02);
        EXPECT_NEAR((y1->y - y0->y) / PT,
                    L + margin - d["inputs"]["edge_clearance_mm"].get<double>(), 0.02);
    }
}

// A drawing smaller than 30 mm both ways gets, on its sheet, an enlarged
// view beside the 1:1 one, marked with its scale and as not true size, its
// labels in the same true millimetres: the 24 GHz board at 5:1, its outline
// five times that of the 1:1 view, which is the board at true size.  A
// larger drawing, and the print for toner transfer, get none.
TEST(Export, ASmallDrawingHasAnEnlargedViewBesideItsTrueSizeOne)
{
    ScratchDir scratch;
    auto page_of = [](const std::string& pdf, const char* name) {
        for (int p = 1; p <= pdf_page_count(pdf); p++)
            if (pdf_layout_text(pdf, p, p).find(name) != std::string::npos)
                return p;
        return 0;
    };
    const char* BOARD = "パッチのパターン（銅箔面・実寸）";
    const char* TONER = "トナー転写用の銅箔面（左右反転・実寸）";

    TazuRun json = run_tazu(scratch.path, "", {"patch", "--freq", "24", "--json"});
    ASSERT_TRUE(ended_cleanly(json));
    const nlohmann::json d = nlohmann::json::parse(json.screen);
    const double W = d["figures"]["width_mm"], L = d["figures"]["length_mm"];
    const double margin = d["check"]["ground_margin_mm"];
    const std::string pdf = scratch.path + "/24.pdf";
    ASSERT_TRUE(
        ended_cleanly(run_tazu(scratch.path, "", {"patch", "--freq", "24", "--printer", pdf})));
    const int board = page_of(pdf, BOARD);
    ASSERT_GT(board, 0);
    const std::string text = pdf_layout_text(pdf, board, board);
    EXPECT_NE(text.find("1:1（実寸）"), std::string::npos);
    EXPECT_NE(text.find("5:1 の拡大図（実寸ではありません"), std::string::npos);
    EXPECT_NE(text.find("100 mm"), std::string::npos); // the 1:1 view's scale bar
    // W in the caption and in each view's label, each in true millimetres.
    const std::string words = command_output("pdftotext -bbox -f " + std::to_string(board) +
                                             " -l " + std::to_string(board) + " '" + pdf + "' -");
    const std::string w = ">" + [&] {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", W);
        return std::string(b);
    }() + "</word>";
    int ws = 0;
    for (std::size_t at = words.find(w); at != std::string::npos; at = words.find(w, at + 1))
        ws++;
    EXPECT_EQ(ws, 3) << words;

    // The board's outline in each view, its sides in either order (the
    // sheet may be turned).
    const double PT = 72.0 / 25.4, bw = W + 2 * margin, bh = L + 2 * margin;
    bool unit_scale = false;
    int true_size = 0, five = 0;
    for (const PdfPath& p : pdf_page_paths(pdf, board, unit_scale)) {
        if (!p.closed || p.pts.size() != 4)
            continue;
        auto [x0, x1] = std::minmax_element(p.pts.begin(), p.pts.end(),
                                            [](PdfPoint a, PdfPoint b) { return a.x < b.x; });
        auto [y0, y1] = std::minmax_element(p.pts.begin(), p.pts.end(),
                                            [](PdfPoint a, PdfPoint b) { return a.y < b.y; });
        double a = (x1->x - x0->x) / PT, b = (y1->y - y0->y) / PT;
        if (a > b)
            std::swap(a, b);
        const double lo = std::min(bw, bh), hi = std::max(bw, bh);
        if (std::fabs(a - lo) < 0.02 && std::fabs(b - hi) < 0.02)
            true_size++;
        if (std::fabs(a - 5 * lo) < 0.05 && std::fabs(b - 5 * hi) < 0.05)
            five++;
    }
    EXPECT_EQ(true_size, 1);
    EXPECT_EQ(five, 1);

    const int toner = page_of(pdf, TONER);
    ASSERT_GT(toner, 0);
    EXPECT_EQ(pdf_layout_text(pdf, toner, toner).find("拡大図"), std::string::npos);
    const std::string large = scratch.path + "/2.45.pdf";
    ASSERT_TRUE(ended_cleanly(run_tazu(scratch.path, "", {"patch", "--printer", large})));
    EXPECT_EQ(pdf_layout_text(large).find("拡大図"), std::string::npos);
}

// The probe-fed board's ground for toner transfer: after the top copper's
// page, the bottom face printed as the board is seen from the top (not
// mirrored: ironed face down on the bottom it reads right from below), the
// ground the board less its edge clearance all round, the probe's
// clearance open in it, centred where the drill file puts the probe's
// hole, all to 0.02 mm.  The inset board's ground has nothing to etch and
// gets no such page.
TEST(Export, ProbeBoardGroundForTonerTransferAtTrueSize)
{
    ScratchDir scratch;
    TazuRun json = run_tazu(scratch.path, "", {"patch", "--feed", "probe", "--json"});
    ASSERT_TRUE(ended_cleanly(json));
    const nlohmann::json d = nlohmann::json::parse(json.screen);
    const double W = d["figures"]["width_mm"], L = d["figures"]["length_mm"];
    const double margin = d["check"]["ground_margin_mm"];
    const double clearance = d["inputs"]["edge_clearance_mm"];
    const std::string pdf = scratch.path + "/probe.pdf";
    ASSERT_TRUE(ended_cleanly(run_tazu(
        scratch.path, "", {"patch", "--feed", "probe", "--export", "out", "--printer", pdf})));
    EXPECT_EQ(WEXITSTATUS(std::system(("qpdf --check '" + pdf + "' >/dev/null").c_str())), 0);
    int top = 0, bottom = 0;
    for (int p = 1; p <= pdf_page_count(pdf); p++) {
        const std::string text = pdf_layout_text(pdf, p, p);
        if (text.find("トナー転写用の銅箔面（左右反転・実寸）") != std::string::npos)
            top = p;
        if (text.find("トナー転写用の地板面（裏面・反転なし・実寸）") != std::string::npos) {
            bottom = p;
            EXPECT_NE(text.find("裏面（地板）・反転なし（トナー転写用）"), std::string::npos);
            EXPECT_NE(text.find("縮尺 1:1"), std::string::npos);
            EXPECT_NE(text.find("100 mm"), std::string::npos);
            EXPECT_EQ(text.find("拡大図"), std::string::npos);
        }
    }
    ASSERT_GT(top, 0);
    ASSERT_EQ(bottom, top + 1);

    // The drill file's hole, in the drawing's millimetres (y upwards, the
    // board's corners at +-(W/2 + margin), +-(L/2 + margin)).
    std::istringstream drl(read_file(scratch.path + "/out/patch/PTH.drl"));
    double hx = NAN, hy = NAN;
    for (std::string line; std::getline(drl, line);)
        if (std::sscanf(line.c_str(), "X%lfY%lf", &hx, &hy) == 2)
            break;
    ASSERT_TRUE(std::isfinite(hx) && std::isfinite(hy));
    const double x0 = -(W / 2 + margin), y1 = L / 2 + margin;

    // On the page (points, y downwards): the board's edge, and the ground
    // as one outline whose points off its edges are the cleared circle.
    const double PT = 72.0 / 25.4;
    bool unit_scale = false;
    const std::vector<PdfPath> paths = pdf_page_paths(pdf, bottom, unit_scale);
    EXPECT_TRUE(unit_scale);
    const PdfPath* edge = nullptr;
    const PdfPath* ground = nullptr;
    for (const PdfPath& p : paths) {
        if (p.closed && p.pts.size() == 4)
            edge = &p;
        if (p.closed && (!ground || p.pts.size() > ground->pts.size()))
            ground = &p;
    }
    ASSERT_TRUE(edge && ground);
    auto box = [](const std::vector<PdfPoint>& pts) {
        PdfPoint lo{1e9, 1e9}, hi{-1e9, -1e9};
        for (PdfPoint q : pts) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        return std::pair{lo, hi};
    };
    const auto [e0, e1] = box(edge->pts);
    EXPECT_NEAR((e1.x - e0.x) / PT, W + 2 * margin, 0.02);
    EXPECT_NEAR((e1.y - e0.y) / PT, L + 2 * margin, 0.02);
    const auto [g0, g1] = box(ground->pts);
    EXPECT_NEAR((g0.x - e0.x) / PT, clearance, 0.02);
    EXPECT_NEAR((e1.x - g1.x) / PT, clearance, 0.02);
    EXPECT_NEAR((g0.y - e0.y) / PT, clearance, 0.02);
    EXPECT_NEAR((e1.y - g1.y) / PT, clearance, 0.02);
    std::vector<PdfPoint> ring;
    for (PdfPoint q : ground->pts)
        if (q.x > g0.x + 0.01 && q.x < g1.x - 0.01 && q.y > g0.y + 0.01 && q.y < g1.y - 0.01)
            ring.push_back(q);
    ASSERT_GT(ring.size(), 16u);
    const auto [r0, r1] = box(ring);
    EXPECT_NEAR((r1.x - r0.x) / PT, 4.2, 0.02); // the cleared circle's diameter
    EXPECT_NEAR((r1.y - r0.y) / PT, 4.2, 0.02);
    EXPECT_NEAR(((r0.x + r1.x) / 2 - e0.x) / PT, hx - x0, 0.02);
    EXPECT_NEAR(((r0.y + r1.y) / 2 - e0.y) / PT, y1 - hy, 0.02);

    const std::string inset = scratch.path + "/inset.pdf";
    ASSERT_TRUE(ended_cleanly(run_tazu(scratch.path, "", {"patch", "--printer", inset})));
    EXPECT_EQ(pdf_layout_text(inset).find("地板面"), std::string::npos);
}

// The board's feed and its edge clearance from the command line: the probe
// board gets its drill file, the inset board none; a clearance the board's
// margin cannot take (or below 0) is refused, a feed that is neither a
// usage error.
TEST(Export, PatchBoardFeedAndClearanceFromTheCommandLine)
{
    ScratchDir scratch;
    TazuRun probe = run_tazu(scratch.path, "", {"patch", "--feed", "probe", "--export", "out"});
    ASSERT_TRUE(ended_cleanly(probe)) << probe.err;
    EXPECT_TRUE(is_file(scratch.path + "/out/patch/PTH.drl"));
    TazuRun inset = run_tazu(scratch.path, "", {"patch", "--export", "out", "--json"});
    ASSERT_TRUE(ended_cleanly(inset)) << inset.err;
    EXPECT_FALSE(is_file(scratch.path + "/out/patch-1/PTH.drl"));
    EXPECT_EQ(nlohmann::json::parse(inset.screen)["inputs"]["feed"], "inset");
    // The text of the design is the same whatever the board's feed; its
    // check after it is the feed's (a probe-fed board's note).
    auto design_text = [](const std::string& screen) {
        return screen.substr(0, screen.find(u8s(u8"*********  設計の点検")));
    };
    const std::string plain = run_tazu(scratch.path, "", {"patch"}).screen;
    EXPECT_EQ(design_text(plain), design_text(probe.screen));
    EXPECT_NE(design_text(plain), plain);
    EXPECT_EQ(plain.find(u8s(u8"プローブ給電の基板は")), std::string::npos);
    EXPECT_NE(probe.screen.find(u8s(u8"プローブ給電の基板は")), std::string::npos);

    // The board's margin is the ground's (16.66 mm) and the clearance: a
    // clearance of half that margin or more is one as wide as the ground.
    TazuRun wide = run_tazu(scratch.path, "", {"patch", "--edge-clearance", "17"});
    EXPECT_EQ(WEXITSTATUS(wide.status), 1);
    EXPECT_NE(wide.err.find("17.00 mm"), std::string::npos) << wide.err;
    EXPECT_TRUE(ended_cleanly(run_tazu(scratch.path, "", {"patch", "--edge-clearance", "16.5"})));
    EXPECT_TRUE(wide.screen.empty());
    TazuRun negative = run_tazu(scratch.path, "", {"patch", "--edge-clearance", "-0.1"});
    EXPECT_EQ(WEXITSTATUS(negative.status), 1);
    EXPECT_NE(negative.err.find("--edge-clearance"), std::string::npos) << negative.err;
    TazuRun coax = run_tazu(scratch.path, "", {"patch", "--feed", "coax"});
    EXPECT_EQ(WEXITSTATUS(coax.status), 2);
    EXPECT_TRUE(coax.screen.empty());
}

TEST(Export, FolderThatCannotBeMadeGetsOneMessage)
{
    ScratchDir scratch;
    std::ofstream(scratch.path + "/taken") << "a file, not a folder";
    TazuRun r = run_tazu(scratch.path, "", {"patch", "--export", "taken/out"});
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_FALSE(r.screen.empty()); // the design was made all the same
    int lines = 0;
    for (char c : r.err)
        lines += c == '\n';
    EXPECT_EQ(lines, 1) << r.err;
    EXPECT_NE(r.err.find("taken/out"), std::string::npos) << r.err;
}

TEST(Export, WallIsAThicknessAboveZero)
{
    ScratchDir scratch;
    for (const char* bad : {"0", "-1", "2mm", "inf"}) {
        TazuRun r =
            run_tazu(scratch.path, "", {"horn", "e-plane", "--export", "out", "--wall", bad});
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << bad;
        EXPECT_NE(r.err.find("usage: tazu"), std::string::npos) << bad;
    }
    TazuRun r = run_tazu(scratch.path, "", {"--wall", "0"});
    EXPECT_EQ(WEXITSTATUS(r.status), 2);

    // A wall thicker than the flange's rim: the walls' files, no solid, and
    // a line that says why.
    TazuRun thick =
        run_tazu(scratch.path, "", {"horn", "e-plane", "--export", "out", "--wall", "12"});
    ASSERT_TRUE(ended_cleanly(thick)) << thick.err;
    EXPECT_NE(thick.err.find("horn.stl"), std::string::npos) << thick.err;
    EXPECT_TRUE(is_file(scratch.path + "/out/horn-e-plane/wall-a.dxf"));
    EXPECT_FALSE(is_file(scratch.path + "/out/horn-e-plane/horn.stl"));
}

// A set cut short by the size limit or a full disk: one line that says
// why, and no folder under the design's name (nor a temporary one).
TEST(Export, ASetCutShortLeavesNoFolderUnderItsName)
{
    const std::vector<std::string> horn = {"horn", "pyramidal", "--gain", "25", "--export", "k1"};
    for (bool xfsz_ignored : {true, false}) {
        SCOPED_TRACE(std::string("a size limit of 2 kB, SIGXFSZ ") +
                     (xfsz_ignored ? "ignored" : "at its default"));
        ScratchDir scratch;
        // The walls' files are smaller; the flange's drawing (its holes' arcs),
        // the pattern's chart and horn.stl larger.
        TazuRun r = run_with_file_limit(TAZU_BINARY, scratch.path, "", horn, 2048, xfsz_ignored);
        one_line_saying(r, "k1/horn-pyramidal/flange.dxf");
        EXPECT_NE(r.err.find("ファイルが大きすぎます"), std::string::npos) << r.err;
        EXPECT_EQ(names_in(scratch.path + "/k1"), std::set<std::string>{});
        // The next set takes the name.
        TazuRun next = run_tazu(scratch.path, "", horn);
        EXPECT_TRUE(ended_cleanly(next)) << next.err;
        EXPECT_EQ(names_in(scratch.path + "/k1"), std::set<std::string>{"horn-pyramidal"});
        EXPECT_EQ(names_in(scratch.path + "/k1/horn-pyramidal").size(), 8u);
    }
    // A disk of 24 kB, a page of it taken: the patch's eight files do not
    // fit, each taking a page of 4 kB.  The file out/patch stays as it is.
    SmallDiskRun full =
        run_on_small_disk(TAZU_BINARY, 24, "mkdir out && : > out/patch && echo x > x", "",
                          {"patch", "--export", "out"});
    if (!full.mounted) {
        std::printf("no small filesystem could be mounted here (%s): the full disk is not "
                    "tried\n",
                    full.run.err.c_str());
        return;
    }
    one_line_saying(full.run, "ディスクに空きがありません");
    EXPECT_EQ(full.left, (std::vector<std::string>{"out/", "out/patch 0", "x 2"}));
}

// A run writing set after set, killed at moments from the first set to
// past the last: every folder under a design's name holds its whole set,
// and nothing else is left but a hidden temporary folder.
TEST(Export, AKilledRunLeavesOnlyWholeSetsUnderTheirNames)
{
    const std::vector<std::string> files = {"patch.svg",       "patch.dxf",       "F_Cu.gbr",
                                            "B_Cu.gbr",        "F_Mask.gbr",      "B_Mask.gbr",
                                            "Edge_Cuts.gbr",   "patch.gbrjob",    "patch.kicad_mod",
                                            "patch.kicad_pcb", "patch.kicad_pro", "pattern.svg"};
    ScratchDir reference;
    ASSERT_TRUE(ended_cleanly(run_tazu(reference.path, "", {"patch", "--export", "."})));
    std::string keys;
    for (int i = 0; i < 60; i++)
        keys += "4\r\r\r\ry\r";
    keys += "99\r";
    for (int sig : {SIGTERM, SIGKILL})
        for (int ms : {0, 5, 20, 60, 150, 400}) {
            SCOPED_TRACE("signal " + std::to_string(sig) + " at " + std::to_string(ms) + " ms");
            ScratchDir d;
            int in[2];
            ASSERT_EQ(pipe(in), 0);
            const pid_t pid = fork();
            if (pid == 0) {
                dup2(in[0], 0);
                close(in[1]);
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                if (chdir(d.path.c_str()) != 0)
                    _exit(126);
                execl(TAZU_BINARY, "tazu", "--export", "out", "--printer", "/dev/null",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            close(in[0]);
            ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
            close(in[1]);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            kill(pid, sig);
            waitpid(pid, nullptr, 0);
            int temps = 0;
            for (const std::string& f : names_in(d.path + "/out")) {
                if (f.compare(0, 11, ".patch.tmp-") == 0) {
                    temps++;
                    continue;
                }
                EXPECT_TRUE(f == "patch" || f.compare(0, 6, "patch-") == 0) << f;
                EXPECT_EQ(names_in(d.path + "/out/" + f),
                          std::set<std::string>(files.begin(), files.end()))
                    << f;
                for (const std::string& name : files)
                    EXPECT_EQ(read_file(d.path + "/out/" + f + "/" + name).size(),
                              read_file(reference.path + "/patch/" + name).size())
                        << f << "/" << name;
            }
            EXPECT_LE(temps, 1);
        }
}

} // namespace
} // namespace tazu::test
