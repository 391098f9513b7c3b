// What a command of the command line hands on (its design, its output, its
// printout) and the table of commands with their options.
#pragma once

#include "app/cli.h"
#include "check/build_sheet.h"
#include "check/check.h"
#include "check/design_patterns.h"
#include "designs/horn/common.h"
#include "printers/figure.h"
#include "tables/format.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tazu::cli
{

using Json = nlohmann::ordered_json;

// Options that stand before or after the command.
struct Globals {
    std::string printer;               // --printer DEST; empty: no printout
    std::string export_dir;            // --export DIR; empty: no files
    double wall = 2.0;                 // --wall MM, of the horns printed in 3D
    bool json = false;                 // --json
    bool csv = false;                  // --csv
    bool pattern = false;              // --pattern: --csv lists the pattern's cuts
    std::string build = "as-designed"; // --build: what the drawings and files are made from
};

// One design as the command line hands it on.  Texts are UTF-8.
struct Run {
    std::string design;                // "dish", "horn-pyramidal", ...
    Json inputs = Json::object();      // the values used, named like the options
    Json figures = Json::object();     // every figure the report shows, full precision
    Json rows = Json::array();         // the listing asked for, objects of row_keys
    std::vector<std::string> row_keys; // the listing's columns, its CSV header
    bool listing = false;              // a listing (--step, --band) was asked for
    std::string text;                  // the readable report
    Json extra = Json::object();       // more members of the JSON object
    std::vector<std::string> messages; // lines for standard error, said after "tazu: "
    std::string missed;                // said last, exit 1: made, but short of its goal
    // The printer report as the dialog prints it after Y, its drawings
    // included, up to its check page and its end; empty when the dialog
    // offers none.
    std::function<void()> print;
    Shapes shapes;                    // the design's shapes, for --export
    std::optional<CheckReport> check; // the builder's check of the design; none for a simulation
    std::optional<BuildSheet> build;  // the figures to cut, from the design and its check
    bool build_checked = false;       // the drawings and files were made from it
    // The design's far-field cuts (none for a simulation); fed: a
    // reflector, whose feed's cuts go beside its own.
    std::optional<DesignPatterns> patterns;
    bool fed = false;
    std::optional<Figure> pattern_page; // their page, from the check and the cuts
};

// What ends a command line early, caught in one place (app/cli.cpp): a
// command line that cannot be read (exit 2) or a design that cannot be
// made (exit 1).  The text is UTF-8, one line or more, each of which is
// said after "tazu: ".
struct Failure {
    int status;
    std::string text;
};

// A usage error (exit 2) in the words of the user's language: en under an
// English or any other locale, ja under a Japanese one.
Failure usage_error(const std::string& text);

// The dialog's refusal (its leading line breaks dropped) and, on a line of
// its own, what to change on the command line.
Failure refusal(const std::string& why, const std::string& change);

// A failure of the command itself (UTF-8), exit 1.
Failure failure(const std::string& text);

// True when messages are to be Japanese: LC_ALL, else LC_MESSAGES, else
// LANG names a Japanese locale ("ja", "ja_JP.UTF-8", ...).
bool japanese();

// en or ja, by japanese().
const char* words(const char* en, const char* ja);

// The line that names the options to change ("change --freq, --gain or
// --waveguide."), in the user's language.
std::string change(std::initializer_list<const char*> options);

// ---- steps after the design ---------------------------------------------------

// The builder's check, part of every design's output (--check is accepted
// and changes nothing): "check", "warnings" and "notes" in the JSON object,
// its lines after the text.  In app/cli_check.cpp.
void check_design(Run& run);

// The build sheet: "build" in the JSON object ({drawn_from, figures by
// name as {value, unit, tolerance, source, reason, label}, probe_table,
// notes}), its lines after the check's.  In app/cli_check.cpp.
void build_design(Run& run);

// The design's cuts in its JSON object: "patterns" and, for a reflector,
// "feed_patterns", each {theta_deg, e_plane_db, h_plane_db} (empty arrays
// where the design has no pattern).  In app/cli_check.cpp.
void pattern_design(Run& run);

// False for a run that keeps to the figures (Captured::no_patterns): its
// design leaves run.patterns empty.  In app/cli_check.cpp.
bool wants_patterns();

// Cuts as the JSON holds them: {theta_deg, e_plane_db, h_plane_db,
// e_width_deg, h_width_deg}.  In app/cli_check.cpp.
Json cuts_json(const PatternCuts& c);

// --export DIR: writes the workshop files of run.shapes (the solids with a
// wall `wall` thick) into dir; messages go to run.messages.
// Returns false when a file could not be written.  In app/cli_export.cpp.
bool export_design(Run& run, const std::string& dir, double wall);

// ---- commands -----------------------------------------------------------------

// What an option takes.
enum class OptionKind {
    NUMBER,  // a number in the dialogs' decimal form
    INTEGER, // a whole number
    RANGE,   // LOW:HIGH, two numbers, LOW not above HIGH
    WORD,    // one of the words of its arg, "inset|probe"
    TEXT,    // any text but an empty one: a file name
    FLAG,    // no value
};

// One option of a command: its name, the JSON key of its value, what its
// value is in the help, a line of help, and the value it takes when left
// out (shown in the help).
struct Option {
    const char* name;                  // "--freq"
    const char* key;                   // "freq_ghz" in "inputs"; a RANGE's: "band_%s_ghz",
                                       // %s its ends' "low" and "high"
    const char* arg;                   // "GHZ", shown in the help; "" for a flag
    const char* help;                  // one line
    double start = NAN;                // the value left out; NaN: none, or in words
    const char* start_words = nullptr; // the default said in words, or as the help shows it
    OptionKind kind = OptionKind::NUMBER;
};

// The values of a command's options as typed; has() for the ones given.
// Every value has been read by its option's kind when the command line
// was parsed.
class Values
{
  public:
    bool has(const char* name) const;
    // The option's number, or its table's value when it was not given.
    double number(const char* name) const;
    // The option's number, or deflt when it was not given.
    double number(const char* name, double deflt) const;
    // The option's text as an integer, or deflt.
    int integer(const char* name, int deflt) const;
    // The option's text, or its default in words ("" for none).
    std::string text(const char* name) const;
    // A reflector's F/D: --fd, or from --depth (then *X and *by_depth) for
    // the diameter D; both at once are a usage error.
    double fd_or_depth(double D, bool* by_depth, double* X) const;
    // LOW:HIGH, two numbers.
    void pair(const char* name, double* low, double* high) const;
    // The values used as the JSON object "inputs": each under its option's
    // key in the table (a RANGE's value the array of its two ends).
    Json inputs(std::initializer_list<std::pair<const char*, Json>> values) const;

    const std::vector<Option>* options = nullptr;           // the command's table
    std::vector<std::pair<std::string, std::string>> given; // name, text
    // The report will be printed or its files written (--printer,
    // --export): a listing the printout makes at its own step is bounded
    // as a typed one.
    bool printed = false;
    // --build checked: the drawings and workshop files are made from the
    // build sheet's figures.
    bool build_checked = false;
};

// A command: its name, a line of summary, its options, and the design it
// makes from their values.  Table in app/cli.cpp.
struct Command {
    const char* name; // "dish", "horn pyramidal", "verify patch"
    const char* summary;
    std::vector<Option> options;
    std::function<Run(const Values&)> design;
    bool lists = false; // its rows are always there (--csv needs no option)
};

// The design commands, in the order of the main menu.
const std::vector<Command>& commands();

// The surface a reflector's options tell: --surface-rms MM.
ReflectorSurface surface_of(const Values& v);

// The option that tells it, in the reflectors' tables.
Option surface_option();

// The options a patch is made from, shared by "patch" and "verify patch",
// and the line naming what to change when they are refused.
std::vector<Option> patch_options();
std::string patch_change(double F, double E, double H);

// The options of the pyramidal horn without its gain table, shared by
// "horn pyramidal" and "verify horn pyramidal".
std::vector<Option> pyramidal_options();

// What to change when a horn's design is refused with status (a horn on
// a waveguide: guided); gain the option the gain designed for came from.
std::string horn_change(HORN_STATUS status, bool guided, const char* gain = "--gain");

// What to change when a paraboloid (F GHz, D mm, F/D FD or, by_depth, the
// depth X mm) is refused, in the dialogs' order of asking.
std::string reflector_change(double F, double D, double FD, bool by_depth, double X);

// The help of one command, from its option table.
std::string command_help(const Command& c);

// The command of that name in the table; nullptr when there is none.
const Command* command_named(const std::string& name);

// ---- helpers for the command files -------------------------------------------

// What fn shows on the screen, as UTF-8.
std::string screen_of(const std::function<void()>& fn);

// The same as lines: the leading line breaks dropped, one at the end.
std::string screen_lines(const std::function<void()>& fn);

// A figure as JSON: the number, or null when it is not finite.
Json number(double v);

} // namespace tazu::cli
