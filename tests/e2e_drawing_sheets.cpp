// The drawings' sheets as printed, read back with poppler: the words of
// every template (pdftotext -bbox) against the lines drawn on the same page
// (pdftocairo's strokes): no label crosses a cut, fold or mark line of its
// drawing, none is cut by a sheet's edge or hidden under the neighbour taped
// over it, and no alignment mark touches a cut line.
#include "tests/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace tazu::test;

constexpr double PT = 72.0 / 25.4; // points per millimetre

// A stroked piece of line on the page, points, y down.
struct Stroke {
    double width;
    bool dashed;
    double grey;
    bool curve;
    double x0, y0, x1, y1;
    double length() const { return std::hypot(x1 - x0, y1 - y0); }
};

std::vector<Stroke> page_strokes(const std::string& pdf, int page)
{
    std::istringstream in(command_output("/usr/bin/python3 " TAZU_READERS "/pdf_lines.py '" + pdf +
                                         "' " + std::to_string(page)));
    std::vector<Stroke> out;
    Stroke s;
    std::string dashes;
    int curve;
    while (in >> s.width >> dashes >> s.grey >> curve >> s.x0 >> s.y0 >> s.x1 >> s.y1) {
        s.dashed = dashes != "none";
        s.curve = curve != 0;
        out.push_back(s);
    }
    return out;
}

// The drawings' lines are 0.15 mm wide and black (the white rim of a cross
// on copper is wider); frames, leaders and alignment marks 0.1 mm.
bool drawing_line(const Stroke& s)
{
    return std::fabs(s.width - 0.15 * PT) < 0.03 && s.grey < 0.01;
}
bool thin_line(const Stroke& s)
{
    return std::fabs(s.width - 0.1 * PT) < 0.03 && s.grey < 0.01;
}

struct Rect {
    double x0, y0, x1, y1;
};

// Liang-Barsky: the segment passes through the rectangle.
bool meets(const Stroke& s, const Rect& r)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x0 - r.x0, r.x1 - s.x0, s.y0 - r.y0, r.y1 - s.y0};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The word's box, less what the two readers may differ by (poppler's
// drawing of a page is scaled by some thousandths against its text).
Rect inner(const PdfWord& w)
{
    const double by = 0.6;
    return {w.x0 + by, w.y0 + by, w.x1 - by, w.y1 - by};
}

bool straddles_x(const PdfWord& w, double x)
{
    return w.x0 + 0.6 < x && x < w.x1 - 0.6;
}
bool straddles_y(const PdfWord& w, double y)
{
    return w.y0 + 0.6 < y && y < w.y1 - 0.6;
}

struct Design {
    const char* what;
    std::vector<std::string> args;
};

