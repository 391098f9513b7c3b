// Where a report's text breaks into pages: a page a screenful of rows,
// except that a table is kept together (apart from any drawing library).
#pragma once

#include <vector>

namespace tazu
{

// The fewest rows of a table a page holds: a table longer than a page is
// split, but never so that a page gets a lone row or two of it.
inline constexpr int TABLE_KEEP = 3;

// A table among a text's rows, by row: its title from `title`, its column
// heads from `columns`, its rows from `rows` up to `end` (not included).
// title <= columns <= rows <= end.
struct TextTable {
    int title, columns, rows, end;
};

// A page of the text: the rows first..last - 1, after the table's column
// heads repeat_first..repeat_last - 1 at its top (none when equal).
struct TextPage {
    int first, last;
    int repeat_first = 0, repeat_last = 0;
};

// The pages of a text of n rows, per_page rows a page.  Pages break every
// per_page rows but round a table: one that does not fit in the rest of a
// page starts the next where it fits on one; a longer one starts where at
// least TABLE_KEEP of its rows follow its title and heads, and goes on to
// as many pages as it needs, each starting with its column heads, none
// holding fewer than TABLE_KEEP of its rows.  Tables out of order, out of
// the text or overlapping one before them are taken as plain rows; so are
// all where a page is too short for a split table's heads and rows.
std::vector<TextPage> page_text(int n, int per_page, const std::vector<TextTable>& tables);

} // namespace tazu
