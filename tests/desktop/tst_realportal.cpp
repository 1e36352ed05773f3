// Asking for a colour through the real desktop portal front-end, with a
// backend of the test's own behind it on a private session bus: what the
// front-end makes of each answer of its backend, of a backend without
// PickColor, and of its own going away in the middle of a pick.
#include "desktop/colorportal.h"
#include "realportal.h"

#include <QTest>

using desktop::PortalColorRequest;

namespace {

enum class Outcome { None, Picked, Cancelled, Unavailable };

struct Ending
{
    int count = 0;
    Outcome outcome = Outcome::None;
    core::ColorValue colour = -1;
    PortalColorRequest::Failure failure = PortalColorRequest::Failure::NoColour;
};

void record(PortalColorRequest &request, QObject *guard, Ending &ending)
{
    QObject::connect(&request, &PortalColorRequest::picked, guard, [&ending](core::ColorValue c) {
        ++ending.count;
        ending.outcome = Outcome::Picked;
        ending.colour = c;
    });
    QObject::connect(&request, &PortalColorRequest::cancelled, guard, [&ending] {
        ++ending.count;
        ending.outcome = Outcome::Cancelled;
    });
    QObject::connect(&request, &PortalColorRequest::unavailable, guard,
                     [&ending](PortalColorRequest::Failure failure) {
                         ++ending.count;
                         ending.outcome = Outcome::Unavailable;
                         ending.failure = failure;
                     });
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestRealPortal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void frontEndGoesAwayMidPick();
};

void TestRealPortal::answers_data()
{
    QTest::addColumn<QStringList>("backend");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("colour");

    QTest::newRow("picked FF0033") << QStringList{"--color", "1,0,0.2"} << Outcome::Picked
                                   << core::MakeRgb(255, 0, 0x33);
    QTest::newRow("picked 80 33 FF") << QStringList{"--color", "0.5,0.2,1"} << Outcome::Picked
                                     << core::MakeRgb(128, 0x33, 255);
    QTest::newRow("cancelled") << QStringList{"--answer", "cancel"} << Outcome::Cancelled << -1;
    // The front-end turns a failed backend call into its response 2.
    QTest::newRow("backend error") << QStringList{"--answer", "error"} << Outcome::Unavailable
                                   << -1;
    // The front-end says version 2 whatever its backend has: the missing
    // method shows only as the request's end, after the portal was asked.
    QTest::newRow("backend without PickColor") << QStringList{"--no-pick-color"}
                                               << Outcome::Unavailable << -1;
}

void TestRealPortal::answers()
{
    QFETCH(QStringList, backend);
    QFETCH(Outcome, outcome);
    QFETCH(int, colour);

    RealPortal portal(backend);
    QVERIFY(portal.ready());
    PortalColorRequest request;
    Ending ending;
    QObject guard;
    record(request, &guard, ending);
    request.start(QStringLiteral("x11:2a"));
    // The default limit stands; the test waits a third of it.
    QVERIFY(QTest::qWaitFor([&] { return ending.count > 0; }, 20000));
    QTest::qWait(50); // a late second signal would show here
    QCOMPARE(ending.count, 1);
    QCOMPARE(ending.outcome, outcome);
    if (outcome == Outcome::Picked)
        QCOMPARE(ending.colour, colour);
    if (outcome == Outcome::Unavailable)
        QCOMPARE(ending.failure, PortalColorRequest::Failure::NoColour);
    QVERIFY(!request.isRunning());
    if (!backend.contains(QStringLiteral("--no-pick-color"))) {
        // The front-end passed our window on and made a request of its own.
        const QString pick = portal.line(QStringLiteral("pick"));
        QVERIFY2(pick.contains(QStringLiteral("parent=x11:2a")), qPrintable(pick));
        QVERIFY2(pick.contains(QStringLiteral("/request/")), qPrintable(pick));
    }
}

void TestRealPortal::frontEndGoesAwayMidPick()
{
    RealPortal portal({"--answer", "never"});
    QVERIFY(portal.ready());
    PortalColorRequest request;
    Ending ending;
    QObject guard;
    record(request, &guard, ending);
    request.start(QString());
    // The backend is showing its picker when the front-end goes.
    QVERIFY(QTest::qWaitFor([&] { return !portal.line(QStringLiteral("pick")).isEmpty(); }, 10000));
    QCOMPARE(ending.count, 0);
    portal.stopFrontEnd();
    // Well before the 60 s limit: the test gives up at a third of it.
    QVERIFY(QTest::qWaitFor([&] { return ending.count > 0; }, 20000));
    QCOMPARE(ending.count, 1);
    QCOMPARE(ending.outcome, Outcome::Unavailable);
    QCOMPARE(ending.failure, PortalColorRequest::Failure::NoColour);
    QVERIFY(!request.isRunning());
}

QTEST_GUILESS_MAIN(TestRealPortal)
#include "tst_realportal.moc"
