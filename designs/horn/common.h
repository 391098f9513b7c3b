// What the four horn types share: the status of a design, the Fresnel
// integrals, the proposed waveguide, and the heading and refusal of reports.
#pragma once

#include "platform/platform.h"
#include "tables/tables.h"

#include <initializer_list>
#include <string>

namespace tazu
{

// Throughout the horns: frequencies in GHz (the gain table in MHz), gains in
// dB, waveguides in mm, lengths inside the designs in metres.

// Why a design has no figures to show.
enum HORN_STATUS {
    HORN_OK,
    HORN_TOO_LOW,     // gain too low: no real axial length, or an aperture narrower
                      // than the waveguide side it flares from
    HORN_TOO_HIGH,    // pyramidal: the solution lies beyond the search's reach
    HORN_NOT_FINITE,  // some figure overflowed or has no real value
    HORN_ABOVE_LIMIT, // sectoral: a gain above the SECTORAL_MAX_GAIN they are designed to
};

// The highest gain, dB, that the sectoral horns are designed to.
constexpr double SECTORAL_MAX_GAIN = 10.0;

// C(Z) and S(Z), the integrals of cos and sin (pi t^2 / 2) from 0 to Z, by
// the 40-point Gauss-Legendre rule of const_g.  Odd in Z.
void SC_make_sub(double* S, double* C, double Z);

// The waveguide proposed for a horn at F GHz: the first in the table whose
// band holds F, both ends included.  False when none does, *guide untouched.
bool proposed_guide(double F, WAVEGUIDE* guide);

// WRJ-WG from the table into *guide; false after "\nerror" on the screen
// when the table holds no such guide.
bool horn_guide(int WG, WAVEGUIDE* guide);

// True when every value is a finite number.
bool finite_all(std::initializer_list<double> values);

// The screen's words, leading line breaks included, for a design refused
// with status; too_low is the type's own text for HORN_TOO_LOW.
std::string horn_refusal(HORN_STATUS status, const char* too_low);

// The lines that open a report on screen or paper: frequency (GHz) and gain
// (dB), then the waveguide's number and inner size unless guide is null.
void horn_heading(Stream s, double F, double G, const WAVEGUIDE* guide);

} // namespace tazu
