// Designs from the command line: tazu DESIGN [options], one design computed
// by the same functions as the dialogs, written as text, JSON or CSV.
#pragma once

#include "printers/figure.h"

#include <string>
#include <utility>
#include <vector>

namespace tazu::cli
{

// True when the arguments name a command: the program then runs run().
bool wants_command(int argc, char** argv);

// Runs the command line; the exit status: 0, 1 refused design, 2 usage.
int run(int argc, char** argv);

// What a run of the command line writes, kept in memory (the page's run):
// standard output and standard error, and the files that --export DIR
// would write into DIR/DESIGN, each by its name and bytes.
struct Captured {
    std::string out;
    std::string err;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<Figure> figures; // the drawings of those files
    // The figures alone, at once: no far-field cuts are worked out, so the
    // JSON has no "patterns" (the page's first look at a change).
    bool no_patterns = false;
};

// run() with its output kept in c: no stream, file or folder is written
// (a --printer destination aside).
int run_captured(int argc, char** argv, Captured& c);

// The run_captured() in progress; nullptr when the output goes to the
// streams and the files into their folder.
Captured* captured();

} // namespace tazu::cli
