// The page printer's entry point when it is built as a run-time module.
#include "printers/pdf.h"

extern "C" __attribute__((visibility("default"))) tazu::PdfDocument* tazu_pdf_document()
{
    return tazu::make_pdf_document();
}
