// The command line: tazu [--printer DEST] [--check] [--build MODE] [--surface-rms MM]
// [--export DIR [--wall MM]] | --help | --version
#pragma once

#include <limits>
#include <string>

namespace tazu
{

struct OPTIONS {
    enum Action { RUN, HELP, VERSION, USAGE_ERROR } action = RUN;
    std::string printer = "tazu.prn"; // file path, or "|command"
    std::string export_dir;           // --export DIR; empty: no workshop files
    double wall = 2.0;                // --wall MM, of horns printed in 3D
    std::string error;                // what was wrong, for USAGE_ERROR
    bool check = false;               // --check: the builder's check after each design
    bool build_checked = false;       // --build checked: drawings and files from the build sheet
    double surface_rms = std::numeric_limits<double>::quiet_NaN(); // --surface-rms MM; NaN: none
};

OPTIONS parse_options(int argc, char** argv);

// The texts of --help and --version, and the usage line for errors.
const char* help_text();
const char* usage_text();

} // namespace tazu
