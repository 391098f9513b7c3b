// The microstrip patch: its pure design, and its dialog in steps (ask,
// calculate, show, print).
#include "designs/patch.h"

#include "designs/templates.h"
#include "platform/platform.h"
#include "shell/numbers.h"
#include "shell/prompts.h"
#include "tables/format.h"

#include <cmath>
#include <cstdio>

namespace tazu
{

PATCH patch_design(double F, double E, double H)
{
    PATCH p{};
    p.W = (150.0 / F) / std::sqrt((E + 1.0) / 2.0);
    p.EFF = (1 + E) / 2.0 + ((E - 1.0) / 2.0) / std::sqrt(H * 12.0 / p.W + 1.0);
    // Hammerstad's open-end extension of each radiating edge.
    p.DELTAL = H * 0.412 * (p.EFF + 0.3) * (p.W / H + 0.264) / ((p.EFF - 0.258) * (p.W / H + 0.8));
    p.L = (150.0 / F) / std::sqrt(p.EFF) - p.DELTAL * 2.0;
    p.LAMUDA = 300.0 / F;
    p.G = (p.L / 120.0 / p.LAMUDA) * (std::pow(H * 2 * PI / p.LAMUDA, 2.0) / 24.0 + 1.0);
    p.RE = 0.5 / p.G;
    p.Z0 = 50.0;
    p.ZZ = std::sqrt(p.Z0 / p.RE);
    // The edge resistance falls as cos^2 of pi x (distance from the edge) / L;
    // X = (L / pi) asin(ZZ) is where it has come down to Z0, from the centre.
    if (p.ZZ < 1.0)
        p.X = (p.L / PI) * std::atan(p.ZZ / std::sqrt(1.0 - p.ZZ * p.ZZ));
    return p;
}

PatchStatus patch_status(const PATCH& p)
{
    if (!(std::isfinite(p.W) && std::isfinite(p.L) && p.L > 0 && std::isfinite(p.RE)))
        return PATCH_NO_SIZE;
    if (!(p.ZZ < 1.0))
        return PATCH_NO_FEED;
    return PATCH_OK;
}

namespace
{

const char* const MSG_PERMITTIVITY = "\n*** 誘電率は 1 以上の値を入れて下さい。***";
const char* const MSG_NO_SIZE = "\n*** この周波数と基板ではパッチの寸法が求まりません。***";
const char* const MSG_NO_FEED =
    "\n*** エッジのインピーダンスが 50 Ohm 以下なので、フィードポイントが"
    "ありません。***";

bool one_or_more(double v)
{
    return v >= 1.0;
}

void ask_design(double* F, double* E, double* H)
{
    double F_in = PATCH_START.F, E_in = PATCH_START.E, H_in = PATCH_START.H;
    con_printf("\nパッチアンテナ　設計　プログラム\n");
    input_double_checked("\n          周波数は GHz = ", F, &F_in, above_zero, MSG_NOT_POSITIVE);
    input_double_checked("\nプリント基盤の誘電率は = ", E, &E_in, one_or_more, MSG_PERMITTIVITY);
    input_double_checked("\n  プリント基盤の厚さは = ", H, &H_in, above_zero, MSG_NOT_POSITIVE);
}

} // namespace

// The figures on the screen; false when there is no feed point to show.
bool patch_show(const PATCH& p, PatchStatus status)
{
    con_printf("\n        パッチアンテナの幅は = %5.2lf mm", p.W);
    con_printf("\n      パッチアンテナの長さは = %5.2lf mm", p.L);
    con_printf("\n    エッジのインピーダンスは = %5.2lf Ohm", p.RE);
    if (status == PATCH_NO_FEED) {
        con_printf("%s", MSG_NO_FEED);
        return false;
    }
    con_printf("\n中心からフィードポイント迄は = %5.2lf mm", p.X);
    return true;
}

const char* patch_refusal(double F, double E, double H)
{
    if (!above_zero(F))
        return MSG_NOT_POSITIVE;
    if (!one_or_more(E))
        return MSG_PERMITTIVITY;
    if (!above_zero(H))
        return MSG_NOT_POSITIVE;
    const PatchStatus status = patch_status(patch_design(F, E, H));
    return status == PATCH_NO_SIZE ? MSG_NO_SIZE : status == PATCH_NO_FEED ? MSG_NO_FEED : nullptr;
}

PatchRecord patch_record(double F, double E, double H, PatchFeedKind feed,
                         const BoardFinish& finish)
{
    return {F,    E,     H, patch_design(F, E, H), patch_board(F, E, H, finish.edge_clearance),
            feed, finish};
}

std::string patch_finish_refusal(const PatchRecord& r)
{
    const double c = r.finish.edge_clearance, margin = r.board.ground_margin;
    if (c >= 0.0 && c < margin / 2.0)
        return {};
    if (!(c >= 0.0))
        return "\n*** 基板の縁からの銅箔の逃げは 0 mm 以上にして下さい。***";
    return format("\n*** 基板の縁からの銅箔の逃げ %.2f mm は、基板の余白 %.2f mm の半分より"
                  "小さくして下さい。***",
                  c, margin);
}

bool patch_feed_fits(const PatchRecord& r)
{
    return r.board.line_width + 2 * r.board.notch_gap < r.p.W;
}

Shapes patch_figures(const PatchRecord& r)
{
    const PATCH& p = r.p;
    Figure board = r.feed == PatchFeedKind::PROBE
                       ? patch_probe_board_template(p.W, p.L, p.X, r.board.ground_margin, r.finish)
                       : patch_board_template(p.W, p.L, p.X, r.board.line_width, r.board.notch_gap,
                                              r.board.ground_margin, &r.finish);
    if (board.paths.empty())
        board = patch_template(p.W, p.L, p.X);
    board.board_thickness = r.H;
    board.board_permittivity = r.E;
    return {{board}, {}};
}

Figure patch_simulated_figure(const PatchRecord& r)
{
    return patch_board_template(r.p.W, r.p.L, r.p.X, r.board.line_width, r.board.notch_gap,
                                r.board.ground_margin);
}

void patch_report(const PatchRecord& r)
{
    patch_report(r, patch_figures(r));
}

void patch_report(const PatchRecord& r, const Shapes& drawn)
{
    const double F = r.F, E = r.E, H = r.H;
    const PATCH& p = r.p;
    prn_printf("\nパッチアンテナ　設計　プログラム\n");
    prn_printf("\n                    周波数は = %5.2lfGHz", F);
    prn_printf("\n     プリント基盤の誘電率は　= %5.2lf ", E);
    prn_printf("\n       プリント基盤の厚さは　= %5.2lf mm", H);
    prn_printf("\n       パッチアンテナの幅は　= %5.2lf mm", p.W);
    prn_printf("\n     パッチアンテナの長さは　= %5.2lf mm", p.L);
    prn_printf("\n    エッジのインピーダンスは = %5.2lf Ohm", p.RE);
    prn_printf("\n中心からフィードポイント迄は = %5.2lf mm\n", p.X);
    // The copper at 1:1, for toner transfer, with its feed line, notches
    // and board.
    for (const Figure& f : drawn.figures)
        prn_figure(f);
}

void patchant(const Steps<PatchRecord>& steps)
{
    double F, E, H;
    ask_design(&F, &E, &H);
    const PatchRecord r = patch_record(F, E, H);
    const PatchStatus status = patch_status(r.p);
    if (status == PATCH_NO_SIZE) {
        con_printf("%s", MSG_NO_SIZE);
        return;
    }
    if (!patch_show(r.p, status))
        return;
    design_shown(steps, r);
    if (ask_yes_no("\nプリントしますか　(Y/N)", {YesNo::Y_IS_YES, false, "N", 1}) == Reply::YES) {
        patch_report(r, patch_figures(drawn_record(steps, r)));
        end_printed(steps, r);
    }
}

} // namespace tazu
