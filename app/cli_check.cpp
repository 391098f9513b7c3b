// The builder's check of a command-line design: its figures, warnings and
// notes in the JSON object and its lines after the text (none for a run
// without a check: a simulation).
#include "app/cli_run.h"

#include "app/export.h"
#include "check/pattern_page.h"

#include <cmath>

namespace tazu::cli
{

void check_design(Run& run)
{
    if (!run.check)
        return;
    Json figures = Json::object(), warnings = Json::array(), notes = Json::array();
    const CheckReport& r = *run.check;
    for (const CheckFigure& f : r.figures) {
        if (f.is_name)
            figures[f.key] = f.text.empty() ? Json() : Json(f.text);
        else
            figures[f.key] = number(f.value);
    }
    for (const CheckWarning& w : r.warnings) {
        // The inputs that clear the warning, each alone; null: none does.
        Json advice = w.advice.empty() ? Json() : Json::array();
        for (const CheckAdvice& a : w.advice)
            advice.push_back(
                {{"option", a.option}, {"value", a.text.empty() ? number(a.value) : Json(a.text)}});
        warnings.push_back({{"code", w.code}, {"message", w.message}, {"advice", advice}});
    }
    for (const std::string& n : r.notes)
        notes.push_back(n);
    run.text += "\n";
    for (const std::string& line : check_lines(r))
        run.text += line + "\n";
    run.extra["check"] = figures;
    run.extra["warnings"] = warnings;
    run.extra["notes"] = notes;
}

void build_design(Run& run)
{
    if (!run.build)
        return;
    const BuildSheet& b = *run.build;
    Json figures = Json::object(), table = Json::array(), notes = Json::array();
    for (const BuildFigure& f : b.figures)
        figures[f.key] = {
            {"value", number(f.value)}, {"unit", f.unit},     {"tolerance", number(f.tolerance)},
            {"source", f.source},       {"reason", f.reason}, {"label", f.label}};
    for (const ProbeRow& r : b.probe_table)
        table.push_back({{"diameter_mm", number(r.diameter)},
                         {"guide_wavelength_mm", number(r.guide_wavelength)},
                         {"probe_from_base_mm", number(r.probe)}});
    for (const std::string& n : b.notes)
        notes.push_back(n);
    run.extra["build"] = {{"drawn_from", run.build_checked ? "checked" : "as-designed"},
                          {"figures", figures},
                          {"probe_table", table},
                          {"notes", notes}};
    run.text += "\n";
    for (const std::string& line : build_lines(b))
        run.text += line + "\n";
}

bool wants_patterns()
{
    return !captured() || !captured()->no_patterns;
}

Json cuts_json(const PatternCuts& c)
{
    Json e = Json::array(), h = Json::array();
    for (double v : c.e_db)
        e.push_back(v);
    for (double v : c.h_db)
        h.push_back(v);
    return {{"theta_deg", c.theta_deg},
            {"e_plane_db", e},
            {"h_plane_db", h},
            {"e_width_deg", number(c.e_width_deg)},
            {"h_width_deg", number(c.h_width_deg)}};
}

void pattern_design(Run& run)
{
    if (!run.patterns)
        return;
    run.extra["patterns"] = cuts_json(run.patterns->pattern);
    const std::string why = pattern_note(*run.patterns);
    run.extra["patterns"]["note"] = why.empty() ? Json() : Json(why);
    if (run.fed)
        run.extra["feed_patterns"] = cuts_json(run.patterns->feed);
    if (!run.check)
        return;
    run.pattern_page = pattern_page(*run.patterns, *run.check, "");
    add_chart(run.shapes, *run.pattern_page);
}

ReflectorSurface surface_of(const Values& v)
{
    ReflectorSurface s;
    if (v.has("--surface-rms"))
        s.rms = v.number("--surface-rms");
    if (s.rms < 0.0 || s.rms > MAX_SURFACE_RMS_MM)
        throw usage_error(format(words("--surface-rms MM takes an rms error from 0 to %.0f mm, "
                                       "not '%s'",
                                       "--surface-rms MM には 0 から %.0f mm までの誤差を入れて"
                                       "下さい（'%s' ではなく）"),
                                 MAX_SURFACE_RMS_MM, v.text("--surface-rms").c_str()));
    return s;
}

Option surface_option()
{
    return {"--surface-rms",
            "surface_rms_mm",
            "MM",
            "rms error of the finished surface in mm, for its Ruze loss",
            NAN,
            "none"};
}

} // namespace tazu::cli
