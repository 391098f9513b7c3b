// --export DIR: every printed report also writes its design's workshop
// files (SVG, DXF, Gerber, footprint, STL) into a folder of its own in DIR.
#pragma once

#include "platform/platform.h"
#include "printers/export.h"

#include <functional>
#include <string>

namespace tazu
{

// Wall of a horn printed in 3D unless --wall says otherwise, mm.
inline constexpr double DEFAULT_WALL = 2.0;

// The set of files of a report's drawings and horns, the solids made with
// a wall `wall` thick.
ExportSet export_set(const std::vector<Figure>& figures, const std::vector<HornBody>& horns,
                     double wall);

// A printer in front of another: it passes everything on and, at the end of
// each report with drawings, writes their set into dir and tells `say`
// (code page 932) which folder it wrote, or why it could not.
class ExportPrinter : public Printer
{
  public:
    ExportPrinter(Printer& next, std::string dir, double wall,
                  std::function<void(const std::string&)> say);
    void write(const char* bytes, std::size_t n) override;
    void end_report() override;
    void figure(const Figure& f) override;
    void text_page(const std::string& title, const std::string& text) override;
    void horn(const HornBody& h) override;

  private:
    Printer& next_;
    std::string dir_;
    double wall_;
    std::function<void(const std::string&)> say_;
    std::vector<Figure> figures_;
    std::vector<HornBody> horns_;
};

// The line that says where a set went (or why not), code page 932.
std::string export_message(const ExportResult& r);

// Installs what the designs' drawings take from the builder's check (the
// patch board's feed line, notches and margin).
void install_drawing_rules();

} // namespace tazu
