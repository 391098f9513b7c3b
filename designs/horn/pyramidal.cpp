// The optimum-gain pyramidal horn: design equation, slant-length search,
// gain over a band, the dialog routine and the printer reports.
#include "designs/horn/pyramidal.h"

#include "designs/templates.h"
#include "shell/numbers.h"
#include "shell/prompts.h"

#include <cmath>

namespace tazu
{

const char* const MSG_RECT_LOW =
    "\n\n*** 利得が低すぎて、この導波管では角型ホーンを設計できません。***";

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

const char* band_refusal(double v, bool lower)
{
    if (lower && v <= 0)
        return MSG_NOT_POSITIVE;
    if (!std::isfinite(v * 1000.0))
        return "\n*** 周波数が大きすぎます。***";
    return nullptr;
}

GAIN_TABLE rect_table(const PYRAMIDAL& h, double BL, double BH)
{
    GAIN_TABLE t{};
    t.BL = BL * 1000;
    t.BH = BH * 1000;
    t.rows = 0;
    t.not_finite = false;
    for (; t.rows < GAIN_ROWS; t.rows++) {
        GAIN_ROW& r = t.row[t.rows];
        r.f = t.BL + t.rows * 50.0;
        if (r.f > t.BH)
            break;
        r.gain = rect_gain(h, r.f);
        r.dB = 10 * std::log(r.gain) / std::log(10);
        if (!std::isfinite(r.dB)) {
            t.not_finite = true;
            break;
        }
    }
    t.cut = t.rows == GAIN_ROWS && t.BL + GAIN_ROWS * 50.0 <= t.BH;
    return t;
}

PyramidalRecord pyramidal_record(double F, double G, const WAVEGUIDE& guide)
{
    return {F, G, guide, rect_design(F, G, guide.x, guide.y)};
}

Shapes pyramidal_figures(const PyramidalRecord& r)
{
    // The four walls at full scale: aperture side, length at right angles
    // to it, waveguide side.
    const PYRAMIDAL& h = r.h;
    const WAVEGUIDE& guide = r.guide;
    const char* set = "horn-pyramidal";
    const HornBody body{
        set,         guide.x,     guide.y, h.HA * 1000,
        h.HB * 1000, h.AX * 1000, false,   rect_feed(r.F, guide.x, guide.y, guide.No)};
    return {{as_part(horn_wall_template("角型ホーンの壁 Ａ面（2枚）", h.HA * 1000, h.TE * 1000,
                                        guide.x),
                     set, "wall-a"),
             as_part(horn_wall_template("角型ホーンの壁 Ｂ面（2枚）", h.HB * 1000, h.TH * 1000,
                                        guide.y),
                     set, "wall-b"),
             flange_template(body)},
            {body}};
}

const char* const MSG_ROW_NOT_FINITE = "\n*** この周波数では計算できません。***";

namespace
{

// Reads one end of the band (GHz) behind prompt; Enter takes def and shows
// it, ESC reads as 0.  A value that band_refusal refuses is asked again.
double ask_band(const char* prompt, double def, bool lower)
{
    double v;
    ask_number_until(prompt, {"%.3lf", false}, def, &v,
                     [lower](double x) { return band_refusal(x, lower); });
    return v;
}

// Lists the table's rows; a key pauses the listing, ESC stops it.  Returns
// how many rows were shown.
int show_table(double BL, double BH, const GAIN_TABLE& t)
{
    con_printf("\n\n周波数範囲は  %.3lf から %.3lf GHz", BL, BH);
    con_printf("\n GHz    dB");
    con_printf("\n ---    --\n");
    for (int J = 0; J < t.rows; J++) {
        con_printf("\n%5.3lf  %5.2lf", t.row[J].f / 1000.0, t.row[J].dB);
        if (pause_or_stop({"\n何か押して下さい！", true, _getch}))
            return J + 1;
    }
    if (t.not_finite)
        con_printf("%s", MSG_ROW_NOT_FINITE);
    return t.rows;
}

} // namespace

void rect_show(Stream s, const PYRAMIDAL& h)
{
    bool paper = s == PRINTER;
    const char* nl = paper ? "\r\n" : "\n";
    const char* side = paper ? "  " : "\n "; // before each side of the aperture
    stream_printf(s, "%s%sホーンの開口寸法は  :", nl, nl);
    stream_printf(s, "%sA = %.2lf mm", side, h.HA * 1000);
    stream_printf(s, "%sB = %.2lf mm", side, h.HB * 1000);
    stream_printf(s, "%sホーンの軸方向の長さは  = %.2lf mm", nl, h.AX * 1000);
    stream_printf(s, "%sＡ面に直角な長さは      = %.2lf mm", nl, h.TE * 1000);
    stream_printf(s, "%sＢ面に直角な長さは      = %.2lf mm", nl, h.TH * 1000);
    stream_printf(s, "%s計算によるゲインは      =%s%.2lf dB", nl, paper ? " " : "", h.GC);
    stream_printf(s, "%s%s3 dBダウンのビーム幅は  :", nl, nl);
    stream_printf(s, "%s垂直面 = %.0lf 度", nl, h.E3);
    stream_printf(s, "%s水平面 = %.0lf 度%s", nl, h.H3, paper ? " \r\n" : "");
}

int rect_func(double F, double G, int WG, PyramidalShown* shown,
              const Steps<PyramidalRecord>& steps)
{
    WAVEGUIDE guide;
    if (!horn_guide(WG, &guide))
        return -1;
    PyramidalShown made{pyramidal_record(F, G, guide), {}};
    const PYRAMIDAL& h = made.r.h;
    if (h.status != HORN_OK) {
        con_printf("%s", horn_refusal(h.status, MSG_RECT_LOW).c_str());
        return 0;
    }
    horn_heading(SCREEN, F, G, &guide);
    con_printf("\n**************  角型ホーンの設計 *****************");
    rect_show(SCREEN, h);

    // Anything but N or n, Enter and ESC too, asks for the table.
    if (ask_yes_no("\n\nゲインの周波数特性を求めますか (Y/N) ", {YesNo::N_IS_NO, false}) ==
        Reply::NO) {
        if (shown)
            *shown = made;
        design_shown(steps, made.r);
        return ask_print() ? 1 : 0;
    }

    double BL = ask_band("\n下限の周波数は   (GHz) ", F - 0.5, true);
    double BH = ask_band("\n上限の周波数は   (GHz) ", F + 0.5, false);
    made.table = rect_table(h, BL, BH);
    made.table.rows = show_table(BL, BH, made.table);
    if (shown)
        *shown = made;
    design_shown(steps, made.r);
    return ask_print() ? 2 : 0;
}

void rect_report(const PyramidalRecord& r)
{
    horn_heading(PRINTER, r.F, r.G, &r.guide);
    prn_printf("\r\n***************  角型ホーンの設計 ****************");
    rect_show(PRINTER, r.h);
    for (const Figure& f : pyramidal_figures(r).figures)
        prn_figure(f);
}

void rect_table_print(const GAIN_TABLE& t)
{
    prn_printf("\r\n**************************************************");
    prn_table(TableMark::TITLE);
    prn_printf("\r\n\r\n周波数範囲は  %.3lf から %.3lfGHz", t.BL / 1000.0, t.BH / 1000.0);
    prn_table(TableMark::COLUMNS);
    prn_printf("\r\n GHz    dB");
    prn_printf("\r\n ---    --\r\n");
    prn_table(TableMark::ROWS);
    for (int i = 0; i < t.rows; i++)
        prn_printf("%5.3lf  %5.2lf\r\n", t.row[i].f / 1000.0, t.row[i].dB);
    prn_table(TableMark::END);
    prn_printf("\r\n");
}

} // namespace tazu
