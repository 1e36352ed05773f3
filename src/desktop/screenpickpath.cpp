#include "desktop/screenpickpath.h"

#include "desktop/screencapture.h"

#include <QGuiApplication>
#include <QWidget>

namespace desktop {

QList<ScreenPickPath> screenPickPaths()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return {ScreenPickPath::Portal};
    QList<ScreenPickPath> paths;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        paths.append(ScreenPickPath::Portal);
    // A capture standing in for the platform's serves wherever it is set.
    if (platform == QLatin1String("xcb") || ScreenCapturer::current())
        paths.append(ScreenPickPath::Capture);
    return paths;
}

QString portalParentWindow(const QWidget *window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return QString();
    const QWidget *top = window->window();
    if (!top->testAttribute(Qt::WA_WState_Created))
        return QString(); // never shown: no native window to name
    return QStringLiteral("x11:") + QString::number(quintptr(top->winId()), 16);
}

} // namespace desktop
