// The aperture models of the patterns and the reflector budget against
// textbook examples, closed forms and brute-force integrations of the
// aperture fields written out here.
#include "check/check.h"
#include "check/design_patterns.h"
#include "check/models.h"
#include "check/pattern_page.h"
#include "check/patterns.h"
#include "designs/dish.h"
#include "designs/horn/conical.h"
#include "designs/horn/pyramidal.h"
#include "designs/horn/sectoral.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace
{

using namespace tazu;
using std::numbers::pi;
using cd = std::complex<double>;

const double DEG = pi / 180.0;

double db(cd v, cd ref)
{
    return 20.0 * std::log10(std::abs(v) / std::abs(ref));
}

// The far field of an aperture field sampled on a grid of cells dA, in the
// E plane (the y z plane) or the H plane (x z), times (1 + cos theta) / 2.
struct Sample {
    double x, y;
    cd field;
};

cd brute_far_field(const std::vector<Sample>& s, double dA, double theta, bool e_plane,
                   double lambda)
{
    const double k = 2.0 * pi / lambda, kt = k * std::sin(theta);
    cd sum = 0.0;
    for (const Sample& p : s)
        sum += p.field * std::polar(dA, kt * (e_plane ? p.y : p.x));
    return sum * (1.0 + std::cos(theta)) / 2.0;
}

// The first local maximum of a cut after its first local minimum beyond
// the axis: the first side lobe (degrees).
double first_side_lobe(const std::vector<double>& theta, const std::vector<double>& db)
{
    size_t i = theta.size() / 2 + 1;
    while (i + 1 < db.size() && db[i + 1] < db[i])
        i++;
    while (i + 1 < db.size() && db[i + 1] > db[i])
        i++;
    return theta[i];
}

TEST(Patterns, BesselFunctionsAgreeWithTheLibrarys)
{
    for (double x : {0.0, 0.3, 1.0, 2.9, 3.0, 3.1, 5.5, 10.0, 25.0, 80.0, -4.0}) {
        EXPECT_NEAR(bessel_j0(x), std::cyl_bessel_j(0.0, std::fabs(x)), 2e-7) << x;
        EXPECT_NEAR(bessel_j1(x), (x < 0 ? -1 : 1) * std::cyl_bessel_j(1.0, std::fabs(x)), 2e-7)
            << x;
    }
}

// Balanis's optimum-gain horn of Example 13.6 (11 GHz, 22.6 dB on WR-90):
// a1 = 16.2 cm, b1 = 12.98 cm, slant lengths rho_e = 30.93 cm and rho_h =
// 32.07 cm.  The optimum horn's -3 dB widths are 0.94 lambda / b1 (E) and
// 1.36 lambda / a1 (H) radians; the flat apertures of Balanis's table of
// rectangular apertures, ch. 12 (uniform 50.6 lambda / b, TE10 cosine 68.8
// lambda / a degrees).
TEST(Patterns, BeamWidthsOfTheTextbooksHorns)
{
    const double lambda = 300.0 / 11.0; // mm
    struct Case {
        const char* what;
        RectAperture ap;
        double e_deg, h_deg;
    };
    const double a1 = 162.0, b1 = 129.8, re = 309.3, rh = 320.7;
    const Case cases[] = {
        {"Example 13.6",
         {a1, b1, std::sqrt(re * re - b1 * b1 / 4.0), std::sqrt(rh * rh - a1 * a1 / 4.0)},
         0.94 * lambda / b1 / DEG,
         1.36 * lambda / a1 / DEG},
        {"flat 10 x 8 wavelengths",
         {10.0 * lambda, 8.0 * lambda, INFINITY, INFINITY},
         50.6 / 8.0,
         68.8 / 10.0},
    };
    for (const Case& c : cases) {
        const FarField f = [&](double t) { return rect_aperture_field(c.ap, t, lambda); };
        const PatternCuts cuts = pattern_cuts(f, 90.0, 0.5, true);
        EXPECT_NEAR(cuts.e_width_deg, c.e_deg, 1.0) << c.what;
        EXPECT_NEAR(cuts.h_width_deg, c.h_deg, 1.0) << c.what;
        EXPECT_NEAR(half_power_width(f, 'e', 0.5, 90.0), cuts.e_width_deg, 1e-6) << c.what;
        EXPECT_EQ(cuts.theta_deg.size(), 361u);
        EXPECT_EQ(cuts.theta_deg.front(), -90.0);
        EXPECT_EQ(cuts.theta_deg.back(), 90.0);
    }
}

// The 20 dB pyramidal horn at 10 GHz on WR-90 as designed, its aperture
// cos(pi x / a1) exp(-j k (x^2 / (2 rho2) + y^2 / (2 rho1))) summed cell by
// cell over the aperture.
TEST(Patterns, HornCutsMatchABruteForceIntegrationOfTheAperture)
{
    const double lambda = 30.0;
    const PYRAMIDAL h = rect_design(10.0, 20.0, 22.86, 10.16);
    ASSERT_EQ(h.status, HORN_OK);
    const double a1 = h.HA * 1000.0, b1 = h.HB * 1000.0;
    const double rho1 = std::sqrt(std::pow(h.LE * 1000.0, 2) - b1 * b1 / 4.0);
    const double rho2 = std::sqrt(std::pow(h.LH * 1000.0, 2) - a1 * a1 / 4.0);
    const RectAperture ap{a1, b1, rho1, rho2};
    const FarField model = [&](double t) { return rect_aperture_field(ap, t, lambda); };

    const double k = 2.0 * pi / lambda;
    const int n = 400;
    std::vector<Sample> s;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double x = (i + 0.5) / n * a1 - a1 / 2.0, y = (j + 0.5) / n * b1 - b1 / 2.0;
            s.push_back({x, y,
                         std::cos(pi * x / a1) *
                             std::polar(1.0, -k * (x * x / (2.0 * rho2) + y * y / (2.0 * rho1)))});
        }
    const double dA = a1 * b1 / (n * n);

    const PatternCuts cuts = pattern_cuts(model, 90.0, 0.5, true);
    for (bool e_plane : {true, false}) {
        const double width = e_plane ? cuts.e_width_deg : cuts.h_width_deg;
        const double lobe = first_side_lobe(cuts.theta_deg, e_plane ? cuts.e_db : cuts.h_db);
        ASSERT_GT(lobe, width / 2.0);
        const cd ref = brute_far_field(s, dA, 0.0, e_plane, lambda);
        const PlaneFields axis = model(0.0);
        EXPECT_NEAR(std::abs(axis.e), std::abs(ref), 1e-4 * std::abs(ref));
        for (double t : {0.2 * width, 0.5 * width, 0.8 * width, lobe}) {
            const PlaneFields m = model(t * DEG);
            const double got = db(e_plane ? m.e : m.h, e_plane ? axis.e : axis.h);
            const double want = db(brute_far_field(s, dA, t * DEG, e_plane, lambda), ref);
            EXPECT_NEAR(got, want, 0.1) << (e_plane ? "E" : "H") << " plane at " << t;
        }
        // The -3 dB point of the cut.
        EXPECT_NEAR(db(brute_far_field(s, dA, width / 2.0 * DEG, e_plane, lambda), ref), -3.01,
                    0.1);
    }
}

