#include "main/form1.h"
#include "resources/pictures/pictures.h"
#include "desktop/application.h"
#include "desktop/windowservice.h"
#include "app/commandline.h"
#include "app/contrastcheck.h"
#include "app/pickcommand.h"
#include "app/sessionbus.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace {

void tell(const QString &why) { std::fprintf(stderr, "tintelo: %s\n", qPrintable(why)); }

void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// The checks, help, version and usage errors: no display, no GUI platform.
int runWithoutDisplay(int argc, char *argv[], app::CommandLine &line, app::CommandLine::Outcome outcome)
{
    using Outcome = app::CommandLine::Outcome;
    QCoreApplication core(argc, argv);
    if (outcome != Outcome::Run) {
        // Read again with Qt's Japanese texts, for its headings and errors.
        desktop::loadQtTranslations(core);
        outcome = line.read(QCoreApplication::arguments());
    }
    switch (outcome) {
    case Outcome::Help:
        print(line.helpText());
        return 0;
    case Outcome::Version:
        print(app::CommandLine::versionText() + QLatin1Char('\n'));
        return 0;
    case Outcome::UsageError:
        tell(line.error());
        tell(QStringLiteral("使い方は tintelo --help で表示します。"));
        return 2;
    case Outcome::Run:
        break;
    }

    const app::Request &request = line.request();
    QString why;
    if (request.mode == app::Request::Mode::Contrast) {
        const std::optional<app::ContrastPair> pair = app::readContrastPair(request.text, request.background, &why);
        if (!pair) {
            tell(why);
            return 2;
        }
        print((request.output == app::Request::Output::Json ? app::contrastJson(*pair) : app::contrastLine(*pair))
              + QLatin1Char('\n'));
        return request.require && !app::meets(*pair, *request.require) ? 1 : 0;
    }
    QString leftOut;
    const std::optional<QList<core::ColorValue>> colours = app::readTableColours(request.palette, &why, &leftOut);
    if (!colours) {
        tell(why);
        return 1;
    }
    if (!leftOut.isEmpty())
        tell(leftOut);
    print(app::contrastTable(*colours, request.output));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    app::CommandLine line;
    const app::CommandLine::Outcome outcome = line.read(arguments);
    const app::Request &request = line.request();
    using Mode = app::Request::Mode;
    if (outcome != app::CommandLine::Outcome::Run || request.mode == Mode::Contrast
        || request.mode == Mode::ContrastTable)
        return runWithoutDisplay(argc, argv, line, outcome);

    QString why;
    if (!desktop::displayReachable(&why)) {
        tell(why);
        return 1;
    }
    app::refuseAutolaunchedSessionBus();
    if (request.mode == Mode::Pick) {
        QApplication app(argc, argv);
        desktop::useUtf8Characters();
        desktop::initApplication(app);
        return app::runPick(request);
    }

    desktop::FontWarmUp fonts;
    QApplication app(argc, argv);
    desktop::useUtf8Characters();
    fonts.wait();
    desktop::initApplication(app);
    // One window answers for the program on the session bus; a second start
    // brings it forward instead of opening another, unless asked to.
    desktop::WindowService service;
    if (service.claim() == desktop::WindowService::Claim::Taken && !request.newWindow) {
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
