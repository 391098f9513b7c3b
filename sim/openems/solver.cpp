// Runs the solver and its far-field transform as child processes, side by
// side, with a progress bar, and reads their results back: the port's probe
// files and the far field's HDF5 file.
#include "sim/openems/openems.h"

#include "sim/analysis.h"
#include "tables/format.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <hdf5.h>
#include <numbers>
#include <poll.h>
#include <sched.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tazu::sim
{

namespace
{

constexpr double C0 = 299792458.0;   // m/s
constexpr double Z0 = 376.730313668; // ohms

// The signals that end the program from outside while a solver runs: each
// stops the solvers and removes their directories, then ends the program
// as it would have (SIGKILL, which cannot wait, kills the children by their
// death signal).
constexpr int ENDING_SIGNALS[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR};

// The signal that came, 0 while none has.
volatile std::sig_atomic_t interrupted = 0;

void on_interrupt(int sig)
{
    interrupted = sig;
}

// One model's run: its directory, its child and what it printed.
struct Job {
    const Model* model;
    const Sweep* sweep;
    std::string dir;
    pid_t pid = -1;
    int fd = -1;
    std::string pending; // output not yet ended by a newline
    std::string output;  // everything the solver printed
    SolverLog log;
    long excitation_steps = 0;
    bool done = false;
    int status = 0;
    int nf2ff_status = 0;
    Result result;
};

// A child in this program's process group, so that a signal to the group
// (the terminal's Ctrl+C, a stopped job) reaches it too, and killed by the
// system when this program dies.  Standard output and error go to the
// returned pipe (or to /dev/null when out is null).
pid_t spawn(const std::string& dir, const std::vector<std::string>& args, int* out)
{
    int p[2] = {-1, -1};
    if (out && pipe(p) != 0)
        return -1;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(126);
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        const int sink = out ? p[1] : open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        dup2(sink, STDERR_FILENO);
        if (out) {
            close(p[0]);
            close(p[1]);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (out) {
        close(p[1]);
        *out = p[0];
        if (pid < 0)
            close(p[0]);
    }
    return pid;
}

// Ends a child: SIGTERM, then SIGKILL when it has not gone within two
// seconds.  Its status, as waitpid gives it.
int stop_child(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    for (int k = 0; k < 200; k++) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// True when the directory's filesystem has no room left for a write.
bool no_room(const std::string& dir)
{
    const std::string probe = dir + "/.room";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == ENOSPC || errno == EDQUOT;
    static const std::string block(65536, '\0');
    bool full = write(fd, block.data(), block.size()) < 0 && (errno == ENOSPC || errno == EDQUOT);
    full = full || (fsync(fd) != 0 && (errno == ENOSPC || errno == EDQUOT));
    close(fd);
    unlink(probe.c_str());
    return full;
}

// What to say of a full disk under the run's directory.
std::string full_disk(const std::string& dir)
{
    const std::string parent = dir.substr(0, dir.rfind('/'));
    return "作業用のディレクトリ " + parent +
           " のディスクに空きがありません (ENOSPC)。空きを作るか、環境変数 TMPDIR "
           "で空きのある場所を指定して下さい。";
}

// A child ended by a signal, in words: its name.
std::string killed_by(const char* who, int sig)
{
    const char* name = sigabbrev_np(sig);
    std::string text = std::string(who) + "がシグナル SIG" + (name ? name : std::to_string(sig)) +
                       " で止まりました";
    if (sig == SIGKILL)
        text += " (メモリーが足りないとき、システムはこうして止めます)";
    return text + "。";
}

// The last lines a child printed, without the banner it starts with.
std::string last_words(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty())
            lines.push_back(line);
    }
    // The banner ends where the solver says how many threads it takes.
    std::size_t first = 0;
    for (std::size_t k = 0; k < lines.size(); k++)
        if (lines[k].find("number of threads") != std::string::npos ||
            lines[k].find("enabled multithreading") != std::string::npos)
            first = k + 1;
    if (first == lines.size())
        first = 0;
    std::string out;
    for (std::size_t k = std::max(first, lines.size() < 3 ? 0 : lines.size() - 3); k < lines.size();
         k++)
        out += "\n" + lines[k].substr(0, 300);
    return out;
}

bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

// A probe file: four header lines starting with %, then time and value.
bool read_probe(const std::string& path, Signal& s)
{
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '%')
            continue;
        double t, v;
        if (std::sscanf(line.c_str(), "%lf %lf", &t, &v) == 2) {
            s.t.push_back(t);
            s.v.push_back(v);
        }
    }
    return s.t.size() > 2;
}

bool read_attr(hid_t group, const char* name, double* v)
{
    const hid_t a = H5Aopen(group, name, H5P_DEFAULT);
    if (a < 0)
        return false;
    const bool ok = H5Aread(a, H5T_NATIVE_DOUBLE, v) >= 0;
    H5Aclose(a);
    return ok;
}

bool read_dataset(hid_t file, const char* name, std::vector<double>& v)
{
    const hid_t d = H5Dopen2(file, name, H5P_DEFAULT);
    if (d < 0)
        return false;
    const hid_t space = H5Dget_space(d);
    const hssize_t n = H5Sget_simple_extent_npoints(space);
    v.assign(std::size_t(std::max<hssize_t>(n, 0)), 0.0);
    const bool ok =
        n > 0 && H5Dread(d, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, v.data()) >= 0;
    H5Sclose(space);
    H5Dclose(d);
    return ok;
}

// The far field: total radiated power, peak directivity and the radiated
// power density (W/m2 at 1 m, i.e. intensity in W/sr) over phi x theta.
bool read_farfield(const std::string& path, Result& r)
{
    const std::size_t nf = r.far.size();
    std::vector<double> prad(nf), dmax(nf);
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    const hid_t f = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    if (f < 0)
        return false;
    bool ok = false;
    const hid_t g = H5Gopen2(f, "/nf2ff", H5P_DEFAULT);
    std::vector<double> theta, phi, p;
    if (g >= 0) {
        ok = read_attr(g, "Prad", prad.data()) && read_attr(g, "Dmax", dmax.data()) &&
             read_dataset(f, "/Mesh/theta", theta) && read_dataset(f, "/Mesh/phi", phi);
        for (std::size_t n = 0; ok && n < nf; n++) {
            const std::string name = "/nf2ff/P_rad/FD/f" + std::to_string(n);
            std::vector<double> pn;
            ok = read_dataset(f, name.c_str(), pn) && pn.size() == theta.size() * phi.size();
            for (std::size_t t = 0; ok && t < theta.size(); t++)
                if (std::fabs(theta[t]) < 1e-9)
                    r.far[n].broadside_w_sr = pn[t];
            r.far[n].prad_w = prad[n];
            r.far[n].dmax = dmax[n];
            if (n == 0)
                p = std::move(pn);
        }
        H5Gclose(g);
    }
    H5Fclose(f);
    if (!ok)
        return false;
    r.cuts.clear();
    for (std::size_t k = 0; k < phi.size(); k++) {
        Cut c;
        c.phi_deg = phi[k] * 180 / std::numbers::pi;
        for (std::size_t t = 0; t < theta.size(); t++) {
            c.theta_deg.push_back(theta[t] * 180 / std::numbers::pi);
            c.intensity.push_back(p[k * theta.size() + t]);
        }
        r.cuts.push_back(std::move(c));
    }
    return true;
}

// The reference impedance of the port at f: the resistor, or the TE10 wave
// impedance Z0 / sqrt(1 - (fc / f)^2) (Pozar, Microwave Engineering, 3.3).
std::complex<double> reference(const Port& p, double f_ghz)
{
    if (p.kind == Port::LUMPED)
        return p.R;
    const double fc = C0 / (2 * p.a * 1e-3);
    const double q = 1 - std::pow(fc / (f_ghz * 1e9), 2);
    return q > 0 ? std::complex<double>(Z0 / std::sqrt(q), 0) : std::complex<double>(0, 0);
}

