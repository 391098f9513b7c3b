#include "designs/offset.h"

#include "shell/platform.h"
#include "shell/tazucomn.h"

namespace tazu
{

void offset() {}

} // namespace tazu
