// tazu offset: the offset reflector from its rim and depth, command line.
#include "app/cli_run.h"

#include "designs/offset.h"
#include "designs/offset_feed.h"

namespace tazu::cli
{

namespace
{

// Everything handed on comes from the one record d, so the figures, check, build sheet, drawings
// and printout describe the same reflector. A refusal leaves by exception before any part of the
// Run is filled.
Run offset_run(const Values& v)
{
    const double A = v.number("--major");
    const double B = v.number("--minor");
    // The tests that pick the options to name are negated, so a NaN falls into them as a zero
    // would. With A 500, B 600 and T 50, a refusal names --major and --minor, since B and T pass
    // and 500 >= 600 fails.
    const double T = v.number("--depth");
    // The dialog asks A, B and T, then weighs B and T, then A against B.
    if (const char* why = offset_refusal(A, B, T))
        throw refusal(why, !(B > 0)    ? change({"--minor"})
                           : !(T > 0)  ? change({"--depth"})
                           : !(A >= B) ? change({"--major", "--minor"})
                                       : change({"--major", "--minor", "--depth"}));
    const OffsetRecord d = offset_design(A, B, T).data;

    Run run;
    run.design = "offset";
    run.check = check_offset(d, surface_of(v));
    // Needs the check made first: run.check is an optional, dereferenced here.
    run.build = build_offset(d, *run.check);
    run.build_checked = v.build_checked;
    if (wants_patterns())
        run.patterns = design_patterns(d);
    // Marks a reflector, so the feed's cuts go beside the dish's own.
    run.fed = true;
    run.inputs = v.inputs({{"--major", A}, {"--minor", B}, {"--depth", T}});
    // The keys y1_mm and y2_mm take the record's Z1 and Z2. A figure that is not finite becomes
    // null.
    run.figures = {
        {"tilt_deg", number(d.OM)},
        {"focal_length_mm", number(d.F)},
        {"x1_mm", number(d.X1)},
        {"y1_mm", number(d.Z1)},
        {"x2_mm", number(d.X2)},
        {"y2_mm", number(d.Z2)},
        {"horn_to_lower_rim_mm", number(d.L1)},
        {"horn_to_upper_rim_mm", number(d.L2)},
        {"horn_angle_deg", number(d.DZ)},
    };
    // The feed designed for the reflector, named as the dish's and the
    // Cassegrain's figures name theirs; null where the other kind has it.
    const OffsetFeedHorn f = offset_feed_horn(d);
    // At most one of the two is true; with neither, the kind and the figures of both feeds are
    // null.
    const bool horn = f.kind == OffsetFeedKind::PYRAMIDAL, can = f.kind == OffsetFeedKind::CAN;
    auto when = [](bool b, double v) { return b ? number(v) : Json(); };
    // The keys stay the same for either kind of feed, so a reader of the JSON can look up each one
    // and test for null.
    run.extra["feed"] = {
        {"kind", horn  ? Json("pyramidal")
                 : can ? Json("can")
                       : Json()},
        {"freq_ghz", f.F},
        {"wavelength_mm", number(f.WL)},
        {"tilt_deg", number(f.tilt)},
        {"half_angle_deg", number(f.half)},
        {"equivalent_fd", number(f.FD)},
        {"rim_taper_db", OFFSET_FEED_TAPER_DB},
        {"spreading_loss_db", number(f.spread)},
        {"feed_fall_db", number(f.fall)},
        {"waveguide", horn ? Json(f.guide.No) : Json()},
        {"guide_x_mm", when(horn, f.guide.x)},
        {"guide_y_mm", when(horn, f.guide.y)},
        {"horn_aperture_a_mm", when(horn, f.horn.AA_X)},
        {"horn_aperture_b_mm", when(horn, f.horn.BB_X)},
        {"horn_wall_height_mm", when(horn, f.horn.h)},
        {"horn_axial_length_mm", when(horn, f.horn.HH)},
        {"beam_width_deg", when(can, f.BW)},
        {"feed_diameter_mm", when(can, f.DH)},
        {"horn_length_mm", when(can, f.HL)},
        {"probe_from_base_mm", when(can, f.HP)},
        {"probe_length_mm", when(can, f.PL)},
    };
    run.text = screen_lines([&] { output_data(SCREEN, d); });
    // Captures d by value, because the printout runs after this function has returned.
    run.print = [d] { offset_report(d); };
    run.shapes = offset_figures(d);
    return run;
}

} // namespace

Command offset_command()
{
    // The option names must match the strings offset_run looks up.
    return {"offset",
            "an offset reflector from its two rim diameters and its depth",
            {
                {"--major", "major_mm", "MM", "larger rim diameter in mm", OFFSET_ANSWERS{}.A},
                {"--minor", "minor_mm", "MM", "smaller rim diameter in mm", OFFSET_ANSWERS{}.B},
                {"--depth", "depth_mm", "MM", "depth in mm", OFFSET_ANSWERS{}.T},
                surface_option(),
            },
            offset_run};
}

} // namespace tazu::cli
