// The command line seen from outside: JSON and CSV read back with their
// readers, exit codes and messages, global options in either place, the
// printout, the help and the README's list of options.
#include "tests/support.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{

using namespace tazu::test;
using nlohmann::json;

// Turns the raw wait status into the exit code. A run that was killed by a signal or gave no
// status comes back as -1, which lies outside the 0 to 255 of a real exit, so a crash can't pass
// for the 0, 1 or 2 the tests look for.
int exit_code(const TazuRun& r)
{
    return r.status != -1 && WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
}

// Gives each run a scratch directory of its own, with nothing typed at the program. The directory
// lives only as long as the call, so a test that looks at the files a run leaves behind holds its
// own ScratchDir and calls run_tazu directly.
TazuRun tazu(std::vector<std::string> args)
{
    ScratchDir dir;
    return run_tazu(dir.path, "", std::move(args));
}

// One design command with what its JSON must hold. The args leave out --json, which the test adds
// itself. A design without a listing has no row keys and expects 0 rows.
struct JsonCase {
    std::vector<std::string> args;
    // The value of the "design" member, which joins the words of a horn command with a dash: "horn
    // pyramidal" is "horn-pyramidal".
    const char* design;
    std::vector<const char*> inputs;  // names every run must hold
    std::vector<const char*> figures; // names scripts rely on, all finite here
    std::vector<const char*> row_keys;
    std::size_t rows; // rows expected
};

// The row counts follow from the arguments. A listing runs from the centre to the rim: 600 / 2 =
// 300 mm at 50 mm is 0, 50 ... 300, so 7 rows, and 120 / 2 = 60 mm at 5 mm gives 13. The gain
// table goes by 0.05 GHz, so 9 to 11 GHz is 40 steps and 41 rows. Inputs that were not typed, such
// as the waveguide of the e-plane horn, must be reported as well.
const JsonCase JSON_CASES[] = {
    {{"dish", "--freq", "10", "--diameter", "600", "--fd", "0.3", "--step", "50"},
     "dish",
     {"freq_ghz", "diameter_mm", "fd", "step_mm"},
     {"wavelength_mm", "focal_length_mm", "gain_db", "edge_loss_db", "feed_diameter_mm",
      "horn_length_mm"},
     {"x_mm", "y_mm"},
     7},
    {{"cassegrain", "--freq", "10", "--diameter", "600", "--fd", "0.3", "--virtual-fd", "1.0",
      "--sub-diameter", "120", "--step", "5"},
     "cassegrain",
     {"freq_ghz", "diameter_mm", "fd", "virtual_fd", "sub_diameter_mm", "step_mm", "waveguide"},
     {"eccentricity", "horn_aperture_a_mm", "horn_aperture_b_mm", "waveguide"},
     {"x_mm", "y_mm"},
     13},
    {{"horn", "pyramidal", "--freq", "10", "--gain", "20", "--band", "9:11"},
     "horn-pyramidal",
     {"freq_ghz", "gain_db", "waveguide", "band_low_ghz", "band_high_ghz"},
     {"aperture_a_mm", "aperture_b_mm", "axial_length_mm", "gain_db", "waveguide"},
     {"freq_ghz", "gain_db"},
     41},
    {{"horn", "conical", "--freq", "10", "--gain", "20"},
     "horn-conical",
     {"freq_ghz", "gain_db"},
     {"aperture_diameter_mm", "slant_length_mm"},
     {},
     0},
    {{"horn", "e-plane", "--freq", "10", "--gain", "10"},
     "horn-e-plane",
     {"freq_ghz", "gain_db", "waveguide"},
     {"aperture_a_mm", "aperture_b_mm", "axial_length_mm", "gain_db", "waveguide"},
     {},
     0},
    {{"horn", "h-plane", "--freq", "10", "--gain", "10", "--waveguide", "9"},
     "horn-h-plane",
     {"freq_ghz", "gain_db", "waveguide"},
     {"aperture_a_mm", "aperture_b_mm", "axial_length_mm", "gain_db", "waveguide"},
     {},
     0},
    {{"patch", "--freq", "5.76", "--permittivity", "2.15", "--thickness", "0.8"},
     "patch",
     {"freq_ghz", "permittivity", "thickness_mm"},
     {"width_mm", "length_mm", "edge_resistance_ohm", "feed_from_centre_mm"},
     {},
     0},
    {{"offset", "--major", "600", "--minor", "430", "--depth", "40"},
     "offset",
     {"major_mm", "minor_mm", "depth_mm"},
     {"focal_length_mm"},
     {},
     0},
};

