// The page of a design's far-field cuts, "放射パターン": its E and H cuts on
// one dB chart with their -3 dB widths, and for a reflector its feed's
// primary pattern with the rim marked and the check's budget beside it.
#pragma once

#include "check/check.h"
#include "check/design_patterns.h"
#include "printers/figure.h"

#include <string>

namespace tazu
{

// The page as one chart (Figure::chart), texts in UTF-8; the
// figures it lists are the check's own.  Its part is "pattern", for the
// design's set of files named design.
Figure pattern_page(const DesignPatterns& p, const CheckReport& r, const std::string& design);

// Why the design's own cuts are empty, one sentence in UTF-8, as the page
// says it; empty when there are cuts.
std::string pattern_note(const DesignPatterns& p);

} // namespace tazu
