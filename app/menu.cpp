#include "app/menu.h"

#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/patch.h"
#include "platform/platform.h"
#include "shell/line_input.h"

#include <cmath>
#include <cstring>

namespace tazu
{

// A number not in the table shows the menu again.  A new command gets a row
// here and a line in menu()'s listing; { 0, nullptr } stays last.
const MENU_ENTRY const_menu[] = {
    {1, dish}, {2, casseg}, {3, horn}, {4, patchant}, {5, offset}, {0, nullptr},
};

void menu()
{
    PI = 4.0 * std::atan(1.0);
    char menu_no[100];
    for (;;) {
        con_printf("\n\n\n\n************* 自作 ツール メニュー  Ver%s ***********\n", VERSION);
        con_printf("\n\n          1: パラボラ反射盤の設計");
        con_printf("\n          2: カセグレン・アンテナの設計");
        con_printf("\n          3: ホーン・アンテナの設計");
        con_printf("\n          4: パッチ・アンテナの設計");
        con_printf("\n          5: オフセット・アンテナの設計");
        con_printf("\n\n         99: 終了　ＤＯＳに戻る");
        con_printf("\n\nメニュウを選択して下さい。　： ");
        int ret = s_input(menu_no, 100);
        if (std::strcmp(menu_no, "99") == 0)
            return;
        if (ret == 0)
            continue;
        int i = str_to_int(menu_no);
        for (int k = 0; const_menu[k].command != nullptr; k++) {
            if (const_menu[k].no == i) {
                const_menu[k].command();
                break;
            }
        }
    }
}

} // namespace tazu
