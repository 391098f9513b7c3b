// tazu verify: a design checked by field simulation (openEMS).
#pragma once

namespace tazu
{

// The command line after "tazu": argv[0] is "verify".  Returns the exit
// status: 0 done, 1 refused or failed, 2 usage error.
int verify_main(int argc, char** argv);

} // namespace tazu
