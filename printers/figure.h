// A drawing at true size, the one shape record every printer and file
// writer takes: outlines, labels and marks in millimetres; and the solid of a
// part to print in 3D.
#pragma once

#include <cstddef>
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

// What a line is for.  The file writers keep the kinds apart (layers,
// groups) so that an axis or a ray never reaches a cutter as an edge.
enum class LineKind {
    CUT,    // an edge to cut along: solid
    FOLD,   // a line to fold or bend along: dashed
    MARK,   // a reference: axis, ray, tick, centre line, dimension
    COPPER, // the edge of copper on a board (an area when filled)
    PAD,    // copper where a connector is soldered on (an area)
    PLOT,   // a graph's own line (a chart's curves, grid and text): never cut
};

// A run of a path's points that lies on a circle: points[first] to
// points[last] about centre, sweeping `sweep` radians (anticlockwise
// positive).  The points stay the path's true shape; a writer that knows
// arcs may send the run as one arc.
struct FigureArc {
    std::size_t first, last;
    FigurePoint centre;
    double radius;
    double sweep;
};

// How a chart's curve is stroked, whatever its kind; KIND: as the kind says.
enum class Stroke { KIND, SOLID, DASHED, DOTTED };

struct FigurePath {
    std::vector<FigurePoint> points;
    bool closed = false; // join the last point to the first
    bool filled = false; // an area (copper, toner) rather than an edge
    LineKind kind = LineKind::CUT;
    std::vector<FigureArc> arcs = {}; // in the order of the points, not overlapping
    Stroke stroke = Stroke::KIND;
    double width = 0.0; // mm; 0: the width of every drawing's lines
};
struct FigureLabel {
    FigurePoint at;
    std::string text; // UTF-8
};
struct FigureCircle {
    FigurePoint centre;
    double diameter;
};

// A pad of a board where a part is soldered: a rectangle of copper on the
// top or the bottom face, or a round pad on both faces round a plated hole.
struct BoardPad {
    std::string number; // the part's pin: "1" the signal, "2" ground; "" a tab
                        // that only holds the part, joined to nothing
    FigurePoint centre;
    double width = 0.0, height = 0.0; // along x and y; a plated hole's pad: its diameter
    bool bottom = false;              // on the bottom face rather than the top
    double drill = 0.0;               // the plated hole through the board; 0: none
};

// An outline on one face of a board: the room a part takes, its body.
struct BoardOutline {
    std::vector<FigurePoint> points; // closed
    bool bottom = false;
};

// What a fab house needs of a board beyond its drawing (whose COPPER areas
// are the top copper and whose CUT outline is the board's edge): the
// ground on the bottom face, the connector's pads (the solder mask open
// over each), the parts' bodies and the room they take.  Empty for a drawing
// that is no finished board: its ground is then the whole board.
struct BoardLayers {
    double edge_clearance = 0.0;              // copper kept back from the board's edge, mm
    double mask_expansion = 0.0;              // a pad's mask opening beyond the pad, each side
    std::vector<FigurePoint> ground;          // the bottom copper's outline, closed
    std::vector<FigureCircle> ground_cleared; // holes in the ground round a probe
    std::vector<BoardPad> pads;
    std::vector<BoardOutline> bodies;     // the parts' outlines for the fab drawing
    std::vector<BoardOutline> courtyards; // the room the parts take on each face
    bool empty() const { return ground.empty() && pads.empty(); }
};

struct Figure {
    std::string name;    // UTF-8, e.g. the part to cut
    std::string caption; // UTF-8, the design's key figures
    std::vector<FigurePath> paths;
    std::vector<FigureLabel> labels;
    std::vector<FigurePoint> crosses; // points marked with a small cross
    // File names of the part and of its design's set ("wall-a" of
    // "horn-pyramidal"), ASCII; empty for a drawing that is not exported.
    std::string design, part;
    // The board under a drawing of copper: thickness in mm and relative
    // permittivity; 0 when the drawing is no board.
    double board_thickness = 0.0, board_permittivity = 0.0;
    // A graph, not a shape: its millimetres only place it on the sheet, so
    // its page has no scale bar and says nothing of true size.
    bool chart = false;
    // A print to lay on a board (toner transfer): at true size alone, with
    // no enlarged view beside it.
    bool true_size_only = false;
    BoardLayers board = {};
};

// A drawing of a board: one with copper areas.
inline bool is_board(const Figure& f)
{
    for (const FigurePath& p : f.paths)
        if (p.filled && p.kind == LineKind::COPPER)
            return true;
    return false;
}

// The inside of a horn, from which a solid to print in 3D is made: mm, z
// along the axis from the throat (z = 0) to the aperture (z = length).
// A rectangular horn flares from a by b to A by B; a round one (round) from
// the diameter a to A, b and B unused.
// A bolt hole of a flange: its centre from the guide's axis and diameter, mm.
struct BoltHole {
    double x, y, d;
};

// The guide section that feeds a horn printed in 3D: the horn's own guide (a
// by b, or round of the diameter a) from a short at z = -length to the
// throat, an SMA probe through its wall (the broad wall's middle; a round
// guide's top, +y) probe_z in front of the short, and a flange plate behind
// the short, flange_w by flange_h (round: flange_w across) and flange_t
// thick, drilled for the standard flange `flange` (empty: a plain plate).
struct HornFeed {
    double length = 0.0; // mm; 0: no guide section
    double probe_z = 0.0, probe_length = 0.0, probe_hole = 0.0;
    double flange_w = 0.0, flange_h = 0.0, flange_t = 0.0;
    std::vector<BoltHole> bolts;
    std::string flange; // ASCII, e.g. "IEC 60154-2 UBR100"
};

struct HornBody {
    std::string design; // its set's file name, e.g. "horn-pyramidal"
    double a = 0.0, b = 0.0, A = 0.0, B = 0.0, length = 0.0;
    bool round = false;
    HornFeed feed = {};
};

// What a design hands the page printer and the workshop files: its drawings
// at true size in the order they are printed, and the insides of its horns.
struct Shapes {
    std::vector<Figure> figures;
    std::vector<HornBody> horns;
};

// A closed solid as triangles, millimetres, each triangle's corners
// anticlockwise seen from outside (its normal points out).
struct SolidPoint {
    double x, y, z;
};
struct SolidFacet {
    SolidPoint a, b, c;
};
struct Solid {
    std::string design, part; // file names, as a Figure's
    std::vector<SolidFacet> facets;
};

} // namespace tazu
