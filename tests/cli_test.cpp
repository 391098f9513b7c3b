// The command line against the dialogs: the same inputs typed into a dialog
// and given as options show the same report lines and the same printout.
#include "app/cli_run.h"
#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/patch.h"
#include "harness.h"
#include "shell/numbers.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tazu::cli
{
namespace
{

struct Case {
    const char* name;
    void (*dialog)();
    std::string keys;    // typed into the dialog, ending with its printout
    const char* command; // as in the command table
    std::vector<std::pair<std::string, std::string>> options;
};

// "...Y\r": the dialogs' printout question answered yes, then ESC (or the
// horn menu's 9 and ESC) to leave.
const Case CASES[] = {
    {"dish_defaults", dish, "\r\r\rN\ry\r\x1b", "dish", {}},
    {"dish_profile",
     dish,
     "12\r450\r0.4\rY\r25\ry\r\x1b",
     "dish",
     {{"--freq", "12"}, {"--diameter", "450"}, {"--fd", "0.4"}, {"--step", "25"}}},
    {"dish_by_depth", dish, "10\r600\r0\r100\rN\ry\r\x1b", "dish", {{"--depth", "100"}}},
    {"cassegrain_defaults", casseg, "\r\r\r\r\r\r\ry\r\x1b", "cassegrain", {{"--step", "5"}}},
    {"cassegrain_other_guide",
     casseg,
     "11.5\r900\r0.35\r1.4\r150\r12.5\rN\r10\r\ry\r\x1b",
     "cassegrain",
     {{"--freq", "11.5"},
      {"--diameter", "900"},
      {"--fd", "0.35"},
      {"--virtual-fd", "1.4"},
      {"--sub-diameter", "150"},
      {"--step", "12.5"},
      {"--waveguide", "10"}}},
    {"pyramidal_table",
     horn,
     "10\r20\r\r1\r\rY\r9.5\r10.5\ry\r9\r\x1b",
     "horn pyramidal",
     {{"--gain", "20"}, {"--band", "9.5:10.5"}}},
    {"pyramidal_24ghz",
     horn,
     "24\r18\r\r1\r\rN\ry\r9\r\x1b",
     "horn pyramidal",
     {{"--freq", "24"}, {"--gain", "18"}}},
    {"conical",
     horn,
     "5.8\r16\r\r2\ry\r9\r\x1b",
     "horn conical",
     {{"--freq", "5.8"}, {"--gain", "16"}}},
    {"e_plane", horn, "10\r9\r\r3\r\ry\r9\r\x1b", "horn e-plane", {{"--gain", "9"}}},
    {"h_plane", horn, "10.5\r10\r\r4\r\ry\r9\r\x1b", "horn h-plane", {{"--freq", "10.5"}}},
    {"patch_defaults", patchant, "\r\r\ry\r", "patch", {}},
    {"patch_fr4",
     patchant,
     "2.45\r4.5\r1.6\ry\r",
     "patch",
     {{"--freq", "2.45"}, {"--permittivity", "4.5"}, {"--thickness", "1.6"}}},
    {"offset_defaults", offset, "\r\r\ry\r", "offset", {}},
    {"offset_symmetric",
     offset,
     "500\r500\r60\ry\r",
     "offset",
     {{"--major", "500"}, {"--minor", "500"}, {"--depth", "60"}}},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Command& command(const std::string& name)
{
    for (const Command& c : commands())
        if (name == c.name)
            return c;
    throw std::runtime_error("no command " + name);
}

Run run_command(const Case& c)
{
    Values v;
    v.options = &command(c.command).options;
    v.given = c.options;
    return command(c.command).design(v);
}

class SameAsDialog : public ::testing::TestWithParam<Case>
{
  protected:
};

TEST_P(SameAsDialog, EveryReportLineIsOnTheDialogsScreen)
{
    const Case& c = GetParam();
    test::Session s;
    s.type(c.keys);
    ASSERT_TRUE(s.run(c.dialog));
    const std::string screen = s.screen;
    const cli::Run design = run_command(c);
    std::istringstream lines(design.text);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" *") == std::string::npos)
            continue;
        EXPECT_NE(screen.find(line), std::string::npos) << "not on the screen: " << line;
        checked++;
    }
    EXPECT_GE(checked, 4);
}

