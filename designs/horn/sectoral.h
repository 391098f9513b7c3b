// The E-plane and H-plane sectoral horns: one flared pair of walls on a
// straight waveguide, their designs, dialog routines and printer reports.
#pragma once

#include "designs/horn/common.h"

namespace tazu
{

// A sectoral horn, lengths in metres.  E-plane: B flares, A is the guide's
// x, LS is the E-plane slant length.  H-plane: A flares, B is the guide's y,
// LS is the H-plane slant length.
struct SECTORAL {
    double LA; // wavelength
    double HA; // aperture along the broad side
    double HB; // aperture along the narrow side
    double LS; // slant length of the flared walls from the apex
    double AX; // horn length, waveguide to aperture
    double TE; // length at right angles to A
    double TH; // length at right angles to B
    double GC; // gain of the horn as built, power ratio
    double GD; // the same in dB
    HORN_STATUS status;
};

// The E-plane sectoral horn for F (GHz), G (dB) on an x by y guide (mm),
// its gain by 64 a rho / (pi lambda b) (C^2 + S^2).  HORN_ABOVE_LIMIT for
// a gain above SECTORAL_MAX_GAIN.
SECTORAL Ehorn_design(double F, double G, double x, double y);

// The H-plane sectoral horn, its gain by 4 pi b rho / (a lambda) times the
// difference of two Fresnel pairs.
SECTORAL Hhorn_design(double F, double G, double x, double y);

// The screen's text for a sectoral horn too low in gain for its guide.
extern const char* const MSG_SECT_LOW;

// The design of F, G on the guide on the screen, as the dialog routines
// show it.
void Ehorn_show(double F, double G, const WAVEGUIDE& guide, const SECTORAL& h);
void Hhorn_show(double F, double G, const WAVEGUIDE& guide, const SECTORAL& h);

// The dialog routines: show the design, ask about a printout.  0 none (also
// when the design was refused), 1 the report, -1 WG not in the table.
int Ehorn_func(double F, double G, int WG);
int Hhorn_func(double F, double G, int WG);

// The printer reports, without the form feed.
void Ehorn_print(double F, double G, int WG);
void Hhorn_print(double F, double G, int WG);

} // namespace tazu
