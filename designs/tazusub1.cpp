#include "designs/tazusub1.h"

#include "shell/platform.h"
#include "shell/tazucomn.h"

namespace tazu
{

void casseg() {}

} // namespace tazu
