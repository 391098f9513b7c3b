// Running the real binary from a test: keys on a pipe, screen and errors
// captured, a bounded wait; and the small text helpers the end-to-end tests
// share.  Header only: each end-to-end test is a program of its own.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iconv.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tazu::e2e
{

// A u8"" literal as bytes.
inline std::string u8s(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// text converted from the character set `from` to `to` (iconv names).
inline std::string iconv_to(const char* to, const char* from, const std::string& text)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        std::abort();
    std::string in = text, out(text.size() * 2 + 16, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1))
        std::abort();
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

// A scratch directory, removed with what it holds when it goes.
class ScratchDir
{
  public:
    ScratchDir()
    {
        char t[] = "/tmp/tazu-e2e-XXXXXX";
        if (!mkdtemp(t))
            std::abort();
        path = t;
    }
    ~ScratchDir()
    {
        if (std::system(("rm -rf '" + path + "'").c_str()) != 0) {
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string path;
};

struct TazuRun {
    int status = -1;    // as waitpid gives it; -1 when it did not end in time
    std::string screen; // standard output
    std::string err;    // standard error
};

// tazu with args, run in dir in a UTF-8 locale, the keys on its standard
// input (then end of input); bounded to `seconds`.
inline TazuRun run_tazu(const std::string& dir, const std::string& keys,
                        std::vector<std::string> args = {}, int seconds = 20)
{
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err))
        std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        std::vector<char*> argv{const_cast<char*>("tazu")};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(TAZU_BINARY, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The keys go in whole before anything is read: a pipe holds far more
    // than any test types.
    if (write(in[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        std::abort();
    close(in[1]);
    TazuRun r;
    struct pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int open_fds = 2;
    while (open_fds > 0 && std::chrono::steady_clock::now() < end) {
        if (poll(p, 2, 100) <= 0)
            continue;
        for (int i = 0; i < 2; i++) {
            if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            ssize_t n = read(p[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(p[i].fd);
                p[i].fd = -1;
                open_fds--;
            } else {
                (i == 0 ? r.screen : r.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    bool killed = false;
    for (auto& q : p) {
        if (q.fd >= 0) {
            close(q.fd);
            killed = true;
        }
    }
    if (killed)
        kill(pid, SIGKILL);
    waitpid(pid, &r.status, 0);
    if (killed)
        r.status = -1;
    return r;
}

inline bool ended_cleanly(const TazuRun& r)
{
    return r.status != -1 && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
}

} // namespace tazu::e2e
