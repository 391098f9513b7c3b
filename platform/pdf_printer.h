// The page printer: every report laid out on A4 pages in a PDF document,
// its full-scale drawings after it.  Each report is laid out once, as it
// ends, and the whole document saved again, so a run that is cut short
// keeps every report finished before.
#pragma once

#include "platform/platform.h"
#include "printers/pdf.h"

#include <memory>
#include <string>
#include <vector>

namespace tazu
{

// The printer of a PDF destination.  Nothing is written before the first
// report; then the target is fixed: the destination itself when it does not
// exist, otherwise the first free name-1.pdf, name-2.pdf, ... beside it
// (the screen is told which).  An existing file is never overwritten, and
// the name only ever holds a complete document: the first is written to an
// unnamed file and linked to the name, later ones replace it by rename.  A
// document that cannot be written gets one message on the screen and the
// run goes on; the next report tries again with everything kept (the end
// of the run does not: it has nothing new to add).
class PdfPrinter : public Printer
{
  public:
    // What the printer tells on the screen besides its troubles (a changed
    // name, a failure): after each report the file and its page count.
    enum Tell { TROUBLE, PAGES };

    explicit PdfPrinter(std::string dest, Tell tell = TROUBLE);
    ~PdfPrinter() override;

    void write(const char* bytes, std::size_t n) override;
    void end_report() override;
    void figure(const Figure& f) override;
    void text_page(const std::string& title, const std::string& text) override;
    void table(TableMark mark) override;
    // The last report is not in the document on disk.
    bool failed() const override { return no_module_ || told_; }

    // Ends a report left open, which writes the document with it.  A save
    // that failed before is not tried again for nothing new.  Called again
    // by the destructor.
    void finish();

    // The file the document goes to; empty until the first report.
    const std::string& target() const { return target_; }
    // Pages laid out so far.
    int pages() const;

  private:
    bool open_document();
    void save();
    bool save_first();
    bool save_again();
    bool link_free_name(int fd, const std::string& temp);
    void unwritten();
    void tell(const std::string& utf8);

    std::string dest_;
    Tell tell_;
    std::string target_;
    std::unique_ptr<PdfDocument> doc_;
    bool no_module_ = false; // the page printer could not be loaded (said once)
    bool told_ = false;      // the screen knows that they could not be written
    std::string bytes_;      // code page 932 bytes of the open report
    std::vector<Figure> figures_;
    std::vector<PdfTextPage> pages_;
    std::vector<std::size_t> table_marks_; // into bytes_, four a table
};

// What makes the documents: by default the page printer module's, loaded at
// the first report; a program that links the layout itself hands it in.
void use_pdf_documents(PdfDocumentMaker maker);

// The program's PDF printer, made at the first call; it tells the page
// count after each report.  It is no static object: end_pdf_printer ends
// it, while the PDF library's own static objects are still there.
PdfPrinter& pdf_printer(const std::string& dest);

// Ends the program's PDF printer, if one was made (finish, then the page
// printer let go); called by main before it returns.  A program killed by
// a signal never gets here and needs not: the file holds every report
// finished before, and a save under way holds the ending signals back
// until it is over.
void end_pdf_printer();

// The printer of a command-line destination: a PDF file gets the page
// printer, every other destination the byte stream.
Printer& printer_for(const std::string& dest);

} // namespace tazu
