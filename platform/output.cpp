// Screen output.  The program speaks code page 932; a terminal whose locale
// is not Shift-JIS gets the same text as UTF-8.
#include "platform/platform_impl.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

namespace tazu
{

namespace
{

// First bytes of the double-byte characters of code page 932.
bool is_lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Second bytes of the double-byte characters.
bool is_trail(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Shown for a byte or a pair that has no character.
constexpr char PLACEHOLDER = '?';

// Converts whole characters; a byte pair iconv refuses becomes the
// placeholder.  Without a converter the bytes pass as they are.
void convert(iconv_t cd, const char* in, std::size_t n, std::string& out)
{
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        out.append(in, n);
        return;
    }
    char buf[256];
    char* src = const_cast<char*>(in);
    while (n > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        std::size_t r = iconv(cd, &src, &n, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An unmapped code: show a placeholder and step over it.
            std::size_t skip = (n >= 2 && is_lead(static_cast<unsigned char>(*src))) ? 2 : 1;
            out.push_back(PLACEHOLDER);
            src += skip;
            n -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

iconv_t cp932_to_utf8()
{
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    return cd;
}

} // namespace

void Cp932Decoder::feed(const char* bytes, std::size_t n, std::string& out)
{
    iconv_t cd = cp932_to_utf8();
    std::string chunk;
    if (pending) {
        chunk.push_back(static_cast<char>(pending));
        pending = 0;
    }
    chunk.append(bytes, n);
    // Whole characters go to the converter a run at a time.  A lead byte
    // without its trail byte is shown as the placeholder and the byte after
    // it stands on its own; one that ends the print waits for the next.
    std::size_t start = 0, i = 0;
    while (i < chunk.size()) {
        if (!is_lead(static_cast<unsigned char>(chunk[i]))) {
            i += 1;
        } else if (i + 1 == chunk.size()) {
            pending = static_cast<unsigned char>(chunk[i]);
            break;
        } else if (is_trail(static_cast<unsigned char>(chunk[i + 1]))) {
            i += 2;
        } else {
            convert(cd, chunk.data() + start, i - start, out);
            out.push_back(PLACEHOLDER);
            start = i += 1;
        }
    }
    convert(cd, chunk.data() + start, i - start, out);
}

void Cp932Decoder::finish(std::string& out)
{
    if (pending)
        out.push_back(PLACEHOLDER);
    pending = 0;
}

bool locale_is_cp932()
{
    const char* cs = nl_langinfo(CODESET);
    if (!cs)
        return false;
    std::string name;
    for (const char* p = cs; *p; ++p)
        if (*p != '-' && *p != '_')
            name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
    return name == "SHIFTJIS" || name == "SJIS" || name == "CP932" || name == "WINDOWS31J" ||
           name == "MS932" || name == "IBM943";
}

namespace detail
{

void system_screen_write(const char* bytes, std::size_t n)
{
    static const bool passthrough = locale_is_cp932();
    static Cp932Decoder decoder;
    // A lead byte still held when the program ends is shown, not lost.
    static const bool finish_at_exit = std::atexit([] {
                                           std::string text;
                                           decoder.finish(text);
                                           write_all(STDOUT_FILENO, text.data(), text.size());
                                       }) == 0;
    (void)finish_at_exit;
    if (passthrough) {
        write_all(STDOUT_FILENO, bytes, n);
        return;
    }
    std::string text;
    decoder.feed(bytes, n, text);
    write_all(STDOUT_FILENO, text.data(), text.size());
}

} // namespace detail

} // namespace tazu
