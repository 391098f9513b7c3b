// One run of the command line held in memory, as the page makes it on each
// change of an input: the figures alone (no far-field cuts), the design's
// JSON, and the JSON with its export set.
#include "app/cli.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{

const char* const DESIGNS[] = {"dish",         "cassegrain",   "horn pyramidal", "horn conical",
                               "horn e-plane", "horn h-plane", "patch",          "offset"};

void run(benchmark::State& state, bool files, bool figures_only = false)
{
    const std::string design = DESIGNS[state.range(0)];
    state.SetLabel(design);
    std::vector<std::string> args{"tazu"};
    for (size_t at = 0, sp; at <= design.size(); at = sp + 1) {
        sp = design.find(' ', at);
        if (sp == std::string::npos)
            sp = design.size();
        args.push_back(design.substr(at, sp - at));
    }
    args.push_back("--json");
    if (files)
        args.insert(args.end(), {"--export", "page"});
    for (auto _ : state) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        tazu::cli::Captured c;
        c.no_patterns = figures_only;
        benchmark::DoNotOptimize(
            tazu::cli::run_captured(static_cast<int>(args.size()), argv.data(), c));
    }
}

void BM_PageFigures(benchmark::State& state)
{
    run(state, false, true);
}
BENCHMARK(BM_PageFigures)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_PageJson(benchmark::State& state)
{
    run(state, false);
}
BENCHMARK(BM_PageJson)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_PageJsonAndFiles(benchmark::State& state)
{
    run(state, true);
}
BENCHMARK(BM_PageJsonAndFiles)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace
