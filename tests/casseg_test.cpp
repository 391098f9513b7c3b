// Cassegrain antenna: geometry, sub-reflector profile, feed horn, report.
#include "designs/cassegrain.h"
#include "tests/harness.h"

#include <string>
#include <vector>

namespace tazu
{
namespace
{

using test::Session;

const std::string BANNER = "\n\n\n************** カセグレンアンテナ　設計  ****************\n\n"
                           "\nカセグレンアンテナのパラメーター入力"
                           "\n    ESC で終了\n";
const std::string P1 = "\n使用する周波数は  GHz ";
const std::string P2 = "\nパラボラの直径は   mm ";
const std::string P3 = "\n焦点距離／直径  F/D   比は　　不明の時は <0> ";
const std::string P4 = "\nパラボラの深さを入れて下さい     mm ";
const std::string P7 = "\n\n中心から何ｍｍおきに計算しますか  ";
const std::string CONFIRM = "\n此れで良いでしょうか    (Y/N)     ESCで再入力 ";
const std::string NUMBER = "\r\n\r\n使用する導波管の＃を入れて下さい  WRJ #";
const std::string PRINT_Q = "\n\n計算結果を　プリントアウトしますか (Y/N)";
const std::string POSITIVE = "\n*** 0 より大きな値を入れて下さい。***";
const std::string NOT_NEGATIVE = "\n*** 0 以上の値を入れて下さい。***";
const std::string EXTREME = "\n*** 値が極端すぎて計算できません。***";
const std::string GEOMETRY = "\n*** この組み合わせでは副反射鏡を計算できません。***";
const std::string ROWS = "\n*** 10000 行を超えます。もっと大きな値を入れて下さい。***";

std::string pad(const std::string& s, std::size_t w)
{
    return std::string(w > s.size() ? w - s.size() : 0, ' ') + s;
}

// A screen profile row and a printed one.
std::string row(const char* x, const char* y)
{
    return "\n     " + pad(x, 13) + " " + pad(y, 13);
}
std::string prow(const char* x, const char* y)
{
    return "\r\n      " + pad(x, 13) + pad(y, 13);
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size())
        n++;
    return n;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Enter at the six design prompts: frequency, diameter, F/D, virtual F/D,
// sub-reflector, step.
const char* const DEFAULTS = "\r\r\r\r\r\r";

TEST(CassegCalc, DefaultDesign)
{
    CASSEG g = casseg_calc(10.0, 600.0, 0.3, 1.0, 120.0);
    ASSERT_TRUE(g.finite);
    EXPECT_DOUBLE_EQ(g.WL, 30);
    EXPECT_DOUBLE_EQ(g.FR, 180);
    EXPECT_DOUBLE_EQ(g.CCR, 125);
    EXPECT_DOUBLE_EQ(g.FV, 600);
    EXPECT_DOUBLE_EQ(g.CV, 37.5);
    EXPECT_DOUBLE_EQ(g.M, 11);
    EXPECT_DOUBLE_EQ(g.L, 112.5);
    EXPECT_DOUBLE_EQ(g.AA, 33.25);
    EXPECT_NEAR(g.E, 1.857143, 5e-7);
    EXPECT_DOUBLE_EQ(g.XX, 33.25);
    EXPECT_DOUBLE_EQ(g.feed, 56.5);
    EXPECT_DOUBLE_EQ(g.vertex, 151.5);
    EXPECT_NEAR(g.rim_sag, 17.5, 1e-9);
    EXPECT_EQ(casseg_sag(g, 0), 0.0);
    // The rim lies 169 mm from the bottom: FR - M, and the feed point plus L.
    EXPECT_DOUBLE_EQ(g.FR - g.M, 169);
    EXPECT_DOUBLE_EQ(g.feed + g.L, 169);

    FEEDHORN row{1.0, 2.14, 1.57};
    CASSEG_HORN h = casseg_horn(g.WL, row, 28.5, 12.6);
    EXPECT_DOUBLE_EQ(h.AA_X, 64.2);
    EXPECT_DOUBLE_EQ(h.BB_X, 47.1);
    EXPECT_NEAR(h.LL_X, 137.388, 1e-9);
    EXPECT_NEAR(h.A2, 17.85, 1e-9);
    EXPECT_NEAR(h.B2, 17.25, 1e-9);
    EXPECT_NEAR(h.HH, 76.398, 1e-9);
    EXPECT_NEAR(h.h, 80.33, 5e-3);
}

TEST(CassegCalc, DegenerateDesignsAreNotFinite)
{
    // Foci that coincide (F/D product 1/16) leave no hyperboloid.
    EXPECT_FALSE(casseg_calc(10, 600, 0.2, 0.3125, 120).finite);
    // Squares that overflow.
    EXPECT_FALSE(casseg_calc(10, 600, 0.3, 1.0, 1e200).finite);
    EXPECT_FALSE(casseg_calc(10, 1e200, 0.3, 1.0, 120).finite);
}

TEST(CassegCalc, RowCountStopsPastTheLimit)
{
    EXPECT_EQ(casseg_rows(120, 5, 10000), 12);
    EXPECT_EQ(casseg_rows(64, 31.68, 10000), 2);    // 0.495 * 64 is 31.68 itself
    EXPECT_EQ(casseg_rows(20202, 1, 10000), 10000); // bound 9999.99
    EXPECT_EQ(casseg_rows(20204, 1, 10000), 10001); // bound 10000.98
    EXPECT_EQ(casseg_rows(1e300, 1e-300, 10000), 10001);
}

TEST(Casseg, DefaultsPassScreenAndReport)
{
    Session s;
    s.type(DEFAULTS).type("\r").type("y\r");
    EXPECT_FALSE(s.run(casseg));

    std::string screen =
        BANNER + P1 + "10.000\n" + P2 + "600.00\n" + P3 + "0.30\n" +
        "\n仮想パラボラの　F/D 比は　( F/D>0.30)1.00\n" +
        "\n\n 副反射鏡の直径は 90 mm < D > 120mm 120\n" + "\n\n副反射鏡の直径は  120.00 mm" +
        "\n\n一次放射器の中心は " + "\nパラボラの底面から56.50 mm" + "\n\n副反射鏡の寸法計算   " +
        P7 + "5.00\n" + "\n\n副反射鏡のプロフィールの計算 " + "\n\n中心からの寸法 X mm  距離 Y mm ";
    std::string paper = "\r\n**************************************************"
                        "\r\n              カセグレンアンテナの計算"
                        "\r\n**************************************************"
                        "\r\n使用する周波数は 10.000 GHz  \r\n"
                        "\r\nパラボラの直径は 600.00mm"
                        "\r\n焦点距離／直径は  F/D    0.30"
                        "\r\n仮想パラボラの  F/D 比は 1.00"
                        "\r\n副反射鏡の直径は  120.00 mm"
                        "\r\n一次放射器の中心は "
                        "\r\nパラボラの底面から56.50 mm"
                        "\r\n\r\n副反射鏡のプロフィールの計算 "
                        "\r\n\r\n中心からの寸法 X mm  距離 Y mm ";
    const char* rows[][2] = {{"0.00", "0.00"},   {"5.00", "0.15"},   {"10.00", "0.61"},
                             {"15.00", "1.35"},  {"20.00", "2.37"},  {"25.00", "3.64"},
                             {"30.00", "5.13"},  {"35.00", "6.82"},  {"40.00", "8.69"},
                             {"45.00", "10.71"}, {"50.00", "12.86"}, {"55.00", "15.13"}};
    for (const auto& r : rows) {
        screen += row(r[0], r[1]);
        paper += prow(r[0], r[1]);
    }
    screen +=
        row("60.00", "17.50") + "\n パラボラの底面から副反射鏡まで  151.50mm" +
        "\n\n使用する導波管の番号は  WRJ #9" + "\n\n使用する導波管内寸  X=28.50mm  Y=12.60mm" +
        CONFIRM + "\n\nフィードホーンの開口寸法　Ａ，Ｂ  は     64.2mm  47.1mm" +
        "\n\n板取り寸法は　底辺     最小高さ 上辺 は" + "\n              64.2mm   80.3mm   28.5mm" +
        "\n              47.1mm   80.3mm   12.6mm" + PRINT_Q + "y" +
        "\n\nプリンターの電源を入れて下さい" + BANNER + P1;
    paper += prow("60.00", "17.50") + "\r\n パラボラの底面から副反射鏡まで  151.50mm"
                                      "\r\n\r\n使用する導波管の番号は   WRJ9"
                                      "\r\n\r\n使用する導波管内寸  X=28.50mm Y=12.60mm"
                                      "\r\n\r\nフィードホーンの開口寸法　Ａ，Ｂ  は  64.2mm  47.1mm"
                                      "\r\n\r\n板取り寸法は　底辺     最小高さ 上辺 は"
                                      "\r\n               64.2mm   80.3mm  28.50mm"
                                      "\r\n               47.1mm   80.3mm  12.60mm\r\n\f";
    EXPECT_BYTES(s.screen, screen);
    EXPECT_BYTES(s.paper, paper);
    EXPECT_EQ(s.reports, 1);
}

TEST(Casseg, EscAtEachExitPromptLeaves)
{
    // Frequency, diameter, F/D, depth, virtual F/D, sub-reflector; then ESC
    // right after a refusal.
    const char* cases[] = {"\x1b",           "\r\x1b",       "\r\r\x1b", "\r\r0\r\x1b",
                           "\r\r\r\x1b",     "\r\r\r\r\x1b", "-1\r\x1b", "\r\r\r\r0\r\x1b",
                           "\r\r0\r0\r\x1b", "\r\r\r0\r\x1b"};
    for (const char* keys : cases) {
        Session s;
        s.type(keys);
        EXPECT_TRUE(s.run(casseg)) << keys;
        EXPECT_EQ(count(s.screen, "カセグレンアンテナ　設計"), 1u);
        EXPECT_EQ(s.keys_left(), 0u);
    }
}

TEST(Casseg, DepthGivesTheFD)
{
    Session s;
    s.type("\r\r0\r125\r").type("\r\r\r\x1b\r"); // ESC at the guide ends the pass
    s.type("\r\r\r");
    EXPECT_FALSE(s.run(casseg));
    EXPECT_TRUE(
        contains(s.screen, P3 + "0" + P4 + "125" + "\n仮想パラボラの　F/D 比は　( F/D>0.30)"));
    // The next pass offers the F/D found, not the 0 typed, and no depth.
    EXPECT_TRUE(contains(s.screen, P3 + "0.30\n\n仮想パラボラの"));
    EXPECT_EQ(count(s.screen, P4), 1u);
}

TEST(Casseg, VirtualFDMustExceedTheMainFD)
{
    Session s;
    s.type("\r\r\r0.3\r\r0.3000001\r\x1b");
    EXPECT_TRUE(s.run(casseg));
    const std::string p5 = "\n仮想パラボラの　F/D 比は　( F/D>0.30)";
    const std::string no = "\n*** 仮想パラボラの F/Dは0.300000以上に設定して下さい。***";
    // The rejected 0.3 is remembered, so Enter is rejected again.
    EXPECT_TRUE(contains(s.screen, p5 + "0.3" + no + p5 + "0.30\n" + no + p5 + "0.3000001" +
                                       "\n\n 副反射鏡の直径は"));
}

TEST(Casseg, ProfileBoundsOfScreenAndPaper)
{
    {
        Session s;
        s.type("\r\r\r\r100\r0.5\r\ry\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen, row("48.50", "13.86") + row("49.00", "14.10") +
                                           row("50.00", "14.58")));
        EXPECT_FALSE(contains(s.screen, row("49.50", "14.34")));
        // The printed listing runs while ii <= 0.495 DD and takes 49.50.
        EXPECT_TRUE(contains(s.paper, prow("49.00", "14.10") + prow("49.50", "14.34") +
                                          prow("50.00", "14.58")));
    }
    Session s;
    s.type("\r\r\r\r64\r31.68\r\ry\r");
    EXPECT_FALSE(s.run(casseg));
    EXPECT_TRUE(contains(s.screen, "\n\n中心からの寸法 X mm  距離 Y mm " + row("0.00", "0.00") +
                                       row("32.00", "9.33") + "\n パラボラの底面から"));
    EXPECT_TRUE(contains(s.paper, "\r\n\r\n中心からの寸法 X mm  距離 Y mm " + prow("0.00", "0.00") +
                                      prow("31.68", "9.18") + prow("32.00", "9.33") +
                                      "\r\n パラボラの底面から"));
}

TEST(Casseg, FeedHornAndGuideLookups)
{
    {
        Session s; // between the rows 0.7 and 0.8
        s.type("\r\r\r0.75\r\r\r\r\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen, "Ａ，Ｂ  は     46.6mm  34.8mm"));
    }
    const struct {
        const char* keys;
        const char* error;
        const char* echo; // the virtual F/D offered by the next pass
    } cases[] = {{"\r\r\r1.6\r\r\r", "\n**** error 1.600000", ")1.60\n"},
                 {"\r\r\r0.35\r\r\r", "\n**** error 0.350000", ")0.35\n"},
                 {"1\r\r\r\r\r\r", "\n**** error  F 1.000000", "GHz 1.000\n"}};
    for (const auto& c : cases) {
        Session s;
        s.type(c.keys).type("\r\r\r\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen, "mm" + std::string(c.error) + BANNER)) << c.keys;
        EXPECT_FALSE(contains(s.screen, "WRJ"));
        EXPECT_TRUE(contains(s.screen, c.echo));
    }
}

TEST(Casseg, WaveguideConfirmation)
{
    const std::string wrj9 = "\n\n使用する導波管の番号は  WRJ #9"
                             "\n\n使用する導波管内寸  X=28.50mm  Y=12.60mm" +
                             CONFIRM;
    const std::string wrj120 = "\n\n使用する導波管の番号は  WRJ #120"
                               "\n\n使用する導波管内寸  X=19.05mm  Y=9.53mm" +
                               CONFIRM;
    const std::string listing = "\nWRJ #   2      F =  1.70  から  2.60GHz";
    const std::string walls = "\n\nフィードホーンの開口寸法";
    const std::string none = "\n\n該当する導波管＃はありません";
    const struct {
        std::string answers;
        std::string shown; // from the first proposal on
        const char* wall;  // the A wall, "" when the pass ended
    } cases[] = {
        {"\r", wrj9 + walls, "\n              64.2mm   80.3mm   28.5mm"},
        {"Y\r", wrj9 + "Y" + walls, "\n              64.2mm   80.3mm   28.5mm"},
        {"x\r\r\r", wrj9 + "x" + listing, "\n              64.2mm   80.3mm   28.5mm"},
        {"N\r120\r\r", wrj9 + "N" + listing, "\n              64.2mm  101.0mm   19.1mm"},
        {"\x1b", wrj9 + BANNER, ""},
        // An extended key (its codes 0 and 72) is an answer, not an empty line.
        {std::string("\0H\r\r\r", 5), wrj9 + std::string("\0H", 2) + listing,
         "\n              64.2mm   80.3mm   28.5mm"},
    };
    for (const auto& c : cases) {
        Session s;
        s.type(DEFAULTS).type(c.answers).type("\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen, c.shown)) << c.answers;
        EXPECT_EQ(contains(s.screen, walls), *c.wall != 0) << c.answers;
        if (*c.wall) {
            EXPECT_TRUE(contains(s.screen, c.wall)) << c.answers;
        }
        EXPECT_EQ(s.paper, "");
    }

    // N then 120: shown and confirmed again, and the walls on the new guide.
    Session s;
    s.type(DEFAULTS).type("N\r120\r\r").type("y\r");
    EXPECT_FALSE(s.run(casseg));
    EXPECT_TRUE(contains(s.screen, "GHz" + NUMBER + "120" + wrj120 + walls));
    EXPECT_TRUE(contains(s.screen, "\n              64.2mm  101.0mm   19.1mm"));
    EXPECT_TRUE(contains(s.paper, "WRJ120\r\n\r\n使用する導波管内寸  X=19.05mm Y= 9.53mm"));
    EXPECT_TRUE(contains(s.paper, "  101.0mm  19.05mm\r\n"));

    // A number not in the table is asked again without a new listing; Enter
    // repeats the number last typed; ESC there reads as 0.
    Session t;
    t.type(DEFAULTS).type("N\r8\r\r\x1b"
                          "9\r\r\r");
    EXPECT_FALSE(t.run(casseg));
    EXPECT_TRUE(contains(t.screen, NUMBER + "8" + none + NUMBER + "8\n" + none + NUMBER + none +
                                       NUMBER + "9" + wrj9 + walls));
    EXPECT_EQ(count(t.screen, listing), 1u);

    // Enter at the number prompt re-uses the number shown.
    Session u;
    u.type(DEFAULTS).type("N\r\r\r\r");
    EXPECT_FALSE(u.run(casseg));
    EXPECT_TRUE(contains(u.screen, NUMBER + "9\n" + wrj9 + walls));
}

TEST(Casseg, PrintAnswers)
{
    const struct {
        const char* answer;
        int reports;
    } cases[] = {{"Y\r", 1}, {"y\r", 1}, {"\r", 0}, {"N\r", 0}, {"\x1b", 0}, {"yes\r", 1}};
    for (const auto& c : cases) {
        Session s;
        s.type(DEFAULTS).type("\r").type(c.answer);
        EXPECT_FALSE(s.run(casseg));
        EXPECT_EQ(s.reports, c.reports) << c.answer;
        EXPECT_EQ(contains(s.screen, "プリンターの電源を入れて下さい" + BANNER), c.reports == 1);
        EXPECT_EQ(s.paper.empty(), c.reports == 0);
        EXPECT_EQ(s.keys_left(), 0u);
    }
}

TEST(Casseg, PauseReadsTheBufferedInput)
{
    const std::string pause = "\nなにか押して下さい";
    {
        // A waiting key pauses before the row; the next key goes on.
        Session s;
        s.type(DEFAULTS).ahead("x").type("q").type("\r\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(
            contains(s.screen, "距離 Y mm " + pause + row("0.00", "0.00") + row("5.00", "0.15")));
        EXPECT_EQ(count(s.screen, pause), 1u);
        EXPECT_TRUE(contains(s.screen, "151.50mm\n\n使用する導波管"));
    }
    {
        // On a terminal the first read gathers the line up to Enter, echoed,
        // and the second takes its line end.
        Session s;
        s.as_terminal().type(DEFAULTS).ahead("x").type("\r").type("\r\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen,
                             "距離 Y mm x\n" + pause + row("0.00", "0.00") + row("5.00", "0.15")));
        EXPECT_TRUE(contains(s.screen, PRINT_Q + BANNER));
    }
    {
        // Input that ends during the pause ends the command.
        Session s;
        s.type(DEFAULTS).ahead("x");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen, "距離 Y mm " + pause));
    }
}

TEST(Casseg, RefusedInputsAreAskedAgainAndNotRemembered)
{
    const struct {
        const char* before; // keys up to the prompt
        const char* bad;
        std::string refusal; // the bad line, its message, the prompt again, Enter
    } cases[] = {
        {"", "0\r", "0" + POSITIVE + P1 + "10.000\n"},
        {"", "-3\r", "-3" + POSITIVE + P1 + "10.000\n"},
        {"", "1e-310\r", "1e-310" + EXTREME + P1 + "10.000\n"},
        {"\r", "0\r", "0" + POSITIVE + P2 + "600.00\n"},
        {"\r", "abc\r", "abc" + POSITIVE + P2 + "600.00\n"},
        {"\r\r", "-0.3\r", "-0.3" + NOT_NEGATIVE + P3 + "0.30\n"},
        {"\r\r0\r", "-125\r", "-125" + POSITIVE + P4 + "288.00\n"},
        {"\r\r0\r", "1e-310\r", "1e-310" + EXTREME + P4 + "288.00\n"},
        {"\r\r\r", "-1\r", "-1" + POSITIVE + "\n仮想パラボラの　F/D 比は　( F/D>0.30)1.00\n"},
        {"\r\r\r\r", "0\r", "0" + POSITIVE + "\n\n 副反射鏡の直径は 90 mm < D > 120mm 120\n"},
        {"\r\r\r\r\r", "0\r", "0" + POSITIVE + P7 + "5.00\n"},
        {"\r\r\r\r\r", "-5\r", "-5" + POSITIVE + P7 + "5.00\n"},
        {"\r\r\r\r\r", "\x1b", POSITIVE + P7 + "5.00\n"},
        {"\r\r\r\r\r", "abc\r", "abc" + POSITIVE + P7 + "5.00\n"},
        {"\r\r\r\r\r", "0.001\r", "0.001" + ROWS + P7 + "5.00\n"},
    };
    for (const auto& c : cases) {
        Session s;
        s.type(c.before).type(c.bad).type("\r");
        EXPECT_FALSE(s.run(casseg));
        EXPECT_TRUE(contains(s.screen, c.refusal)) << c.before << c.bad;
    }
}

TEST(Casseg, DesignsThatCannotBeComputed)
{
    // Coinciding foci: refused before any figure, and the next pass offers
    // the sub-reflector diameter of before.
    Session s;
    s.type("\r\r0.2\r0.3125\r100\r").type("\r\r\r\r\r");
    EXPECT_FALSE(s.run(casseg));
    EXPECT_TRUE(contains(s.screen, "100\n\n副反射鏡の直径は  100.00 mm" + GEOMETRY + BANNER));
    EXPECT_TRUE(contains(s.screen, "< D > 120mm 120\n"));
    EXPECT_FALSE(contains(s.screen, "nan"));
    EXPECT_FALSE(contains(s.screen, "一次放射器"));

    Session t;
    t.type("\r\r\r\r1e200\r");
    EXPECT_FALSE(t.run(casseg));
    EXPECT_TRUE(contains(t.screen, GEOMETRY + BANNER));
    EXPECT_FALSE(contains(t.screen, "inf"));
}

// The sub-reflector range the dialog offers, and the profile rows: a row
// exactly on 0.495 DD is listed on paper only.
TEST(CassegProfile, RangeAndRows)
{
    EXPECT_DOUBLE_EQ(casseg_sub_low(10.0), 90.0);
    EXPECT_DOUBLE_EQ(casseg_sub_high(600.0), 120.0);
    const CASSEG g = casseg_calc(10.0, 600.0, 0.3, 1.0, 100.0);
    const std::vector<PROFILE_ROW> paper = casseg_profile(g, 100.0, 49.5, true);
    const std::vector<PROFILE_ROW> screen = casseg_profile(g, 100.0, 49.5, false);
    ASSERT_EQ(paper.size(), 2u);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(paper[1].x, 49.5);
    EXPECT_EQ(paper[1].y, casseg_sag(g, 49.5));
    EXPECT_EQ(casseg_profile(g, 100.0, 10.0, true).size(),
              static_cast<std::size_t>(casseg_rows(100.0, 10.0, 10000)));
}

} // namespace
} // namespace tazu
