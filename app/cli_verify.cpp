// tazu verify patch | horn pyramidal: the design's geometry simulated with
// openEMS, its S11, impedance, band and gain reported beside the design.
#include "app/cli_run.h"

#include "app/verify_board.h"
#include "check/build_sheet.h"
#include "check/check.h"
#include "designs/horn/common.h"
#include "designs/horn/horn.h"
#include "designs/horn/pyramidal.h"
#include "designs/patch.h"
#include "designs/templates.h"
#include "platform/module.h"
#include "platform/pdf_printer.h"
#include "platform/platform.h"
#include "printers/charts.h"
#include "shell/numbers.h"
#include "sim/analysis.h"
#include "sim/convergence.h"
#include "sim/openems/openems.h"
#include "sim/weight.h"
#include "tables/lookups.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <unistd.h>

namespace tazu::cli
{

namespace
{

using json = Json;

// The simulation module (platform/module.h), loaded at the first call; a
// failure when it cannot be.
const sim::Simulator* simulator()
{
    static std::string why;
    static const sim::Simulator* s = []() -> const sim::Simulator* {
        void* entry = module_symbol("tazu-sim", "tazu_simulator", &why);
        return entry ? reinterpret_cast<const sim::Simulator* (*)()>(entry)() : nullptr;
    }();
    if (!s)
        throw failure("シミュレーションのモジュールが読めません: " + why);
    return s;
}

// True when an executable called name lies on PATH.
bool on_path(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    for (std::size_t start = 0;;) {
        const std::size_t end = p.find(':', start);
        const std::string dir = p.substr(start, end - start);
        const std::string file = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(file.c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

json or_null(const std::optional<double>& v)
{
    return v ? json(*v) : json(nullptr);
}

struct SimRun {
    sim::Result result;
    sim::Figures figures;
    double sweep_f = 0; // the design frequency, GHz
};

// One model, or several side by side, on `threads` solver threads each (0:
// chosen from each model's cells); a failure when the solver is missing or
// a run failed.
void simulate(const std::vector<sim::Model>& models, const std::vector<sim::Sweep>& sweeps,
              std::vector<SimRun>& runs, int threads)
{
    if (!on_path("openEMS") || !on_path("nf2ff"))
        throw failure("openEMS が見つかりません。Debian のパッケージ openems を入れて下さい "
                      "(sudo apt-get install openems)。");
    const sim::Simulator* s = simulator();
    sim::RunOptions o;
    o.progress = isatty(STDERR_FILENO);
    o.threads = threads;
    std::vector<sim::Result> results = s->simulate(models, sweeps, o);
    runs.clear();
    for (std::size_t k = 0; k < results.size(); k++) {
        if (!results[k].ok)
            throw failure("シミュレーションに失敗しました: " + results[k].error);
        runs.push_back({results[k], sim::analyse(results[k], sweeps[k]), sweeps[k].f_ghz});
    }
}

// A model's sizes leave a mesh the solver can take; refused otherwise
// (the options that set them named in `sizes`), before it is written.
void check_mesh(const sim::Model& m, const std::string& sizes)
{
    if (!m.mesh.solvable())
        throw failure(
            "この寸法では波長に比べて大きさの差が極端で、モデルのメッシュが作れません。\n" + sizes);
}

// The model weighed before it runs (sim/weight.h), a run of the solver:
// refused, with its figures and what to change (`lighter`), when it needs
// more memory than the machine has free, or an hour or more without
// --force.
void weigh(const sim::Model& m, const Values& v, const std::string& lighter)
{
    const std::string why =
        sim::too_heavy(sim::weigh(m), sim::memory_available(), v.has("--force"));
    if (!why.empty())
        throw failure(why + "\n" + lighter);
}

// The model as the solver reads it, for a look in a viewer (AppCSXCAD).
void write_model(const std::string& path, const sim::Model& m, const sim::Sweep& sweep)
{
    const sim::Simulator* s = simulator();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::string xml = s->model_xml(m, sweep.far_ghz);
    const bool written = f && std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
    if ((f && std::fclose(f) != 0) || !written)
        throw failure("モデルのファイル " + path + " が書けません。\n" + change({"--model"}));
}

// The run's record: mesh, boundary and how the solver ended.
json run_json(const sim::Model& m, const SimRun& r)
{
    return {{"mesh_cells", r.result.cells ? r.result.cells : m.mesh.cells()},
            {"smallest_cell_mm", sim::smallest_cell(m.mesh)},
            {"energy_db", r.result.energy_db},
            {"end_criterion_db", 10 * std::log10(m.end_criterion)},
            {"end_criterion_reached", r.result.end_reached},
            {"timesteps", r.result.timesteps},
            {"timestep_ps", r.result.timestep_s * 1e12},
            {"threads", r.result.threads},
            {"seconds", r.result.seconds}};
}

json rows_json(const sim::Result& r)
{
    json rows = json::array();
    for (const sim::Row& row : r.rows)
        rows.push_back({{"freq_ghz", row.freq_ghz},
                        {"s11_db", sim::db(row.s11)},
                        {"zin_real_ohm", row.zin.real()},
                        {"zin_imag_ohm", row.zin.imag()}});
    return rows;
}

// The aperture model's cuts as the simulation's chart takes them.
ModelCuts model_cuts(const PatternCuts& c)
{
    ModelCuts m{c.theta_deg, c.e_db, c.h_db, std::nullopt, std::nullopt};
    if (std::isfinite(c.e_width_deg))
        m.e_width_deg = c.e_width_deg;
    if (std::isfinite(c.h_width_deg))
        m.h_width_deg = c.h_width_deg;
    return m;
}

json patterns_json(const sim::Result& r)
{
    const sim::PatternDb p = sim::pattern_db(r);
    return {{"theta_deg", p.theta_deg}, {"e_plane_db", p.e_plane_db}, {"h_plane_db", p.h_plane_db}};
}

bool below_resolution(double s11_db)
{
    return s11_db < sim::S11_RESOLUTION_DB;
}

// A radiated-over-accepted ratio where the port takes in enough of the
// incident power for it to mean anything, none elsewhere.
std::optional<double> told_ratio(const sim::Result& r, double f_ghz, double ratio)
{
    if (sim::accepted_share(r, f_ghz) < sim::MIN_ACCEPTED_SHARE)
        return std::nullopt;
    return ratio;
}

// The figures of a run: a resonant antenna's (the patch) about its
// resonance, a horn's about F.
json figures_json(const sim::Model& m, const SimRun& r, bool resonant)
{
    const sim::Figures& f = r.figures;
    json j = {{"realised_gain_dbi", or_null(f.realised_gain_dbi)},
              {"zin_at_f_real_ohm", f.zin_at_f.real()},
              {"zin_at_f_imag_ohm", f.zin_at_f.imag()},
              {"s11_at_f_db", f.s11_at_f_db},
              {"gain_dbi", f.gain_dbi},
              {"directivity_dbi", f.directivity_dbi},
              {"gain_above_directivity", f.gain_above_directivity},
              {"accepted_share_at_f", sim::accepted_share(r.result, r.sweep_f)},
              {"radiated_over_accepted_at_f",
               or_null(told_ratio(r.result, r.sweep_f, f.radiated_over_accepted_at_f))},
              {"cells_per_wavelength", m.cells_per_wavelength},
              {"boundary", m.boundary},
              {"boundary_distance_mm", m.boundary_mm}};
    if (resonant) {
        const bool below = below_resolution(f.s11_min_db);
        j["resonance_ghz"] = f.patch_mode ? json(f.resonance_ghz) : json(nullptr);
        j["patch_mode"] = f.patch_mode;
        j["least_s11_ghz"] = f.other_dip ? f.other_dip->freq_ghz : f.resonance_ghz;
        j["broadside_directivity_at_resonance_dbi"] = f.broadside_at_resonance_dbi;
        j["peak_directivity_at_resonance_dbi"] = f.peak_at_resonance_dbi;
        j["s11_min_db"] = below ? json(nullptr) : json(f.s11_min_db);
        j["s11_below_resolution"] = below;
        j["band_low_ghz"] = or_null(f.band_low_ghz);
        j["band_high_ghz"] = or_null(f.band_high_ghz);
        j["zin_at_resonance_real_ohm"] = f.zin_at_resonance.real();
        j["zin_at_resonance_imag_ohm"] = f.zin_at_resonance.imag();
        j["far_field_resonance_ghz"] = f.far_resonance_ghz;
        j["gain_at_resonance_dbi"] = f.gain_at_resonance_dbi;
        const std::optional<double> ratio =
            told_ratio(r.result, f.far_resonance_ghz, f.radiated_over_accepted);
        j["radiated_over_accepted"] = or_null(ratio);
        j["radiated_over_accepted_meaningful"] = ratio.has_value();
    } else {
        const sim::Band band = sim::band_about(r.result, r.sweep_f);
        const bool below = below_resolution(f.s11_at_f_db);
        j["s11_at_f_db"] = below ? json(nullptr) : json(f.s11_at_f_db);
        j["s11_below_resolution"] = below;
        j["band_low_ghz"] = or_null(band.low_ghz);
        j["band_high_ghz"] = or_null(band.high_ghz);
        j["radiated_over_accepted"] = j["radiated_over_accepted_at_f"];
        j["radiated_over_accepted_meaningful"] = !j["radiated_over_accepted_at_f"].is_null();
    }
    j.update(run_json(m, r));
    return j;
}

std::string complex_text(std::complex<double> z)
{
    return format("%.1f %s j%.1f Ohm", z.real(), z.imag() < 0 ? "-" : "+", std::fabs(z.imag()));
}

std::string db_text(double s11_db)
{
    return below_resolution(s11_db)
               ? format("%.0f dB 以下 (終了基準で分かる限り)", sim::S11_RESOLUTION_DB)
               : format("%.1f dB", s11_db);
}

// The -10 dB band's line of the report.
std::string band_text(bool matched, const std::optional<double>& lo,
                      const std::optional<double>& hi, double F)
{
    if (lo && hi)
        return format("  -10 dB 帯域 = %.4f - %.4f GHz (%.2f %%)\n", *lo, *hi,
                      (*hi - *lo) / F * 100);
    if (matched)
        return format("  -10 dB 帯域 = %s - %s GHz (掃引 F ± 10 %% の外まで続きます)\n",
                      lo ? format("%.4f", *lo).c_str() : "", hi ? format("%.4f", *hi).c_str() : "");
    return format("  |S11| は -10 dB に達しません\n");
}

// The mesh and how the solver ended.
std::string solver_text(const sim::Model& m, const SimRun& r)
{
    std::string t;
    t += format("  メッシュ: %g セル/波長、%ld セル (最小 %.3f mm)、境界 %s (構造から %.1f mm)\n",
                m.cells_per_wavelength, r.result.cells, sim::smallest_cell(m.mesh),
                m.boundary.c_str(), m.boundary_mm);
    t += format("  終了: エネルギー %.1f dB (終了基準 %.0f dB %s)、%ld 時間ステップ "
                "(%.3f ps)、%.1f 秒 (%d スレッド)\n",
                r.result.energy_db, 10 * std::log10(m.end_criterion),
                r.result.end_reached ? "に達しました" : "の前に時間ステップの上限で止まりました",
                r.result.timesteps, r.result.timestep_s * 1e12, r.result.seconds, r.result.threads);
    return t;
}

// The headline gain: broadside at F on a matched 50 ohm source.
std::string realised_text(const sim::Figures& f)
{
    return f.realised_gain_dbi
               ? format("  実現利得 (正面、F) = %.2f dBi (50 Ohm の給電で: 利得 x (1 - |S11|^2))\n",
                        *f.realised_gain_dbi)
               : std::string(
                     "  実現利得 (正面、F): この計算の |S11| が 1 を下回らず、求まりません\n");
}

// A warning of the run's readings: its code and message in the JSON's
// warnings and the report's lines.
struct Readings {
    json warnings = json::array();
    std::string text;
    void add(const char* code, const std::string& message)
    {
        warnings.push_back({{"code", code}, {"message", message}});
        text += format("注意 [%s] ", code) + message + "\n";
    }
};

// What the figures of a run say against themselves: a gain above the
// directivity; for the patch, a deeper dip of another mode, or no dip of
// the patch's own.
void reading_warnings(const sim::Figures& f, bool resonant, Readings& out)
{
    if (resonant && f.other_dip)
        out.add("not-the-patch-mode",
                format("%.4f GHz の |S11| の谷 (%.1f dB) は正面の指向性が %.1f dBi で、"
                       "切断面の最大 %.1f dBi より 3 dB 以上低く、パッチのモードではありません。"
                       "共振には正面に放射する %.4f GHz の谷を示しました。",
                       f.other_dip->freq_ghz, f.other_dip->s11_db, f.other_dip->broadside_dbi,
                       f.other_dip->peak_dbi, f.resonance_ghz));
    else if (resonant && !f.patch_mode)
        out.add("not-the-patch-mode",
                format("掃引の中に、正面の指向性が切断面の最大から 3 dB 以内の |S11| の谷が"
                       "ありません: 最小の |S11| (%.4f GHz、正面 %.1f dBi、最大 %.1f dBi) は"
                       "パッチのモードではなく、共振とはしません。基板が波長に比べて厚すぎます。",
                       f.resonance_ghz, f.broadside_at_resonance_dbi, f.peak_at_resonance_dbi));
    if (f.gain_above_directivity)
        out.add("gain-above-directivity",
                format("F での利得 %.2f dBi が指向性 %.2f dBi を超えます (放射電力が入力電力の "
                       "%.3f 倍)。受動の基板にはありえず、この計算の数値上の限界です: 利得は"
                       "この程度にしか確かでありません。",
                       f.gain_dbi, f.directivity_dbi, f.radiated_over_accepted_at_f));
}

// The patch's figures: resonance, match, band, Zin, gain and power.
std::string resonant_text(const sim::Model& m, const SimRun& r, double F)
{
    std::string t = solver_text(m, r);
    const sim::Figures& f = r.figures;
    if (f.patch_mode)
        t += format("  共振周波数 = %.4f GHz (%+.2f %%)%s\n", f.resonance_ghz,
                    (f.resonance_ghz / F - 1) * 100, f.resonance_inside ? "" : " (掃引の端)");
    else
        t += format("  共振周波数: 掃引にパッチのモードの谷がありません (最小 |S11| は %.4f GHz)\n",
                    f.resonance_ghz);
    t += format("  最小 |S11| = %s、F での |S11| = %s\n", db_text(f.s11_min_db).c_str(),
                db_text(f.s11_at_f_db).c_str());
    t += band_text(f.s11_min_db <= -10, f.band_low_ghz, f.band_high_ghz, F);
    t += format("  Zin (F) = %s、Zin (共振) = %s\n", complex_text(f.zin_at_f).c_str(),
                complex_text(f.zin_at_resonance).c_str());
    t += realised_text(f);
    t += format("  利得 (正面) = %.2f dBi (F)、%.2f dBi (%.3f GHz)、指向性 (正面) = %.2f dBi (F)\n",
                f.gain_dbi, f.gain_at_resonance_dbi, f.far_resonance_ghz, f.directivity_dbi);
    const std::optional<double> at_res =
        told_ratio(r.result, f.far_resonance_ghz, f.radiated_over_accepted);
    if (at_res)
        t += format("  放射電力 / 入力電力 = %.3f (%.3f GHz)\n", *at_res, f.far_resonance_ghz);
    else
        t += format("  放射電力 / 入力電力: 共振でも入力電力が入射の 1/10 に満たず、"
                    "比は意味を持ちません\n");
    return t;
}

// The horn's figures: the match at F and its band, no resonance.  A mesh
// finer across the narrow side than elsewhere says so under its line.
std::string horn_run_text(const sim::Model& m, const sim::HornMesh& mesh, const SimRun& r, double F)
{
    std::string t = solver_text(m, r);
    if (mesh.y_cells != m.cells_per_wavelength)
        t.insert(t.find('\n') + 1,
                 format("    狭い辺 (E 面) の方向は %g セル/波長\n", mesh.y_cells));
    const sim::Figures& f = r.figures;
    const sim::Band band = sim::band_about(r.result, F);
    t += format("  F での |S11| (導波管側) = %s\n", db_text(f.s11_at_f_db).c_str());
    t += band_text(band.matched, band.low_ghz, band.high_ghz, F);
    const std::optional<double> ratio = told_ratio(r.result, F, f.radiated_over_accepted_at_f);
    if (ratio)
        t += format("  放射電力 / 入力電力 = %.3f (F)\n", *ratio);
    return t;
}

// The printer report: the text and its drawings, as the dialogs print (the
// caller ends it).
std::function<void()> report(const std::string& text, const std::vector<Figure>& drawings)
{
    return [text, drawings] {
        prn_printf("%s", text.c_str());
        for (const Figure& f : drawings)
            prn_figure(f);
    };
}

// ---- patch ---------------------------------------------------------------------

// How far a run is from the goal: the resonance within 0.5 % of F and
// |S11| at F below -15 dB (1 or less on both: met).
double miss(const sim::Figures& f, double F)
{
    return std::max(std::fabs(f.resonance_ghz / F - 1) / 0.005, (f.s11_at_f_db + 15) / 15 + 1);
}

// The rows of a run: S11 and Zin over the sweep.
const std::vector<std::string> ROW_KEYS = {"freq_ghz", "s11_db", "zin_real_ohm", "zin_imag_ohm"};

sim::HornMesh horn_mesh_of(const Values& v)
{
    const std::string name = v.text("--mesh");
    return name == "coarse"   ? sim::HORN_COARSE
           : name == "medium" ? sim::HORN_MEDIUM
                              : sim::HORN_FINE;
}

// --threads N, or 0: chosen from each model's cells and the cores.
int threads_of(const Values& v)
{
    const int n = v.integer("--threads", 0);
    if (v.has("--threads") && n < 1)
        throw usage_error(words("--threads takes a whole number of at least 1.",
                                "--threads には 1 以上の整数を入れて下さい。"));
    return n;
}

// The board simulated on each of the meshes, side by side; the last mesh's
// run is the one reported.
struct Attempt {
    PatchRecord board;
    std::vector<sim::PatchMesh> meshes;
    std::vector<sim::Model> models;
    std::vector<SimRun> runs;
    const SimRun& last() const { return runs.back(); }
    const sim::Model& model() const { return models.back(); }
};

Run verify_patch(const Values& v)
{
    const double F = v.number("--freq"), E = v.number("--permittivity"),
                 H = v.number("--thickness"), T = v.number("--loss-tangent");
    const std::string feed_name = v.text("--feed"), mesh_name = v.text("--mesh");
    const std::string model_file = v.text("--model");
    const bool tune = v.has("--tune");
    const int threads = threads_of(v);
    if (const char* why = patch_refusal(F, E, H))
        throw refusal(why, patch_change(F, E, H));
    if (!(T >= 0))
        throw failure("誘電正接は 0 以上の値を入れて下さい。\n" + change({"--loss-tangent"}));
    const PatchRecord design =
        patch_record(F, E, H, feed_name == "probe" ? PatchFeedKind::PROBE : PatchFeedKind::INSET,
                     BoardFinish{v.number("--edge-clearance")});
    const PATCH& p = design.p;
    if (!std::isfinite(design.board.line_width) || !std::isfinite(design.board.notch_gap))
        throw failure("この基板では 50 Ohm の線路の幅が求まりません。\n" +
                      change({"--permittivity", "--thickness"}));
    if (!patch_feed_fits(design))
        throw failure(format("50 Ohm の線路 (%.2f mm) とその両側の切り込み (2 x %.2f mm) が"
                             "パッチの幅 %.2f mm より広く、この基板は作れません。\n",
                             design.board.line_width, design.board.notch_gap, p.W) +
                      change({"--freq", "--thickness"}));
    // A clearance asked for that the board cannot take; the one left out
    // gives way on a board too small for it (its drawing is the patch alone).
    const std::string unfit = patch_finish_refusal(design);
    if (!unfit.empty() && v.has("--edge-clearance"))
        throw refusal(unfit, change({"--edge-clearance"}));
    const sim::PatchPort feed =
        feed_name == "probe" ? sim::PatchPort::PROBE : sim::PatchPort::INSET;
    const PatchRecord& printed = design;
    const sim::Sweep sweep = sim::verify_sweep(F);
    // The feed point from the fed edge.
    auto inset = [](const PatchRecord& b) { return b.p.L / 2 - b.p.X; };
    const bool both = mesh_name == "both";
    const std::vector<sim::PatchMesh> reported =
        mesh_name == "coarse" ? std::vector{sim::PATCH_COARSE}
        : both                ? std::vector{sim::PATCH_COARSE, sim::PATCH_FINE}
                              : std::vector{sim::PATCH_FINE};
    // Tuning with both meshes steps on the coarse one alone until it meets
    // the goal, then on both: the last run is always on the fine mesh.
    std::vector<sim::PatchMesh> meshes = both && tune ? std::vector{sim::PATCH_COARSE} : reported;
    const std::string lighter = mesh_name == "coarse"
                                    ? change({"--freq", "--thickness"})
                                    : words("use --mesh coarse, or change --freq or --thickness.",
                                            "--mesh coarse にするか、--freq か --thickness "
                                            "を変えて下さい。");
    auto attempt = [&](const PatchRecord& board, Attempt& out) {
        out.board = board;
        out.meshes = meshes;
        out.models.clear();
        for (const sim::PatchMesh& m : meshes) {
            out.models.push_back(sim::patch_model(F, E, H, T, patch_sheet(board, feed), feed, m));
            check_mesh(out.models.back(), change({"--freq", "--thickness"}));
            weigh(out.models.back(), v, lighter);
        }
        simulate(out.models, std::vector<sim::Sweep>(meshes.size(), sweep), out.runs, threads);
    };
    if (!model_file.empty()) {
        const sim::Model m =
            sim::patch_model(F, E, H, T, patch_sheet(printed, feed), feed, reported.back());
        check_mesh(m, change({"--freq", "--thickness"}));
        write_model(model_file, m, sweep);
    }

    Attempt run;
    attempt(printed, run);
    int count = int(meshes.size());
    auto met_by = [&](const Attempt& x) { return miss(x.last().figures, F) <= 1; };
    auto final_meshes = [&](const Attempt& x) { return x.meshes.size() == reported.size(); };
    bool met = !tune || (met_by(run) && final_meshes(run));
    if (tune) {
        // Resonance against length: f (L + 2 dL) stays put for the first
        // step, then the secant of the runs so far.  Feed depth: the edge
        // resistance falls as cos^2 (pi d / L) (Balanis, Antenna Theory,
        // 14.2, the inset feed), rescaled from the resistance found at resonance.
        Attempt best = run;
        double prev_L = 0, prev_f = 0;
        while (!met && count < 8) {
            if (met_by(run) && !final_meshes(run)) {
                // Met on the coarse mesh: the same board on both.
                meshes = reported;
                prev_f = 0;
                attempt(run.board, run);
                count += int(meshes.size());
                best = run;
                met = met_by(run);
                continue;
            }
            PatchRecord board = run.board;
            const sim::Figures& f = run.last().figures;
            const double f_r = f.resonance_ghz;
            double L = (board.p.L + 2 * p.DELTAL) * f_r / F - 2 * p.DELTAL;
            if (prev_f != 0 && std::fabs(f_r - prev_f) > 1e-6 * F)
                L = board.p.L + (F - f_r) * (board.p.L - prev_L) / (f_r - prev_f);
            const double R = f.zin_at_resonance.real();
            const double c = std::cos(std::numbers::pi * inset(board) / board.p.L);
            double depth = inset(board) * L / board.p.L;
            if (R > 0 && c > 0) {
                const double edge = R / (c * c);
                depth =
                    edge > 50 ? L / std::numbers::pi * std::acos(std::sqrt(50 / edge)) : 0.05 * L;
            }
            prev_L = board.p.L;
            prev_f = f_r;
            board.p.L = L;
            board.p.X = L / 2 - std::clamp(depth, 0.05 * L, 0.45 * L);
            attempt(board, run);
            count += int(meshes.size());
            if (best.meshes.size() != run.meshes.size() ||
                miss(run.last().figures, F) < miss(best.last().figures, F))
                best = run;
            met = met_by(run) && final_meshes(run);
        }
        if (!met && final_meshes(best)) {
            run = best;
        } else if (!met) {
            // The coarse mesh's best board, on both.
            meshes = reported;
            attempt(best.board, run);
            count += int(meshes.size());
        }
    }
    const PatchRecord& board = run.board;
    const sim::Model& model = run.model();
    const SimRun& shown = run.last();

    // The resonance on the two meshes.
    std::optional<sim::Convergence> conv;
    if (run.runs.size() == 2) {
        const sim::Figures &c = run.runs[0].figures, &f = run.runs[1].figures;
        const double band =
            f.band_low_ghz && f.band_high_ghz ? *f.band_high_ghz - *f.band_low_ghz : 0;
        conv = sim::convergence(c.resonance_ghz, f.resonance_ghz,
                                sim::smallest_cell(run.models[0].mesh),
                                sim::smallest_cell(run.models[1].mesh), band);
    }
    Readings readings;
    if (conv && !conv->converged) {
        const std::string message = format(
            "粗いメッシュと細かいメッシュの共振が %.2f %% 違い、%s (%.2f %%) を超えます。"
            "細かいメッシュの共振もその程度は確かでないものとして、基板を作る前に調整の余地を"
            "残して下さい。",
            std::fabs(conv->difference_pct),
            shown.figures.band_low_ghz && shown.figures.band_high_ghz ? "-10 dB 帯域の 4 分の 1"
                                                                      : "帯域がないときの目安",
            conv->limit_pct);
        readings.add("mesh-not-converged", message);
    }
    reading_warnings(shown.figures, true, readings);
    if (tune && mesh_name == "coarse")
        readings.add(
            "coarse-tune-length",
            format("粗いメッシュでの調整です: 長さ %.2f mm はこのメッシュで F に共振する"
                   "長さで、切る寸法ではありません。粗いメッシュの共振は細かいメッシュ"
                   "より低く出るので、この長さで切った基板は F より高く共振します。"
                   "切る寸法は細かいメッシュの調整 (--mesh fine か both) から取って下さい。",
                   board.p.L));

    std::string t;
    t += format("パッチアンテナの検証 (openEMS による FDTD 計算)\n");
    t += format("  周波数 %.3f GHz、誘電率 %.2f、厚さ %.2f mm、%s、給電 %s\n", F, E, H,
                T > 0 ? format("誘電正接 %.4f", T).c_str()
                      : "誘電正接 0 (無損失の基板として。FR-4 は約 0.02: --loss-tangent)",
                feed == sim::PatchPort::PROBE ? "プローブ" : "インセット (50 Ohm 線路)");
    t += format("  パッチ %.2f x %.2f mm、給電点は" FROM_FED_EDGE " %.2f mm（中心から %.2f mm）",
                board.p.W, board.p.L, inset(board), board.p.X);
    if (feed == sim::PatchPort::INSET)
        t += format("、線路幅 %.2f mm、切り込み %.2f mm", board.board.line_width,
                    board.board.notch_gap);
    t += format("\n  地板は銅の外に %.2f mm\n", board.board.ground_margin);
    const sim::LineShift& reading = model.port.reading;
    if (reading.length_mm > 0)
        t +=
            format("  Zin は給電点で (基板の縁のポートから線路 %.2f mm を実効誘電率 %.3f の 50 Ohm "
                   "線路として差し引いて)、S11 は基板の縁のポートで\n",
                   reading.length_mm, reading.eps_eff);
    if (tune)
        t += format("  調整: 長さ %.2f mm (設計 %.2f mm)、給電点は" FROM_FED_EDGE
                    " %.2f mm (設計 %.2f mm)、%d 回の計算\n",
                    board.p.L, printed.p.L, inset(board), inset(printed), count);
    t += resonant_text(model, shown, F);
    if (conv) {
        t += format("  メッシュの収束: 共振 %.4f GHz (粗い、%ld セル)、%.4f GHz (細かい)、差 "
                    "%+.2f %%",
                    conv->coarse_ghz, run.runs[0].result.cells, conv->fine_ghz,
                    conv->difference_pct);
        if (conv->extrapolated_ghz)
            t += format("、外挿 %.4f GHz", *conv->extrapolated_ghz);
        t += "\n";
    }
    t += readings.text;

    Run out;
    out.design = "verify-patch";
    out.inputs = v.inputs({{"--freq", F},
                           {"--permittivity", E},
                           {"--thickness", H},
                           {"--edge-clearance", design.finish.edge_clearance},
                           {"--loss-tangent", T},
                           {"--feed", feed_name},
                           {"--mesh", mesh_name},
                           {"--tune", tune}});
    json& figures = out.figures;
    figures = figures_json(model, shown, true);
    if (conv) {
        figures["coarse_resonance_ghz"] = conv->coarse_ghz;
        figures["coarse_mesh_cells"] = run.runs[0].result.cells;
        figures["coarse_seconds"] = run.runs[0].result.seconds;
        figures["mesh_difference_pct"] = conv->difference_pct;
        figures["mesh_difference_limit_pct"] = conv->limit_pct;
        figures["resonance_extrapolated_ghz"] = or_null(conv->extrapolated_ghz);
    }
    figures["width_mm"] = board.p.W;
    figures["length_mm"] = board.p.L;
    figures["inset_mm"] = inset(board);
    figures["feed_from_centre_mm"] = board.p.X;
    figures["line_width_mm"] = board.board.line_width;
    figures["notch_gap_mm"] = board.board.notch_gap;
    figures["ground_margin_mm"] = board.board.ground_margin;
    // Zin at the feed point: the port's reading less the line from the
    // board's edge (0 for the probe, read where it is).
    figures["zin_line_removed_mm"] = reading.length_mm;
    figures["printed_length_mm"] = printed.p.L;
    figures["printed_inset_mm"] = inset(printed);
    if (tune) {
        figures["tuned"] = met;
        figures["solver_runs"] = count;
    }
    out.extra["warnings"] = readings.warnings;
    out.extra["patterns"] = patterns_json(shown.result);
    // The two slots of the board simulated, beside its simulated cuts.
    const PatternCuts slots = design_patterns(board).pattern;
    out.extra["model_patterns"] = cuts_json(slots);
    const ModelCuts model_cut = model_cuts(slots);
    out.rows = rows_json(shown.result);
    out.row_keys = ROW_KEYS;
    out.listing = true;
    out.text = t;
    // The build sheet: the tuned length and inset where a tune ran on a
    // mesh whose length is one to cut, else the design's.
    const PatchTune tuned{board.p.L, inset(board), mesh_name != "coarse"};
    out.build = build_patch(design, check_patch(design), tune ? &tuned : nullptr);
    if (tune && tuned.cut && !met)
        out.build->notes.push_back("調整は収まらず、長さと給電点は最良の計算のものです。");
    // The files and the printout are of the board simulated, tuned or not,
    // finished for etching (a probe's hole where the port was); with
    // --build checked, of the build sheet's board.
    out.build_checked = v.build_checked;
    out.shapes = patch_figures(v.build_checked ? built_patch(design, *out.build) : board);
    out.print =
        report(t, {s11_chart(shown.result, shown.figures, F, true),
                   smith_chart(shown.result, shown.figures, F, true),
                   pattern_chart(shown.result, {}, {}, &model_cut), out.shapes.figures.at(0)});
    if (!met)
        out.missed = "8 回の計算で調整が収まりませんでした (最良の結果を示しました)。";
    return out;
}

// ---- pyramidal horn ------------------------------------------------------------

// The 3 dB beam widths of the builder's check, where it gives them.
BeamWidths check_widths(const CheckReport& check)
{
    BeamWidths w;
    if (const CheckFigure* e = check.figure("beam_width_e_deg"); e && std::isfinite(e->value))
        w.e_deg = e->value;
    if (const CheckFigure* h = check.figure("beam_width_h_deg"); h && std::isfinite(h->value))
        w.h_deg = h->value;
    return w;
}

Run verify_horn(const Values& v)
{
    const double F = v.number("--freq"), G = v.number("--gain");
    const std::string mesh_name = v.text("--mesh"), model_file = v.text("--model");
    const sim::HornMesh mesh = horn_mesh_of(v);
    const int threads = threads_of(v);
    if (!(F > 0))
        throw refusal(MSG_NOT_POSITIVE, change({"--freq"}));
    // Left out: the guide the dialog proposes; given, looked up as typed.
    WAVEGUIDE guide{};
    const bool asked = v.has("--waveguide");
    if (!asked ? !proposed_guide(F, &guide) : SchWvF(&guide, v.integer("--waveguide", 0)) != 0)
        throw refusal(!asked ? MSG_NO_GUIDE : MSG_NO_SUCH_GUIDE,
                      !asked ? change({"--freq", "--waveguide"}) : change({"--waveguide"}));
    const PyramidalRecord design = pyramidal_record(F, G, guide);
    const PYRAMIDAL& h = design.h;
    if (h.status != HORN_OK)
        throw refusal(horn_refusal(h.status, MSG_RECT_LOW), horn_change(h.status, true));
    const CheckReport check = check_pyramidal(design);
    const CheckFigure* checked = check.figure("gain_db");
    const double check_gain = checked ? checked->value : NAN;

    const sim::Model model =
        sim::horn_model(F, h.HA * 1000, h.HB * 1000, h.AX * 1000, guide.x, guide.y, mesh);
    // The far field at F alone: a horn has no resonance to look for it at,
    // and each frequency more costs the solver and nf2ff the near field's
    // box again.
    sim::Sweep sweep = sim::verify_sweep(F);
    sweep.far_ghz = {F};
    check_mesh(model, change({"--freq", "--gain"}));
    if (!model_file.empty())
        write_model(model_file, model, sweep);
    weigh(model, v,
          mesh_name == "coarse" ? words("use a lower --gain.", "--gain を下げて下さい。")
                                : words("use --mesh coarse or a lower --gain.",
                                        "--mesh coarse にするか、--gain を下げて下さい。"));
    std::vector<SimRun> runs;
    simulate({model}, {sweep}, runs, threads);
    const SimRun& run = runs[0];
    const sim::Figures& f = run.figures;

    std::string t;
    t += format("角型ホーンの検証 (openEMS による FDTD 計算)\n");
    t += format("  周波数 %.3f GHz、利得 %.1f dB、導波管 WRJ #%d (%.2f x %.2f mm)\n", F, G,
                guide.No, guide.x, guide.y);
    t += format("  開口 %.1f x %.1f mm、長さ %.1f mm\n", h.HA * 1000, h.HB * 1000, h.AX * 1000);
    t += horn_run_text(model, mesh, run, F);
    auto width = [](const std::optional<double>& w) {
        return w ? format("%.1f 度", *w) : std::string("-");
    };
    const BeamWidths checked_widths = check_widths(check);
    auto beside = [&](double design, const std::optional<double>& checked) {
        std::string s = format("設計 %.1f 度", design);
        if (checked)
            s += format("、点検 %.1f 度", *checked);
        return s;
    };
    t += format("  3 dB ビーム幅: E 面 %s (%s)、H 面 %s (%s)\n", width(f.beamwidth_e_deg).c_str(),
                beside(h.E3, checked_widths.e_deg).c_str(), width(f.beamwidth_h_deg).c_str(),
                beside(h.H3, checked_widths.h_deg).c_str());
    t += realised_text(f);
    t += format("  利得: 計算 %.2f dBi (指向性 %.2f dBi)、設計 %.2f dB", f.gain_dbi,
                f.directivity_dbi, h.GC);
    if (std::isfinite(check_gain))
        t += format("、点検 %.2f dB", check_gain);
    t += format("\n");
    Readings readings;
    reading_warnings(f, false, readings);
    t += readings.text;
    Run out;
    out.design = "verify-horn-pyramidal";
    out.inputs =
        v.inputs({{"--freq", F}, {"--gain", G}, {"--waveguide", guide.No}, {"--mesh", mesh_name}});
    json& figures = out.figures;
    figures = figures_json(model, run, false);
    figures["beamwidth_e_deg"] = or_null(f.beamwidth_e_deg);
    figures["beamwidth_h_deg"] = or_null(f.beamwidth_h_deg);
    figures["aperture_a_mm"] = h.HA * 1000;
    figures["aperture_b_mm"] = h.HB * 1000;
    figures["axial_length_mm"] = h.AX * 1000;
    figures["design_gain_db"] = h.GC;
    figures["design_beamwidth_e_deg"] = h.E3;
    figures["design_beamwidth_h_deg"] = h.H3;
    figures["check_gain_db"] = std::isfinite(check_gain) ? json(check_gain) : json(nullptr);
    figures["check_beamwidth_e_deg"] = or_null(checked_widths.e_deg);
    figures["check_beamwidth_h_deg"] = or_null(checked_widths.h_deg);
    figures["waveguide"] = guide.No;
    figures["cells_per_wavelength_narrow_side"] = mesh.y_cells;
    out.rows = rows_json(run.result);
    out.row_keys = ROW_KEYS;
    out.listing = true;
    out.text = t;
    out.extra["warnings"] = readings.warnings;
    out.extra["patterns"] = patterns_json(run.result);
    // The aperture model of the horn simulated, beside its simulated cuts.
    const PatternCuts aperture = design_patterns(design).pattern;
    out.extra["model_patterns"] = cuts_json(aperture);
    const ModelCuts model_cut = model_cuts(aperture);
    out.print = report(t, {s11_chart(run.result, f, F, false),
                           pattern_chart(run.result, {h.E3, h.H3}, checked_widths, &model_cut)});
    // The files are the horn's as designed: the horn simulated.
    out.shapes = pyramidal_figures(design);
    return out;
}

} // namespace

std::vector<Command> verify_commands()
{
    const Option mesh = {"--mesh",
                         "mesh",
                         "coarse|medium|fine",
                         "fine: 40 cells a wavelength, coarse: 20, medium: 20 and 40 across the "
                         "narrow side",
                         NAN,
                         "fine",
                         OptionKind::WORD};
    const Option model = {
        "--model", "model", "FILE",          "also write the solver's model to FILE",
        NAN,       nullptr, OptionKind::TEXT};
    const Option force = {
        "--force", "force",         "", "run a model estimated to take over an hour", NAN,
        nullptr,   OptionKind::FLAG};
    const Option threads = {
        "--threads",
        "threads",
        "N",
        "solver threads a model (default: from the model's cells and the cores)",
        NAN,
        nullptr,
        OptionKind::INTEGER};
    std::vector<Option> patch = patch_options();
    patch.insert(
        patch.end(),
        {
            {"--loss-tangent", "loss_tangent", "T", "loss tangent of the board", 0},
            {"--feed", "feed", "inset|probe",
             "the port: at the 50 ohm line, or a probe at the feed point", NAN, "inset",
             OptionKind::WORD},
            {"--mesh", "mesh", "coarse|fine|both",
             "fine: figures to trust; coarse: a quick look; both: the two and how far apart", NAN,
             "fine", OptionKind::WORD},
            model,
            threads,
            {"--tune", "tune", "", "adjust length and feed depth until the patch resonates at F",
             NAN, nullptr, OptionKind::FLAG},
            force,
        });
    std::vector<Option> horn = pyramidal_options();
    horn.insert(horn.end(), {mesh, model, threads, force});
    return {
        {"verify patch", "the patch simulated with openEMS: S11, band, Zin and gain", patch,
         verify_patch, true},
        {"verify horn pyramidal",
         "the pyramidal horn simulated with openEMS: S11 at the throat, gain, beam widths", horn,
         verify_horn, true},
    };
}

} // namespace tazu::cli
