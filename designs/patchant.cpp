#include "designs/patchant.h"

#include "shell/platform.h"
#include "shell/tazucomn.h"

namespace tazu
{

void patchant() {}

} // namespace tazu
