// One patch board from the outside: the ground margin the check states, the
// one the Gerber outline of --export encloses (read by gerbv) and the one of
// the model verify hands the solver (its substrate's box) are one number.
#include "tests/support.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tazu::test
{
namespace
{

using nlohmann::json;

json read_with(const char* script, const std::string& file)
{
    const std::string out = command_output(std::string("/usr/bin/python3 ") + TAZU_READERS + "/" +
                                           script + " '" + file + "' 2>&1");
    try {
        return json::parse(out);
    } catch (const json::exception&) {
        ADD_FAILURE() << out;
        return json::object();
    }
}

// The box of the model's material `name`: x1, y1, x2, y2 (mm).
std::vector<double> material_box(const std::string& file, const char* name)
{
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return {};
    const pugi::xml_node m =
        doc.select_node(("//Material[@Name='" + std::string(name) + "']").c_str()).node();
    const pugi::xml_node box = m.child("Primitives").child("Box");
    const pugi::xml_node p1 = box.child("P1"), p2 = box.child("P2");
    if (!p1 || !p2)
        return {};
    return {p1.attribute("X").as_double(), p1.attribute("Y").as_double(),
            p2.attribute("X").as_double(), p2.attribute("Y").as_double()};
}

// verify's model of a patch, written before the solver is looked for: run
// with a PATH that holds none, so nothing is simulated.
std::string verify_model(const ScratchDir& dir, std::vector<std::string> args)
{
    args.insert(args.begin(), "verify");
    args.insert(args.end(), {"--mesh", "coarse", "--model", "model.xml"});
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", dir.path.c_str(), 1);
    const TazuRun r = run_tazu(dir.path, "", args);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_NE(r.err.find("openems"), std::string::npos) << r.err;
    return dir.path + "/model.xml";
}

TEST(PatchBoardMargin, CheckExportAndVerifyShareIt)
{
    const struct {
        std::vector<std::string> args;
    } boards[] = {
        // The margin of 0.32 wavelengths, and the clearance beyond it.
        {{"patch"}},
        {{"patch", "--freq", "2.45", "--permittivity", "4.4", "--thickness", "1.6",
          "--edge-clearance", "1.5"}},
        // Three line widths (14.6 mm) where they are more than the
        // wavelengths (9.6 mm); a probe-fed board; copper to the edge.
        {{"patch", "--freq", "10", "--permittivity", "2.2", "--thickness", "1.588", "--feed",
          "probe", "--edge-clearance", "0"}},
        {{"patch", "--freq", "24", "--permittivity", "3.0", "--thickness", "0.5"}},
    };
    for (const auto& b : boards) {
        std::string shown;
        for (const std::string& a : b.args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        ScratchDir dir;
        std::vector<std::string> args = b.args;
        args.insert(args.end(), {"--json", "--export", "out"});
        const TazuRun r = run_tazu(dir.path, "", args);
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = json::parse(r.screen);
        const double margin = j["check"]["ground_margin_mm"];
        const double W = j["figures"]["width_mm"], L = j["figures"]["length_mm"];
        ASSERT_GT(margin, 0.0);

        // The area within the outline's middle, (W + 2 m)(L + 2 m), solved
        // for m: what it encloses and half its stroke.  A pixel of gerbv's
        // 1000 dpi along the board's edge is 0.03 mm of m.
        const json edge = read_with("gerber_area.py", dir.path + "/out/patch/Edge_Cuts.gbr");
        ASSERT_TRUE(edge["enclosed"].get<bool>());
        const double area = edge["enclosed_mm2"].get<double>() + edge["dark_mm2"].get<double>() / 2,
                     s = W + L;
        const double drawn = (-s + std::sqrt(s * s - 4 * (W * L - area))) / 4;
        EXPECT_NEAR(drawn, margin, 0.05);

        // The solver's board: the substrate reaches the margin beyond the
        // patch each way.
        std::vector<std::string> design(b.args.begin() + 1, b.args.end());
        design.insert(design.begin(), "patch");
        const std::vector<double> sub = material_box(verify_model(dir, design), "substrate");
        ASSERT_EQ(sub.size(), 4u);
        EXPECT_NEAR((sub[2] - sub[0] - W) / 2, margin, 1e-9);
        EXPECT_NEAR((sub[3] - sub[1] - L) / 2, margin, 1e-9);
    }
}

} // namespace
} // namespace tazu::test
