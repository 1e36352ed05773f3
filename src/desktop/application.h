#pragma once

#include "desktop/qttranslations.h"

#include <QString>

#include <thread>

class QApplication;

namespace desktop {

// Takes the user's locale, but with UTF-8 for its characters where the
// locale's own are not (LANG unset, "C", a legacy encoding): the window titles
// are Japanese, and Xlib converts them through the locale for the window
// manager, which would otherwise get bytes it cannot read. Call once the
// application object exists (it sets the locale from the environment as it
// starts) and before the first window.
void useUtf8Characters();

// Whether the platform Qt would use can show windows. When it cannot, why
// receives one line for the user. Call before the application object exists:
// Qt aborts when it cannot reach a display.
bool displayReachable(QString *why);

// Loads the font configuration on a thread of its own while Qt connects to the
// display: it is the largest single cost before the first window can show, and
// it needs nothing of Qt. Create one before the application object; wait() (or
// the destructor) before the first window is built.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp() { wait(); }
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;
    void wait();

private:
    std::thread m_thread;
};

// Settings every window relies on: Qt's Japanese texts, the program's name,
// the widget style whose metrics the twips layouts were made for, and the
// default font.
void initApplication(QApplication &app);

} // namespace desktop
