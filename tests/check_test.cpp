// The builder's check: its textbook models against the books' worked
// examples and closed forms.
#include "check/board.h"
#include "designs/horn/horn.h"
#include "tests/harness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    const struct {
        double er, h;
    } boards[] = {{2.15, 0.8}, {2.2, 1.588}, {4.5, 1.6}};
    for (const auto& b : boards) {
        const PatchBoard p = patch_board(b.er, b.h);
        EXPECT_NEAR(microstrip_impedance(p.line_width, b.er, b.h), 50.0, 0.5);
        EXPECT_DOUBLE_EQ(p.notch_gap, p.line_width / 3.0);
        EXPECT_DOUBLE_EQ(p.ground_margin, 6.0 * b.h);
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
    conical_print(10.0, 20.0, 0);
    ASSERT_EQ(s.figures.size(), 1u);
    const CONICAL h = conical_design(10.0, 20.0);
    const double L = h.L * 1000.0, inner = L * h.TD / h.D;
    double nearest = L;
    for (const FigurePoint& p : s.figures[0].paths[0].points)
        nearest = std::min(nearest, std::hypot(p.x, p.y));
    // The throat's circumference laid on the inner radius of the sector.
    EXPECT_NEAR(nearest, inner, 1e-9);
    EXPECT_NEAR(inner, L * 21.10 / 132.12, 0.05);
}

} // namespace
} // namespace tazu
