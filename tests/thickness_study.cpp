// The patch's resonance against the board's thickness: several boards, each
// with its own feed on the fine mesh, run side by side (one solver thread
// each), each run's figures as one JSON line.  Not a test: docs/thick-board.md
// says how its table was made with it.
//
//   thickness_study [-tTHREADS] [-sSPAN] FREQ,ER,H,inset|probe ...
//
// SPAN is the sweep's half width over F (0.2: F +- 20 %, 201 rows), wide
// enough for a thick probe-fed board that resonates far below F.
#include "app/verify_board.h"
#include "designs/patch.h"
#include "sim/analysis.h"
#include "sim/openems/openems.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace tazu;
    int threads = 1;
    double span = 0.2;
    while (argc > 1 && argv[1][0] == '-' && (argv[1][1] == 't' || argv[1][1] == 's')) {
        if (argv[1][1] == 't')
            threads = std::atoi(argv[1] + 2);
        else
            span = std::atof(argv[1] + 2);
        argv++;
        argc--;
    }
    if (argc < 2 || !(span > 0 && span < 0.5)) {
        std::fprintf(stderr, "thickness_study [-tN] [-sSPAN] FREQ,ER,H,inset|probe ...\n");
        return 2;
    }
    struct Board {
        double F, E, H;
        sim::PatchPort feed;
        std::string arg;
        PatchRecord record;
    };
    std::vector<Board> boards;
    std::vector<sim::Model> models;
    std::vector<sim::Sweep> sweeps;
    for (int k = 1; k < argc; k++) {
        Board b{};
        char feed[16] = "";
        if (std::sscanf(argv[k], "%lf,%lf,%lf,%15s", &b.F, &b.E, &b.H, feed) != 4)
            return 2;
        b.feed = std::string(feed) == "probe" ? sim::PatchPort::PROBE : sim::PatchPort::INSET;
        b.arg = argv[k];
        b.record = patch_record(b.F, b.E, b.H);
        models.push_back(sim::patch_model(b.F, b.E, b.H, 0.0, patch_sheet(b.record, b.feed), b.feed,
                                          sim::PATCH_FINE));
        // The rows 0.2 % apart whatever the span; the far field every 2 %.
        sim::Sweep s{b.F,
                     (1 - span) * b.F,
                     (1 + span) * b.F,
                     1 + static_cast<int>(std::lround(span * 1000)),
                     {b.F}};
        for (int n = -static_cast<int>(span * 50); n <= static_cast<int>(span * 50); n++)
            if (n != 0)
                s.far_ghz.push_back(b.F * (1 + 0.02 * n));
        sweeps.push_back(s);
        boards.push_back(b);
    }
    sim::RunOptions one;
    one.threads = threads;
    const std::vector<sim::Result> results = sim::simulate(models, sweeps, one);
    for (std::size_t k = 0; k < results.size(); k++) {
        const sim::Result& r = results[k];
        const Board& b = boards[k];
        nlohmann::json j = {{"board", b.arg},
                            {"h_over_lambda0", b.H * b.F / C_MM_GHZ},
                            {"L_mm", b.record.p.L},
                            {"W_mm", b.record.p.W},
                            {"ground_mm", b.record.board.ground_margin},
                            {"ok", r.ok},
                            {"error", r.error}};
        j["cells"] = models[k].mesh.cells();
        if (r.ok) {
            const sim::Figures f = sim::analyse(r, sweeps[k]);
            j["timesteps"] = r.timesteps;
            j["seconds"] = r.seconds;
            j["resonance_ghz"] = f.resonance_ghz;
            j["resonance_inside"] = f.resonance_inside;
            j["patch_mode"] = f.patch_mode;
            // The closed form's error: the board resonates this far from F.
            j["error_pct"] = 100 * (f.resonance_ghz / b.F - 1);
            j["s11_min_db"] = f.s11_min_db;
            j["s11_at_f_db"] = f.s11_at_f_db;
            j["zin_res"] = {f.zin_at_resonance.real(), f.zin_at_resonance.imag()};
            if (f.band_low_ghz && f.band_high_ghz)
                j["half_band_pct"] = 50 * (*f.band_high_ghz - *f.band_low_ghz) / f.resonance_ghz;
            // The cavity's own resonance, whatever the feed's match: the
            // row of the largest Re Zin.
            const sim::Row* peak = nullptr;
            for (const sim::Row& row : r.rows)
                if (!peak || row.zin.real() > peak->zin.real())
                    peak = &row;
            if (peak) {
                j["re_zin_peak_ghz"] = peak->freq_ghz;
                j["re_zin_peak_ohm"] = peak->zin.real();
            }
        }
        std::printf("%s\n", j.dump().c_str());
    }
    return 0;
}