void results(Job& j)
{
    Result& r = j.result;
    r.cells = j.log.cells;
    r.timesteps = j.log.timesteps;
    r.timestep_s = j.log.timestep_s;
    r.energy_db = j.log.energy_db;
    r.end_reached = j.log.seen_energy && !j.log.step_limit &&
                    j.log.energy_db <= 10 * std::log10(j.model->end_criterion) + 1e-9;
    if (!read_probe(j.dir + "/" + PROBE_U, r.u) || !read_probe(j.dir + "/" + PROBE_I, r.i)) {
        r.error =
            no_room(j.dir) ? full_disk(j.dir) : "ソルバーがポートの電圧と電流を書きませんでした。";
        return;
    }
    const Sweep& s = *j.sweep;
    for (int k = 0; k < s.rows; k++) {
        const double f = s.lo_ghz + (s.hi_ghz - s.lo_ghz) * k / (s.rows - 1);
        const std::complex<double> u = dft(r.u, f), i = dft(r.i, f);
        const std::complex<double> z = shifted(u / i, j.model->port.reading, f),
                                   zr = reference(j.model->port, f);
        r.rows.push_back({f, z, (u - zr * i) / (u + zr * i)});
    }
    r.z_ref = reference(j.model->port, s.f_ghz).real();
    r.reading = j.model->port.reading;
    const double share = probe_power_share(j.model->port, j.model->mesh);
    for (double f : s.far_ghz) {
        const std::complex<double> u = dft(r.u, f), i = dft(r.i, f);
        r.far.push_back({f, 0, 0.5 * std::real(u * std::conj(i)) / share, 0, 0});
    }
    const std::complex<double> u = dft(r.u, s.f_ghz), i = dft(r.i, s.f_ghz);
    if (std::abs(u) == 0 || !std::isfinite(std::abs(u / i))) {
        r.error = "ポートに信号がありません (励振がメッシュから外れています)。";
        return;
    }
    if (!read_farfield(j.dir + "/" + FARFIELD_FILE, r)) {
        r.error = no_room(j.dir) ? full_disk(j.dir)
                  : WIFSIGNALED(j.nf2ff_status)
                      ? killed_by("遠方界の計算 (nf2ff) ", WTERMSIG(j.nf2ff_status))
                      : "遠方界の計算 (nf2ff) が結果を書きませんでした。";
        return;
    }
    r.ok = true;
}

// Share of the run done: the energy's way down to the end criterion once
// the pulse is in, or the time steps, whichever is further.
double fraction(const Job& j)
{
    if (j.done)
        return 1;
    const SolverLog& l = j.log;
    double f = l.max_timesteps > 0 ? double(l.timesteps) / l.max_timesteps : 0;
    const double target = 10 * std::log10(j.model->end_criterion);
    if (l.seen_energy && l.timesteps > j.excitation_steps && target < 0)
        f = std::max(f, std::min(1.0, l.energy_db / target));
    return std::clamp(f, 0.0, 1.0);
}

void draw_progress(const std::vector<Job>& jobs, double elapsed)
{
    double f = 1, energy = 0;
    long steps = 0;
    for (const Job& j : jobs) {
        f = std::min(f, fraction(j));
        steps = std::max(steps, j.log.timesteps);
        energy = std::max(energy, j.done ? -INFINITY : j.log.energy_db);
    }
    const int width = 24, filled = int(f * width);
    std::string bar(std::size_t(filled), '#');
    bar.append(std::size_t(width - filled), '-');
    const std::string eta =
        f > 0.02 && f < 1 ? format("  残り約 %.0f 秒", elapsed * (1 - f) / f) : "";
    const std::string energy_text =
        std::isfinite(energy) && energy < 0 ? format("  エネルギー %.1f dB", energy) : "";
    std::fprintf(stderr, "\r\033[K計算中 [%s] %3.0f%%  時間ステップ %ld%s%s", bar.c_str(), f * 100,
                 steps, energy_text.c_str(), eta.c_str());
    std::fflush(stderr);
}

