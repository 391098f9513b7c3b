#include "designs/tazusub0.h"

#include "shell/platform.h"
#include "shell/tazucomn.h"

namespace tazu
{

void dish() {}

} // namespace tazu
