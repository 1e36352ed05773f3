// Start-up to the first complete frame: from starting the process until the
// pixels of its window stop changing, read from outside on a private X server
// without a window manager. The program against a bare Qt window with one
// Japanese label, in each session users start it in (see desktopsession.h);
// the benchmark makes each session itself.
//
// Beside them: the program's screen pick (--pick) to the loupe's first
// complete frame, in the same sessions against the same bare window; and
// --contrast, which needs no display, from its start to its end against a
// bare QCoreApplication that prints one line.
//
//   bench_startup PROGRAM BARE_WINDOW [BARE_CORE] [benchmark options]
//   bench_startup --in=CONDITION COMMAND [ARGS...]   runs a command in one session
#include "desktopsession.h"
#include "spawn.h"
#include "xwatch.h"

#include <benchmark/benchmark.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace startup;
using Clock = std::chrono::steady_clock;

// The GTK program run once on the last session's bus.
const char *const kGtkProgram = "gcolor3";
// The window is complete once its pixels have not changed for this long.
constexpr auto kQuiet = std::chrono::milliseconds(300);
constexpr auto kPollEvery = std::chrono::milliseconds(2);
constexpr auto kMapLimit = std::chrono::seconds(10);
constexpr auto kFrameLimit = std::chrono::seconds(5);

constexpr Condition kConditions[] = {Condition::NoBus, Condition::PrivateBus,
                                     Condition::AccessibilityBus, Condition::AfterGtkProgram};

struct Command
{
    std::vector<std::string> argv;
    bool cover = false; // its window is an override-redirect cover, not a managed window
};
Command g_program;
Command g_bare;
Command g_pick;
Command g_contrast;
Command g_bareCore;

struct FirstFrame
{
    double mapped = -1;  // seconds from the start to the map
    double complete = -1; // seconds from the start to the last change of the pixels
    int leftBehind = 0;   // processes of the run still there after it ended
    double cpu = 0;       // seconds of processor time the run took, all its processes
    std::string error;
};

// Processor time of the children reaped so far, in seconds.
double childrenCpu()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double since(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double>(t - start).count();
}

