// The ground of a probe-fed board for toner transfer: the bottom copper with
// its clearance round the probe, printed as seen from the top.
#include "printers/toner.h"

#include "tables/extent.h"
#include "tables/format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tazu
{

namespace
{

// Largest distance allowed between a circle and its chords, mm.
constexpr double CHORD_ERROR = 0.002;

bool finite(FigurePoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The crossing of the outline's edges with the vertical line at x nearest
// below y: the edge's index and the point; false when none.
bool below(const std::vector<FigurePoint>& outline, double x, double y, std::size_t& edge,
           FigurePoint& at)
{
    bool found = false;
    for (std::size_t i = 0; i < outline.size(); i++) {
        const FigurePoint a = outline[i], b = outline[(i + 1) % outline.size()];
        if ((a.x < x) == (b.x < x) || a.x == b.x)
            continue;
        const double yc = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        if (yc < y && (!found || yc > at.y)) {
            found = true;
            edge = i;
            at = {x, yc};
        }
    }
    return found;
}

} // namespace

Figure toner_transfer_ground_figure(const Figure& board)
{
    Figure f;
    const BoardLayers& b = board.board;
    if (b.ground.size() < 3 || b.ground_cleared.empty() ||
        !std::all_of(b.ground.begin(), b.ground.end(), finite))
        return f;
    f.name = "トナー転写用の地板面（裏面・反転なし・実寸）";
    f.true_size_only = true;
    // One outline for the ground and its holes: round the ground, and at
    // the point below each hole up a slit to it, round the hole the other
    // way and back down, so that the filled area leaves the hole open.
    std::vector<FigurePoint> ground = b.ground;
    double open = 0.0;
    int holes = 0;
    for (const FigureCircle& c : b.ground_cleared) {
        const double r = c.diameter / 2.0;
        std::size_t edge = 0;
        FigurePoint foot{0.0, 0.0};
        if (!finite(c.centre) || !(r > 0.0) || !std::isfinite(r) ||
            !below(ground, c.centre.x, c.centre.y - r, edge, foot))
            continue;
        const int n =
            std::max(16, static_cast<int>(std::ceil(2.0 * std::numbers::pi /
                                                    (2.0 * std::sqrt(2.0 * CHORD_ERROR / r)))));
        std::vector<FigurePoint> slit{foot};
        for (int k = 0; k <= n; k++) {
            // From the hole's lowest point, clockwise.
            const double a = -std::numbers::pi / 2.0 - 2.0 * std::numbers::pi * k / n;
            slit.push_back({c.centre.x + r * std::cos(a), c.centre.y + r * std::sin(a)});
        }
        slit.push_back(foot);
        ground.insert(ground.begin() + static_cast<std::ptrdiff_t>(edge + 1), slit.begin(),
                      slit.end());
        open = c.diameter;
        holes++;
    }
    FigurePath copper;
    copper.points = std::move(ground);
    copper.closed = true;
    copper.filled = true;
    copper.kind = LineKind::COPPER;
    f.paths.push_back(std::move(copper));

    Extent edge;
    for (const FigurePath& p : board.paths)
        if (p.closed && !p.filled && p.kind == LineKind::CUT && !p.points.empty() &&
            std::all_of(p.points.begin(), p.points.end(), finite)) {
            FigurePath e = p;
            e.arcs.clear();
            for (const FigurePoint& q : e.points)
                edge.add(q.x, q.y);
            f.paths.push_back(std::move(e));
        }
    f.caption = "裏面の地板。基板を表から見たとおり（左右反転なし）に印刷してある。印刷した面を裏の"
                "銅箔に重ねて転写すると正しい向きになる。白い丸はプローブの地板の抜き";
    if (holes > 0)
        f.caption += format(" %.2f mm", open);
    f.caption += format("、銅箔は基板の縁から %.2f mm 離す", b.edge_clearance);
    if (!edge.empty()) {
        f.caption +=
            format("。外枠は基板の縁 %.2f × %.2f mm", edge.x1 - edge.x0, edge.y1 - edge.y0);
        f.labels.push_back({{edge.x0, edge.y0 - 6.0}, "裏面（地板）・反転なし（トナー転写用）"});
    }
    f.board_thickness = board.board_thickness;
    f.board_permittivity = board.board_permittivity;
    return f;
}

} // namespace tazu
