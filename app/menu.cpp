// The main menu: one table drives both the listing and the dispatch.
#include "app/menu.h"

#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/patch.h"
#include "platform/platform.h"
#include "shell/line_input.h"
#include "shell/numbers.h"

#include <cmath>
#include <cstring>

namespace tazu
{

// A new design family gets a row here, listed in this order; the number is
// what the user types.  { 0, nullptr, nullptr } stays last.
const MENU_ENTRY const_menu[] = {
    // front-fed dish and its feed horn
    {1, "パラボラ反射盤の設計",
     [](const Session& s) {
         dish(reflector_steps(s, check_dish, build_dish, dish_figures, built_dish));
     }},
    // dish, sub-reflector, pyramidal feed
    {2, "カセグレン・アンテナの設計",
     [](const Session& s) {
         casseg(reflector_steps(s, check_casseg, build_casseg, cassegrain_figures));
     }},
    // the four horns on a waveguide
    {3, "ホーン・アンテナの設計",
     [](const Session& s) {
         horn({session_steps(s, check_pyramidal, build_pyramidal, pyramidal_figures),
               session_steps(s, check_conical, build_conical, conical_figures),
               session_steps(s, check_sectoral, build_sectoral, sectoral_figures)});
     }},
    // inset-fed microstrip patch
    {4, "パッチ・アンテナの設計",
     [](const Session& s) {
         patchant(session_steps(s, check_patch, build_patch, patch_figures, built_patch));
     }},
    // offset reflector in its axial plane
    {5, "オフセット・アンテナの設計",
     [](const Session& s) {
         offset(reflector_steps(s, check_offset, build_offset, offset_figures));
     }},
    {0, nullptr, nullptr},
};

namespace
{

// The line that leaves the program, listed after the table's entries.
const char* const QUIT = "99";

void list_menu()
{
    con_printf("\n\n\n\n************* 自作 ツール メニュー  Ver%s ***********\n", VERSION);
    con_printf("\n");
    for (int k = 0; const_menu[k].command != nullptr; k++)
        con_printf("\n%11d: %s", const_menu[k].no, const_menu[k].label);
    con_printf("\n\n%11s: 終了　ＤＯＳに戻る", QUIT);
    con_printf("\n\nメニュウを選択して下さい。　： ");
}

} // namespace

void menu(const Session& session)
{
    for (;;) {
        list_menu();
        const Line choice = get_line();
        if (std::strcmp(choice.text, QUIT) == 0)
            return;
        if (choice.empty())
            continue;
        const int i = str_to_int(choice.text);
        for (int k = 0; const_menu[k].command != nullptr; k++) {
            if (const_menu[k].no == i) {
                const_menu[k].command(session);
                break;
            }
        }
    }
}

} // namespace tazu
