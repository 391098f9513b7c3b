// The printer byte stream: files appended to, commands piped to, failures
// reported once on the screen.
#include "platform/platform.h"
#include "tests/harness.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tazu
{
namespace
{

class PrinterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char d[] = "/tmp/tazu-prn-XXXXXX";
        dir = mkdtemp(d);
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static std::string slurp(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static bool exists(const std::string& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    // Prints one report through the layer with p as the printer.
    static void report(Printer* p, const std::string& bytes)
    {
        Printer* old = set_printer(p);
        prn_printf("%s", bytes.c_str());
        prn_end_report();
        set_printer(old);
    }
    std::string dir;
};

TEST_F(PrinterTest, FileIsOpenedAtTheFirstByteAndAppendedTo)
{
    std::string path = dir + "/out.prn";
    test::Session s; // the screen, for messages
    std::unique_ptr<Printer> p(new_stream_printer(path));
    EXPECT_FALSE(exists(path));
    report(p.get(), "\r\n1 \x81\x40\r\n\f");
    report(p.get(), "second\n");
    EXPECT_EQ(slurp(path), "\r\n1 \x81\x40\r\n\fsecond\n");
    p.reset(new_stream_printer(path)); // a later run appends
    report(p.get(), "third");
    EXPECT_EQ(slurp(path), "\r\n1 \x81\x40\r\n\fsecond\nthird");
    EXPECT_EQ(s.screen, "");
}

TEST_F(PrinterTest, CommandGetsEachReport)
{
    std::string path = dir + "/piped";
    test::Session s;
    std::unique_ptr<Printer> p(new_stream_printer("|cat >> '" + path + "'"));
    report(p.get(), "one\r\n\f");
    EXPECT_EQ(slurp(path), "one\r\n\f"); // delivered when the report ended
    report(p.get(), "two");
    EXPECT_EQ(slurp(path), "one\r\n\ftwo");
    EXPECT_EQ(s.screen, "");
}

TEST_F(PrinterTest, FailuresAreReportedOnceAndTheProgramGoesOn)
{
    const std::string message =
        "\n*** プリンターに出力できませんでした。計算結果は画面のとおりです ***\n";
    for (std::string dest : {dir + "/no/such/dir/out.prn", std::string("|exit 3"),
                             std::string("|no-such-command-here 2>/dev/null")}) {
        test::Session s;
        std::unique_ptr<Printer> p(new_stream_printer(dest));
        Printer* old = set_printer(p.get());
        prn_printf("line one\r\n");
        prn_printf("line two\r\n");
        prn_end_report();
        set_printer(old);
        EXPECT_BYTES(s.screen, message) << dest;
    }
}

TEST_F(PrinterTest, FullDiskIsAFailure)
{
    if (!exists("/dev/full"))
        GTEST_SKIP();
    test::Session s;
    std::unique_ptr<Printer> p(new_stream_printer("/dev/full"));
    report(p.get(), "x");
    EXPECT_NE(s.screen.find("プリンターに出力できませんでした"), std::string::npos);
}

} // namespace
} // namespace tazu
