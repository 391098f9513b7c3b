// The patch board's feed line, notches and ground margin.
#include "designs/board.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tazu
{

double microstrip_width(double Z0, double ER, double H)
{
    using std::numbers::pi;
    const double A =
        Z0 / 60.0 * std::sqrt((ER + 1.0) / 2.0) + (ER - 1.0) / (ER + 1.0) * (0.23 + 0.11 / ER);
    const double wd = 8.0 * std::exp(A) / (std::exp(2.0 * A) - 2.0);
    if (wd > 0.0 && wd < 2.0)
        return wd * H;
    const double B = 377.0 * pi / (2.0 * Z0 * std::sqrt(ER));
    const double wide = 2.0 / pi *
                        (B - 1.0 - std::log(2.0 * B - 1.0) +
                         (ER - 1.0) / (2.0 * ER) * (std::log(B - 1.0) + 0.39 - 0.61 / ER));
    return wide * H;
}

double microstrip_eff(double W, double ER, double H)
{
    return (ER + 1.0) / 2.0 + (ER - 1.0) / 2.0 / std::sqrt(1.0 + 12.0 * H / W);
}

double microstrip_impedance(double W, double ER, double H)
{
    using std::numbers::pi;
    const double ee = microstrip_eff(W, ER, H);
    const double wd = W / H;
    if (wd <= 1.0)
        return 60.0 / std::sqrt(ee) * std::log(8.0 / wd + wd / 4.0);
    return 120.0 * pi / (std::sqrt(ee) * (wd + 1.393 + 0.667 * std::log(wd + 1.444)));
}

double notch_gap(double line_width)
{
    return line_width / 3.0;
}

double ground_margin(double F, double line_width, double clearance)
{
    const double ground = std::max(GROUND_MARGIN_WAVELENGTHS * C_MM_GHZ / F, 3.0 * line_width);
    return ground + (clearance >= 0.0 && std::isfinite(clearance) ? clearance : 0.0);
}

PatchBoard patch_board(double F, double ER, double H, double clearance)
{
    PatchBoard b;
    b.line_width = microstrip_width(50.0, ER, H);
    b.notch_gap = notch_gap(b.line_width);
    b.ground_margin = ground_margin(F, b.line_width, clearance);
    return b;
}

} // namespace tazu
