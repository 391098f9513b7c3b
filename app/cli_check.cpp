// tazu ... --check: the checks of a design added to its output.
#include "app/cli_run.h"

namespace tazu::cli
{

void check_design(Run&) {}

} // namespace tazu::cli
