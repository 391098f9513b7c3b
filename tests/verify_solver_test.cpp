// tazu verify with the solver: designs on the coarse mesh (one patch on
// both), the figures read back from the JSON output.  Runs openEMS; not part
// of the sanitizer pass.
#include "tests/support.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace tazu::test;
using nlohmann::json;

// The report's PDF, read back: its page count and text.
struct Pdf {
    int pages = 0;
    std::string text;
};

json verify(const std::vector<std::string>& args, int* status = nullptr, Pdf* pdf = nullptr,
            bool talks = false, int seconds = 600)
{
    ScratchDir dir;
    std::vector<std::string> a{"verify"};
    a.insert(a.end(), args.begin(), args.end());
    if (std::find(args.begin(), args.end(), "--mesh") == args.end())
        a.insert(a.end(), {"--mesh", "coarse"});
    a.push_back("--json");
    if (pdf) {
        a.push_back("--printer");
        a.push_back("report.pdf");
    }
    TazuRun r = run_tazu(dir.path, "", a, seconds);
    if (status)
        *status = r.status;
    EXPECT_NE(r.status, -1) << "no end in time";
    if (pdf) {
        pdf->pages = pdf_page_count(dir.path + "/report.pdf");
        pdf->text = pdf_layout_text(dir.path + "/report.pdf");
        EXPECT_NE(r.err.find("report.pdf"), std::string::npos) << r.err;
    } else if (!talks) {
        EXPECT_EQ(r.err, "") << "quiet when standard error is no terminal";
    }
    return json::parse(r.screen, nullptr, false);
}

// Local minima of |S11| below -6 dB.
int dips(const json& rows)
{
    int n = 0;
    for (std::size_t k = 1; k + 1 < rows.size(); k++) {
        const double a = rows[k - 1]["s11_db"], b = rows[k]["s11_db"], c = rows[k + 1]["s11_db"];
        n += b < a && b <= c && b < -6;
    }
    return n;
}

// The closed-form patch, probe-fed where the design puts the feed, on a
// lossless board: it resonates low, as the closed form's open-end
// extension predicts, with one clear dip, and radiates what it accepts.
// The board is 2.4 mm thick rather than the common 1.6: the patch rings
// out in two thirds of the steps, and the closed form still holds.
TEST(VerifyPatch, ProbeFedResonatesLowWithOneDip)
{
    int status;
    Pdf pdf;
    const json j = verify({"patch", "--freq", "2.45", "--permittivity", "4.5", "--thickness", "2.4",
                           "--feed", "probe"},
                          &status, &pdf);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(j["design"], "verify-patch");
    const json& f = j["figures"];
    const double below = 1 - f["resonance_ghz"].get<double>() / 2.45;
    EXPECT_GT(below, 0.015);
    EXPECT_LT(below, 0.04);
    EXPECT_EQ(dips(j["rows"]), 1);
    EXPECT_TRUE(f["end_criterion_reached"].get<bool>());
    EXPECT_LE(f["energy_db"].get<double>(), -40.0);
    // On a lossless board the ratio is one but for the near-to-far-field
    // transform's and the port's own errors: 0.935 to 1.066 was measured
    // over the meshes of the mesh study.
    EXPECT_NEAR(f["radiated_over_accepted"].get<double>(), 1.0, 0.08);
    EXPECT_EQ(j["rows"].size(), 101u);
    // The printed report, its S11 curve, Zin on the Smith chart, the cuts
    // beside the two slots', the board, its mirrored copper and its ground
    // with the probe's clearance for toner transfer, and the build sheet.
    EXPECT_EQ(pdf.pages, 8);
    EXPECT_EQ(j["model_patterns"]["theta_deg"].size(), 361u);
    for (const char8_t* said :
         {u8"共振周波数", u8"|S11|", u8"スミス図表", u8"開口のモデル（細線）", u8"パッチのパターン",
          u8"トナー転写用", u8"トナー転写用の地板面", u8"製作寸法", u8"無損失の基板として"})
        EXPECT_NE(pdf.text.find(u8s(said)), std::string::npos) << u8s(said);
    for (const char* k : {"resonance_ghz", "band_low_ghz", "band_high_ghz", "zin_at_f_real_ohm",
                          "zin_at_f_imag_ohm", "gain_dbi", "mesh_cells", "seconds", "timesteps",
                          "energy_db", "threads"})
        EXPECT_TRUE(f[k].is_number()) << k;
    // The least |S11| as far as a -40 dB end tells it.
    EXPECT_EQ(f["s11_min_db"].is_null(), f["s11_below_resolution"].get<bool>());
    if (f["s11_min_db"].is_number()) {
        EXPECT_GE(f["s11_min_db"].get<double>(), -25.0);
    }
    EXPECT_TRUE(f["radiated_over_accepted_meaningful"].get<bool>());
    // The one dip radiates broadside: the patch's mode.
    EXPECT_TRUE(f["patch_mode"].get<bool>());
    EXPECT_EQ(f["least_s11_ghz"], f["resonance_ghz"]);
    EXPECT_GT(f["broadside_directivity_at_resonance_dbi"].get<double>(),
              f["peak_directivity_at_resonance_dbi"].get<double>() - 3);
    // F lies above the band: the realised gain is the gain less what the
    // port sends back, and the two gains' difference is flagged where the
    // run radiates more than it accepts.
    const double share = f["accepted_share_at_f"];
    EXPECT_LT(share, 0.9);
    EXPECT_NEAR(f["realised_gain_dbi"].get<double>(),
                f["gain_dbi"].get<double>() + 10 * std::log10(share), 1e-9);
    bool above = false, other_mode = false;
    for (const json& w : j["warnings"]) {
        above = above || w["code"] == "gain-above-directivity";
        other_mode = other_mode || w["code"] == "not-the-patch-mode";
    }
    EXPECT_EQ(above, f["gain_dbi"].get<double>() > f["directivity_dbi"].get<double>() + 0.005);
    EXPECT_FALSE(other_mode);
    EXPECT_NE(pdf.text.find(u8s(u8"実現利得")), std::string::npos);
}

