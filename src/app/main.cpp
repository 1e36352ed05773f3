// The program: the command line, and the checks that need no display, on
// QtCore alone; a start that needs a display goes to the window part, which
// is loaded only then.
#include "app/commandline.h"
#include "app/contrastcheck.h"
#include "app/windowpart.h"
#include "desktop/qttranslations.h"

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

    window::Start start;
    start.mode = request.mode == Mode::Pick ? window::Start::Mode::Pick : window::Start::Mode::Window;
    start.newWindow = request.newWindow;
    start.format = request.format;
    start.sampling = request.sampling;
    start.copy = request.copy;
    return app::runWindowPart(argc, argv, start);
}
