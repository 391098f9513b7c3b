// The parabolic dish: its pure design, and its dialog in steps (ask,
// calculate, show, list the profile, show the feed horn, print).
#include "designs/dish.h"

#include "designs/reflector.h"
#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/numbers.h"
#include "shell/prompts.h"

#include <cmath>

namespace tazu
{

double dish_gain(double L1, double D)
{
    return 20.0 * std::log(((PI * 10.0) * (D / 10.0)) / L1) / std::log(10.0) - 3.0;
}

double dish_depth(double ii, double FO)
{
    return ii * ii / (FO * 4.0);
}

DISH dish_calc(double F, double D, double FD)
{
    DISH d{};
    d.FG = F * 0.001;
    d.L1 = 300000.0 / F;
    d.FO = FD * D;
    d.AD = 10.0;
    d.T0 = std::atan(0.25 / FD) * 2.0;
    // Spreading loss from focus to rim against focus to vertex: the rim is
    // 1 / cos^2(T0 / 2) times farther away, 20 log10 of that in dB.
    const double c = std::cos(d.T0 / 2.0);
    d.AR = 20.0 * std::log(c * c) / std::log(10.0);
    d.EDGE = d.AD + d.AR;
    d.FA = d.T0 / PI * 360.0;
    d.G = dish_gain(d.L1, D);

    // The feed's pattern must fall to the edge strength at the edge angle;
    // its log10 is zero (1 dB) or undefined (0 dB and below) for no beam.
    d.no_beam = !(d.EDGE > 0.0) || d.EDGE == 1.0;
    d.horn_small = d.no_beam;
    if (!d.no_beam) {
        d.BW = 2.0 * (0.5 / (std::log(d.AD + d.AR) / std::log(10.0))) * (d.T0 / PI * 180.0);
        d.DH = 66.0 / d.BW * d.L1;
        d.horn_small = d.DH < 0.6 * d.L1;
    }
    if (!d.horn_small) {
        // Guide wavelength of the fundamental mode in a round guide of
        // diameter DH, whose cut-off wavelength is 1.706 DH.
        const double q = (d.L1 / 1.706) / d.DH;
        d.HL = d.L1 / std::sqrt(1 - std::pow(q, 2.0));
    }
    d.HP = d.HL / 4.0;
    d.PL = d.L1 / 4.0;

    const double shown[] = {d.FG, d.L1, d.FO, d.G,  d.AR, d.EDGE, d.FA,
                            FD,   d.BW, d.DH, d.HL, d.HP, d.PL,   dish_depth(D / 2.0, d.FO)};
    d.finite = true;
    for (double v : shown)
        d.finite = d.finite && std::isfinite(v);
    return d;
}

DishRecord dish_record(double F, double D, double FD)
{
    return {F, D, FD, dish_calc(F * 1000.0, D, FD)};
}

Shapes dish_figures(const DishRecord& r)
{
    const DISH& d = r.d;
    Shapes s{{dish_profile_template(r.D, d.FO)}, {}};
    if (!d.horn_small) {
        s.figures.push_back(feed_tube_template(d.DH, d.HL, d.HP, d.PL));
        s.horns.push_back(feed_tube_body(d.DH, d.HL, d.HP, d.PL));
    }
    return s;
}

std::vector<PROFILE_ROW> dish_profile(double D, double S, double FO)
{
    const double R = D / 2.0;
    std::vector<PROFILE_ROW> rows;
    for (double ii = 0; ii < R; ii = ii + S)
        rows.push_back({ii, dish_depth(ii, FO)});
    rows.push_back({R, dish_depth(R, FO)});
    return rows;
}

namespace
{

const char* const OUT_OF_RANGE = "\n*** 値が大きすぎるか小さすぎて計算が出来ません。***";
const char* const TOO_FINE = "\n*** 刻みが細かすぎます（10000 行を超えます）。***";

// The longest profile listing accepted, in rows for the radius.
const double MAX_ROWS = 10000.0;

const char* const ROW = "\n               %5.1lf     %5.1lf";
const char* const PRN_ROW = "\r\n               %5.1lf     %5.1lf";

// The profile's step, which ESC does not leave.
const NumberPrompt STAYS = {"%.2lf\n", false};

// A waiting key pauses the profile (any key resumes), ESC stops it.
const Pause PROFILE_PAUSE = {"\n\nなにか押して下さい\n", true, _getch};

// The answers remembered from one design to the next.
struct DISH_ANSWERS {
    PARABOLOID_ANSWERS main;
    double S = 50.0;
};

// F in GHz: above 0, with its MHz and its wavelength finite numbers.
const char* frequency_refusal(double F)
{
    if (!(F > 0.0))
        return MSG_NOT_POSITIVE;
    if (!std::isfinite(F * 1000.0) || !std::isfinite(300000.0 / (F * 1000.0)))
        return OUT_OF_RANGE;
    return nullptr;
}

// The figures fixed by the wavelength and the diameter alone: the gain, and
// the square of the rim radius behind every depth of the profile.
const char* diameter_refusal(double F, double D)
{
    if (!(D > 0.0))
        return MSG_NOT_POSITIVE;
    const double R = D / 2.0;
    if (!std::isfinite(dish_gain(300000.0 / F, D)) || !std::isfinite(R * R))
        return OUT_OF_RANGE;
    return nullptr;
}

// Every figure of the whole design a number.
const char* design_refusal(double F, double D, double FD)
{
    return dish_calc(F, D, FD).finite ? nullptr : OUT_OF_RANGE;
}

// The paraboloid's questions with the dish's checks: every figure of the
// design must be a number.
const PARABOLOID_QUESTIONS QUESTIONS = {
    .frequency_echo = "%.2lf\n",
    .depth_prompt = "\nパラボラの深さを入れて下さい       mm ",
    .frequency_ok = frequency_refusal,
    .diameter_ok = [](double F, double D) { return diameter_refusal(F * 1000.0, D); },
    .fd_ok = [](double F, double D, double FD) { return design_refusal(F * 1000.0, D, FD); },
    .depth_ok = [](double F, double D, double FD) { return design_refusal(F * 1000.0, D, FD); },
};

// Asks for the frequency (into *F, GHz), the diameter and the F/D.  False
// when the user leaves with ESC.
bool ask_design(DISH_ANSWERS& in, double* F, double* D, double* FD)
{
    con_printf("\n\n\n**************  パラボラ反射盤の設計  ************************\n\n");
    con_printf("\nパラボラのパラメーター入力");
    con_printf("\n    ESC で終了\n");
    return ask_paraboloid(QUESTIONS, in.main, F, D, FD);
}

// Asks whether to list the profile (Enter is yes) and at what step.
bool ask_profile(DISH_ANSWERS& in, double D, double* S)
{
    if (ask_yes_no("\n\nパラボラ面のプロフィールの計算をしますか  Y/N ",
                   {YesNo::Y_OR_ENTER_IS_YES, false}) != Reply::YES)
        return false;
    ask_number_until("\n\n中心から何ｍｍおきに計算しますか  ", STAYS, in.S, S,
                     [&](double v) { return dish_step_refusal(D / 2.0, v); });
    in.S = *S;
    return true;
}

} // namespace

// The report, with the profile when it was listed (rows not empty), always
// complete on paper.
void dish_report(const DishRecord& r, const std::vector<PROFILE_ROW>& profile)
{
    dish_report(r, profile, dish_figures(r));
}

void dish_report(const DishRecord& r, const std::vector<PROFILE_ROW>& profile, const Shapes& drawn)
{
    const double D = r.D, FD = r.FD;
    const DISH& d = r.d;
    banner(PRINTER, "\r\n", "            デイッシユ　パラメーター");
    prn_printf("\r\n1 周波数は  %5.3lfGHz    2 波長は       %5.1lfmm", d.FG, d.L1);
    prn_printf("\r\n3 直径は    %5.0lfmm     4 焦点距離は   %5.1lfmm", D, d.FO);
    prn_printf("\r\n5 ゲインは  %5.1lfdB     6 エッジロス   %5.1lfdB", d.G, d.AR);
    prn_printf("\r\n7 テーパー  %5.1lfdB     8 エッジの強さ %5.1lfdB", d.AD, d.EDGE);
    prn_printf("\r\n9 フォーカスアングル%5.1lf度  F/D  は     %5.3lf", d.FA, FD);
    prn_printf("\r\n\r\n");
    banner(PRINTER, "\r\n", "             ホーン  　パラメーター");
    prn_printf("\r\n3dB ビーム幅は             %.0lf度 ", d.BW);
    prn_printf("\r\nフィードホーンの直径       %.0lfmm", d.DH);
    prn_printf("\r\nホーンの長さは             %.0lfmm", d.HL);
    prn_printf("\r\nホーンの底からプローブまで %.0lfmm", d.HP);
    prn_printf("\r\nプローブの長さは           %.0lfmm", d.PL);
    if (!profile.empty()) {
        prn_table(TableMark::TITLE);
        prn_printf("\r\n\r\nパラボラ面のプロフィールの計算 ");
        prn_table(TableMark::COLUMNS);
        prn_printf("\r\n\r\n中心からの寸法 X mm.  距離 Y mm. ");
        prn_table(TableMark::ROWS);
        for (const PROFILE_ROW& row : profile)
            prn_printf(PRN_ROW, row.x, row.y);
        prn_table(TableMark::END);
    }
    prn_printf("\r\n\f");
    // The profile card to check the dish against, at full scale.
    for (const Figure& f : drawn.figures)
        prn_figure(f);
}

// The feed horn's figures; false when the F/D leaves no horn to show.
bool dish_show_horn(const DishRecord& r)
{
    const DISH& d = r.d;
    con_printf("\n\n");
    banner(SCREEN, "\n", "     ホーン  　パラメーター");
    if (!d.no_beam)
        con_printf("\n3dB ビーム幅は             %.0lf度 ", d.BW);
    if (d.horn_small) {
        con_printf("\n      F/D　が小さすぎてホーンの計算が出来ません\n\n\n");
        return false;
    }
    con_printf("\nフィードホーンの直径       %.0lfmm", d.DH);
    con_printf("\nホーンの長さは             %.0lfmm", d.HL);
    con_printf("\nホーンの底からプローブまで %.0lfmm", d.HP);
    con_printf("\nプローブの長さは           %.0lfmm", d.PL);
    return true;
}

// The surface profile on the screen; the rim row is shown even when the
// listing is stopped.
void dish_list_profile(const std::vector<PROFILE_ROW>& rows)
{
    con_printf("\n\n中心からの寸法 X mm.    距離 Y mm. \n");
    for (std::size_t k = 0; k + 1 < rows.size(); k++) {
        if (pause_or_stop(PROFILE_PAUSE))
            break;
        con_printf(ROW, rows[k].x, rows[k].y);
    }
    con_printf(ROW, rows.back().x, rows.back().y);
}

void dish_show(const DishRecord& r)
{
    const double D = r.D, FD = r.FD;
    const DISH& d = r.d;
    con_printf("\n**************************************************");
    con_printf("\n1 周波数は  %5.3lfGHz        2 波長は       %5.1lfmm", d.FG, d.L1);
    con_printf("\n3 直径は    %5.0lfmm         4 焦点距離は   %5.1lfmm", D, d.FO);
    con_printf("\n5 ゲインは  %5.1lfdB         6 エッジロス   %5.1lfdB", d.G, d.AR);
    con_printf("\n7 テーパー  %5.1lfdB         8 エッジの強さ %5.1lfdB", d.AD, d.EDGE);
    con_printf("\n9 フォーカスアングル%5.1lf度  F/D  は     %5.3lf", d.FA, FD);
}

const char* dish_refusal(double F, double D, double FD)
{
    if (const char* why = frequency_refusal(F))
        return why;
    if (const char* why = diameter_refusal(F * 1000.0, D))
        return why;
    if (FD < 0.0)
        return MSG_NEGATIVE;
    return design_refusal(F * 1000.0, D, FD);
}

const char* dish_depth_refusal(double F, double D, double X)
{
    if (const char* why = frequency_refusal(F))
        return why;
    if (const char* why = diameter_refusal(F * 1000.0, D))
        return why;
    return X > 0.0 ? design_refusal(F * 1000.0, D, fd_from_depth(D, X)) : MSG_NOT_POSITIVE;
}

const char* dish_step_refusal(double R, double S)
{
    return !(S > 0.0) ? MSG_NOT_POSITIVE : R / S > MAX_ROWS ? TOO_FINE : nullptr;
}

void dish(const Steps<DishRecord>& steps)
{
    DISH_ANSWERS in;
    for (;;) {
        double F, D, FD, S;
        if (!ask_design(in, &F, &D, &FD))
            return;
        const DishRecord r = dish_record(F, D, FD);
        dish_show(r);
        std::vector<PROFILE_ROW> profile;
        if (ask_profile(in, D, &S)) {
            profile = dish_profile(D, S, r.d.FO);
            dish_list_profile(profile);
        }
        const bool horn = dish_show_horn(r);
        design_shown(steps, r);
        if (!horn || !ask_print())
            continue;
        con_printf("\r\n\r\nプリンターの電源を入れて下さい");
        dish_report(r, profile, dish_figures(drawn_record(steps, r)));
        end_printed(steps, r);
    }
}

} // namespace tazu