// The inset-fed patch of the mesh study (2.45 GHz, 1.6 mm of permittivity
// 4.4, lossless) on both meshes: each resonance within the study's bounds
// of the converged 2.4400 GHz of its board (fine 0.3 %, coarse 1 %;
// docs/board-margin.md: the ground of 0.32 wavelengths), the difference and
// the Richardson estimate said as the two runs give them, the warning only
// past its limit; matched through its line and notches, with one dip, its
// impedance read at the feed point.
TEST(VerifyPatch, InsetFedOnBothMeshes)
{
    int status;
    const json j = verify({"patch", "--freq", "2.45", "--permittivity", "4.4", "--thickness", "1.6",
                           "--mesh", "both"},
                          &status);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const json& f = j["figures"];
    const double fine = f["resonance_ghz"], coarse = f["coarse_resonance_ghz"];
    constexpr double CONVERGED = 2.4400;
    EXPECT_NEAR(fine, CONVERGED, 0.003 * CONVERGED);
    EXPECT_NEAR(coarse, CONVERGED, 0.01 * CONVERGED);
    const double diff = f["mesh_difference_pct"];
    EXPECT_NEAR(diff, (fine - coarse) / fine * 100, 1e-9);
    // The estimate lies beyond the fine run, away from the coarse one.
    ASSERT_TRUE(f["resonance_extrapolated_ghz"].is_number());
    const double ext = f["resonance_extrapolated_ghz"];
    EXPECT_GE((ext - fine) * (fine - coarse), 0.0);
    EXPECT_GE(std::fabs(ext - fine), 0.5 * std::fabs(fine - coarse));
    bool warned = false;
    for (const json& w : j["warnings"])
        warned = warned || w["code"] == "mesh-not-converged";
    EXPECT_EQ(warned, std::fabs(diff) > f["mesh_difference_limit_pct"].get<double>());
    // Matched by the 50 ohm line: a -10 dB band about one dip.
    EXPECT_EQ(dips(j["rows"]), 1);
    EXPECT_TRUE(f["band_low_ghz"].is_number());
    EXPECT_TRUE(f["band_high_ghz"].is_number());
    // Zin is read at the feed point, the line from the board's edge (the
    // margin, then the inset between the notches) taken off.  Matched to
    // -10 dB, its resistance at resonance lies within the circle of that
    // match, 26 to 96 ohm, and its reflection against 50 ohm is the port's:
    // a lossless 50 ohm line carries |S11| unchanged.  (The design's inset
    // puts about 82 ohm there, not the closed form's 50: the notches raise
    // the feed point's resistance; docs/board-margin.md.)
    EXPECT_NEAR(f["zin_line_removed_mm"].get<double>(),
                f["ground_margin_mm"].get<double>() + f["inset_mm"].get<double>(), 1e-9);
    const std::complex<double> z(f["zin_at_resonance_real_ohm"].get<double>(),
                                 f["zin_at_resonance_imag_ohm"].get<double>());
    EXPECT_GT(z.real(), 26.0);
    EXPECT_LT(z.real(), 96.0);
    ASSERT_TRUE(f["s11_min_db"].is_number());
    EXPECT_NEAR(20 * std::log10(std::abs((z - 50.0) / (z + 50.0))), f["s11_min_db"].get<double>(),
                0.5);
    // Lossless: one but for the near-to-far-field transform's and the
    // port's errors, 0.935 to 1.066 over the mesh study's meshes (as the
    // probe-fed board above); one run of this board read 0.945.
    EXPECT_NEAR(f["radiated_over_accepted"].get<double>(), 1.0, 0.08);
    EXPECT_TRUE(f["end_criterion_reached"].get<bool>());
    // Broadside: the cuts' peak at theta = 0.
    const json& p = j["patterns"];
    const std::vector<double> theta = p["theta_deg"], e = p["e_plane_db"], h = p["h_plane_db"];
    const std::size_t zero = std::find(theta.begin(), theta.end(), 0.0) - theta.begin();
    ASSERT_LT(zero, theta.size());
    EXPECT_NEAR(e[zero], 0.0, 0.5);
    EXPECT_NEAR(h[zero], 0.0, 0.5);
}

