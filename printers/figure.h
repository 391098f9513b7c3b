// A drawing at true size, the one shape record every printer and file
// writer takes: outlines, labels and marks in millimetres.
#pragma once

#include <string>
#include <vector>

namespace tazu
{

// A shape to print at true size beside a report (a template to cut or check
// against): outlines and marks in millimetres, x to the right, y upwards.
// A byte-stream printer has no use for it; a page printer draws it 1:1.
struct FigurePoint {
    double x, y;
};
struct FigurePath {
    std::vector<FigurePoint> points;
    bool closed = false; // join the last point to the first
    bool dashed = false; // a fold or reference line rather than a cut
    bool filled = false; // an area (copper, toner) rather than an edge
};
struct FigureLabel {
    FigurePoint at;
    std::string text; // code page 932
};
struct Figure {
    std::string name;    // code page 932, e.g. the part to cut
    std::string caption; // code page 932, the design's key figures
    std::vector<FigurePath> paths;
    std::vector<FigureLabel> labels;
    std::vector<FigurePoint> crosses; // points marked with a small cross
};

} // namespace tazu
