// The simulation module's entry: the table the program looks up after
// loading it.
#include "sim/openems/openems.h"

extern "C" const tazu::sim::Simulator* tazu_simulator()
{
    static const tazu::sim::Simulator s{tazu::sim::model_xml, tazu::sim::simulate};
    return &s;
}
