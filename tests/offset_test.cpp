// Offset reflector: the mismatch function, the bisection, the design and its
// dialog with the screen and printer reports.
#include "designs/offset.h"
#include "designs/offset_feed.h"
#include "shell/numbers.h"
#include "tables/lookups.h"
#include "tests/harness.h"

#include <cmath>
#include <string>
#include <vector>

namespace tazu
{
namespace
{

using test::Session;

// The default reflector, 600 x 430 mm, 40 mm deep, as the design derives it.
struct Default {
    double AB = 600.0 / 430.0;
    double U = std::sqrt(std::pow(AB, 2.0) - 1.0);
    double POM = AB * 40.0;
    double DX = 430.0 * 0.001 / 2.0;
};

TEST(Fnf, DefaultReflectorAtTheBracketEnds)
{
    Default d;
    EXPECT_NEAR(d.U, 0.9731384, 5e-8);
    EXPECT_NEAR(d.POM, 55.813953, 5e-7);
    const struct {
        double X, K, value, tolerance;
    } cases[] = {{215.215, 1.0, -0.0069790, 5e-8},
                 {-0.215, 1.0, -2405.816, 5e-4},
                 {215.215, -1.0, 4.9458e-5, 5e-10},
                 {-0.215, -1.0, -0.0039847, 5e-8}};
    for (const auto& c : cases)
        EXPECT_NEAR(fnf(c.X, c.K, d.U, 430.0, d.POM), c.value, c.tolerance) << c.X << " " << c.K;
}

TEST(Fnf, NoValueOutsideItsDomain)
{
    Default d;
    EXPECT_TRUE(std::isnan(fnf(-215.0, -1.0, d.U, 430.0, d.POM))); // X = -B/2
    EXPECT_TRUE(std::isnan(fnf(0.0, 1.0, d.U, 430.0, d.POM)));     // pole of the + root
    // A reflector shallower than 2 DX U along the axis: negative radicand at -DX.
    EXPECT_TRUE(std::isnan(fnf(-d.DX, -1.0, d.U, 430.0, 2 * d.DX * d.U * 0.9)));
    // The - root goes through X = 0 smoothly.
    double at0 = fnf(0.0, -1.0, d.U, 430.0, d.POM);
    EXPECT_NEAR(at0, fnf(1e-3, -1.0, d.U, 430.0, d.POM), 2e-7);
    EXPECT_NEAR(at0, fnf(-1e-3, -1.0, d.U, 430.0, d.POM), 2e-7);
}

struct Bisection {
    double X1, X2, X3 = -7, F1, F2, F3 = -7, DF = -7;
};

Bisection bisect(double X1, double X2, double K, double DX)
{
    Default d;
    Bisection b{X1, X2, -7, 0, 0, -7, -7};
    b.F1 = fnf(X1, K, d.U, 430.0, d.POM);
    b.F2 = fnf(X2, K, d.U, 430.0, d.POM);
    subcal(b.X1, b.X2, b.X3, b.F1, b.F2, b.F3, b.DF, d.U, 430.0, K, DX, d.POM);
    return b;
}

TEST(Subcal, DefaultReflectorTakesTenHalvings)
{
    Default d;
    Bisection b = bisect(215.215, -0.215, -1.0, d.DX);
    EXPECT_NEAR(b.X3, 187.9706787, 5e-8);
    EXPECT_NEAR(b.DF, 0.2103809, 5e-8);
    EXPECT_NEAR(b.DF, (215.215 + 0.215) / 1024, 1e-12); // ten halvings, a value each
    // F3 is the value at the midpoint that last moved an end.
    EXPECT_TRUE(b.F3 == b.F1 || b.F3 == b.F2);
}

TEST(Subcal, NarrowBracketReturnsItsMidpointAtOnce)
{
    Bisection b = bisect(100.0, 100.2, -1.0, 0.215);
    EXPECT_DOUBLE_EQ(b.X3, 100.1);
    EXPECT_NEAR(b.DF, 0.2, 1e-12);
    EXPECT_EQ(b.F3, -7.0); // nothing evaluated
    EXPECT_EQ(b.X1, 100.0);
    EXPECT_EQ(b.X2, 100.2);

    // A bracket exactly DX wide is halved once more.
    Bisection once = bisect(100.0, 100.25, -1.0, 0.25);
    EXPECT_NE(once.F3, -7.0);
    EXPECT_DOUBLE_EQ(once.DF, 0.125);
}

TEST(Subcal, SameSignEverywhereMovesOnlyX1)
{
    // The + root is negative all across the default bracket.
    Bisection b = bisect(215.215, -0.215, 1.0, 0.215);
    EXPECT_EQ(b.X2, -0.215);
    EXPECT_LT(std::fabs(b.X3 - -0.215), 0.215);
}

TEST(Subcal, ExactZeroReplacesX2AndTheSearchGoesOn)
{
    // F1 = 0 at one end: every midpoint differs in sign from it, so X2 moves
    // towards X1 until the bracket is narrower than DX.
    Default d;
    double X1 = 10, X2 = 20, X3 = 0, F1 = 0, F2 = 1, F3 = 0, DF = 0;
    subcal(X1, X2, X3, F1, F2, F3, DF, d.U, 430.0, -1.0, 0.5, d.POM);
    EXPECT_EQ(X1, 10.0);
    EXPECT_DOUBLE_EQ(DF, 10.0 / 32);
    EXPECT_DOUBLE_EQ(X3, 10.0 + 10.0 / 64);
}

TEST(Subcal, EndsWithoutATolerance)
{
    Default d;
    for (double DX : {0.0, -1.0, std::nan("")}) {
        Bisection b = bisect(215.215, -0.215, -1.0, DX);
        EXPECT_DOUBLE_EQ(b.X3, 107.5) << DX;
        EXPECT_EQ(b.F3, -7.0) << DX;
    }
    Bisection inf = bisect(INFINITY, -0.215, -1.0, d.DX);
    EXPECT_EQ(inf.F3, -7.0);
    // A tolerance below the resolution of the ends still ends.
    Bisection fine = bisect(215.215, -0.215, -1.0, 1e-300);
    EXPECT_NEAR(fine.X3, 187.97, 0.01);
}

TEST(HornAngle, FromItsCosine)
{
    Session s; // sets PI
    const struct {
        double cosine, degrees;
    } cases[] = {{0.0, 90.0}, {-0.0, 90.0},  {0.5, 60.0},        {-0.5, 120.0},
                 {1.0, 0.0},  {-1.0, 180.0}, {1.0 + 4e-16, 0.0}, {-1.0 - 4e-16, 180.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(horn_angle(c.cosine), c.degrees, 1e-12) << c.cosine;
    EXPECT_EQ(horn_angle(0.0), 90.0);
}

TEST(Design, RefusesWhatDescribesNoReflector)
{
    const struct {
        double A, B, T;
        OffsetStatus status;
    } cases[] = {
        {600, 430, 40, OFFSET_OK},
        {430, 430, 40, OFFSET_OK},
        {400, 430, 40, OFFSET_BAD_INPUT},
        {600, 0, 40, OFFSET_BAD_INPUT},
        {600, 430, 0, OFFSET_BAD_INPUT},
        {600, 430, -1, OFFSET_BAD_INPUT},
        // Outside the search's window: the closed form.
        {600, 430, 80, OFFSET_OK},
        {600, 430, 20, OFFSET_OK},
        {600, 430, 0.05, OFFSET_OK},               // radicand negative at -DX
        {2, 1.9999999999999998, 1, OFFSET_OK},     // A/B rounds to 1: the symmetric dish
        {1e300, 1e-300, 1, OFFSET_NO_FIGURES},     // F underflows to 0, X1 has no value
        {1e300, 1e300, 1e-300, OFFSET_NO_FIGURES}, // focal length overflows
    };
    Session s;
    for (const auto& c : cases)
        EXPECT_EQ(offset_design(c.A, c.B, c.T).status, c.status) << c.A << " " << c.B << " " << c.T;
}

// Depths the search finds no root for are designed from the closed form
// F = B^3 / 16AT, X1 = 2FU - B/2; the deepest puts the lower rim point left
// of the axis.
TEST(Design, ClosedFormWhereTheSearchHasNoRoot)
{
    const struct {
        double T, F, X1;
    } cases[] = {
        {5, 1656.40, 3008.80}, {10, 828.20, 1396.90}, {20, 414.10, 590.95}, {80, 103.52, -13.51}};
    Session s; // sets PI
    for (const auto& c : cases) {
        OFFSET r = offset_design(600, 430, c.T);
        ASSERT_EQ(r.status, OFFSET_OK) << c.T;
        EXPECT_NEAR(r.data.F, c.F, 0.005) << c.T;
        EXPECT_NEAR(r.data.X1, c.X1, 0.005) << c.T;
        // The rim points lie on the paraboloid, A apart.
        EXPECT_NEAR(r.data.Z1, r.data.X1 * r.data.X1 / (4 * r.data.F), 1e-9 * r.data.Z2) << c.T;
        EXPECT_NEAR(std::hypot(r.data.X2 - r.data.X1, r.data.Z2 - r.data.Z1), 600, 1e-9 * 600)
            << c.T;
    }
}

// Where the search does find the root, the closed form agrees with it within
// the search's tolerance.
TEST(Design, ClosedFormAgreesWithTheSearch)
{
    Default d;
    Session s; // sets PI
    OFFSET r = offset_design(600, 430, 40);
    ASSERT_EQ(r.status, OFFSET_OK);
    const double F = 430.0 * 430.0 * 430.0 / (16.0 * 600.0 * 40.0);
    const double X1 = 2.0 * F * d.U - 430.0 / 2.0;
    EXPECT_NEAR(r.data.X1, X1, d.DX);
    EXPECT_NEAR(r.data.F, F, d.DX);
}

// ---- dialog and report -------------------------------------------------------

const char* const ASK_A = "\n大きなほうの直径は   (mm)= ";
const char* const ASK_B = "\n小さなほうの直径は   (mm)= ";
const char* const ASK_T = "\n深さは               (mm)= ";
const char* const ASK_PRINT = "プリントしますか（Y/N）";
const char* const NOT_POSITIVE = "\n*** 0 より大きな値を入れて下さい。***";
const char* const A_BELOW_B = "\n*** 大きなほうの直径は小さなほうの直径以上にして下さい。***";
const char* const OFFSET_TITLE = "オフセットアンテナのパラメーター \n";
const char* const SYMMETRIC_TITLE = "\nSYMMETRICAL PARABOLA ANTENNA PARAMETERS";

// The report with its twelve figures as printed.
std::string report(const char* title, const std::vector<const char*>& v)
{
    return std::string("\n") + title + "\n" + "\n大きいほうの直径は = " + v[0] + " mm" +
           "\n小さいほうの直径は = " + v[1] + " mm" + "\n深さは             = " + v[2] + " mm" +
           "\n傾きの角度は       = " + v[3] + " 度" + "\n焦点距離は         = " + v[4] + " mm" +
           "\n\n作図上の関係寸法" + "\nX1     = " + v[5] + " mm" + "\nY1     = " + v[6] + " mm" +
           "\nX2     = " + v[7] + " mm" + "\nY2     = " + v[8] + " mm" +
           "\nホーンからパラボラ迄の距離 L1 = " + v[9] + " mm" +
           "\nホーンからパラボラ迄の距離 L2 = " + v[10] + " mm" +
           "\nホーンの放射角度は = " + v[11] + " 度" + "\n\n";
}

std::string asks(const char* a, const char* b, const char* t)
{
    return std::string(ASK_A) + a + ASK_B + b + ASK_T + t;
}

TEST(Offset, DefaultsOnTheScreenOnly)
{
    Session s;
    s.type("\r\r\r\r");
    ASSERT_TRUE(s.run(offset));
    const std::string expected = "\n大きなほうの直径は   (mm)= 600.00"
                                 "\n小さなほうの直径は   (mm)= 430.00"
                                 "\n深さは               (mm)= 40.00"
                                 "\nオフセットアンテナのパラメーター \n\n"
                                 "\n大きいほうの直径は = 600.00 mm"
                                 "\n小さいほうの直径は = 430.00 mm"
                                 "\n深さは             = 40.00 mm"
                                 "\n傾きの角度は       = 44.22 度"
                                 "\n焦点距離は         = 207.05 mm"
                                 "\n\n作図上の関係寸法"
                                 "\nX1     = 187.97 mm"
                                 "\nY1     = 42.66 mm"
                                 "\nX2     = 617.97 mm"
                                 "\nY2     = 461.11 mm"
                                 "\nホーンからパラボラ迄の距離 L1 = 249.71 mm"
                                 "\nホーンからパラボラ迄の距離 L2 = 668.16 mm"
                                 "\nホーンの放射角度は = 63.52 度"
                                 "\n\n"
                                 "プリントしますか（Y/N）N";
    EXPECT_BYTES(s.screen, expected);
    EXPECT_EQ(s.paper, "");
    EXPECT_EQ(s.reports, 0);
}

struct DesignCase {
    const char* name;
    const char* keys; // the three answers
    const char* echo[3];
    const char* title;
    std::vector<const char*> figures;
};

class Designs : public ::testing::TestWithParam<DesignCase>
{
};

// Each design on the screen and, answered y, the same bytes on paper.
TEST_P(Designs, ScreenAndPaper)
{
    const DesignCase& c = GetParam();
    Session s;
    s.type(c.keys).type("y\r");
    ASSERT_TRUE(s.run(offset));
    const std::string shown = report(c.title, c.figures);
    EXPECT_BYTES(s.screen, asks(c.echo[0], c.echo[1], c.echo[2]) + shown + ASK_PRINT + "y");
    EXPECT_BYTES(s.paper, shown);
    EXPECT_EQ(s.reports, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Offset, Designs,
    ::testing::Values(DesignCase{"Defaults",
                                 "\r\r\r",
                                 {"600.00", "430.00", "40.00"},
                                 OFFSET_TITLE,
                                 {"600.00", "430.00", "40.00", "44.22", "207.05", "187.97", "42.66",
                                  "617.97", "461.11", "249.71", "668.16", "63.52"}},
                      DesignCase{"NegativeCosine",
                                 "1000\r430\r80\r",
                                 {"1000", "430", "80"},
                                 OFFSET_TITLE,
                                 {"1000.00", "430.00", "80.00", "64.53", "62.10", "45.75", " 8.43",
                                  "475.75", "911.26", "70.52", "973.35", "110.29"}},
                      // Inputs for which the cosine at the focus comes out exactly 0.
                      DesignCase{"CosineExactlyZero",
                                 "596.2548426714014\r430\r55.012965\r",
                                 {"596.2548426714014", "430", "55.012965"},
                                 OFFSET_TITLE,
                                 {"596.25", "430.00", "55.01", "43.85", "151.49", "76.05", " 9.54",
                                  "506.05", "422.61", "161.04", "574.10", "90.00"}},
                      // Outside the search's window: the closed form.
                      DesignCase{"ClosedForm",
                                 "600\r430\r20\r",
                                 {"600", "430", "20"},
                                 OFFSET_TITLE,
                                 {"600.00", "430.00", "20.00", "44.22", "414.10", "590.95",
                                  "210.83", "1020.95", "629.28", "624.93", "1043.38", "30.88"}},
                      // The lower rim point left of the axis.
                      DesignCase{"ClosedFormAcrossTheAxis",
                                 "600\r430\r80\r",
                                 {"600", "430", "80"},
                                 OFFSET_TITLE,
                                 {"600.00", "430.00", "80.00", "44.22", "103.52", "-13.51", " 0.44",
                                  "416.49", "418.89", "103.97", "522.42", "134.60"}},
                      // Equal diameters: the symmetric dish, F = B^2 / 16T.
                      DesignCase{"Symmetric",
                                 "430\r430\r40\r",
                                 {"430", "430", "40"},
                                 SYMMETRIC_TITLE,
                                 {"430.00", "430.00", "40.00", " 0.00", "288.91", "-215.00",
                                  "40.00", "215.00", "40.00", "328.91", "328.91", "81.64"}},
                      // A dish deeper than its focal length spans more than 180 degrees.
                      DesignCase{"SymmetricDeep",
                                 "430\r430\r200\r",
                                 {"430", "430", "200"},
                                 SYMMETRIC_TITLE,
                                 {"430.00", "430.00", "200.00", " 0.00", "57.78", "-215.00",
                                  "200.00", "215.00", "200.00", "257.78", "257.78", "246.97"}}),
    [](const ::testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

TEST(Offset, PrintAnswers)
{
    const struct {
        const char* keys;
        const char* echo;
        bool printed;
    } cases[] = {{"y\r", "y", true}, {"Y\r", "Y", true},  {"N\r", "N", false},
                 {"\r", "N", false}, {"x\r", "x", false}, {"\x1b", "", false}};
    for (const auto& c : cases) {
        Session s;
        s.type("\r\r\r").type(c.keys);
        ASSERT_TRUE(s.run(offset)) << c.keys;
        EXPECT_BYTES(s.screen.substr(s.screen.rfind(ASK_PRINT)), std::string(ASK_PRINT) + c.echo);
        EXPECT_EQ(s.reports, c.printed ? 1 : 0) << c.keys;
        EXPECT_EQ(s.paper.empty(), !c.printed) << c.keys;
    }
}

TEST(Offset, RefusalsAskAgainAndKeepTheDefault)
{
    const std::string defaults =
        report(OFFSET_TITLE, {"600.00", "430.00", "40.00", "44.22", "207.05", "187.97", "42.66",
                              "617.97", "461.11", "249.71", "668.16", "63.52"});
    const struct {
        const char* keys;
        std::string before_report;
    } cases[] = {
        {"\r0\r\r\r", std::string(ASK_A) + "600.00" + ASK_B + "0" + NOT_POSITIVE + ASK_B +
                          "430.00" + ASK_T + "40.00"},
        {"\r\r-5\r\x1b\r", std::string(ASK_A) + "600.00" + ASK_B + "430.00" + ASK_T + "-5" +
                               NOT_POSITIVE + ASK_T + NOT_POSITIVE + ASK_T + "40.00"},
        // A below B: both typed values are refused together.
        {"400\r500\r\r\r\r\r",
         asks("400", "500", "40.00") + A_BELOW_B + asks("600.00", "430.00", "40.00")},
        // A typed T stands.
        {"\r700\r40\r\r\r\r",
         asks("600.00", "700", "40") + A_BELOW_B + asks("600.00", "430.00", "40.00")},
    };
    for (const auto& c : cases) {
        Session s;
        s.type(c.keys).type("\r");
        ASSERT_TRUE(s.run(offset));
        EXPECT_BYTES(s.screen, c.before_report + defaults + ASK_PRINT + "N");
    }
}

TEST(Offset, ExtremeSizesShowNoNanOrInf)
{
    for (const char* keys : {"1e300\r1e-300\r1\r", "2\r1.9999999999999998\r1\r",
                             "1e300\r1e300\r1e-300\r", "1e-300\r1e-300\r1e300\r"}) {
        Session s;
        s.type(keys).type("\r");
        ASSERT_TRUE(s.run(offset)) << keys;
        EXPECT_EQ(s.screen.find("nan"), std::string::npos) << s.screen;
        EXPECT_EQ(s.screen.find("inf"), std::string::npos) << s.screen;
    }
}

// The feed's cone from the rays 2 atan(x / 2F): its whole angle is the
// angle the report says the reflector spans at the horn (the law of
// cosines on L1, L2 and A), and the feed is chosen by the F/D of that cone.
TEST(OffsetFeed, ConeOfTheRimAndTheFeedItTakes)
{
    struct Case {
        double A, B, T;
        OffsetFeedKind kind;
    };
    const Case cases[] = {
        {600, 430, 40, OffsetFeedKind::PYRAMIDAL}, // F/D 0.88
        {600, 430, 30, OffsetFeedKind::PYRAMIDAL}, // 1.20
        {600, 600, 50, OffsetFeedKind::PYRAMIDAL}, // symmetric, 0.75
        {600, 430, 60, OffsetFeedKind::CAN},       // 0.55: the table's horn hardly flares
        {600, 430, 80, OffsetFeedKind::CAN},       // 0.38: below the table
        {600, 430, 20, OffsetFeedKind::NONE},      // 1.84: above it
        {600, 430, 100, OffsetFeedKind::NONE},     // 0.28: a can narrower than 0.6 wavelengths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << " " << c.B << " " << c.T);
        const OFFSET o = offset_design(c.A, c.B, c.T);
        ASSERT_EQ(o.status, OFFSET_OK);
        const OffsetFeedHorn f = offset_feed_horn(o.data);
        EXPECT_NEAR(2.0 * f.half, o.data.DZ, 1e-6);
        EXPECT_NEAR(f.FD, 1.0 / (4.0 * std::tan(f.half / 2.0 * PI / 180.0)), 1e-12);
        EXPECT_EQ(f.kind, c.kind);
        if (f.kind == OffsetFeedKind::PYRAMIDAL) {
            // The Cassegrain's horn for that F/D on the guide for 10 GHz.
            FEEDHORN row;
            ASSERT_EQ(SchFeHn(&row, f.FD), 0);
            EXPECT_EQ(f.guide.No, 9);
            EXPECT_NEAR(f.horn.AA_X, row.h_x * f.WL, 1e-9);
            EXPECT_NEAR(f.horn.BB_X, row.h_y * f.WL, 1e-9);
            EXPECT_GE(f.horn.HH, 0.66 * f.WL);
        }
        if (f.kind == OffsetFeedKind::CAN) {
            EXPECT_GE(f.DH, 0.6 * f.WL);
            EXPECT_NEAR(f.HP, f.HL / 4.0, 1e-12);
        }
        // Its parts go with the reflector's section, named for its set.
        const Shapes s = offset_figures(o.data);
        const size_t parts = f.kind == OffsetFeedKind::PYRAMIDAL ? 4
                             : f.kind == OffsetFeedKind::CAN     ? 2
                                                                 : 1;
        ASSERT_EQ(s.figures.size(), parts);
        EXPECT_EQ(s.horns.size(), f.kind == OffsetFeedKind::NONE ? 0u : 1u);
        for (const Figure& fig : s.figures)
            EXPECT_EQ(fig.design, "offset") << fig.name;
        for (const HornBody& h : s.horns)
            EXPECT_EQ(h.design, "offset");
    }
    // The symmetric dish: the feed looks down the axis.
    EXPECT_NEAR(offset_feed_horn(offset_design(600, 600, 50).data).tilt, 0.0, 1e-9);
}

} // namespace
} // namespace tazu
