#pragma once

// Runs the real desktop portal front-end (xdg-desktop-portal) on the test's
// private session bus (the test runs under dbus-run-session with
// portal-bus.conf, which starts nothing on demand), with a backend of the
// test's own (tests/support/portalbackend.py) that the front-end finds
// through a .portal file in a folder of its own.

#include "busname.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class RealPortal
{
public:
    static constexpr const char *kDesktop = "tintelotest";
    static constexpr const char *kBackendName = "org.freedesktop.impl.portal.desktop.tintelotest";

    // Starts the backend with its options, then the front-end, and waits
    // until the front-end owns its name.
    explicit RealPortal(const QStringList &backendOptions)
    {
        if (!m_root.isValid() || !writePortalFile())
            return;
        // The backend owns its name before the front-end looks for it.
        m_backend.setProgram(QStringLiteral("/usr/bin/python3"));
        m_backend.setArguments(QStringList{QStringLiteral(TINTELO_PORTAL_BACKEND),
                                           QStringLiteral("--name"),
                                           QLatin1String(kBackendName)}
                               + backendOptions);
        m_backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_backend.start();
        while (!m_lines.contains(QStringLiteral("ready")) && m_backend.waitForReadyRead(10000))
            readLines();
        if (!m_lines.contains(QStringLiteral("ready")))
            return;

        QDir(m_root.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_root.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
        QDir(m_root.path()).mkpath(QStringLiteral("home"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DESKTOP_PORTAL_DIR"), m_root.filePath(QStringLiteral("portals")));
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QLatin1String(kDesktop));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        m_frontEnd.setProcessEnvironment(env);
        m_frontEnd.setProgram(QStringLiteral(TINTELO_PORTAL_FRONTEND));
        // Its chatter about PipeWire, RealtimeKit and the rest stays out of the log.
        m_frontEnd.setProcessChannelMode(QProcess::MergedChannels);
        m_frontEnd.start();
        m_frontEndReady = m_frontEnd.waitForStarted(10000)
                          && QTest::qWaitFor([] { return frontEndOwnsName(); }, 10000);
    }
    ~RealPortal()
    {
        stopFrontEnd();
        m_backend.kill();
        m_backend.waitForFinished(5000);
        waitUntilNameIsFree(QLatin1String(kBackendName));
    }
    RealPortal(const RealPortal &) = delete;
    RealPortal &operator=(const RealPortal &) = delete;

    bool ready() const { return m_frontEndReady; }

    static bool frontEndOwnsName()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    // Ends the front-end as a crash or a restart would.
    void stopFrontEnd()
    {
        if (m_frontEnd.state() == QProcess::NotRunning)
            return;
        m_frontEnd.kill();
        m_frontEnd.waitForFinished(5000);
        waitUntilNameIsFree(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    // The first line the backend printed that starts with the word, or an
    // empty string.
    QString line(const QString &word)
    {
        readLines();
        for (const QString &l : std::as_const(m_lines)) {
            if (l.startsWith(word + QLatin1Char(' ')))
                return l;
        }
        return QString();
    }

private:
    bool writePortalFile()
    {
        if (!QDir(m_root.path()).mkpath(QStringLiteral("portals")))
            return false;
        QFile file(m_root.filePath(QStringLiteral("portals/tintelotest.portal")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QByteArray("[portal]\nDBusName=") + kBackendName
                   + "\nInterfaces=org.freedesktop.impl.portal.Screenshot;"
                     "org.freedesktop.impl.portal.Access;\nUseIn="
                   + kDesktop + "\n");
        return file.flush();
    }
    void readLines()
    {
        m_lines += QString::fromUtf8(m_backend.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_root;
    QProcess m_backend;
    QProcess m_frontEnd;
    QStringList m_lines;
    bool m_frontEndReady = false;
};
