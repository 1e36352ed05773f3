#pragma once

// What the tests that drive the running program from outside use: X11's
// command-line tools (xdotool, xwininfo) and the screen's pixels.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QStringList>

namespace xtools {

// Runs a program to its end (10 s at most) and gives what it printed, trimmed.
inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

inline void xdotool(const QStringList &args) { run(QStringLiteral("xdotool"), args); }

// The first visible window whose name matches the pattern, or an empty string.
inline QString findWindow(const QString &namePattern)
{
    return run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", namePattern})
        .section(QLatin1Char('\n'), 0, 0);
}

// The client area's top left on the screen. xwininfo, not xdotool, which
// counts a window manager's frame twice.
inline QPoint clientOrigin(const QString &window)
{
    const QString info = run(QStringLiteral("xwininfo"), {"-id", window});
    auto value = [&info](const char *label) {
        return info.section(QLatin1String(label), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return QPoint(value("Absolute upper-left X:"), value("Absolute upper-left Y:"));
}

// What the screen shows at a point.
inline QColor screenColour(QPoint at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

} // namespace xtools
