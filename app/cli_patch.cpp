// tazu patch: the inset-fed microstrip patch from the command line.
#include "app/cli_run.h"

#include "designs/patch.h"
#include "shell/prompts.h"

namespace tazu::cli
{

namespace
{

Run patch_run(const Values& v)
{
    const double F = v.number("--freq");
    const double E = v.number("--permittivity");
    const double H = v.number("--thickness");
    const std::string feed = v.text("--feed");
    if (const char* why = patch_refusal(F, E, H))
        throw refusal(why, patch_change(F, E, H));
    const PatchRecord r =
        patch_record(F, E, H, feed == "probe" ? PatchFeedKind::PROBE : PatchFeedKind::INSET,
                     BoardFinish{v.number("--edge-clearance")});
    // A clearance asked for that the board cannot take; the one left out
    // gives way on a board too small for it (its drawing is the patch alone).
    const std::string unfit = patch_finish_refusal(r);
    if (!unfit.empty() && v.has("--edge-clearance"))
        throw refusal(unfit, change({"--edge-clearance"}));
    const PATCH& p = r.p;

    Run run;
    run.design = "patch";
    run.check = check_patch(r);
    run.build = build_patch(r, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(r);
    run.inputs = v.inputs({{"--freq", F},
                           {"--permittivity", E},
                           {"--thickness", H},
                           {"--edge-clearance", r.finish.edge_clearance},
                           {"--feed", feed}});
    run.figures = {
        {"width_mm", number(p.W)},
        {"length_mm", number(p.L)},
        {"edge_resistance_ohm", number(p.RE)},
        {"feed_from_centre_mm", number(p.X)},
    };
    run.text = screen_lines([&] { patch_show(p, PATCH_OK); });
    // The report's figures are the design's; its drawings and the files
    // are what is cut.
    run.shapes = patch_figures(v.build_checked ? built_patch(r, *run.build) : r);
    run.print = [r, drawn = run.shapes] { patch_report(r, drawn); };
    return run;
}

} // namespace

std::string patch_change(double F, double E, double H)
{
    // The dialog's order: the frequency, the permittivity, the thickness;
    // a patch without size or feed point comes from the three together.
    if (!(F > 0))
        return change({"--freq"});
    if (!(E >= 1))
        return change({"--permittivity"});
    if (!(H > 0))
        return change({"--thickness"});
    return change({"--freq", "--permittivity", "--thickness"});
}

std::vector<Option> patch_options()
{
    return {
        {"--freq", "freq_ghz", "GHZ", "frequency in GHz", PATCH_START.F},
        {"--permittivity", "permittivity", "ER", "relative permittivity of the board",
         PATCH_START.E},
        {"--thickness", "thickness_mm", "MM", "board thickness in mm", PATCH_START.H},
        {"--edge-clearance", "edge_clearance_mm", "MM",
         "copper kept back from the board's edge in mm", EDGE_CLEARANCE},
    };
}

Command patch_command()
{
    std::vector<Option> options = patch_options();
    options.push_back({"--feed", "feed", "inset|probe", "board fed by the 50 ohm line or a probe",
                       NAN, "inset", OptionKind::WORD});
    return {"patch", "a rectangular microstrip patch fed at an inset point", options, patch_run};
}

} // namespace tazu::cli
