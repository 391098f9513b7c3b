// The real binary prints a default design of every family to a PDF, checked
// from the outside with poppler's tools: the report's lines on A4 pages, a
// page or more of each full-scale template after them, the horn walls drawn
// to the design's millimetres, and an existing document never overwritten.
#include "tables/encoding.h"
#include "tests/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using namespace tazu::test;
using tazu::cp932_from_utf8;
using tazu::utf8_from_cp932;

constexpr double PT = 72.0 / 25.4; // points per millimetre

// A line with every run of blanks (ASCII or ideographic) as one space and
// none at either end: pdftotext lays the characters out again by their
// positions, so only the runs' places are certain, not their lengths.
std::string loose(const std::string& line)
{
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < line.size(); i++) {
        bool sp = line[i] == ' ' || line[i] == '\t' || line[i] == '\r';
        if (line.compare(i, 3, "\xE3\x80\x80") == 0) {
            sp = true;
            i += 2;
        }
        if (sp) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out.push_back(' ');
        blank = false;
        out.push_back(line[i]);
    }
    return out;
}

// The report's lines as a printer puts them on paper: "\r\n", "\n" and "\f"
// end a line; blank lines left out.
std::vector<std::string> paper_lines(const std::string& utf8)
{
    std::vector<std::string> lines;
    std::string cur;
    for (char c : utf8 + "\n") {
        if (c == '\n' || c == '\f') {
            if (!loose(cur).empty())
                lines.push_back(loose(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    return lines;
}

// Pages of paper at the least: each "\f" ends one, and a report's last page
// is its last line that is not blank.
int paper_pages(const std::string& bytes)
{
    int pages = 0;
    std::istringstream in(bytes);
    std::string page;
    while (std::getline(in, page, '\f'))
        if (page.find_first_not_of(" \r\n") != std::string::npos)
            pages++;
    return pages;
}

// The document's pages as pdftotext lays them out, each as its non-blank
// lines.
std::vector<std::vector<std::string>> pdf_pages(const std::string& pdf)
{
    std::string text = pdf_layout_text(pdf);
    std::vector<std::vector<std::string>> pages;
    std::istringstream in(text);
    std::string page;
    while (std::getline(in, page, '\f')) {
        pages.push_back(paper_lines(page));
    }
    // pdftotext ends every page with a form feed: nothing follows the last.
    if (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

bool starts_with(const std::string& s, const std::string& head)
{
    return s.compare(0, head.size(), head) == 0;
}

// The first page whose first line starts with one of the names, or -1.
int first_page_named(const std::vector<std::vector<std::string>>& pages,
                     const std::vector<std::string>& names)
{
    for (std::size_t p = 0; p < pages.size(); p++)
        for (const std::string& n : names)
            if (!pages[p].empty() && starts_with(pages[p][0], loose(n)))
                return static_cast<int>(p);
    return -1;
}

// ---- drawn paths --------------------------------------------------------------

double dist_mm(PdfPoint a, PdfPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y) / PT;
}

// A number printed after label in text (blanks and "=" between), or NaN.
double number_after(const std::string& text, const std::string& label)
{
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return NAN;
    at += label.size();
    while (at < text.size() && (text[at] == ' ' || text[at] == '='))
        at++;
    char* stop = nullptr;
    double v = std::strtod(text.c_str() + at, &stop);
    return stop == text.c_str() + at ? NAN : v;
}

// ---- the tests --------------------------------------------------------------

class PdfOnPipes : public ::testing::Test
{
  protected:
    // The same keys printed once to a plain file and once to a PDF: the
    // plain report in UTF-8 and the PDF's path.
    std::string print_both(const std::string& name, const std::string& keys, std::string& pdf)
    {
        TazuRun plain = run_tazu(dir, keys, {"--printer", name + ".prn"});
        TazuRun paged = run_tazu(dir, keys, {"--printer", name + ".pdf"});
        EXPECT_TRUE(ended_cleanly(plain)) << plain.status;
        EXPECT_TRUE(ended_cleanly(paged)) << paged.status;
        pdf = dir + "/" + name + ".pdf";
        bytes = read_file(dir + "/" + name + ".prn");
        return utf8_from_cp932(bytes);
    }

    ScratchDir scratch;
    std::string dir = scratch.path;
    std::string bytes; // the plain report's code page 932 bytes
};

struct Family {
    const char* what;
    const char* keys;                  // from the menu to the end of input
    std::vector<const char8_t*> names; // the templates, in their order
};

TEST_F(PdfOnPipes, EveryFamilyPrintsItsReportAndTemplates)
{
    const Family families[] = {
        {"dish",
         "1\r\r\r\r\r\ry\r\x1b",
         {u8"パラボラ面のプロフィール型板（中心から縁まで）",
          u8"フィードホーン（円管）の壁の展開図（1枚）"}},
        {"cassegrain",
         "2\r\r\r\r\r\r\r\ry\r\x1b",
         {u8"副反射鏡のプロフィール型板（頂点から縁まで）",
          u8"パラボラ面のプロフィール型板（中心から縁まで）", u8"フィードホーンの壁 Ａ面（2枚）",
          u8"フィードホーンの壁 Ｂ面（2枚）",
          u8"ホーンのフランジ（導波管部の後ろ、短絡板を兼ねる、1枚）"}},
        {"pyramidal",
         "3\r10\r20\r\r1\r\r\r\r\ry\r\x1b",
         {u8"角型ホーンの壁 Ａ面（2枚）", u8"角型ホーンの壁 Ｂ面（2枚）",
          u8"ホーンのフランジ（導波管部の後ろ、短絡板を兼ねる、1枚）"}},
        // At 10 dB the cone's slant is shorter than its radius: no pattern.
        {"conical",
         "3\r10\r20\r\r2\ry\r\x1b",
         {u8"円錐ホーンの展開図（1枚）",
          u8"ホーンのフランジ（導波管部の後ろ、短絡板を兼ねる、1枚）"}},
        {"e-sectoral",
         "3\r\r\r\r3\r\ry\r\x1b",
         {u8"扇形Ｅ面型ホーンの壁 Ａ面（2枚）", u8"扇形Ｅ面型ホーンの壁 Ｂ面（2枚）",
          u8"ホーンのフランジ（導波管部の後ろ、短絡板を兼ねる、1枚）"}},
        {"h-sectoral",
         "3\r\r\r\r4\r\ry\r\x1b",
         {u8"扇形Ｈ面型ホーンの壁 Ａ面（2枚）", u8"扇形Ｈ面型ホーンの壁 Ｂ面（2枚）",
          u8"ホーンのフランジ（導波管部の後ろ、短絡板を兼ねる、1枚）"}},
        {"patch",
         "4\r\r\r\ry\r\x1b",
         {u8"パッチのパターン（銅箔面・実寸）", u8"トナー転写用の銅箔面（左右反転・実寸）"}},
        {"offset",
         "5\r\r\r\ry\r\x1b",
         {u8"オフセットパラボラの断面図（軸を含む面）", u8"フィードホーンの壁 Ａ面（2枚）",
          u8"フィードホーンの壁 Ｂ面（2枚）",
          u8"ホーンのフランジ（導波管部の後ろ、短絡板を兼ねる、1枚）"}},
    };
    const std::string note = loose(u8s(u8"100% (実寸) で印刷して下さい"));
    for (const Family& f : families) {
        SCOPED_TRACE(f.what);
        std::string pdf;
        std::vector<std::string> report = paper_lines(print_both(f.what, f.keys, pdf));
        ASSERT_FALSE(report.empty());
        std::vector<std::string> names;
        for (const char8_t* n : f.names)
            names.push_back(u8s(n));

        // The report's pages come first and hold every line of it, in order.
        std::vector<std::vector<std::string>> pages = pdf_pages(pdf);
        int first = first_page_named(pages, names);
        ASSERT_GE(first, 1);
        std::vector<std::string> text;
        for (int p = 0; p < first; p++)
            text.insert(text.end(), pages[p].begin(), pages[p].end());
        EXPECT_EQ(text, report);

        // Then the templates, every page headed by its name, each template
        // in turn, a page or more each, with the note to print at 100 %
        // and a shape drawn; then the builder's check on a page of its own,
        // the build sheet on the next, last the radiation pattern's chart
        // (a graph: no note of size).
        std::size_t next = 0, checks = 0, sheets = 0, patterns = 0;
        for (std::size_t p = first; p < pages.size(); p++) {
            ASSERT_FALSE(pages[p].empty()) << "page " << p + 1;
            const std::string& head = pages[p][0];
            if (starts_with(head, loose(u8s(u8"設計の点検")))) {
                EXPECT_EQ(next, names.size()) << "page " << p + 1;
                EXPECT_EQ(p + 3, pages.size());
                checks++;
                continue;
            }
            if (starts_with(head, loose(u8s(u8"製作寸法")))) {
                EXPECT_EQ(checks, 1u) << "page " << p + 1;
                EXPECT_EQ(p + 2, pages.size());
                // Each figure says what computed it.
                std::size_t sourced = 0;
                for (const std::string& l : pages[p])
                    for (const char8_t* from : {u8"（設計）", u8"（点検）"})
                        sourced += l.find(loose(u8s(from))) != std::string::npos;
                EXPECT_GT(sourced, 0u) << "page " << p + 1;
                sheets++;
                continue;
            }
            if (starts_with(head, loose(u8s(u8"放射パターン")))) {
                EXPECT_EQ(sheets, 1u) << "page " << p + 1;
                EXPECT_EQ(p + 1, pages.size());
                std::string all;
                for (const std::string& l : pages[p])
                    all += l + "\n";
                EXPECT_EQ(all.find(note), std::string::npos) << all;
                for (const char8_t* legend : {u8"E 面", u8"H 面", u8"3 dB ビーム幅", u8"-10 dB"})
                    EXPECT_NE(all.find(loose(u8s(legend))), std::string::npos) << all;
                patterns++;
                continue;
            }
            if (next < names.size() && starts_with(head, loose(names[next])))
                next++;
            ASSERT_GT(next, 0u);
            EXPECT_TRUE(starts_with(head, loose(names[next - 1])))
                << "page " << p + 1 << ": " << head;
            // A template without a shape says why ("... ません") in its caption.
            bool noted = false, refused = false;
            for (const std::string& l : pages[p]) {
                noted = noted || l.find(note) != std::string::npos;
                refused = refused || l.find(u8s(u8"ません")) != std::string::npos;
            }
            EXPECT_TRUE(noted) << "page " << p + 1;
            EXPECT_FALSE(refused) << "page " << p + 1;
        }
        EXPECT_EQ(next, names.size());
        EXPECT_EQ(checks, 1u);
        EXPECT_EQ(sheets, 1u);
        EXPECT_EQ(patterns, 1u);

        // Every page A4 portrait, as many as laid out, no fewer than the
        // report's sheets, one a template and the check.
        std::string info = command_output("pdfinfo -f 1 -l 9999 '" + pdf + "'");
        std::size_t at = info.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info;
        int count = std::atoi(info.c_str() + at + 6);
        EXPECT_EQ(count, static_cast<int>(pages.size()));
        EXPECT_GE(count, paper_pages(bytes) + static_cast<int>(names.size()) + 3);
        std::size_t a4 = 0;
        for (at = 0; (at = info.find("595.276 x 841.89 pts (A4)", at)) != std::string::npos; at++)
            a4++;
        EXPECT_EQ(a4, static_cast<std::size_t>(count)) << info;
    }
}

TEST_F(PdfOnPipes, HornWallsAreDrawnToTheDesignsMillimetres)
{
    struct Wall {
        const char8_t* name;
        double bottom, top, height, edge; // mm; height or edge 0 when not given
    };
    // The pyramidal horn of 20 dB and the Cassegrain feed, each wall with
    // the figures its report prints.
    std::string pdf_pyr, pdf_cas;
    std::string pyr = print_both("pyramidal", "3\r10\r20\r\r1\r\r\r\r\ry\r\x1b", pdf_pyr);
    std::string cas = print_both("cassegrain", "2\r\r\r\r\r\r\r\ry\r\x1b", pdf_cas);
    double a = number_after(pyr, " A = "), b = number_after(pyr, " B = ");
    double x = number_after(pyr, "X="), y = number_after(pyr, "Y=");
    double ha = number_after(pyr, u8s(u8"Ａ面に直角な長さは"));
    double hb = number_after(pyr, u8s(u8"Ｂ面に直角な長さは"));
    double ca = NAN, cedge = NAN, ctop = NAN;
    std::size_t sheet = cas.find(u8s(u8"板取り寸法は"));
    ASSERT_NE(sheet, std::string::npos);
    ASSERT_EQ(
        std::sscanf(cas.c_str() + cas.find('\n', sheet), "%lfmm %lfmm %lfmm", &ca, &cedge, &ctop),
        3);
    const struct {
        std::string pdf;
        Wall wall;
    } cases[] = {
        {pdf_pyr, {u8"角型ホーンの壁 Ａ面（2枚）", a, x, ha, 0}},
        {pdf_pyr, {u8"角型ホーンの壁 Ｂ面（2枚）", b, y, hb, 0}},
        {pdf_cas, {u8"フィードホーンの壁 Ａ面（2枚）", ca, ctop, 0, cedge}},
    };
    for (const auto& c : cases) {
        const Wall& w = c.wall;
        SCOPED_TRACE(u8s(w.name));
        ASSERT_TRUE(w.bottom > 0 && w.top > 0 && (w.height > 0 || w.edge > 0));
        int page = first_page_named(pdf_pages(c.pdf), {u8s(w.name)});
        ASSERT_GE(page, 1);
        bool unit_scale = false;
        std::vector<PdfPath> paths = pdf_page_paths(c.pdf, page + 1, unit_scale);
        EXPECT_TRUE(unit_scale);
        // The cut outline: aperture side, the tab's two corners, waveguide
        // side; corners 0, 1, 4, 5 are the trapezoid's.
        const PdfPath* cut = nullptr;
        for (const PdfPath& p : paths)
            if (p.closed && p.pts.size() == 6)
                cut = &p;
        ASSERT_NE(cut, nullptr);
        const std::vector<PdfPoint>& q = cut->pts;
        EXPECT_NEAR(q[0].y, q[1].y, 0.01); // level on the page
        EXPECT_NEAR(q[4].y, q[5].y, 0.01);
        EXPECT_NEAR(dist_mm(q[0], q[1]), w.bottom, 0.1);
        EXPECT_NEAR(dist_mm(q[4], q[5]), w.top, 0.1);
        if (w.height > 0) {
            EXPECT_NEAR(std::fabs(q[0].y - q[5].y) / PT, w.height, 0.1);
        }
        if (w.edge > 0) {
            EXPECT_NEAR(dist_mm(q[0], q[5]), w.edge, 0.1);
            EXPECT_NEAR(dist_mm(q[1], q[4]), w.edge, 0.1);
        }
    }
}

TEST_F(PdfOnPipes, AnExistingDocumentIsNeverOverwritten)
{
    const std::string mine = std::string("%PDF-1.4 not tazu's\n\0\x01\x02", 23);
    {
        std::ofstream(dir + "/x.pdf", std::ios::binary) << mine;
    }
    const std::string patch = "4\r\r\r\ry\r\x1b";
    std::string first;
    for (const char* next : {"x-1.pdf", "x-2.pdf"}) {
        SCOPED_TRACE(next);
        TazuRun r = run_tazu(dir, patch, {"--printer", "x.pdf"});
        EXPECT_TRUE(ended_cleanly(r)) << r.status;
        EXPECT_NE(
            r.screen.find(u8s(u8"\nx.pdf は既にあるので、") + next + u8s(u8" に出力します\n")),
            std::string::npos)
            << r.screen;
        std::vector<std::vector<std::string>> pages = pdf_pages(dir + "/" + next);
        // The report, its template and its copper for toner transfer, check,
        // build sheet, pattern.
        ASSERT_EQ(pages.size(), 6u);
        EXPECT_EQ(pages[0][0], loose(u8s(u8"パッチアンテナ　設計　プログラム")));
        if (first.empty())
            first = read_file(dir + "/x-1.pdf");
    }
    EXPECT_EQ(read_file(dir + "/x.pdf"), mine);
    EXPECT_EQ(read_file(dir + "/x-1.pdf"), first);
    // Nothing else is left in the directory.
    std::set<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                files.insert(e->d_name);
        closedir(d);
    }
    EXPECT_EQ(files, (std::set<std::string>{"x.pdf", "x-1.pdf", "x-2.pdf"}));
}

TEST_F(PdfOnPipes, AnyOtherDestinationGetsTheByteStream)
{
    // Named like a PDF but not ending in .pdf: the printer's bytes as they are.
    TazuRun r = run_tazu(dir, "4\r\r\r\ry\r\x1b", {"--printer", "x.pdf.txt"});
    EXPECT_TRUE(ended_cleanly(r)) << r.status;
    EXPECT_EQ(read_file(dir + "/x.pdf.txt"),
              cp932_from_utf8(u8s(u8"\nパッチアンテナ　設計　プログラム\n"
                                  u8"\n                    周波数は =  5.76GHz"
                                  u8"\n     プリント基盤の誘電率は　=  2.15 "
                                  u8"\n       プリント基盤の厚さは　=  0.80 mm"
                                  u8"\n       パッチアンテナの幅は　= 20.75 mm"
                                  u8"\n     パッチアンテナの長さは　= 17.34 mm"
                                  u8"\n    エッジのインピーダンスは = 180.16 Ohm"
                                  u8"\n中心からフィードポイント迄は =  3.06 mm\n")));
}

// A dish's profile on paper: the whole listing on one page where it fits
// (a dish whose last row used to spill alone onto a page of its own), split
// otherwise with at least three rows a page, each under the column heads;
// every row once, in order.
TEST(PdfTables, TheProfileKeepsItsRowsTogetherRoundAPageBreak)
{
    ScratchDir scratch;
    // 38 rows fill the first page under the report's lines; 39 to 61 fit
    // on a page of their own, 76 and 101 take two and three.
    for (int D : {74, 76, 78, 122, 150, 200}) {
        SCOPED_TRACE("diameter " + std::to_string(D));
        const std::string pdf = scratch.path + "/d" + std::to_string(D) + ".pdf";
        ASSERT_TRUE(ended_cleanly(
            run_tazu(scratch.path, "",
                     {"dish", "--diameter", std::to_string(D), "--step", "1", "--printer", pdf})));
        const int R = D / 2, rows = R + 1;
        std::vector<int> xs, per_page;
        for (int p = 1; p <= pdf_page_count(pdf); p++) {
            std::istringstream text(pdf_layout_text(pdf, p, p));
            int here = 0;
            bool heads = false;
            for (std::string line; std::getline(text, line);) {
                heads = heads || line.find("中心からの寸法") != std::string::npos;
                double x = 0, y = 0;
                char rest = 0;
                if (std::sscanf(line.c_str(), " %lf %lf %c", &x, &y, &rest) == 2 &&
                    line.find('.') != std::string::npos) {
                    xs.push_back(static_cast<int>(std::lround(x)));
                    here++;
                }
            }
            if (here > 0) {
                EXPECT_TRUE(heads) << "page " << p;
                per_page.push_back(here);
            }
        }
        ASSERT_EQ(static_cast<int>(xs.size()), rows);
        for (int i = 0; i < rows; i++)
            EXPECT_EQ(xs[static_cast<std::size_t>(i)], i);
        for (int n : per_page)
            EXPECT_GE(n, 3);
        if (rows <= 61 - 4) {
            EXPECT_EQ(per_page.size(), 1u);
        }
    }
}

} // namespace
