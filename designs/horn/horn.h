// Horn antennas fed from a WRJ waveguide: pyramidal, conical, E-plane and
// H-plane sectoral.  Frequencies in GHz (the gain table in MHz), gains in dB,
// lengths inside the designs in metres.
#pragma once

namespace tazu
{

// Why a design has no figures to show.
enum HORN_STATUS {
    HORN_OK,
    HORN_TOO_LOW,   // gain too low: no real axial length, or an aperture narrower
                    // than the waveguide side it flares from
    HORN_TOO_HIGH,  // pyramidal: the solution lies beyond the search's reach
    HORN_NOT_FINITE // some figure overflowed or has no real value
};

// ---- Fresnel integrals and the pyramidal design equation --------------------

// C(Z) and S(Z), the integrals of cos and sin (pi t^2 / 2) from 0 to Z, by
// the 40-point Gauss-Legendre rule of const_g.  Odd in Z.
void SC_make_sub(double* S, double* C, double Z);

// Residual of the optimum pyramidal horn's equation for the trial E-plane
// slant length LE: zero where both flares meet the X by Y waveguide.  K is
// G0^2 / (8 pi^3), LA the wavelength; all lengths in one unit.
double er_make_sub(double K, double LE, double LA, double X, double Y);

// ---- pyramidal horn -----------------------------------------------------------

// The E-plane slant length: a stepwise sign-change search of er_make_sub
// from 1 mm in seven passes of 50 steps, 0.1 m refined tenfold each pass,
// to 1e-7 m.  X, Y waveguide in metres.  *found tells whether the last pass
// saw the residual change sign (else the result, 5.444444 m, is no root).
double rect_search(double K, double LA, double X, double Y, bool* found);

// The optimum-gain pyramidal horn, lengths in metres.
struct PYRAMIDAL {
    double K;  // (G0 / sqrt(8 pi^3))^2, G0 the wanted gain as a power ratio
    double LA; // wavelength
    double LE; // E-plane slant length, apex to aperture
    double LH; // H-plane slant length
    double HA; // aperture along the broad side
    double HB; // aperture along the narrow side
    double AX; // axial length, waveguide to aperture
    double TE; // wall length at right angles to A (E-plane flare)
    double TH; // wall length at right angles to B (H-plane flare)
    double GC; // aperture gain 10 log(A B / LA^2) + 8.08, dB
    double E3; // 3 dB beam width, E plane, degrees
    double H3; // 3 dB beam width, H plane, degrees
    HORN_STATUS status;
};

// The horn for frequency F (GHz), gain G (dB) on an x by y waveguide (mm).
PYRAMIDAL rect_design(double F, double G, double x, double y);

// Gain (power ratio) of the horn h at f MHz: the aperture directivity with
// the E-plane factor C^2 + S^2 at B / sqrt(2 lambda LE) and the H-plane
// factor of the two Fresnel pairs at (sqrt(lambda LH) / A +- A / sqrt(lambda LH)) / sqrt 2.
double rect_gain(const PYRAMIDAL& h, double f);

// ---- conical horn -------------------------------------------------------------

// A conical horn, lengths in metres.
struct CONICAL {
    double LA; // wavelength
    double C;  // aperture circumference: the gain raised by 2.82 dB, as an amplitude
    double D;  // aperture diameter
    double L;  // slant length
    double E3; // 3 dB beam width, vertical plane, degrees (0.5 added)
    double H3; // 3 dB beam width, horizontal plane, degrees (0.5 added)
    double TD; // throat: conical_throat(F), where the cone meets its feed
    HORN_STATUS status;
};

CONICAL conical_design(double F, double G);

// Diameter (m) of the circular guide that feeds a conical horn at F (GHz):
// its TE11 cut-off 1.8412 c / (pi d) lies at F / 1.2, so its TM01 cut-off
// 2.4048 c / (pi d) lies at 1.09 F and only TE11 propagates.
double conical_throat(double F);

// ---- sectoral horns -----------------------------------------------------------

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
// its gain by 64 a rho / (pi lambda b) (C^2 + S^2).
SECTORAL Ehorn_design(double F, double G, double x, double y);

// The H-plane sectoral horn, its gain by 4 pi b rho / (a lambda) times the
// difference of two Fresnel pairs.
SECTORAL Hhorn_design(double F, double G, double x, double y);

// ---- dialogs and reports ------------------------------------------------------

// Waveguide for the design frequency F: proposed from the table, confirmed
// or picked from the listing.  A WRJ number the table holds, or -1 on ESC.
int get_WGNo(double F);

// Design routines: show the design, ask about a printout.  0 none (also
// when the design was refused), 1 the report, 2 (pyramidal) the report and
// its gain table, -1 WG not in the table.
int rect_func(double F, double G, int WG);
int conical_func(double F, double G, int WG);
int Ehorn_func(double F, double G, int WG);
int Hhorn_func(double F, double G, int WG);

// Printer reports, without the form feed.  rect_print and rect_f_print
// print what the last rect_func left behind.
void rect_print(double F, double G, int WG);
void rect_f_print();
void conical_print(double F, double G, int WG);
void Ehorn_print(double F, double G, int WG);
void Hhorn_print(double F, double G, int WG);

// Menu command.
void horn();

} // namespace tazu
