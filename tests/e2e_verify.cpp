// tazu verify without running the solver: a missing openEMS, usage errors.
#include "tests/support.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

using namespace tazu::test;

// With no openEMS on PATH: one message naming the Debian package, exit 1.
TEST(Verify, MissingSolverNamesThePackage)
{
    ScratchDir dir;
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", dir.path.c_str(), 1);
    TazuRun r = run_tazu(dir.path, "", {"verify", "patch", "--mesh", "coarse"});
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.status;
    EXPECT_EQ(r.screen, "");
    EXPECT_NE(r.err.find("openems"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(u8s(u8"見つかりません")), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Refusals exit 1 before any solver runs; usage errors exit 2.
TEST(Verify, RefusalsAndUsageErrors)
{
    ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"verify", "patch", "--freq", "-1"}, 1},
        {{"verify", "patch", "--permittivity", "0.5"}, 1},
        {{"verify", "patch", "--freq", "2.4GHz"}, 2},
        {{"verify", "patch", "--freq", "inf"}, 2},
        {{"verify", "patch", "--feed", "coax"}, 2},
        {{"verify", "patch", "--mesh", "medium"}, 2},
        {{"verify", "dish"}, 2},
        {{"verify"}, 2},
    };
    for (const auto& c : cases) {
        TazuRun r = run_tazu(dir.path, "", c.args);
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == c.status)
            << c.args.back() << ": " << r.status << " " << r.err;
        EXPECT_EQ(r.screen, "") << c.args.back();
        EXPECT_NE(r.err, "") << c.args.back();
    }
}

} // namespace
