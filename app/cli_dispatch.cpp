// Whether the arguments are a command line's: a file of its own, so that
// the interactive start links nothing else of the command line.
#include "app/cli.h"

#include <cstring>

namespace tazu::cli
{

bool wants_command(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        // The values of the options the interactive program shares.
        if (std::strcmp(a, "--printer") == 0 || std::strcmp(a, "--export") == 0 ||
            std::strcmp(a, "--wall") == 0 || std::strcmp(a, "--build") == 0 ||
            std::strcmp(a, "--surface-rms") == 0) {
            i++;
            continue;
        }
        if (a[0] != '-' || std::strcmp(a, "--json") == 0 || std::strcmp(a, "--csv") == 0 ||
            std::strcmp(a, "--pattern") == 0)
            return true;
    }
    return false;
}

} // namespace tazu::cli