// Tuned on the coarse mesh (the 2.4 mm board above): the simulated
// resonance within 0.5 % of F.
TEST(VerifyPatch, TuneBringsTheResonanceToF)
{
    int status;
    ScratchDir files;
    const json j = verify({"patch", "--freq", "2.45", "--permittivity", "4.5", "--thickness", "2.4",
                           "--feed", "probe", "--tune", "--export", files.path},
                          &status, nullptr, true);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const json& f = j["figures"];
    EXPECT_TRUE(f["tuned"].get<bool>());
    EXPECT_LE(f["solver_runs"].get<int>(), 8);
    EXPECT_NEAR(f["resonance_ghz"].get<double>(), 2.45, 0.005 * 2.45);
    EXPECT_LT(f["s11_at_f_db"].get<double>(), -15.0);
    EXPECT_LT(f["length_mm"].get<double>(), f["printed_length_mm"].get<double>());
    // Tuned on the coarse mesh: its length is said not to be one to cut.
    bool coarse = false;
    for (const json& w : j["warnings"])
        coarse = coarse || w["code"] == "coarse-tune-length";
    EXPECT_TRUE(coarse);

    // The tuned board in the workshop files, read back with gerbv: the bare
    // patch W L, and the probe's hole in the drill file where the port was.
    const std::string gerber = files.path + "/patch/F_Cu.gbr";
    const std::string out =
        command_output("/usr/bin/python3 " TAZU_READERS "/gerber_area.py '" + gerber + "'");
    const json top = json::parse(out, nullptr, false);
    ASSERT_TRUE(top.is_object()) << out;
    EXPECT_EQ(top["messages"], "");
    const double W = f["width_mm"], L = f["length_mm"], X = f["feed_from_centre_mm"];
    EXPECT_NEAR(top["dark_mm2"].get<double>(), W * L, 0.01 * W * L);
    char window[160];
    std::snprintf(window, sizeof window, "%g %g %g %g --rect -1 %g 1 %g", -W, -L, W, L, -X - 1,
                  -X + 1);
    const std::string holes =
        command_output("/usr/bin/python3 " TAZU_READERS "/gerber_window.py " + std::string(window) +
                       " '" + files.path + "/patch/PTH.drl'");
    const json drill = json::parse(holes, nullptr, false);
    ASSERT_TRUE(drill.is_array() && drill.size() == 1) << holes;
    EXPECT_EQ(drill[0]["messages"], "");
    EXPECT_GT(drill[0]["inside_mm2"][0].get<double>(), 1.0); // the 1.4 mm hole, 1.54 mm^2
    EXPECT_NEAR(drill[0]["inside_mm2"][0].get<double>(), drill[0]["dark_mm2"].get<double>(), 1e-9);
}