TEST_P(SameAsDialog, PrintsTheDialogsReport)
{
    const Case& c = GetParam();
    test::Session dialog;
    dialog.type(c.keys);
    ASSERT_TRUE(dialog.run(c.dialog));
    ASSERT_EQ(dialog.reports, 1);

    cli::Run design = run_command(c);
    ASSERT_TRUE(design.print);
    test::Session cli;
    static std::function<void()> print;
    print = design.print;
    ASSERT_TRUE(cli.run([] {
        print();
        prn_end_report();
    }));
    EXPECT_BYTES(cli.paper, dialog.paper);
    EXPECT_EQ(cli.reports, 1);
    ASSERT_EQ(cli.figures.size(), dialog.figures.size());
    for (std::size_t i = 0; i < cli.figures.size(); i++) {
        EXPECT_EQ(cli.figures[i].name, dialog.figures[i].name);
        EXPECT_EQ(cli.figures[i].paths.size(), dialog.figures[i].paths.size());
    }
    // The shapes --export writes are the drawings printed.
    ASSERT_EQ(design.shapes.figures.size(), dialog.figures.size());
    for (std::size_t i = 0; i < dialog.figures.size(); i++) {
        EXPECT_EQ(design.shapes.figures[i].name, dialog.figures[i].name);
        EXPECT_EQ(design.shapes.figures[i].part, dialog.figures[i].part);
        EXPECT_EQ(design.shapes.figures[i].paths.size(), dialog.figures[i].paths.size());
    }
}

TEST_P(SameAsDialog, FiguresAndRowsAreFiniteNumbers)
{
    const cli::Run design = run_command(GetParam());
    for (const auto& [key, value] : design.figures.items())
        EXPECT_TRUE(value.is_null() || (value.is_number() && std::isfinite(value.get<double>())))
            << key;
    EXPECT_EQ(design.listing, !design.rows.empty());
    for (const Json& row : design.rows)
        for (const std::string& k : design.row_keys)
            EXPECT_TRUE(std::isfinite(row.at(k).get<double>())) << k;
}

// An option left out takes the value its table shows in the help: typing
// that value makes the same design.
TEST(OptionTable, AValueLeftOutIsTheOneTheHelpShows)
{
    for (const Command& c : commands()) {
        if (std::string(c.name).rfind("verify ", 0) == 0)
            continue; // a simulation; its design options are the designs'
        Values left_out;
        left_out.options = &c.options;
        const cli::Run plain = c.design(left_out);
        for (const Option& o : c.options) {
            if (!std::isfinite(o.start))
                continue;
            SCOPED_TRACE(std::string(c.name) + " " + o.name);
            char text[64];
            const auto end = std::to_chars(text, text + sizeof text, o.start).ptr;
            Values typed = left_out;
            typed.given.emplace_back(o.name, std::string(text, end));
            const cli::Run r = c.design(typed);
            EXPECT_EQ(r.inputs, plain.inputs);
            EXPECT_EQ(r.figures, plain.figures);
            const std::string help = command_help(c);
            EXPECT_NE(help.find(std::string(o.name) + " "), std::string::npos);
        }
    }
}

// A run that keeps to the figures (the page's first look at a change) says
// everything a whole run says but the cuts: the same exit, messages and
// JSON, "patterns" and "feed_patterns" aside.
TEST(FiguresOnly, TheWholeRunWithoutItsCuts)
{
    const std::vector<std::vector<std::string>> lines = {
        {"dish"},
        {"dish", "--freq", "12", "--diameter", "450", "--fd", "0.4", "--step", "25"},
        {"cassegrain"},
        {"horn", "pyramidal", "--gain", "20", "--band", "9.5:10.5"},
        {"horn", "conical"},
        {"horn", "e-plane"},
        {"horn", "h-plane", "--freq", "24"},
        {"patch"},
        {"offset"},
        {"dish", "--fd", "0"},         // refused
        {"horn", "pyramidal", "--gn"}, // not read
    };
    const auto run = [](std::vector<std::string> args, bool figures_only, Captured& c) {
        args.insert(args.begin(), "tazu");
        args.push_back("--json");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        c.no_patterns = figures_only;
        return run_captured(static_cast<int>(args.size()), argv.data(), c);
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line[0] + (line.size() > 1 ? " " + line[1] : ""));
        Captured whole, quick;
        const int status = run(line, false, whole);
        EXPECT_EQ(run(line, true, quick), status);
        EXPECT_EQ(quick.err, whole.err);
        if (status == 2 || whole.out.empty()) {
            EXPECT_EQ(quick.out, whole.out);
            continue;
        }
        Json all = Json::parse(whole.out), figures = Json::parse(quick.out);
        EXPECT_TRUE(all.contains("patterns"));
        EXPECT_FALSE(figures.contains("patterns"));
        EXPECT_FALSE(figures.contains("feed_patterns"));
        all.erase("patterns");
        all.erase("feed_patterns");
        EXPECT_EQ(figures, all);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, SameAsDialog, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tazu::cli
