// The page layout: reports and their full-scale drawings on A4 pages of a
// PDF document, drawn with cairo and pango.
#pragma once

#include "printers/figure.h"

#include <string>
#include <vector>

namespace tazu
{

// A page of text after a report's drawings, headed by its title, and the
// drawings that come after it (a chart that belongs to it).
struct PdfTextPage {
    std::string title;
    std::string text; // laid out as a report's text
    std::vector<Figure> after = {};
};

// A table in a report's text, as byte offsets into the text where each of
// its parts was marked (platform.h, prn_table): title, column heads, rows
// and end.
struct PdfTable {
    std::size_t title, columns, rows, end;
};

// One report as it is kept: its text, its drawings and the text pages that
// follow them, all texts in UTF-8.
struct PdfReport {
    std::string text; // line ends and form feeds as printed
    std::vector<PdfTable> tables = {};
    std::vector<Figure> figures;
    std::vector<PdfTextPage> pages;
};

// A PDF document built a report at a time: each report is laid out once, on
// pages of its own, and the pages are joined into one document.
//   Text: a fixed-pitch Japanese font (IPAGothic, embedded), 10 pt on a 12 pt
//   line pitch; "\n" ends a line ("\r" is dropped, so "\r\n" ends one line
//   and a lone "\r" nothing), "\f" ends the page, a full page flows on to the
//   next.  Each report starts a new page.  A table of the text is kept on
//   one page where it fits; a longer one is split with at least a few of
//   its rows on each page, its column heads repeated.
//   Drawings: at true size (1 mm = 72 / 25.4 pt), a page or more each, with
//   name, caption, a 100 mm scale bar and a note to print at 100 %; one
//   larger than the drawing area is tiled with overlaps, alignment marks and
//   row and column labels.
//   Text pages: after the drawings, the title in 14 pt at the top and the
//   text laid out as a report's below it; each followed by its own drawings.
//   The document asks viewers to print at 100 % (/PrintScaling /None).
class PdfDocument
{
  public:
    virtual ~PdfDocument() = default;
    // Lays the report out after the reports before it; false (and nothing
    // added) when it could not be laid out.
    virtual bool add(const PdfReport& report) = 0;
    // Writes the whole document to the file descriptor; false when it could
    // not be written.
    virtual bool write(int fd) = 0;
    // Pages of the document so far.
    virtual int pages() const = 0;
};

// A new, empty document (the caller deletes it).
PdfDocument* make_pdf_document();

// The page printer is a module loaded at run time (platform/module.h): its
// name, and the symbol that makes a document, of type PdfDocumentMaker.
inline constexpr const char* PDF_MODULE = "tazu-pdf";
inline constexpr const char* PDF_MODULE_ENTRY = "tazu_pdf_document";
using PdfDocumentMaker = PdfDocument* (*)();

} // namespace tazu
