// --export DIR from outside: every design's set in its own folder, a second
// run beside the first, interactively after a printed report, and a folder
// that cannot be made.
#include "tests/support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tazu::test
{
namespace
{

bool is_file(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

struct Set {
    std::vector<std::string> command;
    const char* folder;
    std::vector<const char*> files;
};

const std::vector<Set>& sets()
{
    static const std::vector<Set> table = {
        {{"dish"}, "dish", {"profile.svg", "profile.dxf"}},
        {{"cassegrain"},
         "cassegrain",
         {"sub-profile.svg", "sub-profile.dxf", "wall-a.svg", "wall-a.dxf", "wall-b.svg",
          "wall-b.dxf"}},
        {{"horn", "pyramidal", "--gain", "20"},
         "horn-pyramidal",
         {"wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "horn.stl"}},
        {{"horn", "conical", "--gain", "20"}, "horn-conical", {"cone.svg", "cone.dxf", "horn.stl"}},
        {{"horn", "e-plane"},
         "horn-e-plane",
         {"wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "horn.stl"}},
        {{"horn", "h-plane"},
         "horn-h-plane",
         {"wall-a.svg", "wall-a.dxf", "wall-b.svg", "wall-b.dxf", "horn.stl"}},
        {{"patch"},
         "patch",
         {"patch.svg", "patch.dxf", "F_Cu.gbr", "B_Cu.gbr", "Edge_Cuts.gbr", "patch.gbrjob",
          "patch.kicad_mod"}},
        {{"offset"}, "offset", {"section.svg", "section.dxf"}},
    };
    return table;
}

TEST(Export, EveryDesignWritesItsSetAndASecondRunItsOwn)
{
    ScratchDir scratch;
    // The export folder is made, with the folders on the way to it.
    const std::string out = "sets/out";
    for (int round = 0; round < 2; round++) {
        for (const Set& s : sets()) {
            SCOPED_TRACE(s.folder);
            std::vector<std::string> args = s.command;
            args.insert(args.begin(), {"--export", out});
            TazuRun r = run_tazu(scratch.path, "", args);
            ASSERT_TRUE(ended_cleanly(r)) << r.err;
            EXPECT_FALSE(r.screen.empty()); // the design itself, as without --export
            std::string folder = out + "/" + s.folder + (round ? "-1" : "");
            EXPECT_NE(r.err.find(folder + "/"), std::string::npos) << r.err;
            for (const char* f : s.files)
                EXPECT_TRUE(is_file(scratch.path + "/" + folder + "/" + f)) << f;
        }
    }
    // The second run left the first set as it was.
    for (const Set& s : sets())
        for (const char* f : s.files) {
            std::string a = scratch.path + "/" + out + "/" + s.folder + "/" + f;
            EXPECT_EQ(read_file(a),
                      read_file(scratch.path + "/" + out + "/" + s.folder + "-1/" + f))
                << a;
        }
}

TEST(Export, InteractiveReportWritesItsSet)
{
    ScratchDir scratch;
    // The patch with its defaults, printed, then the menu left.
    TazuRun r = run_tazu(scratch.path, "4\r\r\r\ry\r\x1b", {"--export", "out"});
    ASSERT_TRUE(ended_cleanly(r)) << r.err;
    EXPECT_NE(r.screen.find("out/patch/"), std::string::npos);
    EXPECT_TRUE(is_file(scratch.path + "/out/patch/F_Cu.gbr"));
    EXPECT_TRUE(is_file(scratch.path + "/tazu.prn")); // and the report as ever
    // Without --export nothing is written but the report.
    TazuRun plain = run_tazu(scratch.path, "4\r\r\r\ry\r\x1b");
    ASSERT_TRUE(ended_cleanly(plain));
    EXPECT_EQ(plain.screen.find("out/patch"), std::string::npos);
    EXPECT_FALSE(is_file(scratch.path + "/out/patch-1/F_Cu.gbr"));
}

TEST(Export, FolderThatCannotBeMadeGetsOneMessage)
{
    ScratchDir scratch;
    std::ofstream(scratch.path + "/taken") << "a file, not a folder";
    TazuRun r = run_tazu(scratch.path, "", {"patch", "--export", "taken/out"});
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_FALSE(r.screen.empty()); // the design was made all the same
    int lines = 0;
    for (char c : r.err)
        lines += c == '\n';
    EXPECT_EQ(lines, 1) << r.err;
    EXPECT_NE(r.err.find("taken/out"), std::string::npos) << r.err;
}

TEST(Export, WallIsAThicknessAboveZero)
{
    ScratchDir scratch;
    for (const char* bad : {"0", "-1", "2mm", "inf"}) {
        TazuRun r =
            run_tazu(scratch.path, "", {"horn", "e-plane", "--export", "out", "--wall", bad});
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << bad;
        EXPECT_NE(r.err.find("usage: tazu"), std::string::npos) << bad;
    }
    TazuRun r = run_tazu(scratch.path, "", {"--wall", "0"});
    EXPECT_EQ(WEXITSTATUS(r.status), 2);

    // A wall thicker than the flange's rim: the walls' files, no solid, and
    // a line that says why.
    TazuRun thick =
        run_tazu(scratch.path, "", {"horn", "e-plane", "--export", "out", "--wall", "12"});
    ASSERT_TRUE(ended_cleanly(thick)) << thick.err;
    EXPECT_NE(thick.err.find("horn.stl"), std::string::npos) << thick.err;
    EXPECT_TRUE(is_file(scratch.path + "/out/horn-e-plane/wall-a.dxf"));
    EXPECT_FALSE(is_file(scratch.path + "/out/horn-e-plane/horn.stl"));
}

} // namespace
} // namespace tazu::test