// Without a phase error the TE11 aperture's integrals have closed forms
// (Balanis's table of circular apertures, ch. 12): E plane J1(Z) / Z, H plane J1'(Z) / (1 - (Z /
// 1.841)^2), Z = k a sin theta, each 1/2 on the axis.
TEST(Patterns, OpenRoundGuideHasTheClosedFormPattern)
{
    const double lambda = 30.0;
    for (double d : {18.0, 40.0, 95.0}) {
        const CircAperture ap{d, INFINITY, 1.0};
        const PlaneFields axis = circ_aperture_field(ap, 0.0, lambda);
        for (double t : {0.05, 0.3, 0.7, 1.2, 1.5}) {
            const double Z = pi * d / lambda * std::sin(t);
            const double ob = (1.0 + std::cos(t)) / 2.0;
            const double j1p = std::cyl_bessel_j(0.0, Z) - std::cyl_bessel_j(1.0, Z) / Z;
            const double e = ob * std::cyl_bessel_j(1.0, Z) / Z / 0.5;
            const double h = ob * j1p / (1.0 - std::pow(Z / TE11_ROOT, 2)) / 0.5;
            const PlaneFields v = circ_aperture_field(ap, t, lambda);
            EXPECT_NEAR(v.e.real() / axis.e.real(), e, 1e-5) << d << " " << t;
            EXPECT_NEAR(v.h.real() / axis.h.real(), h, 1e-5) << d << " " << t;
            EXPECT_NEAR(v.e.imag(), 0.0, 1e-12);
        }
    }
}

