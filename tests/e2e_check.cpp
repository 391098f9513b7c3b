// End-to-end: the builder's check in the command line's output (JSON and
// text), interactively after `tazu --check`, and on its page of the PDF.
#include "tests/support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace tazu::test
{
namespace
{

using nlohmann::json;

json design_json(const ScratchDir& dir, std::vector<std::string> args)
{
    args.push_back("--json");
    const TazuRun r = run_tazu(dir.path, "", args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.screen);
}

std::vector<std::string> codes(const json& j)
{
    std::vector<std::string> c;
    for (const json& w : j.at("warnings"))
        c.push_back(w.at("code").get<std::string>());
    return c;
}

TEST(CheckOnTheCommandLine, JsonHoldsTheCheckOfEveryDesign)
{
    ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        const char* figure;             // a check figure that must be a number
        std::vector<std::string> warns; // exactly these codes
        std::size_t notes;
    } cases[] = {
        {{"dish", "--fd", "0.3"}, "expected_gain_db", {"feed-near-cutoff"}, 3},
        {{"dish", "--fd", "0.33"}, "feed_te11_cutoff_ghz", {}, 3},
        {{"dish", "--fd", "0.25"}, "assumed_efficiency", {"feed-fd-too-small"}, 0},
        {{"cassegrain"}, "phase_centre_mm", {"no-size-satisfies"}, 4},
        {{"cassegrain", "--diameter", "900", "--waveguide", "10"},
         "phase_centre_mm",
         {"subreflector-near-field"},
         4},
        {{"cassegrain", "--diameter", "900", "--waveguide", "10", "--sub-diameter", "150"},
         "phase_centre_mm",
         {},
         4},
        {{"patch"}, "line_width_mm", {}, 0},
        {{"horn", "pyramidal", "--gain", "10"}, "model_min_length_mm", {"outside-model-range"}, 0},
        {{"horn", "pyramidal", "--freq", "21.899", "--gain", "15.49"},
         "request_for_gain_db",
         {"gain-below-request"},
         1},
        {{"horn", "pyramidal", "--gain", "20", "--waveguide", "10"}, "gain_db", {}, 0},
        {{"horn", "conical", "--gain", "20"}, "beam_width_h_deg", {}, 1},
        {{"horn", "conical", "--gain", "10"}, "throat_diameter_mm", {"not-a-cone"}, 0},
        {{"horn", "e-plane", "--waveguide", "10"}, "optimum_length_mm", {}, 0},
        {{"horn", "h-plane", "--waveguide", "10"}, "optimum_gain_db", {}, 0},
        {{"offset"}, "spillover_efficiency", {}, 3},
    };
    for (const auto& c : cases) {
        const json j = design_json(dir, c.args);
        ASSERT_TRUE(j.at("check").is_object()) << c.args[0];
        EXPECT_TRUE(j.at("check").at(c.figure).is_number()) << c.figure;
        EXPECT_EQ(codes(j), c.warns) << c.args[0];
        for (const json& w : j.at("warnings"))
            EXPECT_FALSE(w.at("message").get<std::string>().empty());
        EXPECT_EQ(j.at("notes").size(), c.notes) << c.args[0];
    }
    // Names that are not numbers: the guide's EIA name, or null.
    const json casseg = design_json(dir, {"cassegrain"});
    EXPECT_EQ(casseg.at("check").at("wr_name"), "WR-112");
    const json patch = design_json(dir, {"patch"});
    EXPECT_NEAR(patch.at("check").at("line_width_mm").get<double>(), 2.501, 0.001);
    EXPECT_NEAR(patch.at("check").at("notch_gap_mm").get<double>(), 2.501 / 3.0, 0.001);
    // The simulated ground, 0.32 wavelengths at 5.76 GHz, and the copper's
    // clearance from the edge.
    EXPECT_NEAR(patch.at("check").at("ground_margin_mm").get<double>(), 0.32 * 52.047 + 0.3, 0.001);
}

// The Cassegrain's build sheet repeats every warning the check gives of
// its geometry, the feed horn's walls too, each with its advice.
TEST(CheckOnTheCommandLine, TheCassegrainsBuildSheetNotesEachWarningOfItsGeometry)
{
    ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        const char* code;
    } cases[] = {
        {{"cassegrain"}, "no-size-satisfies"},
        {{"cassegrain", "--diameter", "900", "--waveguide", "10"}, "subreflector-near-field"},
        {{"cassegrain", "--freq", "30", "--virtual-fd", "0.6"}, "outside-model-range"},
        {{"cassegrain", "--freq", "40", "--virtual-fd", "0.5"}, "horn-narrower-than-guide"},
        {{"cassegrain", "--freq", "60", "--virtual-fd", "0.8"}, "wall-shorter-than-tab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const json j = design_json(dir, c.args);
        const std::vector<std::string> raised = codes(j);
        EXPECT_NE(std::find(raised.begin(), raised.end(), c.code), raised.end());
        const json& notes = j.at("build").at("notes");
        for (const json& w : j.at("warnings"))
            EXPECT_NE(std::find(notes.begin(), notes.end(), w.at("message")), notes.end())
                << w.at("code");
    }
}

// The advice in the JSON taken as it stands: the request it names, typed
// as --design-gain, reaches the gain first asked for; a horn outside the
// models' range has no gain and names its simulation; a warning no input
// clears has null advice.
// The offset's feed in its JSON for each kind it takes: the feed's own
// object names its figures as the dish's and the Cassegrain's name theirs,
// the budget is numbers or null and nothing in the document is nan or inf.
TEST(CheckOnTheCommandLine, OffsetFeedInTheJson)
{
    ScratchDir dir;
    struct Case {
        const char* depth;
        json kind;
        const char* size; // a figure of that kind
    };
    const Case cases[] = {{"40", "pyramidal", "horn_aperture_a_mm"},
                          {"80", "can", "feed_diameter_mm"},
                          {"20", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        const TazuRun r = run_tazu(dir.path, "", {"offset", "--depth", c.depth, "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        for (const char* bad : {"nan", "NaN", "inf"})
            EXPECT_EQ(r.screen.find(bad), std::string::npos) << bad;
        const json j = json::parse(r.screen);
        const json& feed = j.at("feed");
        EXPECT_EQ(feed.at("kind"), c.kind);
        EXPECT_EQ(feed.at("freq_ghz"), 10.0);
        if (c.size) {
            EXPECT_GT(feed.at(c.size).get<double>(), 0.0);
            for (const char* k : {"spillover_efficiency", "aperture_efficiency"}) {
                EXPECT_GT(j.at("check").at(k).get<double>(), 0.0) << k;
                EXPECT_LE(j.at("check").at(k).get<double>(), 1.0) << k;
            }
            EXPECT_FALSE(j.at("feed_patterns").at("theta_deg").empty());
            EXPECT_FALSE(j.at("patterns").at("theta_deg").empty());
        } else {
            EXPECT_TRUE(j.at("check").at("aperture_efficiency").is_null());
            EXPECT_TRUE(j.at("patterns").at("theta_deg").empty());
        }
    }
}

TEST(CheckOnTheCommandLine, AdviceTakenFromTheJson)
{
    ScratchDir dir;
    const json short_of =
        design_json(dir, {"horn", "pyramidal", "--freq", "21.899", "--gain", "15.49"});
    ASSERT_EQ(codes(short_of), std::vector<std::string>{"gain-below-request"});
    const json& advice = short_of.at("warnings").at(0).at("advice");
    ASSERT_EQ(advice.size(), 1u);
    ASSERT_EQ(advice.at(0).at("option"), "--design-gain");
    char request[32];
    std::snprintf(request, sizeof request, "%.2f", advice.at(0).at("value").get<double>());
    const json again = design_json(dir, {"horn", "pyramidal", "--freq", "21.899", "--gain", "15.49",
                                         "--design-gain", request});
    EXPECT_TRUE(codes(again).empty()) << request;
    EXPECT_GE(again.at("check").at("gain_db").get<double>(), 15.48) << request;
    EXPECT_EQ(again.at("inputs").at("gain_db"), 15.49);
    EXPECT_EQ(again.at("inputs").at("design_gain_db"), std::strtod(request, nullptr));

    const json short_horn = design_json(dir, {"horn", "pyramidal"});
    EXPECT_TRUE(short_horn.at("check").at("gain_db").is_null());
    ASSERT_EQ(codes(short_horn), std::vector<std::string>{"outside-model-range"});
    const json& verify = short_horn.at("warnings").at(0).at("advice").at(0);
    EXPECT_EQ(verify.at("option"), "verify");
    EXPECT_EQ(verify.at("value"), "tazu verify horn pyramidal --freq 10 --gain 10 --waveguide 9");

    const json cone = design_json(dir, {"horn", "conical", "--gain", "10"});
    ASSERT_EQ(codes(cone), std::vector<std::string>{"not-a-cone"});
    EXPECT_TRUE(cone.at("warnings").at(0).at("advice").is_null());
}

// Every design's cuts in its JSON, the reflectors' feeds beside them, and
// the same cuts as --csv --pattern rows.
TEST(PatternsOnTheCommandLine, JsonAndCsvHoldTheCuts)
{
    ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        std::size_t points, feed_points; // 0: no feed_patterns
        double span;                     // the pattern's last angle; 0: ten widths
    } cases[] = {
        {{"dish"}, 401, 721, 0},
        {{"cassegrain"}, 401, 721, 0},
        {{"offset"}, 401, 721, 0},
        {{"horn", "pyramidal", "--gain", "20"}, 361, 0, 90},
        {{"horn", "conical", "--gain", "20"}, 721, 0, 180},
        {{"horn", "e-plane"}, 361, 0, 90},
        {{"horn", "h-plane"}, 361, 0, 90},
        {{"patch"}, 361, 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const json j = design_json(dir, c.args);
        const json& p = j.at("patterns");
        ASSERT_EQ(p.at("theta_deg").size(), c.points);
        ASSERT_EQ(p.at("e_plane_db").size(), c.points);
        ASSERT_EQ(p.at("h_plane_db").size(), c.points);
        const double last = p.at("theta_deg").back().get<double>();
        const double width =
            (p.at("e_width_deg").get<double>() + p.at("h_width_deg").get<double>()) / 2.0;
        EXPECT_NEAR(last, c.span > 0 ? c.span : 10.0 * width, c.span > 0 ? 1e-9 : 0.6 * width);
        double peak = -1e9;
        for (const json& v : p.at("e_plane_db"))
            peak = std::max(peak, v.get<double>());
        for (const json& v : p.at("h_plane_db"))
            peak = std::max(peak, v.get<double>());
        EXPECT_NEAR(peak, 0.0, 1e-9);
        EXPECT_EQ(j.contains("feed_patterns"), c.feed_points > 0);
        if (c.feed_points > 0) {
            EXPECT_EQ(j.at("feed_patterns").at("theta_deg").size(), c.feed_points);
        }

        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--csv", "--pattern"});
        const TazuRun csv = run_tazu(dir.path, "", args);
        ASSERT_EQ(csv.status, 0) << csv.err;
        std::istringstream lines(csv.screen);
        std::string header;
        std::getline(lines, header);
        EXPECT_EQ(header, "theta_deg,e_plane_db,h_plane_db");
        std::size_t rows = 0;
        for (std::string l; std::getline(lines, l); rows++) {
            double t, e, h;
            ASSERT_EQ(std::sscanf(l.c_str(), "%lf,%lf,%lf", &t, &e, &h), 3) << l;
            EXPECT_DOUBLE_EQ(t, p.at("theta_deg")[rows].get<double>());
            EXPECT_DOUBLE_EQ(e, p.at("e_plane_db")[rows].get<double>());
        }
        EXPECT_EQ(rows, c.points);
    }
}

// The default dish's expected gain: the report's 32.96 dB, which assumes 50
// %, moved by the budget's aperture efficiency; a rough surface's Ruze loss
// on top, and a warning once it is a dB below the report.
TEST(PatternsOnTheCommandLine, TheDishsGainFromItsBudget)
{
    ScratchDir dir;
    const json j = design_json(dir, {"dish"});
    const double report = j.at("figures").at("gain_db").get<double>();
    const json& c = j.at("check");
    EXPECT_NEAR(report, 32.96, 0.005);
    EXPECT_EQ(c.at("assumed_efficiency").get<double>(), 0.5);
    EXPECT_NEAR(c.at("expected_gain_db").get<double>(),
                report + 3.0 + 10.0 * std::log10(c.at("aperture_efficiency").get<double>()), 1e-9);
    EXPECT_TRUE(c.at("ruze_loss_db").is_null());
    const json rough = design_json(dir, {"dish", "--surface-rms", "1.5"});
    EXPECT_NEAR(rough.at("check").at("expected_gain_db").get<double>(),
                c.at("expected_gain_db").get<double>() +
                    rough.at("check").at("ruze_loss_db").get<double>(),
                1e-9);
    EXPECT_EQ(codes(rough), (std::vector<std::string>{"gain-below-report", "feed-near-cutoff"}));
    EXPECT_EQ(WEXITSTATUS(run_tazu(dir.path, "", {"dish", "--surface-rms", "-1"}).status), 2);
    EXPECT_EQ(WEXITSTATUS(run_tazu(dir.path, "", {"horn", "conical", "--surface-rms", "1"}).status),
              2);
}

TEST(CheckOnTheCommandLine, TextEndsWithTheCheckAndCheckChangesNothing)
{
    ScratchDir dir;
    const TazuRun plain = run_tazu(dir.path, "", {"dish", "--fd", "0.3"});
    const TazuRun checked = run_tazu(dir.path, "", {"--check", "dish", "--fd", "0.3"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(checked.screen, plain.screen);
    const json j = design_json(dir, {"dish", "--fd", "0.3"});
    const std::string message = j.at("warnings").at(0).at("message");
    const std::size_t check = plain.screen.find(u8s(u8"設計の点検"));
    ASSERT_NE(check, std::string::npos);
    EXPECT_GT(check, plain.screen.find(u8s(u8"プローブの長さは")));
    EXPECT_NE(plain.screen.find("[feed-near-cutoff] " + message), std::string::npos);
}

// Text with every space, ideographic space and line end taken out: a
// sentence the page wraps compares whole.
std::string squeezed(const std::string& s)
{
    std::string out;
    const std::string wide = u8s(u8"　");
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, wide.size(), wide) == 0) {
            i += wide.size();
            continue;
        }
        if (s[i] != ' ' && s[i] != '\n' && s[i] != '\f' && s[i] != '\r')
            out += s[i];
        i++;
    }
    return out;
}

TEST(CheckInteractively, AfterTheReportBeforeThePrintQuestionOnlyWhenAsked)
{
    ScratchDir dir;
    // The default dish, no profile, no printout.
    const std::string keys = "1\r\r\r\rn\rn\r\x1b"
                             "99\r";
    const TazuRun plain = run_tazu(dir.path, keys);
    const TazuRun checked = run_tazu(dir.path, keys, {"--check"});
    EXPECT_TRUE(ended_cleanly(plain));
    EXPECT_TRUE(ended_cleanly(checked));
    EXPECT_EQ(plain.screen.find(u8s(u8"設計の点検")), std::string::npos);
    // The same screen with the check's lines before the print question.
    const std::string question = u8s(u8"\n\n計算結果を　プリントアウトしますか (Y/N)");
    const std::size_t at = plain.screen.find(question);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = checked.screen.find(question);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(checked.screen.substr(0, at), plain.screen.substr(0, at));
    EXPECT_EQ(checked.screen.substr(end), plain.screen.substr(at));
    const std::string lines = checked.screen.substr(at, end - at);
    const json j = design_json(dir, {"dish"});
    EXPECT_NE(lines.find(u8s(u8"\n\n*********  設計の点検  パラボラ  *********\n")),
              std::string::npos)
        << lines;
    for (const json& w : j.at("warnings")) {
        std::string line = "[";
        line.append(w.at("code").get<std::string>()).append("] ");
        line.append(w.at("message").get<std::string>());
        EXPECT_NE(lines.find(line), std::string::npos);
    }
}

// tazu --surface-rms MM: the dialogs' printed check and pattern pages carry
// the reflector's Ruze loss and the expected gain with it, as the command
// line's JSON gives them; the screen and the byte-stream report are those
// of a run without it, and a value that is no surface error is a usage error.
TEST(CheckInThePdf, TheSurfaceErrorOfTheDialogsReachesTheBudget)
{
    ScratchDir dir;
    const struct {
        const char* keys; // from the menu, printing once
        std::vector<std::string> args;
    } cases[] = {
        {"1\r\r\r\rn\ry\r\x1b"
         "99\r",
         {"dish"}},
        {"2\r\r\r\r\r\r\r\ry\r\x1b"
         "99\r",
         {"cassegrain"}},
    };
    auto line = [](const char8_t* label, double value) {
        char number[32];
        std::snprintf(number, sizeof number, "=%.2fdB", value);
        return squeezed(u8s(label)) + number;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> rough_args = c.args;
        rough_args.insert(rough_args.end(), {"--surface-rms", "0.5"});
        const json rough = design_json(dir, rough_args).at("check");
        const json smooth = design_json(dir, c.args).at("check");
        ASSERT_TRUE(rough.at("ruze_loss_db").is_number());
        ASSERT_LT(rough.at("ruze_loss_db").get<double>(), -0.05);

        const TazuRun r = run_tazu(
            dir.path, c.keys, {"--printer", "a.pdf", "--surface-rms", "0.5", "--export", "out"});
        ASSERT_TRUE(ended_cleanly(r)) << r.err;
        const std::string pdf = dir.path + "/a.pdf";
        const int pages = pdf_page_count(pdf);
        const std::string check = squeezed(pdf_layout_text(pdf, pages - 2, pages - 2));
        const std::string chart = squeezed(pdf_layout_text(pdf, pages, pages));
        for (const std::string* page : {&check, &chart}) {
            const std::string loss =
                line(u8"表面の誤差によるルーズ損失", rough.at("ruze_loss_db").get<double>());
            EXPECT_NE(page->find(loss), std::string::npos) << loss << "\n" << *page;
            const std::string gain = line(u8"フィードのパターンから期待できる利得",
                                          rough.at("expected_gain_db").get<double>());
            EXPECT_NE(page->find(gain), std::string::npos) << gain << "\n" << *page;
            EXPECT_EQ(page->find(line(u8"フィードのパターンから期待できる利得",
                                      smooth.at("expected_gain_db").get<double>())),
                      std::string::npos);
        }
        // The exported chart lists the same loss.
        std::string svg;
        for (const auto& e : std::filesystem::directory_iterator(dir.path + "/out"))
            svg = e.path().string() + "/pattern.svg";
        const std::string texts = squeezed(
            command_output("python3 -c \"import sys, xml.etree.ElementTree as E; "
                           "print(''.join(''.join(t.itertext()) for t in "
                           "E.parse(sys.argv[1]).iter('{http://www.w3.org/2000/svg}text')))\" " +
                           svg));
        EXPECT_NE(texts.find(
                      line(u8"表面の誤差によるルーズ損失", rough.at("ruze_loss_db").get<double>())),
                  std::string::npos)
            << texts;
        std::remove(pdf.c_str());
        std::filesystem::remove_all(dir.path + "/out");

        // The screen and the printer's bytes are those of a run without it.
        const TazuRun plain = run_tazu(dir.path, c.keys, {"--printer", "plain.prn"});
        const TazuRun told =
            run_tazu(dir.path, c.keys, {"--printer", "told.prn", "--surface-rms", "0.5"});
        ASSERT_TRUE(ended_cleanly(plain));
        ASSERT_TRUE(ended_cleanly(told));
        EXPECT_EQ(told.screen, plain.screen);
        const std::string printed = read_file(dir.path + "/plain.prn");
        EXPECT_FALSE(printed.empty());
        EXPECT_EQ(read_file(dir.path + "/told.prn"), printed);
        std::remove((dir.path + "/plain.prn").c_str());
        std::remove((dir.path + "/told.prn").c_str());
    }

    for (const char* bad : {"-1", "-0.001", "nan", "inf", "1e300", "101", "0.5mm", "x", ""}) {
        SCOPED_TRACE(bad);
        const TazuRun r = run_tazu(dir.path, "99\r", {"--surface-rms", bad});
        EXPECT_EQ(WEXITSTATUS(r.status), 2);
        EXPECT_EQ(r.screen, "");
        EXPECT_NE(r.err.find(u8s(u8"--surface-rms MM には 0 から 100 mm までの")),
                  std::string::npos)
            << r.err;
    }
    const TazuRun missing = run_tazu(dir.path, "99\r", {"--surface-rms"});
    EXPECT_EQ(WEXITSTATUS(missing.status), 2) << missing.err;
    EXPECT_EQ(WEXITSTATUS(run_tazu(dir.path, "", {"dish", "--surface-rms", "101"}).status), 2);
}

TEST(CheckInThePdf, ItsPageHoldsEveryWarningOfTheRun)
{
    ScratchDir dir;
    const struct {
        const char* what;
        const char* keys; // from the menu, printing once
        std::vector<std::string> args;
    } cases[] = {
        {"dish", "1\r\r\r\rn\ry\r\x1b", {"dish"}},
        {"cassegrain", "2\r\r\r\r\r\r\r\ry\r\x1b", {"cassegrain"}},
        {"pyramidal 10 dB", "3\r10\r10\r\r1\r\rn\ry\r\x1b", {"horn", "pyramidal", "--gain", "10"}},
        {"conical 10 dB", "3\r10\r10\r\r2\ry\r\x1b", {"horn", "conical", "--gain", "10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pdf = std::string(c.args[0]) + ".pdf";
        const TazuRun r = run_tazu(dir.path, c.keys, {"--printer", pdf});
        EXPECT_TRUE(ended_cleanly(r)) << r.err;
        const int pages = pdf_page_count(dir.path + "/" + pdf);
        ASSERT_GE(pages, 4);
        // The check's page, the build sheet's, then last the pattern's,
        // with the budget of a reflector's feed.
        const std::string page =
            squeezed(pdf_layout_text(dir.path + "/" + pdf, pages - 2, pages - 2));
        EXPECT_EQ(page.find(squeezed(u8s(u8"設計の点検"))), 0u) << page;
        const std::string sheet =
            squeezed(pdf_layout_text(dir.path + "/" + pdf, pages - 1, pages - 1));
        EXPECT_EQ(sheet.find(squeezed(u8s(u8"製作寸法"))), 0u) << sheet;
        const std::string chart = squeezed(pdf_layout_text(dir.path + "/" + pdf, pages, pages));
        EXPECT_EQ(chart.find(squeezed(u8s(u8"放射パターン"))), 0u) << chart;
        const bool reflector = c.args[0] == "dish" || c.args[0] == "cassegrain";
        for (const char8_t* budget : {u8"縁", u8"スピルオーバー効率", u8"期待できる利得"})
            EXPECT_EQ(chart.find(squeezed(u8s(budget))) != std::string::npos, reflector) << chart;
        const json j = design_json(dir, c.args);
        ASSERT_FALSE(j.at("warnings").empty());
        for (const json& w : j.at("warnings"))
            EXPECT_NE(page.find(squeezed(w.at("message").get<std::string>())), std::string::npos)
                << w.at("code") << "\n"
                << page;
        std::remove((dir.path + "/" + pdf).c_str());
    }
}

// Reflectors far outside the aperture models (a rim angle or an aperture
// the numbers cannot hold, a feed can thousands of wavelengths across): the
// budget and the secondary pattern are null in the JSON, said to be beyond
// the model in the text and on the pattern's page, no nan or inf anywhere,
// and no time spent on integrals that cannot follow the field.
TEST(PatternsOnTheCommandLine, AReflectorOutsideTheModelsHasNoBudgetNorNan)
{
    ScratchDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {"dish", "--fd", "1e300", "--freq", "0.35"},
        {"dish", "--diameter", "1e-300"},
        {"dish", "--diameter", "1.0", "--depth", "1e-300"},
        {"dish", "--freq", "1e-300", "--depth", "0.8"},
        {"dish", "--freq", "1e300", "--diameter", "8.508", "--fd", "1e300", "--step", "0.5"},
    };
    auto no_nan = [](const std::string& text) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return lower.find("nan") == std::string::npos && lower.find("inf") == std::string::npos;
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        const TazuRun text = run_tazu(dir.path, "", args);
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_TRUE(no_nan(text.screen)) << text.screen;
        EXPECT_NE(text.screen.find(u8s(u8"求まらないので")), std::string::npos);

        std::vector<std::string> as_json = args;
        as_json.push_back("--json");
        const TazuRun raw = run_tazu(dir.path, "", as_json);
        EXPECT_TRUE(no_nan(raw.screen));
        const json j = json::parse(raw.screen);
        for (const char* key : {"aperture_efficiency", "expected_gain_db", "edge_taper_db"})
            EXPECT_TRUE(j.at("check").at(key).is_null()) << key;
        EXPECT_TRUE(j.at("patterns").at("e_width_deg").is_null());
        EXPECT_TRUE(j.at("patterns").at("theta_deg").empty());

        std::vector<std::string> printed = args;
        printed.insert(printed.end(), {"--printer", "a.pdf", "--export", "out"});
        const TazuRun r = run_tazu(dir.path, "", printed);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string pdf = dir.path + "/a.pdf";
        const int pages = pdf_page_count(pdf);
        const std::string chart = squeezed(pdf_layout_text(pdf, pages, pages));
        EXPECT_TRUE(no_nan(chart)) << chart;
        EXPECT_NE(chart.find(squeezed(u8s(u8"パターンが求まりません"))), std::string::npos)
            << chart;
        EXPECT_TRUE(no_nan(read_file(dir.path + "/out/dish/pattern.svg")));
        std::remove(pdf.c_str());
        std::filesystem::remove_all(dir.path + "/out");
    }
}

// A horn shorter than its aperture model holds for has no gain in its
// check, and then no cuts either: not in the JSON, the pattern's page nor
// pattern.svg, each saying why in the chart's place.
TEST(PatternsOnTheCommandLine, AHornTooShortForItsModelHasNoCuts)
{
    ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        bool cuts;
    } cases[] = {
        {{"horn", "pyramidal", "--gain", "10"}, false},
        {{"horn", "pyramidal", "--gain", "14"}, true},
        {{"horn", "conical", "--gain", "12"}, false},
        {{"horn", "conical", "--gain", "13"}, false},
        {{"horn", "conical", "--gain", "14"}, true},
        {{"horn", "e-plane", "--waveguide", "10"}, true},
    };
    const std::string svg_texts =
        "python3 -c \"import sys, xml.etree.ElementTree as E; "
        "print(''.join(''.join(t.itertext()) for t in "
        "E.parse(sys.argv[1]).iter('{http://www.w3.org/2000/svg}text')))\" ";
    const std::string why = squeezed(u8s(u8"開口のモデルが使えないのでパターンはありません"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        const json j = design_json(dir, c.args);
        EXPECT_EQ(j.at("check").at("gain_db").is_number(), c.cuts);
        const json& p = j.at("patterns");
        EXPECT_EQ(p.at("theta_deg").empty(), !c.cuts);
        EXPECT_EQ(p.at("note").is_null(), c.cuts);
        if (!c.cuts) {
            EXPECT_NE(squeezed(p.at("note").get<std::string>()).find(why), std::string::npos)
                << p.at("note");
        }

        std::vector<std::string> printed = c.args;
        printed.insert(printed.end(), {"--printer", "a.pdf", "--export", "out"});
        const TazuRun r = run_tazu(dir.path, "", printed);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string pdf = dir.path + "/a.pdf";
        const int pages = pdf_page_count(pdf);
        const std::string page = squeezed(pdf_layout_text(pdf, pages, pages));
        EXPECT_EQ(page.find(squeezed(u8s(u8"放射パターン"))), 0u) << page;
        EXPECT_EQ(page.find(why) == std::string::npos, c.cuts) << page;
        EXPECT_EQ(page.find(squeezed(u8s(u8"3 dB ビーム幅 なし"))) == std::string::npos, c.cuts)
            << page;
        std::string svg;
        for (const auto& e : std::filesystem::directory_iterator(dir.path + "/out"))
            svg = e.path().string() + "/pattern.svg";
        const std::string texts = squeezed(command_output(svg_texts + svg));
        EXPECT_EQ(texts.find(why) == std::string::npos, c.cuts) << texts;
        std::remove(pdf.c_str());
        std::filesystem::remove_all(dir.path + "/out");
    }
}

} // namespace
} // namespace tazu::test
