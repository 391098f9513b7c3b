// The main menu.
#pragma once

namespace tazu
{

// Version text of the banner.
inline constexpr const char* VERSION = "02.02-A";

// One entry of the main menu: the number typed and the command it runs.
struct MENU_ENTRY {
    int no;
    void (*command)();
};

// Menu numbers and their commands; the row { 0, nullptr } ends the table.
extern const MENU_ENTRY const_menu[];

// Sets PI, then shows the banner and menu, reads a choice and runs it,
// until the line "99".
void menu();

} // namespace tazu
