// The check's record and its lines of text.
#include "check/check.h"

#include <cmath>
#include <cstdio>

namespace tazu
{

const CheckFigure* CheckReport::figure(const std::string& key) const
{
    for (const CheckFigure& f : figures)
        if (f.key == key)
            return &f;
    return nullptr;
}

bool CheckReport::warns(const std::string& code) const
{
    for (const CheckWarning& w : warnings)
        if (w.code == code)
            return true;
    return false;
}

namespace
{

std::string number(double v, int decimals, const std::string& unit)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return unit.empty() ? std::string(buf) : std::string(buf) + " " + unit;
}

} // namespace

CheckReport check_case(const DesignCase& c)
{
    struct Visit {
        CheckReport operator()(const DishCase& k) { return check_dish(k.F, k.d); }
        CheckReport operator()(const CassegCase& k)
        {
            return check_casseg(k.F, k.D, k.DD, k.S, k.g, k.guide, k.h);
        }
        CheckReport operator()(const PyramidalCase& k)
        {
            return check_pyramidal(k.F, k.G, k.guide, k.h);
        }
        CheckReport operator()(const ConicalCase& k) { return check_conical(k.F, k.G, k.h); }
        CheckReport operator()(const SectoralCase& k)
        {
            return check_sectoral(k.e_plane, k.F, k.G, k.guide, k.h);
        }
        CheckReport operator()(const PatchCase& k) { return check_patch(k.F, k.E, k.H, k.p); }
        CheckReport operator()(const OffsetCase& k) { return check_offset(k.data); }
    };
    return std::visit(Visit{}, c);
}

std::vector<std::string> check_lines(const CheckReport& r)
{
    std::vector<std::string> lines;
    lines.push_back("*********  設計の点検  " + r.title + "  *********");
    for (const CheckFigure& f : r.figures) {
        std::string line = f.label + " = ";
        if (f.is_name)
            line += f.text.empty() ? "なし" : f.text;
        else if (std::isfinite(f.value))
            line += number(f.value, f.decimals, f.unit);
        else
            line += "なし";
        if (std::isfinite(f.design))
            line += "  （設計 " + number(f.design, f.decimals, f.unit) + "）";
        lines.push_back(line);
    }
    for (const CheckWarning& w : r.warnings)
        lines.push_back("注意 [" + w.code + "] " + w.message);
    for (const std::string& n : r.notes)
        lines.push_back("・" + n);
    return lines;
}

} // namespace tazu
