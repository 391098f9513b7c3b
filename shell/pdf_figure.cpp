// Drawings of a report go to the installed printer; the default byte
// stream has no use for them.
#include "shell/platform.h"

namespace tazu
{

void prn_figure(const Figure& f)
{
    // set_printer is the only door to the installed printer: look and put it
    // back.
    Printer* p = set_printer(nullptr);
    set_printer(p);
    if (p)
        p->figure(f);
}

} // namespace tazu
