// tazu ... --export DIR: the workshop files of a design.
#include "app/cli_run.h"

namespace tazu::cli
{

bool export_design(Run&, const std::string&)
{
    return true;
}

} // namespace tazu::cli