void take_output(Job& j, const char* data, std::size_t n)
{
    j.output.append(data, n);
    j.pending.append(data, n);
    std::size_t start = 0;
    for (std::size_t e; (e = j.pending.find_first_of("\r\n", start)) != std::string::npos;
         start = e + 1) {
        const std::string line = j.pending.substr(start, e - start);
        read_solver_line(line, j.log);
        long steps;
        if (std::sscanf(line.c_str(), "Excitation signal length is: %ld", &steps) == 1)
            j.excitation_steps = steps;
    }
    j.pending.erase(0, start);
}

// Stops every child still running and removes every directory.
void clean_up(std::vector<Job>& jobs)
{
    for (Job& j : jobs) {
        if (j.pid > 0 && !j.done) {
            stop_child(j.pid);
            j.done = true;
        }
        if (j.fd >= 0)
            close(j.fd);
        j.fd = -1;
        std::error_code ec;
        if (!j.dir.empty())
            std::filesystem::remove_all(j.dir, ec);
    }
}

} // namespace

int solver_threads(long cells, int cores)
{
    const long by_size = std::clamp(cells / 60000, 1L, 8L);
    return int(std::clamp(by_size, 1L, long(std::max(cores, 1))));
}

int available_cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(CPU_COUNT(&set), 1);
}

bool read_solver_line(const std::string& line, SolverLog& log)
{
    long n;
    double cells;
    if (std::sscanf(line.c_str(), "FDTD simulation size: %*dx%*dx%*d --> %lf", &cells) == 1)
        log.cells = long(cells);
    if (std::sscanf(line.c_str(), "Max. number of timesteps: %ld", &n) == 1)
        log.max_timesteps = n;
    double dt;
    if (std::sscanf(line.c_str(), "FDTD timestep is: %lf", &dt) == 1)
        log.timestep_s = dt;
    const char* ts = std::strstr(line.c_str(), "Timestep:");
    const char* en = std::strstr(line.c_str(), "Energy:");
    if (line.find("Warning") != std::string::npos || line.find("warning") != std::string::npos) {
        log.warnings.push_back(line);
        if (line.find("timestep") != std::string::npos ||
            line.find("time step") != std::string::npos)
            log.step_limit = true;
    }
    if (!ts || !en)
        return false;
    // The energy in dB, "(-38.12dB)" or, near 0, "(- 0.21dB)".
    const char* db = std::strchr(en, '(');
    std::string level = db ? db + 1 : "";
    level.erase(std::remove(level.begin(), level.end(), ' '), level.end());
    double e;
    if (std::sscanf(ts, "Timestep: %ld", &n) != 1 || std::sscanf(level.c_str(), "%lf", &e) != 1)
        return false;
    log.timesteps = n;
    log.energy_db = e;
    log.seen_energy = true;
    return true;
}

