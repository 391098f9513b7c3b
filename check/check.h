// The builder's check of a design: its printed geometry weighed against
// independent textbook models, as named figures, warnings and notes.
#pragma once

#include "check/models.h"
#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/patch.h"
#include "tables/tables.h"

#include <limits>
#include <string>
#include <vector>

namespace tazu
{

// One figure of the check.
struct CheckFigure {
    std::string key;   // name under "check", e.g. "gain_db"
    std::string label; // what it is, for the page and the screen
    double value;      // NaN when there is none (null)
    int decimals;      // places shown
    std::string unit;  // shown after the value
    double design;     // the design's own figure for the same thing; NaN: none
    std::string text;  // a figure that is a name ("WR-90"); empty for none
    bool is_name;      // the figure is text, not value
};

// One input to change, as the command line names it, and the value that
// clears the warning: a number, or text where the value is a name or a
// command ("tazu verify horn pyramidal ...").
struct CheckAdvice {
    std::string option; // "--design-gain", "--sub-diameter", ...; "verify"
    double value;       // NaN when the value is text
    std::string text;   // empty when the value is a number
};

// A finding the builder must act on: a code for scripts, one plain
// sentence saying what is wrong and what to do, and the inputs that clear
// it (none: no input helps).
struct CheckWarning {
    std::string code; // "gain-below-request", ...
    std::string message;
    std::vector<CheckAdvice> advice;
};

struct CheckReport {
    std::string title; // the design
    std::vector<CheckFigure> figures;
    std::vector<CheckWarning> warnings;
    std::vector<std::string> notes;

    // The figure named key, or nullptr.
    const CheckFigure* figure(const std::string& key) const;
    // True when the report holds a warning of this code.
    bool warns(const std::string& code) const;
};

// The report as lines of text (no line ends): the figures
// beside the design's, then each warning and note.  The same lines go to
// the screen, the command line and the page.
std::vector<std::string> check_lines(const CheckReport& r);

// ---- the checks of each design -----------------------------------------------
// Each takes the design's record.

CheckReport check_pyramidal(const PyramidalRecord& design);
CheckReport check_conical(const ConicalRecord& design);
CheckReport check_sectoral(const SectoralRecord& design);
// The same horns designed for a request other than the gain the builder
// wants: the gain is weighed against target, and the request that reaches
// it is searched for as the design's request.
CheckReport check_pyramidal(const PyramidalRecord& design, double target);
CheckReport check_conical(const ConicalRecord& design, double target);
CheckReport check_sectoral(const SectoralRecord& design, double target);

// What the builder tells of a reflector's surface (mm, NaN: not told): the
// rms error of the finished surface, and the step at which the profile is
// cut and joined by straight pieces.
struct ReflectorSurface {
    double rms = std::numeric_limits<double>::quiet_NaN();
    double step = std::numeric_limits<double>::quiet_NaN();
};

// The largest rms surface error a builder may tell, mm: a surface that far
// off its paraboloid reflects nothing coherently at any frequency of the
// tables (the Ruze loss passes 70 dB at 1 GHz).
inline constexpr double MAX_SURFACE_RMS_MM = 100.0;

// The dish with the efficiency budget of its feed's pattern.
CheckReport check_dish(const DishRecord& design, const ReflectorSurface& s);
// The Cassegrain's sub-reflector as its listing at the record's step prints
// it, and the budget of its feed on the virtual parabola.
CheckReport check_casseg(const CassegRecord& design, const ReflectorSurface& s);
// The patch on its board.
CheckReport check_patch(const PatchRecord& design);
// The offset reflector with the budget of a cos^n feed.
CheckReport check_offset(const OffsetRecord& design, const ReflectorSurface& s);
// The reflectors with nothing told of their surfaces.
inline CheckReport check_dish(const DishRecord& design)
{
    return check_dish(design, {});
}
inline CheckReport check_casseg(const CassegRecord& design)
{
    return check_casseg(design, {});
}
inline CheckReport check_offset(const OffsetRecord& design)
{
    return check_offset(design, {});
}

// ---- the report on the screen and on paper ------------------------------------

// Its lines on the screen, after a blank line.
void show_check(const CheckReport& r);

// Its own page of the printed report, headed with the design.
void print_check_page(const CheckReport& r);

// The sub-reflector points a listing at step S prints (radius, sag from the
// vertex, as printed to 0.01 mm), the rim row last.
std::vector<AxialPoint> casseg_listing(const CASSEG& g, double DD, double S);

} // namespace tazu