// Tuned with the fine mesh's last run (--mesh both: the coarse mesh steps,
// the fine one checks), the tune's length and probe point are figures to
// cut: the build sheet takes them from the simulation, and --build checked
// draws the board files from the sheet in the same run.  (A coarse tune's
// length is no cut length: the sheet keeps the design's, above.)
TEST(VerifyPatch, FineTuneIsWhatTheBuildSheetCutsAndTheFilesCarry)
{
    int status;
    ScratchDir files;
    const json j =
        verify({"patch", "--freq", "2.45", "--permittivity", "4.5", "--thickness", "2.4", "--feed",
                "probe", "--mesh", "both", "--tune", "--build", "checked", "--export", files.path},
               &status, nullptr, true);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const json& f = j["figures"];
    EXPECT_TRUE(f["tuned"].get<bool>());
    for (const json& w : j["warnings"])
        EXPECT_NE(w["code"], "coarse-tune-length");
    // The design resonates some 2.5 % low on this board: the tune shortens
    // it by more than a builder's 0.1 mm.
    const double L = f["length_mm"], inset = f["inset_mm"];
    EXPECT_LT(L, f["printed_length_mm"].get<double>() - 0.1);

    const json& b = j["build"];
    EXPECT_EQ(b["drawn_from"], "checked");
    const json& length = b["figures"]["length_mm"];
    const json& probe = b["figures"]["probe_from_fed_edge_mm"];
    EXPECT_EQ(length["source"], "simulation");
    EXPECT_EQ(length["reason"], "tuned-by-simulation");
    EXPECT_EQ(probe["source"], "simulation");
    EXPECT_DOUBLE_EQ(length["value"].get<double>(), L);
    EXPECT_DOUBLE_EQ(probe["value"].get<double>(), inset);

    // The files, read back with gerbv: the copper is the bare patch W by
    // the length to cut (the sheet's longer cut where the permittivity's
    // tolerance asks to cut long and trim), the board's outline that and
    // the ground margin each side, the probe's hole its distance from the
    // fed edge (towards -y).
    const json& cut = b["figures"]["cut_length_mm"];
    const double drawn = cut.is_object() ? cut["value"].get<double>() : L;
    const double W = b["figures"]["width_mm"]["value"];
    const double margin = b["figures"]["ground_margin_mm"]["value"];
    auto read = [](const std::string& script, const std::string& args) {
        const std::string out =
            command_output("/usr/bin/python3 " TAZU_READERS "/" + script + " " + args);
        const json r = json::parse(out, nullptr, false);
        EXPECT_FALSE(r.is_discarded()) << out;
        return r;
    };
    const json top = read("gerber_area.py", "'" + files.path + "/patch/F_Cu.gbr'");
    EXPECT_EQ(top["messages"], "");
    EXPECT_NEAR(top["dark_mm2"].get<double>(), W * drawn, 0.005 * W * drawn);
    const json edge = read("gerber_area.py", "'" + files.path + "/patch/Edge_Cuts.gbr'");
    const double board = (W + 2 * margin) * (drawn + 2 * margin);
    EXPECT_NEAR(edge["enclosed_mm2"].get<double>(), board, 0.005 * board);
    // The hole's halves either side of its place: equal within 0.15 of the
    // hole when it lies within about 0.08 mm of it.
    const double hole_y = -drawn / 2 + inset;
    char window[200];
    std::snprintf(window, sizeof window, "%g %g %g %g --rect -1 %g 1 %g --rect -1 %g 1 %g ", -W,
                  -drawn, W, drawn, hole_y - 1, hole_y, hole_y, hole_y + 1);
    const json drill = read("gerber_window.py", window + ("'" + files.path + "/patch/PTH.drl'"));
    ASSERT_TRUE(drill.is_array() && drill.size() == 1);
    const json& in = drill[0]["inside_mm2"];
    const double hole = drill[0]["dark_mm2"];
    EXPECT_GT(hole, 1.0); // the 1.4 mm hole, 1.54 mm^2
    EXPECT_NEAR(in[0].get<double>() + in[1].get<double>(), hole, 0.02 * hole);
    EXPECT_NEAR(in[0].get<double>(), in[1].get<double>(), 0.15 * hole);
}

