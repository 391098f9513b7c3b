// Designs from the command line: tazu DESIGN [options], one design computed
// by the same functions as the dialogs, written as text, JSON or CSV.
#pragma once

namespace tazu::cli
{

// True when the arguments name a command: the program then runs run().
bool wants_command(int argc, char** argv);

// Runs the command line; the exit status: 0, 1 refused design, 2 usage.
int run(int argc, char** argv);

} // namespace tazu::cli
