// The readings of a run, on a port made up here: two parallel RLC tanks in
// series (dips at 2.40 and 2.60 GHz, the upper the deeper), driven by a
// Gaussian pulse and integrated in time as the solver's probes would record
// it, with far fields that say which dip radiates broadside.
#include "sim/analysis.h"
#include "sim/design_models.h"
#include "tables/tables.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

namespace tazu::sim
{
namespace
{

using std::numbers::pi;

constexpr double F = 2.5, LOW = 2.40, HIGH = 2.60, Q = 30;
constexpr double R_LOW = 40, R_HIGH = 50; // the upper tank matched: its dip the deeper

// A tank resonant at f GHz with resistance r: its C and L (SI).
struct Tank {
    double r, c, l;
};
Tank tank(double f, double r)
{
    const double w = 2 * pi * f * 1e9, c = Q / (r * w);
    return {r, c, 1 / (w * w * c)};
}

std::complex<double> impedance(double f_ghz)
{
    std::complex<double> z = 0;
    for (const Tank& t : {tank(LOW, R_LOW), tank(HIGH, R_HIGH)}) {
        const double w = 2 * pi * f_ghz * 1e9;
        z += 1.0 / std::complex<double>(1 / t.r, w * t.c - 1 / (w * t.l));
    }
    return z;
}

// The port's signals: the current a Gaussian pulse at F, the voltage across
// both tanks by fourth-order Runge-Kutta, 1 ps a step for 40 ns (the tanks'
// ringing decays by e^-10).
Result port_signals()
{
    Result r;
    const double dt = 1e-12, tau = 0.4e-9, t0 = 4 * tau;
    auto current = [&](double t) {
        const double x = (t - t0) / tau;
        return std::exp(-x * x) * std::sin(2 * pi * F * 1e9 * t);
    };
    const Tank tanks[2] = {tank(LOW, R_LOW), tank(HIGH, R_HIGH)};
    double v[2] = {0, 0}, il[2] = {0, 0};
    for (int n = 0; n < 40000; n++) {
        const double t = n * dt;
        r.u.t.push_back(t);
        r.u.v.push_back(v[0] + v[1]);
        r.i.t.push_back(t);
        r.i.v.push_back(current(t));
        for (int k = 0; k < 2; k++) {
            const Tank& x = tanks[k];
            auto dv = [&](double tt, double vv, double ii) {
                return (current(tt) - vv / x.r - ii) / x.c;
            };
            auto di = [&](double vv) { return vv / x.l; };
            const double k1v = dv(t, v[k], il[k]), k1i = di(v[k]);
            const double k2v = dv(t + dt / 2, v[k] + dt / 2 * k1v, il[k] + dt / 2 * k1i),
                         k2i = di(v[k] + dt / 2 * k1v);
            const double k3v = dv(t + dt / 2, v[k] + dt / 2 * k2v, il[k] + dt / 2 * k2i),
                         k3i = di(v[k] + dt / 2 * k2v);
            const double k4v = dv(t + dt, v[k] + dt * k3v, il[k] + dt * k3i),
                         k4i = di(v[k] + dt * k3v);
            v[k] += dt / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
            il[k] += dt / 6 * (k1i + 2 * k2i + 2 * k3i + k4i);
        }
    }
    return r;
}

// The run over verify's sweep: rows from the signals, and at each far-field
// frequency a lossless field radiating `ratio` times what the port accepts,
// broadside directivity `below` dBi under the frequency of HIGH's dip and
// `above` from it on, the cuts' peak 6.0 dBi.
Result made_up_run(const Sweep& s, double below, double above, double ratio = 1.0)
{
    static const Result port = [&] {
        Result p = port_signals();
        for (int k = 0; k < s.rows; k++) {
            const double f = s.lo_ghz + (s.hi_ghz - s.lo_ghz) * k / (s.rows - 1);
            const std::complex<double> z = dft(p.u, f) / dft(p.i, f);
            p.rows.push_back({f, z, (z - 50.0) / (z + 50.0)});
        }
        return p;
    }();
    Result r = port;
    for (double f : s.far_ghz) {
        const double broadside = f < (LOW + HIGH) / 2 ? below : above;
        const double prad = 1e-3;
        r.far.push_back({f, prad, prad / ratio, std::pow(10, 0.6),
                         std::pow(10, broadside / 10) * prad / (4 * pi)});
    }
    return r;
}

// Which dip is the resonance: the least |S11| of the dips that radiate
// broadside within 3 dB of the cuts' peak, the deeper one of another mode
// told beside it; with none, the least |S11| and no patch mode.
TEST(Readings, TheResonanceIsTheDipThatRadiatesBroadside)
{
    const Sweep s = verify_sweep(F);
    // The circuit's own least |S11| either side of F, to 0.1 MHz.
    auto least = [](double lo, double hi) {
        double best = lo;
        for (double f = lo; f <= hi; f += 1e-4)
            if (std::abs((impedance(f) - 50.0) / (impedance(f) + 50.0)) <
                std::abs((impedance(best) - 50.0) / (impedance(best) + 50.0)))
                best = f;
        return best;
    };
    const double low = least(2.3, F), high = least(F, 2.7);
    {
        // The fixture's upper dip is the deeper.
        const Result r = made_up_run(s, 5.5, 5.5);
        std::size_t least = 0;
        for (std::size_t k = 1; k < r.rows.size(); k++)
            if (std::abs(r.rows[k].s11) < std::abs(r.rows[least].s11))
                least = k;
        ASSERT_NEAR(r.rows[least].freq_ghz, HIGH, 0.01);
    }
    struct Case {
        const char* what;
        double below, above; // broadside dBi about each dip
        bool upper;          // the resonance the upper dip
        bool patch_mode, other;
    } cases[] = {
        {"both broadside: the deeper", 5.5, 5.5, true, true, false},
        {"upper off broadside (-3.5 dB)", 5.5, 2.5, false, true, true},
        {"upper at -2.5 dB: still the patch's", 5.5, 3.5, true, true, false},
        {"lower off broadside: the upper alone", -3.0, 5.5, true, true, false},
        {"neither broadside", -3.0, -3.0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Figures f = analyse(made_up_run(s, c.below, c.above), s);
        EXPECT_NEAR(f.resonance_ghz, c.upper ? high : low, 0.002);
        EXPECT_TRUE(f.resonance_inside);
        EXPECT_EQ(f.patch_mode, c.patch_mode);
        ASSERT_EQ(f.other_dip.has_value(), c.other);
        if (c.other) {
            EXPECT_NEAR(f.other_dip->freq_ghz, high, 0.003); // a row of the sweep
            EXPECT_LT(f.other_dip->s11_db, f.s11_min_db);
            EXPECT_NEAR(f.other_dip->broadside_dbi, c.above, 1e-9);
            EXPECT_NEAR(f.other_dip->peak_dbi, 6.0, 1e-9);
        }
        // The figures at the resonance are the chosen dip's.
        EXPECT_NEAR(f.zin_at_resonance.real(), c.upper ? R_HIGH : R_LOW, 3.0);
        EXPECT_NEAR(f.broadside_at_resonance_dbi, c.upper ? c.above : c.below, 1e-9);
    }
}

// At F, between the dips: the realised gain is the gain less the power the
// port sends back, from the tanks' own impedance; a gain above the
// directivity (more radiated than accepted) is flagged, one below it (a
// lossy board) is not.
TEST(Readings, RealisedGainAndAGainAboveTheDirectivity)
{
    const Sweep s = verify_sweep(F);
    const std::complex<double> z = impedance(F), g = (z - 50.0) / (z + 50.0);
    const double share = 1 - std::norm(g);
    ASSERT_LT(share, 0.9); // F reflects a good part: the two gains differ
    struct Case {
        double ratio; // radiated over accepted
        bool flagged;
    } cases[] = {{0.95, false}, {1.0, false}, {1.001, false}, {1.065, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const Figures f = analyse(made_up_run(s, 5.5, 5.5, c.ratio), s);
        EXPECT_NEAR(f.gain_dbi - f.directivity_dbi, 10 * std::log10(c.ratio), 1e-9);
        EXPECT_EQ(f.gain_above_directivity, c.flagged);
        ASSERT_TRUE(f.realised_gain_dbi);
        EXPECT_NEAR(*f.realised_gain_dbi, f.gain_dbi + 10 * std::log10(share), 0.02);
    }
}

// The impedance read beyond a line: undoes the line's own transformation
// (Pozar, Microwave Engineering, 2.44) for any load and length; a quarter
// wave inverts about Z0 (2.45), a half wave gives the load back.
TEST(Readings, ImpedanceReadAtTheLinesFarEnd)
{
    const double f = 2.45, eps = 3.33, z0 = 49.7;
    const double guide = C_MM_GHZ / f / std::sqrt(eps); // mm
    auto through = [&](std::complex<double> load, double len) {
        const std::complex<double> jt(0, std::tan(2 * pi * len / guide));
        return z0 * (load + z0 * jt) / (z0 + load * jt);
    };
    for (const std::complex<double> load :
         {std::complex<double>(50, 0), {36, 12}, {120, -80}, {2, 5}, {0, 30}})
        for (const double len : {0.0, 3.1, 17.4, 39.5, 0.25 * guide + 1e-9, 0.5 * guide, 150.0}) {
            const LineShift line{len, z0, eps};
            const std::complex<double> z = shifted(through(load, len), line, f);
            EXPECT_NEAR(z.real(), load.real(), 1e-6 * (1 + std::abs(load))) << load << " " << len;
            EXPECT_NEAR(z.imag(), load.imag(), 1e-6 * (1 + std::abs(load))) << load << " " << len;
        }
    const std::complex<double> quarter = shifted({100, 0}, {0.25 * guide, z0, eps}, f);
    EXPECT_NEAR(quarter.real(), z0 * z0 / 100, 1e-6);
    EXPECT_NEAR(quarter.imag(), 0, 1e-6);
}

// A run whose Zin is read beyond a line: its impedances move there, its
// reflection (what a source at the port sees) and so its resonance, band
// and match do not.
TEST(Readings, ReadingPlaneMovesZinNotTheMatch)
{
    const Sweep s = verify_sweep(F);
    const Result at_port = made_up_run(s, 5.5, 5.5);
    Result beyond = at_port;
    beyond.reading = {23.0, 50.0, 3.3};
    const Figures a = analyse(at_port, s), b = analyse(beyond, s);
    EXPECT_DOUBLE_EQ(b.resonance_ghz, a.resonance_ghz);
    EXPECT_DOUBLE_EQ(b.s11_min_db, a.s11_min_db);
    EXPECT_DOUBLE_EQ(b.s11_at_f_db, a.s11_at_f_db);
    EXPECT_EQ(b.band_low_ghz, a.band_low_ghz);
    EXPECT_EQ(b.band_high_ghz, a.band_high_ghz);
    EXPECT_DOUBLE_EQ(b.realised_gain_dbi.value(), a.realised_gain_dbi.value());
    const std::complex<double> zf = shifted(a.zin_at_f, beyond.reading, F),
                               zr = shifted(a.zin_at_resonance, beyond.reading, a.resonance_ghz);
    EXPECT_NEAR(std::abs(b.zin_at_f - zf), 0, 1e-9 * std::abs(zf));
    EXPECT_NEAR(std::abs(b.zin_at_resonance - zr), 0, 1e-9 * std::abs(zr));
    EXPECT_GT(std::abs(b.zin_at_f - a.zin_at_f), 1.0); // 23 mm of line turns it
}

} // namespace
} // namespace tazu::sim
