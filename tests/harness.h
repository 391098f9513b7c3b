// A scripted session: keys typed by a test, screen and printer captured as
// the program's own code page 932 bytes.  Test sources are compiled to the
// same code page, so an expected text is written as plain Japanese.
#pragma once

#include "platform/platform.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tazu::test
{

class Session : public Terminal, public Printer
{
  public:
    Session();
    ~Session() override;

    // Keys the user types when the program waits for them.
    Session& type(std::string_view keys);
    // Keys already waiting: _kbhit sees them (typed during a listing).
    Session& ahead(std::string_view keys);
    // Make the buffered standard input behave as on a terminal.
    Session& as_terminal();

    // Runs fn on this keyboard, screen and printer.  True when fn returned;
    // false when it was still reading after the last key.
    bool run(void (*fn)());

    std::string screen;          // everything shown
    std::string paper;           // everything printed
    int reports = 0;             // prn_end_report calls
    std::vector<Figure> figures; // drawings handed to the printer
    struct TextPage {
        std::string title, text;
    };
    std::vector<TextPage> text_pages; // text pages handed to the printer
    std::size_t keys_left() const { return keys_.size(); }

    int read_key() override;
    bool key_waiting() override;
    bool interactive() override { return interactive_; }
    void write_screen(const char* bytes, std::size_t n) override { screen.append(bytes, n); }
    void write(const char* bytes, std::size_t n) override { paper.append(bytes, n); }
    void end_report() override { reports++; }
    void figure(const Figure& f) override { figures.push_back(f); }
    void text_page(const std::string& title, const std::string& text) override
    {
        text_pages.push_back({title, text});
    }

  private:
    struct Key {
        unsigned char code;
        bool ahead;
    };
    std::deque<Key> keys_;
    bool interactive_ = false;
    Terminal* old_terminal_;
    Printer* old_printer_;
};

// CP932 bytes as UTF-8, for readable failure messages.
std::string utf8(std::string_view cp932);

// Compares two byte strings; on failure shows both as UTF-8 and the first
// difference.
::testing::AssertionResult same_bytes(const char* actual_expr, const char* expected_expr,
                                      const std::string& actual, const std::string& expected);

} // namespace tazu::test

#define EXPECT_BYTES(actual, expected)                                                             \
    EXPECT_PRED_FORMAT2(::tazu::test::same_bytes, std::string(actual), std::string(expected))
#define ASSERT_BYTES(actual, expected)                                                             \
    ASSERT_PRED_FORMAT2(::tazu::test::same_bytes, std::string(actual), std::string(expected))