// A 20 dB conical horn at 10 GHz as designed: its phase centre against a
// fit of the phase of a brute-force sum of its TE11 aperture field with
// the phase error of its slant length.
TEST(Patterns, PhaseCentreOfAConicalHornMatchesABruteForceFit)
{
    const double lambda = 30.0, k = 2.0 * pi / lambda;
    const CONICAL c = conical_design(10.0, 20.0);
    ASSERT_EQ(c.status, HORN_OK);
    const double d = c.D * 1000.0, L = c.L * 1000.0, a = d / 2.0;
    const CircAperture ap{d, L, te11_beta(d, lambda)};
    ASSERT_GT(ap.beta, 0.9);
    const FarField model = [&](double t) { return circ_aperture_field(ap, t, lambda); };

    // E_y of TE11: J1(u) / u sin^2 phi + J1'(u) cos^2 phi, u = 1.841 r / a.
    const int n = 300;
    std::vector<Sample> s;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double x = (i + 0.5) / n * d - a, y = (j + 0.5) / n * d - a;
            const double r = std::hypot(x, y);
            if (r > a)
                continue;
            const double u = TE11_ROOT * r / a;
            const double j1u = std::cyl_bessel_j(1.0, u) / u;
            const double j1p = std::cyl_bessel_j(0.0, u) - j1u;
            const double c2 = x * x / (r * r), s2 = 1.0 - c2;
            s.push_back({x, y, (j1u * s2 + j1p * c2) * std::polar(1.0, -k * r * r / (2.0 * L))});
        }
    const double dA = d * d / (n * n);
    // The pattern's phase about a point z behind the aperture is that about
    // the aperture less k z cos theta; least squares of phi = c + k z (1 -
    // cos theta) weighted by the power, out to the -10 dB angle of each plane.
    auto fit = [&](bool e_plane, double upto) {
        double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, last = 0;
        for (int i = 0; i < 60; i++) {
            const double t = (i + 0.5) * upto / 60.0;
            const cd v = brute_far_field(s, dA, t, e_plane, lambda);
            double phi = std::arg(v);
            phi += 2.0 * pi * std::round((last - phi) / (2.0 * pi));
            last = phi;
            const double w = std::norm(v) * std::sin(t), x = 1.0 - std::cos(t);
            sw += w, sx += w * x, sy += w * phi, sxx += w * x * x, sxy += w * x * phi;
        }
        return (sw * sxy - sx * sy) / (sw * sxx - sx * sx) / k;
    };
    const double upto = 1.2 * 2.0 * 60.0 * lambda / d * DEG; // about -10 dB
    const PhaseCentre pc = phase_centre(model, upto, lambda);
    EXPECT_NEAR(pc.e, fit(true, upto), lambda / 20.0);
    EXPECT_NEAR(pc.h, fit(false, upto), lambda / 20.0);
    // Behind the mouth, in front of the apex.
    EXPECT_GT(pc.both, 0.0);
    EXPECT_LT(pc.both, L);
    EXPECT_GT(pc.both, std::min(pc.e, pc.h));
    EXPECT_LT(pc.both, std::max(pc.e, pc.h));
}

