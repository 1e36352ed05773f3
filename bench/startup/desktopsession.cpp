#include "desktopsession.h"

#include "xwatch.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

namespace startup {

namespace {

using Clock = std::chrono::steady_clock;

const char *const kLauncher = "/usr/libexec/at-spi-bus-launcher";

// One line from fd (without its newline), waiting up to timeoutMs for it.
std::string readLine(int fd, int timeoutMs)
{
    std::string line;
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0)
            continue;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

// Starts argv with its descriptor 3 a pipe, and reads the line it writes
// there (a display number, a bus address).
std::string startAndRead(const std::vector<std::string> &argv, const Environment &environment,
                         const std::string &log, pid_t *pid)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    *pid = spawn(argv, environment, {log, log, fds[1]});
    close(fds[1]);
    std::string line = *pid > 0 ? readLine(fds[0], 10000) : std::string();
    close(fds[0]);
    return line;
}

void makeFolder(const std::string &path)
{
    std::filesystem::create_directories(path);
    chmod(path.c_str(), 0700);
}

} // namespace

const char *conditionName(Condition condition)
{
    switch (condition) {
    case Condition::NoBus: return "NoBus";
    case Condition::PrivateBus: return "PrivateBus";
    case Condition::AccessibilityBus: return "AccessibilityBus";
    case Condition::AfterGtkProgram: return "AfterGtkProgram";
    }
    return "?";
}

DesktopSession::DesktopSession(Condition condition, std::string gtkProgram)
    : m_condition(condition)
    , m_gtkProgram(std::move(gtkProgram))
    , m_environment(Environment::inherited())
{
}

DesktopSession::~DesktopSession()
{
    // The buses' activated services are no children of ours: the mark finds them.
    for (int round = 0; round < 2; ++round) {
        for (pid_t pid : processesMarked(m_mark))
            kill(pid, round == 0 ? SIGTERM : SIGKILL);
        for (pid_t pid : m_started)
            kill(-pid, round == 0 ? SIGTERM : SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // The document portal's mount under XDG_RUNTIME_DIR goes with its daemon;
    // whatever cannot be removed stays rather than end the run.
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

bool DesktopSession::start(std::string *why)
{
    char pattern[] = "/tmp/tintelo-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        *why = "cannot make a folder for the session";
        return false;
    }
    m_folder = pattern;
    m_mark = std::string("TINTELO_BENCH_SESSION=") + m_folder;
    m_environment.set("TINTELO_BENCH_SESSION", m_folder);
    // Nothing of the session this benchmark runs in may reach the programs.
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                             "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "XDG_SESSION_TYPE", "SESSION_MANAGER", "QT_ACCESSIBILITY",
                             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_QPA_PLATFORMTHEME",
                             "QT_LOGGING_RULES", "NO_AT_BRIDGE", "GTK_MODULES", "XAUTHORITY"})
        m_environment.unset(name);
    m_environment.set("QT_QPA_PLATFORM", "xcb");
    for (const char *name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const std::string path = m_folder + '/' + name;
        makeFolder(path);
        m_environment.set(name, path);
    }
    if (!startServer(why))
        return false;
    if (m_condition == Condition::NoBus)
        return true;
    if (!startBus(why))
        return false;
    if (m_condition == Condition::PrivateBus)
        return true;
    if (!startAccessibility(why))
        return false;
    if (m_condition == Condition::AccessibilityBus)
        return true;
    return runGtkProgram(why);
}

bool DesktopSession::alive() const
{
    for (pid_t pid : m_started) {
        if (waitpid(pid, nullptr, WNOHANG) != 0 || kill(pid, 0) != 0)
            return false;
    }
    return true;
}

bool DesktopSession::startServer(std::string *why)
{
    pid_t pid = -1;
    const std::string display = startAndRead(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        m_environment, m_folder + "/xvfb.log", &pid);
    if (pid > 0)
        m_started.push_back(pid);
    if (display.empty()) {
        *why = "Xvfb did not start (is it installed? see scripts/packages/x11-tests.txt)";
        return false;
    }
    m_environment.set("DISPLAY", ':' + display);
    return true;
}

bool DesktopSession::startBus(std::string *why)
{
    pid_t pid = -1;
    // The session bus as a desktop has it, with its services to start on demand.
    const std::string address = startAndRead(
        {"dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=3"}, m_environment,
        m_folder + "/bus.log", &pid);
    if (pid > 0)
        m_started.push_back(pid);
    if (address.empty()) {
        *why = "dbus-daemon did not start (see scripts/packages/accessibility.txt)";
        return false;
    }
    m_environment.set("DBUS_SESSION_BUS_ADDRESS", address);
    return true;
}

bool DesktopSession::startAccessibility(std::string *why)
{
    // As a desktop's autostart entry starts it.
    const pid_t pid = spawn({kLauncher, "--launch-immediately"}, m_environment,
                            {m_folder + "/atspi.log", m_folder + "/atspi.log"});
    if (pid <= 0) {
        *why = std::string(kLauncher) + " is missing (see scripts/packages/accessibility.txt)";
        return false;
    }
    m_started.push_back(pid);
    XWatch x(display());
    std::string address;
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (x.ok() && (address = x.rootProperty("AT_SPI_BUS")).empty() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (address.empty()) {
        *why = "the accessibility bus did not come up";
        return false;
    }
    // The registry, which the first accessible program would have started.
    if (!runToEnd({"dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                   "/org/freedesktop/DBus", "org.freedesktop.DBus.StartServiceByName",
                   "string:org.a11y.atspi.Registry", "uint32:0"},
                  m_environment, {m_folder + "/atspi.log", m_folder + "/atspi.log"})) {
        *why = "the accessibility registry did not start";
        return false;
    }
    return true;
}

bool DesktopSession::runGtkProgram(std::string *why)
{
    if (findProgram(m_gtkProgram).empty()) {
        *why = m_gtkProgram + " is missing (see scripts/packages/bench.txt)";
        return false;
    }
    XWatch x(display());
    const pid_t pid = spawn({m_gtkProgram}, m_environment,
                            {m_folder + "/gtk.log", m_folder + "/gtk.log"});
    const auto running = [pid] { return waitpid(pid, nullptr, WNOHANG) == 0; };
    const xcb_window_t window = x.waitForMap(Clock::now() + std::chrono::seconds(20), running);
    if (!window) {
        endGroup(pid);
        *why = m_gtkProgram + " showed no window";
        return false;
    }
    // Used for a moment, then closed by its close button; what it started stays.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    x.askToClose(window);
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (running() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    endGroup(pid);
    return true;
}

} // namespace startup
