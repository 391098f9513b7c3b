// The board verify simulates for a patch, from the design's record.
#include "app/verify_board.h"

#include "designs/board.h"
#include "designs/templates.h"

namespace tazu
{

namespace
{

// The points of the drawing's first closed path of the kind, or none.
sim::Outline outline_of(const Figure& f, LineKind kind)
{
    sim::Outline o;
    for (const FigurePath& p : f.paths)
        if (p.kind == kind && p.closed) {
            for (const FigurePoint& q : p.points)
                o.push_back({q.x, q.y});
            break;
        }
    return o;
}

} // namespace

sim::PatchSheet patch_sheet(const PatchRecord& r, sim::PatchPort feed)
{
    const Figure board = patch_simulated_figure(r);
    sim::PatchSheet s;
    s.board = outline_of(board, LineKind::CUT);
    s.copper = feed == sim::PatchPort::INSET
                   ? outline_of(board, LineKind::COPPER)
                   : outline_of(patch_template(r.p.W, r.p.L, r.p.X), LineKind::COPPER);
    s.line_width = r.board.line_width;
    s.probe_y = -r.p.X;
    s.line_z0 = microstrip_impedance(r.board.line_width, r.E, r.H);
    s.line_eps_eff = microstrip_eff(r.board.line_width, r.E, r.H);
    return s;
}

} // namespace tazu
