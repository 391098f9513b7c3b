// The real binary designs the default dish from piped keys and prints it to
// a file: the file must hold the report byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

std::string u8s(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

// UTF-8 text as the program's code page 932 bytes.
std::string to_cp932(const std::string& text)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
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

// Runs tazu with input on a pipe and the screen thrown away; the exit
// status, or -1 when it had not ended after ten seconds.
int run_tazu(const std::string& input, const std::string& printer)
{
    int in[2];
    if (pipe(in) != 0)
        std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(TAZU_BINARY, "tazu", "--printer", printer.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    close(in[1]);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

TEST(DishOnPipes, DefaultDishPrintedToAFile)
{
    char dir[] = "/tmp/tazu-dish-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string printer = std::string(dir) + "/report.prn";

    // Menu 1, Enter at the three inputs, the profile question and the step,
    // Y to print, ESC to leave the dish, 99 to end.
    int status = run_tazu("1\r\r\r\r\r\ry\r\x1b"
                          "99\r",
                          printer);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream f(printer, std::ios::binary);
    std::string paper((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::string expected =
        to_cp932(u8s(u8"\r\n**************************************************"
                     u8"\r\n            デイッシユ　パラメーター"
                     u8"\r\n**************************************************"
                     u8"\r\n1 周波数は  10.000GHz    2 波長は        30.0mm"
                     u8"\r\n3 直径は      600mm     4 焦点距離は   180.0mm"
                     u8"\r\n5 ゲインは   33.0dB     6 エッジロス    -4.6dB"
                     u8"\r\n7 テーパー   10.0dB     8 エッジの強さ   5.4dB"
                     u8"\r\n9 フォーカスアングル159.2度  F/D  は     0.300"
                     u8"\r\n\r\n\r\n**************************************************"
                     u8"\r\n             ホーン  　パラメーター"
                     u8"\r\n**************************************************"
                     u8"\r\n3dB ビーム幅は             108度 "
                     u8"\r\nフィードホーンの直径       18mm"
                     u8"\r\nホーンの長さは             112mm"
                     u8"\r\nホーンの底からプローブまで 28mm"
                     u8"\r\nプローブの長さは           8mm"
                     u8"\r\n\r\nパラボラ面のプロフィールの計算 "
                     u8"\r\n\r\n中心からの寸法 X mm.  距離 Y mm. "
                     u8"\r\n                 0.0       0.0"
                     u8"\r\n                50.0       3.5"
                     u8"\r\n               100.0      13.9"
                     u8"\r\n               150.0      31.2"
                     u8"\r\n               200.0      55.6"
                     u8"\r\n               250.0      86.8"
                     u8"\r\n               300.0     125.0"
                     u8"\r\n\f"));
    EXPECT_EQ(paper, expected);

    std::string cmd = std::string("rm -rf '") + dir + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
}

} // namespace
