#include "designs/dish.h"

#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/line_input.h"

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
    d.L1 = 300000.0 / F;
    d.FO = FD * D;
    d.AD = 10.0;
    d.T0 = std::atan(0.25 / FD) * 2.0;
    // Spreading loss from focus to rim against focus to vertex: the rim is
    // 1 / cos^2(T0 / 2) times farther away, 20 log10 of that in dB.
    const double c = std::cos(d.T0 / 2.0);
    d.AR = 20.0 * std::log(c * c) / std::log(10.0);
    d.G = dish_gain(d.L1, D);

    // The feed's pattern must fall to the edge strength at the edge angle;
    // its log10 is zero (1 dB) or undefined (0 dB and below) for no beam.
    const double edge = d.AD + d.AR;
    d.no_beam = !(edge > 0.0) || edge == 1.0;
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

    const double shown[] = {
        F * 0.001, d.L1, d.FO, d.G,  d.AR,       d.AD + d.AR, d.T0 / PI * 360.0,
        FD,        d.BW, d.DH, d.HL, d.HL / 4.0, d.L1 / 4.0,  dish_depth(D / 2.0, d.FO)};
    d.finite = true;
    for (double v : shown)
        d.finite = d.finite && std::isfinite(v);
    return d;
}

namespace
{

const char* const OUT_OF_RANGE = "\n*** 値が大きすぎるか小さすぎて計算が出来ません。***";
const char* const TOO_FINE = "\n*** 刻みが細かすぎます（10000 行を超えます）。***";

// The longest profile listing accepted, in rows for the radius.
const double MAX_ROWS = 10000.0;

const char* const ROW = "\n               %5.1lf     %5.1lf";
const char* const PRN_ROW = "\r\n               %5.1lf     %5.1lf";

// Prints prompt and reads a line.  A typed answer is converted into *value;
// an empty line takes value_in and echoes it.  *typed tells which.  False
// when ESC is the first key and esc_leaves; otherwise ESC reads as 0.
bool read_number(const char* prompt, double value_in, bool esc_leaves, double* value, bool* typed)
{
    char in_buff[100];
    con_printf("%s", prompt);
    int ret = s_input(in_buff, 100);
    if (esc_leaves && in_buff[0] == 27)
        return false;
    *typed = ret != 0;
    if (ret != 0) {
        *value = str_to_double(in_buff);
    } else {
        *value = value_in;
        con_printf("%.2lf\n", *value);
    }
    return true;
}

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

// The surface profile on the screen, a row every S from the centre and the
// rim row last.  Between rows a waiting key pauses (any key resumes) and
// ESC stops; the rim row is shown either way.
void list_profile(double R, double S, double FO)
{
    con_printf("\n\n中心からの寸法 X mm.    距離 Y mm. \n");
    for (double ii = 0; ii < R; ii = ii + S) {
        if (_kbhit()) {
            if (_getch() == 27)
                break;
            con_printf("\n\nなにか押して下さい\n");
            if (_getch() == 27)
                break;
        }
        con_printf(ROW, ii, dish_depth(ii, FO));
    }
    con_printf(ROW, R, dish_depth(R, FO));
}

void print_report(double F, double D, double FD, const DISH& d, bool profile, double R, double S)
{
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n            デイッシユ　パラメーター");
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n1 周波数は  %5.3lfGHz    2 波長は       %5.1lfmm", F * 0.001, d.L1);
    prn_printf("\r\n3 直径は    %5.0lfmm     4 焦点距離は   %5.1lfmm", D, d.FO);
    prn_printf("\r\n5 ゲインは  %5.1lfdB     6 エッジロス   %5.1lfdB", d.G, d.AR);
    prn_printf("\r\n7 テーパー  %5.1lfdB     8 エッジの強さ %5.1lfdB", d.AD, d.AD + d.AR);
    prn_printf("\r\n9 フォーカスアングル%5.1lf度  F/D  は     %5.3lf", d.T0 / PI * 360.0, FD);
    prn_printf("\r\n\r\n\r\n**************************************************");
    prn_printf("\r\n             ホーン  　パラメーター");
    prn_printf("\r\n**************************************************");
    prn_printf("\r\n3dB ビーム幅は             %.0lf度 ", d.BW);
    prn_printf("\r\nフィードホーンの直径       %.0lfmm", d.DH);
    prn_printf("\r\nホーンの長さは             %.0lfmm", d.HL);
    prn_printf("\r\nホーンの底からプローブまで %.0lfmm", d.HL / 4.0);
    prn_printf("\r\nプローブの長さは           %.0lfmm", d.L1 / 4.0);
    if (profile) {
        // Always complete: the keyboard is not looked at on paper.
        prn_printf("\r\n\r\nパラボラ面のプロフィールの計算 ");
        prn_printf("\r\n\r\n中心からの寸法 X mm.  距離 Y mm. ");
        for (double ii = 0; ii < R; ii = ii + S)
            prn_printf(PRN_ROW, ii, dish_depth(ii, d.FO));
        prn_printf(PRN_ROW, R, dish_depth(R, d.FO));
    }
    prn_printf("\r\n\f");
    // The profile card to check the dish against, at full scale.
    prn_figure(dish_profile_template(D, d.FO));
    prn_end_report();
}

} // namespace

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

