/*
 * Runs one screen pick inside an event loop that the picker's signals end. A picked colour is
 * printed and flushed first, then offered to a running window, then, where asked, put on the
 * clipboard; the loop then lives on until another program takes the clipboard or the time limit
 * passes. A cancel or an unavailable picker puts its reason on standard error and exits with 1.
 */
#include "window/pickcommand.h"

#include "extended/colormanagementtool.h"
#include "screenpicker/screenpicker.h"
#include "desktop/clipboard.h"
#include "desktop/timer.h"
#include "desktop/windowservice.h"

#include <QApplication>

#include <cstdio>

namespace window {

namespace {

void tell(const QString &why) { std::fprintf(stderr, "tintelo: %s\n", qPrintable(why)); }

} // namespace

int runPick(const Start &request)
{
    screenpicker::ScreenPicker picker;
    picker.setTellsUnavailable(false);
    picker.setSampling(request.sampling);
    // As the window picks: converted from the display's profile unless the
    // user turned that off there.
    picker.setConvertColours(extended::ColorManagementTool::storedChoice());

    // Starts as a failure: a loop that ends with 0 before anything was picked still returns 1,
    // because the last line prefers this value whenever the loop gave 0.
    int status = 1;
    desktop::Timer copyLimit;
    QObject::connect(&picker, &screenpicker::ScreenPicker::picked, &picker, [&](core::ColorValue colour) {
        const core::Rgb rgb = core::SplitRgb(colour);
        const QString text = core::CopyText(request.format, core::HexCode(rgb), rgb, picker.lastOriginal());
        std::fprintf(stdout, "%s\n", qPrintable(text));
        std::fflush(stdout);
        status = 0;
        // A window that runs takes the colour too, as its own pick would.
        if (desktop::runningWindowExists()) {
            // A refusal is only reported. The colour is already on standard output, so the status
            // stays 0.
            QString why;
            if (!desktop::applyPickedToRunningWindow(colour, &why))
                tell(why);
        }
        if (!request.copy) {
            QCoreApplication::exit(status);
            return;
        }
        if (!desktop::clipboard::setText(text)) {
            tell(QStringLiteral("クリップボードに色を置けませんでした。"));
            QCoreApplication::exit(status = 1);
            return;
        }
        // The clipboard is served by its owner: stay until another takes it.
        desktop::clipboard::whenTaken(&picker, [] { QCoreApplication::exit(0); });
        // The timer lives in runPick, outside this handler, so it can still tick after the handler
        // has returned.
        QObject::connect(&copyLimit, &desktop::Timer::tick, [] { QCoreApplication::exit(0); });
        copyLimit.setInterval(kCopyLimitMs);
    });
    QObject::connect(&picker, &screenpicker::ScreenPicker::cancelled, &picker, [] {
        tell(QStringLiteral("色の取得を取り消しました。"));
        QCoreApplication::exit(1);
    });
    QObject::connect(&picker, &screenpicker::ScreenPicker::unavailable, &picker, [] {
        tell(screenpicker::ScreenPicker::unavailableMessage());
        QCoreApplication::exit(1);
    });
    picker.start(nullptr);
    const int loop = QApplication::exec();
    return loop == 0 ? status : loop;
}

} // namespace window
