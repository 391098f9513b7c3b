// Scratch directories, files, commands, the binary's runs and PDF readers for
// the tests.
#include "tests/support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tazu::test
{

// mkdtemp replaces the X's in place, so the template is a writable array, and creates the
// directory under a name not yet in use.
ScratchDir::ScratchDir()
{
    char t[] = "/tmp/tazu-test-XXXXXX";
    if (!mkdtemp(t))
        std::abort();
    path = t;
}

// Removes the directory with all its contents. The error_code overload reports a failed removal
// without throwing out of the destructor.
ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string,
// just like an empty one.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only standard output is captured. The exit status is dropped, and a failed popen gives an empty
// string, so callers must judge by the text.
std::string command_output(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

// Forks the binary with its three standard streams on pipes, feeds it the keys, then gathers both
// outputs until they close or the seconds run out. A run cut off by the deadline is killed and
// gets status -1; otherwise status is the raw wait status.
TazuRun run_program(const char* binary, const std::string& dir, const std::string& keys,
                    std::vector<std::string> args, int seconds)
{
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err))
        std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The originals must go too: a copy of in[1] left open here would keep the program from
        // ever seeing the end of its input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        setenv("LANG", "C.UTF-8", 1);
        // Both would override LANG, so they are removed for the UTF-8 locale to take effect.
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        std::vector<char*> argv{const_cast<char*>("tazu")};
        for (auto& a : args)
            argv.push_back(a.data());
        // execv needs a null pointer after the last argument.
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    // With the parent's copies of the write ends closed, reads on out and err reach end of file
    // once the child's side is closed.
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
    // Both pipes are watched together, so the program can't stall on a full one while the other is
    // read. The 100 ms poll timeout lets the deadline be checked even when nothing arrives.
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
                // poll skips negative descriptors, and the -1 also tells the code after the loop
                // that this stream ended by itself.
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
    // Killing comes before waitpid, which would otherwise wait for a program that is still
    // running.
    if (killed)
        kill(pid, SIGKILL);
    waitpid(pid, &r.status, 0);
    if (killed)
        r.status = -1;
    return r;
}

// -1 is run_program's mark for a run past its deadline, not a wait status, so it is ruled out
// before the macros.
bool ended_cleanly(const TazuRun& r)
{
    return r.status != -1 && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
}

// The shell sets the limit and then execs the binary, so the pid and status in run_program are the
// binary's own. An ignored XFSZ stays ignored across exec: a write past the limit then fails with
// an error instead of ending the program. The division rounds down: 1000 bytes give one block, 512
// bytes.
TazuRun run_with_file_limit(const char* binary, const std::string& dir, const std::string& keys,
                            std::vector<std::string> args, long bytes, bool xfsz_ignored,
                            int seconds)
{
    // dash counts the limit in blocks of 512 bytes.
    std::string script = "ulimit -f " + std::to_string(bytes / 512) + "; " +
                         (xfsz_ignored ? "trap '' XFSZ; " : "") + "exec \"$0\" \"$@\"";
    std::vector<std::string> sh{"-c", script, binary};
    sh.insert(sh.end(), args.begin(), args.end());
    return run_program("/bin/sh", dir, keys, sh, seconds);
}

// unshare -rm gives the script its own user and mount namespaces, where it can mount a tmpfs as
// root. That mount goes when the namespace ends, so the script lists what is left itself, into a
// record directory outside the small disk. It changes directory again because the one entered
// before the mount lies beneath it.
SmallDiskRun run_on_small_disk(const char* binary, int kilobytes, const std::string& setup,
                               const std::string& keys, std::vector<std::string> args, int seconds)
{
    ScratchDir mount_point, record;
    const std::string script =
        "mount -t tmpfs -o size=" + std::to_string(kilobytes) +
        "k tazu-test \"$0\" || exit 99; cd \"$0\" || exit 99; : > \"$1/mounted\"; " + setup +
        "\n"
        "L=\"$1\"; shift; \"$@\"; st=$?; "
        "find . -mindepth 1 -type d -printf '%P/\\n' -o -printf '%P %s\\n' | sort > \"$L/left\"; "
        "exit $st";
    // After the script come $0, the mount point, and $1, the record directory; the shift leaves
    // the binary and its arguments in "$@".
    std::vector<std::string> cmd{"-rm",       "/bin/sh", "-c", script, mount_point.path,
                                 record.path, binary};
    cmd.insert(cmd.end(), args.begin(), args.end());
    SmallDiskRun r;
    r.run = run_program("/usr/bin/unshare", mount_point.path, keys, cmd, seconds);
    r.mounted = std::filesystem::exists(record.path + "/mounted");
    // Directories are listed with a trailing slash, files as name, space and size in bytes, in
    // sorted order.
    std::istringstream left(read_file(record.path + "/left"));
    for (std::string line; std::getline(left, line);)
        r.left.push_back(line);
    return r;
}

