// The interactive program after its options.
#include "app/interactive.h"

#include "app/menu.h"

#include <cstdio>
#include <unistd.h>

namespace tazu
{

int interactive(const OPTIONS& o, Printer& (*printer_for)(const std::string&))
{
    switch (o.action) {
    case OPTIONS::HELP:
        con_printf("%s", help_text());
        return 0;
    case OPTIONS::VERSION:
        con_printf("tazu %s\n", VERSION);
        return 0;
    case OPTIONS::USAGE_ERROR:
        std::fprintf(stderr, "tazu: %s\n%s", o.error.c_str(), usage_text());
        return 2;
    case OPTIONS::RUN:
        break;
    }
    set_printer(&printer_for(o.printer));
    start_terminal();
    try {
        menu({o.check, o.export_dir, o.wall, o.build_checked, o.surface_rms});
    } catch (const EndOfInput&) {
        // Input has ended: leave as after "99".
    }
    // Leave the shell's prompt a line of its own.
    if (isatty(STDOUT_FILENO))
        con_printf("\n");
    restore_terminal();
    return 0;
}

} // namespace tazu
