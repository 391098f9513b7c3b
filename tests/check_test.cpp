// The builder's check: its textbook models against the books' worked
// examples and closed forms.
#include "app/menu.h"
#include "check/build.h"
#include "check/check.h"
#include "check/models.h"
#include "designs/board.h"
#include "designs/cassegrain.h"
#include "designs/horn/horn.h"
#include "designs/offset_feed.h"
#include "tables/format.h"
#include "tables/lookups.h"
#include "tests/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace tazu
{
namespace
{

using std::numbers::pi;

// ---- the patch board ----------------------------------------------------------

TEST(Microstrip, WorkedExamples)
{
    const struct {
        double Z0, er, h, width; // mm
        double tol;
    } cases[] = {
        // Pozar, Microwave Engineering, example 3.7: W / d = 3.081.
        {50.0, 2.20, 1.27, 3.081 * 1.27, 0.002},
        // Balanis's patch board (10 GHz, 2.2, 1.588 mm).
        {50.0, 2.20, 1.588, 4.893, 0.001},
        // A narrow line: the W/d < 2 form.
        {100.0, 2.20, 1.0, 0.896, 0.001},
        {50.0, 4.50, 1.6, 3.008, 0.001},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(microstrip_width(c.Z0, c.er, c.h), c.width, c.tol) << c.Z0 << " " << c.er;
}

TEST(Microstrip, SynthesisAgreesWithAnalysis)
{
    // Pozar's synthesis and analysis formulas agree within 1.5 % either
    // side of W / d = 2 (1.3 % for a 120 ohm line on 10.2).
    for (double er : {1.0, 2.2, 4.5, 10.2})
        for (double Z0 : {20.0, 35.0, 50.0, 75.0, 120.0}) {
            const double w = microstrip_width(Z0, er, 1.0);
            ASSERT_GT(w, 0.0);
            EXPECT_NEAR(microstrip_impedance(w, er, 1.0), Z0, 0.015 * Z0) << er << " " << Z0;
        }
    // Pozar, example 3.7: the effective permittivity 1.87.
    EXPECT_NEAR(microstrip_eff(3.081 * 1.27, 2.2, 1.27), 1.87, 0.005);
}

TEST(PatchBoard, LineNotchesAndMargin)
{
    // The ground's margin in wavelengths, or (0) three line widths where
    // that is more; the copper's clearance from the edge beyond it, none
    // for a clearance the finish refuses.
    const struct {
        double f, er, h, clearance;
        double ground; // mm
    } boards[] = {{5.76, 2.15, 0.8, 0.3, 0.32 * 52.05},
                  {2.45, 4.5, 1.6, 0.3, 0.32 * 122.36},
                  {1.0, 4.4, 1.6, 2.0, 0.32 * 299.79},
                  {10, 2.2, 1.588, 0.0, 0},
                  {30, 2.2, 1.588, 0.3, 0},
                  {2.45, 4.4, 1.6, -0.1, 0.32 * 122.36},
                  {2.45, 4.4, 1.6, std::nan(""), 0.32 * 122.36}};
    for (const auto& b : boards) {
        const PatchBoard p = patch_board(b.f, b.er, b.h, b.clearance);
        EXPECT_NEAR(microstrip_impedance(p.line_width, b.er, b.h), 50.0, 0.5);
        EXPECT_DOUBLE_EQ(p.notch_gap, p.line_width / 3.0);
        const double ground = b.ground > 0 ? b.ground : 3 * p.line_width;
        EXPECT_NEAR(p.ground_margin, ground + (b.clearance >= 0 ? b.clearance : 0), 0.01)
            << b.f << " GHz, clearance " << b.clearance;
    }
}

// ---- the conical horn's throat ------------------------------------------------

TEST(ConicalThroat, SingleModeGuide)
{
    for (double F : {2.45, 10.0, 24.0}) {
        const double d = conical_throat(F) * 1000.0; // mm
        const double lambda = C_MM_GHZ / F;
        // Cut-offs of a round guide: p' c / (pi d), p'11 = 1.8412 (TE11)
        // and p01 = 2.4048 (TM01).
        const double te11 = 1.841184 * C_MM_GHZ / (pi * d);
        const double tm01 = 2.404826 * C_MM_GHZ / (pi * d);
        EXPECT_NEAR(te11, F / 1.2, 1e-9 * F);
        EXPECT_NEAR(tm01 / F, 1.0884, 1e-4);
        EXPECT_GT(d / lambda, 0.59);
        EXPECT_LT(d / lambda, 0.76);
        EXPECT_DOUBLE_EQ(conical_design(F, 20.0).TD, conical_throat(F));
    }
}

TEST(ConicalThroat, FlatPatternEndsThere)
{
    test::Session s;
    conical_report(conical_record(10.0, 20.0));
    ASSERT_EQ(s.figures.size(), 2u); // the cone and the flange
    const CONICAL h = conical_design(10.0, 20.0);
    const double L = h.L * 1000.0, inner = L * h.TD / h.D;
    double nearest = L;
    for (const FigurePoint& p : s.figures[0].paths[0].points)
        nearest = std::min(nearest, std::hypot(p.x, p.y));
    // The throat's circumference laid on the inner radius of the sector.
    EXPECT_NEAR(nearest, inner, 1e-9);
    EXPECT_NEAR(inner, L * 21.10 / 132.12, 0.05);
}

// ---- the models ---------------------------------------------------------------

TEST(Fresnel, TabulatedValues)
{
    // Abramowitz and Stegun, table 7.7.
    const struct {
        double x, C, S;
    } cases[] = {
        {0.5, 0.4923442259, 0.0647324329},  {1.0, 0.7798934004, 0.4382591474},
        {2.0, 0.4882534061, 0.3434156784},  {3.0, 0.6057207893, 0.4963129990},
        {10.0, 0.4998986942, 0.4681699785}, {-1.0, -0.7798934004, -0.4382591474},
    };
    for (const auto& c : cases) {
        double C, S;
        fresnel(c.x, &C, &S);
        EXPECT_NEAR(C, c.C, 1e-9) << c.x;
        EXPECT_NEAR(S, c.S, 1e-9) << c.x;
    }
    // To 17 digits (mpmath), either side of the change from series to
    // continued fraction and far out: the horns' fields subtract values
    // that are nearly equal.
    const struct {
        double x, C, S;
    } exact[] = {
        {0.05, 0.049999922893770669, 6.5449774855615434e-5},
        {1.79, 0.33021596686705409, 0.46033546467807063},
        {1.81, 0.33757550735251475, 0.44175022919923238},
        {2.6, 0.388937496191969, 0.54998932315271939},
        {7.9, 0.47597379384841175, 0.53234203474777175},
        {25.0, 0.51273238553977019, 0.49999351546947616},
    };
    for (const auto& c : exact) {
        double C, S;
        fresnel(c.x, &C, &S);
        EXPECT_NEAR(C, c.C, 2e-15) << c.x;
        EXPECT_NEAR(S, c.S, 2e-15) << c.x;
    }
    // The series and the continued fraction meet where they change over.
    double c0, s0, c1, s1;
    fresnel(1.8, &c0, &s0);
    fresnel(1.8 + 1e-9, &c1, &s1);
    EXPECT_NEAR(c0, c1, 1e-9);
    EXPECT_NEAR(s0, s1, 1e-9);
}

TEST(HornModels, OptimumFlaresAreTheBooks)
{
    // Balanis figs. 13.8 and 13.16: for a given apex distance rho the
    // directivity peaks near b1 = sqrt(2 lambda rho1) (E-plane) and
    // a1 = sqrt(3 lambda rho2) (H-plane), the books' rounded optima.
    const double lambda = 30.0;
    for (double rho : {6.0 * lambda, 20.0 * lambda, 50.0 * lambda}) {
        double best_b = 0, best_e = 0, best_a = 0, best_h = 0;
        for (double s = 1.0; s < 400.0; s += 0.1) {
            const double e = e_sectoral_directivity(22.86, s, rho, lambda);
            const double h = h_sectoral_directivity(s, 10.16, rho, lambda);
            if (e > best_e)
                best_e = e, best_b = s;
            if (h > best_h)
                best_h = h, best_a = s;
        }
        EXPECT_NEAR(best_b / std::sqrt(2.0 * lambda * rho), 1.0, 0.03) << rho;
        EXPECT_NEAR(best_a / std::sqrt(3.0 * lambda * rho), 1.0, 0.03) << rho;
    }
}

TEST(Cutoffs, ClosedForms)
{
    // WR-90, 22.86 x 10.16 mm: TE10 at c / 2a, TE20 at c / a, TE01 at c / 2b.
    EXPECT_NEAR(rect_cutoff(22.86, 10.16, 1, 0), 6.5572, 1e-4);
    EXPECT_NEAR(rect_cutoff(22.86, 10.16, 2, 0), 13.1143, 1e-4);
    EXPECT_NEAR(rect_cutoff(22.86, 10.16, 0, 1), 14.7536, 1e-4);
    // A round can of 18 mm: TE11 at 1.8412 c / (pi d), TM01 at 2.4048 c / (pi d).
    EXPECT_NEAR(round_cutoff(18.0, TE11_ROOT), 9.7610, 1e-4);
    EXPECT_NEAR(round_cutoff(18.0, TM01_ROOT), 12.7492, 1e-4);
    // Guide wavelength lambda / sqrt(1 - (fc / f)^2); none below cut-off.
    EXPECT_NEAR(guide_wavelength(10.0, 6.0), 29.9792458 / 0.8, 1e-9);
    EXPECT_TRUE(std::isnan(guide_wavelength(5.0, 6.0)));
    const struct {
        double a, b;
        const char* name;
    } guides[] = {{22.9, 10.2, "WR-90"},
                  {28.5, 12.6, "WR-112"},
                  {40.0, 20.0, nullptr},
                  {19.05, 9.525, "WR-75"},
                  {3.1, 1.55, "WR-12"}};
    for (const auto& g : guides) {
        const char* name = eia_name(g.a, g.b);
        EXPECT_EQ(name ? std::string(name) : "", g.name ? std::string(g.name) : "") << g.a;
    }
}

// ---- worked examples ------------------------------------------------------------

double figure(const CheckReport& r, const char* key)
{
    const CheckFigure* f = r.figure(key);
    EXPECT_NE(f, nullptr) << key;
    return f ? f->value : std::nan("");
}

TEST(CheckExamples, BalanisOptimumPyramidalHorn)
{
    // Balanis, example 13.6: 11 GHz, 22.6 dB on WR-90.
    test::Session s;
    WAVEGUIDE wg;
    ASSERT_EQ(SchWvF(&wg, 10), 0);
    const PYRAMIDAL h = rect_design(11.0, 22.6, wg.x, wg.y);
    EXPECT_NEAR(h.HA * 1000.0, 163.70, 0.005);
    EXPECT_NEAR(h.HB * 1000.0, 128.59, 0.005);
    EXPECT_NEAR(h.AX * 1000.0, 272.8, 0.05);
    const CheckReport r = check_pyramidal({11.0, 22.6, wg, h});
    EXPECT_NEAR(figure(r, "gain_db"), 22.6, 0.15);
    EXPECT_EQ(r.figure("wr_name")->text, "WR-90");
    EXPECT_TRUE(r.warnings.empty());
}

TEST(CheckExamples, BalanisPatch)
{
    // Balanis, examples 14.1 to 14.3: 10 GHz on 2.2 and 1.588 mm.
    test::Session s;
    const PatchRecord design = patch_record(10.0, 2.2, 1.588);
    const PATCH& p = design.p;
    EXPECT_NEAR(p.W, 11.86, 0.005);
    EXPECT_NEAR(p.L, 9.06, 0.005);
    const CheckReport r = check_patch(design);
    EXPECT_NEAR(figure(r, "edge_resistance_ohm"), 228.3, 0.5);
    // 3.126 mm from the edge: 1.40 mm from the centre.
    EXPECT_NEAR(p.L / 2.0 - figure(r, "feed_from_centre_mm"), 3.126, 0.005);
    EXPECT_NEAR(figure(r, "feed_from_centre_mm"), 1.40, 0.005);
    EXPECT_NEAR(r.figure("edge_resistance_ohm")->design, 197.8, 0.05);
    EXPECT_NEAR(r.figure("feed_from_centre_mm")->design, 1.52, 0.005);
    EXPECT_NEAR(figure(r, "line_width_mm"), 4.893, 0.001);
    // 0.053 wavelengths: past the inset-fed board's 0.045, where the fine
    // mesh puts its resonance 4.2 % above F.  The advice is the bound.
    ASSERT_TRUE(r.warns("thick-board"));
    for (const CheckWarning& w : r.warnings)
        if (w.code == "thick-board") {
            EXPECT_NE(w.message.find("0.045"), std::string::npos) << w.message;
            ASSERT_EQ(w.advice.size(), 1u);
            EXPECT_EQ(w.advice[0].option, "--thickness");
            EXPECT_DOUBLE_EQ(w.advice[0].value, 1.34);
        }
    EXPECT_FALSE(check_patch(patch_record(10.0, 2.2, 1.34)).warns("thick-board"));
}

// ---- warnings --------------------------------------------------------------------

// Every design family checked with the dialog's inputs.  WG 0: the guide
// the dialog proposes for F.
struct Case {
    const char* what;
    CheckReport (*check)(const Case&);
    double F, G, D, FD, FVD, DD;
    int WG;
};

WAVEGUIDE guide(double F, int WG)
{
    WAVEGUIDE w{};
    if (WG == 0)
        EXPECT_EQ(SchWvNo(&w, F), 0);
    else
        EXPECT_EQ(SchWvF(&w, WG), 0);
    return w;
}

CheckReport pyramidal(const Case& c)
{
    const WAVEGUIDE w = guide(c.F, c.WG);
    const PYRAMIDAL h = rect_design(c.F, c.G, w.x, w.y);
    EXPECT_EQ(h.status, HORN_OK) << c.what;
    return check_pyramidal({c.F, c.G, w, h});
}

CheckReport conical(const Case& c)
{
    return check_conical(conical_record(c.F, c.G));
}

CheckReport e_plane(const Case& c)
{
    const WAVEGUIDE w = guide(c.F, c.WG);
    return check_sectoral(sectoral_record(true, c.F, c.G, w));
}

CheckReport h_plane(const Case& c)
{
    const WAVEGUIDE w = guide(c.F, c.WG);
    return check_sectoral(sectoral_record(false, c.F, c.G, w));
}

CheckReport dish(const Case& c)
{
    return check_dish(dish_record(c.F, c.D, c.FD));
}

CheckReport casseg(const Case& c)
{
    FEEDHORN fh;
    EXPECT_EQ(SchFeHn(&fh, c.FVD), 0);
    const CassegRecord r = casseg_record(c.F, c.D, c.FD, c.FVD, c.DD, 5.0, fh, guide(c.F, c.WG));
    EXPECT_TRUE(r.g.finite) << c.what;
    return check_casseg(r);
}

CheckReport patch(const Case& c)
{
    // G the permittivity, D the thickness.
    return check_patch(patch_record(c.F, c.G, c.D));
}

CheckReport probe_patch(const Case& c)
{
    return check_patch(patch_record(c.F, c.G, c.D, PatchFeedKind::PROBE));
}

CheckReport offset(const Case& c)
{
    const OFFSET o = offset_design(c.D, c.DD, c.FD);
    EXPECT_EQ(o.status, OFFSET_OK) << c.what;
    return check_offset(o.data);
}

const Case CASES[] = {
    {"pyramidal 10 GHz 10 dB", pyramidal, 10, 10, 0, 0, 0, 0, 0},
    {"pyramidal 10 GHz 12 dB", pyramidal, 10, 12, 0, 0, 0, 0, 10},
    {"pyramidal 10 GHz 20 dB", pyramidal, 10, 20, 0, 0, 0, 0, 10},
    {"pyramidal 5 GHz on WRJ-10", pyramidal, 5, 20, 0, 0, 0, 0, 10},
    {"pyramidal 10 GHz on WRJ-9", pyramidal, 10, 20, 0, 0, 0, 0, 9},
    {"conical 10 dB", conical, 10, 10, 0, 0, 0, 0, 0},
    {"conical 20 dB", conical, 10, 20, 0, 0, 0, 0, 0},
    {"e-plane 10 dB", e_plane, 10, 10, 0, 0, 0, 0, 10},
    {"h-plane 10 dB", h_plane, 10, 10, 0, 0, 0, 0, 10},
    {"dish F/D 0.3", dish, 10, 0, 600, 0.3, 0, 0, 0},
    {"dish F/D 0.33", dish, 10, 0, 600, 0.33, 0, 0, 0},
    {"dish F/D 0.5", dish, 10, 0, 600, 0.5, 0, 0, 0},
    {"cassegrain defaults", casseg, 10, 0, 600, 0.3, 1.0, 120, 0},
    {"cassegrain 700 mm sub", casseg, 10, 0, 600, 0.3, 1.0, 700, 0},
    {"cassegrain 1500 mm, 700 mm sub", casseg, 10, 0, 1500, 0.3, 1.5, 700, 0},
    {"cassegrain on WRJ-2", casseg, 10, 0, 600, 0.3, 1.0, 120, 2},
    {"cassegrain virtual F/D 0.6", casseg, 10, 0, 600, 0.3, 0.6, 120, 0},
    {"patch defaults", patch, 5.76, 2.15, 0.8, 0, 0, 0, 0},
    {"patch 3.2 mm at 10 GHz", patch, 10, 2.2, 3.2, 0, 0, 0, 0},
    // The 2.50 mm line and its 0.83 mm notches take 4.17 mm: wider than
    // the patch at 30 GHz (3.98 mm), narrower at 28.5 GHz (4.19 mm).
    {"patch 30 GHz on 0.8 mm", patch, 30, 2.15, 0.8, 0, 0, 0, 0},
    {"patch 28.5 GHz on 0.8 mm", patch, 28.5, 2.15, 0.8, 0, 0, 0, 0},
    {"patch 20 GHz on 1.6 mm", patch, 20, 2.15, 1.6, 0, 0, 0, 0},
    // 0.0196 and 0.0261 wavelengths: either side of the probe-fed board's
    // bound, well inside the inset-fed one's.
    {"probe patch 2.45 GHz on 2.4 mm", probe_patch, 2.45, 4.5, 2.4, 0, 0, 0, 0},
    {"probe patch 2.45 GHz on 3.2 mm", probe_patch, 2.45, 4.5, 3.2, 0, 0, 0, 0},
    {"patch 2.45 GHz on 3.2 mm", patch, 2.45, 4.5, 3.2, 0, 0, 0, 0},
    // 0.015 wavelengths on permittivity 10: past the probe's 0.011 there.
    {"probe patch 10 GHz on 0.45 mm of 10", probe_patch, 10, 10, 0.45, 0, 0, 0, 0},
    {"patch 10 GHz on 0.45 mm of 10", patch, 10, 10, 0.45, 0, 0, 0, 0},
    {"offset defaults", offset, 0, 0, 600, 40, 0, 430, 0},
    // Far from the defaults: every figure still a number or none.
    {"dish 0.001 GHz", dish, 0.001, 0, 600, 0.3, 0, 0, 0},
    {"dish 1e5 GHz", dish, 1e5, 0, 1e6, 0.3, 0, 0, 0},
    {"dish F/D 0.01", dish, 10, 0, 600, 0.01, 0, 0, 0},
    {"pyramidal 100 GHz 30 dB", pyramidal, 100, 30, 0, 0, 0, 0, 740},
    {"conical 60 dB", conical, 10, 60, 0, 0, 0, 0, 0},
    {"conical 1 MHz", conical, 1e-3, 0.1, 0, 0, 0, 0, 0},
    {"cassegrain 10 mm sub", casseg, 10, 0, 600, 0.3, 1.0, 10, 0},
    {"cassegrain 100 GHz on WRJ-2", casseg, 100, 0, 600, 0.3, 1.0, 120, 2},
    {"patch 0.1 GHz on air", patch, 0.1, 1.0, 0.8, 0, 0, 0, 0},
    {"patch 100 on 0.01 mm", patch, 5.76, 100, 0.01, 0, 0, 0, 0},
    // A line width that is no number: no word of a feed wider than the patch.
    {"patch 1e308 GHz on 4.9e-324 mm", patch, 1e308, 2147483648.0, 4.9e-324, 0, 0, 0, 0},
    {"offset 1000 100 5", offset, 0, 0, 1000, 5, 0, 100, 0},
    // Reflectors outside the budget's model: a rim angle that the numbers
    // take for 0, an aperture a wavelength's 1e-300th, a wavelength the
    // numbers hold as infinite.  No budget, but a note that says why.
    {"dish 0.35 GHz F/D 1e300", dish, 0.35, 0, 600, 1e300, 0, 0, 0},
    {"dish 1e-300 mm", dish, 10, 0, 1e-300, 0.3, 0, 0, 0},
    {"dish 1 mm F/D 6.25e298", dish, 10, 0, 1.0, 6.25e298, 0, 0, 0},
    {"dish 1e-300 GHz F/D 28125", dish, 1e-300, 0, 600, 28125, 0, 0, 0},
    {"dish 1e300 GHz 8.508 mm F/D 1e300", dish, 1e300, 0, 8.508, 1e300, 0, 0, 0},
    // A mouth some 15,000 wavelengths across: no pattern, a note.
    {"conical 100 dB", conical, 10, 100, 0, 0, 0, 0, 0},
};

TEST(CheckWarnings, WhoWarnsAndWhoDoesNot)
{
    const struct {
        const char* what;
        std::vector<std::string> warns, not_warns;
    } expect[] = {
        // Horns too short for the aperture models: no gain to fall short.
        {"pyramidal 10 GHz 10 dB", {"outside-model-range"}, {"gain-below-request"}},
        {"pyramidal 10 GHz 12 dB", {"outside-model-range"}, {"gain-below-request"}},
        {"pyramidal 10 GHz 20 dB",
         {},
         {"gain-below-request", "outside-model-range", "guide-out-of-band"}},
        {"pyramidal 5 GHz on WRJ-10", {"guide-out-of-band"}, {}},
        // WRJ-9 at 10.0 GHz: the top of its standard band.
        {"pyramidal 10 GHz on WRJ-9", {}, {"guide-out-of-band", "outside-model-range"}},
        {"conical 10 dB", {"not-a-cone"}, {}},
        {"conical 20 dB", {}, {"not-a-cone", "gain-below-request", "outside-model-range"}},
        {"e-plane 10 dB", {}, {"gain-below-request", "outside-model-range"}},
        {"h-plane 10 dB", {}, {"gain-below-request", "outside-model-range"}},
        {"dish F/D 0.3", {"feed-near-cutoff"}, {"feed-multimode"}},
        {"dish F/D 0.33", {}, {"feed-near-cutoff", "feed-multimode"}},
        {"dish F/D 0.5", {"feed-multimode"}, {"feed-near-cutoff"}},
        // 600 mm at 10 GHz: out of the near field (150 mm) is above a fifth
        // of the dish (120 mm), whatever the sub-reflector.
        {"cassegrain defaults",
         {"no-size-satisfies"},
         {"subreflector-near-field", "feed-behind-vertex", "sub-outside-range",
          "horn-narrower-than-guide", "outside-model-range"}},
        {"cassegrain 700 mm sub",
         {"no-size-satisfies"},
         {"feed-behind-vertex", "sub-outside-range", "subreflector-near-field"}},
        {"cassegrain 1500 mm, 700 mm sub", {"feed-behind-vertex", "sub-outside-range"}, {}},
        {"cassegrain on WRJ-2", {"horn-narrower-than-guide", "guide-out-of-band"}, {}},
        // A feed horn 11 mm long at 30 mm wavelength.
        {"cassegrain virtual F/D 0.6", {"outside-model-range"}, {"horn-narrower-than-guide"}},
        {"patch defaults", {}, {"thick-board", "feed-wider-than-patch"}},
        {"patch 30 GHz on 0.8 mm", {"feed-wider-than-patch"}, {}},
        {"patch 28.5 GHz on 0.8 mm", {}, {"feed-wider-than-patch"}},
        {"patch 20 GHz on 1.6 mm", {"feed-wider-than-patch"}, {}},
        {"patch 3.2 mm at 10 GHz", {"thick-board"}, {}},
        {"probe patch 2.45 GHz on 2.4 mm", {}, {"thick-board"}},
        {"probe patch 2.45 GHz on 3.2 mm", {"thick-board"}, {}},
        {"patch 2.45 GHz on 3.2 mm", {}, {"thick-board"}},
        {"probe patch 10 GHz on 0.45 mm of 10", {"thick-board"}, {}},
        {"patch 10 GHz on 0.45 mm of 10", {}, {"thick-board"}},
        {"offset defaults", {}, {}},
        // A can that the printout rounds to 0 mm.
        {"dish 1e5 GHz", {"feed-near-cutoff"}, {"feed-multimode"}},
    };
    test::Session s;
    for (const auto& e : expect) {
        const Case* c = nullptr;
        for (const Case& k : CASES)
            if (std::string(k.what) == e.what)
                c = &k;
        ASSERT_NE(c, nullptr) << e.what;
        const CheckReport r = c->check(*c);
        for (const std::string& code : e.warns)
            EXPECT_TRUE(r.warns(code)) << e.what << ": " << code;
        for (const std::string& code : e.not_warns)
            EXPECT_FALSE(r.warns(code)) << e.what << ": " << code;
    }
}

TEST(CheckWarnings, EveryLineIsPrintable)
{
    // No nan or inf reaches a builder, and each warning is one sentence
    // in its line with its code.
    test::Session s;
    for (const Case& c : CASES) {
        const CheckReport r = c.check(c);
        const std::vector<std::string> lines = check_lines(r);
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        EXPECT_EQ(all.find("nan"), std::string::npos) << c.what;
        EXPECT_EQ(all.find("inf"), std::string::npos) << c.what;
        for (const CheckWarning& w : r.warnings)
            EXPECT_NE(all.find("[" + w.code + "] " + w.message), std::string::npos) << c.what;
        for (const CheckFigure& f : r.figures)
            EXPECT_NE(all.find(f.label + " = "), std::string::npos) << c.what;
    }
}

TEST(CheckModelRange, PyramidalHornsAgainstTheSimulation)
{
    // Pyramidal horns for 10 GHz on WRJ-9 against openEMS (coarse mesh,
    // docs/horn-model-range.md): inside the models' range the check is
    // within 0.5 dB of the simulation; below it the check has no gain, no
    // request and no pattern, and names the simulation to run.
    test::Session s;
    const WAVEGUIDE w = guide(10.0, 9);
    const struct {
        double G, fdtd; // NaN: outside the range
    } horns[] = {{10.0, NAN},   {12.0, NAN},   {13.0, NAN},   {13.25, NAN},
                 {13.5, 12.46}, {14.0, 13.15}, {16.0, 15.28}, {20.0, 19.33}};
    for (const auto& h : horns) {
        const CheckReport r = check_pyramidal(pyramidal_record(10.0, h.G, w));
        const double gain = figure(r, "gain_db");
        EXPECT_EQ(r.warns("outside-model-range"), std::isnan(h.fdtd)) << h.G;
        if (std::isfinite(h.fdtd)) {
            EXPECT_NEAR(gain, h.fdtd, 0.5) << h.G;
            continue;
        }
        EXPECT_TRUE(std::isnan(gain)) << h.G;
        EXPECT_FALSE(r.warns("gain-below-request")) << h.G;
        EXPECT_TRUE(std::isnan(figure(r, "beam_width_e_deg"))) << h.G;
        EXPECT_LT(figure(r, "horn_length_mm"), figure(r, "model_min_length_mm")) << h.G;
        for (const CheckWarning& warning : r.warnings)
            if (warning.code == "outside-model-range") {
                ASSERT_EQ(warning.advice.size(), 1u);
                EXPECT_EQ(warning.advice[0].option, "verify");
                EXPECT_EQ(
                    warning.advice[0].text,
                    format("tazu verify horn pyramidal --freq 10 --gain %g --waveguide 9", h.G));
            }
    }
}

TEST(CheckFigures, TheRequestThatReachesTheGain)
{
    // The request advised, to 0.01 dB, designs a horn that the check,
    // weighing it against the gain first wanted, finds no longer short;
    // 0.01 dB less would not have reached it.
    test::Session s;
    const struct {
        double F, G;
        int WG;
    } cases[] = {{21.899, 15.49, 0}, {10.0, 15.0, 10}, {10.0, 17.0, 10}, {5.0, 18.0, 0}};
    for (const auto& c : cases) {
        const WAVEGUIDE w = guide(c.F, c.WG);
        const CheckReport r = check_pyramidal(pyramidal_record(c.F, c.G, w));
        const auto found = std::find_if(r.warnings.begin(), r.warnings.end(), [](const auto& w) {
            return w.code == "gain-below-request";
        });
        ASSERT_NE(found, r.warnings.end()) << c.F << " " << c.G;
        const CheckWarning& warning = *found;
        ASSERT_EQ(warning.advice.size(), 1u);
        EXPECT_EQ(warning.advice[0].option, "--design-gain");
        const double request = warning.advice[0].value;
        EXPECT_EQ(request, figure(r, "request_for_gain_db"));
        EXPECT_NEAR(request * 100.0, std::round(request * 100.0), 1e-6) << request;
        const CheckReport again = check_pyramidal(pyramidal_record(c.F, request, w), c.G);
        EXPECT_FALSE(again.warns("gain-below-request")) << c.F << " " << c.G;
        EXPECT_GE(figure(again, "gain_db"), c.G) << c.F << " " << c.G;
        const CheckReport less = check_pyramidal(pyramidal_record(c.F, request - 0.01, w), c.G);
        EXPECT_LT(figure(less, "gain_db"), c.G) << c.F << " " << c.G;
    }
}

TEST(CheckFigures, DishFeedAtItsPrintedDiameter)
{
    // F/D 0.3: the 18.3 mm can printed as 18 mm, 2.5 % above its TE11
    // cut-off; its guide wavelength and the figures 0.1 mm either side.
    test::Session s;
    const CheckReport r = dish(CASES[9]);
    EXPECT_NEAR(figure(r, "feed_te11_cutoff_ghz"), round_cutoff(18.0, TE11_ROOT), 1e-9);
    EXPECT_NEAR(figure(r, "guide_wavelength_mm"), guide_wavelength(10.0, 9.7610), 0.01);
    EXPECT_NEAR(figure(r, "guide_wavelength_mm"), 138.0, 0.05);
    EXPECT_GT(figure(r, "guide_wavelength_minus_mm"), figure(r, "guide_wavelength_mm") + 15.0);
    EXPECT_LT(figure(r, "guide_wavelength_plus_mm"), figure(r, "guide_wavelength_mm") - 10.0);
    EXPECT_NEAR(figure(r, "probe_from_base_mm"), figure(r, "guide_wavelength_mm") / 4.0, 1e-9);
    EXPECT_NEAR(figure(r, "probe_length_mm"), 7.49, 0.005);
    EXPECT_EQ(figure(r, "assumed_efficiency"), 0.5);
}

// The guide against the table's standard operating bands: the guide the
// dialog proposes holds F up to its band's edges; a guide F is not in
// names the one that holds it, and off every band the nearest.
TEST(CheckWarnings, GuideAgainstItsStandardBand)
{
    test::Session s;
    const struct {
        double F;
        int WG;           // 0: the guide the dialog proposes
        const char* name; // the guide the warning names; nullptr: no warning
        const char* gap;  // how far off every band, or nullptr
    } rows[] = {
        {10.00, 0, nullptr, nullptr},    {8.18, 0, nullptr, nullptr}, {8.20, 0, nullptr, nullptr},
        {15.00, 0, nullptr, nullptr},    {22.0, 0, nullptr, nullptr}, {50.10, 0, nullptr, nullptr},
        {60.0, 0, nullptr, nullptr},     {60.2, 0, nullptr, nullptr}, {5.0, 10, "WRJ-5", nullptr},
        {95.0, 740, "WRJ-740", "5.000"}, {1.2, 2, "WRJ-2", "0.500"},
    };
    for (const auto& row : rows) {
        WAVEGUIDE w{};
        if (row.WG == 0) {
            ASSERT_EQ(SchWvNo(&w, row.F), 0) << row.F;
        } else {
            ASSERT_EQ(SchWvF(&w, row.WG), 0) << row.WG;
        }
        CheckReport r;
        check_detail::check_guide(r, row.F, w);
        ASSERT_EQ(r.warns("guide-out-of-band"), row.name != nullptr) << row.F;
        if (!row.name)
            continue;
        const std::string& m = r.warnings[0].message;
        EXPECT_NE(m.find(row.name), std::string::npos) << row.F << ": " << m;
        if (row.gap) {
            EXPECT_NE(m.find(std::string(row.gap) + " GHz 離れて"), std::string::npos) << m;
        }
    }
}

// Below F/D 0.297 the can would be narrower than 0.6 wavelengths: no feed
// is designed, and the check says so, whatever the frequency.
TEST(CheckWarnings, DishBelowItsFeedsFD)
{
    test::Session s;
    const struct {
        double FD;
        bool warns;
    } rows[] = {{0.25, true}, {0.29, true}, {0.30, false}, {0.35, false}};
    for (const auto& row : rows)
        for (double F : {2.0, 10.0, 40.0}) {
            const DishRecord rec = dish_record(F, 600.0, row.FD);
            const CheckReport r = check_dish(rec);
            EXPECT_EQ(rec.d.horn_small, row.warns) << row.FD << " at " << F;
            EXPECT_EQ(r.warns("feed-fd-too-small"), row.warns) << row.FD << " at " << F;
            if (!row.warns)
                continue;
            EXPECT_TRUE(std::isnan(figure(r, "feed_diameter_mm"))) << row.FD;
            // One warning: the can's others do not apply to a can not designed.
            ASSERT_EQ(r.warnings.size(), 1u) << row.FD;
            EXPECT_NE(r.warnings[0].message.find("F/D を大きく"), std::string::npos);
        }
}

// The default dish's budget from its open-can feed: the report's 50 %
// against the feed's pattern; a third of the can's power spills past the
// rim at F/D 0.3.
TEST(CheckFigures, DishBudgetFromItsFeed)
{
    test::Session s;
    const DishRecord rec = dish_record(10.0, 600.0, 0.3);
    const DISH& d = rec.d;
    const CheckReport r = check_dish(rec);
    const double ap = figure(r, "aperture_efficiency");
    EXPECT_EQ(figure(r, "assumed_efficiency"), 0.5);
    EXPECT_NEAR(ap, figure(r, "illumination_efficiency") * figure(r, "spillover_efficiency"),
                1e-12);
    EXPECT_NEAR(1.0 - figure(r, "spillover_efficiency"), 0.37, 0.04);
    EXPECT_NEAR(figure(r, "illumination_efficiency"), 0.83, 0.03);
    // The report's gain is (pi D / lambda)^2 less 3 dB.
    EXPECT_NEAR(figure(r, "expected_gain_db"), d.G + 3.0 + 10.0 * std::log10(ap), 1e-9);
    EXPECT_NEAR(r.figure("expected_gain_db")->design, 32.96, 0.005);
    EXPECT_EQ(r.figure("edge_taper_db")->design, 10.0);
    EXPECT_GT(figure(r, "edge_taper_db"), 10.0);
    // An open guide's aperture has no phase error: its phase centre is in its mouth.
    EXPECT_NEAR(figure(r, "phase_centre_mm"), 0.0, 0.05);
    EXPECT_TRUE(std::isnan(figure(r, "ruze_loss_db")));
    EXPECT_TRUE(std::isnan(figure(r, "profile_step_rms_mm")));
    EXPECT_FALSE(r.warns("gain-below-report"));

    // A surface 2 mm rms off at 30 mm: Ruze's 3 dB, below the report's gain.
    const CheckReport rough = check_dish(rec, {2.0, 50.0});
    EXPECT_NEAR(figure(rough, "ruze_loss_db"),
                -10.0 / std::log(10.0) * std::pow(4.0 * pi * 2.0 / (C_MM_GHZ / 10.0), 2), 1e-9);
    EXPECT_NEAR(figure(rough, "expected_gain_db"),
                figure(r, "expected_gain_db") + figure(rough, "ruze_loss_db"), 1e-9);
    EXPECT_TRUE(rough.warns("gain-below-report"));
    // Chords 50 mm long on a 180 mm focal length.
    EXPECT_NEAR(figure(rough, "profile_step_rms_mm"),
                50.0 * 50.0 / (4.0 * 180.0) / std::sqrt(180.0), 1e-9);
}

// A reflector outside the budget's model gets none of its figures, no
// warning drawn from them, and one note that says why; the dish's own
// figures stand.
TEST(CheckFigures, NoBudgetOutsideTheModel)
{
    test::Session s;
    const char* budget[] = {"edge_taper_db", "spillover_efficiency", "illumination_efficiency",
                            "aperture_efficiency", "expected_gain_db"};
    for (const char* what : {"dish 0.35 GHz F/D 1e300", "dish 1e-300 mm", "dish 1 mm F/D 6.25e298",
                             "dish 1e-300 GHz F/D 28125", "dish 1e300 GHz 8.508 mm F/D 1e300"}) {
        SCOPED_TRACE(what);
        const Case* c = nullptr;
        for (const Case& k : CASES)
            if (std::string(k.what) == what)
                c = &k;
        ASSERT_NE(c, nullptr);
        const CheckReport r = c->check(*c);
        for (const char* key : budget)
            EXPECT_TRUE(std::isnan(figure(r, key))) << key;
        EXPECT_EQ(figure(r, "assumed_efficiency"), 0.5);
        EXPECT_FALSE(r.warns("gain-below-report"));
        int said = 0;
        for (const std::string& n : r.notes) {
            said += n.find("求まらない") != std::string::npos;
            EXPECT_EQ(n.find("開口効率 0.50 を仮定"), std::string::npos) << n;
        }
        EXPECT_EQ(said, 1);
    }
    // A horn too wide for its aperture model: no beam widths, one note.
    const CheckReport wide = check_conical(conical_record(10, 100));
    EXPECT_TRUE(std::isnan(figure(wide, "beam_width_e_deg")));
    EXPECT_TRUE(std::isnan(figure(wide, "beam_width_h_deg")));
    EXPECT_EQ(std::count_if(
                  wide.notes.begin(), wide.notes.end(),
                  [](const std::string& n) { return n.find("求まらない") != std::string::npos; }),
              1);
}

// Where a report prints a beam width, the pattern's -3 dB width is the
// same to its printed degree, or a note says by how much.
TEST(CheckFigures, PrintedBeamWidthsAgreeOrSayWhy)
{
    test::Session s;
    int noted = 0;
    for (const Case& c : CASES) {
        const CheckReport r = c.check(c);
        for (const char* key :
             {"beam_width_e_deg", "beam_width_h_deg", "feed_e_width_deg", "feed_h_width_deg"}) {
            const CheckFigure* f = r.figure(key);
            if (!f || !std::isfinite(f->design) || !std::isfinite(f->value))
                continue;
            const double diff = f->value - f->design;
            if (std::fabs(diff) < 0.5)
                continue;
            const std::string by = format("%+.1f", diff);
            bool said = false;
            for (const std::string& n : r.notes)
                said = said || n.find(by) != std::string::npos;
            EXPECT_TRUE(said) << c.what << " " << key << " " << by;
            noted++;
        }
    }
    EXPECT_GT(noted, 0);
}

TEST(CheckFigures, SectoralOptimumLength)
{
    test::Session s;
    const WAVEGUIDE w = guide(10.0, 10);
    const double lambda = C_MM_GHZ / 10.0;
    const SECTORAL e = Ehorn_design(10.0, 10.0, w.x, w.y);
    const SECTORAL h = Hhorn_design(10.0, 10.0, w.x, w.y);
    const CheckReport re = check_sectoral({true, 10.0, 10.0, w, e});
    const CheckReport rh = check_sectoral({false, 10.0, 10.0, w, h});
    const double b1 = e.HB * 1000.0, a1 = h.HA * 1000.0;
    EXPECT_NEAR(figure(re, "optimum_length_mm"), b1 * b1 / (2.0 * lambda), 1e-9);
    EXPECT_NEAR(figure(rh, "optimum_length_mm"), a1 * a1 / (3.0 * lambda), 1e-9);
    // The printed horns are several times longer than the optimum.
    EXPECT_GT(re.figure("optimum_length_mm")->design, 2.0 * figure(re, "optimum_length_mm"));
    EXPECT_GT(rh.figure("optimum_length_mm")->design, 2.0 * figure(rh, "optimum_length_mm"));
    // The printed gain is honest for the printed horn.
    EXPECT_NEAR(figure(re, "gain_db"), e.GD, 0.1);
    EXPECT_NEAR(figure(rh, "gain_db"), h.GD, 0.1);
}

TEST(CheckFigures, SubReflectorPointsOnTheHyperbola)
{
    test::Session s;
    const CASSEG g = casseg_calc(10.0, 600.0, 0.3, 1.0, 120.0);
    std::vector<AxialPoint> points = casseg_listing(g, 120.0, 5.0);
    ASSERT_EQ(points.size(), 13u); // 0, 5 ... 55 and the rim at 60
    for (AxialPoint& p : points)
        p.z += g.vertex;
    EXPECT_LT(hyperbola_error(g.FR, g.feed, g.vertex, points), 0.01);
    // The vertex row moved along the axis, another along the curve's
    // normal: each by 0.5 mm.
    std::vector<AxialPoint> moved = points;
    moved[0].z += 0.5;
    EXPECT_NEAR(hyperbola_error(g.FR, g.feed, g.vertex, moved), 0.5, 0.01);
    moved = points;
    const double r = 40.0, dz = casseg_sag(g, r + 1e-4) - casseg_sag(g, r - 1e-4);
    const double n = std::hypot(dz, 2e-4);
    moved[8] = {g.vertex + casseg_sag(g, r) - 0.5 * 2e-4 / n, r + 0.5 * dz / n};
    EXPECT_NEAR(hyperbola_error(g.FR, g.feed, g.vertex, moved), 0.5, 0.01);
}

TEST(CheckFigures, OffsetFeedAim)
{
    test::Session s;
    // A symmetric dish: the feed looks along the axis, both rims alike.
    const CheckReport sym = check_offset(offset_design(500, 500, 50).data);
    EXPECT_NEAR(figure(sym, "feed_tilt_deg"), 0.0, 1e-9);
    EXPECT_NEAR(figure(sym, "rim_loss_difference_db"), 0.0, 1e-9);
    // The default: the bisector lies half the reflector's angle beyond the
    // near rim's ray.
    const PrintStr d = offset_design(600, 430, 40).data;
    const CheckReport r = check_offset(d);
    const double near = std::atan2(d.X1, d.F - d.Z1) * 180.0 / pi;
    EXPECT_NEAR(figure(r, "feed_tilt_deg"), near + d.DZ / 2.0, 1e-6);
    EXPECT_NEAR(figure(r, "rim_loss_difference_db"), 20.0 * std::log10(d.L2 / d.L1), 1e-9);
    // The aim, the feed chosen, and the taper it reaches in each plane.
    ASSERT_EQ(r.notes.size(), 3u);
}

// The offset's designed feed by its aperture model: the taper at the rim
// within 1.5 dB of the 10 dB it is chosen for where it is the table's
// pyramidal horn, within 3.5 dB where it is the dish's can (the dish's
// beam-width rule asks a can a little wider than it needs: the default
// dish reaches 11.9 dB); every efficiency of the budget in (0, 1], the
// gain that of the aperture times the efficiency; no feed, no budget.
TEST(CheckFigures, OffsetFeedGivesTheRimItsTaper)
{
    test::Session s;
    struct Case {
        double A, B, T, tolerance; // NaN: no feed
    };
    const Case cases[] = {
        {600, 430, 40, 1.5},  {600, 430, 30, 1.5}, {600, 600, 50, 1.5},  {900, 600, 50, 1.5},
        {1200, 800, 80, 1.5}, {450, 430, 30, 1.5}, {600, 430, 80, 3.5},  {600, 430, 60, 3.5},
        {600, 600, 100, 3.5}, {600, 430, 20, NAN}, {600, 430, 100, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << " " << c.B << " " << c.T);
        const PrintStr d = offset_design(c.A, c.B, c.T).data;
        const CheckReport r = check_offset(d);
        const double taper = figure(r, "edge_taper_db");
        const char* const budget[] = {"spillover_efficiency", "illumination_efficiency",
                                      "aperture_efficiency"};
        if (std::isnan(c.tolerance)) {
            EXPECT_TRUE(std::isnan(taper));
            for (const char* k : budget)
                EXPECT_TRUE(std::isnan(figure(r, k))) << k;
            EXPECT_TRUE(std::isnan(figure(r, "expected_gain_db")));
            continue;
        }
        EXPECT_NEAR(taper, 10.0, c.tolerance);
        for (const char* k : budget) {
            EXPECT_GT(figure(r, k), 0.0) << k;
            EXPECT_LE(figure(r, k), 1.0) << k;
        }
        EXPECT_NEAR(figure(r, "aperture_efficiency"),
                    figure(r, "spillover_efficiency") * figure(r, "illumination_efficiency"),
                    1e-12);
        const double D = std::fabs(d.X2 - d.X1), lambda = C_MM_GHZ / OFFSET_FEED_GHZ;
        EXPECT_NEAR(figure(r, "expected_gain_db"),
                    10.0 * std::log10(figure(r, "aperture_efficiency")) +
                        20.0 * std::log10(pi * D / lambda),
                    1e-9);
        // The phase centre lies behind the mouth (the open can's at it),
        // within a few wavelengths.
        EXPECT_GT(figure(r, "phase_centre_mm"), -0.05 * lambda);
        EXPECT_LT(figure(r, "phase_centre_mm"), 3.0 * lambda);
    }
}

// ---- on the screen and the page ----------------------------------------------

// The Cassegrain's feed horn: the screen's "minimum height" is the walls'
// corner edge; the check's note says so and gives the heights the wall
// templates print, square from their bottom edge.
TEST(CheckNotes, CassegrainWallHeightsAreTheTemplates)
{
    test::Session s;
    FEEDHORN fh;
    ASSERT_EQ(SchFeHn(&fh, 1.0), 0);
    const CassegRecord r = casseg_record(10, 600, 0.3, 1.0, 120, 5.0, fh, guide(10, 0));
    std::string note;
    for (const std::string& n : check_casseg(r).notes)
        if (n.find("最小高さ") != std::string::npos)
            note = n;
    ASSERT_FALSE(note.empty());
    EXPECT_NE(note.find(format("「最小高さ」%.1f mm", r.h.h)), std::string::npos) << note;
    int walls = 0;
    for (const Figure& f : cassegrain_figures(r).figures) {
        const std::size_t at = f.caption.find("  高さ ");
        if (f.part != "wall-a" && f.part != "wall-b")
            continue;
        ASSERT_NE(at, std::string::npos) << f.caption;
        const double height = std::atof(f.caption.c_str() + at + std::string("  高さ ").size());
        EXPECT_LT(height, r.h.h);
        const std::string face = f.part == "wall-a" ? "Ａ面 " : "Ｂ面 ";
        EXPECT_NE(note.find(face + format("%.2f mm", height)), std::string::npos) << note;
        walls++;
    }
    EXPECT_EQ(walls, 2);
}

TEST(CheckSteps, ScreenOnlyWhenAskedPageAlways)
{
    const std::string question = "\nプリントしますか　(Y/N)";
    std::string plain;
    for (bool screen : {false, true}) {
        test::Session s;
        s.type("\r\r\ry\r");
        // The patch's row of the menu with the run's session.
        static bool on_screen;
        on_screen = screen;
        ASSERT_TRUE(s.run([] {
            for (int k = 0; const_menu[k].command != nullptr; k++)
                if (const_menu[k].no == 4)
                    const_menu[k].command({on_screen, "", DEFAULT_WALL});
        }));
        const std::size_t at = s.screen.find(question);
        ASSERT_NE(at, std::string::npos);
        const CheckReport r = check_patch(patch_record(5.76, 2.15, 0.8));
        std::string lines = "\n";
        for (const std::string& l : check_lines(r))
            lines += "\n" + l;
        if (!screen)
            plain = s.screen;
        else
            EXPECT_BYTES(s.screen, plain.substr(0, plain.find(question)) + lines +
                                       plain.substr(plain.find(question)));
        // The printed report gets the check on a page of its own, and the
        // build sheet on the next.
        ASSERT_EQ(s.text_pages.size(), 2u);
        EXPECT_EQ(s.text_pages[0].title, "設計の点検　パッチアンテナ");
        EXPECT_EQ(s.text_pages[1].title, "製作寸法　パッチアンテナ");
        EXPECT_NE(s.text_pages[0].text.find(lines.substr(lines.find("放射端"))), std::string::npos);
    }
}

} // namespace
} // namespace tazu
