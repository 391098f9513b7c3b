// The line editor and the main menu on the scripted keyboard.
#include "app/menu.h"
#include "shell/line_input.h"
#include "tests/harness.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_LineEditor(benchmark::State& state)
{
    char buf[100];
    for (auto _ : state) {
        tazu::test::Session s;
        s.type("123.45\b6\r");
        benchmark::DoNotOptimize(tazu::s_input(buf, 100));
    }
}
BENCHMARK(BM_LineEditor);

// One round trip: the menu shown, a choice that is no command, the menu
// shown again, then 99.
void BM_MenuRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        tazu::test::Session s;
        s.type("0\r99\r");
        s.run(tazu::menu);
        benchmark::DoNotOptimize(s.screen.size());
    }
}
BENCHMARK(BM_MenuRoundTrip);

} // namespace
