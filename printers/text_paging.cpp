// A report's text broken into pages, its tables kept together.
#include "printers/text_paging.h"

#include <algorithm>

namespace tazu
{

std::vector<TextPage> page_text(int n, int per_page, const std::vector<TextTable>& tables)
{
    n = std::max(n, 0);
    per_page = std::max(per_page, 1);
    std::vector<TextPage> pages;
    TextPage cur{0, 0};
    int used = 0;
    auto next_page = [&](int at) {
        pages.push_back(cur);
        cur = TextPage{at, at};
        used = 0;
    };
    std::size_t t = 0;
    int taken = 0; // the end of the last table taken
    auto usable = [&](const TextTable& T) {
        return T.title >= taken && T.title <= T.columns && T.columns <= T.rows && T.rows < T.end &&
               T.end <= n;
    };
    int i = 0;
    while (i < n) {
        while (t < tables.size() && (tables[t].title < i || !usable(tables[t])))
            t++;
        if (t < tables.size() && tables[t].title == i) {
            const TextTable& T = tables[t];
            const int size = T.end - T.title, head = T.rows - T.title;
            const int heads = T.rows - T.columns, rows = T.end - T.rows;
            if (size <= per_page - used) {
                used += size;
                i = cur.last = taken = T.end;
                t++;
                continue;
            }
            if (size <= per_page) {
                next_page(i); // whole on the next page
                continue;
            }
            const int cap = per_page - used - head, more = per_page - heads;
            if (per_page - head < 2 * TABLE_KEEP || more < 2 * TABLE_KEEP) {
                taken = T.end; // no room to split it: plain rows
                t++;
                continue;
            }
            if (cap < TABLE_KEEP) {
                next_page(i);
                continue;
            }
            std::vector<int> chunks{cap};
            for (int left = rows - cap; left > 0; left -= chunks.back())
                chunks.push_back(std::min(more, left));
            if (chunks.size() > 1 && chunks.back() < TABLE_KEEP) {
                // The last page's rows made up from the page before.
                const int need = TABLE_KEEP - chunks.back();
                chunks[chunks.size() - 2] -= need;
                chunks.back() += need;
                if (chunks[0] < TABLE_KEEP) {
                    next_page(i);
                    continue;
                }
            }
            int at = T.rows + chunks[0];
            cur.last = at;
            for (std::size_t k = 1; k < chunks.size(); k++) {
                next_page(at);
                cur.repeat_first = T.columns;
                cur.repeat_last = T.rows;
                at += chunks[k];
                cur.last = at;
                used = heads + chunks[k];
            }
            i = taken = T.end;
            t++;
            continue;
        }
        if (used == per_page)
            next_page(i);
        used++;
        cur.last = ++i;
    }
    pages.push_back(cur);
    return pages;
}

} // namespace tazu
