// The solver's threads: one fixed coarse model (the 2.45 GHz patch on a
// 1.6 mm board of permittivity 4.4, inset feed, coarse mesh) run for a
// fixed 2000 time steps on 1, 2, 4 and 8 threads; the solver's own speed
// beside the wall time.  Skipped without openEMS on PATH.
#include "app/verify_board.h"
#include "sim/openems/openems.h"
#include "tests/support.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using namespace tazu;

std::string fixed_model()
{
    const sim::PatchPort feed = sim::PatchPort::INSET;
    sim::Model m =
        sim::patch_model(2.45, 4.4, 1.6, 0, patch_sheet(patch_record(2.45, 4.4, 1.6), feed), feed,
                         sim::PATCH_COARSE);
    m.max_timesteps = 2000;
    m.end_criterion = 1e-30; // every step run
    return sim::model_xml(m, {2.45});
}

void BM_SolverThreads(benchmark::State& state)
{
    if (std::system("command -v openEMS >/dev/null 2>&1") != 0) {
        state.SkipWithError("openEMS is not on PATH");
        return;
    }
    test::ScratchDir dir;
    std::ofstream(dir.path + "/model.xml") << fixed_model();
    const std::string run = "cd '" + dir.path +
                            "' && openEMS model.xml --engine=multithreaded --numThreads=" +
                            std::to_string(state.range(0)) + " 2>&1";
    double speed = 0;
    for (auto _ : state) {
        std::FILE* p = popen(run.c_str(), "r");
        char line[512];
        while (p && std::fgets(line, sizeof line, p))
            std::sscanf(line, "Speed: %lf MCells/s", &speed);
        if (!p || pclose(p) != 0)
            state.SkipWithError("openEMS failed");
    }
    state.counters["MCells_per_s"] = speed;
}
BENCHMARK(BM_SolverThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