// Names are looked up with at(), which throws when a name is missing, so a renamed or dropped
// member fails the test instead of reading as null. Names beyond the listed ones are not looked
// at, so adding a member to the output breaks nothing here.
TEST(CommandLineJson, EveryDesignHasItsPinnedNamesAsFiniteNumbers)
{
    for (const JsonCase& c : JSON_CASES) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        TazuRun r = tazu(args);
        SCOPED_TRACE(c.design);
        // Stops here on a failed run, because the parse below would throw on an empty output and
        // hide the message that explains it.
        ASSERT_EQ(exit_code(r), 0) << r.err;
        const json j = json::parse(r.screen);
        EXPECT_EQ(j.at("design"), c.design);
        for (const char* name : c.inputs)
            EXPECT_TRUE(j.at("inputs").at(name).is_number()) << name;
        // The number check has to come first and end the test: a figure without a value is null in
        // the JSON, and get<double>() on a null throws.
        for (const char* name : c.figures) {
            const json& v = j.at("figures").at(name);
            ASSERT_TRUE(v.is_number()) << name;
            EXPECT_TRUE(std::isfinite(v.get<double>())) << name;
        }
        // The size alone would not do for the designs without a listing, since a null also has
        // size 0 in this library.
        ASSERT_TRUE(j.at("rows").is_array());
        EXPECT_EQ(j.at("rows").size(), c.rows);
        for (const json& row : j.at("rows"))
            for (const char* k : c.row_keys)
                EXPECT_TRUE(std::isfinite(row.at(k).get<double>())) << k;
    }
}

TEST(CommandLineJson, AFigureTheDialogDoesNotShowIsNull)
{
    // An F/D this small leaves the feed horn too narrow to size.
    TazuRun r = tazu({"dish", "--fd", "0.1", "--json"});
    // A figure that can't be worked out is no refusal: the run still exits 0 and leaves the gap in
    // the figures.
    ASSERT_EQ(exit_code(r), 0) << r.err;
    const json j = json::parse(r.screen);
    EXPECT_TRUE(j["figures"]["horn_length_mm"].is_null());
    EXPECT_TRUE(j["figures"]["feed_diameter_mm"].is_null());
    // The gain needs no feed horn, so it must stay a number beside the two nulls.
    EXPECT_TRUE(j["figures"]["gain_db"].is_number());
}

// The CSV's rows read back as numbers are the JSON's rows, exactly.
TEST(CommandLineCsv, RowsAreTheJsonRowsAtFullPrecision)
{
    // The designs that have rows, each with a step or band unlike those of the JSON cases. The
    // list holds only the shared arguments, and every entry is run twice, once for each format.
    const std::vector<std::vector<std::string>> listings = {
        {"dish", "--step", "37.5"},
        {"cassegrain", "--step", "7"},
        {"horn", "pyramidal", "--gain", "18", "--band", "9.5:10.5"},
    };
    for (const auto& args : listings) {
        SCOPED_TRACE(args[0]);
        std::vector<std::string> as_json = args, as_csv = args;
        as_json.push_back("--json");
        as_csv.push_back("--csv");
        TazuRun rj = tazu(as_json), rc = tazu(as_csv);
        ASSERT_EQ(exit_code(rc), 0) << rc.err;
        // The parse throws if the JSON run printed no JSON, so that run needs no exit code check
        // of its own.
        const json rows = json::parse(rj.screen).at("rows");
        std::istringstream csv(rc.screen);
        std::string header, line;
        std::getline(csv, header);
        // The CSV header supplies the keys for the JSON rows, so "x_mm,y_mm" gives k0 = "x_mm" and
        // k1 = "y_mm", and the two formats have to use the same names. Everything after the first
        // comma is k1: a third column or a carriage return at the end of the line would make a key
        // that at() doesn't find.
        const std::string k0 = header.substr(0, header.find(','));
        const std::string k1 = header.substr(header.find(',') + 1);
        std::size_t n = 0;
        while (std::getline(csv, line)) {
            // Guards rows[n] below, which must not be read past the end when the CSV has more
            // lines than the JSON has rows.
            ASSERT_LT(n, rows.size());
            const std::size_t comma = line.find(',');
            // Compared for equality and not for nearness: both formats must write enough digits
            // for the same double to come back. A value rounded for display in either of them
            // would fail here.
            EXPECT_EQ(std::strtod(line.substr(0, comma).c_str(), nullptr),
                      rows[n].at(k0).get<double>());
            EXPECT_EQ(std::strtod(line.substr(comma + 1).c_str(), nullptr),
                      rows[n].at(k1).get<double>());
            n++;
        }
        // The check inside the loop catches a CSV that is too long, and this one a CSV that is too
        // short.
        EXPECT_EQ(n, rows.size());
        // Without this, two empty listings would agree and the test would prove nothing.
        EXPECT_GT(n, 2u);
    }
}

