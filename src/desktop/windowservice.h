#pragma once

#include "core/colorvalue.h"

#include <QObject>
#include <QString>

class QWidget;

namespace desktop {

class WindowServiceHost;
class WindowObject;

// The running window on the session bus: the name org.example.tintelo (the
// program's id) with the object /org/example/tintelo, interface
// org.example.tintelo.Window:
//   Raise()                      brings the window to the front
//   Pick()                       starts a screen pick in the window
//   SetColor(s target, s css)    target "text", "background", "文字色" or "背景色"
//   ApplyPicked(s code)          "#RRGGBB" for the colour being edited
//   Colors() -> (s text, s background)   "#RRGGBB" each
// A refused call is a D-Bus error with a Japanese message.
class WindowService : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        Owned, // the name is ours: calls reach the host
        Taken, // another instance holds it
        NoBus, // no session bus, or it refused the name: the program works without
    };

    explicit WindowService(QObject *parent = nullptr);
    ~WindowService() override;

    // Exports the object and asks for the name, without queueing for it.
    // Calls that come before a host is set are refused as "starting".
    Claim claim();
    // The host outlives the service, or is unset first.
    void setHost(WindowServiceHost *host);

private:
    WindowObject *m_object = nullptr;
    bool m_exported = false;
};

inline constexpr const char *kServiceName = "org.example.tintelo";

// Calls from another instance to the one that owns the name. Each waits at
// most a few seconds; false with the reason (Japanese, one line) when no
// instance answered as asked.
bool runningWindowExists();
bool raiseRunningWindow(QString *why);
bool applyPickedToRunningWindow(core::ColorValue colour, QString *why);

// Shows a top-level window in front and gives it the keyboard: back from
// minimised, on the desktop it is on; its size and place stay.
void bringToFront(QWidget *window);

} // namespace desktop
