// The line editor fed key by key: the line it holds, what it echoes and
// where it stops, under the prompt's rules and the terminal line's.
#include "platform/line_editor.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tazu
{
namespace
{

struct Fed {
    std::string line;
    std::string echo;
    std::size_t used = 0; // keys taken before the line ended (all when it did not)
    bool done = false;
};

Fed feed(const LineRules& rules, std::string_view keys)
{
    LineEditor editor(rules);
    Fed f;
    for (char k : keys) {
        f.used++;
        if (editor.feed(static_cast<unsigned char>(k), f.echo)) {
            f.done = true;
            break;
        }
    }
    f.line = editor.line();
    return f;
}

struct Case {
    const char* name;
    std::string_view keys;
    std::string_view line;
    std::string_view echo;
    std::size_t used;
    bool done;
};

void check(const LineRules& rules, const Case& c)
{
    SCOPED_TRACE(c.name);
    Fed f = feed(rules, c.keys);
    EXPECT_EQ(f.line, c.line);
    EXPECT_EQ(f.echo, c.echo);
    EXPECT_EQ(f.used, c.used);
    EXPECT_EQ(f.done, c.done);
}

using std::literals::operator""sv;

TEST(LineEditor, PromptRules)
{
    const Case cases[] = {
        {"enter ends unechoed", "12\r9", "12", "12", 3, true},
        {"ctrl+j ends too", "7\n", "7", "7", 2, true},
        {"empty line", "\r", "", "", 1, true},
        {"backspace wipes", "12\b3\r", "13", "12\b \b3", 5, true},
        {"backspace on empty does nothing", "\b\b5\r", "5", "5", 4, true},
        {"esc is kept and ends",
         "4\x1b"
         "9",
         "4\x1b", "4", 2, true},
        {"cursor key enters its codes", "\xE0\x4B\r", "\xE0\x4B", "\xE0\x4B", 3, true},
        {"function key's zero is a byte", "\0\x3B\r"sv, "\0\x3B"sv, "\0\x3B"sv, 3, true},
        {"controls echoed", "\t\x01\r", "\t\x01", "\t\x01", 3, true},
        {"full line: next key ends, dropped", "abcdx", "abcd", "abcd", 5, true},
        {"full line: esc is dropped", "abcd\x1b", "abcd", "abcd", 5, true},
        {"full line: backspace still works", "abcd\bx\r", "abcx", "abcd\b \bx", 7, true},
        {"unfinished line", "12", "12", "12", 2, false},
    };
    for (const Case& c : cases)
        check(prompt_rules(4), c);
}

TEST(LineEditor, TerminalLineRules)
{
    const Case cases[] = {
        {"enter echoed and kept", "ab\rc", "ab\n", "ab\n", 3, true},
        {"ctrl+j as enter", "x\n", "x\n", "x\n", 2, true},
        {"backspace wipes", "ab\b\r", "a\n", "ab\b \b\n", 4, true},
        {"cursor key dropped whole",
         "1\xE0\x4B"
         "2\r",
         "12\n", "12\n", 5, true},
        {"scan code of enter dropped too", "\0\r\r"sv, "\n", "\n", 3, true},
        {"esc kept unechoed, line goes on",
         "\x1b"
         "5\r",
         "\x1b"
         "5\n",
         "5\n", 3, true},
        {"controls kept unechoed, tab shown", "\x01\t\r", "\x01\t\n", "\t\n", 3, true},
        {"high bytes shown", "\x82\xA0\r", "\x82\xA0\n", "\x82\xA0\n", 3, true},
        {"no limit", std::string_view("0123456789012345678901234567890123456789\r"),
         "0123456789012345678901234567890123456789\n", "0123456789012345678901234567890123456789\n",
         41, true},
    };
    for (const Case& c : cases)
        check(terminal_line_rules(), c);
}

TEST(LineEditor, KeysAfterTheEndAreIgnored)
{
    LineEditor editor(prompt_rules(10));
    std::string echo;
    EXPECT_TRUE(editor.feed('\r', echo));
    EXPECT_TRUE(editor.feed('5', echo));
    EXPECT_TRUE(editor.done());
    EXPECT_EQ(editor.line(), "");
    EXPECT_EQ(echo, "");
}

TEST(LineEditor, NoRoomAtAll)
{
    // A prompt of no capacity ends at the first key, which is dropped.
    Fed f = feed(prompt_rules(0), "7\r");
    EXPECT_EQ(f.line, "");
    EXPECT_EQ(f.used, 1u);
    EXPECT_TRUE(f.done);
}

} // namespace
} // namespace tazu