// Every line a command line says on standard error starts with "tazu: ";
// the usage lines after a usage error are the help's.
void expect_prefixed(const std::string& err)
{
    // An empty text passes, so callers that need a message must look for it themselves. The checks
    // are EXPECTs, which record a failure and let the caller's loop go on.
    std::istringstream lines(err);
    for (std::string l; std::getline(lines, l);) {
        // rfind with position 0 can only match at the start of the line, which makes it a
        // starts-with test. The first usage line ends the check, and what follows it may look like
        // anything.
        if (l.rfind("usage: ", 0) == 0)
            break;
        // A blank line before the usage also fails, since it lacks the prefix.
        EXPECT_EQ(l.rfind("tazu: ", 0), 0u) << l;
    }
}

// A design that cannot be made: the dialog's words on standard error, a
// line naming the option to change, nothing on standard output, exit 1.
TEST(CommandLineRefusals, EachDesignRefusesAsItsDialogAndNamesTheOption)
{
    // A refused command and the words it must draw. The message is UTF-8 in char8_t and goes
    // through u8s() before it is searched for in the output.
    struct Refused {
        std::vector<std::string> args;
        const char8_t* message;
        std::vector<const char*> change; // named on the line after it
    };
    // These values are all readable numbers that make no design, which is why they exit 1 and not
    // 2. An F/D of 0 is told apart from a negative one: for the dish, 0 draws "greater than 0" and
    // names --depth beside --fd, while -1 draws "0 or more" and names --fd alone.
    const Refused cases[] = {
        {{"dish", "--freq", "0"}, u8"0 より大きな値を入れて下さい", {"--freq"}},
        {{"dish", "--fd", "0"}, u8"0 より大きな値を入れて下さい", {"--depth", "--fd"}},
        {{"dish", "--fd", "-1"}, u8"0 以上の値を入れて下さい", {"--fd"}},
        {{"dish", "--depth", "0"}, u8"0 より大きな値を入れて下さい", {"--depth"}},
        {{"dish", "--step", "0.01"}, u8"刻みが細かすぎます", {"--step"}},
        {{"cassegrain", "--virtual-fd", "0.2"},
         u8"F/Dは0.300000以上に設定して下さい",
         {"--virtual-fd"}},
        {{"cassegrain", "--fd", "0"}, u8"0 より大きな値を入れて下さい", {"--depth"}},
        {{"cassegrain", "--waveguide", "77"}, u8"該当する導波管＃はありません", {"--waveguide"}},
        {{"cassegrain", "--step", "0.001"}, u8"10000 行を超えます", {"--step", "--sub-diameter"}},
        {{"horn", "pyramidal", "--freq", "500"},
         u8"この周波数に使える導波管は表にありません",
         {"--freq", "--waveguide"}},
        {{"horn", "pyramidal", "--gain", "3"}, u8"利得が低すぎて", {"--gain", "--waveguide"}},
        {{"horn", "conical", "--gain", "1e300"},
         u8"この周波数と利得では計算できません",
         {"--gain"}},
        {{"horn", "e-plane", "--gain", "12"}, u8"10ＤＢ以上の計算はできません", {"--gain"}},
        {{"horn", "h-plane", "--waveguide", "77"},
         u8"該当する導波管＃はありません",
         {"--waveguide"}},
        {{"horn", "pyramidal", "--waveguide", "0"},
         u8"該当する導波管＃はありません",
         {"--waveguide"}},
        {{"horn", "pyramidal", "--band", "0:11"}, u8"0 より大きな値を入れて下さい", {"--band"}},
        {{"patch", "--freq", "-1"}, u8"0 より大きな値を入れて下さい", {"--freq"}},
        {{"patch", "--permittivity", "0.5"},
         u8"誘電率は 1 以上の値を入れて下さい",
         {"--permittivity"}},
        {{"patch", "--thickness", "30"},
         u8"パッチの寸法が求まりません",
         {"--freq", "--permittivity", "--thickness"}},
        {{"offset", "--major", "400"},
         u8"大きなほうの直径は小さなほうの直径以上にして下さい",
         {"--major", "--minor"}},
        {{"offset", "--depth", "0"}, u8"0 より大きな値を入れて下さい", {"--depth"}},
        {{"verify", "patch", "--loss-tangent", "-0.1"},
         u8"誘電正接は 0 以上の値を入れて下さい",
         {"--loss-tangent"}},
    };
    for (const Refused& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        // Each case runs as text and as JSON, because a refusal must leave standard output empty
        // in both: a script reading the JSON gets nothing, not half an object.
        for (bool as_json : {false, true}) {
            std::vector<std::string> args = c.args;
            if (as_json)
                args.push_back("--json");
            TazuRun r = tazu(args);
            EXPECT_EQ(exit_code(r), 1);
            EXPECT_EQ(r.screen, "");
            // The position is needed for the next step, so a missing message ends the test here.
            const std::size_t at = r.err.find(u8s(c.message));
            ASSERT_NE(at, std::string::npos) << r.err;
            // The dialog's words must end in a newline, which marks where the advice begins.
            const std::size_t next = r.err.find('\n', at);
            ASSERT_NE(next, std::string::npos) << r.err;
            // Only the text after the message's line is searched, so an option that the dialog's
            // own words happened to mention would not count as advice.
            const std::string change = r.err.substr(next + 1);
            for (const char* option : c.change)
                EXPECT_NE(change.find(option), std::string::npos) << option << ": " << r.err;
            expect_prefixed(r.err);
        }
    }
}

