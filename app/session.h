// What one interactive run adds to every design a dialog makes: the
// builder's check (on the screen with --check, on its own page of every
// printed report) and, with --export, the workshop files of every printed
// report.
#pragma once

#include "app/export.h"
#include "check/build_sheet.h"
#include "check/check.h"
#include "check/pattern_page.h"
#include "designs/steps.h"
#include "platform/platform.h"
#include "printers/figure.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace tazu
{

// The options of an interactive run that reach the designs.
struct Session {
    bool check_on_screen = false; // --check
    std::string export_dir;       // --export DIR; empty: no workshop files
    double wall = DEFAULT_WALL;   // --wall MM, of the horns printed in 3D
    bool build_checked = false;   // --build checked: drawings and files from the build sheet
    // --surface-rms MM: the reflectors' surface error for their checks; NaN: not told.
    double surface_rms = std::numeric_limits<double>::quiet_NaN();
};

// Writes the workshop files of a design's shapes into a folder of its own
// in s.export_dir and says on the screen where they went, or why not.
void export_shapes(const Session& s, const Shapes& shapes);

namespace session_detail
{

// The steps with check any callable of a record giving its report.
template <class Record, class Check>
Steps<Record>
steps_of(const Session& s, Check check, BuildSheet (*build)(const Record&, const CheckReport&),
         Shapes (*figures)(const Record&), Record (*built)(const Record&, const BuildSheet&))
{
    auto report = std::make_shared<std::optional<CheckReport>>();
    Steps<Record> steps;
    if (s.build_checked && built)
        steps.built = [check, build, built, report](const Record& r) {
            if (!*report)
                *report = check(r);
            return built(r, build(r, **report));
        };
    steps.shown = [s, check, report](const Record& r) {
        *report = check(r);
        if (s.check_on_screen)
            show_check(**report);
    };
    auto page = std::make_shared<std::optional<Figure>>();
    steps.paper = [check, build, report, page](const Record& r) {
        if (!*report)
            *report = check(r);
        print_check_page(**report);
        print_build_page(build(r, **report));
        *page = pattern_page(design_patterns(r), **report, "");
        prn_figure(**page);
    };
    if (!s.export_dir.empty())
        steps.printed = [s, figures, page, built = steps.built](const Record& r) {
            Shapes shapes = figures(built ? built(r) : r);
            if (*page)
                add_chart(shapes, **page);
            export_shapes(s, shapes);
        };
    return steps;
}

} // namespace session_detail

// The steps of a run for one family: its check (run once for each design,
// when the dialog has shown it) and its build sheet, the page of its
// patterns after the check's and the build sheet's pages, and its shapes with the patterns' chart
// among them; with --build checked, the drawings and files made from
// built(record, sheet) (nullptr: a family whose sheet changes no drawing).
template <class Record>
Steps<Record> session_steps(const Session& s, CheckReport (*check)(const Record&),
                            BuildSheet (*build)(const Record&, const CheckReport&),
                            Shapes (*figures)(const Record&),
                            Record (*built)(const Record&, const BuildSheet&) = nullptr)
{
    return session_detail::steps_of(s, check, build, figures, built);
}

// The same for a reflector, its check told the surface of s.
template <class Record>
Steps<Record> reflector_steps(const Session& s,
                              CheckReport (*check)(const Record&, const ReflectorSurface&),
                              BuildSheet (*build)(const Record&, const CheckReport&),
                              Shapes (*figures)(const Record&),
                              Record (*built)(const Record&, const BuildSheet&) = nullptr)
{
    ReflectorSurface surface;
    surface.rms = s.surface_rms;
    return session_detail::steps_of(
        s, [check, surface](const Record& r) { return check(r, surface); }, build, figures, built);
}

} // namespace tazu
