// The PDF file from the outside: the page printer is a module the program
// loads only for a PDF (and does without, with a message, when it is
// missing), the document asks for printing at 100 %, the screen names the
// file and its pages, an install finds its module, and a run killed at any
// moment leaves a whole document or none, never a stray temporary file.
#include "tests/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using namespace tazu::test;

// qpdf finds the file a sound PDF.
bool sound_pdf(const std::string& pdf)
{
    return std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()) == 0;
}

std::set<std::string> files_in(const std::string& dir)
{
    std::set<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                files.insert(e->d_name);
        closedir(d);
    }
    return files;
}

const std::string patch = "4\r\r\r\ry\r\x1b";

TEST(PdfModule, TheProgramLinksNoneOfThePageLibraries)
{
    // The start, linked statically or not, and the whole program it hands
    // the PDF printer and the command line to.
    for (const char* program : {TAZU_BINARY, TAZU_FULL_BINARY}) {
        std::string libs = command_output(std::string("ldd '") + program + "' 2>&1");
        ASSERT_TRUE(libs.find("libc.so") != std::string::npos ||
                    libs.find("statically linked") != std::string::npos)
            << libs;
        // Nor those of other features that load them late or link them in.
        for (const char* lib : {"cairo", "pango", "glib", "gobject", "harfbuzz", "fontconfig",
                                "freetype", "X11", "xcb", "qpdf", "pugixml", "hdf5"})
            EXPECT_EQ(libs.find(lib), std::string::npos) << lib << " in\n" << libs;
    }
}

TEST(PdfModule, APdfReportTellsItsFileAndPages)
{
    ScratchDir d;
    TazuRun r = run_tazu(d.path, patch + patch, {"--printer", "p.pdf"});
    EXPECT_TRUE(ended_cleanly(r)) << r.status << r.err;
    // Each report: its text, its template, its copper for toner transfer,
    // its check, its build sheet and its pattern.
    EXPECT_EQ(pdf_page_count(d.path + "/p.pdf"), 12);
    // One line after each report, with the pages so far.
    for (const char* line : {"\nPDF ファイル p.pdf に出力しました（全 6 ページ）\n",
                             "\nPDF ファイル p.pdf に出力しました（全 12 ページ）\n"})
        EXPECT_NE(r.screen.find(line), std::string::npos) << line << r.screen;
    // The document asks viewers to print at 100 %, on paper of its size.
    std::string trailer = command_output("qpdf --show-object=trailer '" + d.path + "/p.pdf'");
    std::size_t at = trailer.find("/Root ");
    ASSERT_NE(at, std::string::npos) << trailer;
    std::string root =
        command_output("qpdf --show-object=" + std::to_string(std::atoi(trailer.c_str() + at + 6)) +
                       " '" + d.path + "/p.pdf'");
    EXPECT_NE(root.find("/PrintScaling /None"), std::string::npos) << root;
    EXPECT_NE(root.find("/PickTrayByPDFSize true"), std::string::npos) << root;
}

