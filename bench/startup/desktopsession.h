#pragma once

#include "spawn.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace startup {

// The sessions around a program that users start it in.
enum class Condition {
    NoBus,            // a bare X session (ssh -X): no session bus at all
    PrivateBus,       // a session bus and nothing on it
    AccessibilityBus, // a desktop's bus: the accessibility bus and its registry running
    AfterGtkProgram,  // the same after a GTK program has run on it and started its services
};

const char *conditionName(Condition condition);

// A private X server (no window manager) and, as the condition asks, a session
// bus, the accessibility bus launched as a desktop launches it, and a GTK
// program run once on them. Everything it starts carries a mark in its
// environment and is ended with the session, wherever it was reparented.
class DesktopSession
{
public:
    DesktopSession(Condition condition, std::string gtkProgram);
    ~DesktopSession();
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;

    // Starts it all; false with a reason when something is missing or fails.
    bool start(std::string *why);
    // Whether the server and buses it started still run.
    bool alive() const;

    // What a program started in the session gets.
    const Environment &environment() const { return m_environment; }
    std::string display() const { return m_environment.value("DISPLAY"); }
    // A folder of its own for logs and the programs' files.
    const std::string &folder() const { return m_folder; }

private:
    bool startServer(std::string *why);
    bool startBus(std::string *why);
    bool startAccessibility(std::string *why);
    bool runGtkProgram(std::string *why);

    Condition m_condition;
    std::string m_gtkProgram;
    std::string m_folder;
    std::string m_mark;
    Environment m_environment;
    std::vector<pid_t> m_started;
};

} // namespace startup
