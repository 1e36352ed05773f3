// The window part's entry point: everything of the program that needs a
// display, loaded by the command-line program only for such a start.
#include "window/windowentry.h"

#include "main/form1.h"
#include "resources/pictures/pictures.h"
#include "desktop/application.h"
#include "desktop/windowservice.h"
#include "window/pickcommand.h"
#include "window/sessionbus.h"

#include <QApplication>

#include <cstdio>

namespace {

void tell(const QString &why) { std::fprintf(stderr, "tintelo: %s\n", qPrintable(why)); }

int runWindow(int &argc, char **argv, const window::Start &start)
{
    QString why;
    if (!desktop::displayReachable(&why)) {
        tell(why);
        return 1;
    }
    window::refuseAutolaunchedSessionBus();
    if (start.mode == window::Start::Mode::Pick) {
        QApplication app(argc, argv);
        desktop::useUtf8Characters();
        desktop::initApplication(app);
        return window::runPick(start);
    }

    desktop::FontWarmUp fonts;
    QApplication app(argc, argv);
    desktop::useUtf8Characters();
    fonts.wait();
    desktop::initApplication(app);
    // One window answers for the program on the session bus; a second start
    // brings it forward instead of opening another, unless asked to.
    desktop::WindowService service;
    if (service.claim() == desktop::WindowService::Claim::Taken && !start.newWindow) {
        if (desktop::raiseRunningWindow(&why))
            return 0;
        tell(why); // that one is not answering: this one opens
    }
    // Every window shows the program's icon.
    QApplication::setWindowIcon(resources::programIcon());
    mainwindow::Form1 form;
    service.setHost(&form.busHost());
    form.show();
    const int status = app.exec();
    service.setHost(nullptr);
    return status;
}

} // namespace

int tintelo_window_main_1(int *argc, char **argv, const window::Start *start)
{
    // Of the type the program calls it through (its name is window::kEntryName).
    [[maybe_unused]] const window::Entry checked = &tintelo_window_main_1;
    return runWindow(*argc, argv, *start);
}
