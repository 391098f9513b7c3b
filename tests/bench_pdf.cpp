// The PDF printer's cost a report: 200 small reports (a page of text and a
// drawing each) into one document: the first and the 200th, and the mean of
// the first ten and of the last ten.
#include "designs/templates.h"
#include "platform/pdf_printer.h"
#include "tests/harness.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

constexpr int REPORTS = 200;
constexpr int SAMPLE = 10; // reports averaged at each end

void BM_PdfTwoHundredReports(benchmark::State& state)
{
    tazu::use_pdf_documents(tazu::make_pdf_document);
    double first = 0, last = 0, one = 0, two_hundredth = 0;
    for (auto _ : state) {
        std::string dir = "/tmp/tazu-bench-pdf-XXXXXX";
        if (!::mkdtemp(dir.data()))
            std::abort();
        {
            tazu::test::Session s;
            tazu::PdfPrinter printer(dir + "/bench.pdf");
            tazu::set_printer(&printer);
            first = last = 0;
            for (int i = 0; i < REPORTS; i++) {
                auto t0 = std::chrono::steady_clock::now();
                for (int line = 0; line < 20; line++)
                    tazu::prn_printf("\r\nreport %3d  line %2d  %8.3f mm", i, line, i * 0.25);
                tazu::prn_printf("\r\n\f");
                tazu::prn_figure(tazu::horn_wall_template("wall A", 64.2 + i, 78.3, 28.5));
                tazu::prn_end_report();
                double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                if (i == 0)
                    one = ms;
                if (i == REPORTS - 1)
                    two_hundredth = ms;
                if (i < SAMPLE)
                    first += ms / SAMPLE;
                if (i >= REPORTS - SAMPLE)
                    last += ms / SAMPLE;
            }
        }
        if (std::system(("rm -rf '" + dir + "'").c_str()) != 0)
            std::abort();
    }
    state.counters["1st_ms"] = one;
    state.counters["200th_ms"] = two_hundredth;
    state.counters["200th/1st"] = two_hundredth / one;
    state.counters["first10_ms"] = first;
    state.counters["last10_ms"] = last;
}
BENCHMARK(BM_PdfTwoHundredReports)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
