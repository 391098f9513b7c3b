// The check's advice over seeded random designs: taking a warning's advice
// clears that warning and raises none that points back at the input just
// changed; where no sub-reflector fits, one warning says so.
#include "check/check.h"
#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/patch.h"
#include "tables/lookups.h"
#include "tests/harness.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace tazu
{
namespace
{

// A design's inputs by option name, as the command line takes them, and
// its check (nullopt: the design refuses these inputs).
using Inputs = std::map<std::string, double>;
using Checker = std::function<std::optional<CheckReport>(const Inputs&)>;

std::string said(const Inputs& in)
{
    std::ostringstream s;
    for (const auto& [k, v] : in)
        s << k << " " << v << " ";
    return s.str();
}

// Takes every advice of every warning of in's check in turn: the design it
// gives is made, the warning is gone, and no warning of the new check
// advises the option just changed (which would undo it).  Returns the
// number of advices taken.
int take_advice(const Checker& check, const Inputs& in)
{
    const std::optional<CheckReport> r = check(in);
    if (!r)
        return 0;
    int taken = 0;
    for (const CheckWarning& w : r->warnings)
        for (const CheckAdvice& a : w.advice) {
            if (a.option == "verify")
                continue;
            EXPECT_TRUE(a.text.empty() && std::isfinite(a.value)) << w.code << " " << said(in);
            Inputs next = in;
            next[a.option] = a.value;
            const std::optional<CheckReport> again = check(next);
            taken++;
            EXPECT_TRUE(again) << w.code << ": refused with " << a.option << " " << a.value
                               << " from " << said(in);
            if (!again)
                continue;
            EXPECT_FALSE(again->warns(w.code))
                << w.code << " after " << a.option << " " << a.value << " from " << said(in);
            for (const CheckWarning& v : again->warnings)
                for (const CheckAdvice& b : v.advice)
                    EXPECT_NE(b.option, a.option)
                        << w.code << " -> " << v.code << " after " << a.option << " " << a.value
                        << " from " << said(in);
        }
    return taken;
}

std::optional<CheckReport> pyramidal_check(const Inputs& in)
{
    WAVEGUIDE w{};
    const double F = in.at("--freq"), G = in.at("--gain");
    if (in.count("--waveguide") ? SchWvF(&w, static_cast<int>(in.at("--waveguide"))) != 0
                                : !proposed_guide(F, &w))
        return std::nullopt;
    const double R = in.count("--design-gain") ? in.at("--design-gain") : G;
    const PyramidalRecord r = pyramidal_record(F, R, w);
    if (r.h.status != HORN_OK)
        return std::nullopt;
    return check_pyramidal(r, G);
}

std::optional<CheckReport> conical_check(const Inputs& in)
{
    const double G = in.at("--gain");
    const double R = in.count("--design-gain") ? in.at("--design-gain") : G;
    const ConicalRecord r = conical_record(in.at("--freq"), R);
    if (r.h.status != HORN_OK)
        return std::nullopt;
    return check_conical(r, G);
}

std::optional<CheckReport> dish_check(const Inputs& in)
{
    const double F = in.at("--freq"), D = in.at("--diameter"), FD = in.at("--fd");
    if (dish_refusal(F, D, FD))
        return std::nullopt;
    return check_dish(dish_record(F, D, FD));
}

std::optional<CheckReport> casseg_check(const Inputs& in)
{
    const double F = in.at("--freq"), D = in.at("--diameter"), FRD = in.at("--fd");
    const double FVD = in.at("--virtual-fd"), DD = in.at("--sub-diameter");
    const int WG = in.count("--waveguide") ? static_cast<int>(in.at("--waveguide")) : 0;
    if (!casseg_refusal(F, D, FRD, FVD, DD).empty())
        return std::nullopt;
    FEEDHORN data;
    WAVEGUIDE guide;
    if (!casseg_feed(F, FVD, WG, &data, &guide).empty())
        return std::nullopt;
    return check_casseg(casseg_record(F, D, FRD, FVD, DD, 5.0, data, guide));
}

std::optional<CheckReport> patch_check(const Inputs& in)
{
    const double F = in.at("--freq"), E = in.at("--permittivity"), H = in.at("--thickness");
    if (patch_refusal(F, E, H))
        return std::nullopt;
    const PatchFeedKind feed = in.count("--probe") ? PatchFeedKind::PROBE : PatchFeedKind::INSET;
    return check_patch(patch_record(F, E, H, feed));
}

TEST(CheckAdvice, TakingItClearsTheWarning)
{
    test::Session s;
    std::mt19937 random(20261220);
    auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int taken = 0;
    for (int i = 0; i < 60; i++) {
        const double F = between(2.0, 40.0), G = between(14.0, 25.0);
        taken += take_advice(pyramidal_check, {{"--freq", F}, {"--gain", G}});
        taken += take_advice(conical_check, {{"--freq", F}, {"--gain", G}});
        // A guide picked at random: out of band, it names the one to take.
        const int WG = std::uniform_int_distribution<int>(3, 22)(random);
        taken += take_advice(pyramidal_check,
                             {{"--freq", F}, {"--gain", G}, {"--waveguide", double(WG)}});
        taken += take_advice(
            dish_check,
            {{"--freq", F}, {"--diameter", between(300.0, 3000.0)}, {"--fd", between(0.25, 0.6)}});
        const double D = between(300.0, 3000.0);
        taken += take_advice(casseg_check, {{"--freq", F},
                                            {"--diameter", D},
                                            {"--fd", between(0.25, 0.45)},
                                            {"--virtual-fd", between(0.6, 2.0)},
                                            {"--sub-diameter", between(0.02, 0.4) * D}});
        // Boards up to 0.15 wavelengths thick, on either feed.
        const double f = between(1.0, 30.0);
        const Inputs board = {{"--freq", f},
                              {"--permittivity", between(2.0, 10.2)},
                              {"--thickness", between(0.005, 0.15) * C_MM_GHZ / f}};
        taken += take_advice(patch_check, board);
        Inputs probe = board;
        probe["--probe"] = 1;
        taken += take_advice(patch_check, probe);
    }
    // The draw is seeded: enough advice to have shown something.
    EXPECT_GT(taken, 100);
}

TEST(CheckAdvice, NoSizeSatisfiesOnlyWhereNoneDoes)
{
    // Each design either advises a sub-reflector that clears all three of
    // its warnings or says that none does: then none of 60 sizes up to
    // half the dish clears them.
    test::Session s;
    std::mt19937 random(7);
    auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const char* const sub_codes[] = {"sub-outside-range", "subreflector-near-field",
                                     "feed-behind-vertex"};
    auto sub_warned = [&](const CheckReport& r) {
        for (const char* c : sub_codes)
            if (r.warns(c))
                return true;
        return false;
    };
    int none = 0;
    for (int i = 0; i < 60 && none < 8; i++) {
        Inputs in = {{"--freq", between(2.0, 40.0)},
                     {"--diameter", between(300.0, 3000.0)},
                     {"--fd", between(0.25, 0.45)},
                     {"--virtual-fd", between(0.6, 2.0)},
                     {"--sub-diameter", 100.0}};
        const std::optional<CheckReport> r = casseg_check(in);
        if (!r)
            continue;
        if (!r->warns("no-size-satisfies"))
            continue;
        none++;
        EXPECT_FALSE(sub_warned(*r)) << said(in);
        const double D = in["--diameter"];
        for (int k = 1; k <= 60; k++) {
            in["--sub-diameter"] = D / 2.0 * k / 60.0;
            const std::optional<CheckReport> at = casseg_check(in);
            if (at) {
                EXPECT_TRUE(at->warns("no-size-satisfies")) << said(in);
                EXPECT_FALSE(sub_warned(*at)) << said(in);
            }
        }
    }
    EXPECT_GT(none, 0);
}

TEST(CheckAdvice, TheCassegrainsOfTheDefaults)
{
    // 600 mm at 10 GHz: no size (out of the near field is above a fifth
    // of the dish), and a larger dish or a higher frequency is advised;
    // 900 mm on WRJ-10: the smallest size out of the near field.
    test::Session s;
    const Inputs defaults = {{"--freq", 10.0},
                             {"--diameter", 600.0},
                             {"--fd", 0.3},
                             {"--virtual-fd", 1.0},
                             {"--sub-diameter", 120.0}};
    const std::optional<CheckReport> r = casseg_check(defaults);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->warnings.size(), 1u);
    const CheckWarning& w = r->warnings[0];
    EXPECT_EQ(w.code, "no-size-satisfies");
    ASSERT_EQ(w.advice.size(), 2u);
    EXPECT_EQ(w.advice[0].option, "--diameter");
    EXPECT_EQ(w.advice[0].value, 750.0);
    EXPECT_EQ(w.advice[1].option, "--freq");
    EXPECT_NEAR(w.advice[1].value, 12.492, 1e-9);

    Inputs large = defaults;
    large["--diameter"] = 900.0;
    large["--waveguide"] = 10.0;
    const std::optional<CheckReport> l = casseg_check(large);
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->warns("subreflector-near-field"));
    EXPECT_EQ(l->warnings[0].advice.at(0).option, "--sub-diameter");
    EXPECT_EQ(l->warnings[0].advice.at(0).value, 150.0);
    large["--sub-diameter"] = 150.0;
    EXPECT_TRUE(casseg_check(large)->warnings.empty());
}

} // namespace
} // namespace tazu