// A horn designed for --design-gain and refused names that option, not
// --gain, which only says what the check weighs it against.
TEST(CommandLineRefusals, AHornRefusedForItsDesignGainNamesThatOption)
{
    // A null change marks a command that must succeed. The last two rows belong together: --gain 3
    // is accepted when --design-gain 15 gives the horn its size, and refused when --gain has to
    // size it alone.
    const struct {
        std::vector<std::string> args;
        const char* change; // the line after the dialog's words
    } cases[] = {
        {{"horn", "pyramidal", "--gain", "15", "--design-gain", "3"},
         "tazu: change --design-gain or --waveguide."},
        {{"horn", "pyramidal", "--gain", "15", "--design-gain", "60"},
         "tazu: change --design-gain or --waveguide."},
        {{"horn", "e-plane", "--gain", "8", "--design-gain", "12"}, "tazu: change --design-gain."},
        {{"horn", "h-plane", "--gain", "8", "--design-gain", "3"},
         "tazu: change --design-gain or --waveguide."},
        {{"horn", "conical", "--gain", "15", "--design-gain", "1e300"},
         "tazu: change --freq or --design-gain."},
        {{"horn", "pyramidal", "--gain", "3", "--design-gain", "15"}, nullptr},
        {{"horn", "pyramidal", "--gain", "3"}, "tazu: change --gain or --waveguide."},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        const TazuRun r = tazu(c.args);
        if (!c.change) {
            EXPECT_EQ(exit_code(r), 0) << r.err;
            continue;
        }
        EXPECT_EQ(exit_code(r), 1);
        // Takes the last line of the message: the final newline is cut off, then everything up to
        // the newline before it. With a single line rfind gives npos, and npos + 1 is 0, so the
        // whole line is kept.
        std::string last = r.err.substr(0, r.err.size() - 1);
        last = last.substr(last.rfind('\n') + 1);
        // The whole line must match, so an option too many fails here, where the test before this
        // one only asks that the expected ones are present.
        EXPECT_EQ(last, c.change) << r.err;
    }
}

// The printout of a Cassegrain lists the sub-reflector at 5 mm when no
// step is typed: a sub-reflector that would make that listing endless is
// refused before anything is printed or written.
TEST(CommandLineRefusals, APrintoutsOwnStepIsBoundedAsATypedOne)
{
    // At 5 mm a sub-reflector of 1e7 mm needs 1e7 / 2 / 5 = 1,000,000 rows, far over the 10000
    // allowed. With 1e40 the count is 1e39, more than any built-in integer holds, so the bound has
    // to work before a count is turned into one. The cases cover a plain printer file, an export
    // folder and a PDF, with the option on either side of the command.
    const std::vector<std::vector<std::string>> cases = {
        {"cassegrain", "--sub-diameter", "1e7", "--printer", "c.prn"},
        {"cassegrain", "--sub-diameter", "1e40", "--export", "d"},
        {"--printer", "c.pdf", "cassegrain", "--sub-diameter", "1e40"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[2]);
        // Held here and not left to tazu(), because the directory is inspected after the run.
        ScratchDir dir;
        TazuRun r = run_tazu(dir.path, "", args);
        EXPECT_EQ(exit_code(r), 1) << r.err;
        EXPECT_NE(r.err.find(u8s(u8"10000 行を超えます")), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--step"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--sub-diameter"), std::string::npos) << r.err;
        // ls -A shows hidden names too, so even a temporary file left behind under a dotted name
        // would fail this.
        EXPECT_EQ(command_output("ls -A '" + dir.path + "'"), "");
    }
    // Without a printout the text alone is made as before.
    TazuRun text = tazu({"cassegrain", "--sub-diameter", "1e7"});
    EXPECT_EQ(exit_code(text), 0) << text.err;
}

