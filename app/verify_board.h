// The board verify simulates for a patch: the design's shapes as the
// solver's model takes them.
#pragma once

#include "designs/patch.h"
#include "sim/design_models.h"

namespace tazu
{

// The shapes of a board record for the model: the board's outline and the
// copper as patch_simulated_figure draws them (the line to the board's
// edge, where the port is), for a probe feed the bare patch of
// patch_template; the feed line's width and the feed point.
sim::PatchSheet patch_sheet(const PatchRecord& r, sim::PatchPort feed);

} // namespace tazu
