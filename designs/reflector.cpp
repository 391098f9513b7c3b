// The questions about the main paraboloid that the dish and the Cassegrain
// dialogs ask alike.
#include "designs/reflector.h"

namespace tazu
{

namespace
{

const NumberPrompt MM = {"%.2lf\n", true};

// The dialog's own check of an answer that passed the common rule.
template <typename Check, typename... Known>
const char* own_check(const Check& check, Known... known)
{
    return check ? check(known...) : nullptr;
}

} // namespace

bool ask_paraboloid(const PARABOLOID_QUESTIONS& q, PARABOLOID_ANSWERS& in, double* F, double* D,
                    double* FD)
{
    if (ask_number_until("\n使用する周波数は  GHz ", {q.frequency_echo, true}, in.F, F,
                         [&](double v) {
                             return v > 0 ? own_check(q.frequency_ok, v) : MSG_NOT_POSITIVE;
                         }) == Answer::LEFT)
        return false;
    in.F = *F;
    if (ask_number_until("\nパラボラの直径は   mm ", MM, in.D, D, [&](double v) {
            return v > 0 ? own_check(q.diameter_ok, *F, v) : MSG_NOT_POSITIVE;
        }) == Answer::LEFT)
        return false;
    in.D = *D;
    if (ask_number_until(
            "\n焦点距離／直径  F/D   比は　　不明の時は <0> ", MM, in.FD, FD, [&](double v) {
                return v == 0.0 ? nullptr : v >= 0 ? own_check(q.fd_ok, *F, *D, v) : MSG_NEGATIVE;
            }) == Answer::LEFT)
        return false;
    if (*FD == 0.0) {
        double X;
        if (ask_number_until(q.depth_prompt, MM, in.X, &X, [&](double v) {
                return v > 0 ? own_check(q.depth_ok, *F, *D, fd_from_depth(*D, v))
                             : MSG_NOT_POSITIVE;
            }) == Answer::LEFT)
            return false;
        in.X = X;
        *FD = fd_from_depth(*D, X);
    }
    in.FD = *FD;
    return true;
}

} // namespace tazu
