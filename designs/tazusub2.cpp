#include "designs/tazusub2.h"

#include "shell/platform.h"
#include "shell/tazucomn.h"

namespace tazu
{

void horn() {}

} // namespace tazu
