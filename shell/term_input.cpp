// The real terminal: raw mode, signals, reading key bytes.
#include "shell/platform_impl.h"

#include <cerrno>
#include <unistd.h>

namespace tazu
{

namespace
{

class SystemTerminal : public Terminal
{
  public:
    int read_key() override
    {
        unsigned char c;
        for (;;) {
            ssize_t r = ::read(STDIN_FILENO, &c, 1);
            if (r == 1)
                return c;
            if (r < 0 && errno == EINTR)
                continue;
            return -1;
        }
    }
    bool key_waiting() override { return false; }
    bool interactive() override { return false; }
    void write_screen(const char* bytes, std::size_t n) override
    {
        detail::system_screen_write(bytes, n);
    }
};

} // namespace

Terminal& system_terminal()
{
    static SystemTerminal t;
    return t;
}

void start_terminal() {}

void restore_terminal() {}

} // namespace tazu
