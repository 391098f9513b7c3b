// The page printer: every report laid out on A4 pages in a PDF document,
// its full-scale drawings after it.  The document is rebuilt whole after each
// report, into a temporary file renamed over the target, so a run that is
// cut short keeps every report finished before.
#pragma once

#include "platform/platform.h"
#include "printers/pdf.h"

#include <string>
#include <vector>

namespace tazu
{

// True when the printer destination names a PDF file: it ends in ".pdf" (in
// any case) and is not a command ("|...").
bool is_pdf_destination(const std::string& dest);

// The printer of a PDF destination.  Nothing is written before the first
// report; then the target is fixed: the destination itself when it does not
// exist, otherwise the first free name-1.pdf, name-2.pdf, ... beside it
// (the screen is told which).  An existing file is never overwritten.  A
// document that cannot be written gets one message on the screen and the
// run goes on; the next report tries again with everything kept.
class PdfPrinter : public Printer
{
  public:
    explicit PdfPrinter(std::string dest);
    ~PdfPrinter() override;

    void write(const char* bytes, std::size_t n) override;
    void end_report() override;
    void figure(const Figure& f) override;
    void text_page(const std::string& title, const std::string& text) override;

    // Ends a report left open and writes the document if what is kept is
    // not all on disk.  Called again by the destructor.
    void finish();

    // The file the document goes to; empty until the first report.
    const std::string& target() const { return target_; }

  private:
    bool choose_target();
    void save();

    std::string dest_;
    std::string target_;
    bool written_ = false; // the target holds a document of ours
    bool dirty_ = false;   // reports not yet on disk
    bool told_ = false;    // the screen knows that they could not be written
    std::string bytes_;    // code page 932 bytes of the open report
    std::vector<Figure> figures_;
    std::vector<PdfTextPage> pages_;
    std::vector<PdfReport> reports_;
};

// The program's PDF printer (made at the first call, written once more at
// the program's end).
Printer& pdf_printer(const std::string& dest);

// The printer of a command-line destination: a PDF file gets the page
// printer, every other destination the byte stream.
Printer& printer_for(const std::string& dest);

} // namespace tazu
