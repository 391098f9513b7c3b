// Patch antenna: the design, its dialog, refusals and the printer report.
#include "designs/patch.h"
#include "shell/numbers.h"
#include "tests/harness.h"

#include <string>

namespace tazu
{
namespace
{

using test::Session;

const char* const BANNER = "\nパッチアンテナ　設計　プログラム\n";
const char* const ASK_F = "\n          周波数は GHz = ";
const char* const ASK_E = "\nプリント基盤の誘電率は = ";
const char* const ASK_H = "\n  プリント基盤の厚さは = ";
const char* const ASK_PRINT = "\nプリントしますか　(Y/N)";
const char* const NOT_POSITIVE = "\n*** 0 より大きな値を入れて下さい。***";
const char* const BELOW_ONE = "\n*** 誘電率は 1 以上の値を入れて下さい。***";
const char* const NO_SIZE = "\n*** この周波数と基板ではパッチの寸法が求まりません。***";

TEST(PatchDesign, DefaultBoardStepByStep)
{
    Session s; // sets PI
    PATCH p = patch_design(5.76, 2.15, 0.8);
    EXPECT_NEAR(p.W, 20.7505, 5e-5);
    EXPECT_NEAR(p.EFF, 2.0504, 5e-5);
    EXPECT_NEAR(p.DELTAL, 0.4235, 5e-5);
    EXPECT_NEAR(p.L, 17.3392, 5e-5);
    EXPECT_NEAR(p.LAMUDA, 52.0833, 5e-5);
    EXPECT_NEAR(p.RE, 180.1572, 5e-5);
    EXPECT_EQ(p.Z0, 50.0);
    EXPECT_NEAR(p.X, 3.0624, 5e-5);
    EXPECT_EQ(patch_status(p), PATCH_OK);
}

TEST(PatchDesign, Status)
{
    PATCH ok{20, 2, 0.4, 17, 52, 0.003, 180, 50, 0.527, 3};
    EXPECT_EQ(patch_status(ok), PATCH_OK);
    PATCH p = ok;
    p.ZZ = 1.0;
    EXPECT_EQ(patch_status(p), PATCH_NO_FEED);
    p.ZZ = 1.5;
    EXPECT_EQ(patch_status(p), PATCH_NO_FEED);
    p = ok;
    p.L = 0;
    EXPECT_EQ(patch_status(p), PATCH_NO_SIZE);
    p = ok;
    p.RE = 1.0 / 0.0;
    EXPECT_EQ(patch_status(p), PATCH_NO_SIZE);
}

// Screen lines of a design, as shown after the last prompt.
std::string results(const char* W, const char* L, const char* RE, const char* X)
{
    return std::string("\n        パッチアンテナの幅は = ") + W + " mm" +
           "\n      パッチアンテナの長さは = " + L + " mm" +
           "\n    エッジのインピーダンスは = " + RE + " Ohm" +
           "\n中心からフィードポイント迄は = " + X + " mm";
}

TEST(Patch, DefaultsOnTheScreenOnly)
{
    Session s;
    s.type("\r\r\r\r");
    ASSERT_TRUE(s.run(patchant));
    EXPECT_BYTES(s.screen, "\nパッチアンテナ　設計　プログラム\n"
                           "\n          周波数は GHz = 5.76"
                           "\nプリント基盤の誘電率は = 2.15"
                           "\n  プリント基盤の厚さは = 0.80"
                           "\n        パッチアンテナの幅は = 20.75 mm"
                           "\n      パッチアンテナの長さは = 17.34 mm"
                           "\n    エッジのインピーダンスは = 180.16 Ohm"
                           "\n中心からフィードポイント迄は =  3.06 mm"
                           "\nプリントしますか　(Y/N)N");
    EXPECT_EQ(s.paper, "");
    EXPECT_EQ(s.reports, 0);
    EXPECT_EQ(s.keys_left(), 0u);
}

TEST(Patch, PrintedReport)
{
    Session s;
    s.type("2.45\r4.5\r1.6\ry\r");
    ASSERT_TRUE(s.run(patchant));
    EXPECT_BYTES(s.screen, std::string(BANNER) + ASK_F + "2.45" + ASK_E + "4.5" + ASK_H + "1.6" +
                               results("36.92", "28.51", "257.61", " 4.14") + ASK_PRINT + "y");
    EXPECT_BYTES(s.paper, "\nパッチアンテナ　設計　プログラム\n"
                          "\n                    周波数は =  2.45GHz"
                          "\n     プリント基盤の誘電率は　=  4.50 "
                          "\n       プリント基盤の厚さは　=  1.60 mm"
                          "\n       パッチアンテナの幅は　= 36.92 mm"
                          "\n     パッチアンテナの長さは　= 28.51 mm"
                          "\n    エッジのインピーダンスは = 257.61 Ohm"
                          "\n中心からフィードポイント迄は =  4.14 mm\n");
    EXPECT_EQ(s.reports, 1);
}

TEST(Patch, PrintAnswers)
{
    const struct {
        const char* keys;
        const char* echo;
        bool printed;
    } cases[] = {{"y\r", "y", true}, {"Y\r", "Y", true},  {"N\r", "N", false},
                 {"\r", "N", false}, {"n\r", "n", false}, {"\x1b", "", false}};
    for (const auto& c : cases) {
        Session s;
        s.type("\r\r\r").type(c.keys);
        ASSERT_TRUE(s.run(patchant)) << c.keys;
        EXPECT_BYTES(s.screen.substr(s.screen.rfind(ASK_PRINT)), std::string(ASK_PRINT) + c.echo);
        EXPECT_EQ(s.reports, c.printed ? 1 : 0) << c.keys;
        EXPECT_EQ(s.paper.empty(), !c.printed) << c.keys;
    }
}

TEST(Patch, RefusalsAskAgainAndKeepTheDefault)
{
    const std::string defaults = results("20.75", "17.34", "180.16", " 3.06");
    const struct {
        const char* keys;
        std::string prompts;
    } cases[] = {
        {"0\r-2\r\r\r\r", std::string(ASK_F) + "0" + NOT_POSITIVE + ASK_F + "-2" + NOT_POSITIVE +
                              ASK_F + "5.76" + ASK_E + "2.15" + ASK_H + "0.80"},
        {"\x1b\r\r\r", // ESC reads as 0
         std::string(ASK_F) + NOT_POSITIVE + ASK_F + "5.76" + ASK_E + "2.15" + ASK_H + "0.80"},
        {"\r0.99\r\r\r", std::string(ASK_F) + "5.76" + ASK_E + "0.99" + BELOW_ONE + ASK_E + "2.15" +
                             ASK_H + "0.80"},
        {"\r\r0\r\r", std::string(ASK_F) + "5.76" + ASK_E + "2.15" + ASK_H + "0" + NOT_POSITIVE +
                          ASK_H + "0.80"},
    };
    for (const auto& c : cases) {
        Session s;
        s.type(c.keys).type("\r");
        ASSERT_TRUE(s.run(patchant));
        EXPECT_BYTES(s.screen, BANNER + c.prompts + defaults + ASK_PRINT + "N");
    }
    // A permittivity of exactly 1 (air) is a board.
    Session s;
    s.type("\r1\r\r\r");
    ASSERT_TRUE(s.run(patchant));
    EXPECT_NE(s.screen.find(results("26.04", "24.91", "125.43", " 5.42")), std::string::npos);
}

TEST(Patch, NoPatchOnABoardTooThickForTheFrequency)
{
    // The edge extensions eat the whole length; or a size overflows.
    for (const char* keys : {"5.76\r10\r20\r", "1e300\r\r\r", "1e-320\r\r\r", "\r1e300\r1e300\r"}) {
        Session s;
        s.type(keys);
        ASSERT_TRUE(s.run(patchant)) << keys;
        EXPECT_BYTES(s.screen.substr(s.screen.size() - std::string(NO_SIZE).size()), NO_SIZE);
        EXPECT_EQ(s.screen.find("nan"), std::string::npos);
        EXPECT_EQ(s.screen.find("inf"), std::string::npos);
        EXPECT_EQ(s.paper, "");
        EXPECT_EQ(s.keys_left(), 0u); // no print question
    }
}

} // namespace
} // namespace tazu
