// The PDF printer: lays each report out as it ends and saves the whole
// document after it, never over a file that was there before the run.
#include "platform/pdf_printer.h"
#include "platform/module.h"
#include "printers/held_signals.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tazu
{

namespace
{

PdfDocumentMaker document_maker = nullptr;

std::string dir_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file beside path, plainly one: dir/.name.tmp-XXXXXX.
std::string temp_pattern(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, base) + "." + path.substr(base) + ".tmp-XXXXXX";
}

// A named temporary file with the mode a new file gets; -1 on failure.
int named_temp(std::string& pattern)
{
    int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

} // namespace

void use_pdf_documents(PdfDocumentMaker maker)
{
    document_maker = maker;
}

PdfPrinter::PdfPrinter(std::string dest, Tell tell) : dest_(std::move(dest)), tell_(tell) {}

PdfPrinter::~PdfPrinter()
{
    finish();
}

int PdfPrinter::pages() const
{
    return doc_ ? doc_->pages() : 0;
}

void PdfPrinter::write(const char* bytes, std::size_t n)
{
    bytes_.append(bytes, n);
}

void PdfPrinter::figure(const Figure& f)
{
    // A chart printed after a text page belongs to it.
    if (f.chart && !pages_.empty())
        pages_.back().after.push_back(f);
    else
        figures_.push_back(f);
}

void PdfPrinter::text_page(const std::string& title, const std::string& text)
{
    pages_.push_back(PdfTextPage{title, text});
}

void PdfPrinter::table(TableMark mark)
{
    // Four marks a table, in order: one left out (no title, say) is where
    // the next part starts, a table begun before the last one ended ends
    // that one.
    const std::size_t part = static_cast<std::size_t>(mark);
    if (part < table_marks_.size() % 4)
        while (table_marks_.size() % 4 != 0)
            table_marks_.push_back(bytes_.size());
    while (table_marks_.size() % 4 < part)
        table_marks_.push_back(bytes_.size());
    table_marks_.push_back(bytes_.size());
}

void PdfPrinter::tell(const std::string& utf8)
{
    con_printf("%s", utf8.c_str());
}

// The document of this run, made by the page printer module at the first
// report.  A missing module (or a library it needs) is said once.
bool PdfPrinter::open_document()
{
    if (doc_)
        return true;
    if (no_module_)
        return false;
    std::string why;
    PdfDocumentMaker make = document_maker;
    if (!make)
        make =
            reinterpret_cast<PdfDocumentMaker>(module_symbol(PDF_MODULE, PDF_MODULE_ENTRY, &why));
    if (make)
        doc_.reset(make());
    if (doc_)
        return true;
    no_module_ = true;
    tell("\n*** PDF に出力できません。印刷モジュールを読み込めませんでした（" + why +
         "）。tazu と同じフォルダーの " + PDF_MODULE +
         ".so と、それが使うライブラリー（sudo apt-get install libpangocairo-1.0-0 libqpdf29 "
         "fonts-ipafont-gothic）を入れて下さい。計算結果は画面のとおりです ***\n");
    return false;
}

void PdfPrinter::end_report()
{
    if (bytes_.empty() && figures_.empty() && pages_.empty())
        return;
    PdfReport r;
    // The report's byte stream is code page 932 as a line printer takes it;
    // the page layout takes UTF-8.
    r.text = utf8_from_cp932(bytes_);
    r.figures = std::move(figures_);
    r.pages = std::move(pages_);
    // The marks as offsets into the UTF-8 text: each falls between two
    // printed pieces, so on a character's boundary.  A table left open
    // ends with the report.
    while (table_marks_.size() % 4 != 0)
        table_marks_.push_back(bytes_.size());
    for (std::size_t i = 0; i + 4 <= table_marks_.size(); i += 4) {
        std::size_t at[4];
        for (int k = 0; k < 4; k++)
            at[k] = utf8_from_cp932(bytes_.substr(0, table_marks_[i + k])).size();
        r.tables.push_back({at[0], at[1], at[2], at[3]});
    }
    table_marks_.clear();
    bytes_.clear();
    figures_.clear();
    pages_.clear();
    if (!open_document())
        return;
    told_ = false;
    if (!doc_->add(r))
        return unwritten();
    save();
}

void PdfPrinter::finish()
{
    if (!bytes_.empty() || !figures_.empty() || !pages_.empty())
        end_report();
}

// The first document: written to an unnamed file in the target's folder
// (a named temporary where the filesystem has none) and linked to the first
// free name, exclusively, so neither a file of the user nor one made
// meanwhile by another run is ever replaced, and the name never holds less
// than a whole document.
bool PdfPrinter::save_first()
{
    HeldSignals held;
    SizeLimitFailsWrites limit;
    int fd = ::open(dir_of(dest_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        bool written = doc_->write(fd);
        bool ok = written && link_free_name(fd, std::string());
        ok = (::close(fd) == 0) && ok;
        if (ok)
            return true;
        if (!target_.empty()) {
            ::unlink(target_.c_str());
            target_.clear();
        }
        if (!written)
            return false;
        // Linked by name it could not be (no /proc, say): a named one then.
    }
    std::string temp = temp_pattern(dest_);
    fd = named_temp(temp);
    if (fd < 0)
        return false;
    bool ok = doc_->write(fd);
    ok = (::close(fd) == 0) && ok;
    ok = ok && link_free_name(-1, temp);
    ::unlink(temp.c_str());
    return ok;
}

// Gives the document in fd (unnamed) or in the file temp the first free
// name; false when it cannot have one.
bool PdfPrinter::link_free_name(int fd, const std::string& temp)
{
    std::size_t dot = dest_.size() - 4;
    std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int i = 0; i < 10000; i++) {
        std::string name =
            i == 0 ? dest_ : dest_.substr(0, dot) + "-" + std::to_string(i) + dest_.substr(dot);
        int r = temp.empty()
                    ? ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW)
                    : ::link(temp.c_str(), name.c_str());
        if (r != 0 && !temp.empty() && errno != EEXIST && errno != ENOENT) {
            // A filesystem without hard links: the name is taken
            // exclusively, then the whole document moved onto it.
            int taken = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (taken < 0 && errno == EEXIST)
                continue;
            if (taken < 0)
                return false;
            ::close(taken);
            r = ::rename(temp.c_str(), name.c_str());
            if (r != 0) {
                ::unlink(name.c_str());
                return false;
            }
        }
        if (r == 0) {
            target_ = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A later document replaces the first by rename.
bool PdfPrinter::save_again()
{
    HeldSignals held;
    SizeLimitFailsWrites limit;
    std::string temp = temp_pattern(target_);
    int fd = named_temp(temp);
    if (fd < 0)
        return false;
    bool ok = doc_->write(fd);
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target_.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

void PdfPrinter::save()
{
    bool first = target_.empty();
    bool ok = first ? save_first() : save_again();
    if (ok) {
        if (first && target_ != dest_)
            tell("\n" + dest_ + " は既にあるので、" + target_ + " に出力します\n");
        if (tell_ != TROUBLE)
            tell("\nPDF ファイル " + target_ + " に出力しました（全 " +
                 std::to_string(doc_->pages()) + " ページ）\n");
        return;
    }
    unwritten();
}

// Once for each report that finds the file unwritable.
void PdfPrinter::unwritten()
{
    if (told_)
        return;
    told_ = true;
    tell("\n*** PDF ファイル " + (target_.empty() ? dest_ : target_) +
         " に書き込めませんでした。計算結果は画面のとおりです ***\n");
}

namespace
{
PdfPrinter* program_printer = nullptr;
}

PdfPrinter& pdf_printer(const std::string& dest)
{
    if (!program_printer)
        program_printer = new PdfPrinter(dest, PdfPrinter::PAGES);
    return *program_printer;
}

void end_pdf_printer()
{
    delete program_printer;
    program_printer = nullptr;
}

Printer& printer_for(const std::string& dest)
{
    return is_pdf_destination(dest) ? static_cast<Printer&>(pdf_printer(dest))
                                    : system_printer(dest);
}

} // namespace tazu

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its font caches until the process ends, by design; the
// leak checker is told so rather than failing every run that printed a PDF.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// ...and keeps its count of them off standard error, which the command line
// speaks on.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif
