// End-to-end: the builder's check in the command line's output (JSON and
// text), interactively after `tazu --check`, and on its page of the PDF.
#include "tests/support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
        {{"dish", "--fd", "0.3"}, "guide_wavelength_mm", {"feed-near-cutoff"}, 0},
        {{"dish", "--fd", "0.33"}, "feed_te11_cutoff_ghz", {}, 0},
        {{"cassegrain"}, "profile_error_mm", {"guide-out-of-band", "subreflector-near-field"}, 1},
        {{"patch"}, "line_width_mm", {}, 0},
        {{"horn", "pyramidal", "--gain", "10"},
         "request_for_gain_db",
         {"guide-out-of-band", "gain-below-request", "horn-too-short"},
         0},
        {{"horn", "pyramidal", "--gain", "20", "--waveguide", "10"}, "gain_db", {}, 0},
        {{"horn", "conical", "--gain", "20"}, "throat_diameter_mm", {}, 0},
        {{"horn", "conical", "--gain", "10"}, "throat_diameter_mm", {"not-a-cone"}, 0},
        {{"horn", "e-plane", "--waveguide", "10"}, "optimum_length_mm", {}, 0},
        {{"horn", "h-plane", "--waveguide", "10"}, "optimum_gain_db", {}, 0},
        {{"offset"}, "feed_tilt_deg", {}, 1},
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
    EXPECT_NEAR(patch.at("check").at("ground_margin_mm").get<double>(), 4.8, 1e-9);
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

} // namespace
} // namespace tazu::test
