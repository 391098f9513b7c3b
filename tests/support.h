// What the tests share for files and programs: a scratch directory removed
// with its contents, reading a file, running a command or the tazu binary,
// and reading a PDF back with poppler's tools.
#pragma once

#include <string>
#include <vector>

namespace tazu::test
{

// A fresh directory under /tmp, removed with everything in it when it goes.
class ScratchDir
{
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string path;
};

// The whole file as bytes; empty when it cannot be read.
std::string read_file(const std::string& path);

// Standard output of a shell command.
std::string command_output(const std::string& cmd);

// A u8"" literal as bytes.
inline std::string u8s(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

// ---- running the binary -----------------------------------------------------

struct TazuRun {
    int status = -1;    // as waitpid gives it; -1 when it did not end in time
    std::string screen; // standard output
    std::string err;    // standard error
};

// The program at binary with args, run in dir in a UTF-8 locale, the keys on
// its standard input (then end of input); killed after `seconds`.
TazuRun run_program(const char* binary, const std::string& dir, const std::string& keys,
                    std::vector<std::string> args, int seconds);

#ifdef TAZU_BINARY
// The tazu binary of this build (end-to-end tests are told where it is).
inline TazuRun run_tazu(const std::string& dir, const std::string& keys,
                        std::vector<std::string> args = {}, int seconds = 20)
{
    return run_program(TAZU_BINARY, dir, keys, std::move(args), seconds);
}
#endif

// Exited by itself with status 0.
bool ended_cleanly(const TazuRun& r);

// ---- running it short of room -------------------------------------------------

// The program at binary as run_program runs it, with no file of it allowed
// past `bytes` (ulimit -f), SIGXFSZ ignored when xfsz_ignored (as a shell's
// `trap '' XFSZ` leaves it) and at its default otherwise.
TazuRun run_with_file_limit(const char* binary, const std::string& dir, const std::string& keys,
                            std::vector<std::string> args, long bytes, bool xfsz_ignored,
                            int seconds = 60);

struct SmallDiskRun {
    TazuRun run;
    bool mounted = false;          // the small filesystem could be made (skip the test if not)
    std::vector<std::string> left; // "path size" of each file and "path/" of each folder
                                   // left in it, sorted
};

// The program at binary run in a fresh filesystem of `kilobytes` (a tmpfs
// mounted in a mount namespace of its own, gone with the run) as its
// working directory, after `setup` (shell commands run there first, to
// fill it up, say).
SmallDiskRun run_on_small_disk(const char* binary, int kilobytes, const std::string& setup,
                               const std::string& keys, std::vector<std::string> args,
                               int seconds = 60);

// ---- reading PDFs -------------------------------------------------------------

// Pages of the document, from pdfinfo; -1 when it is no PDF.
int pdf_page_count(const std::string& pdf);

// The text pdftotext lays out (-layout) on the pages first..last (1-based;
// 0 for all), each page ended by a form feed.
std::string pdf_layout_text(const std::string& pdf, int first = 0, int last = 0);

// The words pdftotext -bbox finds on page (1-based), with their boxes in
// points, y down.
struct PdfWord {
    double x0, y0, x1, y1;
    std::string text;
};
std::vector<PdfWord> pdf_page_words(const std::string& pdf, int page);

struct PdfPoint {
    double x, y; // points
};

struct PdfPath {
    std::vector<PdfPoint> pts;
    bool closed = false; // the closing line back to the start is not a point
};

// The straight paths drawn on page (1-based) of the document (a rectangle a
// closed path of its four corners), in points, from
// poppler's PostScript of it.  Every change of coordinates on the page must
// keep the scale (cairo only turns the page upside down), else unit_scale is
// cleared.
std::vector<PdfPath> pdf_page_paths(const std::string& pdf, int page, bool& unit_scale);

} // namespace tazu::test
