// Time from starting a process to its first top-level window being mapped, on
// the X server of DISPLAY (run it without a window manager, e.g. under
// tests/support/with-xvfb.sh). Compares the program with a bare Qt window.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char **environ;

namespace {

std::string g_program;
std::string g_bare;

// Starts the program and waits until the server reports a window mapped on
// the root: that is when the user sees it.
double secondsToMap(const std::string &path)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return -1;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        xcb_disconnect(c);
        return -1;
    }
    double seconds = -1;
    // Gives up when the program ends or nothing is mapped within 10 s.
    pollfd server{xcb_get_file_descriptor(c), POLLIN, 0};
    bool exited = false;
    while (seconds < 0 && !exited
           && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            free(event);
            if (mapped && seconds < 0)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                              .count();
        }
        if (seconds >= 0 || xcb_connection_has_error(c))
            break;
        exited = waitpid(pid, nullptr, WNOHANG) == pid;
        poll(&server, 1, 5);
    }
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    xcb_disconnect(c);
    return seconds;
}

void run(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        const double s = secondsToMap(path);
        if (s < 0) {
            state.SkipWithError("the program did not map a window (failed to start, crashed, "
                                "or no X server)");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_StartupProgram(benchmark::State &state) { run(state, g_program); }
void BM_StartupBareQtWindow(benchmark::State &state) { run(state, g_bare); }

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 3 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: DISPLAY=... %s PROGRAM BARE_WINDOW [benchmark options]\n", argv[0]);
        return 2;
    }
    g_program = argv[1];
    g_bare = argv[2];
    // Interleaved so that both see the same machine load.
    for (int round = 0; round < 2; ++round) {
        benchmark::RegisterBenchmark("BM_StartupProgram", BM_StartupProgram)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark("BM_StartupBareQtWindow", BM_StartupBareQtWindow)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
