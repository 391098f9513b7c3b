// The patch's mesh study: one design meshed several ways, run side by side
// (one solver thread each), each run's figures as one JSON line.  Not a test:
// docs/mesh-study.md says how its table was made with it.
//
//   mesh_study [-tTHREADS] [-gGROUND] FREQ ER H TAN_D inset|probe X,Y,AIR,SUB,NOTCH ...
//
// -g sets the ground beyond the patch (mm) in place of the board's own.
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
    double ground = NAN;
    while (argc > 1 && argv[1][0] == '-' && (argv[1][1] == 't' || argv[1][1] == 'g')) {
        if (argv[1][1] == 't')
            threads = std::atoi(argv[1] + 2);
        else
            ground = std::atof(argv[1] + 2);
        argv++;
        argc--;
    }
    if (argc < 7) {
        std::fprintf(stderr, "mesh_study [-tN] [-gMM] FREQ ER H TAN_D inset|probe X,Y,A,S,N ...\n");
        return 2;
    }
    const double F = std::atof(argv[1]), E = std::atof(argv[2]), H = std::atof(argv[3]),
                 T = std::atof(argv[4]);
    const sim::PatchPort feed =
        std::string(argv[5]) == "probe" ? sim::PatchPort::PROBE : sim::PatchPort::INSET;
    PatchRecord board = patch_record(F, E, H);
    if (std::isfinite(ground))
        board.board.ground_margin = ground;
    const sim::PatchSheet sheet = patch_sheet(board, feed);
    std::vector<sim::PatchMesh> meshes;
    std::vector<sim::Model> models;
    std::vector<sim::Sweep> sweeps;
    for (int k = 6; k < argc; k++) {
        sim::PatchMesh m{};
        if (std::sscanf(argv[k], "%lf,%lf,%lf,%lf,%lf", &m.board_cells, &m.length_cells,
                        &m.air_cells, &m.substrate_cells, &m.notch_cells) != 5)
            return 2;
        meshes.push_back(m);
        models.push_back(sim::patch_model(F, E, H, T, sheet, feed, m));
        sweeps.push_back(sim::verify_sweep(F));
    }
    sim::RunOptions one;
    one.threads = threads;
    const std::vector<sim::Result> results = sim::simulate(models, sweeps, one);
    for (std::size_t k = 0; k < results.size(); k++) {
        const sim::Result& r = results[k];
        const sim::PatchMesh& m = meshes[k];
        nlohmann::json j = {{"mesh", argv[k + 6]}, {"ok", r.ok}, {"error", r.error}};
        j["cells"] = models[k].mesh.cells();
        auto smallest = [](const std::vector<double>& v) {
            double s = INFINITY;
            for (std::size_t n = 1; n < v.size(); n++)
                s = std::min(s, v[n] - v[n - 1]);
            return s;
        };
        j["min_cell_mm"] = {smallest(models[k].mesh.x), smallest(models[k].mesh.y),
                            smallest(models[k].mesh.z)};
        (void)m;
        if (r.ok) {
            const sim::Figures f = sim::analyse(r, sweeps[k]);
            j["timesteps"] = r.timesteps;
            j["timestep_ps"] = r.timestep_s * 1e12;
            j["energy_db"] = r.energy_db;
            j["seconds"] = r.seconds;
            j["resonance_ghz"] = f.resonance_ghz;
            j["s11_min_db"] = f.s11_min_db;
            j["s11_at_f_db"] = f.s11_at_f_db;
            j["gain_dbi"] = f.gain_dbi;
            j["gain_at_resonance_dbi"] = f.gain_at_resonance_dbi;
            j["radiated_over_accepted"] = f.radiated_over_accepted;
            j["zin_res"] = {f.zin_at_resonance.real(), f.zin_at_resonance.imag()};
            j["zin_f"] = {f.zin_at_f.real(), f.zin_at_f.imag()};
            j["ground_mm"] = board.board.ground_margin;
            // The port's own reading: carried back along the same line.
            sim::LineShift back = models[k].port.reading;
            back.length_mm = -back.length_mm;
            const std::complex<double> at_port_res =
                                           sim::shifted(f.zin_at_resonance, back, f.resonance_ghz),
                                       at_port_f = sim::shifted(f.zin_at_f, back, F);
            j["zin_line_removed_mm"] = models[k].port.reading.length_mm;
            j["zin_line_eps_eff"] = models[k].port.reading.eps_eff;
            j["zin_line_z0"] = models[k].port.reading.z0;
            j["zin_port_res"] = {at_port_res.real(), at_port_res.imag()};
            j["zin_port_f"] = {at_port_f.real(), at_port_f.imag()};
            j["band"] = {f.band_low_ghz ? *f.band_low_ghz : 0,
                         f.band_high_ghz ? *f.band_high_ghz : 0};
        }
        std::printf("%s\n", j.dump().c_str());
    }
    return 0;
}
