// The pyramidal horn's mesh study: one horn meshed several ways, run side by
// side, each run's figures and its E and H cuts beside the aperture model's
// as one JSON line.  Not a test: docs/horn-pattern-study.md says how its
// table was made with it.
//
//   horn_study [-tTHREADS] [-n] FREQ GAIN X,Y,Z[,WALL[,AIR]] ...
//
// -n weighs the models (cells, time step, steps expected) without running.
// X, Y, Z: cells a wavelength along each axis; WALL: the walls' thickness
// in cells (default 2); AIR: the air beyond the horn in wavelengths (0.5).
#include "check/design_patterns.h"
#include "designs/horn/common.h"
#include "designs/horn/pyramidal.h"
#include "sim/analysis.h"
#include "sim/design_models.h"
#include "sim/openems/openems.h"
#include "sim/weight.h"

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
    bool dry = false;
    while (argc > 1 && argv[1][0] == '-' && (argv[1][1] == 't' || argv[1][1] == 'n')) {
        if (argv[1][1] == 't')
            threads = std::atoi(argv[1] + 2);
        else
            dry = true;
        argv++;
        argc--;
    }
    if (argc < 4) {
        std::fprintf(stderr, "horn_study [-tN] FREQ GAIN X,Y,Z[,WALL[,AIR]] ...\n");
        return 2;
    }
    const double F = std::atof(argv[1]), G = std::atof(argv[2]);
    WAVEGUIDE guide{};
    if (!proposed_guide(F, &guide))
        return 2;
    const PyramidalRecord design = pyramidal_record(F, G, guide);
    const PYRAMIDAL& h = design.h;
    if (h.status != HORN_OK)
        return 2;
    const PatternCuts model = design_patterns(design).pattern;

    std::vector<sim::Model> models;
    std::vector<sim::Sweep> sweeps;
    for (int k = 3; k < argc; k++) {
        sim::HornMesh m{0, 0, 0};
        const int n = std::sscanf(argv[k], "%lf,%lf,%lf,%lf,%lf", &m.x_cells, &m.y_cells,
                                  &m.z_cells, &m.wall_cells, &m.air_wavelengths);
        if (n < 3)
            return 2;
        models.push_back(
            sim::horn_model(F, h.HA * 1000, h.HB * 1000, h.AX * 1000, guide.x, guide.y, m));
        sim::Sweep s = sim::verify_sweep(F);
        s.far_ghz = {F};
        sweeps.push_back(s);
    }
    if (dry) {
        for (std::size_t k = 0; k < models.size(); k++) {
            const sim::Weight w = sim::weigh(models[k]);
            std::printf("%s: %.0f cells, %.3f ps, %.0f steps, %.3g cell-steps\n", argv[k + 3],
                        w.cells, w.timestep_s * 1e12, w.steps, w.cells * w.steps);
        }
        return 0;
    }
    sim::RunOptions options;
    options.threads = threads;
    const std::vector<sim::Result> results = sim::simulate(models, sweeps, options);
    for (std::size_t k = 0; k < results.size(); k++) {
        const sim::Result& r = results[k];
        nlohmann::json j = {{"mesh", argv[k + 3]}, {"ok", r.ok}, {"error", r.error}};
        j["aperture_mm"] = {h.HA * 1000, h.HB * 1000, h.AX * 1000};
        j["cells"] = r.cells ? r.cells : models[k].mesh.cells();
        if (r.ok) {
            const sim::Figures f = sim::analyse(r, sweeps[k]);
            const sim::PatternDb p = sim::pattern_db(r);
            j["timesteps"] = r.timesteps;
            j["timestep_ps"] = r.timestep_s * 1e12;
            j["energy_db"] = r.energy_db;
            j["seconds"] = r.seconds;
            j["threads"] = r.threads;
            j["gain_dbi"] = f.gain_dbi;
            j["directivity_dbi"] = f.directivity_dbi;
            j["s11_at_f_db"] = f.s11_at_f_db;
            j["radiated_over_accepted_at_f"] = f.radiated_over_accepted_at_f;
            j["width_e_deg"] = f.beamwidth_e_deg ? *f.beamwidth_e_deg : NAN;
            j["width_h_deg"] = f.beamwidth_h_deg ? *f.beamwidth_h_deg : NAN;
            j["sim"] = {{"theta_deg", p.theta_deg}, {"e", p.e_plane_db}, {"h", p.h_plane_db}};
        }
        j["model"] = {{"theta_deg", model.theta_deg},
                      {"e", model.e_db},
                      {"h", model.h_db},
                      {"width_e_deg", model.e_width_deg},
                      {"width_h_deg", model.h_width_deg}};
        std::printf("%s\n", j.dump().c_str());
    }
    return 0;
}
