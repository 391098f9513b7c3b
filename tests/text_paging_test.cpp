// A report's text broken into pages: plain rows a page at a time, a table
// never leaving a lone row or two of it on a page.
#include "printers/text_paging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tazu
{
namespace
{

std::string show(const std::vector<TextPage>& pages)
{
    std::string s;
    for (const TextPage& p : pages) {
        s += "[";
        if (p.repeat_first < p.repeat_last)
            s += std::to_string(p.repeat_first) + "-" + std::to_string(p.repeat_last) + "|";
        s += std::to_string(p.first) + "-" + std::to_string(p.last) + ")";
    }
    return s;
}

// Pages of a 10-row page, each as [heads repeated| first-last).
TEST(TextPaging, PagesBreakRoundTables)
{
    struct Case {
        const char* what;
        int n;
        std::vector<TextTable> tables;
        const char* pages;
    };
    const Case cases[] = {
        {"plain rows", 25, {}, "[0-10)[10-20)[20-25)"},
        {"no text still a page", 0, {}, "[0-0)"},
        {"a table that fits stays", 20, {{2, 3, 4, 9}}, "[0-10)[10-20)"},
        // Its last row would be alone on the next page: all of it goes.
        {"a table one row too long moves whole", 20, {{4, 5, 6, 11}}, "[0-4)[4-14)[14-20)"},
        // 14 rows of a table under its title and heads: 8 here, 6 on the
        // next page under its heads again, then the text goes on.
        {"a long table goes on under its heads", 22, {{0, 1, 2, 16}}, "[0-10)[1-2|10-19)[19-22)"},
        // 18 rows: 8, 9 and a lone row made three from the page before.
        {"no lone last row", 20, {{0, 1, 2, 20}}, "[0-10)[1-2|10-17)[1-2|17-20)"},
        // Two rows of room after the heads: it starts on the next page.
        {"no lone first rows", 30, {{6, 7, 8, 25}}, "[0-6)[6-16)[7-8|16-25)[25-30)"},
        {"no heads to repeat", 25, {{0, 0, 0, 25}}, "[0-10)[10-20)[20-25)"},
        {"a table out of the text is plain rows", 12, {{5, 6, 7, 40}}, "[0-10)[10-12)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(page_text(c.n, 10, c.tables)), c.pages) << c.what;
}

// Every placing of a table round a page's end: each row printed once and in
// order, no page over its length, every page of a table holding at least
// TABLE_KEEP of its rows (or all of them), and each page it goes on to
// starting with its heads.
TEST(TextPaging, TablesAnywhereKeepTheirRowsTogether)
{
    const int per_page = 12;
    for (int at = 0; at < 30; at++)
        for (int rows = 1; rows < 40; rows++) {
            const TextTable t{at, at + 2, at + 3, at + 3 + rows};
            const int n = t.end + 5;
            const std::vector<TextPage> pages = page_text(n, per_page, {t});
            SCOPED_TRACE(show(pages) + " table at " + std::to_string(at) + ", " +
                         std::to_string(rows) + " rows");
            int next = 0;
            for (const TextPage& p : pages) {
                ASSERT_EQ(p.first, next);
                next = p.last;
                EXPECT_LE(p.repeat_last - p.repeat_first + p.last - p.first, per_page);
                const int mine = std::max(0, std::min(p.last, t.end) - std::max(p.first, t.rows));
                if (mine > 0 && rows >= TABLE_KEEP) {
                    EXPECT_GE(mine, TABLE_KEEP);
                }
                if (p.first > t.title && p.first < t.end) {
                    EXPECT_EQ(p.repeat_first, t.columns);
                    EXPECT_EQ(p.repeat_last, t.rows);
                }
            }
            EXPECT_EQ(next, n);
            if (t.end - t.title <= per_page) { // one that fits is on one page
                EXPECT_EQ(std::count_if(pages.begin(), pages.end(),
                                        [&](const TextPage& p) {
                                            return p.first < t.end && p.last > t.title;
                                        }),
                          1);
            }
        }
}

} // namespace
} // namespace tazu