std::vector<Result> simulate(const std::vector<Model>& models, const std::vector<Sweep>& sweeps,
                             const RunOptions& options)
{
    std::vector<Job> jobs(models.size());
    // The ending signals are caught, but for those the program was started
    // to ignore (nohup): they stay ignored, by the solvers too.
    struct sigaction sa {
    }, old[std::size(ENDING_SIGNALS)]{};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    for (int sig : ENDING_SIGNALS)
        sigaddset(&sa.sa_mask, sig);
    interrupted = 0;
    for (std::size_t k = 0; k < std::size(ENDING_SIGNALS); k++) {
        sigaction(ENDING_SIGNALS[k], nullptr, &old[k]);
        if (old[k].sa_handler != SIG_IGN)
            sigaction(ENDING_SIGNALS[k], &sa, nullptr);
    }
    const auto start = std::chrono::steady_clock::now();
    const char* tmp = std::getenv("TMPDIR");
    for (std::size_t k = 0; k < jobs.size(); k++) {
        Job& j = jobs[k];
        j.model = &models[k];
        j.sweep = &sweeps[k];
        std::string t = std::string(tmp && *tmp ? tmp : "/tmp") + "/tazu-verify-XXXXXX";
        if (!j.model->mesh.solvable()) {
            j.result.error = "モデルのメッシュの線が足りません (各方向に 3 本以上要ります)。";
            j.done = true;
            continue;
        }
        if (!mkdtemp(t.data())) {
            j.result.error = errno == ENOSPC || errno == EDQUOT
                                 ? full_disk(t)
                                 : "作業用のディレクトリ " + t.substr(0, t.rfind('/')) +
                                       " にディレクトリが作れません (" + std::strerror(errno) +
                                       ")。";
            j.done = true;
            continue;
        }
        j.dir = t;
        if (!write_file(j.dir + "/" + MODEL_FILE, model_xml(*j.model, j.sweep->far_ghz)) ||
            !write_file(j.dir + "/" + NF2FF_FILE, nf2ff_xml(j.sweep->far_ghz))) {
            j.result.error = no_room(j.dir) ? full_disk(j.dir) : "モデルのファイルが書けません。";
            j.done = true;
            continue;
        }
        const int threads =
            options.threads > 0
                ? options.threads
                : solver_threads(j.model->mesh.cells(),
                                 available_cores() / std::max<int>(int(jobs.size()), 1));
        j.result.threads = threads;
        j.pid = spawn(j.dir,
                      {"openEMS", MODEL_FILE, "--engine=multithreaded",
                       "--numThreads=" + std::to_string(threads)},
                      &j.fd);
        if (j.pid < 0) {
            j.result.error = "ソルバーを起動できません。";
            j.done = true;
        }
    }

    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Job*> owners;
        for (Job& j : jobs)
            if (!j.done && j.fd >= 0) {
                fds.push_back({j.fd, POLLIN, 0});
                owners.push_back(&j);
            }
        if (fds.empty() || interrupted)
            break;
        const int n = poll(fds.data(), fds.size(), 500);
        if (n < 0 && errno != EINTR)
            break;
        for (std::size_t k = 0; n > 0 && k < fds.size(); k++) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Job& j = *owners[k];
            char buf[4096];
            const ssize_t got = read(j.fd, buf, sizeof buf);
            if (got > 0) {
                take_output(j, buf, std::size_t(got));
                continue;
            }
            close(j.fd);
            j.fd = -1;
            waitpid(j.pid, &j.status, 0);
            j.done = true;
            j.result.seconds = elapsed();
            if (interrupted)
                break;
            if (!WIFEXITED(j.status) || WEXITSTATUS(j.status) != 0) {
                j.result.error =
                    no_room(j.dir)          ? full_disk(j.dir)
                    : WIFSIGNALED(j.status) ? killed_by("ソルバー (openEMS) ", WTERMSIG(j.status))
                    : WEXITSTATUS(j.status) == 127 ? "openEMS が起動できません。"
                                                   : "ソルバー (openEMS) が終了コード " +
                                                         std::to_string(WEXITSTATUS(j.status)) +
                                                         " で止まりました:" + last_words(j.output);
                continue;
            }
            const pid_t nf = spawn(j.dir, {"nf2ff", NF2FF_FILE}, nullptr);
            while (nf > 0 && waitpid(nf, &j.nf2ff_status, 0) < 0 && errno == EINTR &&
                   !interrupted) {
            }
            if (interrupted) {
                if (nf > 0)
                    stop_child(nf);
                break;
            }
            results(j);
        }
        if (options.progress)
            draw_progress(jobs, elapsed());
    }
    if (options.progress) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
    clean_up(jobs);
    // The handlers given back with the ending signals held, so that none
    // that comes now is lost: it arrives, as it would have, when they are
    // let through.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int sig : ENDING_SIGNALS)
        sigaddset(&ending, sig);
    sigprocmask(SIG_BLOCK, &ending, &before);
    for (std::size_t k = 0; k < std::size(ENDING_SIGNALS); k++)
        sigaction(ENDING_SIGNALS[k], &old[k], nullptr);
    if (const int sig = interrupted) {
        // Stopped from outside: the program ends by the same signal, as it
        // would have without the solver, so its parent sees which.
        std::fprintf(stderr, "tazu: 中断しました。\n");
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        sigdelset(&before, sig);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    std::vector<Result> out;
    for (Job& j : jobs)
        out.push_back(std::move(j.result));
    return out;
}

} // namespace tazu::sim
