// The builder's check on the screen and on its own page of a printed report.
#include "app/check_hooks.h"

#include "check/check.h"
#include "platform/platform.h"

#include <string>

namespace tazu
{

namespace
{

void on_screen(const DesignCase& c)
{
    con_printf("\n");
    for (const std::string& line : check_lines(check_case(c)))
        con_printf("\n%s", line.c_str());
}

void on_paper(const DesignCase& c)
{
    const CheckReport r = check_case(c);
    const std::vector<std::string> lines = check_lines(r);
    // The heading names the design; the first line would repeat it.
    std::string text;
    for (std::size_t i = 1; i < lines.size(); i++)
        text += lines[i] + "\n";
    prn_text_page("設計の点検　" + r.title, text);
}

} // namespace

void install_check_hooks(bool screen)
{
    design_hooks.shown = screen ? on_screen : nullptr;
    design_hooks.printed = on_paper;
}

} // namespace tazu
