// tazu cassegrain: the Cassegrain antenna and its feed horn, command line.
#include "app/cli_run.h"

#include "designs/cassegrain.h"
#include "designs/reflector.h"
#include "shell/prompts.h"
#include "tables/lookups.h"

namespace tazu::cli
{

namespace
{

// The step of the printout's profile when none is typed, as the dialog
// starts, mm.
const double PRINT_STEP = CASSEG_ANSWERS{}.S;

// What to change when the main dish or the sub-reflector is refused, in the
// dialog's order of asking.
std::string casseg_change(double F, double D, double FRD, double FVD, double DD, bool by_depth,
                          double X)
{
    if (!(F > 0) || !(D > 0) || (by_depth && !(X > 0)) || FRD <= 0)
        return reflector_change(F, D, FRD, by_depth, X);
    if (!(FVD > FRD))
        return change({"--virtual-fd"});
    if (!(DD > 0))
        return change({"--sub-diameter"});
    return change({"--freq", by_depth ? "--depth" : "--fd", "--virtual-fd", "--sub-diameter"});
}

Run cassegrain_run(const Values& v)
{
    const double F = v.number("--freq");
    const double D = v.number("--diameter");
    bool by_depth;
    double X;
    const double FRD = v.fd_or_depth(D, &by_depth, &X);
    const double FVD = v.number("--virtual-fd");
    const double DD = v.number("--sub-diameter");
    const bool listing = v.has("--step");
    const double S = v.number("--step", PRINT_STEP);
    const int WG_asked = v.integer("--waveguide", 0);
    // The depth is asked for after the diameter, the virtual F/D after it.
    std::string why = by_depth ? casseg_depth_refusal(F, D, X) : "";
    if (why.empty())
        why = FRD == 0.0 ? MSG_NOT_POSITIVE : casseg_refusal(F, D, FRD, FVD, DD);
    if (!why.empty())
        throw refusal(why, casseg_change(F, D, FRD, FVD, DD, by_depth, X));
    // The printout lists the profile at its own step when none is typed:
    // that listing is bounded as a typed one.
    if (listing || v.printed) {
        why = casseg_step_refusal(DD, S);
        if (!why.empty() && !listing)
            throw refusal(why, format(words("the printout lists the sub-reflector at %g mm: "
                                            "give a larger --step or a smaller --sub-diameter.",
                                            "印刷は副反射鏡のプロフィールを %g mm おきに並べます。"
                                            "--step を大きくするか --sub-diameter "
                                            "を小さくして下さい。"),
                                      PRINT_STEP));
        if (!why.empty())
            throw refusal(why, S > 0 ? change({"--step", "--sub-diameter"}) : change({"--step"}));
    }
    FEEDHORN data;
    WAVEGUIDE guide;
    why = casseg_feed(F, FVD, WG_asked, &data, &guide);
    if (!why.empty())
        throw refusal(why, WG_asked != 0              ? change({"--waveguide"})
                           : SchFeHn(&data, FVD) != 0 ? change({"--virtual-fd"})
                                                      : change({"--freq", "--waveguide"}));
    const CassegRecord r = casseg_record(F, D, FRD, FVD, DD, S, data, guide);
    const CASSEG& g = r.g;
    const int WG = guide.No;
    const CASSEG_HORN& h = r.h;

    Run run;
    run.design = "cassegrain";
    run.check = check_casseg(r, surface_of(v));
    run.build = build_casseg(r, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(r);
    run.fed = true;
    run.inputs = v.inputs({{"--freq", F},
                           {"--diameter", D},
                           {"--fd", FRD},
                           {"--virtual-fd", FVD},
                           {"--sub-diameter", DD},
                           {"--waveguide", WG}});
    if (by_depth)
        run.inputs.update(v.inputs({{"--depth", X}}));
    if (listing)
        run.inputs.update(v.inputs({{"--step", S}}));
    run.figures = {
        {"wavelength_mm", number(g.WL)},
        {"focal_length_mm", number(g.FR)},
        {"virtual_focal_length_mm", number(g.FV)},
        {"sub_diameter_low_mm", number(casseg_sub_low(F))},
        {"sub_diameter_high_mm", number(casseg_sub_high(D))},
        {"eccentricity", number(g.E)},
        {"semi_axis_mm", number(g.AA)},
        {"feed_from_vertex_mm", number(g.feed)},
        {"subreflector_from_vertex_mm", number(g.vertex)},
        {"subreflector_rim_sag_mm", number(g.rim_sag)},
        {"waveguide", WG},
        {"guide_x_mm", number(guide.x)},
        {"guide_y_mm", number(guide.y)},
        {"horn_aperture_a_mm", number(h.AA_X)},
        {"horn_aperture_b_mm", number(h.BB_X)},
        {"horn_wall_height_mm", number(h.h)},
    };
    run.row_keys = {"x_mm", "y_mm"};
    run.listing = listing;

    std::string& t = run.text;
    t += format("副反射鏡の直径は  %.2lf mm\n\n", DD);
    t += screen_lines([&] { casseg_show_feed(g); });
    if (listing) {
        for (const PROFILE_ROW& row : casseg_profile(g, DD, S, false))
            run.rows.push_back({{"x_mm", row.x}, {"y_mm", row.y}});
        run.rows.push_back({{"x_mm", 0.5 * DD}, {"y_mm", g.rim_sag}});
        t += "\n" + screen_lines([&] { casseg_list_profile(g, DD, S); });
    }
    t += screen_lines([&] { casseg_show_vertex(g); }) + "\n";
    // The guide the dialog proposes, or the one picked, as it names them.
    t += format("使用する導波管の番号は  WRJ #%d\n", WG);
    t += format("使用する導波管内寸  X=%.2lfmm  Y=%.2lfmm\n\n", guide.x, guide.y);
    t += screen_lines([&] { casseg_show_horn(h); });
    run.print = [r] { casseg_report(r); };
    run.shapes = cassegrain_figures(r);
    return run;
}

} // namespace

Command cassegrain_command()
{
    return {"cassegrain",
            "a Cassegrain antenna: main dish, hyperboloidal sub-reflector, feed horn",
            {
                {"--freq", "freq_ghz", "GHZ", "frequency in GHz", CASSEG_ANSWERS{}.main.F},
                {"--diameter", "diameter_mm", "MM", "main dish diameter in mm",
                 CASSEG_ANSWERS{}.main.D},
                {"--fd", "fd", "RATIO", "main dish focal length over diameter",
                 CASSEG_ANSWERS{}.main.FD},
                {"--depth", "depth_mm", "MM", "depth at the rim in mm, for an unknown F/D"},
                {"--virtual-fd", "virtual_fd", "RATIO",
                 "F/D of the virtual parabola, above the main one", CASSEG_ANSWERS{}.FVD, "1.0"},
                {"--sub-diameter", "sub_diameter_mm", "MM", "sub-reflector diameter in mm",
                 CASSEG_ANSWERS{}.DD},
                {"--step", "step_mm", "MM",
                 "list the sub-reflector profile at this step in mm (printout: 5)"},
                {"--waveguide", "waveguide", "N", "WRJ number of the feed's waveguide", NAN,
                 "proposed for the frequency", OptionKind::INTEGER},
                surface_option(),
            },
            cassegrain_run};
}

} // namespace tazu::cli
