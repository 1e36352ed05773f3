#include "spawn.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace startup {

Environment Environment::inherited()
{
    Environment e;
    for (char **p = environ; *p; ++p)
        e.m_lines.emplace_back(*p);
    return e;
}

void Environment::set(const std::string &name, const std::string &value)
{
    unset(name);
    m_lines.push_back(name + '=' + value);
}

void Environment::unset(const std::string &name)
{
    std::erase_if(m_lines, [&](const std::string &line) {
        return line.size() > name.size() && line.compare(0, name.size(), name) == 0
               && line[name.size()] == '=';
    });
}

std::string Environment::value(const std::string &name) const
{
    for (const std::string &line : m_lines) {
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0
            && line[name.size()] == '=')
            return line.substr(name.size() + 1);
    }
    return {};
}

std::vector<char *> Environment::pointers() const
{
    std::vector<char *> p;
    for (const std::string &line : m_lines)
        p.push_back(const_cast<char *>(line.c_str()));
    p.push_back(nullptr);
    return p;
}

std::string findProgram(const std::string &name)
{
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + '/' + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

pid_t spawn(const std::vector<std::string> &argv, const Environment &environment,
            const Streams &streams)
{
    const std::string path = findProgram(argv.at(0));
    if (path.empty())
        return -1;
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char *> env = environment.pointers();

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!streams.out.empty())
        posix_spawn_file_actions_addopen(&actions, 1, streams.out.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (!streams.err.empty())
        posix_spawn_file_actions_addopen(&actions, 2, streams.err.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (streams.fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, streams.fd3, 3);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, &attr, args.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return pid;
}

namespace {

// Waits up to ms for pid to end; true when it did (and is reaped).
bool reapWithin(pid_t pid, int ms, int *status = nullptr)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int s = 0;
        const pid_t r = waitpid(pid, &s, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) {
            if (status)
                *status = r == pid ? s : -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

void endGroup(pid_t pid, int graceMs)
{
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    if (!reapWithin(pid, graceMs)) {
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    kill(-pid, SIGKILL); // what the group left running
}

bool runToEnd(const std::vector<std::string> &argv, const Environment &environment,
              const Streams &streams, int timeoutMs)
{
    const pid_t pid = spawn(argv, environment, streams);
    if (pid < 0)
        return false;
    int status = 0;
    if (!reapWithin(pid, timeoutMs, &status)) {
        endGroup(pid);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<pid_t> processesMarked(const std::string &marker)
{
    std::vector<pid_t> found;
    DIR *proc = opendir("/proc");
    if (!proc)
        return found;
    while (dirent *entry = readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == getpid())
            continue;
        std::ifstream in(std::string("/proc/") + entry->d_name + "/environ", std::ios::binary);
        const std::string env((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t start = 0;
        while (start < env.size()) {
            const size_t stop = std::min(env.find('\0', start), env.size());
            if (env.compare(start, stop - start, marker) == 0) {
                found.push_back(static_cast<pid_t>(pid));
                break;
            }
            start = stop + 1;
        }
    }
    closedir(proc);
    return found;
}

} // namespace startup
