// tazu horn TYPE: the four horns fed from a waveguide, command line.
#include "app/cli_run.h"

#include "designs/horn/horn.h"

namespace tazu::cli
{

std::vector<Command> horn_commands()
{
    return {};
}

} // namespace tazu::cli
