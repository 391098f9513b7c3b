// The offset reflector: the search for its rim, the pure design, and its
// dialog in steps (ask, calculate, show, print).
#include "designs/offset.h"

#include "designs/offset_feed.h"
#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/numbers.h"
#include "shell/prompts.h"

#include <cmath>
#include <limits>

namespace tazu
{

namespace
{

const double NO_VALUE = std::numeric_limits<double>::quiet_NaN();

bool finite_figures(const PrintStr& d)
{
    const double v[] = {d.A, d.B, d.T, d.OM, d.F, d.X1, d.Z1, d.X2, d.Z2, d.L1, d.L2, d.DZ};
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

// Both ends have a value and their signs differ (a zero counts as a sign).
bool brackets(double F1, double F2)
{
    return !std::isnan(F1) && !std::isnan(F2) && sgn(F1) != sgn(F2);
}

// The symmetric dish of diameter B and depth T: the rim plane is square to
// the axis, so the rim points are at -B/2 and +B/2, both at depth T, and the
// horn sees the whole dish, 4 atan(B / 4F) wide (over 180 degrees when the
// focus lies inside the dish).
PrintStr symmetric_design(double A, double B, double T)
{
    PrintStr d{};
    d.A = A;
    d.B = B;
    d.T = T;
    d.OM = 0.0;
    d.F = std::pow(B, 2.0) / (16.0 * T);
    d.X1 = -B / 2.0;
    d.Z1 = T;
    d.X2 = d.X1 + B;
    d.Z2 = T;
    d.L1 = std::sqrt(d.X1 * d.X1 + (d.F - d.Z1) * (d.F - d.Z1));
    d.L2 = d.L1;
    d.DZ = 4.0 * std::atan(B / 4.0 / d.F) * 180.0 / PI;
    return d;
}

} // namespace

double fnf(double X, double K, double U, double B, double POM)
{
    if (X + B / 2 == 0)
        return NO_VALUE; // the chord relation has a pole here
    double w = X * U + POM;
    double p = U / (X + B / 2);
    double radicand = w * w - X * X * U * U;
    if (radicand < 0)
        return NO_VALUE; // no paraboloid puts the tangent POM below the chord
    double r = std::sqrt(radicand);
    double v;
    if (X * X == 0) {
        // (w - r) / X^2 = U^2 / (w + r): finite for K = -1, a pole for K = +1.
        if (K < 0 && w + r != 0)
            v = p - U * U / (w + r);
        else
            return NO_VALUE;
    } else {
        double q = (w + K * r) / (X * X);
        v = p - q;
    }
    return std::isfinite(v) ? v : NO_VALUE;
}

void subcal(double& X1, double& X2, double& X3, double& F1, double& F2, double& F3, double& DF,
            double U, double B, double K, double DX, double POM)
{
    if (!(DX > 0) || !std::isfinite(X1) || !std::isfinite(X2)) {
        X3 = (X1 + X2) / 2.0;
        DF = std::fabs(X1 - X2);
        return;
    }
    for (;;) {
        X3 = (X1 + X2) / 2.0;
        DF = std::fabs(X1 - X2);
        if (DF < DX)
            return;
        // A tolerance below the resolution of the ends: no halving is left.
        if (!(X1 < X3 && X3 < X2) && !(X2 < X3 && X3 < X1))
            return;
        F3 = fnf(X3, K, U, B, POM);
        if (sgn(F3) == sgn(F1)) {
            X1 = X3;
            F1 = F3;
        } else {
            X2 = X3;
            F2 = F3;
        }
    }
}

double horn_angle(double DZ)
{
    if (DZ == 0)
        return 90.0;
    double s = 1 / DZ / DZ - 1;
    if (s < 0)
        s = 0; // a cosine a rounding beyond 1
    double ACS = std::atan(std::sqrt(s));
    if (DZ < 0)
        ACS = PI - ACS;
    return ACS * 180.0 / PI;
}

namespace
{

// The lower rim point X1 and the focal length F of the reflector with
// diameters A > B and depth T, its chord of slope U: by bisection of fnf
// where the search brackets a root, by the closed form where it does not.
void find_rim(double A, double B, double T, double U, double* F, double* X1_out)
{
    double DX = B * 0.001 / 2.0;
    double X1MAX = B / 2.0;
    double AB = A / B;
    double POM = AB * T;
    double X1MIN = POM * (-5.0) / U + DX;
    double X0MIN = B / 2.0 + DX;
    if (X1MIN <= X0MIN)
        X1MIN = X0MIN;

    // The lower rim point is looked for between the axis and B/2, on either
    // root of the depth relation.
    double K = 3.0, DMIN = 0, D0 = 0;
    bool found = false;
    for (int pass = 0; pass < 2 && !found; pass++) {
        K = K - 2.0;
        DMIN = fnf(X1MIN, K, U, B, POM);
        D0 = fnf(-DX, K, U, B, POM);
        found = brackets(DMIN, D0);
    }
    double X1, X2, X3 = 0, F1, F2, F3 = 0, DF = 0;
    if (found) {
        X1 = X1MIN;
        F1 = DMIN;
        X2 = -DX;
        F2 = D0;
    } else {
        X1 = DX;
        F1 = fnf(DX, -1.0, U, B, POM);
        X2 = X1MAX;
        F2 = fnf(X1MAX, -1.0, U, B, POM);
        K = -1.0;
        found = brackets(F1, F2);
    }
    if (found) {
        subcal(X1, X2, X3, F1, F2, F3, DF, U, B, K, DX, POM);
        X1 = X3;
        *F = (B / 2.0 + X1) / 2.0 / U;
    } else {
        // The root lies outside the window searched: the closed form.  The
        // sag of the parabola over the width B is B^2 / 16F, and the depth
        // T is taken square to the chord, so B^2 / 16F = T / cos(OM) with
        // cos(OM) = B / A; the chord's slope U = (X1 + X2) / 4F then gives
        // the lower rim point (left of the axis when the dish spans it).
        *F = B * B * B / (16.0 * A * T);
        X1 = 2.0 * *F * U - B / 2.0;
    }
    *X1_out = X1;
}

} // namespace

OFFSET offset_design(double A, double B, double T)
{
    OFFSET r{OFFSET_BAD_INPUT, {}};
    if (!(std::isfinite(A) && std::isfinite(B) && std::isfinite(T) && B > 0 && T > 0 && A >= B))
        return r;
    if (A == B) {
        r.data = symmetric_design(A, B, T);
        r.status = finite_figures(r.data) ? OFFSET_OK : OFFSET_NO_FIGURES;
        return r;
    }

    double AB = A / B;
    double U = std::sqrt(std::pow(AB, 2.0) - 1.0);
    double OM = std::atan(U) * 180.0 / PI;
    double X1;
    PrintStr& d = r.data;
    find_rim(A, B, T, U, &d.F, &X1);
    d.A = A;
    d.B = B;
    d.T = T;
    d.OM = OM;
    d.X1 = X1;
    d.Z1 = X1 * X1 / 4.0 / d.F;
    d.X2 = X1 + B;
    d.Z2 = d.X2 * d.X2 / 4.0 / d.F;
    d.L1 = std::sqrt(X1 * X1 + (d.F - d.Z1) * (d.F - d.Z1));
    d.L2 = std::sqrt(d.X2 * d.X2 + (d.F - d.Z2) * (d.F - d.Z2));
    // Law of cosines at the focus, the chord A opposite it.
    double cosine =
        (std::pow(d.L1, 2.0) + std::pow(d.L2, 2.0) - std::pow(A, 2.0)) / 2 / d.L1 / d.L2;
    d.DZ = horn_angle(cosine);

    if (!finite_figures(d))
        r.status = OFFSET_NO_FIGURES;
    else
        r.status = OFFSET_OK;
    return r;
}

void output_data(Stream ptr, const PrintStr& Data)
{
    stream_printf(ptr, "\n");
    if (Data.A != Data.B)
        stream_printf(ptr, "オフセットアンテナのパラメーター \n");
    else
        stream_printf(ptr, "\nSYMMETRICAL PARABOLA ANTENNA PARAMETERS");
    stream_printf(ptr, "\n");
    stream_printf(ptr, "\n大きいほうの直径は = %5.2lf mm", Data.A);
    stream_printf(ptr, "\n小さいほうの直径は = %5.2lf mm", Data.B);
    stream_printf(ptr, "\n深さは             = %5.2lf mm", Data.T);
    stream_printf(ptr, "\n傾きの角度は       = %5.2lf 度", Data.OM);
    stream_printf(ptr, "\n焦点距離は         = %5.2lf mm", Data.F);
    stream_printf(ptr, "\n\n作図上の関係寸法");
    stream_printf(ptr, "\nX1     = %5.2lf mm", Data.X1);
    stream_printf(ptr, "\nY1     = %5.2lf mm", Data.Z1);
    stream_printf(ptr, "\nX2     = %5.2lf mm", Data.X2);
    stream_printf(ptr, "\nY2     = %5.2lf mm", Data.Z2);
    stream_printf(ptr, "\nホーンからパラボラ迄の距離 L1 = %5.2lf mm", Data.L1);
    stream_printf(ptr, "\nホーンからパラボラ迄の距離 L2 = %5.2lf mm", Data.L2);
    stream_printf(ptr, "\nホーンの放射角度は = %5.2lf 度", Data.DZ);
    stream_printf(ptr, "\n\n");
}

namespace
{

const char* const MSG_ORDER = "\n*** 大きなほうの直径は小さなほうの直径以上にして下さい。***";
const char* const MSG_NO_FIGURES = "\n*** この値では計算できません。***";

// The diameters and the depth, asked again until A >= B; a refused pair
// is not remembered.
void ask_design(OFFSET_ANSWERS& in, double* A, double* B, double* T)
{
    for (;;) {
        const double A_was = in.A, B_was = in.B;
        input_double("\n大きなほうの直径は   (mm)= ", A, &in.A);
        input_double_checked("\n小さなほうの直径は   (mm)= ", B, &in.B, above_zero,
                             MSG_NOT_POSITIVE);
        input_double_checked("\n深さは               (mm)= ", T, &in.T, above_zero,
                             MSG_NOT_POSITIVE);
        if (*A >= *B)
            return;
        in.A = A_was;
        in.B = B_was;
        con_printf("%s", MSG_ORDER);
    }
}

} // namespace

const char* offset_refusal(double A, double B, double T)
{
    if (!above_zero(B) || !above_zero(T))
        return MSG_NOT_POSITIVE;
    if (!(A >= B))
        return MSG_ORDER;
    return offset_design(A, B, T).status != OFFSET_OK ? MSG_NO_FIGURES : nullptr;
}

Shapes offset_figures(const OffsetRecord& r)
{
    Shapes s{{offset_template(r.F, r.X1, r.Z1, r.X2, r.Z2, r.L1, r.L2)}, {}};
    const Shapes feed = offset_feed_figures(offset_feed_horn(r));
    s.figures.insert(s.figures.end(), feed.figures.begin(), feed.figures.end());
    s.horns.insert(s.horns.end(), feed.horns.begin(), feed.horns.end());
    return s;
}

void offset_report(const OffsetRecord& r)
{
    output_data(PRINTER, r);
    // The cross-section drawing at full scale.
    for (const Figure& f : offset_figures(r).figures)
        prn_figure(f);
}

void offset(const Steps<OffsetRecord>& steps)
{
    OFFSET_ANSWERS in;
    double A, B, T;
    ask_design(in, &A, &B, &T);
    const OFFSET r = offset_design(A, B, T);
    if (r.status != OFFSET_OK) {
        con_printf("%s", MSG_NO_FIGURES);
        return;
    }
    output_data(SCREEN, r.data);
    design_shown(steps, r.data);
    if (ask_yes_no("プリントしますか（Y/N）", {YesNo::Y_IS_YES, false, "N", 1}) == Reply::YES) {
        offset_report(r.data);
        end_printed(steps, r.data);
    }
}

} // namespace tazu
