// The rectangular microstrip patch: the design record, its pure
// calculation and the menu command.
#pragma once

namespace tazu
{

// A rectangular microstrip patch fed by a 50 ohm line at an inset point.
// Lengths in mm, frequency in GHz, resistance in ohms, conductance in S.
struct PATCH {
    double W;      // patch width
    double EFF;    // effective relative permittivity
    double DELTAL; // length extension of each radiating edge
    double L;      // resonant length
    double LAMUDA; // free-space wavelength
    double G;      // conductance of one radiating edge
    double RE;     // resistance at the radiating edge
    double Z0;     // feed line impedance
    double ZZ;     // sqrt(Z0 / RE)
    double X;      // centre to feed point along the length; 0 when there is none
};

// The patch for frequency F (> 0), board permittivity E (>= 1) and board
// thickness H (> 0).
PATCH patch_design(double F, double E, double H);

enum PatchStatus {
    PATCH_OK,      // every figure is a finite number, the feed point included
    PATCH_NO_SIZE, // no positive, finite length (board far too thick, or overflow)
    PATCH_NO_FEED, // ZZ >= 1: the edge is at or below 50 ohms, no inset point matches
};

PatchStatus patch_status(const PATCH& p);

// The refusal the dialog gives for F, E and H, checked in its order with the
// design's own (no size, no feed point), or nullptr for a patch it prints.
const char* patch_refusal(double F, double E, double H);

// The feed of a patch's board as its drawing shows it, mm: the 50 ohm line,
// the gap each side of it where it runs into the patch, and the board and
// ground beyond each edge of the patch.
struct PatchFeed {
    double line_width, notch_gap, ground_margin;
};

// Where the feed of a board of permittivity E and thickness H comes from:
// the builder's check, installed by the program at its start.  Without a
// rule the drawing is the patch alone.
using PatchFeedRule = PatchFeed (*)(double E, double H);
void set_patch_feed_rule(PatchFeedRule rule);

// The printer report that the dialog prints after Y, with the board at 1:1.
void patch_print(double F, double E, double H);

// The dialog's figures on the screen, status from patch_status (not
// PATCH_NO_SIZE); false, after its refusal, when there is no feed point.
bool patch_show(const PATCH& p, PatchStatus status);

// Menu command.
void patchant();

} // namespace tazu
