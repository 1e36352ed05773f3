#include "main/form1.h"
#include "resources/pictures/pictures.h"
#include "desktop/application.h"
#include "app/sessionbus.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QString why;
    if (!desktop::displayReachable(&why)) {
        std::fprintf(stderr, "tintelo: %s\n", qPrintable(why));
        return 1;
    }
    app::refuseAutolaunchedSessionBus();
    desktop::FontWarmUp fonts;
    QApplication app(argc, argv);
    desktop::useUtf8Characters();
    fonts.wait();
    desktop::initApplication(app);
    // Every window shows the program's icon.
    QApplication::setWindowIcon(resources::programIcon());
    mainwindow::Form1 form;
    form.show();
    return app.exec();
}