TEST(PdfModule, ADesignFromTheCommandLineTellsItOnStandardError)
{
    ScratchDir d;
    TazuRun r = run_tazu(d.path, "", {"--printer", "c.pdf", "patch"});
    EXPECT_TRUE(ended_cleanly(r)) << r.status << r.err;
    EXPECT_EQ(r.screen.find("PDF"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("20.75 mm"), std::string::npos) << r.screen;
    EXPECT_EQ(r.err, "tazu: PDF ファイル c.pdf に出力しました（全 6 ページ）\n");
    EXPECT_EQ(pdf_page_count(d.path + "/c.pdf"), 6);
}

TEST(PdfModule, WithoutItsModuleTheProgramSaysSoAndGoesOn)
{
    // The program alone in a folder of its own: no module beside it.
    ScratchDir d;
    ASSERT_EQ(std::system(("cp '" TAZU_BINARY "' '" TAZU_FULL_BINARY "' '" + d.path + "'").c_str()),
              0);
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        if (chdir(d.path.c_str()) != 0)
            _exit(126);
        setenv("LANG", "C.UTF-8", 1);
        execl("./tazu", "tazu", "--printer", "p.pdf", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    std::string keys = patch + patch + "99\r";
    ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    close(in[1]);
    std::string screen;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        screen.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string message = "*** PDF に出力できません。印刷モジュールを読み込めませんでした";
    std::size_t at = screen.find(message);
    ASSERT_NE(at, std::string::npos) << screen;
    EXPECT_EQ(screen.find(message, at + 1), std::string::npos) << "said once";
    EXPECT_NE(screen.find("tazu-pdf.so"), std::string::npos);
    // Both reports are on the screen and the menu came back after them.
    EXPECT_NE(screen.find("パッチアンテナ", screen.find("パッチアンテナ", at) + 1),
              std::string::npos);
    EXPECT_EQ(files_in(d.path), (std::set<std::string>{"tazu", "tazu-full"}));
}

TEST(PdfModule, TheStartAloneRunsTheMenuAndSaysWhatItLacksForTheRest)
{
    ScratchDir d, work;
    ASSERT_EQ(std::system(("cp '" TAZU_BINARY "' '" + d.path + "/tazu'").c_str()), 0);
    const std::string tazu = d.path + "/tazu";
    // The menu and the byte-stream printer need nothing beside the start.
    TazuRun menu = run_program(tazu.c_str(), work.path, patch + "99\r", {}, 20);
    EXPECT_TRUE(ended_cleanly(menu)) << menu.status << menu.err;
    EXPECT_NE(menu.screen.find("パッチアンテナ"), std::string::npos) << menu.screen;
    EXPECT_NE(read_file(work.path + "/tazu.prn").find("\n"), std::string::npos);
    // A command and a PDF printer are the whole program's: one message, exit 1.
    const std::string lacking = "tazu: プログラムの本体 " + d.path + "/tazu-full がありません\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"patch"}, std::vector<std::string>{"--printer", "p.pdf"}}) {
        TazuRun r = run_program(tazu.c_str(), work.path, patch + "99\r", args, 20);
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.status;
        EXPECT_EQ(r.err, lacking) << args[0];
        EXPECT_EQ(r.screen, "") << args[0];
    }
}

TEST(PdfModule, AnInstalledProgramFindsItsModule)
{
    ScratchDir prefix, work;
    ASSERT_EQ(std::system(("cmake --install '" TAZU_BUILD_DIR "' --strip --prefix '" + prefix.path +
                           "' >/dev/null")
                              .c_str()),
              0);
    // Installed as the README says: the program and its module carry no
    // debug information.
    for (const char* file : {"/bin/tazu", "/lib/tazu/tazu-full", "/lib/tazu/tazu-pdf.so"})
        EXPECT_EQ(command_output("readelf -S '" + prefix.path + file + "' | grep -c '\\.debug_'"),
                  "0\n")
            << file;
    // The build folder is not where it looks: the copy is run alone.
    std::string keys = patch + "99\r";
    std::string cmd = "cd '" + work.path + "' && printf '" + "4\\r\\r\\r\\ry\\r\\033" +
                      "99\\r' | LANG=C.UTF-8 '" + prefix.path + "/bin/tazu' --printer i.pdf";
    std::string screen = command_output(cmd);
    EXPECT_NE(screen.find("PDF ファイル i.pdf に出力しました（全 6 ページ）"), std::string::npos)
        << screen;
    EXPECT_EQ(pdf_page_count(work.path + "/i.pdf"), 6);
}

TEST(PdfDrawings, TheOffsetDrawingOnFewerSheetsItsLabelsApartItsDepthMarked)
{
    const std::string name = "オフセットパラボラの断面図（軸を含む面）";
    const struct {
        const char* keys;
        double depth;    // as entered, mm
        int most_sheets; // of the drawing
    } cases[] = {
        // Sheets of the whole upright grid: 12, 8 and 21; the axis and the
        // reference lines cross every one of them.
        {"5\r\r\r\ry\r\x1b", 40.0, 12},
        {"5\r600\r550\r55\ry\r\x1b", 55.0, 8},
        {"5\r600\r430\r20\ry\r\x1b", 20.0, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ScratchDir d;
        TazuRun r = run_tazu(d.path, c.keys, {"--printer", "o.pdf"});
        ASSERT_TRUE(ended_cleanly(r)) << r.status;
        std::string pdf = d.path + "/o.pdf";
        // The drawing's sheets: the pages headed by its name.
        int pages = pdf_page_count(pdf), first = 0, last = 0;
        for (int p = 1; p <= pages; p++) {
            std::vector<PdfWord> words = pdf_page_words(pdf, p);
            if (!words.empty() && words[0].text == name) {
                first = first ? first : p;
                last = p;
            }
        }
        ASSERT_GT(first, 0);
        int sheets = last - first + 1;
        EXPECT_LE(sheets, c.most_sheets);
        double depth = NAN;
        for (int p = first; p <= last; p++) {
            SCOPED_TRACE("page " + std::to_string(p));
            std::vector<PdfWord> words = pdf_page_words(pdf, p);
            std::string text = pdf_layout_text(pdf, p, p);
            // Each sheet counts the sheets there are.
            if (sheets > 1) {
                EXPECT_NE(text.find("全 " + std::to_string(sheets) + " 枚"), std::string::npos);
            }
            // No word of the drawing overprints another: the words between
            // the header (its last word "貼る", or "1:1" on a single sheet)
            // and the note to print at 100 %; the drawing is clipped there.
            double top = 0, bottom = 1e9;
            for (const PdfWord& w : words) {
                if (top == 0 && (w.text.find("貼る") != std::string::npos || w.text == "1:1"))
                    top = w.y1;
                if (w.text.compare(0, 4, "100%") == 0)
                    bottom = std::min(bottom, w.y0);
            }
            ASSERT_GT(top, 0);
            std::vector<PdfWord> drawn;
            for (const PdfWord& w : words)
                if (w.y0 >= top && w.y1 <= bottom)
                    drawn.push_back(w);
            words = drawn;
            for (std::size_t i = 0; i < words.size(); i++)
                for (std::size_t j = i + 1; j < words.size(); j++) {
                    const PdfWord &a = words[i], &b = words[j];
                    bool overlap = a.x0 < b.x1 - 0.1 && b.x0 < a.x1 - 0.1 && a.y0 < b.y1 - 0.1 &&
                                   b.y0 < a.y1 - 0.1;
                    EXPECT_FALSE(overlap) << a.text << " / " << b.text;
                }
            std::size_t at = text.find("深さ ");
            if (at != std::string::npos)
                depth = std::atof(text.c_str() + at + std::string("深さ ").size());
        }
        // The depth line measures the depth square to the chord.
        EXPECT_NEAR(depth, c.depth, 0.05);
    }
}

// The filesystem a run sees: as it is, or with fewer features (the
// variables that tests/fs_limits.cpp reads, set).
struct Filesystem {
    const char* what;
    std::vector<const char*> limits;
};

// A run printing many reports, killed by sig after `ms` milliseconds (or
// when it has ended by itself, ms < 0).
void print_and_kill(const std::string& dir, int sig, int ms, const Filesystem& fs)
{
    std::string keys;
    for (int i = 0; i < 40; i++)
        keys += patch;
    keys += "99\r";
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        close(in[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        if (!fs.limits.empty()) {
            setenv("LD_PRELOAD", TAZU_FS_LIMITS, 1);
            // The sanitizers' runtime need not come first then.
            setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            for (const char* v : fs.limits)
                setenv(v, "1", 1);
        }
        execl(TAZU_BINARY, "tazu", "--printer", "x.pdf", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    close(in[1]);
    int status = 0;
    if (ms >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, sig);
    }
    waitpid(pid, &status, 0);
}

TEST(PdfFile, AKilledRunLeavesAWholeDocumentOrNone)
{
    // Killed at moments from before the first report to after the last
    // (-1: the run has ended by itself): whatever the moment, the name holds a sound
    // document or nothing, and only a SIGKILL may leave a temporary file,
    // one at the most, plainly named.  Also where the filesystem has no
    // unnamed files, or no hard links either.
    const Filesystem filesystems[] = {
        {"as it is", {}},
        {"no O_TMPFILE", {"TAZU_TEST_NO_TMPFILE"}},
        {"no O_TMPFILE, no hard links", {"TAZU_TEST_NO_TMPFILE", "TAZU_TEST_NO_HARDLINKS"}},
    };
    for (const Filesystem& fs : filesystems) {
        // Every ending signal on the filesystem as it is; on the others a
        // catchable one and SIGKILL, at fewer moments.
        std::vector<int> signals = {SIGTERM, SIGINT, SIGHUP, SIGKILL};
        std::vector<int> moments = {0, 2, 5, 10, 20, 40, 80, 160, 320, -1};
        if (!fs.limits.empty()) {
            signals = {SIGTERM, SIGKILL};
            moments = {0, 10, 40, 160, -1};
        }
        for (int sig : signals)
            for (int ms : moments) {
                SCOPED_TRACE(std::string(fs.what) + ": signal " + std::to_string(sig) + " at " +
                             std::to_string(ms) + " ms");
                ScratchDir d;
                print_and_kill(d.path, sig, ms, fs);
                int temps = 0;
                for (const std::string& f : files_in(d.path)) {
                    if (f == "x.pdf") {
                        EXPECT_TRUE(sound_pdf(d.path + "/x.pdf"));
                        EXPECT_GE(pdf_page_count(d.path + "/x.pdf"), 2);
                    } else if (f.compare(0, 11, ".x.pdf.tmp-") == 0) {
                        temps++;
                    } else {
                        ADD_FAILURE() << "left behind: " << f;
                    }
                }
                EXPECT_LE(temps, sig == SIGKILL ? 1 : 0);
                // The next run takes the name if it is still free.
                bool had = files_in(d.path).count("x.pdf") > 0;
                TazuRun r = run_tazu(d.path, patch, {"--printer", "x.pdf"});
                EXPECT_TRUE(ended_cleanly(r));
                EXPECT_EQ(files_in(d.path).count(had ? "x-1.pdf" : "x.pdf"), 1u);
            }
    }
}

// A document that cannot be saved, because the file would pass the size
// limit or the disk is full: one message, and the program ends as it would
// have (the sanitized build finds no bad read at its end), leaving no file.
TEST(PdfFile, ADocumentThatCannotBeSavedIsSaidOnceAndTheRunEndsWell)
{
    const std::string message =
        "*** PDF ファイル u.pdf に書き込めませんでした。計算結果は画面のとおりです ***";
    const struct {
        const char* what;
        std::string keys;
        std::vector<std::string> args;
        bool dialog;
    } runs[] = {
        {"command line", "", {"dish", "--printer", "u.pdf"}, false},
        {"dialog",
         "1\r\r\r\r\r\ry\r\x1b"
         "99\r",
         {"--printer", "u.pdf"},
         true},
    };
    for (const auto& c : runs) {
        auto said_once = [&](const TazuRun& r) {
            const std::string& out = c.dialog ? r.screen : r.err;
            std::size_t at = out.find(message);
            EXPECT_NE(at, std::string::npos) << out;
            EXPECT_EQ(out.find(message, at + 1), std::string::npos) << out;
            EXPECT_TRUE(WIFEXITED(r.status)) << r.status;
            EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
        };
        for (bool xfsz_ignored : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + ", a size limit of 20 kB, SIGXFSZ " +
                         (xfsz_ignored ? "ignored" : "at its default"));
            ScratchDir d;
            TazuRun r =
                run_with_file_limit(TAZU_BINARY, d.path, c.keys, c.args, 20 * 1024, xfsz_ignored);
            said_once(r);
            EXPECT_EQ(files_in(d.path), std::set<std::string>{});
        }
        SCOPED_TRACE(std::string(c.what) + ", a full disk");
        SmallDiskRun r = run_on_small_disk(
            TAZU_BINARY, 64, "head -c 65536 /dev/zero > fill 2>/dev/null", c.keys, c.args);
        if (!r.mounted) {
            std::printf("no small filesystem could be mounted here (%s): the full disk is not "
                        "tried\n",
                        r.run.err.c_str());
            continue;
        }
        said_once(r.run);
        EXPECT_EQ(r.left, std::vector<std::string>{"fill 65536"});
    }
}

} // namespace
