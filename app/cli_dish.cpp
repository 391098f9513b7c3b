// tazu dish: the parabolic dish and its feed horn from the command line.
#include "app/cli_run.h"

#include "designs/dish.h"
#include "designs/reflector.h"
#include "shell/prompts.h"

namespace tazu::cli
{

namespace
{

Run dish_run(const Values& v)
{
    const double F = v.number("--freq");
    const double D = v.number("--diameter");
    bool by_depth;
    double X;
    const double FD = v.fd_or_depth(D, &by_depth, &X);
    const bool listing = v.has("--step");
    const double S = v.number("--step", 50.0);
    const char* why = by_depth    ? dish_depth_refusal(F, D, X)
                      : FD == 0.0 ? MSG_NOT_POSITIVE
                                  : dish_refusal(F, D, FD);
    if (why)
        throw refusal(why, reflector_change(F, D, FD, by_depth, X));
    const double R = D / 2.0;
    if (listing)
        if (const char* too_fine = dish_step_refusal(R, S))
            throw refusal(too_fine, change({"--step"}));
    const DishRecord r = dish_record(F, D, FD);
    const DISH& d = r.d;

    Run run;
    run.design = "dish";
    ReflectorSurface surface = surface_of(v);
    if (listing)
        surface.step = S;
    run.check = check_dish(r, surface);
    run.build = build_dish(r, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(r);
    run.fed = true;
    run.inputs = v.inputs({{"--freq", F}, {"--diameter", D}, {"--fd", FD}});
    if (by_depth)
        run.inputs.update(v.inputs({{"--depth", X}}));
    if (listing)
        run.inputs.update(v.inputs({{"--step", S}}));
    run.figures = {
        {"wavelength_mm", number(d.L1)},
        {"focal_length_mm", number(d.FO)},
        {"gain_db", number(d.G)},
        {"edge_loss_db", number(d.AR)},
        {"taper_db", number(d.AD)},
        {"edge_strength_db", number(d.EDGE)},
        {"focus_angle_deg", number(d.FA)},
        {"beam_width_deg", d.no_beam ? Json() : number(d.BW)},
        {"feed_diameter_mm", d.horn_small ? Json() : number(d.DH)},
        {"horn_length_mm", d.horn_small ? Json() : number(d.HL)},
        {"probe_from_base_mm", d.horn_small ? Json() : number(d.HP)},
        {"probe_length_mm", d.horn_small ? Json() : number(d.PL)},
    };
    run.row_keys = {"x_mm", "y_mm"};
    run.listing = listing;

    std::string& t = run.text;
    t = screen_lines([&] { dish_show(r); });
    std::vector<PROFILE_ROW> profile;
    if (listing) {
        profile = dish_profile(D, S, d.FO);
        for (const PROFILE_ROW& row : profile)
            run.rows.push_back({{"x_mm", row.x}, {"y_mm", row.y}});
        t += "\n" + screen_lines([&] { dish_list_profile(profile); });
    }
    bool horn = false;
    t += "\n" + screen_lines([&] { horn = dish_show_horn(r); });
    if (!horn)
        return run;
    // The dialog offers the printout only with a feed horn.
    // The report's figures are the design's; its drawings and the files
    // are what is cut.
    run.shapes = dish_figures(v.build_checked ? built_dish(r, *run.build) : r);
    run.print = [r, profile, drawn = run.shapes] { dish_report(r, profile, drawn); };
    return run;
}

} // namespace

std::string reflector_change(double F, double D, double FD, bool by_depth, double X)
{
    if (!(F > 0))
        return change({"--freq"});
    if (!(D > 0))
        return change({"--diameter"});
    if (by_depth)
        return !(X > 0) ? change({"--depth"}) : change({"--freq", "--diameter", "--depth"});
    if (FD == 0)
        return words("an unknown F/D is given as --depth MM, the depth at the rim, in place of "
                     "--fd.",
                     "F/D が分からないときは --fd の代わりに --depth "
                     "にリムでの深さ（mm）を入れて下さい。");
    if (FD < 0)
        return change({"--fd"});
    return change({"--freq", "--diameter", "--fd"});
}

Command dish_command()
{
    return {"dish",
            "a parabolic dish and the feed horn at its focus",
            {
                {"--freq", "freq_ghz", "GHZ", "frequency in GHz", PARABOLOID_ANSWERS{}.F},
                {"--diameter", "diameter_mm", "MM", "dish diameter in mm", PARABOLOID_ANSWERS{}.D},
                {"--fd", "fd", "RATIO", "focal length over diameter", PARABOLOID_ANSWERS{}.FD},
                {"--depth", "depth_mm", "MM", "depth at the rim in mm, for an unknown F/D"},
                {"--step", "step_mm", "MM", "list the surface profile at this step in mm"},
                surface_option(),
            },
            dish_run};
}

} // namespace tazu::cli
