// Where the dialogs hand each design to the builder's check, which lives
// above the designs: app/ installs the handlers; without them nothing runs.
#pragma once

#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/patch.h"
#include "tables/tables.h"

#include <variant>

namespace tazu
{

// A design as the dialog computed it: its inputs (F in GHz, lengths in mm,
// gains in dB) and its record.
struct DishCase {
    double F, D, FD;
    DISH d;
};
struct CassegCase {
    double F, D, FRD, FVD, DD, S; // S: the profile listing's step
    CASSEG g;
    WAVEGUIDE guide;
    CASSEG_HORN h;
};
struct PyramidalCase {
    double F, G;
    WAVEGUIDE guide;
    PYRAMIDAL h;
};
struct ConicalCase {
    double F, G;
    CONICAL h;
};
struct SectoralCase {
    bool e_plane;
    double F, G;
    WAVEGUIDE guide;
    SECTORAL h;
};
struct PatchCase {
    double F, E, H;
    PATCH p;
};
struct OffsetCase {
    PrintStr data;
};
using DesignCase = std::variant<DishCase, CassegCase, PyramidalCase, ConicalCase, SectoralCase,
                                PatchCase, OffsetCase>;

struct DesignHooks {
    // After a design's screen report, before its print question.
    void (*shown)(const DesignCase&) = nullptr;
    // After a printed report's drawings, before the report ends.
    void (*printed)(const DesignCase&) = nullptr;
};

inline DesignHooks design_hooks;

inline void design_shown(const DesignCase& c)
{
    if (design_hooks.shown)
        design_hooks.shown(c);
}

inline void design_printed(const DesignCase& c)
{
    if (design_hooks.printed)
        design_hooks.printed(c);
}

} // namespace tazu
