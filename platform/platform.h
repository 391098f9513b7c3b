// Keyboard, screen and printer: the only doors between the program and the
// world.  Every dialog reads keys and writes screen and printer bytes through
// the calls below; nothing else touches the terminal, stdout or the printer.
//
// The layer is split one file a layer, all behind this header:
//   term_input.cpp  raw terminal mode, signals, reading the key bytes
//   keydecode.cpp   escape sequences and UTF-8 turned into PC key codes
//   line_editor.cpp keys gathered into a line (Backspace, Enter, ESC)
//   output.cpp      the screen in the terminal's character set
//   printer.cpp     the printer byte stream (file or command)
//   platform.cpp    the key queue, the buffered standard input, dispatch
//
// Tests replace the terminal and the printer with a scripted keyboard and
// captured bytes (set_terminal, set_printer).
#pragma once

#include "platform/line_editor.h"
#include "printers/figure.h"
#include "tables/encoding.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tazu
{

// Thrown by the key reads when standard input has ended: the program then
// unwinds to main and ends cleanly with status 0.
struct EndOfInput {
};

// ---- keyboard -------------------------------------------------------------

// Waits for one key and returns its code, 0 to 255, without echo.  Enter is
// 13, Ctrl+J 10, Backspace 8, ESC 27; a cursor or function key arrives as two
// codes, 0 or 0xE0 first and then its PC scan code.
int _getch();

// Non-zero when a key is waiting, at once and without reading it.
int _kbhit();

// Reads keys into a line by the given rules, showing each key's echo as it
// is typed, until the line ends; returns the line.
std::string read_line(const LineRules& rules);

// One character of the buffered standard input.  On a terminal a whole line
// is gathered (echoed, Backspace honoured) until Enter and then handed out a
// character at a time, '\n' last; elsewhere each byte as it comes.
int std_getchar();

// ---- screen and printer ---------------------------------------------------
//
// The program's texts are UTF-8; the screen and the printer's byte stream
// take code page 932.  The prints below are where one becomes the other
// (tables/encoding.h): the backends see code page 932 bytes only.  The echo
// of typed keys, already code page 932, goes to the screen as it is.

enum Stream { SCREEN, PRINTER };

// printf to the screen; the text reaches the screen when the call returns.
void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf to the printer; the bytes go out as formatted, in code page 932.
void prn_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf to either stream (the offset report writes one routine to both).
void stream_printf(Stream s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Called at the end of every printed report: pushes the report to its
// destination and reports a failed printer on the screen.
void prn_end_report();

// Hands a drawing of the current report to the printer.
void prn_figure(const Figure& f);

// Hands the printer a page of text to follow the current report's drawings
// (a design's check, say): a heading and its lines, both UTF-8.
void prn_text_page(const std::string& title, const std::string& text);

// Where a table of the current report starts and ends, marked at the bytes
// printed so far: its title, its column heads (repeated where the table
// goes on to another page), its first row, its end.  A line whose bytes
// start at or after a mark is the first of that part.  A page printer keeps
// the table together; a byte stream takes no notice.
enum class TableMark { TITLE, COLUMNS, ROWS, END };
void prn_table(TableMark mark);

// ---- backends -------------------------------------------------------------

// Where keys come from and where screen bytes go.
struct Terminal {
    virtual ~Terminal() = default;
    // Next key byte, blocking; -1 once input has ended.
    virtual int read_key() = 0;
    // True when read_key would return at once.
    virtual bool key_waiting() = 0;
    // True for an interactive terminal: the buffered standard input then
    // gathers and echoes a line, as a terminal's line discipline does.
    virtual bool interactive() = 0;
    // Screen bytes in code page 932.
    virtual void write_screen(const char* bytes, std::size_t n) = 0;
};

// Where printer bytes go.
struct Printer {
    virtual ~Printer() = default;
    // Report bytes in code page 932.
    virtual void write(const char* bytes, std::size_t n) = 0;
    // The report is complete: deliver it.
    virtual void end_report() = 0;
    // A drawing of the current report (texts in UTF-8); ignored by a byte
    // stream.
    virtual void figure(const Figure&) {}
    // A page of text after the report's drawings (UTF-8); ignored by a byte
    // stream.
    virtual void text_page(const std::string& /*title*/, const std::string& /*text*/) {}
    // A mark of a table in the current report (prn_table); ignored by a
    // byte stream.
    virtual void table(TableMark) {}
    // True when the last report ended did not reach its destination.
    virtual bool failed() const { return false; }
};

// Installs a backend; returns the one it replaces.  nullptr restores the
// default (the real terminal, the printer of the command line).
Terminal* set_terminal(Terminal* t);
Printer* set_printer(Printer* p);

// The real terminal (standard input and output) and the real printer.
Terminal& system_terminal();
// Destination: a file path (appended to), or "|command" (a pipe to a
// command run by the shell, one run a report).  Nothing is opened before
// the first byte.  system_printer keeps the first destination it is given.
Printer& system_printer(const std::string& destination);
// True when the printer destination names a PDF file: it ends in ".pdf" (in
// any case) and is not a command ("|..."); the page printer takes it.
bool is_pdf_destination(const std::string& dest);
// True when a file destination's name is ".pdf" alone (in any case, in any
// folder): a name left out before the extension, which names no PDF.
bool pdf_without_name(const std::string& dest);
// A printer of its own to such a destination (the caller deletes it).
Printer* new_stream_printer(const std::string& destination);

// The browser build's printer: each report's bytes handed to the page as
// the report ends.
Printer& page_printer();

// Takes the real terminal into raw mode (when standard input is one) and
// sets up the signal handling that puts it back whenever the program ends.
void start_terminal();

// Puts the terminal back as it was found; safe to call more than once.
void restore_terminal();

// ---- code page 932 --------------------------------------------------------

// True when the locale's character set is Shift-JIS or CP932, so that the
// terminal takes the program's bytes as they stand: read from the name of
// the locale (LC_ALL, LC_CTYPE, LANG), which the program never sets.
bool locale_is_cp932();

} // namespace tazu
