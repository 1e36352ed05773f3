#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace startup {

// An environment as NAME=value lines, edited by name.
class Environment
{
public:
    static Environment inherited();
    void set(const std::string &name, const std::string &value);
    void unset(const std::string &name);
    std::string value(const std::string &name) const;
    // Pointers into this object: valid while it lives and is not changed.
    std::vector<char *> pointers() const;

private:
    std::vector<std::string> m_lines;
};

// Where a started program's output goes: files (appended to), or ours when
// empty; and a descriptor it gets as its descriptor 3, when >= 0.
struct Streams
{
    std::string out = "/dev/null";
    std::string err = "/dev/null";
    int fd3 = -1;
};

// Starts argv[0] (looked up on PATH) with the environment, in a process group
// of its own so that it and its children can be ended together. Returns the
// process id, or -1.
pid_t spawn(const std::vector<std::string> &argv, const Environment &environment,
            const Streams &streams = {});

// Ends the process group of pid (TERM, then KILL after graceMs) and reaps pid.
void endGroup(pid_t pid, int graceMs = 500);

// Runs argv to its end; true when it exited with status 0 within timeoutMs.
bool runToEnd(const std::vector<std::string> &argv, const Environment &environment,
              const Streams &streams = {}, int timeoutMs = 10000);

// The full path of a program on PATH (or the path itself when it has a slash
// and is executable); empty when there is none.
std::string findProgram(const std::string &name);

// Processes whose environment holds marker (NAME=value): whatever a run left
// behind, however far it has been reparented.
std::vector<pid_t> processesMarked(const std::string &marker);

} // namespace startup
