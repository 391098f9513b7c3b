// tazu dish: the parabolic dish and its feed horn from the command line.
#include "app/cli_run.h"

#include "designs/dish.h"
#include "shell/prompts.h"

namespace tazu::cli
{

namespace
{

Run dish_run(const Values& v)
{
    const double F = v.number("--freq", 10.0);
    const double D = v.number("--diameter", 600.0);
    bool by_depth;
    double X;
    const double FD = v.fd_or_depth(D, 0.3, &by_depth, &X);
    const bool listing = v.has("--step");
    const double S = v.number("--step", 50.0);
    const char* why = by_depth    ? dish_depth_refusal(F, D, X)
                      : FD == 0.0 ? MSG_NOT_POSITIVE
                                  : dish_refusal(F, D, FD);
    const double R = D / 2.0;
    if (!why && listing)
        why = dish_step_refusal(R, S);
    if (why)
        throw Refusal{why};
    const DISH d = dish_calc(F * 1000.0, D, FD);

    Run run;
    run.design = "dish";
    run.check = [=] { return check_dish(F, D, FD, d); };
    run.inputs = {{"freq_ghz", F}, {"diameter_mm", D}, {"fd", FD}};
    if (by_depth)
        run.inputs["depth_mm"] = X;
    if (listing)
        run.inputs["step_mm"] = S;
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
    t += "**************************************************\n";
    t += format("1 周波数は  %5.3lfGHz        2 波長は       %5.1lfmm\n", d.FG, d.L1);
    t += format("3 直径は    %5.0lfmm         4 焦点距離は   %5.1lfmm\n", D, d.FO);
    t += format("5 ゲインは  %5.1lfdB         6 エッジロス   %5.1lfdB\n", d.G, d.AR);
    t += format("7 テーパー  %5.1lfdB         8 エッジの強さ %5.1lfdB\n", d.AD, d.EDGE);
    t += format("9 フォーカスアングル%5.1lf度  F/D  は     %5.3lf\n", d.FA, FD);
    if (listing) {
        t += "\n中心からの寸法 X mm.    距離 Y mm. \n";
        for (const PROFILE_ROW& r : dish_profile(D, S, d.FO)) {
            run.rows.push_back({{"x_mm", r.x}, {"y_mm", r.y}});
            t += format("               %5.1lf     %5.1lf\n", r.x, r.y);
        }
    }
    t += "\n**************************************************\n";
    t += "     ホーン  　パラメーター\n";
    t += "**************************************************\n";
    if (!d.no_beam)
        t += format("3dB ビーム幅は             %.0lf度 \n", d.BW);
    if (d.horn_small) {
        t += "      F/D　が小さすぎてホーンの計算が出来ません\n";
        return run;
    }
    t += format("フィードホーンの直径       %.0lfmm\n", d.DH);
    t += format("ホーンの長さは             %.0lfmm\n", d.HL);
    t += format("ホーンの底からプローブまで %.0lfmm\n", d.HP);
    t += format("プローブの長さは           %.0lfmm\n", d.PL);
    // The dialog offers the printout only with a feed horn.
    run.print = [F, D, FD, listing, S] { dish_print(F, D, FD, listing, S); };
    return run;
}

} // namespace

Command dish_command()
{
    return {
        "dish",
        "a parabolic dish and the feed horn at its focus",
        {
            {"--freq", "freq_ghz", "GHZ", "frequency in GHz", "10"},
            {"--diameter", "diameter_mm", "MM", "dish diameter in mm", "600"},
            {"--fd", "fd", "RATIO", "focal length over diameter", "0.3"},
            {"--depth", "depth_mm", "MM", "depth at the rim in mm, for an unknown F/D", nullptr},
            {"--step", "step_mm", "MM", "list the surface profile at this step in mm", nullptr},
        },
        dish_run};
}

} // namespace tazu::cli