// Ctrl+C while the solver runs: the solver stopped, its directory removed,
// one line said, the program ended by the signal.
TEST(VerifyPatch, InterruptStopsTheSolverAndCleansUp)
{
    ScratchDir tmp;
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        close(err[1]);
        setenv("TMPDIR", tmp.path.c_str(), 1);
        execl(TAZU_BINARY, "tazu", "verify", "patch", "--mesh", "coarse", "--feed", "probe",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    // Wait until the solver's directory is there, then interrupt.
    const std::string listing = "ls -A '" + tmp.path + "'";
    for (int k = 0; k < 100 && command_output(listing).empty(); k++)
        usleep(100000);
    ASSERT_FALSE(command_output(listing).empty());
    usleep(1000000);
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;)
        said.append(buf, std::size_t(n));
    close(err[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_EQ(command_output(listing), "");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The 18 dB pyramidal horn at 10 GHz on its proposed guide, the smallest
// for which the aperture's theory still holds on the coarse mesh: matched
// at the throat (no resonance reported: a horn has none), the power the
// near-field box lets out that which the port takes in (a lossless model),
// its beam widths near the design's and in its pattern cuts, its gain near
// the builder's check.  On the coarse mesh the simulated gain comes out
// 0.6 dB below the check's textbook figure (17.7 dB): the tolerance allows
// that, not much more.
TEST(VerifyHorn, PyramidalGainBesideTheCheck)
{
    int status;
    const json j = verify({"horn", "pyramidal", "--freq", "10", "--gain", "18"}, &status);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(j["design"], "verify-horn-pyramidal");
    const json& f = j["figures"];
    EXPECT_TRUE(f["end_criterion_reached"].get<bool>());
    // Matched at F: below -15 dB, or below what the run resolves.
    if (!f["s11_below_resolution"].get<bool>()) {
        EXPECT_LT(f["s11_at_f_db"].get<double>(), -15.0);
    }
    EXPECT_FALSE(f.contains("resonance_ghz"));
    EXPECT_NEAR(f["radiated_over_accepted_at_f"].get<double>(), 1.0, 0.03);
    ASSERT_TRUE(f["check_gain_db"].is_number());
    EXPECT_NEAR(f["gain_dbi"].get<double>(), f["check_gain_db"].get<double>(), 1.0);
    for (const char* plane : {"e", "h"}) {
        const std::string key = std::string("beamwidth_") + plane + "_deg";
        ASSERT_TRUE(f[key].is_number()) << key;
        const double design = f["design_" + key];
        EXPECT_NEAR(f[key].get<double>(), design, 0.2 * design) << key;
    }
    // The simulated cuts: 0 dB at broadside, the H plane wider than the E
    // plane at the half-power level as the beam widths say.
    const json& p = j["patterns"];
    ASSERT_TRUE(p.is_object());
    const std::vector<double> theta = p["theta_deg"], e = p["e_plane_db"], h = p["h_plane_db"];
    ASSERT_EQ(theta.size(), e.size());
    ASSERT_EQ(theta.size(), h.size());
    const std::size_t zero = std::find(theta.begin(), theta.end(), 0.0) - theta.begin();
    ASSERT_LT(zero, theta.size());
    EXPECT_NEAR(std::max(e[zero], h[zero]), 0.0, 0.5);
    for (const auto& [cut, key] : {std::pair{&e, "beamwidth_e_deg"}, {&h, "beamwidth_h_deg"}}) {
        const long half = std::lround(f[key].get<double>() / 2);
        EXPECT_NEAR((*cut)[zero + std::size_t(half)], -3.0, 1.5) << key;
        EXPECT_NEAR((*cut)[zero - std::size_t(half)], -3.0, 1.5) << key;
    }
}

// One row of docs/horn-model-range.md run again: the 14 dB horn at
// 10 GHz, just inside the aperture models' range, simulates as the table
// says, and the check is within the 0.5 dB the range is drawn at.
TEST(VerifyHorn, ModelRangeTableRow)
{
    int status;
    const json j = verify({"horn", "pyramidal", "--freq", "10", "--gain", "14"}, &status);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const json& f = j["figures"];
    EXPECT_NEAR(f["gain_dbi"].get<double>(), 13.15, 0.05);
    ASSERT_TRUE(f["check_gain_db"].is_number());
    EXPECT_NEAR(f["check_gain_db"].get<double>(), f["gain_dbi"].get<double>(), 0.5);
}

// The same horn on the medium mesh: its aperture model (Fresnel integrals of
// the quadratic phase error, the (1 + cos theta) / 2 of a Huygens source)
// against its simulated cuts, both in the JSON.  The -3 dB widths within 1
// degree, and the cuts within 1 dB over the main lobe: from the axis out to
// the model's first minimum or its first fall below -10 dB, whichever comes
// first (the E plane's minimum, -9.2 dB at 22 degrees; the H plane's -10 dB
// at 24).  Nearer a null a dB difference measures the null's depth, not the
// lobe.  The coarse mesh fails this by 3 dB in the E plane, where the steps
// of its E-plane walls raise the shoulder; the medium mesh's finer cells
// across the narrow side hold it to 0.7 dB.  In the H plane every mesh
// falls 0.6 to 0.8 dB faster than the model towards -10 dB: the horn's own
// beam, not the mesh's (docs/horn-pattern-study.md).
TEST(VerifyHorn, PyramidalCutsBesideTheApertureModel)
{
    int status;
    const json j = verify({"horn", "pyramidal", "--freq", "10", "--gain", "18", "--mesh", "medium"},
                          &status, nullptr, false, 840);
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(j["figures"]["end_criterion_reached"].get<bool>());
    EXPECT_EQ(j["figures"]["cells_per_wavelength"], 20);
    EXPECT_EQ(j["figures"]["cells_per_wavelength_narrow_side"], 40);
    const json &sim = j["patterns"], &model = j["model_patterns"];
    ASSERT_TRUE(model.is_object());
    const std::vector<double> st = sim["theta_deg"], mt = model["theta_deg"];
    ASSERT_FALSE(st.empty());
    ASSERT_FALSE(mt.empty());
    const json& f = j["figures"];
    for (const char* plane : {"e", "h"}) {
        SCOPED_TRACE(plane);
        const std::string cut = std::string(plane) + "_plane_db";
        const double sim_width = f[std::string("beamwidth_") + plane + "_deg"];
        const double model_width = model[std::string(plane) + "_width_deg"];
        EXPECT_NEAR(sim_width, model_width, 1.0);
        const std::vector<double> s = sim[cut], m = model[cut];
        ASSERT_EQ(m.size(), mt.size());
        // The main lobe's edge (the model is even).
        const std::size_t zero = std::find(mt.begin(), mt.end(), 0.0) - mt.begin();
        ASSERT_LT(zero, mt.size());
        std::size_t edge = zero;
        while (edge + 1 < mt.size() && m[edge + 1] <= m[edge] && m[edge + 1] >= -10.0)
            edge++;
        const double lobe = mt[edge];
        EXPECT_LT(m[edge], -9.0) << "the lobe compared down to -9 dB or more";
        // Each simulated angle (a 1 degree grid) on the model's 0.5 degree one.
        std::size_t compared = 0;
        for (std::size_t k = 0; k < st.size(); k++) {
            const double t = std::round(st[k] * 2.0) / 2.0;
            if (std::fabs(t) > lobe)
                continue;
            const std::size_t at = std::find(mt.begin(), mt.end(), t) - mt.begin();
            ASSERT_LT(at, mt.size()) << t;
            EXPECT_NEAR(s[k], m[at], 1.0) << "theta " << t;
            compared++;
        }
        EXPECT_GE(compared, std::size_t(2 * std::floor(lobe) + 1));
    }
}

} // namespace
