// The rectangular microstrip patch: the design record, its pure
// calculation and the menu command.
#pragma once

#include "designs/board.h"
#include "designs/steps.h"
#include "designs/templates.h"
#include "printers/figure.h"

#include <string>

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

// What the dialog starts from, and the command line takes for a value
// left out: F GHz, the board's permittivity E and thickness H mm.
struct PatchInputs {
    double F, E, H;
};
inline constexpr PatchInputs PATCH_START = {5.76, 2.15, 0.8};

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

// How the board of a patch is fed: by the 50 ohm line into its inset
// notches, or by a probe through the board at the feed point.
enum class PatchFeedKind { INSET, PROBE };

// A patch as designed, the one record every output takes: its inputs (F in
// GHz, the board's relative permittivity E and thickness H in mm), the
// patch, the board it is etched on (patch_board(F, E, H), its margin
// reaching the finish's edge clearance beyond the ground) and how that
// board is fed and finished (the dialog's: inset, EDGE_CLEARANCE).
struct PatchRecord {
    double F, E, H;
    PATCH p;
    PatchBoard board;
    PatchFeedKind feed = PatchFeedKind::INSET;
    BoardFinish finish = {};
};

PatchRecord patch_record(double F, double E, double H, PatchFeedKind feed = PatchFeedKind::INSET,
                         const BoardFinish& finish = {});

// True when the 50 ohm line and the notch each side of it fit across the
// patch's width, so that the inset-fed board can be etched.
bool patch_feed_fits(const PatchRecord& r);

// Why the record's board cannot take its finish: an edge
// clearance that is not below half its ground margin; empty when it can.
std::string patch_finish_refusal(const PatchRecord& r);

// Its full-scale shapes: the board at 1:1 for etching and for a fab house,
// finished as the record says (patch_board_template: the patch with the
// notches beside its 50 ohm line, the line to the edge clearance and the
// jack's pads, the ground margin round it; patch_probe_board_template: the
// patch and its probe), or the patch alone (patch_template) where the
// board cannot be made.  The board's thickness and permittivity go with
// the drawing.
Shapes patch_figures(const PatchRecord& r);

// The inset-fed board of the record as the field simulation takes it:
// patch_board_template unfinished, its line running to the board's edge
// (where the port is), no edge clearance, no connector.
Figure patch_simulated_figure(const PatchRecord& r);

// The printer report that the dialog prints after Y, with the board at 1:1;
// the caller ends the report.
void patch_report(const PatchRecord& r);
// The same report with other drawings: those of the board as it is to be
// cut, the report's figures staying the design's.
void patch_report(const PatchRecord& r, const Shapes& drawn);

// The dialog's figures on the screen, status from patch_status (not
// PATCH_NO_SIZE); false, after its refusal, when there is no feed point.
bool patch_show(const PATCH& p, PatchStatus status);

// Menu command: one design, handed to steps.
void patchant(const Steps<PatchRecord>& steps);
inline void patchant()
{
    patchant(Steps<PatchRecord>{});
}

} // namespace tazu
