// The PDF printer: keeps every report and rewrites the whole document after
// each one, never over a file that was there before the run.
#include "platform/pdf_printer.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tazu
{

bool is_pdf_destination(const std::string& dest)
{
    if (dest.size() < 5 || dest[0] == '|')
        return false;
    std::string ext = dest.substr(dest.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pdf";
}

PdfPrinter::PdfPrinter(std::string dest) : dest_(std::move(dest)) {}

PdfPrinter::~PdfPrinter()
{
    finish();
}

void PdfPrinter::write(const char* bytes, std::size_t n)
{
    bytes_.append(bytes, n);
}

namespace
{

// The page layout takes UTF-8: the printer's texts are turned over here.
void utf8(std::string& s)
{
    Cp932Decoder d;
    std::string out;
    d.feed(s.data(), s.size(), out);
    s = std::move(out);
}

} // namespace

void PdfPrinter::figure(const Figure& f)
{
    Figure u = f;
    utf8(u.name);
    utf8(u.caption);
    for (FigureLabel& l : u.labels)
        utf8(l.text);
    figures_.push_back(std::move(u));
}

void PdfPrinter::text_page(const std::string& title, const std::string& text)
{
    PdfTextPage p{title, text};
    utf8(p.title);
    utf8(p.text);
    pages_.push_back(std::move(p));
}

void PdfPrinter::end_report()
{
    if (bytes_.empty() && figures_.empty() && pages_.empty())
        return;
    PdfReport r;
    Cp932Decoder decoder;
    decoder.feed(bytes_.data(), bytes_.size(), r.text);
    r.figures = std::move(figures_);
    r.pages = std::move(pages_);
    bytes_.clear();
    figures_.clear();
    pages_.clear();
    reports_.push_back(std::move(r));
    dirty_ = true;
    told_ = false;
    save();
}

void PdfPrinter::finish()
{
    if (!bytes_.empty() || !figures_.empty() || !pages_.empty())
        end_report();
    else if (dirty_)
        save();
}

// Fixes the target at the first report: the destination, or name-1.pdf,
// name-2.pdf, ... when it exists.  The name is taken by creating the file
// exclusively, so neither a file of the user nor one made meanwhile by
// another run is ever replaced.
bool PdfPrinter::choose_target()
{
    if (!target_.empty())
        return true;
    std::size_t dot = dest_.size() - 4;
    for (int i = 0; i < 10000; i++) {
        std::string name =
            i == 0 ? dest_ : dest_.substr(0, dot) + "-" + std::to_string(i) + dest_.substr(dot);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            target_ = name;
            if (i > 0)
                con_printf("\n%s は既にあるので、%s に出力します\n", dest_.c_str(), name.c_str());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void PdfPrinter::save()
{
    bool ok = false;
    if (choose_target()) {
        std::string tmp = target_ + ".XXXXXX";
        int fd = ::mkstemp(tmp.data());
        if (fd >= 0) {
            mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
            ok = render_pdf(reports_, fd);
            ok = (::close(fd) == 0) && ok;
            ok = ok && ::rename(tmp.c_str(), target_.c_str()) == 0;
            if (!ok)
                ::unlink(tmp.c_str());
        }
        if (!ok && !written_) {
            // Give back the name taken for a document that never came.
            ::unlink(target_.c_str());
            target_.clear();
        }
    }
    if (ok) {
        written_ = true;
        dirty_ = false;
        return;
    }
    // Once for each report that finds the file unwritable; the retry at the
    // end adds nothing to what the screen has said.
    if (told_)
        return;
    told_ = true;
    con_printf("\n*** PDF ファイル %s に書き込めませんでした。計算結果は画面のとおりです ***\n",
               (target_.empty() ? dest_ : target_).c_str());
}

Printer& pdf_printer(const std::string& dest)
{
    // The screen is made first so that it outlives the printer, whose last
    // write at the program's end may have something to say.
    system_terminal();
    static PdfPrinter printer(dest);
    return printer;
}

Printer& printer_for(const std::string& dest)
{
    return is_pdf_destination(dest) ? pdf_printer(dest) : system_printer(dest);
}

} // namespace tazu