const char* dish_step_refusal(double R, double S)
{
    return !(S > 0.0) ? MSG_NOT_POSITIVE : R / S > MAX_ROWS ? TOO_FINE : nullptr;
}

void dish_print(double F, double D, double FD, bool profile, double S)
{
    const DISH d = dish_calc(F * 1000.0, D, FD);
    print_report(F * 1000.0, D, FD, d, profile, D / 2.0, S);
}

void dish()
{
    double F_in = 10.0, D_in = 600.0, FD_in = 0.3, X_in = 288.0, S_in = 50.0;
    double F, D, FD, X = X_in, S = S_in;
    bool typed;
    char in_buff[100];

    for (;;) {
        con_printf("\n\n\n**************  パラボラ反射盤の設計  ************************\n\n");
        con_printf("\nパラボラのパラメーター入力");
        con_printf("\n    ESC で終了\n");

        for (;;) {
            if (!read_number("\n使用する周波数は  GHz ", F_in, true, &F, &typed))
                return;
            const char* why = frequency_refusal(F);
            if (why == nullptr)
                break;
            con_printf("%s", why);
        }
        if (typed)
            F_in = F;
        F = F * 1000.0;

        for (;;) {
            if (!read_number("\nパラボラの直径は   mm ", D_in, true, &D, &typed))
                return;
            const char* why = diameter_refusal(F, D);
            if (why == nullptr)
                break;
            con_printf("%s", why);
        }
        if (typed)
            D_in = D;

        for (;;) {
            if (!read_number("\n焦点距離／直径  F/D   比は　　不明の時は <0> ", FD_in, true, &FD,
                             &typed))
                return;
            const char* why = FD < 0.0               ? MSG_NEGATIVE
                              : (typed && FD == 0.0) ? nullptr
                                                     : design_refusal(F, D, FD);
            if (why == nullptr)
                break;
            con_printf("%s", why);
        }
        if (typed && FD == 0.0) {
            // Unknown F/D: a parabola of depth X over diameter D has its
            // focus at D^2 / 16X, so F/D = D / 16X.
            for (;;) {
                bool x_typed;
                if (!read_number("\nパラボラの深さを入れて下さい       mm ", X_in, true, &X,
                                 &x_typed))
                    return;
                const char* why = X > 0.0 ? design_refusal(F, D, D / X / 16.0) : MSG_NOT_POSITIVE;
                if (why == nullptr) {
                    if (x_typed)
                        X_in = X;
                    break;
                }
                con_printf("%s", why);
            }
            FD = D / X / 16.0;
        }
        if (typed)
            FD_in = FD;

        const DISH d = dish_calc(F, D, FD);
        con_printf("\n**************************************************");
        con_printf("\n1 周波数は  %5.3lfGHz        2 波長は       %5.1lfmm", F * 0.001, d.L1);
        con_printf("\n3 直径は    %5.0lfmm         4 焦点距離は   %5.1lfmm", D, d.FO);
        con_printf("\n5 ゲインは  %5.1lfdB         6 エッジロス   %5.1lfdB", d.G, d.AR);
        con_printf("\n7 テーパー  %5.1lfdB         8 エッジの強さ %5.1lfdB", d.AD, d.AD + d.AR);
        con_printf("\n9 フォーカスアングル%5.1lf度  F/D  は     %5.3lf", d.T0 / PI * 360.0, FD);

        con_printf("\n\nパラボラ面のプロフィールの計算をしますか  Y/N ");
        int ret = s_input(in_buff, 100);
        char C = in_buff[0];
        const double R = D / 2.0;
        if (C == 'Y' || C == 'y' || ret == 0) {
            C = 'Y';
            for (;;) {
                read_number("\n\n中心から何ｍｍおきに計算しますか  ", S_in, false, &S, &typed);
                const char* why = dish_step_refusal(R, S);
                if (why == nullptr)
                    break;
                con_printf("%s", why);
            }
            if (typed)
                S_in = S;
            list_profile(R, S, d.FO);
        }

        con_printf("\n\n\n**************************************************");
        con_printf("\n     ホーン  　パラメーター");
        con_printf("\n**************************************************");
        if (!d.no_beam)
            con_printf("\n3dB ビーム幅は             %.0lf度 ", d.BW);
        if (d.horn_small) {
            con_printf("\n      F/D　が小さすぎてホーンの計算が出来ません\n\n\n");
            continue;
        }
        con_printf("\nフィードホーンの直径       %.0lfmm", d.DH);
        con_printf("\nホーンの長さは             %.0lfmm", d.HL);
        con_printf("\nホーンの底からプローブまで %.0lfmm", d.HL / 4.0);
        con_printf("\nプローブの長さは           %.0lfmm", d.L1 / 4.0);

        con_printf("\n\n計算結果を　プリントアウトしますか (Y/N)");
        s_input(in_buff, 100);
        if (in_buff[0] != 'Y' && in_buff[0] != 'y')
            continue;
        con_printf("\r\n\r\nプリンターの電源を入れて下さい");
        print_report(F, D, FD, d, C == 'Y' || C == 'y', R, S);
    }
}

} // namespace tazu