// The texts the option library would give; tazu says every usage error in
// its own words.
const char* const LIBRARY_TEXTS[] = {"The following arguments were not expected",
                                     "required TEXT missing",
                                     "Run with --help",
                                     "A subcommand is required",
                                     "is required",
                                     "Could not convert",
                                     "not in {",
                                     "Expected",
                                     "ArgumentMismatch",
                                     "ExtrasError"};

// A command line that cannot be read: one message naming the option and
// what it takes, the usage lines, exit 2.
TEST(CommandLineUsage, EveryKindOfErrorIsAUsageErrorInTazusOwnWords)
{
    // The names must stand in the message itself. An empty list still has the exit code, the
    // prefix and the usage lines checked.
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> named; // in the message
    };
    // A usage error is a line that can't be read, as opposed to a value that makes no design:
    // --waveguide 9.5 is one, while --waveguide 77 is refused with exit 1. The C library's strtod
    // reads "inf", "nan" and "0x10" and stops quietly at the comma of "10,5", so a bare call to it
    // would let these through. A wall of 4.9e-324, the smallest positive double, must get the same
    // answer as 0.05.
    const Case cases[] = {
        {{"dish", "--gain", "20"}, {"--gain", "--freq"}}, // an option of another design
        {{"dish", "--waveguide", "10"}, {"--waveguide"}},
        {{"dish", "--freq"}, {"--freq GHZ"}}, // a missing value
        {{"horn", "pyramidal", "--waveguide"}, {"--waveguide N"}},
        {{"dish", "--freq", "--diameter", "600"}, {"--freq"}},
        {{"reflector"}, {"reflector"}},                   // an unknown command
        {{"horn"}, {"pyramidal"}},                        // a horn without its type
        {{"horn", "trumpet"}, {"trumpet", "conical"}},    // an unknown horn
        {{"dish", "--freq", "10,5"}, {"--freq", "10,5"}}, // junk numbers
        {{"dish", "--freq", "2.4GHz"}, {"--freq"}},
        {{"dish", "--freq", "1O"}, {"--freq"}},
        {{"dish", "--freq", "inf"}, {"--freq"}},
        {{"dish", "--freq", "nan"}, {"--freq"}},
        {{"dish", "--freq", "0x10"}, {"--freq"}},
        {{"dish", "--freq", "1e999"}, {"--freq"}},
        {{"dish", "--freq", ""}, {"--freq"}},
        {{"dish", "--freq", "10", "--freq", "12"}, {"--freq"}},
        {{"dish", "10"}, {"10"}},
        {{"dish", "--json=1"}, {"--json"}},
        {{"dish", "-x"}, {"-x"}},
        {{"horn", "pyramidal", "--waveguide", "9.5"}, {"--waveguide", "9.5"}},
        {{"horn", "pyramidal", "--band", "9"}, {"--band LOW:HIGH"}},
        {{"horn", "pyramidal", "--band", "9:x"}, {"--band LOW:HIGH"}},
        {{"horn", "pyramidal", "--band", "12:8"}, {"--band LOW:HIGH"}},
        {{"--freq", "10", "dish"}, {"--freq", "tazu dish --freq"}}, // before the name
        {{"10", "dish"}, {"tazu dish --freq"}},
        {{"horn", "--gain", "20", "pyramidal"}, {"--gain", "tazu horn pyramidal"}},
        {{"dish", "--csv"}, {"--csv", "--step"}}, // --csv without a listing, also before a refusal
        {{"dish", "--freq", "0", "--csv"}, {"--csv"}},
        {{"dish", "--step", "50", "--csv", "--json"}, {"--csv", "--json"}},
        {{"dish", "--fd", "0.3", "--depth", "100"}, {"--fd", "--depth"}},
        {{"patch", "--printer", ""}, {"--printer"}},
        {{"patch", "--printer="}, {"--printer"}},
        {{"patch", "--printer", "|"}, {"--printer", "|"}},
        {{"--printer", "| ", "patch"}, {"--printer", "|"}},
        {{"patch", "--printer", ".pdf"}, {"--printer", "'.pdf'"}}, // a name left out
        {{"--printer=out/.PDF", "dish"}, {"--printer", "'.pdf'"}},
        {{"patch", "--export", ""}, {"--export"}},
        {{"horn", "pyramidal", "--wall", "0.05"}, {"--wall", "0.1"}},
        {{"horn", "pyramidal", "--wall", "4.9e-324"}, {"--wall", "0.1"}},
        {{"horn", "pyramidal", "--wall", "x"}, {"--wall"}},
        {{"--json"}, {}},
        {{"help", "trumpet"}, {"trumpet"}},
        {{"verify"}, {"patch", "horn pyramidal"}},
        {{"verify", "dish"}, {"dish", "patch"}},
        {{"verify", "horn"}, {"pyramidal"}},
        {{"verify", "patch", "--feed", "coax"}, {"--feed", "inset", "probe", "coax"}},
        {{"verify", "patch", "--mesh", "medium"}, {"--mesh", "coarse", "fine"}},
        {{"verify", "patch", "--model", ""}, {"--model"}},
        {{"verify", "patch", "--tune=yes"}, {"--tune"}},
        {{"verify", "patch", "--freq", "2.4GHz"}, {"--freq"}},
        {{"verify", "horn", "pyramidal", "--band", "9:11"}, {"--band"}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        TazuRun r = tazu(c.args);
        EXPECT_EQ(exit_code(r), 2);
        EXPECT_EQ(r.screen, "");
        EXPECT_EQ(r.err.rfind("tazu: ", 0), 0u) << r.err;
        // The leading newline makes sure the usage starts a line of its own after the message.
        const std::size_t usage = r.err.find("\nusage: tazu");
        ASSERT_NE(usage, std::string::npos) << r.err;
        // The usage is cut off before the names are looked for, since an option listed there would
        // satisfy the search without the message naming it.
        const std::string message = r.err.substr(0, usage);
        for (const char* name : c.named)
            EXPECT_NE(message.find(name), std::string::npos) << name << ": " << r.err;
        // The whole of standard error is searched, usage included. The search minds case:
        // "Expected" is the library's, while tazu's own "unexpected '7'" is allowed.
        for (const char* library : LIBRARY_TEXTS)
            EXPECT_EQ(r.err.find(library), std::string::npos) << r.err;
        expect_prefixed(r.err);
    }
}