// Returns -1 when pdfinfo prints no page count, as for a file it can't read.
int pdf_page_count(const std::string& pdf)
{
    std::string info = command_output("pdfinfo '" + pdf + "' 2>/dev/null");
    std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// A first page of 0 means the whole document, and last is then unused.
std::string pdf_layout_text(const std::string& pdf, int first, int last)
{
    std::string range =
        first ? " -f " + std::to_string(first) + " -l " + std::to_string(last) + " " : " ";
    return command_output("pdftotext -layout" + range + "'" + pdf + "' -");
}

// Words come in pdftotext's order with their boxes; the text is taken straight from the markup, so
// entities stay encoded.
std::vector<PdfWord> pdf_page_words(const std::string& pdf, int page)
{
    std::string p = std::to_string(page);
    std::string html = command_output("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -");
    std::vector<PdfWord> words;
    std::size_t at = 0;
    while ((at = html.find("<word ", at)) != std::string::npos) {
        PdfWord w;
        if (std::sscanf(html.c_str() + at,
                        "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.x0, &w.y0,
                        &w.x1, &w.y1) != 4)
            break;
        std::size_t open = html.find('>', at) + 1;
        w.text = html.substr(open, html.find("</word>", open) - open);
        words.push_back(w);
        // Searching on from after this tag makes each pass advance to the next word.
        at = open;
    }
    return words;
}

// Reads the page as PostScript from pdftops: numbers pile up until an operator takes the last ones
// it needs. Points are kept as written, without applying any cm matrix; unit_scale turns false if
// one scales, rotates or skews, while mirroring and shifts leave it true.
std::vector<PdfPath> pdf_page_paths(const std::string& pdf, int page, bool& unit_scale)
{
    std::string p = std::to_string(page);
    std::string ps = command_output("pdftops -level1 -f " + p + " -l " + p + " '" + pdf + "' -");
    // Starting at the page comment skips the prolog, whose definitions hold operators of the same
    // names.
    std::size_t at = ps.find("\n%%Page:");
    std::istringstream in(at == std::string::npos ? std::string() : ps.substr(at));
    std::vector<PdfPath> paths;
    std::vector<double> nums;
    PdfPath cur;
    // Each subpath becomes its own entry, and a lone point is dropped. A closed triangle drawn
    // with four points, the last equal to the first, is stored with three.
    auto end_path = [&] {
        if (cur.closed && cur.pts.size() > 2 && cur.pts.front().x == cur.pts.back().x &&
            cur.pts.front().y == cur.pts.back().y)
            cur.pts.pop_back(); // the line back to the start
        if (cur.pts.size() > 1)
            paths.push_back(cur);
        cur = PdfPath{};
    };
    unit_scale = true;
    std::string tok;
    while (in >> tok) {
        std::string bare = tok;
        // Matrix brackets stick to their numbers, so "[1" must become "1" to be read as one.
        bare.erase(std::remove(bare.begin(), bare.end(), '['), bare.end());
        bare.erase(std::remove(bare.begin(), bare.end(), ']'), bare.end());
        char* stop = nullptr;
        double v = std::strtod(bare.c_str(), &stop);
        if (!bare.empty() && *stop == 0) {
            nums.push_back(v);
            continue;
        }
        std::size_t n = nums.size();
        if (tok == "m" && n >= 2) {
            end_path();
            cur.pts.push_back({nums[n - 2], nums[n - 1]});
        } else if ((tok == "l" || tok == "c") && n >= 2) {
            // For a curve only the end point is kept, not its two control points.
            cur.pts.push_back({nums[n - 2], nums[n - 1]});
        } else if (tok == "h") {
            cur.closed = true;
        } else if (tok == "re" && n >= 4) {
            // A rectangle, x y w h: a closed path of its own.
            end_path();
            const double x = nums[n - 4], y = nums[n - 3], w = nums[n - 2], h = nums[n - 1];
            cur.pts = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            cur.closed = true;
            end_path();
        } else if (tok == "cm" && n >= 6) {
            double a = nums[n - 6], b = nums[n - 5], c = nums[n - 4], d = nums[n - 3];
            unit_scale = unit_scale && std::fabs(std::fabs(a) - 1) < 1e-9 &&
                         std::fabs(std::fabs(d) - 1) < 1e-9 && b == 0 && c == 0;
        } else if (tok == "S" || tok == "s" || tok == "f" || tok == "f*" || tok == "B" ||
                   tok == "b" || tok == "n") {
            end_path();
        }
        // Operands belong to one operator only; leftovers must not be counted for the next.
        nums.clear();
    }
    return paths;
}

} // namespace tazu::test
