// tazu horn TYPE: the four horns fed from a waveguide, command line.
#include "app/cli_run.h"

#include "designs/horn/horn.h"
#include "shell/prompts.h"
#include "tables/lookups.h"

#include <cmath>

namespace tazu::cli
{

namespace
{

// What every horn starts from: the frequency, the gain designed for, the
// gain the check weighs it against (--gain; the design's too unless
// --design-gain is given) and (but for the conical horn) the guide,
// checked in the dialog's order.
struct Start {
    double F, G, target;
    WAVEGUIDE guide{};
    Run run;
    const char* gain_option = "--gain"; // the option G came from
};

Start start(const Values& v, const char* design, bool guided)
{
    Start s;
    s.F = v.number("--freq");
    s.target = v.number("--gain");
    s.G = v.number("--design-gain", s.target);
    if (!(s.F > 0))
        throw refusal(MSG_NOT_POSITIVE, change({"--freq"}));
    s.run.design = design;
    s.run.inputs = v.inputs({{"--freq", s.F}, {"--gain", s.target}});
    if (v.has("--design-gain")) {
        s.run.inputs.update(v.inputs({{"--design-gain", s.G}}));
        s.gain_option = "--design-gain";
    }
    if (guided) {
        // Left out: the guide the dialog proposes; given, looked up as typed
        // (WRJ-0 too, which the table does not hold).
        const bool asked = v.has("--waveguide");
        const int WG = v.integer("--waveguide", 0);
        if (!asked ? !proposed_guide(s.F, &s.guide) : SchWvF(&s.guide, WG) != 0)
            throw refusal(!asked ? MSG_NO_GUIDE : MSG_NO_SUCH_GUIDE,
                          !asked ? change({"--freq", "--waveguide"}) : change({"--waveguide"}));
        s.run.inputs.update(v.inputs({{"--waveguide", s.guide.No}}));
    }
    return s;
}

// The screen's heading of a horn report on its guide and the type's title.
std::string heading(const Start& s, const char* title)
{
    return screen_lines([&] { horn_heading(SCREEN, s.F, s.G, &s.guide); }) + title + "\n";
}

Json guide_figures(const Start& s)
{
    return {{"waveguide", s.guide.No},
            {"guide_x_mm", number(s.guide.x)},
            {"guide_y_mm", number(s.guide.y)}};
}

Run pyramidal_run(const Values& v)
{
    Start s = start(v, "horn-pyramidal", true);
    const double F = s.F, G = s.G;
    const PyramidalRecord r = pyramidal_record(F, G, s.guide);
    const PYRAMIDAL& h = r.h;
    if (h.status != HORN_OK)
        throw refusal(horn_refusal(h.status, MSG_RECT_LOW),
                      horn_change(h.status, true, s.gain_option));
    double BL = F - 0.5, BH = F + 0.5;
    const bool listing = v.has("--band");
    v.pair("--band", &BL, &BH);
    if (listing) {
        const char* why = band_refusal(BL, true);
        if (!why)
            why = band_refusal(BH, false);
        if (why)
            throw refusal(why, change({"--band"}));
    }

    Run& run = s.run;
    if (listing) {
        run.inputs.update(v.inputs({{"--band", {BL, BH}}}));
    }
    run.figures = {
        {"aperture_a_mm", number(h.HA * 1000)},    {"aperture_b_mm", number(h.HB * 1000)},
        {"axial_length_mm", number(h.AX * 1000)},  {"wall_a_length_mm", number(h.TE * 1000)},
        {"wall_b_length_mm", number(h.TH * 1000)}, {"gain_db", number(h.GC)},
        {"beam_width_e_deg", number(h.E3)},        {"beam_width_h_deg", number(h.H3)},
    };
    run.figures.update(guide_figures(s));
    run.check = check_pyramidal(r, s.target);
    run.build = build_pyramidal(r, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(r);
    run.row_keys = {"freq_ghz", "gain_db"};
    run.listing = listing;

    std::string t = heading(s, "**************  角型ホーンの設計 *****************");
    t += "\n" + screen_lines([&] { rect_show(SCREEN, h); });

    GAIN_TABLE table{};
    if (listing) {
        table = rect_table(h, BL, BH);
        t += format("\n周波数範囲は  %.3lf から %.3lf GHz\n", BL, BH);
        t += " GHz    dB\n ---    --\n";
        for (int J = 0; J < table.rows; J++) {
            const GAIN_ROW& r = table.row[J];
            run.rows.push_back({{"freq_ghz", r.f / 1000.0}, {"gain_db", r.dB}});
            t += format("%5.3lf  %5.2lf\n", r.f / 1000.0, r.dB);
        }
        if (table.not_finite)
            run.messages.push_back(std::string(MSG_ROW_NOT_FINITE).substr(1));
        if (table.cut)
            run.messages.push_back(
                format("*** 利得の表は %d 行までです。%.3lf GHz までを示しました。***", GAIN_ROWS,
                       table.row[table.rows - 1].f / 1000.0));
    }
    run.text = t;
    run.print = [=] {
        rect_report(r);
        if (listing)
            rect_table_print(table);
        prn_printf("\f");
    };
    run.shapes = pyramidal_figures(r);
    return run;
}

Run conical_run(const Values& v)
{
    Start s = start(v, "horn-conical", false);
    const double F = s.F, G = s.G;
    const ConicalRecord r = conical_record(F, G);
    const CONICAL& h = r.h;
    if (h.status != HORN_OK)
        throw refusal(horn_refusal(h.status, MSG_SECT_LOW),
                      horn_change(h.status, false, s.gain_option));
    Run& run = s.run;
    run.figures = {
        {"aperture_diameter_mm", number(h.D * 1000.0)},
        {"slant_length_mm", number(h.L * 1000.0)},
        {"beam_width_e_deg", number(h.E3)},
        {"beam_width_h_deg", number(h.H3)},
    };
    run.check = check_conical(r, s.target);
    run.build = build_conical(r, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(r);
    run.text = screen_lines([&] { conical_show(r); });
    run.print = [r] {
        conical_report(r);
        prn_printf("\f");
    };
    run.shapes = conical_figures(r);
    return run;
}

// The E-plane (e_plane) or H-plane sectoral horn.
Run sectoral_run(const Values& v, bool e_plane)
{
    Start s = start(v, e_plane ? "horn-e-plane" : "horn-h-plane", true);
    const double F = s.F, G = s.G;
    const SectoralRecord r = sectoral_record(e_plane, F, G, s.guide);
    const SECTORAL& h = r.h;
    if (h.status != HORN_OK)
        throw refusal(horn_refusal(h.status, MSG_SECT_LOW),
                      horn_change(h.status, true, s.gain_option));
    Run& run = s.run;
    run.figures = {
        {"aperture_a_mm", number(h.HA * 1000.0)},    {"aperture_b_mm", number(h.HB * 1000.0)},
        {"axial_length_mm", number(h.AX * 1000.0)},  {"wall_a_length_mm", number(h.TE * 1000.0)},
        {"wall_b_length_mm", number(h.TH * 1000.0)}, {"gain_db", number(h.GD)},
    };
    run.figures.update(guide_figures(s));
    run.check = check_sectoral(r, s.target);
    run.build = build_sectoral(r, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(r);
    run.text = screen_lines([&] { sectoral_show(r); });
    run.print = [r] {
        sectoral_report(r);
        prn_printf("\f");
    };
    run.shapes = sectoral_figures(r);
    return run;
}

const Option FREQ = {"--freq", "freq_ghz", "GHZ", "frequency in GHz", HORN_START.F};
const Option GAIN = {"--gain", "gain_db", "DB", "gain wanted in dB", HORN_START.G};
const Option DESIGN_GAIN = {"--design-gain",
                            "design_gain_db",
                            "DB",
                            "gain to design the horn for; the check weighs it against --gain",
                            NAN,
                            "the --gain"};
const Option GUIDE = {"--waveguide",
                      "waveguide",
                      "N",
                      "WRJ number of the feeding waveguide",
                      NAN,
                      "proposed for the frequency",
                      OptionKind::INTEGER};

} // namespace

std::string horn_change(HORN_STATUS status, bool guided, const char* gain)
{
    switch (status) {
    case HORN_TOO_LOW:
        return guided ? change({gain, "--waveguide"}) : change({gain});
    case HORN_TOO_HIGH:
        return change({gain, "--waveguide"});
    case HORN_ABOVE_LIMIT:
        return change({gain});
    default:
        return change({"--freq", gain});
    }
}

std::vector<Option> pyramidal_options()
{
    return {FREQ, GAIN, GUIDE};
}

std::vector<Command> horn_commands()
{
    std::vector<Option> pyramidal = pyramidal_options();
    pyramidal.push_back(DESIGN_GAIN);
    pyramidal.push_back({"--band", "band_%s_ghz", "LOW:HIGH",
                         "list the gain from LOW to HIGH GHz at 50 MHz (at most 50 rows)", NAN,
                         nullptr, OptionKind::RANGE});
    return {
        {"horn pyramidal", "the optimum-gain pyramidal horn", pyramidal, pyramidal_run},
        {"horn conical", "the conical horn", {FREQ, GAIN, DESIGN_GAIN}, conical_run},
        {"horn e-plane",
         "the E-plane sectoral horn (up to 10 dB)",
         {FREQ, GAIN, GUIDE, DESIGN_GAIN},
         [](const Values& v) { return sectoral_run(v, true); }},
        {"horn h-plane",
         "the H-plane sectoral horn (up to 10 dB)",
         {FREQ, GAIN, GUIDE, DESIGN_GAIN},
         [](const Values& v) { return sectoral_run(v, false); }},
    };
}

} // namespace tazu::cli
