// Where no session bus is set, the program refuses the bus libdbus would
// launch for it, and the screen pick's portal path then says what it says
// where no portal serves; where a bus is set or at its usual place, nothing
// changes. Runs under its own X server, on which libdbus could autolaunch.
#include "window/sessionbus.h"
#include "desktop/colorportal.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using window::refuseAutolaunchedSessionBus;
using desktop::PortalColorRequest;

namespace {

// A listening Unix socket at path, as a session's bus has under XDG_RUNTIME_DIR.
int listenAt(const QByteArray &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || listen(fd, 1) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

// Processes other than this one whose environment holds mark.
QStringList processesMarked(const QByteArray &mark)
{
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool number = false;
        if (pid.toLongLong(&number) == getpid() || !number)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(mark))
            found << pid;
    }
    return found;
}

} // namespace

class TestSessionBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addressAfterwards_data();
    void addressAfterwards();
    // Last: the process's session bus connection is made once, here.
    void portalPathWithoutBus();
};

void TestSessionBus::addressAfterwards_data()
{
    QTest::addColumn<QByteArray>("address"); // as set before; empty: not set
    QTest::addColumn<bool>("busSocket");     // a bus socket under XDG_RUNTIME_DIR
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no bus anywhere") << QByteArray() << false << QByteArray("disabled:");
    QTest::newRow("a bus set") << QByteArray("unix:path=/run/user/1000/bus") << false
                               << QByteArray("unix:path=/run/user/1000/bus");
    QTest::newRow("a bus set, a socket too") << QByteArray("unix:abstract=/tmp/dbus-x") << true
                                             << QByteArray("unix:abstract=/tmp/dbus-x");
    // libdbus finds the user's bus there itself, without launching one.
    QTest::newRow("the user's bus socket") << QByteArray() << true << QByteArray();
}

void TestSessionBus::addressAfterwards()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, busSocket);
    QFETCH(QByteArray, expected);

    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    int socket = -1;
    if (busSocket) {
        socket = listenAt(QFile::encodeName(runtime.filePath(QStringLiteral("bus"))));
        QVERIFY(socket >= 0);
    } else {
        // Not a socket: a plain file of that name serves no bus.
        QFile plain(runtime.filePath(QStringLiteral("bus")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    refuseAutolaunchedSessionBus();
    const QByteArray after = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool set = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");

    if (socket >= 0)
        close(socket);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    QCOMPARE(after, expected);
    QCOMPARE(set, !expected.isEmpty());
}

void TestSessionBus::portalPathWithoutBus()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs under an X server");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // What this process starts from here on carries the mark.
    const QByteArray mark = "TINTELO_SESSIONBUS_TEST=" + QByteArray::number(getpid());
    qputenv("TINTELO_SESSIONBUS_TEST", QByteArray::number(getpid()));
    refuseAutolaunchedSessionBus();

    PortalColorRequest request;
    QSignalSpy unavailable(&request, &PortalColorRequest::unavailable);
    QSignalSpy picked(&request, &PortalColorRequest::picked);
    QSignalSpy cancelled(&request, &PortalColorRequest::cancelled);
    request.start(QString());
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.count(), 1, 5000);
    QCOMPARE(unavailable.at(0).at(0).value<PortalColorRequest::Failure>(),
             PortalColorRequest::Failure::NoPortal);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(cancelled.count(), 0);
    QTest::qWait(200); // what a launch would have left has had its moment to show
    QCOMPARE(processesMarked(mark), QStringList());
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