// Of several faults in one command line the first one typed is said.
TEST(CommandLineUsage, TheFirstFaultOfTheLineIsTheOneSaid)
{
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // The first two rows hold the same two faults in opposite order, as do the third and fourth
    // with --json=1. A program that ranked faults by kind, or read all the options before the
    // flags, would fail one row of each pair.
    const Case cases[] = {
        {{"dish", "--gain", "4", "--freq", "x"}, "dish has no option --gain"},
        {{"dish", "--freq", "x", "--gain", "4"}, "--freq GHZ takes a number"},
        {{"dish", "--freq", "10", "--freq", "x", "--json=1"}, "--freq GHZ takes a number"},
        {{"dish", "--json=1", "--freq", "x"}, "--json takes no value"},
        {{"--freq", "10", "dish", "--diameter", "x"}, "come after its name"},
        {{"dish", "7", "--freq"}, "unexpected '7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        TazuRun r = tazu(c.args);
        EXPECT_EQ(exit_code(r), 2);
        EXPECT_EQ(r.err.find("tazu: "), 0u) << r.err;
        // Only the first line is searched, so a fault that is mentioned later, or words from the
        // usage, can't stand in for it.
        EXPECT_NE(r.err.substr(0, r.err.find('\n')).find(c.said), std::string::npos) << r.err;
    }
}

// Under a Japanese locale the usage errors are Japanese, the options named
// as typed; the refusals' added line too.
TEST(CommandLineUsage, AJapaneseLocaleHasJapaneseMessages)
{
    // Both languages are given so that a message half translated, or printed twice, fails as well.
    struct Case {
        std::vector<std::string> args;
        const char* en;    // the English message's words, not there
        const char8_t* ja; // the Japanese message's
    };
    const Case cases[] = {
        {{"dish", "--gain", "20"}, "has no option", u8"--gain というオプションはありません"},
        {{"dish", "--freq", "10,5"}, "takes a number", u8"のような数を入れて下さい"},
        {{"--freq", "10", "dish"}, "come after its name", u8"設計の名前の後に書いて下さい"},
        {{"horn", "pyramidal", "--band", "12:8"}, "is above", u8"より大きくなっています"},
        {{"dish", "--fd", "0"}, "unknown F/D", u8"F/D が分からないときは"},
        {{"patch", "--thickness", "30"}, "change", u8"を変えて下さい"},
    };
    ScratchDir dir;
    const char* old = std::getenv("LC_MESSAGES");
    // Copied before setenv, which may overwrite or move the text that getenv points to. Afterwards
    // old is only tested for null.
    const std::string saved = old ? old : "";
    // Changes the environment of the test process itself, which the program inherits when it is
    // started. The checks in the loop are EXPECTs for this reason: a failed ASSERT would return at
    // once and leave the later tests in a Japanese locale.
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        TazuRun r = run_tazu(dir.path, "", c.args);
        EXPECT_NE(r.err.find(u8s(c.ja)), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(c.en), std::string::npos) << r.err;
        expect_prefixed(r.err);
    }
    // A variable that was not set is removed again and not set to an empty string, so the later
    // tests see the environment they started with.
    if (old)
        setenv("LC_MESSAGES", saved.c_str(), 1);
    else
        unsetenv("LC_MESSAGES");
}

