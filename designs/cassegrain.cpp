#include "designs/cassegrain.h"

#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/line_input.h"

#include <cmath>
#include <cstdio>

namespace tazu
{

CASSEG casseg_calc(double F, double D, double FRD, double FVD, double DD)
{
    CASSEG g;
    g.WL = 300.0 / F;
    g.FR = FRD * D;
    g.CCR = D * D / (16 * g.FR);
    g.FV = D * FVD;
    g.CV = D * D / (g.FV * 16.0);
    // The sub-reflector's rim lies on the line from the real focus to the
    // main rim and on the line from the feed point to the virtual rim.
    g.M = (g.FR - g.CCR) * DD / D;
    g.L = (g.FV - g.CV) * DD / D;
    // L + M is the distance between the foci; e = (FV + FR) / (FV - FR).
    g.AA = 0.5 * (g.L + g.M) * (g.FV - g.FR) / (g.FV + g.FR);
    g.E = 0.5 * (g.L + g.M) / g.AA;
    g.XX = std::sqrt(g.AA * g.AA);
    g.feed = g.FR - (g.L + g.M);
    g.vertex = g.FR - (g.L + g.M) / 2 + g.XX;
    g.rim_sag = std::sqrt(g.AA * g.AA + (0.25 * DD * DD) / (g.E * g.E - 1)) - g.XX;
    // The rim has the largest sag, so finite figures here keep every
    // profile row finite too.
    const double figures[] = {g.WL, g.FR, g.CCR, g.FV,   g.CV,     g.M,      g.L,
                              g.AA, g.E,  g.XX,  g.feed, g.vertex, g.rim_sag};
    g.finite = g.E * g.E - 1 > 0;
    for (double v : figures)
        g.finite = g.finite && std::isfinite(v);
    return g;
}

double casseg_sag(const CASSEG& g, double ii)
{
    double XZ = std::sqrt(g.AA * g.AA + ii * ii / (g.E * g.E - 1));
    return XZ - g.XX;
}

int casseg_rows(double DD, double S, int limit)
{
    int n = 0;
    // Counted on the printed listing's bound, which may hold one row more
    // than the screen's; a step lost in ii's rounding ends at the limit.
    for (double ii = 0; ii <= 0.495 * DD && n <= limit; ii += S)
        n++;
    return n;
}

CASSEG_HORN casseg_horn(double WL, const FEEDHORN& data, double A1_X, double B1_X)
{
    CASSEG_HORN h;
    h.AA_X = WL * data.h_x;
    h.BB_X = WL * data.h_y;
    h.LL_X = std::pow(h.AA_X, 2.0) / WL;
    h.A1_X = A1_X;
    h.B1_X = B1_X;
    h.A2 = (h.AA_X - h.A1_X) / 2.0;
    h.B2 = (h.BB_X - h.B1_X) / 2.0;
    h.CC = std::sqrt(h.A2 * h.A2 + h.B2 * h.B2);
    h.HH = (1 - h.A1_X / h.AA_X) * h.LL_X;
    h.h = std::sqrt(h.HH * h.HH + h.CC * h.CC);
    return h;
}

namespace
{

const int MAX_ROWS = 10000;

const char* const MSG_EXTREME = "\n*** 値が極端すぎて計算できません。***";
const char* const MSG_GEOMETRY = "\n*** この組み合わせでは副反射鏡を計算できません。***";
const char* const MSG_ROWS = "\n*** 10000 行を超えます。もっと大きな値を入れて下さい。***";

enum Answer { ESCAPED, TYPED, KEPT };

// Reads a line into in_buff behind a prompt already shown.  ESC as its first
// byte leaves when the prompt is an exit; a typed line gives its number; an
// empty one takes def and shows it with the echo format.
Answer read_number(char* in_buff, bool exits, const char* echo, double def, double* v)
{
    int ret = s_input(in_buff, 100);
    if (exits && in_buff[0] == 27)
        return ESCAPED;
    if (ret != 0) {
        *v = str_to_double(in_buff);
        return TYPED;
    }
    *v = def;
    con_printf(echo, def);
    return KEPT;
}

// Proposes the guide in *data1 and lets the user keep it or pick another by
// its WRJ number.  False when the user leaves with ESC.
bool choose_waveguide(char* in_buff, WAVEGUIDE* data1, int* WG_in)
{
    int WG = data1->No;
    for (;;) {
        con_printf("\n\n使用する導波管の番号は  WRJ #%d", WG);
        con_printf("\n\n使用する導波管内寸  X=%.2lfmm  Y=%.2lfmm", data1->x, data1->y);
        con_printf("\n此れで良いでしょうか    (Y/N)     ESCで再入力 ");
        int ret = s_input(in_buff, 100);
        if (in_buff[0] == 27)
            return false;
        if (in_buff[0] == 'Y' || in_buff[0] == 'y' || ret == 0)
            return true;
        w_guide_out();
        for (;;) {
            con_printf("\r\n\r\n使用する導波管の＃を入れて下さい  WRJ #");
            if (s_input(in_buff, 100) != 0) {
                WG = str_to_int(in_buff);
                *WG_in = WG;
            } else {
                WG = *WG_in;
                con_printf("%d\n", WG);
            }
            if (SchWvF(data1, WG) == 0)
                break;
            con_printf("\n\n該当する導波管＃はありません");
        }
        WG = data1->No;
        *WG_in = WG;
    }
}

void print_report(double F, double D, double FRD, double FVD, double DD, double S, const CASSEG& g,
                  int WG, const CASSEG_HORN& h)
{
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n              カセグレンアンテナの計算");
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n使用する周波数は %.3lf GHz  \r\n", F);
    prn_printf("\r\nパラボラの直径は %5.2lfmm", D);
    prn_printf("\r\n焦点距離／直径は  F/D   %5.2lf", FRD);
    prn_printf("\r\n仮想パラボラの  F/D 比は%5.2lf", FVD);
    prn_printf("\r\n副反射鏡の直径は  %.2lf mm", DD);
    prn_printf("\r\n一次放射器の中心は ");
    prn_printf("\r\nパラボラの底面から%.2lf mm", g.feed);
    prn_printf("\r\n\r\n副反射鏡のプロフィールの計算 ");
    prn_printf("\r\n\r\n中心からの寸法 X mm  距離 Y mm ");
    for (double ii = 0; ii <= 0.495 * DD; ii += S)
        prn_printf("\r\n      %13.2lf%13.2lf", ii, casseg_sag(g, ii));
    prn_printf("\r\n      %13.2lf%13.2lf", 0.5 * DD, g.rim_sag);
    prn_printf("\r\n パラボラの底面から副反射鏡まで  %5.2lfmm", g.vertex);
    prn_printf("\r\n\r\n使用する導波管の番号は   WRJ%d", WG);
    prn_printf("\r\n\r\n使用する導波管内寸  X=%5.2lfmm Y=%5.2lfmm", h.A1_X, h.B1_X);
    prn_printf("\r\n\r\nフィードホーンの開口寸法　Ａ，Ｂ  は %5.1lfmm %5.1lfmm", h.AA_X, h.BB_X);
    prn_printf("\r\n\r\n板取り寸法は　底辺     最小高さ 上辺 は");
    prn_printf("\r\n              %5.1lfmm  %5.1lfmm  %5.2lfmm", h.AA_X, h.h, h.A1_X);
    prn_printf("\r\n              %5.1lfmm  %5.1lfmm  %5.2lfmm\r\n\f", h.BB_X, h.h, h.B1_X);
    // Full-scale templates: the sub-reflector's profile card, and the horn's
    // walls from their corner edge h (a face is a little lower than h).
    prn_figure(subreflector_template(DD, g.AA, g.E));
    prn_figure(horn_wall_from_edge("フィードホーンの壁 Ａ面（2枚）", h.AA_X, h.h, h.A1_X));
    prn_figure(horn_wall_from_edge("フィードホーンの壁 Ｂ面（2枚）", h.BB_X, h.h, h.B1_X));
    prn_end_report();
}

std::string printed(const char* fmt, double v)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

} // namespace

std::string casseg_refusal(double F, double D, double FRD, double FVD, double DD)
{
    if (F <= 0)
        return MSG_NOT_POSITIVE;
    if (!std::isfinite(3 * (300.0 / F)))
        return MSG_EXTREME;
    if (D <= 0)
        return MSG_NOT_POSITIVE;
    if (FRD < 0)
        return MSG_NEGATIVE;
    if (FVD <= 0)
        return MSG_NOT_POSITIVE;
    if (!(FVD > FRD))
        return printed("\n*** 仮想パラボラの F/Dは%lf以上に設定して下さい。***", FRD);
    if (DD <= 0)
        return MSG_NOT_POSITIVE;
    if (!casseg_calc(F, D, FRD, FVD, DD).finite)
        return MSG_GEOMETRY;
    return "";
}

std::string casseg_step_refusal(double DD, double S)
{
    if (S <= 0)
        return MSG_NOT_POSITIVE;
    if (casseg_rows(DD, S, MAX_ROWS) > MAX_ROWS)
        return MSG_ROWS;
    return "";
}

std::string casseg_feed(double F, double FVD, int WG, FEEDHORN* data, WAVEGUIDE* guide)
{
    if (SchFeHn(data, FVD) != 0)
        return printed("\n**** error %lf", FVD);
    if (WG == 0 && SchWvNo(guide, F) != 0)
        return printed("\n**** error  F %lf", F);
    if (WG != 0 && SchWvF(guide, WG) != 0)
        return "\n\n該当する導波管＃はありません";
    return "";
}

void casseg_print(double F, double D, double FRD, double FVD, double DD, double S, int WG)
{
    FEEDHORN data;
    WAVEGUIDE guide;
    if (!casseg_feed(F, FVD, WG, &data, &guide).empty())
        return;
    const CASSEG g = casseg_calc(F, D, FRD, FVD, DD);
    print_report(F, D, FRD, FVD, DD, S, g, guide.No, casseg_horn(g.WL, data, guide.x, guide.y));
}

void casseg()
{
    char in_buff[100];
    double F_in = 10.0;
    double D_in = 600.0;
    double FRD_in = 0.3;
    double X_in = 288.0;
    double FVD_in = 1.0;
    double DD_in = 120.0;
    double S_in = 5.0;
    int WG_in = 0;

    for (;;) {
        double F, D, FRD, X, FVD, DD, S;
        Answer a;
        con_printf("\n\n\n************** カセグレンアンテナ　設計  ****************\n\n");
        con_printf("\nカセグレンアンテナのパラメーター入力");
        con_printf("\n    ESC で終了\n");

        for (;;) {
            con_printf("\n使用する周波数は  GHz ");
            if (read_number(in_buff, true, "%.3lf\n", F_in, &F) == ESCAPED)
                return;
            if (F <= 0)
                con_printf("%s", MSG_NOT_POSITIVE);
            else if (!std::isfinite(3 * (300.0 / F))) // the wavelength and its hint
                con_printf("%s", MSG_EXTREME);
            else
                break;
        }
        F_in = F;

        for (;;) {
            con_printf("\nパラボラの直径は   mm ");
            if (read_number(in_buff, true, "%.2lf\n", D_in, &D) == ESCAPED)
                return;
            if (D > 0)
                break;
            con_printf("%s", MSG_NOT_POSITIVE);
        }
        D_in = D;

        for (;;) {
            con_printf("\n焦点距離／直径  F/D   比は　　不明の時は <0> ");
            a = read_number(in_buff, true, "%.2lf\n", FRD_in, &FRD);
            if (a == ESCAPED)
                return;
            if (FRD >= 0)
                break;
            con_printf("%s", MSG_NEGATIVE);
        }
        if (a == TYPED && FRD == 0.0) {
            // Unknown F/D: from the depth at the rim, X = D^2 / (16 f).
            for (;;) {
                con_printf("\nパラボラの深さを入れて下さい     mm ");
                if (read_number(in_buff, true, "%.2lf\n", X_in, &X) == ESCAPED)
                    return;
                if (X <= 0) {
                    con_printf("%s", MSG_NOT_POSITIVE);
                    continue;
                }
                FRD = D / X / 16.0;
                if (std::isfinite(FRD) && FRD > 0)
                    break;
                con_printf("%s", MSG_EXTREME);
            }
            X_in = X;
        }
        FRD_in = FRD;

        for (;;) {
            con_printf("\n仮想パラボラの　F/D 比は　( F/D>%.2lf)", FRD);
            if (read_number(in_buff, true, "%.2lf\n", FVD_in, &FVD) == ESCAPED)
                return;
            if (FVD <= 0) {
                con_printf("%s", MSG_NOT_POSITIVE);
                continue;
            }
            FVD_in = FVD;
            if (FVD > FRD)
                break;
            con_printf("\n*** 仮想パラボラの F/Dは%lf以上に設定して下さい。***", FRD);
        }

        for (;;) {
            con_printf("\n\n 副反射鏡の直径は %.0lf mm", 3 * (300.0 / F));
            con_printf(" < D > %.0lfmm ", D * 0.2);
            if (read_number(in_buff, true, "%.0lf\n", DD_in, &DD) == ESCAPED)
                return;
            if (DD > 0)
                break;
            con_printf("%s", MSG_NOT_POSITIVE);
        }
        con_printf("\n\n副反射鏡の直径は  %.2lf mm", DD);
        const CASSEG g = casseg_calc(F, D, FRD, FVD, DD);
        if (!g.finite) {
            con_printf("%s", MSG_GEOMETRY);
            continue;
        }
        DD_in = DD;

        con_printf("\n\n一次放射器の中心は ");
        con_printf("\nパラボラの底面から%.2lf mm", g.feed);

        con_printf("\n\n副反射鏡の寸法計算   ");
        for (;;) {
            con_printf("\n\n中心から何ｍｍおきに計算しますか  ");
            read_number(in_buff, false, "%.2lf\n", S_in, &S);
            if (S <= 0)
                con_printf("%s", MSG_NOT_POSITIVE);
            else if (casseg_rows(DD, S, MAX_ROWS) > MAX_ROWS)
                con_printf("%s", MSG_ROWS);
            else
                break;
        }
        S_in = S;

        con_printf("\n\n副反射鏡のプロフィールの計算 ");
        con_printf("\n\n中心からの寸法 X mm  距離 Y mm ");
        for (double ii = 0; ii < 0.495 * DD; ii += S) {
            if (_kbhit()) {
                std_getchar();
                con_printf("\nなにか押して下さい");
                std_getchar();
            }
            con_printf("\n     %13.2lf %13.2lf", ii, casseg_sag(g, ii));
        }
        con_printf("\n     %13.2lf ", 0.5 * DD);
        con_printf("%13.2lf", g.rim_sag);
        con_printf("\n パラボラの底面から副反射鏡まで  ");
        con_printf("%.2lfmm", g.vertex);

        FEEDHORN data;
        if (SchFeHn(&data, FVD) != 0) {
            con_printf("\n**** error %lf", FVD);
            continue;
        }
        WAVEGUIDE data1;
        if (SchWvNo(&data1, F) != 0) {
            con_printf("\n**** error  F %lf", F);
            continue;
        }
        WG_in = data1.No;
        if (!choose_waveguide(in_buff, &data1, &WG_in))
            continue;
        const int WG = data1.No;
        // The guide's band holds F, so the wavelength and every figure
        // below are finite.
        const CASSEG_HORN h = casseg_horn(g.WL, data, data1.x, data1.y);

        con_printf("\n\nフィードホーンの開口寸法　Ａ，Ｂ  は    ");
        con_printf("%5.1lfmm %5.1lfmm", h.AA_X, h.BB_X);
        con_printf("\n\n板取り寸法は　底辺     最小高さ 上辺 は");
        con_printf("\n             %5.1lfmm", h.AA_X);
        con_printf("  %5.1lfmm", h.h);
        con_printf("  %5.1lfmm", h.A1_X);
        con_printf("\n             %5.1lfmm", h.BB_X);
        con_printf("  %5.1lfmm", h.h);
        con_printf("  %5.1lfmm", h.B1_X);

        con_printf("\n\n計算結果を　プリントアウトしますか (Y/N)");
        s_input(in_buff, 100);
        char P = in_buff[0];
        if (P != 'Y' && P != 'y')
            continue;
        con_printf("\n\nプリンターの電源を入れて下さい");
        print_report(F, D, FRD, FVD, DD, S, g, WG, h);
    }
}

} // namespace tazu
