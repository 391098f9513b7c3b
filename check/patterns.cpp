// Far-field patterns from aperture models, phase centres and the
// reflector's efficiency budget.
#include "check/patterns.h"

#include "check/models.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace tazu
{

using std::numbers::pi;
using cd = std::complex<double>;

namespace
{

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double DEG = pi / 180.0;

// Five-point Gauss-Legendre rule on [-1, 1].
const double GL_X[] = {0.0, 0.5384693101056831, 0.9061798459386640};
const double GL_W[] = {0.5688888888888889, 0.4786286704993665, 0.2369268850561891};

// Calls f(x, weight) at the nodes of the five-point rule on each of panels
// equal parts of [lo, hi].
template <class F> void gauss(double lo, double hi, int panels, F f)
{
    const double h = (hi - lo) / panels;
    for (int i = 0; i < panels; i++) {
        const double mid = lo + (i + 0.5) * h;
        f(mid, GL_W[0] * h / 2.0);
        for (int k = 1; k < 3; k++) {
            f(mid - GL_X[k] * h / 2.0, GL_W[k] * h / 2.0);
            f(mid + GL_X[k] * h / 2.0, GL_W[k] * h / 2.0);
        }
    }
}

// J2 from the recurrence J2 = 2 J1 / x - J0, and below 3, where that
// would magnify the error of J1 / x, from its series (A and S 9.1.10).
double bessel_j2(double x, double j0, double j1)
{
    if (std::fabs(x) >= 3.0)
        return 2.0 * j1 / x - j0;
    const double y = -x * x / 4.0;
    double term = x * x / 8.0, sum = term;
    for (int m = 1; m < 12; m++) {
        term *= y / (m * (m + 2.0));
        sum += term;
    }
    return sum;
}

// A side's phase error at its edges, radians, below which it is left out.
const double FLAT_PHASE = 1e-3;

// The integral over -w/2..w/2 of exp(-j q y^2 + j kappa y): a uniform side
// with the quadratic phase q = k / (2 rho).  With the square completed it
// is exp(j kappa^2 / (4 q)) sqrt(pi / (2 q)) [C(t2) - C(t1) - j (S(t2) -
// S(t1))], t = sqrt(2 q / pi) (y - kappa / (2 q)) at the edges (Balanis
// 13.2, the E-plane sectoral horn's integral); with no phase error
// w sin(x) / x, x = kappa w / 2.
cd uniform_side(double w, double q, double kappa)
{
    if (!(q * w * w / 4.0 > FLAT_PHASE)) {
        const double x = kappa * w / 2.0;
        return std::fabs(x) < 1e-9 ? cd(w) : cd(2.0 * std::sin(x) / kappa);
    }
    const double s = std::sqrt(2.0 * q / pi), y0 = kappa / (2.0 * q);
    double c1, s1, c2, s2;
    fresnel(s * (-w / 2.0 - y0), &c1, &s1);
    fresnel(s * (w / 2.0 - y0), &c2, &s2);
    return std::polar(std::sqrt(pi / (2.0 * q)), kappa * kappa / (4.0 * q)) *
           cd(c2 - c1, -(s2 - s1));
}

// The same for the side a carrying TE10's cos(pi x / a): the two halves of
// the cosine as uniform sides at kappa +- pi / a (Balanis 13.3, the H-plane
// sectoral horn's pair of Fresnel integrals).
cd cosine_side(double a, double q, double kappa)
{
    return 0.5 * (uniform_side(a, q, kappa + pi / a) + uniform_side(a, q, kappa - pi / a));
}

// k / (2 rho): the quadratic phase of an apex at rho; 0 for none.
double phase_rate(double rho, double k)
{
    return std::isfinite(rho) && rho > 0.0 ? k / (2.0 * rho) : 0.0;
}

// The most panels an integral takes: past it the rule no longer follows
// the integrand's phase.
const double MAX_PANELS = 4000.0;

// A count of panels for about x of them: at least lo, at most MAX_PANELS,
// and lo for a count that is no number (its figures are none).
int panel_count(double x, int lo)
{
    return x > lo ? static_cast<int>(std::min(std::ceil(x), MAX_PANELS)) : lo;
}

// The panels circ_aperture_field takes for the radius a at w = k sin theta,
// the phase rate q and the mode's kc: one for each two radians of phase
// across it.
double circ_panels(double a, double w, double q, double kc)
{
    return (w * a + q * a * a + kc * a) / 2.0 + 2.0;
}

double sinc(double x)
{
    return std::fabs(x) < 1e-9 ? 1.0 : std::sin(x) / x;
}

double power(const PlaneFields& p, char plane)
{
    return std::norm(plane == 'e' ? p.e : p.h);
}

// The angle (radians) between lo, where the power is above half, and hi,
// where it is below, at which it is half of ref, by bisection.
double half_point(const FarField& f, char plane, double ref, double lo, double hi)
{
    for (int i = 0; i < 40; i++) {
        const double mid = (lo + hi) / 2.0;
        if (power(f(mid), plane) >= ref / 2.0)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2.0;
}

// The width (degrees) between the half-power points either side of the
// sample peak of a cut on the grid theta (radians) with its powers p.
double grid_width(const FarField& f, char plane, const std::vector<double>& theta,
                  const std::vector<double>& p, bool even)
{
    const size_t peak = std::max_element(p.begin(), p.end()) - p.begin();
    const double ref = p[peak];
    if (!(ref > 0.0))
        return NaN;
    double right = NaN, left = NaN;
    for (size_t i = peak + 1; i < p.size(); i++)
        if (p[i] < ref / 2.0) {
            right = half_point(f, plane, ref, theta[i - 1], theta[i]);
            break;
        }
    if (even)
        left = -right;
    else
        for (size_t i = peak; i-- > 0;)
            if (p[i] < ref / 2.0) {
                left = half_point(f, plane, ref, theta[i + 1], theta[i]);
                break;
            }
    return (right - left) / DEG;
}

// The one-sided fall of the power of an even cut to half its value on the
// axis: the angle, radians, or NaN within limit.
double half_angle(const FarField& f, char plane, double step, double limit)
{
    const double ref = power(f(0.0), plane);
    if (!(ref > 0.0 && step > 0.0 && limit / step < 1e5))
        return NaN;
    for (double t = step; t <= limit + step / 2.0; t += step)
        if (power(f(t), plane) < ref / 2.0)
            return half_point(f, plane, ref, t - step, t);
    return NaN;
}

// sin and cos of a small angle (|e| < 0.13) by their series, to the last
// bit.
void sin_cos_small(double e, double* sn, double* cs)
{
    const double e2 = e * e;
    *sn = e * (1.0 + e2 * (-1.0 / 6 + e2 * (1.0 / 120 + e2 * (-1.0 / 5040 + e2 / 362880))));
    *cs =
        1.0 + e2 * (-0.5 + e2 * (1.0 / 24 + e2 * (-1.0 / 720 + e2 * (1.0 / 40320 - e2 / 3628800))));
}

} // namespace

void bessel_j01(double x, double* j0, double* j1)
{
    const double ax = std::fabs(x);
    if (ax <= 3.0) {
        const double y = (x / 3.0) * (x / 3.0);
        *j0 =
            1.0 + y * (-2.2499997 +
                       y * (1.2656208 +
                            y * (-0.3163866 + y * (0.0444479 + y * (-0.0039444 + y * 0.0002100)))));
        *j1 = x * (0.5 + y * (-0.56249985 +
                              y * (0.21093573 +
                                   y * (-0.03954289 +
                                        y * (0.00443319 + y * (-0.00031761 + y * 0.00001109))))));
        return;
    }
    const double z = 3.0 / ax;
    const double f0 =
        0.79788456 +
        z * (-0.00000077 +
             z * (-0.00552740 +
                  z * (-0.00009512 + z * (0.00137237 + z * (-0.00072805 + z * 0.00014476)))));
    const double d0 =
        z * (-0.04166397 +
             z * (-0.00003954 +
                  z * (0.00262573 + z * (-0.00054125 + z * (-0.00029333 + z * 0.00013558)))));
    const double f1 =
        0.79788456 +
        z * (0.00000156 +
             z * (0.01659667 +
                  z * (0.00017105 + z * (-0.00249511 + z * (0.00113653 + z * -0.00020033)))));
    const double d1 =
        z * (0.12499612 +
             z * (0.00005650 +
                  z * (-0.00637879 + z * (0.00074348 + z * (0.00079824 + z * -0.00029166)))));
    // The phases ax - 0.78539816 + d0 and ax - 2.35619449 + d1 as ax less
    // pi / 4 + e0 and 3 pi / 4 + e1, e small: one sine and cosine of ax.
    const double e0 = (0.78539816 - pi / 4.0) - d0, e1 = (2.35619449 - 3.0 * pi / 4.0) - d1;
    double s0, c0, s1, c1;
    sin_cos_small(e0, &s0, &c0);
    sin_cos_small(e1, &s1, &c1);
    const double r = std::numbers::sqrt2 / 2.0;
    // cos and sin of pi / 4 + e0, 3 pi / 4 + e1.
    const double ca0 = r * (c0 - s0), sa0 = r * (c0 + s0);
    const double ca1 = -r * (c1 + s1), sa1 = r * (c1 - s1);
    const double sx = std::sin(ax), cx = std::cos(ax), root = std::sqrt(ax);
    *j0 = f0 * (cx * ca0 + sx * sa0) / root;
    const double v = f1 * (cx * ca1 + sx * sa1) / root;
    *j1 = x < 0.0 ? -v : v;
}

double bessel_j0(double x)
{
    double j0, j1;
    bessel_j01(x, &j0, &j1);
    return j0;
}

double bessel_j1(double x)
{
    double j0, j1;
    bessel_j01(x, &j0, &j1);
    return j1;
}

PlaneFields rect_aperture_field(const RectAperture& ap, double theta, double lambda)
{
    const double k = 2.0 * pi / lambda;
    const double q1 = phase_rate(ap.rho1, k), q2 = phase_rate(ap.rho2, k);
    const double kappa = k * std::sin(theta), ob = (1.0 + std::cos(theta)) / 2.0;
    // E plane (phi = 90): the a1 side on its axis, the b1 side at kappa;
    // H plane (phi = 0) the other way round.
    return {ob * cosine_side(ap.a1, q2, 0.0) * uniform_side(ap.b1, q1, kappa),
            ob * cosine_side(ap.a1, q2, kappa) * uniform_side(ap.b1, q1, 0.0)};
}

FarField rect_far_field(const RectAperture& ap, double lambda)
{
    const double k = 2.0 * pi / lambda;
    const double q1 = phase_rate(ap.rho1, k), q2 = phase_rate(ap.rho2, k);
    const cd a_axis = cosine_side(ap.a1, q2, 0.0), b_axis = uniform_side(ap.b1, q1, 0.0);
    return [ap, k, q1, q2, a_axis, b_axis](double theta) {
        const double kappa = k * std::sin(theta), ob = (1.0 + std::cos(theta)) / 2.0;
        return PlaneFields{ob * a_axis * uniform_side(ap.b1, q1, kappa),
                           ob * cosine_side(ap.a1, q2, kappa) * b_axis};
    };
}

double te11_beta(double d, double lambda)
{
    // Cut-off wavelength pi d / 1.841.
    const double q = lambda * TE11_ROOT / (pi * d);
    return q < 1.0 ? std::sqrt(1.0 - q * q) : NaN;
}

bool circ_aperture_in_range(const CircAperture& ap, double lambda)
{
    const double k = 2.0 * pi / lambda;
    const double a = ap.d / 2.0;
    return circ_panels(a, k, phase_rate(ap.rho, k), TE11_ROOT / a) <= MAX_PANELS;
}

namespace
{

// TE11 polarised along y: E_y = (J0(kc r) - J2(kc r) cos 2 phi) / 2
// (from J1(u) / u sin^2 + J1'(u) cos^2).  Over phi, exp(j w r cos(phi -
// phi')) takes cos 2 phi' to -J2(w r) cos 2 phi, so the E plane (phi = 90)
// integrates J0 J0 - J2 J2 over r dr and the H plane J0 J0 + J2 J2, each
// times the phase exp(-j k r^2 / (2 rho)).  A point of the rule with the
// mode's part of that: r, J0(kc r), J2(kc r) and the phase times r dr.
struct ModePoint {
    double r, j0, j2;
    cd phase;
};

// The panels of the radial rule at w = k sin theta.
int circ_panel_count(const CircAperture& ap, double w, double k)
{
    const double a = ap.d / 2.0;
    return panel_count(circ_panels(a, w, phase_rate(ap.rho, k), TE11_ROOT / a), 2);
}

std::vector<ModePoint> mode_points(const CircAperture& ap, int panels, double k)
{
    const double a = ap.d / 2.0, kc = TE11_ROOT / a, q = phase_rate(ap.rho, k);
    std::vector<ModePoint> m;
    m.reserve(5 * panels);
    gauss(0.0, a, panels, [&](double r, double wt) {
        const double u = kc * r;
        double j0u, j1u;
        bessel_j01(u, &j0u, &j1u);
        // The magnitude outside polar(), which takes no NaN.
        m.push_back({r, j0u, bessel_j2(u, j0u, j1u), wt * r * std::polar(1.0, -q * r * r)});
    });
    return m;
}

PlaneFields mode_field(const CircAperture& ap, const std::vector<ModePoint>& m, double theta,
                       double w)
{
    cd e = 0.0, h = 0.0;
    for (const ModePoint& p : m) {
        const double v = w * p.r;
        double j0v, j1v;
        bessel_j01(v, &j0v, &j1v);
        const double even = p.j0 * j0v, odd = p.j2 * bessel_j2(v, j0v, j1v);
        e += (even - odd) * p.phase;
        h += (even + odd) * p.phase;
    }
    // The aperture's magnetic current and, beta / k as strong, its electric
    // current: (1 + beta cos theta) / 2 in the E plane, (beta + cos theta) /
    // 2 in the H plane (both (1 + cos theta) / 2 for a free-space wave).
    const double c = std::cos(theta), beta = ap.beta;
    return {(1.0 + beta * c) / 2.0 * e, (beta + c) / 2.0 * h};
}

} // namespace

PlaneFields circ_aperture_field(const CircAperture& ap, double theta, double lambda)
{
    const double k = 2.0 * pi / lambda, w = k * std::fabs(std::sin(theta));
    return mode_field(ap, mode_points(ap, circ_panel_count(ap, w, k), k), theta, w);
}

FarField circ_far_field(const CircAperture& ap, double lambda)
{
    const double k = 2.0 * pi / lambda;
    // Shared by the copies of the far field; the page and the program are
    // single-threaded.
    auto kept = std::make_shared<std::map<int, std::vector<ModePoint>>>();
    return [ap, k, kept](double theta) {
        const double w = k * std::fabs(std::sin(theta));
        const int panels = circ_panel_count(ap, w, k);
        auto at = kept->find(panels);
        if (at == kept->end())
            at = kept->emplace(panels, mode_points(ap, panels, k)).first;
        return mode_field(ap, at->second, theta, w);
    };
}

PlaneFields patch_field(const PatchSlots& p, double theta, double lambda)
{
    const double k = 2.0 * pi / lambda, s = std::sin(theta), c = std::cos(theta);
    // Each slot h high and W wide, the two Leff apart along the E plane.
    const double slot = sinc(k * p.h / 2.0 * c);
    return {slot * std::cos(k * p.Leff / 2.0 * s), c * slot * sinc(k * p.W / 2.0 * s)};
}

PatternCuts pattern_cuts(const FarField& f, double span_deg, double step_deg, bool even)
{
    PatternCuts c;
    if (!(span_deg > 0.0 && step_deg > 0.0 && span_deg / step_deg < 1e5))
        return c;
    const int n = static_cast<int>(std::lround(span_deg / step_deg));
    std::vector<double> theta(2 * n + 1), pe(2 * n + 1), ph(2 * n + 1);
    for (int i = 0; i <= 2 * n; i++) {
        theta[i] = (i - n) * step_deg * DEG;
        if (even && i < n)
            continue;
        const PlaneFields v = f(theta[i]);
        pe[i] = std::norm(v.e);
        ph[i] = std::norm(v.h);
    }
    if (even)
        for (int i = 0; i < n; i++) {
            pe[i] = pe[2 * n - i];
            ph[i] = ph[2 * n - i];
        }
    const double peak =
        std::max(*std::max_element(pe.begin(), pe.end()), *std::max_element(ph.begin(), ph.end()));
    auto db = [&](double p) {
        const double v = 10.0 * std::log10(p / peak);
        return std::isfinite(v) ? std::max(v, PATTERN_FLOOR_DB) : PATTERN_FLOOR_DB;
    };
    for (int i = 0; i <= 2 * n; i++) {
        c.theta_deg.push_back((i - n) * step_deg);
        c.e_db.push_back(db(pe[i]));
        c.h_db.push_back(db(ph[i]));
    }
    if (peak > 0.0) {
        c.e_width_deg = grid_width(f, 'e', theta, pe, even);
        c.h_width_deg = grid_width(f, 'h', theta, ph, even);
    }
    return c;
}

double half_power_width(const FarField& f, char plane, double step_deg, double limit_deg)
{
    return 2.0 * half_angle(f, plane, step_deg * DEG, limit_deg * DEG) / DEG;
}

PhaseCentre phase_centre(const FarField& f, double theta_max, double lambda)
{
    // The phase about a point d behind the aperture is that about the
    // aperture less k d cos theta: fit phi = c + k d (1 - cos theta) by
    // weighted least squares, over the lobe about the axis (down to -30 dB).
    const double k = 2.0 * pi / lambda;
    const int n = 120;
    struct Sample {
        double x, phi, w;
    };
    std::vector<Sample> planes[2];
    const PlaneFields axis = f(0.0);
    const double ref = std::norm(axis.e);
    for (int p = 0; p < 2; p++) {
        double last = std::arg(axis.e);
        for (int i = 0; i < n; i++) {
            const double t = (i + 0.5) * theta_max / n;
            const PlaneFields v = f(t);
            const cd z = p == 0 ? v.e : v.h;
            if (!(std::norm(z) > 1e-3 * ref))
                break;
            double phi = std::arg(z);
            phi += 2.0 * pi * std::round((last - phi) / (2.0 * pi));
            last = phi;
            planes[p].push_back({1.0 - std::cos(t), phi, std::norm(z) * std::sin(t)});
        }
    }
    auto fit = [&](std::initializer_list<const std::vector<Sample>*> sets) {
        double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const std::vector<Sample>* s : sets)
            for (const Sample& q : *s) {
                sw += q.w;
                sx += q.w * q.x;
                sy += q.w * q.phi;
                sxx += q.w * q.x * q.x;
                sxy += q.w * q.x * q.phi;
            }
        const double det = sw * sxx - sx * sx;
        return det > 0.0 ? (sw * sxy - sx * sy) / det / k : NaN;
    };
    return {fit({&planes[0]}), fit({&planes[1]}), fit({&planes[0], &planes[1]})};
}

FarField about_point(const FarField& f, double d, double lambda)
{
    const double k = 2.0 * pi / lambda;
    return [f, d, k](double theta) {
        const PlaneFields v = f(theta);
        const cd shift = std::polar(1.0, k * d * std::cos(theta));
        return PlaneFields{v.e * shift, v.h * shift};
    };
}

ReflectorBudget no_budget()
{
    return {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN};
}

namespace
{

// The budget b when the model gave every figure of it (the rim angle aside,
// which the offset reflector has none of) and some power reached the
// aperture; no_budget() otherwise.
ReflectorBudget whole(const ReflectorBudget& b)
{
    const bool numbers = std::isfinite(b.spillover) && std::isfinite(b.illumination) &&
                         std::isfinite(b.aperture) && std::isfinite(b.edge_e_db) &&
                         std::isfinite(b.edge_h_db) && std::isfinite(b.gain_db);
    return numbers && b.spillover > 0.0 && b.aperture > 0.0 ? b : no_budget();
}

} // namespace

ReflectorBudget reflector_budget(const FarField& f, double D, double focal, double lambda)
{
    ReflectorBudget b;
    const double a = D / 2.0;
    const double rim = 2.0 * std::atan(a / (2.0 * focal));
    b.rim_angle = rim;
    // The feed's power over its sphere, pi (|E|^2 + |H|^2) sin psi; on the
    // dish it lands at r = 2 f / (1 + cos psi), rho dr = r^2 sin psi dpsi,
    // so the co-polar aperture integral is pi (E + H) r sin psi dpsi.
    double total = 0.0, caught = 0.0;
    cd co = 0.0;
    auto band = [&](double lo, double hi, bool on_dish) {
        if (!(hi > lo))
            return;
        gauss(lo, hi, 24, [&](double psi, double wt) {
            const PlaneFields v = f(psi);
            const double p = pi * (std::norm(v.e) + std::norm(v.h)) * std::sin(psi) * wt;
            total += p;
            if (on_dish) {
                caught += p;
                co += pi * (v.e + v.h) * (2.0 * focal / (1.0 + std::cos(psi))) * std::sin(psi) * wt;
            }
        });
    };
    // Split where the pattern may have a kink: the rim, and the aperture
    // plane of a feed that radiates nothing behind itself.
    const double mid = std::max(rim, pi / 2.0);
    band(0.0, rim, true);
    band(rim, mid, false);
    band(mid, pi, false);
    b.spillover = caught / total;
    b.aperture = std::norm(co) / (pi * a * a * total);
    b.illumination = b.aperture / b.spillover;
    const PlaneFields axis = f(0.0), edge = f(rim);
    const double spread = 20.0 * std::log10(std::pow(std::cos(rim / 2.0), 2.0));
    b.edge_e_db = 20.0 * std::log10(std::abs(edge.e) / std::abs(axis.e)) + spread;
    b.edge_h_db = 20.0 * std::log10(std::abs(edge.h) / std::abs(axis.h)) + spread;
    b.edge_db = (b.edge_e_db + b.edge_h_db) / 2.0;
    b.gain_db = 10.0 * std::log10(b.aperture) + 20.0 * std::log10(pi * D / lambda);
    return whole(b);
}

namespace
{

// The aperture field of a front-fed paraboloid sampled for the radiation
// integral: at each radius the parts of (E sin^2 + H cos^2) / r that do
// not and do vary as cos 2 phi, times the rule's weight and rho.
struct ApertureRing {
    double rho;
    cd even, twice;
};

std::vector<ApertureRing> aperture_rings(const FarField& f, double a, double focal, int panels)
{
    std::vector<ApertureRing> rings;
    gauss(0.0, a, panels, [&](double rho, double wt) {
        const double psi = 2.0 * std::atan(rho / (2.0 * focal));
        const double r = focal + rho * rho / (4.0 * focal);
        const PlaneFields v = f(psi);
        rings.push_back(
            {rho, (v.e + v.h) / (2.0 * r) * rho * wt, (v.h - v.e) / (2.0 * r) * rho * wt});
    });
    return rings;
}

// Over phi, the cos 2 phi' part gives -J2 cos 2 phi: the E plane (phi =
// 90) integrates even J0 + twice J2, the H plane even J0 - twice J2.
FarField aperture_far_field(const std::vector<ApertureRing>& rings, double lambda)
{
    const double k = 2.0 * pi / lambda;
    return [&rings, k](double theta) {
        const double w = k * std::fabs(std::sin(theta));
        cd e = 0.0, h = 0.0;
        for (const ApertureRing& g : rings) {
            const double x = w * g.rho;
            double j0, j1;
            bessel_j01(x, &j0, &j1);
            const double j2 = bessel_j2(x, j0, j1);
            e += g.even * j0 + g.twice * j2;
            h += g.even * j0 - g.twice * j2;
        }
        const double ob = (1.0 + std::cos(theta)) / 2.0;
        return PlaneFields{ob * e, ob * h};
    };
}

// Panels of the five-point rule over an aperture of radius a for angles up
// to theta: a panel for each pi of k a sin theta, and some for the feed.
int aperture_panels(double a, double theta, double lambda)
{
    return panel_count(8.0 + 2.0 / lambda * a * std::sin(theta), 8);
}

// The secondary cuts from -10 to 10 beam widths bw (degrees, the mean of
// the E and H widths), a twentieth of it apart, at most to 90 degrees.
PatternCuts beam_cuts(const FarField& f, double bw, bool even)
{
    const double step = bw / 20.0;
    const double span = std::min(10.0 * bw, std::floor(90.0 / step) * step);
    return pattern_cuts(f, span, step, even);
}

} // namespace

PatternCuts reflector_cuts(const FarField& f, double D, double focal, double lambda)
{
    const double a = D / 2.0;
    // The widths first, on rings fine enough for the main lobe; then the
    // rings for the whole span.
    const double guess = 70.0 * lambda / D;
    const double limit = std::min(90.0, 4.0 * guess);
    std::vector<ApertureRing> rings =
        aperture_rings(f, a, focal, aperture_panels(a, limit * DEG, lambda));
    FarField far = aperture_far_field(rings, lambda);
    const double bw = (half_power_width(far, 'e', guess / 50.0, limit) +
                       half_power_width(far, 'h', guess / 50.0, limit)) /
                      2.0;
    if (!std::isfinite(bw))
        return {};
    rings =
        aperture_rings(f, a, focal, aperture_panels(a, std::min(90.0, 10.5 * bw) * DEG, lambda));
    far = aperture_far_field(rings, lambda);
    return beam_cuts(far, bw, true);
}

FarField cos_feed(double n)
{
    return [n](double theta) {
        const double c = std::cos(theta);
        const double v = c > 0.0 ? std::pow(c, n / 2.0) : 0.0;
        return PlaneFields{v, v};
    };
}

namespace
{

// The offset reflector's illumination at the aperture point (x, y): the
// feed's co-polar field along the ray from the focus over the ray's length,
// and the power the feed sends along it per unit of solid angle.
struct OffsetIllumination {
    const OffsetFeed& o;
    double ux, uz; // the feed's axis
    double wx, wz; // square to it in the plane of offset

    explicit OffsetIllumination(const OffsetFeed& of)
        : o(of), ux(std::sin(of.tilt)), uz(-std::cos(of.tilt)), wx(std::cos(of.tilt)),
          wz(std::sin(of.tilt))
    {
    }
    struct Ray {
        cd co;        // co-polar field over r
        double power; // |E|^2 sin^2 phi + |H|^2 cos^2 phi
        double r;     // focus to the surface
    };
    Ray operator()(double x, double y) const
    {
        const double rr = x * x + y * y;
        const double dz = rr / (4.0 * o.focal) - o.focal;
        const double r = o.focal + rr / (4.0 * o.focal);
        const double along = (x * ux + dz * uz) / r;
        const double in = (x * wx + dz * wz) / r, across = y / r;
        const double s2 = in * in + across * across;
        const double e = s2 > 0.0 ? across * across / s2 : 0.5, h = 1.0 - e;
        const PlaneFields v = o.feed(std::acos(std::clamp(along, -1.0, 1.0)));
        return {(v.e * e + v.h * h) / r, std::norm(v.e) * e + std::norm(v.h) * h, r};
    }
};

const int RADIAL_PANELS = 12;
const int AROUND = 96;

// The feed's cuts sampled at n + 1 angles over 0..pi and read back by
// four-point Lagrange interpolation: the aperture's thousands of rays then
// cost n evaluations of the feed.  Over a step of pi/512 the cubic's
// error, of order (step / beam width)^4, is below 1e-7 of the field for
// any feed whose beam is wider than 10 degrees.
const int FEED_SAMPLES = 512;

FarField sampled(const FarField& f)
{
    auto table = std::make_shared<std::vector<PlaneFields>>();
    table->reserve(FEED_SAMPLES + 1);
    for (int i = 0; i <= FEED_SAMPLES; i++)
        table->push_back(f(pi * i / FEED_SAMPLES));
    return [table](double theta) {
        const double t = std::clamp(theta, 0.0, pi) / pi * FEED_SAMPLES;
        const int i = std::clamp(static_cast<int>(t), 1, FEED_SAMPLES - 2);
        const double u = t - i;
        const double w[4] = {-u * (u - 1.0) * (u - 2.0) / 6.0,
                             (u + 1.0) * (u - 1.0) * (u - 2.0) / 2.0,
                             -(u + 1.0) * u * (u - 2.0) / 2.0, (u + 1.0) * u * (u - 1.0) / 6.0};
        PlaneFields v{0.0, 0.0};
        for (int j = 0; j < 4; j++) {
            v.e += w[j] * (*table)[i - 1 + j].e;
            v.h += w[j] * (*table)[i - 1 + j].h;
        }
        return v;
    };
}

// All the feed radiates: pi (|E|^2 + |H|^2) sin theta over the sphere.
double radiated(const FarField& f)
{
    double total = 0.0;
    for (const auto& [lo, hi] : {std::pair{0.0, pi / 2.0}, std::pair{pi / 2.0, pi}})
        gauss(lo, hi, 24, [&](double t, double wt) {
            const PlaneFields v = f(t);
            total += pi * (std::norm(v.e) + std::norm(v.h)) * std::sin(t) * wt;
        });
    return total;
}

} // namespace

ReflectorBudget offset_budget(const OffsetFeed& o, double lambda)
{
    if (!o.feed)
        return no_budget();
    ReflectorBudget b{};
    const OffsetFeed table{o.focal, o.centre, o.D, o.tilt, sampled(o.feed)};
    const OffsetIllumination A(table);
    const double R = o.D / 2.0;
    // Over the projected circle: the power per solid angle over r^2 is the
    // power per area (dOmega = dA / r^2 for a paraboloid seen from its focus).
    cd co = 0.0;
    double caught = 0.0;
    gauss(0.0, R, RADIAL_PANELS, [&](double s, double wt) {
        for (int j = 0; j < AROUND; j++) {
            const double t = 2.0 * pi * (j + 0.5) / AROUND;
            const OffsetIllumination::Ray v = A(o.centre + s * std::cos(t), s * std::sin(t));
            const double dA = s * wt * 2.0 * pi / AROUND;
            co += v.co * dA;
            caught += v.power / (v.r * v.r) * dA;
        }
    });
    const double total = radiated(o.feed);
    b.spillover = caught / total;
    b.aperture = std::norm(co) / (pi * R * R * total);
    b.illumination = b.aperture / b.spillover;
    // Against the point on the feed's axis, 2 f / (1 + cos tilt) from the
    // focus.
    const double axis = std::abs(o.feed(0.0).e) / (2.0 * o.focal / (1.0 + std::cos(o.tilt)));
    auto level = [&](double x, double y) { return 20.0 * std::log10(std::abs(A(x, y).co) / axis); };
    b.edge_h_db = (level(o.centre - R, 0.0) + level(o.centre + R, 0.0)) / 2.0;
    b.edge_e_db = level(o.centre, R);
    b.edge_db = (b.edge_e_db + b.edge_h_db) / 2.0;
    b.rim_angle = NaN;
    b.gain_db = 10.0 * std::log10(b.aperture) + 20.0 * std::log10(pi * o.D / lambda);
    return whole(b);
}

PatternCuts offset_cuts(const OffsetFeed& o, double lambda)
{
    if (!o.feed)
        return {};
    const OffsetFeed table{o.focal, o.centre, o.D, o.tilt, sampled(o.feed)};
    const OffsetIllumination A(table);
    const double R = o.D / 2.0, k = 2.0 * pi / lambda;
    // A principal cut sees the aperture field summed along the other
    // direction: g(y) across the plane of offset, h(x) in it.  Chords
    // through the circle at y = R sin t, so that the sqrt at the rim is
    // smooth in t.
    struct Line {
        double at; // position on the cut's axis
        cd weight; // field times the rule's weight
    };
    std::vector<Line> across, along;
    const int panels = panel_count(8.0 + k * R / pi, 8);
    gauss(-pi / 2.0, pi / 2.0, panels, [&](double t, double wt) {
        const double p = R * std::sin(t), half = R * std::cos(t), dp = R * std::cos(t) * wt;
        cd gy = 0.0, hx = 0.0;
        gauss(-half, half, 4, [&](double q, double wq) {
            gy += A(o.centre + q, p).co * wq;
            hx += A(o.centre + p, q).co * wq;
        });
        across.push_back({p, gy * dp});
        along.push_back({p, hx * dp});
    });
    const FarField far = [&, k](double theta) {
        const double s = k * std::sin(theta);
        cd e = 0.0, h = 0.0;
        for (const Line& l : across)
            e += l.weight * std::polar(1.0, s * l.at);
        for (const Line& l : along)
            h += l.weight * std::polar(1.0, s * l.at);
        const double ob = (1.0 + std::cos(theta)) / 2.0;
        return PlaneFields{ob * e, ob * h};
    };
    const double guess = 70.0 * lambda / o.D;
    const double limit = std::min(90.0, 4.0 * guess);
    // The in-plane cut is not even: its width is found on its grid.
    const double bw = half_power_width(far, 'e', guess / 50.0, limit);
    if (!std::isfinite(bw))
        return {};
    return beam_cuts(far, bw, false);
}

double cos_feed_exponent(double half_angle, double fall_db)
{
    const double c = std::cos(half_angle);
    if (!(half_angle > 0.0 && c > 0.0 && fall_db > 0.0))
        return NaN;
    return fall_db / (-10.0 * std::log10(c));
}

double ruze_loss_db(double rms, double lambda)
{
    const double x = 4.0 * pi * rms / lambda;
    return -10.0 / std::log(10.0) * x * x;
}

double chord_rms(double step, double focal)
{
    // e(t) = t (s - t) / (4 f): mean s^2 / (24 f), mean square s^4 / (480 f^2).
    return step * step / (4.0 * focal) * std::sqrt(1.0 / 30.0 - 1.0 / 36.0);
}

} // namespace tazu