// Ends what a run left behind: processes marked with its mark (a bus daemon
// autolaunched on its behalf, say). Returns how many there were.
int endLeftovers(const std::string &mark)
{
    // What ends with the program may still be on its way out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::vector<pid_t> left = processesMarked(mark);
    for (pid_t pid : left)
        kill(pid, SIGKILL);
    if (!left.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // As the subreaper, the orphans are ours to reap.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return static_cast<int>(left.size());
}

FirstFrame firstFrame(const DesktopSession &session, const Command &command)
{
    static int s_run = 0;
    FirstFrame result;
    XWatch x(session.display());
    if (!x.ok()) {
        result.error = "the session's X server cannot be reached";
        return result;
    }
    Environment environment = session.environment();
    const std::string runMark = std::to_string(getpid()) + '.' + std::to_string(++s_run);
    environment.set("TINTELO_BENCH_RUN", runMark);
    const std::string log = session.folder() + "/programs.log";

    const double cpuBefore = childrenCpu();
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(command.argv, environment, {"/dev/null", log});
    if (pid < 0) {
        result.error = "cannot start " + command.argv.front();
        return result;
    }
    bool ended = false;
    const auto running = [&] {
        if (!ended)
            ended = waitpid(pid, nullptr, WNOHANG) != 0;
        return !ended;
    };
    const xcb_window_t window = x.waitForMap(start + kMapLimit, running, command.cover);
    if (window) {
        result.mapped = since(start, Clock::now());
        result.complete = result.mapped;
        std::vector<uint8_t> shown, previous;
        Clock::time_point lastChange = Clock::now();
        while (running() && Clock::now() - lastChange < kQuiet && Clock::now() - start < kFrameLimit) {
            const Clock::time_point asked = Clock::now();
            if (!x.grab(window, &shown))
                break;
            if (shown != previous) {
                shown.swap(previous);
                lastChange = asked;
                result.complete = since(start, asked);
            }
            std::this_thread::sleep_for(kPollEvery);
        }
        if (Clock::now() - lastChange < kQuiet)
            result.error = "the window did not settle within 5 s (or went away)";
        if (!command.cover)
            x.askToClose(window); // a cover ends with the group below
    } else {
        result.error = ended ? "it ended before it showed a window (see " + log + ")"
                             : "it showed no window within 10 s";
    }
    const auto until = Clock::now() + std::chrono::seconds(3);
    while (running() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    endGroup(pid);
    result.leftBehind = endLeftovers("TINTELO_BENCH_RUN=" + runMark);
    result.cpu = childrenCpu() - cpuBefore;
    return result;
}

// The sessions, each started when first needed and ended at exit.
DesktopSession *session(Condition condition, std::string *why)
{
    static std::map<Condition, std::unique_ptr<DesktopSession>> s_sessions;
    std::unique_ptr<DesktopSession> &s = s_sessions[condition];
    if (!s) {
        s = std::make_unique<DesktopSession>(condition, kGtkProgram);
        if (!s->start(why)) {
            s.reset();
            return nullptr;
        }
    }
    if (!s->alive()) {
        *why = "the session's server or bus has ended";
        return nullptr;
    }
    return s.get();
}

void run(benchmark::State &state, Condition condition, const Command *command)
{
    std::string why;
    DesktopSession *s = session(condition, &why);
    if (!s) {
        state.SkipWithError(why.c_str());
        return;
    }
    double mapped = 0;
    double cpu = 0;
    int left = 0;
    for (auto _ : state) {
        const FirstFrame f = firstFrame(*s, *command);
        if (!f.error.empty()) {
            state.SkipWithError((command->argv.front() + ": " + f.error).c_str());
            return;
        }
        state.SetIterationTime(f.complete);
        mapped += f.mapped;
        cpu += f.cpu;
        left += f.leftBehind;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["map_ms"] = 1e3 * mapped / n;
    // Less bent by a busy machine than the times: what to compare changes by.
    state.counters["cpu_ms"] = 1e3 * cpu / n;
    state.counters["left_behind"] = left / n;
}

// From the start of the process to its end, its output read; no display.
void runToExit(benchmark::State &state, const Command *command)
{
    const Environment environment = Environment::inherited();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!runToEnd(command->argv, environment)) {
            state.SkipWithError((command->argv.front() + " did not end with status 0").c_str());
            return;
        }
        state.SetIterationTime(since(start, Clock::now()));
    }
}

int runIn(const std::string &name, char **argv)
{
    for (Condition c : kConditions) {
        if (name != conditionName(c))
            continue;
        std::string why;
        DesktopSession *s = session(c, &why);
        if (!s) {
            std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
            return 1;
        }
        std::vector<std::string> command;
        for (char **a = argv; *a; ++a)
            command.emplace_back(*a);
        const pid_t pid = spawn(command, s->environment(), {"", "", -1});
        int status = 1;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    std::fprintf(stderr, "bench_startup: no condition %s\n", name.c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // What a run leaves behind is reparented to us, to be counted and reaped.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (argc >= 3 && std::strncmp(argv[1], "--in=", 5) == 0)
        return runIn(argv[1] + 5, argv + 2);

    benchmark::Initialize(&argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM BARE_WINDOW [BARE_CORE] [benchmark options]\n"
                     "       %s --in=CONDITION COMMAND [ARGS...]\n",
                     argv[0], argv[0]);
        return 2;
    }
    g_program = {{argv[1]}};
    g_bare = {{argv[2]}};
    g_pick = {{argv[1], "--pick"}, true};
    g_contrast = {{argv[1], "--contrast", "#2135F8", "#FFFFFF"}};
    if (argc == 4)
        g_bareCore = {{argv[3]}};
    // One run per repetition; with random interleaving the repetitions of all
    // of them alternate, so that each pair meets the same state of the machine.
    for (Condition c : kConditions) {
        const std::string name = std::string("BM_FirstFrame_") + conditionName(c);
        benchmark::RegisterBenchmark((name + "_Program").c_str(), run, c, &g_program)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((name + "_Bare").c_str(), run, c, &g_bare)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((name + "_Pick").c_str(), run, c, &g_pick)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    if (!g_bareCore.argv.empty()) {
        benchmark::RegisterBenchmark("BM_Contrast_Program", runToExit, &g_contrast)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("BM_Contrast_Bare", runToExit, &g_bareCore)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