// A printer or a folder that cannot be written: the design is out, one
// message in one language, exit 1.
TEST(CommandLineOutputs, APrinterOrFolderThatCannotBeWrittenIsExitOne)
{
    struct Case {
        std::vector<std::string> args;
        const char8_t* message;
    };
    // /dev/null is not a directory and /proc takes no new folders, so these paths fail even for
    // root, whom file permissions would not stop. A printer that starts with "|" is a command, and
    // its exit status of 3 has to be reported as a failed printout.
    const Case cases[] = {
        {{"patch", "--printer", "/dev/null/x.prn"}, u8"プリンターに出力できませんでした"},
        {{"--printer", "|exit 3", "patch"}, u8"プリンターに出力できませんでした"},
        {{"patch", "--printer", "/dev/null/x.pdf"}, u8"に書き込めませんでした"},
        {{"patch", "--export", "/dev/null/x"}, u8"工作用のファイルを書き出せません"},
        {{"patch", "--export", "/proc/tazu-none/x"}, u8"工作用のファイルを書き出せません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        TazuRun r = tazu(c.args);
        EXPECT_EQ(exit_code(r), 1) << r.err;
        // A dimension of the default patch. The design must already be on standard output although
        // its printout or export failed.
        EXPECT_NE(r.screen.find("20.75 mm"), std::string::npos) << r.screen;
        // The words searched for next include "rror", which matches both "Error" and "error".
        EXPECT_NE(r.err.find(u8s(c.message)), std::string::npos) << r.err;
        // The reason is the program's own, not the system's English.
        for (const char* english : {"No such", "Not a directory", "denied", "rror"})
            EXPECT_EQ(r.err.find(english), std::string::npos) << r.err;
        expect_prefixed(r.err);
    }
}

TEST(CommandLineNumbers, TheDialogsDecimalFormsAreRead)
{
    // Each form spells ten. Ten is exact in a double, so the test can compare with plain equality.
    const char* forms[] = {"10", "+10", "10.", "10.0", ".1e2", "1e1", "1E+1", "100e-1"};
    for (const char* f : forms) {
        // The JSON gives the inputs back, which lets the test see the number as the program read
        // it.
        TazuRun r = tazu({"horn", "conical", "--freq", f, "--json"});
        ASSERT_EQ(exit_code(r), 0) << f << ": " << r.err;
        EXPECT_EQ(json::parse(r.screen)["inputs"]["freq_ghz"].get<double>(), 10.0) << f;
    }
}

// A value joined to its option by '=' is the value typed after it.
TEST(CommandLineNumbers, AValueJoinedByEqualsIsTheSame)
{
    TazuRun spaced = tazu({"horn", "pyramidal", "--freq", "10", "--band", "9:11", "--json"});
    TazuRun joined = tazu({"horn", "pyramidal", "--freq=10", "--band=9:11", "--json"});
    ASSERT_EQ(exit_code(joined), 0) << joined.err;
    // The whole output is compared as text, so inputs, figures and rows must all agree. Only the
    // joined run needs its exit code checked: had the spaced one failed, its empty output would
    // differ.
    EXPECT_EQ(joined.screen, spaced.screen);
}

TEST(CommandLineGainTable, ABandBeyondFiftyRowsListsFiftyAndSaysSo)
{
    // From 8 to 12 GHz at 0.05 GHz would be 81 rows. The table stops at 50, whose last is 8 + 49 x
    // 0.05 = 10.45 GHz.
    TazuRun r = tazu({"horn", "pyramidal", "--gain", "20", "--band", "8:12", "--json"});
    ASSERT_EQ(exit_code(r), 0) << r.err;
    const json rows = json::parse(r.screen).at("rows");
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_DOUBLE_EQ(rows[49]["freq_ghz"].get<double>(), 10.45);
    EXPECT_NE(r.err.find(u8s(u8"50 行までです")), std::string::npos) << r.err;
    // One newline means one line: the notice and nothing else. The cut is no error, and the run
    // still exits 0.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

// The printout goes to the printer, the design alone to standard output,
// with the global options before or after the command.
TEST(CommandLinePrinter, PrintsTheDialogsReportWithTheOptionsAnywhere)
{
    // The three runs share the directory under different file names, so all the printouts are
    // there to compare at the end.
    ScratchDir dir;
    // The reference printout comes from the dialog: 5, three empty answers for the three inputs of
    // the offset dish, y, then 99. The two command lines give no dimensions either, so the
    // defaults of both ways in must agree too.
    TazuRun dialog = run_tazu(dir.path, "5\r\r\r\ry\r99\r", {"--printer", "dialog.prn"});
    ASSERT_TRUE(ended_cleanly(dialog));
    TazuRun before = run_tazu(dir.path, "", {"--printer", "before.prn", "offset", "--json"});
    TazuRun after = run_tazu(dir.path, "", {"offset", "--printer=after.prn"});
    ASSERT_EQ(exit_code(before), 0) << before.err;
    ASSERT_EQ(exit_code(after), 0) << after.err;
    const std::string paper = read_file(dir.path + "/dialog.prn");
    // Without this, three empty printouts would count as equal.
    ASSERT_FALSE(paper.empty());
    EXPECT_EQ(read_file(dir.path + "/before.prn"), paper);
    EXPECT_EQ(read_file(dir.path + "/after.prn"), paper);
    // The parse fails on anything after the JSON value, so this also shows that no part of the
    // printout leaked into standard output.
    EXPECT_EQ(json::parse(before.screen)["design"], "offset");
    EXPECT_NE(after.screen.find(u8s(u8"焦点距離は")), std::string::npos);
}

TEST(CommandLineHelp, HelpAndDashDashHelpSayTheSame)
{
    // The bare "horn" and "verify" are here too: they can't run without a type, but they have a
    // help of their own.
    const std::vector<std::vector<std::string>> commands = {{"dish"},
                                                            {"cassegrain"},
                                                            {"horn"},
                                                            {"horn", "pyramidal"},
                                                            {"horn", "conical"},
                                                            {"horn", "e-plane"},
                                                            {"horn", "h-plane"},
                                                            {"patch"},
                                                            {"offset"},
                                                            {"verify"},
                                                            {"verify", "patch"},
                                                            {"verify", "horn", "pyramidal"}};
    for (const auto& c : commands) {
        std::vector<std::string> help = {"help"}, dashed = c;
        help.insert(help.end(), c.begin(), c.end());
        dashed.push_back("--help");
        TazuRun a = tazu(help), b = tazu(dashed);
        EXPECT_EQ(exit_code(a), 0);
        EXPECT_EQ(exit_code(b), 0);
        EXPECT_EQ(a.screen, b.screen);
        // At most two words are used, so "verify horn pyramidal" is only checked as far as "verify
        // horn". The space that follows keeps a longer word from matching.
        std::string name = c[0] + (c.size() > 1 ? " " + c[1] : "");
        EXPECT_EQ(a.screen.rfind("usage: tazu " + name + " ", 0), 0u) << a.screen;
    }
}

// The option lines that follow "$ tazu help COMMAND" in the README are the
// ones the program prints.
TEST(CommandLineHelp, TheReadmeListsTheSameOptions)
{
    const std::string readme = read_file(std::string(TAZU_SOURCE_DIR) + "/README.md");
    // Kept as single strings because each is searched for in the README as typed. "horn" and
    // "verify" alone are not among them.
    const std::vector<std::string> commands = {
        "dish",         "cassegrain", "horn pyramidal", "horn conical", "horn e-plane",
        "horn h-plane", "patch",      "offset",         "verify patch", "verify horn pyramidal"};
    for (const std::string& c : commands) {
        SCOPED_TRACE(c);
        std::vector<std::string> args = {"help"};
        std::istringstream words(c);
        for (std::string w; words >> w;)
            args.push_back(w);
        const std::string help = tazu(args).screen;
        std::string listed;
        // The 9 skips "options:\n" itself, eight characters and the newline.
        std::istringstream lines(help.substr(help.find("options:\n") + 9));
        // The list ends at the first blank line. Four spaces go before each line because the
        // README shows the help as an indented block.
        for (std::string l; std::getline(lines, l) && !l.empty();)
            listed += "    " + l + "\n";
        // The newline at the end pins the whole command, so a longer one that begins with the same
        // words is not taken for it.
        const std::size_t at = readme.find("    $ tazu help " + c + "\n");
        ASSERT_NE(at, std::string::npos);
        const std::size_t start = readme.find('\n', at) + 1;
        // Compares exactly as many characters as the program lists, so the README may go on with
        // other text after the options.
        EXPECT_EQ(readme.substr(start, listed.size()), listed);
        // An empty list would match any README, so a heading with nothing under it has to fail
        // here.
        EXPECT_GT(listed.size(), 40u);
    }
}

} // namespace
