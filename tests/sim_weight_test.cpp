// A model weighed before it runs: its cells, memory and time against what
// openEMS did with the same models on the build machine, and the refusals.
#include "sim/design_models.h"
#include "sim/weight.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using namespace tazu;

// What openEMS printed for two models (--engine=multithreaded, one
// thread): its cells ("FDTD simulation size"), its time step, and the time
// steps it took to reach the end criterion.
TEST(ModelWeight, AgainstTheSolversOwnFigures)
{
    const struct {
        const char* what;
        sim::Model model;
        double cells, timestep_s, steps_taken;
    } runs[] = {
        {"pyramidal horn, 10 GHz, 10 dB, coarse",
         sim::horn_model(10, 45.84812546923448, 30.529821486540012, 1.6919911340212388, 28.5, 12.6,
                         sim::HORN_COARSE),
         541200, 1.55466e-12, 1764},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        const sim::Weight w = sim::weigh(r.model);
        EXPECT_NEAR(w.cells, r.cells, 0.02 * r.cells);
        EXPECT_NEAR(w.timestep_s, r.timestep_s, 0.04 * r.timestep_s);
        // The run's length is not known before: the estimate is of its
        // order, not below it.
        EXPECT_GE(w.steps, r.steps_taken);
        EXPECT_LE(w.steps, 2 * r.steps_taken);
        // 140 bytes a cell and 80 MB: 137 MB measured for this one.
        EXPECT_NEAR(w.bytes, 137e6 * 1.048, 0.15 * 137e6);
    }
}

TEST(ModelWeight, ACubeOfCells)
{
    // 100 x 50 x 20 lines 1 mm apart.
    sim::Model m;
    m.fc_ghz = 5;
    m.max_timesteps = 100000;
    for (int k = 0; k < 100; k++)
        m.mesh.x.push_back(k);
    for (int k = 0; k < 50; k++)
        m.mesh.y.push_back(k);
    for (int k = 0; k < 20; k++)
        m.mesh.z.push_back(k);
    const sim::Weight w = sim::weigh(m);
    EXPECT_EQ(w.cells, 100.0 * 50 * 20);
    EXPECT_DOUBLE_EQ(w.timestep_s, 1e-3 / (299792458.0 * std::sqrt(3.0)));
    // Eight pulses of 2 x 9 / (2 pi 5 GHz).
    EXPECT_NEAR(w.steps, 8 * 9 / (M_PI * 5e9) / w.timestep_s, 1e-6 * w.steps);
    EXPECT_GT(w.seconds, 0);
    m.max_timesteps = 100;
    EXPECT_EQ(sim::weigh(m).steps, 100);
}

TEST(ModelWeight, WhatIsTooHeavy)
{
    sim::Weight w;
    w.cells = 2.8e7;
    w.bytes = 4e9;
    w.steps = 3000;
    w.seconds = 4400;
    // More memory than is free: refused, forced or not, with the figures.
    for (bool forced : {false, true}) {
        const std::string why = sim::too_heavy(w, 3e9, forced);
        EXPECT_NE(why.find("2800 万セル"), std::string::npos) << why;
        EXPECT_NE(why.find("4.0 GB"), std::string::npos) << why;
        EXPECT_NE(why.find("3.0 GB"), std::string::npos) << why;
    }
    // Room enough, but over an hour: only with --force.
    const std::string why = sim::too_heavy(w, 8e9, false);
    EXPECT_NE(why.find("--force"), std::string::npos) << why;
    EXPECT_NE(why.find("74 分"), std::string::npos) << why;
    EXPECT_EQ(sim::too_heavy(w, 8e9, true), "");
    // Memory not known: the time alone is weighed.
    EXPECT_NE(sim::too_heavy(w, 0, false), "");
    w.seconds = 3000;
    EXPECT_EQ(sim::too_heavy(w, 0, false), "");
    EXPECT_GT(sim::memory_available(), 0);
}

} // namespace
