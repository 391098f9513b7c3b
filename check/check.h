// The builder's check of a design: its printed geometry weighed against
// independent textbook models, as named figures, warnings and notes.
#pragma once

#include "check/models.h"
#include "designs/cassegrain.h"
#include "designs/check_hook.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/patch.h"
#include "tables/tables.h"

#include <string>
#include <vector>

namespace tazu
{

// One figure of the check.  Texts are code page 932.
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

// A finding the builder must act on: a code for scripts and one plain
// sentence saying what is wrong and what to do.
struct CheckWarning {
    std::string code;    // "gain-below-request", ...
    std::string message; // code page 932
};

struct CheckReport {
    std::string title; // the design, code page 932
    std::vector<CheckFigure> figures;
    std::vector<CheckWarning> warnings;
    std::vector<std::string> notes; // code page 932

    // The figure named key, or nullptr.
    const CheckFigure* figure(const std::string& key) const;
    // True when the report holds a warning of this code.
    bool warns(const std::string& code) const;
};

// The report as lines of text (code page 932, no line ends): the figures
// beside the design's, then each warning and note.  The same lines go to
// the screen, the command line and the page.
std::vector<std::string> check_lines(const CheckReport& r);

// ---- the checks of each design -----------------------------------------------
// F in GHz, lengths in mm, gains in dB, as the dialogs take them.

// A pyramidal horn of request G on the guide wg.
CheckReport check_pyramidal(double F, double G, const WAVEGUIDE& wg, const PYRAMIDAL& h);

// A conical horn of request G.
CheckReport check_conical(double F, double G, const CONICAL& h);

// A sectoral horn: e_plane for Ehorn_design, else Hhorn_design.
CheckReport check_sectoral(bool e_plane, double F, double G, const WAVEGUIDE& wg,
                           const SECTORAL& h);

// A dish and its feed horn.
CheckReport check_dish(double F, const DISH& d);

// A Cassegrain antenna of main diameter D and sub-reflector diameter DD,
// with the profile listing at step S, its feed horn on the guide wg.
CheckReport check_casseg(double F, double D, double DD, double S, const CASSEG& g,
                         const WAVEGUIDE& wg, const CASSEG_HORN& h);

// A patch on a board of permittivity E and thickness H.
CheckReport check_patch(double F, double E, double H, const PATCH& p);

// An offset reflector.
CheckReport check_offset(const PrintStr& data);

// The check of a design as a dialog hands it on.
CheckReport check_case(const DesignCase& c);

// The sub-reflector points a listing at step S prints (radius, sag from the
// vertex, as printed to 0.01 mm), the rim row last.
std::vector<AxialPoint> casseg_listing(const CASSEG& g, double DD, double S);

} // namespace tazu
