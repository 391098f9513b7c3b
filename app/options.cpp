// The command line: the options of an interactive run, and the help and
// usage texts.
#include "app/options.h"

#include "check/check.h"
#include "platform/platform.h"
#include "tables/format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tazu
{

namespace
{

// A printer destination "|command" names a command.
bool pipe_has_command(const std::string& dest)
{
    return dest[0] != '|' || dest.find_first_not_of(" \t", 1) != std::string::npos;
}

// A printer destination that names something to print to; a usage error in
// o otherwise.
bool printer_named(OPTIONS& o)
{
    if (!pipe_has_command(o.printer))
        o.error = "option '--printer' needs a command after '|'";
    else if (pdf_without_name(o.printer))
        o.error = "option '--printer' needs a file name before '.pdf'";
    else
        return true;
    o.action = OPTIONS::USAGE_ERROR;
    return false;
}

} // namespace

OPTIONS parse_options(int argc, char** argv)
{
    OPTIONS o;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            o.action = OPTIONS::HELP;
            return o;
        }
        if (std::strcmp(a, "--version") == 0) {
            o.action = OPTIONS::VERSION;
            return o;
        }
        if (std::strcmp(a, "--printer") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == 0) {
                o.action = OPTIONS::USAGE_ERROR;
                o.error = "option '--printer' needs a destination";
                return o;
            }
            o.printer = argv[++i];
            if (!printer_named(o))
                return o;
            continue;
        }
        if (std::strcmp(a, "--check") == 0) {
            o.check = true;
            continue;
        }
        if (std::strcmp(a, "--build") == 0) {
            const char* v = i + 1 < argc ? argv[i + 1] : "";
            if (std::strcmp(v, "checked") != 0 && std::strcmp(v, "as-designed") != 0) {
                o.action = OPTIONS::USAGE_ERROR;
                o.error =
                    std::string("option '--build' takes as-designed or checked, not '") + v + "'";
                return o;
            }
            o.build_checked = std::strcmp(argv[++i], "checked") == 0;
            continue;
        }
        if (std::strcmp(a, "--surface-rms") == 0) {
            // An rms error in mm, the whole argument a number.
            const char* v = i + 1 < argc ? argv[i + 1] : "";
            char* end = nullptr;
            const double rms = std::strtod(v, &end);
            if (*v == 0 || *end != 0 || !(rms >= 0.0 && rms <= MAX_SURFACE_RMS_MM)) {
                o.action = OPTIONS::USAGE_ERROR;
                o.error = format("--surface-rms MM には 0 から %.0f mm までの表面の誤差（rms）を"
                                 "入れて下さい（'%s' ではなく）",
                                 MAX_SURFACE_RMS_MM, v);
                return o;
            }
            o.surface_rms = rms;
            i++;
            continue;
        }
        if (std::strncmp(a, "--printer=", 10) == 0 && a[10] != 0) {
            o.printer = a + 10;
            if (!printer_named(o))
                return o;
            continue;
        }
        if (std::strcmp(a, "--export") == 0 || std::strcmp(a, "--wall") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == 0) {
                o.action = OPTIONS::USAGE_ERROR;
                o.error = std::string("option '") + a + "' needs a value";
                return o;
            }
            const char* v = argv[++i];
            if (a[2] == 'e') {
                o.export_dir = v;
                continue;
            }
            // A thickness in mm, the whole argument a number; thinner than
            // 0.1 mm no printer lays a wall.
            char* end = nullptr;
            o.wall = std::strtod(v, &end);
            if (*end != 0 || !(o.wall >= 0.1) || !std::isfinite(o.wall)) {
                o.action = OPTIONS::USAGE_ERROR;
                o.error =
                    std::string("option '--wall' needs a thickness of at least 0.1 mm, not '") + v +
                    "'";
                return o;
            }
            continue;
        }
        o.action = OPTIONS::USAGE_ERROR;
        o.error = std::string("unknown argument '") + a + "'";
        return o;
    }
    return o;
}

const char* usage_text()
{
    return "usage: tazu [--printer DEST] [--check] [--build MODE] [--surface-rms MM]\n"
           "            [--export DIR [--wall MM]] [--help] [--version]\n";
}

const char* help_text()
{
    return "usage: tazu [--printer DEST] [--check] [--build MODE] [--surface-rms MM]\n"
           "            [--export DIR [--wall MM]]\n"
           "\n"
           "Interactive calculator for home-built microwave antennas: parabolic\n"
           "dish, Cassegrain, horns, microstrip patch and offset reflector.\n"
           "\n"
           "options:\n"
           "  --printer DEST  where printed reports go: a file, appended to\n"
           "                  (default: tazu.prn in the working directory),\n"
           "                  '|command' to pipe each report to a command (e.g. '|lp'),\n"
           "                  or a file ending in .pdf: A4 pages with full-scale\n"
           "                  templates (never overwritten; a new name is chosen)\n"
           "  --check         after each design, the builder's check: its figures\n"
           "                  by textbook models, and warnings with what to do\n"
           "  --build MODE    what the printed templates and workshop files are made\n"
           "                  from: as-designed (the default), or checked: the build\n"
           "                  sheet's figures (the patch: its length and inset)\n"
           "  --surface-rms MM  rms error of the reflectors' finished surfaces in mm\n"
           "                  (0 to 100): the check's Ruze loss and expected gain\n"
           "                  on the printed check and pattern pages\n"
           "  --export DIR    every printed report also writes its design's workshop\n"
           "                  files (SVG and DXF templates; Gerber, job file and\n"
           "                  KiCad footprint of the patch board; STL of the horns)\n"
           "                  into a new folder DIR/DESIGN, DIR/DESIGN-1, ...\n"
           "  --wall MM       wall of the horns' STL solids (default: 2)\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n";
}

} // namespace tazu