TEST(DrawingSheets, LabelsClearOfLinesAndSeamsMarksClearOfCuts)
{
    const Design designs[] = {
        {"dish 600 mm", {"dish"}},
        {"dish 1200 mm, tiled", {"dish", "--diameter", "1200"}},
        {"dish 2000 mm, many sheets", {"dish", "--diameter", "2000", "--fd", "0.4"}},
        {"cassegrain", {"cassegrain"}},
        {"cassegrain 1200 mm, tiled",
         {"cassegrain", "--diameter", "1200", "--sub-diameter", "200"}},
        {"pyramidal horn 10 dB", {"horn", "pyramidal"}},
        {"pyramidal horn 20 dB", {"horn", "pyramidal", "--gain", "20"}},
        {"pyramidal horn 25 dB, tiled walls", {"horn", "pyramidal", "--gain", "25"}},
        {"conical horn 20 dB (R 193.95 mm)", {"horn", "conical", "--gain", "20"}},
        {"conical horn 25 dB, tiled", {"horn", "conical", "--gain", "25"}},
        {"E-plane sectoral horn", {"horn", "e-plane"}},
        {"H-plane sectoral horn (narrow B wall)", {"horn", "h-plane"}},
        {"patch 10 GHz", {"patch", "--freq", "10"}},
        {"patch 2.45 GHz", {"patch", "--freq", "2.45"}},
        {"patch fed by a probe", {"patch", "--freq", "5.8", "--feed", "probe"}},
        {"pyramidal horn as built", {"horn", "pyramidal", "--gain", "15", "--build", "checked"}},
        {"offset", {"offset"}},
        {"offset, deep and wide", {"offset", "--major", "900", "--minor", "700", "--depth", "90"}},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.what);
        ScratchDir dir;
        std::vector<std::string> args = d.args;
        args.insert(args.end(), {"--printer", "s.pdf"});
        TazuRun r = run_tazu(dir.path, "", args, 120);
        ASSERT_TRUE(ended_cleanly(r)) << r.status << r.err;
        const std::string pdf = dir.path + "/s.pdf";
        int drawing_pages = 0, labels_seen = 0, marks_seen = 0;
        for (int page = 1; page <= pdf_page_count(pdf); page++) {
            std::vector<PdfWord> words = pdf_page_words(pdf, page);
            // A drawing's sheet: a header ending in its scale (and, tiled,
            // how to tape it), a footer with the note to print at 100 %.
            double top = 0.0, bottom = 0.0;
            for (const PdfWord& w : words) {
                if (top == 0.0 && (w.text.find("貼る") != std::string::npos || w.text == "1:1"))
                    top = w.y1;
                if (w.text.compare(0, 4, "100%") == 0)
                    bottom = bottom == 0.0 ? w.y0 : std::min(bottom, w.y0);
            }
            if (top == 0.0 || bottom == 0.0)
                continue;
            drawing_pages++;
            SCOPED_TRACE("page " + std::to_string(page));
            const std::vector<Stroke> strokes = page_strokes(pdf, page);
            // A tiled sheet's frame (where it is cut) and the dotted lines
            // where its neighbours' frames go.
            std::vector<double> frame_x, frame_y, seam_x, seam_y;
            for (const Stroke& s : strokes) {
                const bool upright = std::fabs(s.x1 - s.x0) < 0.01,
                           across = std::fabs(s.y1 - s.y0) < 0.01;
                if (thin_line(s) && !s.dashed && !s.curve && s.length() > 100.0 * PT) {
                    if (upright)
                        frame_x.push_back(s.x0);
                    if (across)
                        frame_y.push_back(s.y0);
                }
                if (s.dashed && s.grey > 0.3 && s.grey < 0.6) {
                    if (upright)
                        seam_x.push_back(s.x0);
                    if (across)
                        seam_y.push_back(s.y0);
                }
            }
            Rect window{0.0, top, 1e9, bottom};
            if (!frame_x.empty() && !frame_y.empty()) {
                window = {*std::min_element(frame_x.begin(), frame_x.end()),
                          *std::min_element(frame_y.begin(), frame_y.end()),
                          *std::max_element(frame_x.begin(), frame_x.end()),
                          *std::max_element(frame_y.begin(), frame_y.end())};
            }
            for (const PdfWord& w : words) {
                if (w.y0 < top || w.y1 > bottom)
                    continue; // the header or the footer
                // Wholly off this sheet's window: not printed here.
                if (w.x1 <= window.x0 || w.x0 >= window.x1 || w.y1 <= window.y0 ||
                    w.y0 >= window.y1)
                    continue;
                labels_seen++;
                EXPECT_FALSE(straddles_x(w, window.x0) || straddles_x(w, window.x1) ||
                             straddles_y(w, window.y0) || straddles_y(w, window.y1))
                    << "cut by the sheet's edge: " << w.text;
                for (double x : seam_x)
                    EXPECT_FALSE(straddles_x(w, x)) << "under the neighbour's edge: " << w.text;
                for (double y : seam_y)
                    EXPECT_FALSE(straddles_y(w, y)) << "under the neighbour's edge: " << w.text;
                for (const Stroke& s : strokes)
                    if (drawing_line(s) && meets(s, inner(w))) {
                        ADD_FAILURE()
                            << "\"" << w.text << "\" at " << w.x0 / PT << ", " << w.y0 / PT
                            << " mm crosses a " << (s.dashed ? "fold or mark" : "cut")
                            << " line from " << s.x0 / PT << ", " << s.y0 / PT << " to "
                            << s.x1 / PT << ", " << s.y1 / PT << " mm";
                        break;
                    }
            }
            // The alignment marks on this sheet: each circle's pieces of
            // curve, gathered by centre; its cross reaches 3.5 mm out.
            std::vector<Rect> circles;
            for (const Stroke& s : strokes) {
                if (!(s.curve && thin_line(s)))
                    continue;
                bool joined = false;
                for (Rect& c : circles)
                    if (std::fabs(s.x0 - (c.x0 + c.x1) / 2) < 4.0 * PT &&
                        std::fabs(s.y0 - (c.y0 + c.y1) / 2) < 4.0 * PT) {
                        c = {std::min({c.x0, s.x0, s.x1}), std::min({c.y0, s.y0, s.y1}),
                             std::max({c.x1, s.x0, s.x1}), std::max({c.y1, s.y0, s.y1})};
                        joined = true;
                        break;
                    }
                if (!joined)
                    circles.push_back({std::min(s.x0, s.x1), std::min(s.y0, s.y1),
                                       std::max(s.x0, s.x1), std::max(s.y0, s.y1)});
            }
            for (const Rect& c : circles) {
                const double cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2, arm = 3.5 * PT;
                if (cx < window.x0 || cx > window.x1 || cy < window.y0 || cy > window.y1)
                    continue; // clipped away on this sheet
                marks_seen++;
                const Rect mark{cx - arm + 0.6, cy - arm + 0.6, cx + arm - 0.6, cy + arm - 0.6};
                for (const Stroke& s : strokes)
                    if (drawing_line(s) && !s.dashed && meets(s, mark)) {
                        ADD_FAILURE() << "alignment mark at " << cx / PT << ", " << cy / PT
                                      << " mm on a cut line";
                        break;
                    }
            }
        }
        EXPECT_GT(drawing_pages, 0);
        EXPECT_GT(labels_seen, 0);
        if (d.what == std::string("dish 1200 mm, tiled")) {
            EXPECT_GT(marks_seen, 0);
        }
    }
}

} // namespace
