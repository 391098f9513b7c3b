// tazu: home-made microwave antenna design tools.
#include "app/check_hooks.h"
#include "app/cli.h"
#include "app/export.h"
#include "app/menu.h"
#include "app/options.h"
#include "app/verify.h"
#include "platform/pdf_printer.h"
#include "platform/platform.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Only the character set follows the locale; numbers always print with
    // a decimal point.
    std::setlocale(LC_CTYPE, "");
    tazu::install_drawing_rules();
    if (argc > 1 && std::strcmp(argv[1], "verify") == 0)
        return tazu::verify_main(argc - 1, argv + 1);
    if (tazu::cli::wants_command(argc, argv)) {
        tazu::install_check_hooks(false);
        return tazu::cli::run(argc, argv);
    }
    tazu::OPTIONS o = tazu::parse_options(argc, argv);
    switch (o.action) {
    case tazu::OPTIONS::HELP:
        tazu::con_printf("%s", tazu::help_text());
        return 0;
    case tazu::OPTIONS::VERSION:
        tazu::con_printf("tazu %s\n", tazu::VERSION);
        return 0;
    case tazu::OPTIONS::USAGE_ERROR:
        std::fprintf(stderr, "tazu: %s\n%s", o.error.c_str(), tazu::usage_text());
        return 2;
    case tazu::OPTIONS::RUN:
        break;
    }
    tazu::install_check_hooks(o.check);
    tazu::set_printer(&tazu::printer_for(o.printer));
    // The workshop files of every printed report, said on the screen.
    std::unique_ptr<tazu::ExportPrinter> exporter;
    if (!o.export_dir.empty()) {
        exporter = std::make_unique<tazu::ExportPrinter>(
            tazu::printer_for(o.printer), o.export_dir, o.wall,
            [](const std::string& line) { tazu::con_printf("\n%s\n", line.c_str()); });
        tazu::set_printer(exporter.get());
    }
    tazu::start_terminal();
    try {
        tazu::menu();
    } catch (const tazu::EndOfInput&) {
        // Input has ended: leave as after "99".
    }
    // Leave the shell's prompt a line of its own.
    if (isatty(STDOUT_FILENO))
        tazu::con_printf("\n");
    tazu::restore_terminal();
    return 0;
}
