// The far fields and cuts of each design from its record: the aperture
// models of check/patterns.h fitted to the printed geometry.
#pragma once

#include "check/patterns.h"
#include "designs/cassegrain.h"
#include "designs/dish.h"
#include "designs/horn/horn.h"
#include "designs/offset.h"
#include "designs/offset_feed.h"
#include "designs/patch.h"

#include <string>

namespace tazu
{

// F in GHz, lengths in mm.  A FarField that is empty: the design has no
// such field (no feed horn, a feed below its guide's cut-off).

FarField pyramidal_far_field(double F, const PYRAMIDAL& h);
FarField sectoral_far_field(bool e_plane, double F, const SECTORAL& h);
// Empty where the slant is no longer than the aperture's radius (no cone).
FarField conical_far_field(double F, const CONICAL& h);
// True when the horn is above its cut-off but too many wavelengths across
// for the aperture model: its far field is then empty.
bool conical_beyond_model(double F, const CONICAL& h);
// The cone's length along the axis from its throat to the aperture, mm:
// the length its aperture model is bounded by.
double conical_length_mm(const CONICAL& h);
// The patch on a board H thick.
FarField patch_far_field(double F, double H, const PATCH& p);

// The dish's feed: the open round guide at its printed diameter (whole
// mm), TE11 with the guide's own wave impedance.
FarField dish_feed_far_field(double F, const DISH& d);
// The same for the dish's feed.
bool dish_feed_beyond_model(double F, const DISH& d);

// The Cassegrain's pyramidal feed horn: H-plane apex LL_X behind the
// aperture, E-plane apex where the B walls meet.
FarField casseg_feed_far_field(double F, const CASSEG_HORN& h);

// The total fall of the illumination from the feed's axis to the rim that
// the reflectors' feeds aim at, dB.
inline constexpr double RIM_TAPER_DB = 10.0;

// The offset reflector's feed as designed (designs/offset_feed.h): the
// pyramidal horn's aperture, or the can's open round guide, its far field
// about its mouth; empty where none is designed or the model cannot follow
// it.
FarField offset_feed_far_field(const OffsetFeedHorn& f);

// The offset reflector r fed by that feed at the focus, about the feed's
// phase centre over the rim's cone, aimed along the cone's axis: the
// reflector as offset_budget and offset_cuts take it (its feed empty where
// there is none) and the phase centre (behind the mouth, mm).
struct OffsetFed {
    OffsetFeed reflector;
    PhaseCentre centre;
};
OffsetFed offset_fed(const OffsetRecord& r, const OffsetFeedHorn& f);

// A reflector's feed about its phase centre, which goes at the focus, and
// what the budget makes of it.  D the aperture, focal the paraboloid's (the
// virtual one for the Cassegrain).
struct FeedBudget {
    PhaseCentre centre;     // behind the feed's aperture, mm
    ReflectorBudget budget; // with the feed's phase centre at the focus
    FarField at_focus;      // the feed's far field about its phase centre
};
FeedBudget feed_budget(const FarField& feed, double D, double focal, double lambda);

// A design's cuts: its own (the secondary pattern of a reflector) and, for
// a reflector, its feed's primary pattern over the whole circle (empty
// otherwise).  Horns and the patch -90 to 90 degrees in 0.5 degree steps,
// the conical horn and the feeds -180 to 180.
struct DesignPatterns {
    PatternCuts pattern, feed;
    // A reflector's rim seen from its feed, degrees off the feed's axis
    // (NaN: none).
    double rim_deg = std::numeric_limits<double>::quiet_NaN();
    // No cuts: the aperture is too many wavelengths across for its model.
    bool beyond_model = false;
    // Why the design has no pattern, one sentence in UTF-8 (empty: it has one).
    std::string none;
};
DesignPatterns design_patterns(const DishRecord& r);
DesignPatterns design_patterns(const CassegRecord& r);
DesignPatterns design_patterns(const PyramidalRecord& r);
DesignPatterns design_patterns(const ConicalRecord& r);
DesignPatterns design_patterns(const SectoralRecord& r);
DesignPatterns design_patterns(const PatchRecord& r);
DesignPatterns design_patterns(const OffsetRecord& r);

} // namespace tazu
