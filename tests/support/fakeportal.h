#pragma once

// Runs tests/support/fakeportal.py on the session bus of the test (the tests
// run under dbus-run-session with portal-bus.conf) and reads what it reports.

#include "busname.h"

#include <QProcess>
#include <QStringList>

class FakePortal
{
public:
    // Starts the portal with its options and waits until it owns its name.
    explicit FakePortal(const QStringList &options)
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList{QStringLiteral(TINTELO_FAKE_PORTAL)} + options);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        while (m_process.waitForReadyRead(10000)) {
            m_lines += QString::fromUtf8(m_process.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (m_lines.contains(QStringLiteral("ready")))
                break;
        }
    }
    ~FakePortal()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
        waitUntilNameIsFree(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    FakePortal(const FakePortal &) = delete;
    FakePortal &operator=(const FakePortal &) = delete;

    bool ready() const { return m_lines.contains(QStringLiteral("ready")); }

    // Every line it has printed so far.
    QStringList lines()
    {
        m_lines += QString::fromUtf8(m_process.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return m_lines;
    }
    // The first line that starts with the word, or an empty string.
    QString line(const QString &word)
    {
        for (const QString &l : lines()) {
            if (l.startsWith(word + QLatin1Char(' ')))
                return l;
        }
        return QString();
    }

private:
    QProcess m_process;
    QStringList m_lines;
};
