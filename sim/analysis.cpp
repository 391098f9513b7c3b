// Resonance, band and far-field figures of a solver run.
#include "sim/analysis.h"

#include "tables/tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace tazu::sim
{

namespace
{

// The impedance at the port, and where the port's reading plane puts it.
std::complex<double> port_zin(const Result& r, double f)
{
    return dft(r.u, f) / dft(r.i, f);
}

std::complex<double> zin(const Result& r, double f)
{
    return shifted(port_zin(r, f), r.reading, f);
}

std::complex<double> s11(const Result& r, double f, std::complex<double> z_ref)
{
    const std::complex<double> u = dft(r.u, f), i = dft(r.i, f);
    return (u - z_ref * i) / (u + z_ref * i);
}

// Where the rows' |S11| in dB crosses -10 between rows a and b.
double crossing(const Row& a, const Row& b)
{
    const double da = db(a.s11), dbb = db(b.s11);
    return a.freq_ghz + (b.freq_ghz - a.freq_ghz) * (-10 - da) / (dbb - da);
}

// The far field nearest f.
const FarField& far_near(const Result& r, double f)
{
    const FarField* near = &r.far.front();
    for (const FarField& x : r.far)
        if (std::fabs(x.f_ghz - f) < std::fabs(near->f_ghz - f))
            near = &x;
    return *near;
}

// Broadside directivity 4 pi U(0) / P_rad and the peak over the cuts, dBi.
std::pair<double, double> directivities(const FarField& x)
{
    return {10 * std::log10(4 * std::numbers::pi * x.broadside_w_sr / x.prad_w),
            10 * std::log10(x.dmax)};
}

bool patch_mode_at(const Result& r, double f)
{
    const auto [broadside, peak] = directivities(far_near(r, f));
    // A run without a peak tells nothing against the dip.
    return !(peak > broadside + PATCH_MODE_DB);
}

} // namespace

std::complex<double> shifted(std::complex<double> z, const LineShift& s, double f_ghz)
{
    if (s.length_mm == 0)
        return z;
    const double beta = 2 * std::numbers::pi * f_ghz * std::sqrt(s.eps_eff) / C_MM_GHZ; // rad/mm
    const std::complex<double> j_tan(0, std::tan(beta * s.length_mm));
    return s.z0 * (z - s.z0 * j_tan) / (s.z0 - z * j_tan);
}

std::complex<double> dft(const Signal& s, double f_ghz)
{
    if (s.t.size() < 2)
        return 0;
    const double w = 2 * std::numbers::pi * f_ghz * 1e9;
    std::complex<double> sum = 0;
    for (std::size_t k = 0; k < s.t.size(); k++)
        sum += s.v[k] * std::polar(1.0, -w * s.t[k]);
    return 2.0 * sum * (s.t[1] - s.t[0]);
}

double db(std::complex<double> s)
{
    return 20 * std::log10(std::abs(s));
}

Figures analyse(const Result& r, const Sweep& s)
{
    Figures f{};
    const std::vector<Row>& rows = r.rows;
    std::size_t least = 0;
    for (std::size_t n = 1; n < rows.size(); n++)
        if (std::abs(rows[n].s11) < std::abs(rows[least].s11))
            least = n;
    // The dips (an end row below its one neighbour counts), the least of
    // the patch mode's taken.
    std::optional<std::size_t> mode;
    for (std::size_t n = 0; n < rows.size(); n++) {
        const double a = std::abs(rows[n].s11);
        const bool dip = (n == 0 || a <= std::abs(rows[n - 1].s11)) &&
                         (n + 1 == rows.size() || a <= std::abs(rows[n + 1].s11));
        if (dip && (!mode || a < std::abs(rows[*mode].s11)) && patch_mode_at(r, rows[n].freq_ghz))
            mode = n;
    }
    f.patch_mode = mode.has_value();
    const std::size_t k = mode ? *mode : least;
    if (k != least) {
        const auto [broadside, peak] = directivities(far_near(r, rows[least].freq_ghz));
        f.other_dip = OtherDip{rows[least].freq_ghz, db(rows[least].s11), broadside, peak};
    }
    f.resonance_ghz = rows[k].freq_ghz;
    f.resonance_inside = k > 0 && k + 1 < rows.size();
    // The parabola through the least row and its neighbours, in dB.
    const std::complex<double> z_port = port_zin(r, rows[k].freq_ghz);
    const std::complex<double> z_ref =
        (z_port - z_port * rows[k].s11) / (1.0 + rows[k].s11); // the row's own reference
    if (f.resonance_inside) {
        const double y0 = db(rows[k - 1].s11), y1 = db(rows[k].s11), y2 = db(rows[k + 1].s11);
        const double den = y0 - 2 * y1 + y2;
        if (den > 0)
            f.resonance_ghz += 0.5 * (y0 - y2) / den * (rows[k + 1].freq_ghz - rows[k].freq_ghz);
    }
    f.s11_min_db = db(s11(r, f.resonance_ghz, z_ref));
    f.zin_at_resonance = zin(r, f.resonance_ghz);
    f.zin_at_f = zin(r, s.f_ghz);
    f.s11_at_f_db = db(s11(r, s.f_ghz, r.z_ref));
    const Band band = band_about(r, rows[k].freq_ghz);
    f.band_low_ghz = band.low_ghz;
    f.band_high_ghz = band.high_ghz;
    const double four_pi = 4 * std::numbers::pi;
    const FarField& ff = r.far.front();
    f.gain_dbi = 10 * std::log10(four_pi * ff.broadside_w_sr / ff.paccept_w);
    f.directivity_dbi = 10 * std::log10(four_pi * ff.broadside_w_sr / ff.prad_w);
    f.radiated_over_accepted_at_f = ff.prad_w / ff.paccept_w;
    if (const double share = accepted_share(r, s.f_ghz); share > 0)
        f.realised_gain_dbi = f.gain_dbi + 10 * std::log10(share);
    f.gain_above_directivity = f.gain_dbi > f.directivity_dbi + GAIN_OVER_DIRECTIVITY_DB;
    const FarField* near = &far_near(r, f.resonance_ghz);
    std::tie(f.broadside_at_resonance_dbi, f.peak_at_resonance_dbi) = directivities(*near);
    f.far_resonance_ghz = near->f_ghz;
    f.radiated_over_accepted = near->prad_w / near->paccept_w;
    f.gain_at_resonance_dbi = 10 * std::log10(four_pi * near->broadside_w_sr / near->paccept_w);
    for (const Cut& c : r.cuts) {
        if (std::fabs(c.phi_deg - 90) < 0.01)
            f.beamwidth_e_deg = beamwidth(c);
        else if (std::fabs(c.phi_deg) < 0.01)
            f.beamwidth_h_deg = beamwidth(c);
    }
    return f;
}

Band band_about(const Result& r, double f_ghz)
{
    Band b;
    const std::vector<Row>& rows = r.rows;
    if (rows.empty())
        return b;
    std::size_t k = 0;
    for (std::size_t n = 1; n < rows.size(); n++)
        if (std::fabs(rows[n].freq_ghz - f_ghz) < std::fabs(rows[k].freq_ghz - f_ghz))
            k = n;
    if (!(db(rows[k].s11) <= -10))
        return b;
    b.matched = true;
    std::size_t lo = k, hi = k;
    while (lo > 0 && db(rows[lo - 1].s11) <= -10)
        lo--;
    while (hi + 1 < rows.size() && db(rows[hi + 1].s11) <= -10)
        hi++;
    if (lo > 0)
        b.low_ghz = crossing(rows[lo - 1], rows[lo]);
    if (hi + 1 < rows.size())
        b.high_ghz = crossing(rows[hi], rows[hi + 1]);
    return b;
}

double accepted_share(const Result& r, double f_ghz)
{
    const double g = std::abs(s11(r, f_ghz, r.z_ref));
    return 1 - g * g;
}

PatternDb pattern_db(const Result& r)
{
    PatternDb p;
    const Cut *e = nullptr, *h = nullptr;
    for (const Cut& c : r.cuts) {
        if (std::fabs(c.phi_deg - 90) < 0.01)
            e = &c;
        else if (std::fabs(c.phi_deg) < 0.01)
            h = &c;
    }
    if (!e || !h || e->theta_deg != h->theta_deg || e->intensity.size() != e->theta_deg.size() ||
        h->intensity.size() != h->theta_deg.size())
        return p;
    double peak = 0;
    for (const Cut* c : {e, h})
        for (double v : c->intensity)
            peak = std::max(peak, v);
    if (!(peak > 0))
        return p;
    auto level = [&](double v) {
        return v > 0 ? std::max(10 * std::log10(v / peak), PATTERN_FLOOR_DB) : PATTERN_FLOOR_DB;
    };
    for (std::size_t k = 0; k < e->theta_deg.size(); k++) {
        p.theta_deg.push_back(e->theta_deg[k]);
        p.e_plane_db.push_back(level(e->intensity[k]));
        p.h_plane_db.push_back(level(h->intensity[k]));
    }
    return p;
}

int s11_dips(const Result& r)
{
    int n = 0;
    for (std::size_t k = 1; k + 1 < r.rows.size(); k++) {
        const double a = std::abs(r.rows[k - 1].s11), b = std::abs(r.rows[k].s11),
                     c = std::abs(r.rows[k + 1].s11);
        if (b < a && b <= c && db(r.rows[k].s11) < -6)
            n++;
    }
    return n;
}

std::optional<std::pair<double, double>> half_power_points(const Cut& c)
{
    std::size_t z = 0;
    for (std::size_t k = 0; k < c.theta_deg.size(); k++)
        if (std::fabs(c.theta_deg[k]) < std::fabs(c.theta_deg[z]))
            z = k;
    if (c.intensity.empty() || !(c.intensity[z] > 0))
        return std::nullopt;
    const double half = c.intensity[z] / 2;
    double edges[2];
    for (int side = 0; side < 2; side++) {
        const long step = side == 0 ? -1 : 1;
        long k = long(z);
        while (k + step >= 0 && k + step < long(c.intensity.size()) &&
               c.intensity[std::size_t(k + step)] > half)
            k += step;
        const long n = k + step;
        if (n < 0 || n >= long(c.intensity.size()))
            return std::nullopt;
        const double a = 10 * std::log10(c.intensity[std::size_t(k)]),
                     b = 10 * std::log10(std::max(c.intensity[std::size_t(n)], 1e-300));
        const double t = (10 * std::log10(half) - a) / (b - a);
        edges[side] = c.theta_deg[std::size_t(k)] +
                      t * (c.theta_deg[std::size_t(n)] - c.theta_deg[std::size_t(k)]);
    }
    return std::make_pair(std::min(edges[0], edges[1]), std::max(edges[0], edges[1]));
}

std::optional<double> beamwidth(const Cut& c)
{
    const auto p = half_power_points(c);
    return p ? std::optional<double>(p->second - p->first) : std::nullopt;
}

} // namespace tazu::sim
