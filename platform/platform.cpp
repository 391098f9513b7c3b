// Dispatch of keys and prints to the installed backends, and the buffered
// standard input that the Cassegrain listing pauses on.
#include "platform/platform_impl.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tazu
{

namespace
{

Terminal* terminal_backend = nullptr;
Printer* printer_backend = nullptr;

// The buffered standard input: one gathered line, handed out a byte at a
// time.  Shared with nobody else; _getch never reads from it.
std::string stdin_line;
std::size_t stdin_pos = 0;

Terminal& term()
{
    return terminal_backend ? *terminal_backend : system_terminal();
}

Printer& prn()
{
    return printer_backend ? *printer_backend : system_printer("tazu.prn");
}

int next_key()
{
    int k = term().read_key();
    if (k < 0)
        throw EndOfInput{};
    return k & 0xFF;
}

void vprint(Stream s, const char* fmt, va_list ap)
{
    const std::string text = cp932_from_utf8(vformat(fmt, ap));
    if (s == SCREEN)
        term().write_screen(text.data(), text.size());
    else
        prn().write(text.data(), text.size());
}

} // namespace

Terminal* set_terminal(Terminal* t)
{
    Terminal* old = terminal_backend;
    terminal_backend = t;
    stdin_line.clear();
    stdin_pos = 0;
    return old;
}

Printer* set_printer(Printer* p)
{
    Printer* old = printer_backend;
    printer_backend = p;
    return old;
}

int _getch()
{
    return next_key();
}

int _kbhit()
{
    return term().key_waiting() ? 1 : 0;
}

std::string read_line(const LineRules& rules)
{
    LineEditor editor(rules);
    std::string echo;
    bool done;
    do {
        done = editor.feed(next_key(), echo);
        if (!echo.empty()) {
            term().write_screen(echo.data(), echo.size());
            echo.clear();
        }
    } while (!done);
    return editor.line();
}

int std_getchar()
{
    if (stdin_pos < stdin_line.size())
        return static_cast<unsigned char>(stdin_line[stdin_pos++]);
    if (!term().interactive())
        return next_key();
    // On a terminal a whole line is gathered first, as its line discipline
    // would: echoed, Backspace honoured, Enter kept as '\n'.
    stdin_line = read_line(terminal_line_rules());
    stdin_pos = 0;
    return static_cast<unsigned char>(stdin_line[stdin_pos++]);
}

void con_printf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vprint(SCREEN, fmt, ap);
    va_end(ap);
}

void prn_printf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vprint(PRINTER, fmt, ap);
    va_end(ap);
}

void stream_printf(Stream s, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vprint(s, fmt, ap);
    va_end(ap);
}

void prn_end_report()
{
    prn().end_report();
}

void prn_figure(const Figure& f)
{
    prn().figure(f);
}

void prn_text_page(const std::string& title, const std::string& text)
{
    prn().text_page(title, text);
}

void prn_table(TableMark mark)
{
    prn().table(mark);
}

namespace detail
{

bool write_all(int fd, const char* bytes, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, bytes, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace detail

} // namespace tazu
