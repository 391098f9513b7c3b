// What a run of the solver says about an antenna: resonance, match, band,
// gain and beam widths, from the port signals and the far field.
#pragma once

#include "sim/model.h"

#include <optional>

namespace tazu::sim
{

struct Figures {
    double resonance_ghz;  // frequency of the least |S11| in the sweep
    bool resonance_inside; // that minimum is not at either end of the sweep
    double s11_min_db;     // |S11| there
    std::optional<double> band_low_ghz, band_high_ghz; // |S11| <= -10 dB around it
    double s11_at_f_db;
    std::complex<double> zin_at_f, zin_at_resonance;
    double gain_dbi;        // at F, broadside: 4 pi U(0) / accepted power
    double directivity_dbi; // at F, broadside: 4 pi U(0) / radiated power
    double radiated_over_accepted_at_f;
    // At the far-field frequency nearest the resonance, where the port's
    // accepted power is largest and the ratio best told.
    double far_resonance_ghz;
    double radiated_over_accepted;
    double gain_at_resonance_dbi;
    std::optional<double> beamwidth_e_deg, beamwidth_h_deg; // 3 dB, phi = 90 and phi = 0
};

// The single-sided spectrum of a pulse's samples at f: 2 dt sum v e^(-j w t).
std::complex<double> dft(const Signal& s, double f_ghz);

// 20 log10 |s|.
double db(std::complex<double> s);

// The figures of a finished run over its sweep.
Figures analyse(const Result& r, const Sweep& s);

// Local minima of |S11| over the rows that lie below -6 dB.
int s11_dips(const Result& r);

// Full width between the half-power points either side of theta = 0, by
// linear interpolation in dB; none when the cut never falls 3 dB.
std::optional<double> beamwidth(const Cut& c);

} // namespace tazu::sim
