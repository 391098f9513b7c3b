// The Cassegrain antenna: its pure design, and its dialog in steps (ask,
// calculate, show and list the sub-reflector, choose the feed, print).
#include "designs/cassegrain.h"

#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/numbers.h"
#include "shell/prompts.h"
#include "tables/lookups.h"

#include <cmath>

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

double casseg_sub_low(double F)
{
    return 3 * (300.0 / F);
}

double casseg_sub_high(double D)
{
    return D * 0.2;
}

std::vector<PROFILE_ROW> casseg_profile(const CASSEG& g, double DD, double S, bool on_paper)
{
    std::vector<PROFILE_ROW> rows;
    for (double ii = 0; on_paper ? ii <= 0.495 * DD : ii < 0.495 * DD; ii += S)
        rows.push_back({ii, casseg_sag(g, ii)});
    return rows;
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

CassegRecord casseg_record(double F, double D, double FRD, double FVD, double DD, double S,
                           const FEEDHORN& data, const WAVEGUIDE& guide)
{
    CassegRecord r{F, D, FRD, FVD, DD, S, casseg_calc(F, D, FRD, FVD, DD), guide, {}};
    r.h = casseg_horn(r.g.WL, data, guide.x, guide.y);
    return r;
}

Shapes cassegrain_figures(const CassegRecord& r)
{
    // The horn's walls from their corner edge h (a face is a little lower
    // than h).
    // Then the main reflector's card, and the horn to print: HH along the
    // axis from the guide to the aperture.
    const CASSEG_HORN& h = r.h;
    const HornBody body{
        "cassegrain", h.A1_X, h.B1_X, h.AA_X,
        h.BB_X,       h.HH,   false,  rect_feed(r.F, r.guide.x, r.guide.y, r.guide.No)};
    Shapes s{{subreflector_template(r.DD, r.g.AA, r.g.E),
              as_part(dish_profile_template(r.D, r.g.FR), "cassegrain", "profile"),
              as_part(horn_wall_from_edge("フィードホーンの壁 Ａ面（2枚）", h.AA_X, h.h, h.A1_X),
                      "cassegrain", "wall-a"),
              as_part(horn_wall_from_edge("フィードホーンの壁 Ｂ面（2枚）", h.BB_X, h.h, h.B1_X),
                      "cassegrain", "wall-b")},
             {}};
    if (std::isfinite(h.HH) && h.HH > 0.0) {
        s.figures.push_back(flange_template(body));
        s.horns.push_back(body);
    }
    return s;
}

namespace
{

const int MAX_ROWS = 10000;

const char* const MSG_EXTREME = "\n*** 値が極端すぎて計算できません。***";
const char* const MSG_GEOMETRY = "\n*** この組み合わせでは副反射鏡を計算できません。***";
const char* const MSG_ROWS = "\n*** 10000 行を超えます。もっと大きな値を入れて下さい。***";

// ESC leaves the dialog from every answer but the profile's step.
const NumberPrompt MM = {"%.2lf\n", true};
const NumberPrompt WHOLE_MM = {"%.0lf\n", true};
const NumberPrompt STEP = {"%.2lf\n", false};

// A key pauses the profile on the buffered input; any key resumes.
const Pause PROFILE_PAUSE = {"\nなにか押して下さい", false, std_getchar};

// The inputs of one design.
struct CASSEG_INPUT {
    double F, D, FRD, FVD, DD, S;
};

const char* positive(double v)
{
    return v > 0 ? nullptr : MSG_NOT_POSITIVE;
}

// A frequency whose sub-reflector range is a number.
const char* range_refusal(double F)
{
    return std::isfinite(casseg_sub_low(F)) ? nullptr : MSG_EXTREME;
}

// The F/D of a depth: a number above 0.
const char* depth_fd_refusal(double FRD)
{
    return std::isfinite(FRD) && FRD > 0 ? nullptr : MSG_EXTREME;
}

// The paraboloid's questions with the Cassegrain's checks.
const PARABOLOID_QUESTIONS QUESTIONS = {
    .frequency_echo = "%.3lf\n",
    .depth_prompt = "\nパラボラの深さを入れて下さい     mm ",
    .frequency_ok = range_refusal,
    .diameter_ok = nullptr,
    .fd_ok = nullptr,
    .depth_ok = [](double, double, double FRD) { return depth_fd_refusal(FRD); },
};

// The virtual parabola's F/D, above the main reflector's; a positive one is
// remembered even when it is refused for that.
bool ask_virtual(CASSEG_ANSWERS& in, CASSEG_INPUT& c)
{
    const std::string prompt = format("\n仮想パラボラの　F/D 比は　( F/D>%.2lf)", c.FRD);
    for (;;) {
        if (ask_number_until(prompt, MM, in.FVD, &c.FVD, positive) == Answer::LEFT)
            return false;
        in.FVD = c.FVD;
        if (c.FVD > c.FRD)
            return true;
        con_printf("\n*** 仮想パラボラの F/Dは%lf以上に設定して下さい。***", c.FRD);
    }
}

bool ask_sub(const CASSEG_ANSWERS& in, CASSEG_INPUT& c)
{
    const std::string prompt = format("\n\n 副反射鏡の直径は %.0lf mm < D > %.0lfmm ",
                                      casseg_sub_low(c.F), casseg_sub_high(c.D));
    return ask_number_until(prompt, WHOLE_MM, in.DD, &c.DD, positive) != Answer::LEFT;
}

void ask_step(CASSEG_ANSWERS& in, CASSEG_INPUT& c)
{
    con_printf("\n\n副反射鏡の寸法計算   ");
    std::string why;
    ask_number_until("\n\n中心から何ｍｍおきに計算しますか  ", STEP, in.S, &c.S, [&](double S) {
        why = casseg_step_refusal(c.DD, S);
        return why.empty() ? nullptr : why.c_str();
    });
    in.S = c.S;
}

// Proposes the guide in *data1 and lets the user keep it or pick another by
// its WRJ number.  False when the user leaves with ESC.
bool choose_waveguide(WAVEGUIDE* data1)
{
    int WG = data1->No;
    for (;;) {
        con_printf("\n\n使用する導波管の番号は  WRJ #%d", WG);
        con_printf("\n\n使用する導波管内寸  X=%.2lfmm  Y=%.2lfmm", data1->x, data1->y);
        const Reply r = ask_yes_no("\n此れで良いでしょうか    (Y/N)     ESCで再入力 ",
                                   {YesNo::Y_OR_ENTER_IS_YES, true});
        if (r != Reply::NO)
            return r == Reply::YES;
        w_guide_out();
        // Enter takes the last number typed, first the proposed guide's.
        int WG_in = WG;
        for (;;) {
            ask_number("\r\n\r\n使用する導波管の＃を入れて下さい  WRJ #", {"%d\n", false}, WG_in,
                       &WG);
            WG_in = WG;
            if (SchWvF(data1, WG) == 0)
                break;
            con_printf("\n\n該当する導波管＃はありません");
        }
        WG = data1->No;
    }
}

// The design with its feed horn for the virtual F/D on the guide the user
// settles on.
bool choose_feed(const CASSEG_INPUT& c, const CASSEG& g, CassegRecord* r)
{
    FEEDHORN data;
    WAVEGUIDE data1;
    const std::string why = casseg_feed(c.F, c.FVD, 0, &data, &data1);
    if (!why.empty()) {
        con_printf("%s", why.c_str());
        return false;
    }
    if (!choose_waveguide(&data1))
        return false;
    // The guide's band holds F, so the wavelength and every figure of the
    // horn are finite.
    *r = {c.F, c.D, c.FRD, c.FVD, c.DD, c.S, g, data1, casseg_horn(g.WL, data, data1.x, data1.y)};
    return true;
}

} // namespace

void casseg_report(const CassegRecord& r)
{
    const CassegRecord& c = r;
    const CASSEG& g = r.g;
    const CASSEG_HORN& h = r.h;
    const int WG = r.guide.No;
    banner(PRINTER, "\r\n", "              カセグレンアンテナの計算");
    prn_printf("\r\n使用する周波数は %.3lf GHz  \r\n", c.F);
    prn_printf("\r\nパラボラの直径は %5.2lfmm", c.D);
    prn_printf("\r\n焦点距離／直径は  F/D   %5.2lf", c.FRD);
    prn_printf("\r\n仮想パラボラの  F/D 比は%5.2lf", c.FVD);
    prn_printf("\r\n副反射鏡の直径は  %.2lf mm", c.DD);
    prn_printf("\r\n一次放射器の中心は ");
    prn_printf("\r\nパラボラの底面から%.2lf mm", g.feed);
    prn_table(TableMark::TITLE);
    prn_printf("\r\n\r\n副反射鏡のプロフィールの計算 ");
    prn_table(TableMark::COLUMNS);
    prn_printf("\r\n\r\n中心からの寸法 X mm  距離 Y mm ");
    prn_table(TableMark::ROWS);
    for (const PROFILE_ROW& row : casseg_profile(g, c.DD, c.S, true))
        prn_printf("\r\n      %13.2lf%13.2lf", row.x, row.y);
    prn_printf("\r\n      %13.2lf%13.2lf", 0.5 * c.DD, g.rim_sag);
    prn_table(TableMark::END);
    prn_printf("\r\n パラボラの底面から副反射鏡まで  %5.2lfmm", g.vertex);
    prn_printf("\r\n\r\n使用する導波管の番号は   WRJ%d", WG);
    prn_printf("\r\n\r\n使用する導波管内寸  X=%5.2lfmm Y=%5.2lfmm", h.A1_X, h.B1_X);
    prn_printf("\r\n\r\nフィードホーンの開口寸法　Ａ，Ｂ  は %5.1lfmm %5.1lfmm", h.AA_X, h.BB_X);
    prn_printf("\r\n\r\n板取り寸法は　底辺     最小高さ 上辺 は");
    prn_printf("\r\n              %5.1lfmm  %5.1lfmm  %5.2lfmm", h.AA_X, h.h, h.A1_X);
    prn_printf("\r\n              %5.1lfmm  %5.1lfmm  %5.2lfmm\r\n\f", h.BB_X, h.h, h.B1_X);
    // Full-scale templates: the sub-reflector's profile card and the walls.
    for (const Figure& f : cassegrain_figures(r).figures)
        prn_figure(f);
}

void casseg_show_horn(const CASSEG_HORN& h)
{
    con_printf("\n\nフィードホーンの開口寸法　Ａ，Ｂ  は    ");
    con_printf("%5.1lfmm %5.1lfmm", h.AA_X, h.BB_X);
    con_printf("\n\n板取り寸法は　底辺     最小高さ 上辺 は");
    con_printf("\n             %5.1lfmm", h.AA_X);
    con_printf("  %5.1lfmm", h.h);
    con_printf("  %5.1lfmm", h.A1_X);
    con_printf("\n             %5.1lfmm", h.BB_X);
    con_printf("  %5.1lfmm", h.h);
    con_printf("  %5.1lfmm", h.B1_X);
}

void casseg_show_feed(const CASSEG& g)
{
    con_printf("\n\n一次放射器の中心は ");
    con_printf("\nパラボラの底面から%.2lf mm", g.feed);
}

void casseg_show_vertex(const CASSEG& g)
{
    con_printf("\n パラボラの底面から副反射鏡まで  ");
    con_printf("%.2lfmm", g.vertex);
}

// The sub-reflector on the screen; a waiting key pauses the listing.
void casseg_list_profile(const CASSEG& g, double DD, double S)
{
    con_printf("\n\n副反射鏡のプロフィールの計算 ");
    con_printf("\n\n中心からの寸法 X mm  距離 Y mm ");
    for (const PROFILE_ROW& r : casseg_profile(g, DD, S, false)) {
        pause_or_stop(PROFILE_PAUSE);
        con_printf("\n     %13.2lf %13.2lf", r.x, r.y);
    }
    con_printf("\n     %13.2lf ", 0.5 * DD);
    con_printf("%13.2lf", g.rim_sag);
}

namespace
{

// The frequency and the diameter, asked first.
const char* size_refusal(double F, double D)
{
    if (F <= 0)
        return MSG_NOT_POSITIVE;
    if (const char* why = range_refusal(F))
        return why;
    if (D <= 0)
        return MSG_NOT_POSITIVE;
    return nullptr;
}

} // namespace

std::string casseg_depth_refusal(double F, double D, double X)
{
    if (const char* why = size_refusal(F, D))
        return why;
    if (X <= 0)
        return MSG_NOT_POSITIVE;
    const char* why = depth_fd_refusal(fd_from_depth(D, X));
    return why != nullptr ? why : "";
}

std::string casseg_refusal(double F, double D, double FRD, double FVD, double DD)
{
    if (const char* why = size_refusal(F, D))
        return why;
    if (FRD < 0)
        return MSG_NEGATIVE;
    if (FVD <= 0)
        return MSG_NOT_POSITIVE;
    if (!(FVD > FRD))
        return format("\n*** 仮想パラボラの F/Dは%lf以上に設定して下さい。***", FRD);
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
        return format("\n**** error %lf", FVD);
    if (WG == 0 && SchWvNo(guide, F) != 0)
        return format("\n**** error  F %lf", F);
    if (WG != 0 && SchWvF(guide, WG) != 0)
        return "\n\n該当する導波管＃はありません";
    return "";
}

void casseg(const Steps<CassegRecord>& steps)
{
    CASSEG_ANSWERS in;
    for (;;) {
        CASSEG_INPUT c;
        con_printf("\n\n\n************** カセグレンアンテナ　設計  ****************\n\n");
        con_printf("\nカセグレンアンテナのパラメーター入力");
        con_printf("\n    ESC で終了\n");
        if (!ask_paraboloid(QUESTIONS, in.main, &c.F, &c.D, &c.FRD) || !ask_virtual(in, c) ||
            !ask_sub(in, c))
            return;
        con_printf("\n\n副反射鏡の直径は  %.2lf mm", c.DD);
        const CASSEG g = casseg_calc(c.F, c.D, c.FRD, c.FVD, c.DD);
        if (!g.finite) {
            con_printf("%s", MSG_GEOMETRY);
            continue;
        }
        in.DD = c.DD;
        casseg_show_feed(g);
        ask_step(in, c);
        casseg_list_profile(g, c.DD, c.S);
        casseg_show_vertex(g);
        CassegRecord r;
        if (!choose_feed(c, g, &r))
            continue;
        casseg_show_horn(r.h);
        design_shown(steps, r);
        if (!ask_print())
            continue;
        con_printf("\n\nプリンターの電源を入れて下さい");
        casseg_report(r);
        end_printed(steps, r);
    }
}

} // namespace tazu