// The feed 1 / cos^2(psi / 2) within the rim angle and nothing outside it
// lights the aperture uniformly: all its power on the dish, 100 %
// illumination, and the Airy pattern 2 J1(u) / u: first null at
// 1.2197 lambda / D, first side lobe -17.57 dB, -3 dB width 1.029 lambda / D.
TEST(Patterns, UniformCircularApertureIsAiry)
{
    const double lambda = 30.0, D = 20.0 * lambda, focal = 0.4 * D;
    const double rim = 2.0 * std::atan(D / (4.0 * focal));
    const FarField uniform = [&](double psi) {
        const double v = psi <= rim ? 1.0 / std::pow(std::cos(psi / 2.0), 2) : 0.0;
        return PlaneFields{v, v};
    };
    const ReflectorBudget b = reflector_budget(uniform, D, focal, lambda);
    EXPECT_NEAR(b.rim_angle, rim, 1e-12);
    EXPECT_NEAR(b.spillover, 1.0, 1e-9);
    EXPECT_NEAR(b.illumination, 1.0, 1e-6);
    EXPECT_NEAR(b.edge_db, 0.0, 1e-9);
    EXPECT_NEAR(b.gain_db, 20.0 * std::log10(pi * D / lambda), 1e-5);

    const PatternCuts c = reflector_cuts(uniform, D, focal, lambda);
    ASSERT_EQ(c.theta_deg.size(), 401u);
    const double bw = (c.e_width_deg + c.h_width_deg) / 2.0, step = bw / 20.0;
    EXPECT_NEAR(c.theta_deg.back(), 10.0 * bw, 1e-9);
    EXPECT_NEAR(c.theta_deg[201] - c.theta_deg[200], step, 1e-9);
    EXPECT_NEAR(c.e_width_deg, 1.029 * lambda / D / DEG, 0.002);
    EXPECT_NEAR(c.h_width_deg, c.e_width_deg, 1e-9);
    size_t null = 201;
    while (c.e_db[null + 1] < c.e_db[null])
        null++;
    EXPECT_NEAR(c.theta_deg[null], std::asin(1.2197 * lambda / D) / DEG, step);
    const double lobe = first_side_lobe(c.theta_deg, c.e_db);
    const size_t at = std::find(c.theta_deg.begin(), c.theta_deg.end(), lobe) - c.theta_deg.begin();
    EXPECT_NEAR(c.e_db[at], -17.57, 0.1);
    EXPECT_NEAR(lobe, std::asin(1.6347 * lambda / D) / DEG, step);
}

// The textbook's cos^n feeds (power pattern, nothing behind): spillover
// 1 - cos^(n+1) of the rim angle, aperture efficiency for n = 2
// 24 {sin^2(t/2) + ln cos(t/2)}^2 cot^2(t/2), for n = 4
// 40 {sin^4(t/2) + ln cos(t/2)}^2 cot^2(t/2) (Balanis 15.4, aperture efficiency).
TEST(Patterns, CosineFeedBudgetHasTheClosedForm)
{
    struct Case {
        double n, fd;
    };
    for (const Case c : {Case{2, 0.4}, Case{2, 0.25}, Case{4, 0.5}, Case{4, 0.3}}) {
        const double D = 1000.0, lambda = 30.0;
        const ReflectorBudget b = reflector_budget(cos_feed(c.n), D, c.fd * D, lambda);
        const double t = 2.0 * std::atan(1.0 / (4.0 * c.fd)), h = t / 2.0;
        const double spill = 1.0 - std::pow(std::cos(t), c.n + 1.0);
        const double inner = c.n == 2 ? std::pow(std::sin(h), 2) : std::pow(std::sin(h), 4);
        const double ap = (c.n == 2 ? 24.0 : 40.0) * std::pow(inner + std::log(std::cos(h)), 2) /
                          std::pow(std::tan(h), 2);
        EXPECT_NEAR(b.spillover, spill, 0.01) << c.n << " " << c.fd;
        EXPECT_NEAR(b.illumination, ap / spill, 0.01) << c.n << " " << c.fd;
        EXPECT_NEAR(b.aperture, ap, 0.01) << c.n << " " << c.fd;
        // The edge: the feed's cos^n fall and the spreading cos^2(t/2)^2.
        EXPECT_NEAR(b.edge_db,
                    10.0 * c.n * std::log10(std::cos(t)) + 40.0 * std::log10(std::cos(h)), 1e-9);
    }
}

