#include "designs/horn/horn.h"

#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/line_input.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace tazu
{

// The pyramidal design hands its figures and gain table to its printer
// routines here; they hold until the next pyramidal design replaces them.
static double print_data[20]; // A, B, axial length, TE, TH (mm), GC (dB), E3, H3 (deg)
static double BL_S;           // band of the last table, MHz
static double BH_S;
static double F_PRN[51] = {-1.0}; // row frequencies, MHz; -1.0 after the last row
static double G_PRN[50];          // row gains, power ratio

namespace
{

const char* const MSG_TOO_LARGE = "\n*** 周波数が大きすぎます。***";
const char* const MSG_NO_GUIDE = "\n*** この周波数に使える導波管は表にありません。***";
const char* const MSG_RECT_LOW =
    "\n\n*** 利得が低すぎて、この導波管では角型ホーンを設計できません。***";
const char* const MSG_RECT_HIGH =
    "\n\n*** この導波管では、この利得は設計できる範囲を超えています。***";
const char* const MSG_SECT_LOW = "\n\n*** 利得が低すぎて、この導波管では設計できません。***";
const char* const MSG_NOT_FINITE = "\n\n*** この周波数と利得では計算できません。***";
const char* const MSG_ROW_NOT_FINITE = "\n*** この周波数では計算できません。***";

bool is_yes(const char* in_buff)
{
    return in_buff[0] == 'Y' || in_buff[0] == 'y';
}

bool finite_all(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The screen message for a design that has no figures to show.
void show_refusal(HORN_STATUS status, const char* too_low)
{
    if (status == HORN_TOO_LOW)
        con_printf("%s", too_low);
    else if (status == HORN_TOO_HIGH)
        con_printf("%s", MSG_RECT_HIGH);
    else
        con_printf("%s", MSG_NOT_FINITE);
}

// Reads a frequency (GHz) behind prompt; Enter takes def and shows it.  A
// value of 0 or less when positive is set, or one too large to hold in MHz,
// is refused and asked again.
double ask_band(const char* prompt, double def, bool positive)
{
    char in_buff[100];
    for (;;) {
        con_printf("%s", prompt);
        double v;
        if (s_input(in_buff, 100) != 0) {
            v = str_to_double(in_buff);
        } else {
            v = def;
            con_printf("%.3lf", v);
        }
        if (positive && v <= 0) {
            con_printf("%s", MSG_NOT_POSITIVE);
            continue;
        }
        if (!std::isfinite(v * 1000.0)) {
            con_printf("%s", MSG_TOO_LARGE);
            continue;
        }
        return v;
    }
}

// The print question that ends every design on the screen.
int ask_print()
{
    char in_buff[100];
    con_printf("\n\n計算結果を　プリントアウトしますか (Y/N)");
    s_input(in_buff, 100);
    return is_yes(in_buff) ? 1 : 0;
}

} // namespace

// ---- Fresnel integrals and the pyramidal design equation --------------------

void SC_make_sub(double* S, double* C, double Z)
{
    double ss = 0, cc = 0;
    for (int i = 0; const_g[i].x != -1.0; i++) {
        double x = const_g[i].x, w = const_g[i].w;
        // The nodes +x and -x of [-1, 1] mapped onto [0, Z].
        double u = (1 + x) * Z / 2;
        double v = (1 - x) * Z / 2;
        cc = cc + w * (std::cos(u * u * PI / 2) + std::cos(v * v * PI / 2));
        ss = ss + w * (std::sin(u * u * PI / 2) + std::sin(v * v * PI / 2));
    }
    *C = cc * Z / 2;
    *S = ss * Z / 2;
}

double er_make_sub(double K, double LE, double LA, double X, double Y)
{
    // E plane: the flare of slant LE that meets the guide's narrow side.
    double e = std::sqrt(LE * 2.0 / LA) - Y / LA;
    double ER = e * e * (LE * 2.0 / LA - 1.0);
    // H plane: the same for the broad side, the H slant set by the gain.
    double h = std::sqrt(K * 3.0 * LA / LE) - X / LA;
    double ww = h * h * (K * 4.0 * LA / (LE * 3.0) - 1.0);
    return ER - ww;
}

// ---- pyramidal horn -----------------------------------------------------------

double rect_search(double K, double LA, double X, double Y, bool* found)
{
    double S = 0.1, LS = 0, LE = 0.001;
    double E = er_make_sub(K, LE, LA, X, Y);
    double ES = E;
    for (;;) {
        *found = false;
        for (double L = 1; L <= 50; L++) {
            LE = S * L + LS;
            double ER = er_make_sub(K, LE, LA, X, Y);
            if (ES * ER < 0) {
                *found = true;
                break;
            }
            ES = ER;
        }
        // The step is a running product of 0.1: seven passes, to 1e-7 m.
        if (S < 1e-6)
            return LE;
        LE = LE - S;
        S = S * 0.1;
        LS = LE;
        ES = E;
    }
}

PYRAMIDAL rect_design(double F, double G, double x, double y)
{
    PYRAMIDAL h;
    h.K = std::pow(std::pow(10.0, G * 0.1) / 15.7497, 2.0);
    h.LA = 300.0 / (F * 1000.0);
    bool found;
    h.LE = rect_search(h.K, h.LA, x * 0.001, y * 0.001, &found);
    h.LH = h.K * h.LA * h.LA / h.LE;
    h.HA = std::sqrt(h.LH * 3.0 * h.LA);
    h.HB = std::sqrt(h.LE * 2.0 * h.LA);
    // Apex of the H-plane flare to the aperture, then less the part the
    // waveguide's broad side would fill.
    double R = h.LH * h.LH - h.HA * 0.25 * h.HA;
    h.AX = std::sqrt(R);
    h.AX = h.AX - h.AX * (x * 0.001) / h.HA;
    h.TE = h.LE - h.LE * (y * 0.001) / h.HB;
    h.TH = h.LH - h.LH * (x * 0.001) / h.HA;
    h.GC = 10 * std::log(h.HA * h.HB / (h.LA * h.LA)) / std::log(10) + 8.08;
    h.E3 = h.LA * 54.0 / h.HB;
    h.H3 = h.LA * 79.0 / h.HA;
    if (R <= 0)
        h.status = HORN_TOO_LOW;
    else if (!found)
        h.status = HORN_TOO_HIGH;
    else if (h.HA < x * 0.001 || h.HB < y * 0.001)
        // A guide too large for this gain: the flares would meet it behind
        // their apex, and the lengths come out negative.
        h.status = HORN_TOO_LOW;
    else if (!finite_all({h.HA, h.HB, h.AX, h.TE, h.TH, h.GC, h.E3, h.H3}))
        h.status = HORN_NOT_FINITE;
    else
        h.status = HORN_OK;
    return h;
}

double rect_gain(const PYRAMIDAL& h, double f)
{
    double LA = 300.0 / f;
    double U1 = std::sqrt(LA * h.LH) / h.HA;
    double U2 = 1.0 / std::sqrt(2.0);
    double S, C, SU, CU, SV, CV;
    SC_make_sub(&S, &C, (U1 + 1.0 / U1) * U2);
    CU = C;
    SU = S;
    SC_make_sub(&S, &C, (U1 - 1.0 / U1) * U2);
    CV = C;
    SV = S;
    SC_make_sub(&S, &C, h.HB / std::sqrt(LA * 2.0 * h.LE));
    double g = PI * 8.0 * h.LE * h.LH * (C * C + S * S);
    g = g * (((CU - CV) * (CU - CV) + (SU - SV) * (SU - SV)) / (h.HA * h.HB));
    return g;
}

int rect_func(double F, double G, int WG)
{
    WAVEGUIDE data;
    if (SchWvF(&data, WG) != 0) {
        con_printf("\nerror");
        return -1;
    }
    PYRAMIDAL h = rect_design(F, G, data.x, data.y);
    if (h.status != HORN_OK) {
        show_refusal(h.status, MSG_RECT_LOW);
        return 0;
    }

    con_printf("\n\n\n**************************************************");
    con_printf("\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    con_printf("\n使用する導波管の番号は   WRJ #%d", WG);
    con_printf("\n使用する導波管内寸       X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
    con_printf("\n**************  角型ホーンの設計 *****************");

    print_data[0] = h.HA * 1000;
    print_data[1] = h.HB * 1000;
    print_data[2] = h.AX * 1000;
    print_data[3] = h.TE * 1000;
    print_data[4] = h.TH * 1000;
    print_data[5] = h.GC;
    print_data[6] = h.E3;
    print_data[7] = h.H3;

    con_printf("\n\nホーンの開口寸法は  :");
    con_printf("\n A = %.2lf mm", h.HA * 1000);
    con_printf("\n B = %.2lf mm", h.HB * 1000);
    con_printf("\nホーンの軸方向の長さは  = %.2lf mm", h.AX * 1000);
    con_printf("\nＡ面に直角な長さは      = %.2lf mm", h.TE * 1000);
    con_printf("\nＢ面に直角な長さは      = %.2lf mm", h.TH * 1000);
    con_printf("\n計算によるゲインは      =%.2lf dB", h.GC);
    con_printf("\n\n3 dBダウンのビーム幅は  :");
    con_printf("\n垂直面 = %.0lf 度", h.E3);
    con_printf("\n水平面 = %.0lf 度", h.H3);

    char in_buff[100];
    con_printf("\n\nゲインの周波数特性を求めますか (Y/N) ");
    s_input(in_buff, 100);
    char T = in_buff[0];
    if (T == 'N' || T == 'n')
        return ask_print();

    double BL = ask_band("\n下限の周波数は   (GHz) ", F - 0.5, true);
    double BH = ask_band("\n上限の周波数は   (GHz) ", F + 0.5, false);
    BL_S = BL * 1000;
    BH_S = BH * 1000;

    con_printf("\n\n周波数範囲は  %.3lf から %.3lf GHz", BL, BH);
    con_printf("\n GHz    dB");
    con_printf("\n ---    --\n");
    for (int J = 0; J < 50; J++) {
        F_PRN[J] = BL_S + J * 50.0;
        F_PRN[J + 1] = -1.0;
        if (F_PRN[J] > BH_S)
            break;
        G_PRN[J] = rect_gain(h, F_PRN[J]);
        double dB = 10 * std::log(G_PRN[J]) / std::log(10);
        if (!std::isfinite(dB)) {
            // The row is not made: the table ends before it.
            F_PRN[J] = -1.0;
            con_printf("%s", MSG_ROW_NOT_FINITE);
            break;
        }
        con_printf("\n%5.3lf  %5.2lf", F_PRN[J] / 1000.0, dB);
        // A key pauses the table, ESC stops it.
        if (_kbhit()) {
            if (_getch() == 27)
                break;
            con_printf("\n何か押して下さい！");
            if (_getch() == 27)
                break;
        }
    }
    return ask_print() == 1 ? 2 : 0;
}

void rect_print(double F, double G, int WG)
{
    WAVEGUIDE data;
    if (SchWvF(&data, WG) != 0) {
        con_printf("\nerror");
        return;
    }
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    prn_printf("\r\n使用する導波管の番号は   WRJ #%d", WG);
    prn_printf("\r\n使用する導波管内寸       X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
    prn_printf("\r\n***************  角型ホーンの設計 ****************");
    prn_printf("\r\n\r\nホーンの開口寸法は  :");
    prn_printf("  A = %.2lf mm", print_data[0]);
    prn_printf("  B = %.2lf mm", print_data[1]);
    prn_printf("\r\nホーンの軸方向の長さは  = %.2lf mm", print_data[2]);
    prn_printf("\r\nＡ面に直角な長さは      = %.2lf mm", print_data[3]);
    prn_printf("\r\nＢ面に直角な長さは      = %.2lf mm", print_data[4]);
    prn_printf("\r\n計算によるゲインは      = %.2lf dB", print_data[5]);
    prn_printf("\r\n\r\n3 dBダウンのビーム幅は  :");
    prn_printf("\r\n垂直面 = %.0lf 度\r\n水平面 = %.0lf 度 \r\n", print_data[6], print_data[7]);
    // The four walls at full scale: aperture side, length at right angles
    // to it, waveguide side.
    prn_figure(
        horn_wall_template("角型ホーンの壁 Ａ面（2枚）", print_data[0], print_data[3], data.x));
    prn_figure(
        horn_wall_template("角型ホーンの壁 Ｂ面（2枚）", print_data[1], print_data[4], data.y));
}

void rect_f_print()
{
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n\r\n周波数範囲は  %.3lf から %.3lfGHz", BL_S / 1000.0, BH_S / 1000.0);
    prn_printf("\r\n GHz    dB");
    prn_printf("\r\n ---    --\r\n");
    for (int i = 0; i < 50; i++) {
        if (F_PRN[i] == -1.0 || F_PRN[i] > BH_S)
            break;
        prn_printf("%5.3lf  %5.2lf\r\n", F_PRN[i] / 1000.0, 10 * std::log(G_PRN[i]) / std::log(10));
    }
    prn_printf("\r\n");
}

// ---- conical horn -------------------------------------------------------------

double conical_throat(double F)
{
    const double te11 = 1.841184; // first zero of J1'
    return te11 * 0.299792458 * 1.2 / (std::numbers::pi * F);
}

// Only an overflow stops it: the conical horn has no waveguide to meet.
CONICAL conical_design(double F, double G)
{
    CONICAL h;
    h.LA = 300.0 / (F * 1000.0);
    h.C = std::pow(10.0, (G + 2.82) * 0.05) * h.LA;
    h.D = h.C / PI;
    h.L = h.D * h.D / (h.LA * 3.0);
    h.E3 = h.LA * 60.0 / h.D + 0.5;
    h.H3 = h.LA * 70.0 / h.D + 0.5;
    h.TD = conical_throat(F);
    h.status = finite_all({h.D, h.L, h.E3, h.H3}) ? HORN_OK : HORN_NOT_FINITE;
    return h;
}

int conical_func(double F, double G, int)
{
    CONICAL h = conical_design(F, G);
    if (h.status != HORN_OK) {
        con_printf("%s", MSG_NOT_FINITE);
        return 0;
    }
    con_printf("\n\n\n**************************************************");
    con_printf("\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    con_printf("\n*********  円錐型(コニカルホーン)の設計 **********");
    con_printf("\n\n開口面の直径は  = %.2lf mm", h.D * 1000.0);
    con_printf("\n斜面の長さは    = %.2lf mm", h.L * 1000.0);
    con_printf("\n\n3dB ダウンのビーム幅は ");
    con_printf("\n        垂直面    = %.2lf 度", h.E3);
    con_printf("\n        水平面    = %.2lf 度\n\n", h.H3);
    return ask_print();
}

void conical_print(double F, double G, int)
{
    CONICAL h = conical_design(F, G);
    if (h.status != HORN_OK) {
        con_printf("%s", MSG_NOT_FINITE);
        return;
    }
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    prn_printf("\r\n*********  円錐型(コニカルホーン)の設計 **********");
    prn_printf("\r\n\r\n開口面の直径は    = %.2lf mm", h.D * 1000.0);
    prn_printf("\r\n斜面の長さは      = %.2lf mm", h.L * 1000.0);
    prn_printf("\r\n\r\n3dB ダウンのビーム幅は ");
    prn_printf("\r\n垂直面 = %.0lf 度\r\n水平面 = %.0lf 度 \r\n", h.E3, h.H3);
    // The flat pattern of the cone, down to its single-mode throat.
    prn_figure(cone_template(h.D * 1000.0, h.L * 1000.0, h.TD * 1000.0));
}

// ---- sectoral horns -----------------------------------------------------------

namespace
{

void sectoral_status(SECTORAL& h, double flared, double side)
{
    if (flared < side)
        h.status = HORN_TOO_LOW;
    else if (!finite_all({h.HA, h.HB, h.AX, h.TE, h.TH, h.GD}))
        h.status = HORN_NOT_FINITE;
    else
        h.status = HORN_OK;
}

// The gain limit of both sectoral horns: true (and the message) above it.
bool above_limit(double G)
{
    if (G > 10.0) {
        con_printf("\n\n*** %.0lfＤＢ以上の計算はできません。***", 10.0);
        return true;
    }
    return false;
}

} // namespace

SECTORAL Ehorn_design(double F, double G, double x, double y)
{
    SECTORAL h;
    h.LA = 300.0 / (F * 1000.0);
    h.HB = h.LA * h.LA * std::pow(10.0, (G - 9.08) * 0.1) / (x * 0.001);
    h.HA = x * 0.001;
    h.LS = std::sqrt(h.HB * 0.5 * h.HB / h.LA);
    h.AX = std::sqrt(h.LS * h.LS - h.HB * 0.25 * h.HB);
    // Only the part from where the flare is as wide as the guide's y.
    h.AX = h.AX - (y * 0.001) * h.AX / h.HB;
    h.TE = h.LS - (y * 0.001) * h.LS / h.HB;
    h.TH = h.AX;
    double S, C;
    double Z = h.HB / std::sqrt(h.LA * 2.0 * h.LS);
    SC_make_sub(&S, &C, Z);
    h.GC = h.HA * 64.0 * h.LS * (C * C + S * S) / (PI * h.LA * h.HB);
    h.GD = 10 * std::log(h.GC) / std::log(10.0);
    sectoral_status(h, h.HB, y * 0.001);
    return h;
}

SECTORAL Hhorn_design(double F, double G, double x, double y)
{
    SECTORAL h;
    h.LA = 300.0 / (F * 1000.0);
    h.HA = h.LA * h.LA * std::pow(10.0, (G - 9.08) * 0.1) / (y * 0.001);
    h.HB = y * 0.001;
    h.LS = std::sqrt(h.HA * 0.333333 * h.HA / h.LA);
    h.AX = std::sqrt(h.LS * h.LS - h.HA * 0.25 * h.HA);
    // Only the part from where the flare is as wide as the guide's x.
    h.AX = h.AX - (x * 0.001) * h.AX / h.HA;
    h.TH = h.LS - (x * 0.001) * h.LS / h.HA;
    h.TE = h.AX;
    double U1 = std::sqrt(h.LA * h.LS) / h.HA;
    double U2 = 1.0 / std::sqrt(2.0);
    double S, C;
    double Z = (1.0 / U1 + U1) * U2;
    SC_make_sub(&S, &C, Z);
    double SU = S, CU = C;
    Z = (U1 - 1.0 / U1) * U2;
    SC_make_sub(&S, &C, Z);
    h.GC = PI * 4.0 * h.HB * h.LS * ((CU - C) * (CU - C) + (SU - S) * (SU - S)) / (h.LA * h.HA);
    h.GD = 10 * std::log(h.GC) / std::log(10);
    sectoral_status(h, h.HA, x * 0.001);
    return h;
}

namespace
{

// The sectoral horn that design makes for F, G on WRJ-WG, with its guide.
// False after the screen has said why there is none: "\nerror" for a number
// the table does not hold (*refused = -1), or the refusal of a design
// without figures (*refused = 0).
bool sectoral_for(SECTORAL (*design)(double, double, double, double), double F, double G, int WG,
                  WAVEGUIDE* data, SECTORAL* h, int* refused)
{
    if (SchWvF(data, WG) != 0) {
        con_printf("\nerror");
        *refused = -1;
        return false;
    }
    *h = design(F, G, data->x, data->y);
    if (h->status != HORN_OK) {
        show_refusal(h->status, MSG_SECT_LOW);
        *refused = 0;
        return false;
    }
    return true;
}

} // namespace

int Ehorn_func(double F, double G, int WG)
{
    if (above_limit(G))
        return 0;
    WAVEGUIDE data;
    SECTORAL h;
    int refused;
    if (!sectoral_for(Ehorn_design, F, G, WG, &data, &h, &refused))
        return refused;
    con_printf("\n\n\n**************************************************");
    con_printf("\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    con_printf("\n使用する導波管の番号は   WRJ #%d", WG);
    con_printf("\n使用する導波管内寸       X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
    con_printf("\n*************  扇形Ｅ面型ホーンの設計 ************");
    con_printf("\nホーンの開口面の寸法は");
    con_printf("\n  A = %.2lf mm", h.HA * 1000.0);
    con_printf("\n  B = %.2lf mm", h.HB * 1000.0);
    con_printf("\nホーンの長さは  = %.2lf mm", h.AX * 1000.0);
    con_printf("\nＡ面に直角な長さは   = %.2lf mm", h.TE * 1000.0);
    con_printf("\nＢ面に直角な長さは   = %.2lf mm", h.TH * 1000.0);
    con_printf("\n\n得られるゲインは  %.2lf dB\n\n", h.GD);
    return ask_print();
}

void Ehorn_print(double F, double G, int WG)
{
    WAVEGUIDE data;
    SECTORAL h;
    int refused;
    if (!sectoral_for(Ehorn_design, F, G, WG, &data, &h, &refused))
        return;
    prn_printf("\r\n\r\n\r\n\r\n");
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    prn_printf("\r\n使用する導波管の番号は   WRJ #%d", WG);
    prn_printf("\r\n使用する導波管内寸       X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
    prn_printf("\r\n*************  扇形Ｅ面型ホーンの設計 ************");
    prn_printf("\r\n\r\nホーンの開口面の寸法は");
    prn_printf("\r\n A = %.2lf mm", h.HA * 1000.0);
    prn_printf("\r\n B = %.2lf mm", h.HB * 1000.0);
    prn_printf("\r\n\r\nホーンの長さは         = %.2lf mm", h.AX * 1000.0);
    prn_printf("\r\nＡ面に直角な長さは   = %.2lf mm", h.TE * 1000.0);
    prn_printf("\r\nＢ面に直角な長さは   = %.2lf mm", h.TH * 1000.0);
    prn_printf("\r\n\r\n得られるゲインは  %.2lf dB\r\n", h.GD);
    // Broad walls flat (A = the guide's x), narrow walls flared.
    prn_figure(horn_wall_template("扇形Ｅ面型ホーンの壁 Ａ面（2枚）", h.HA * 1000.0, h.TE * 1000.0,
                                  data.x));
    prn_figure(horn_wall_template("扇形Ｅ面型ホーンの壁 Ｂ面（2枚）", h.HB * 1000.0, h.TH * 1000.0,
                                  data.y));
}

int Hhorn_func(double F, double G, int WG)
{
    if (above_limit(G))
        return 0;
    WAVEGUIDE data;
    SECTORAL h;
    int refused;
    if (!sectoral_for(Hhorn_design, F, G, WG, &data, &h, &refused))
        return refused;
    con_printf("\n\n\n**************************************************");
    con_printf("\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    con_printf("\n使用する導波管の番号は   WRJ #%d", WG);
    con_printf("\n使用する導波管内寸       X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
    con_printf("\n*************  扇形Ｈ面型ホーンの設計 ************");
    con_printf("\nホーンの開口面の寸法は");
    con_printf("\n  A = %.2lf mm", h.HA * 1000.0);
    con_printf("\n  B = %.2lf mm", h.HB * 1000.0);
    con_printf("\n\nホーンの長さは        = %.2lf mm", h.AX * 1000.0);
    con_printf("\nＢ面に直角な長さは    = %.2lf mm", h.TH * 1000.0);
    con_printf("\nＡ面に直角な長さは    = %.2lf mm", h.TE * 1000.0);
    con_printf("\n\n得られるゲインは %.2lf dB\n\n", h.GD);
    return ask_print();
}

void Hhorn_print(double F, double G, int WG)
{
    WAVEGUIDE data;
    SECTORAL h;
    int refused;
    if (!sectoral_for(Hhorn_design, F, G, WG, &data, &h, &refused))
        return;
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
    prn_printf("\r\n使用する導波管の番号は   WRJ #%d", WG);
    prn_printf("\r\n使用する導波管内寸       X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
    prn_printf("\r\n*************  扇形Ｈ面型ホーンの設計 ************");
    prn_printf("\r\n\r\nホーンの開口面の寸法は :");
    prn_printf("\r\n A = %.2lf mm", h.HA * 1000.0);
    prn_printf("\r\n B = %.2lf mm", h.HB * 1000.0);
    prn_printf("\r\n\r\nホーンの長さは         = %.2lf mm", h.AX * 1000.0);
    prn_printf("\r\nＢ面に直角な長さは   = %.2lf mm", h.TH * 1000.0);
    prn_printf("\r\nＡ面に直角な長さは   = %.2lf mm", h.TE * 1000.0);
    prn_printf("\r\n\r\n得られるゲインは %.2lf dB\r\n", h.GD);
    // Broad walls flared, narrow walls flat (B = the guide's y).
    prn_figure(horn_wall_template("扇形Ｈ面型ホーンの壁 Ａ面（2枚）", h.HA * 1000.0, h.TE * 1000.0,
                                  data.x));
    prn_figure(horn_wall_template("扇形Ｈ面型ホーンの壁 Ｂ面（2枚）", h.HB * 1000.0, h.TH * 1000.0,
                                  data.y));
}

// ---- dialog -------------------------------------------------------------------

int get_WGNo(double F)
{
    WAVEGUIDE data;
    char in_buff[100];
    int WG;
    if (SchWvNo(&data, F) == 0) {
        con_printf("%d", data.No);
        WG = data.No;
        con_printf("\n**************************************************");
        con_printf("\n使用する導波管の番号は  WRJ #%d", WG);
        con_printf("\n使用する導波管内寸  X=%.2lfmm  Y=%.2lfmm", data.x, data.y);
        con_printf("\nF = %5.2lf  から %5.2lfGHz\n", data.l_f, data.h_f);
        con_printf("\n此れで良いでしょうか    (Y/N)");
        s_input(in_buff, 100);
        if (in_buff[0] == 27)
            return -1;
        if (is_yes(in_buff) || in_buff[0] == 0)
            return WG;
    } else {
        // No band holds F: the user picks from the listing, Enter proposes nothing.
        con_printf("%s", MSG_NO_GUIDE);
    }
    for (;;) {
        con_printf("\n**************************************************");
        w_guide_out();
        con_printf("\n\n使用する導波管の番号は (DfaultはENT)  WRJ #");
        int ret = s_input(in_buff, 100);
        if (ret == 0) {
            if (SchWvNo(&data, F) != 0)
                continue;
            con_printf("%d", data.No);
            WG = data.No;
        } else if (in_buff[0] == 27) {
            return -1;
        } else {
            WG = str_to_int(in_buff);
            if (SchWvF(&data, WG) != 0) {
                con_printf("\n\n該当する導波管＃はありません");
                continue;
            }
        }
        con_printf("\n此れで良いでしょうか    (Y/N)");
        s_input(in_buff, 100);
        if (in_buff[0] == 27)
            return -1;
        if (is_yes(in_buff) || in_buff[0] == 0)
            return WG;
    }
}

void horn()
{
    double F = 0, G = 0;
    double F_in = 10.0, G_in = 10.0;
    int WG = -1;
    char in_buff[100];
    for (;;) {
        con_printf("\n\n\n************** ホーン・アンテナの設計  ****************\n\n");
        con_printf("\nホーン・アンテナのパラメーター入力");
        con_printf("\n    ESC で終了\n");
        // A frequency of 0 or less has no wavelength: asked again.
        for (;;) {
            con_printf("\n使用する周波数は  GHz ");
            int ret = s_input(in_buff, 100);
            if (in_buff[0] == 27)
                return;
            if (ret == 0) {
                F = F_in;
                con_printf("%.3lf", F);
                break;
            }
            double v = str_to_double(in_buff);
            if (v > 0) {
                F = v;
                F_in = F;
                break;
            }
            con_printf("%s", MSG_NOT_POSITIVE);
        }
        con_printf("\n   設計する利得は  dB ");
        int ret = s_input(in_buff, 100);
        if (in_buff[0] == 27)
            return;
        if (ret != 0) {
            G = str_to_double(in_buff);
            G_in = G;
        } else {
            G = G_in;
            con_printf("%.2lf", G);
        }
        con_printf("\n此れで良いでしょうか    (Y/N)");
        s_input(in_buff, 100);
        if (in_buff[0] == 27)
            return;
        if (in_buff[0] == 'N' || in_buff[0] == 'n')
            continue;

        int i;
        do {
            con_printf("\n**************************************************");
            con_printf("\n周波数は  %.3lfGHz        利得は  %.1lfdB ", F, G);
            con_printf("\n***************** ホーンの形式 ********************");
            con_printf("\n\n          1: 角型");
            con_printf("\n          2: 円錐型");
            con_printf("\n          3: 扇形Ｅ面型");
            con_printf("\n          4: 扇形Ｈ面型");
            con_printf("\n          9: パラメータ再設定");
            con_printf("\n型式を選択して下さい。    ESC で終了: ");
            s_input(in_buff, 100);
            if (in_buff[0] == 27)
                return;
            i = str_to_int(in_buff);
            if (i == 1 || i == 3 || i == 4) {
                WG = get_WGNo(F);
                if (WG == -1)
                    continue;
                if (i == 1)
                    ret = rect_func(F, G, WG);
                else if (i == 3)
                    ret = Ehorn_func(F, G, WG);
                else
                    ret = Hhorn_func(F, G, WG);
                if (ret != 0) {
                    if (i == 1)
                        rect_print(F, G, WG);
                    else if (i == 3)
                        Ehorn_print(F, G, WG);
                    else
                        Hhorn_print(F, G, WG);
                }
                if (i == 1 && ret == 2)
                    rect_f_print();
                if (ret != 0) {
                    prn_printf("\f");
                    prn_end_report();
                }
            } else if (i == 2) {
                ret = conical_func(F, G, WG);
                if (ret != 0) {
                    conical_print(F, G, WG);
                    prn_printf("\f");
                    prn_end_report();
                }
            }
        } while (i != 9);
    }
}

} // namespace tazu
