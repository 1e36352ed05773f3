#include "desktop/application.h"

#include "desktop/fonts.h"
#include "desktop/messageboxes.h"

#include <QApplication>
#include <QStyleFactory>

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace desktop {

namespace {
QString env(const char *name) { return QString::fromLocal8Bit(std::getenv(name)); }
} // namespace

void useUtf8Characters()
{
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
        return;
    // Only the characters change: messages and formats stay the user's.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C.utf8");
}

bool displayReachable(QString *why)
{
    const QString platform = env("QT_QPA_PLATFORM");
    // Platforms other than X11 and Wayland (offscreen, vnc, ...) need no display.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))
        && !platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform.startsWith(QLatin1String("wayland")))
        return true; // Qt reports a missing compositor itself and falls back.

    const QByteArray display = env("DISPLAY").toLocal8Bit();
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(),
                                               &screen);
    const bool ok = connection && !xcb_connection_has_error(connection);
    if (connection)
        xcb_disconnect(connection);
    if (!ok && why) {
        *why = display.isEmpty()
                   ? QStringLiteral("cannot start: no display is set (DISPLAY is empty); "
                                    "run it inside a desktop session or set DISPLAY")
                   : QStringLiteral("cannot start: the display %1 cannot be reached")
                         .arg(QString::fromLocal8Bit(display));
    }
    return ok;
}

FontWarmUp::FontWarmUp()
    : m_thread([] { FcInit(); }) // fontconfig is thread-safe; Qt's own FcInit then finds it done
{
}

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void initApplication(QApplication &app)
{
    loadQtTranslations(app);
    QApplication::setApplicationName(programName());
    QApplication::setOrganizationName(QStringLiteral("Tintelo"));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    // Lets desktops match the windows with the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tintelo"));
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    app.setFont(designFont(kGothic, 9));
}

} // namespace desktop