// An offset reflector cut about the axis with its feed on the axis is the
// front-fed dish: its budget and its cuts the same by the other integrals.
TEST(Patterns, OffsetReflectorOnItsAxisIsTheFrontFedDish)
{
    const double lambda = 30.0, D = 600.0, focal = 240.0, n = 3.0;
    const OffsetFeed o{focal, 0.0, D, 0.0, cos_feed(n)};
    const ReflectorBudget off = offset_budget(o, lambda);
    const ReflectorBudget dish = reflector_budget(cos_feed(n), D, focal, lambda);
    EXPECT_NEAR(off.spillover, dish.spillover, 1e-3);
    EXPECT_NEAR(off.illumination, dish.illumination, 1e-3);
    EXPECT_NEAR(off.edge_e_db, dish.edge_e_db, 1e-9);
    EXPECT_NEAR(off.edge_h_db, dish.edge_h_db, 1e-9);
    const PatternCuts a = offset_cuts(o, lambda), b = reflector_cuts(cos_feed(n), D, focal, lambda);
    ASSERT_EQ(a.theta_deg.size(), b.theta_deg.size());
    EXPECT_NEAR(a.e_width_deg, b.e_width_deg, 1e-3);
    EXPECT_NEAR(a.h_width_deg, b.h_width_deg, 1e-3);
    for (size_t i = 0; i < a.theta_deg.size(); i += 10) {
        EXPECT_NEAR(a.theta_deg[i], b.theta_deg[i], 1e-3);
        if (b.e_db[i] > -40.0) {
            EXPECT_NEAR(a.e_db[i], b.e_db[i], 0.05) << b.theta_deg[i];
        }
        if (b.h_db[i] > -40.0) {
            EXPECT_NEAR(a.h_db[i], b.h_db[i], 0.05) << b.theta_deg[i];
        }
    }
}

// A cos^n feed falls by its exponent's rule; the offset's tilted feed gives
// the taper it was chosen for at the rim points of its plane.
TEST(Patterns, CosineFeedExponentGivesItsFall)
{
    const double n = cos_feed_exponent(40.0 * DEG, 7.5);
    EXPECT_NEAR(10.0 * n * std::log10(std::cos(40.0 * DEG)), -7.5, 1e-12);
    EXPECT_TRUE(std::isnan(cos_feed_exponent(0.0, 7.5)));
    EXPECT_TRUE(std::isnan(cos_feed_exponent(40.0 * DEG, -1.0)));
    EXPECT_TRUE(std::isnan(cos_feed_exponent(95.0 * DEG, 7.5)));
}

// Ruze: an rms error of lambda / 16 costs (pi / 4)^2 nepers of power, 2.68 dB;
// the chord error of straight pieces against a brute-force rms of the
// parabola less its chords.
TEST(Patterns, SurfaceErrors)
{
    EXPECT_NEAR(ruze_loss_db(30.0 / 16.0, 30.0), -2.679, 0.001);
    EXPECT_EQ(ruze_loss_db(0.0, 30.0), 0.0);
    const double focal = 180.0, step = 50.0;
    double sum = 0.0, sum2 = 0.0;
    const int n = 100000;
    for (int i = 0; i < n; i++) {
        const double x0 = 100.0, t = (i + 0.5) / n * step;
        auto y = [&](double x) { return x * x / (4.0 * focal); };
        const double chord = y(x0) + t / step * (y(x0 + step) - y(x0));
        const double e = chord - y(x0 + t);
        sum += e;
        sum2 += e * e;
    }
    const double mean = sum / n;
    EXPECT_NEAR(chord_rms(step, focal), std::sqrt(sum2 / n - mean * mean), 1e-6);
}

// Bad figures give no numbers and no endless loops.
TEST(Patterns, FiguresThatAreNoNumbersGiveNone)
{
    const double nan = std::nan("");
    EXPECT_TRUE(pattern_cuts(
                    [](double) {
                        return PlaneFields{1.0, 1.0};
                    },
                    90.0, 0.0, true)
                    .theta_deg.empty());
    const CircAperture bad{nan, INFINITY, 1.0};
    EXPECT_TRUE(std::isnan(circ_aperture_field(bad, 0.1, 30.0).e.real()));
    EXPECT_TRUE(std::isnan(te11_beta(10.0, 30.0))); // below cut-off
    EXPECT_TRUE(std::isnan(half_power_width(
        [](double) {
            return PlaneFields{1.0, 1.0};
        },
        'e', 0.5, 90.0)));
}

// A design the aperture models do not reach has no cuts, and its page says
// why in the chart's place: the 10 dB cone, whose slant is shorter than its
// radius, and the dish at F/D 0.25, which has no feed horn.
TEST(Patterns, DesignsBeyondTheModelsSayWhyTheyHaveNone)
{
    test::Session s;
    const WAVEGUIDE* wg10 = nullptr;
    for (const WAVEGUIDE* w = const_w; w->No != -1; ++w)
        if (w->No == 10)
            wg10 = w;
    ASSERT_NE(wg10, nullptr);
    // The 10 dB horn is 0.37 wavelengths long, the 14 dB one 0.83: the
    // aperture model holds from 0.66 on.
    const PyramidalRecord short_horn = pyramidal_record(10.0, 10.0, *wg10);
    const PyramidalRecord long_horn = pyramidal_record(10.0, 14.0, *wg10);
    const struct {
        const char* what;
        DesignPatterns p;
        CheckReport r;
        const char* why; // part of the page's note; nullptr: cuts drawn
    } cases[] = {
        {"pyramidal 10 dB", design_patterns(short_horn), check_pyramidal(short_horn),
         "開口のモデルが使えない"},
        {"pyramidal 14 dB", design_patterns(long_horn), check_pyramidal(long_horn), nullptr},
        {"cone 10 dB", design_patterns(conical_record(10.0, 10.0)),
         check_conical(conical_record(10.0, 10.0)), "円錐にならない"},
        {"cone 20 dB", design_patterns(conical_record(10.0, 20.0)),
         check_conical(conical_record(10.0, 20.0)), nullptr},
        {"dish F/D 0.25", design_patterns(dish_record(10.0, 600.0, 0.25)),
         check_dish(dish_record(10.0, 600.0, 0.25)), "フィードホーン"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.p.pattern.theta_deg.empty(), c.why != nullptr);
        EXPECT_EQ(c.p.none.empty(), c.why == nullptr);
        std::string texts;
        for (const FigureLabel& l : pattern_page(c.p, c.r, "design").labels)
            texts += l.text + "\n";
        if (c.why)
            EXPECT_NE(texts.find(c.why), std::string::npos) << texts;
        else
            EXPECT_NE(texts.find("3 dB ビーム幅"), std::string::npos) << texts;
    }
}

// Every horn has cuts exactly where its check has a gain: across the
// shortest horn the aperture models hold for (0.66 wavelengths from the
// guide or the cone's throat), the pattern goes with the gain, and a horn
// without one says that it is too short.
TEST(Patterns, HornsHaveCutsWhereTheirCheckHasAGain)
{
    test::Session s;
    const WAVEGUIDE* wg10 = nullptr;
    for (const WAVEGUIDE* w = const_w; w->No != -1; ++w)
        if (w->No == 10)
            wg10 = w;
    ASSERT_NE(wg10, nullptr);
    struct Row {
        const char* kind;
        double F, G;
        DesignPatterns p;
        CheckReport r;
    };
    std::vector<Row> rows;
    int short_rows = 0, long_rows = 0;
    for (double F : {10.0, 24.0})
        for (double G = 11.0; G <= 16.0; G += 0.25) {
            const ConicalRecord cone = conical_record(F, G);
            rows.push_back({"conical", F, G, design_patterns(cone), check_conical(cone)});
        }
    for (double G = 11.0; G <= 16.0; G += 0.25) {
        const PyramidalRecord horn = pyramidal_record(10.0, G, *wg10);
        rows.push_back({"pyramidal", 10.0, G, design_patterns(horn), check_pyramidal(horn)});
    }
    for (bool e_plane : {true, false})
        for (double G = 6.0; G <= SECTORAL_MAX_GAIN; G += 0.5) {
            const SectoralRecord horn = sectoral_record(e_plane, 10.0, G, *wg10);
            rows.push_back({e_plane ? "e-plane" : "h-plane", 10.0, G, design_patterns(horn),
                            check_sectoral(horn)});
        }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(row.F) + " GHz " +
                     std::to_string(row.G) + " dB");
        if (row.r.warns("not-a-cone"))
            continue;
        const CheckFigure* gain = row.r.figure("gain_db");
        ASSERT_NE(gain, nullptr);
        const bool outside = row.r.warns("outside-model-range");
        EXPECT_EQ(std::isnan(gain->value), outside);
        EXPECT_EQ(row.p.pattern.theta_deg.empty(), outside);
        if (outside) {
            short_rows++;
            EXPECT_NE(row.p.none.find("ホーンが短く"), std::string::npos) << row.p.none;
            std::string texts;
            for (const FigureLabel& l : pattern_page(row.p, row.r, "design").labels)
                texts += l.text + "\n";
            EXPECT_NE(texts.find("開口のモデルが使えない"), std::string::npos) << texts;
        } else {
            long_rows++;
            EXPECT_TRUE(row.p.none.empty()) << row.p.none;
        }
    }
    // The sweep crosses the bound.
    EXPECT_GT(short_rows, 4);
    EXPECT_GT(long_rows, 4);
}

} // namespace
