// Asking the desktop portal for a colour, against a fake portal on a private
// session bus: each answer it can give, an old portal, none at all, and one
// that never answers.
#include "desktop/colorportal.h"
#include "fakeportal.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using desktop::PortalColorRequest;

namespace {

enum class Outcome { Picked, Cancelled, Unavailable };

// What one request ended with; exactly one signal may have come.
struct Ending
{
    int count = 0;
    Outcome outcome = Outcome::Unavailable;
    core::ColorValue colour = -1;
    PortalColorRequest::Failure failure = PortalColorRequest::Failure::NoColour;
};

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestColorPortal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rounding_data();
    void rounding();
    void answers_data();
    void answers();
    void requestsInTurn();

private:
    // Runs one request to its end and gives how it ended.
    static Ending run(PortalColorRequest &request, const QString &parent = QString())
    {
        Ending ending;
        QObject guard;
        QObject::connect(&request, &PortalColorRequest::picked, &guard, [&](core::ColorValue c) {
            ++ending.count;
            ending.outcome = Outcome::Picked;
            ending.colour = c;
        });
        QObject::connect(&request, &PortalColorRequest::cancelled, &guard, [&] {
            ++ending.count;
            ending.outcome = Outcome::Cancelled;
        });
        QObject::connect(&request, &PortalColorRequest::unavailable, &guard,
                         [&](PortalColorRequest::Failure failure) {
                             ++ending.count;
                             ending.outcome = Outcome::Unavailable;
                             ending.failure = failure;
                         });
        request.start(parent);
        // Nothing is answered before start() returns: the answer comes through
        // the event loop, which keeps running meanwhile.
        [&] { QCOMPARE(ending.count, 0); }();
        [&] { QVERIFY(request.isRunning()); }();
        bool loopRan = false;
        QTimer::singleShot(0, &guard, [&] { loopRan = true; });
        // The callers check what ended, a request that never ends included.
        static_cast<void>(QTest::qWaitFor([&] { return ending.count > 0; }, 20000));
        [&] { QVERIFY(loopRan); }();
        // A late second signal would show here.
        QTest::qWait(50);
        return ending;
    }
};

void TestColorPortal::rounding_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("expected"); // -1: none

    QTest::newRow("ends") << 0.0 << 1.0 << 1.0 << core::MakeRgb(0, 255, 255);
    QTest::newRow("half gives 128") << 0.5 << 0.5 << 0.5 << core::MakeRgb(128, 128, 128);
    QTest::newRow("FF0033") << 1.0 << 0.0 << 0.2 << core::MakeRgb(255, 0, 0x33);
    // 76.5 and 178.5: half up, as the palette files round, not to the even one.
    QTest::newRow("halves go up") << 0.3 << 0.7 << 0.5 << core::MakeRgb(77, 179, 128);
    QTest::newRow("just below a half step") << 0.5 / 255 - 1e-9 << 1.5 / 255 + 1e-9 << 0.0
                                            << core::MakeRgb(0, 2, 0);
    QTest::newRow("outside 0...1 is held to it") << -0.25 << 1.5 << 0.0 << core::MakeRgb(0, 255, 0);
    QTest::newRow("not a number") << 0.0 << std::nan("") << 0.0 << -1;
    QTest::newRow("infinite") << HUGE_VAL << 0.0 << 0.0 << -1;
}

void TestColorPortal::rounding()
{
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(int, expected);
    const auto colour = PortalColorRequest::colorFromUnit(r, g, b);
    QCOMPARE(colour.value_or(-1), expected);
}

void TestColorPortal::answers_data()
{
    QTest::addColumn<bool>("portalRuns");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("colour");
    // For an unavailable one: whether the portal was there to be asked.
    QTest::addColumn<PortalColorRequest::Failure>("failure");

    using enum PortalColorRequest::Failure;
    const int plenty = 15000; // ends a request that went astray without hanging the test
    QTest::newRow("picked FF0033") << true << QStringList{"--color", "1,0,0.2"} << plenty
                                   << Outcome::Picked << core::MakeRgb(255, 0, 0x33) << NoColour;
    QTest::newRow("picked 808080") << true << QStringList{"--color", "0.5,0.5,0.5"} << plenty
                                   << Outcome::Picked << core::MakeRgb(128, 128, 128) << NoColour;
    QTest::newRow("cancelled") << true << QStringList{"--answer", "cancel"} << plenty
                               << Outcome::Cancelled << -1 << NoColour;
    QTest::newRow("ended by the portal") << true << QStringList{"--answer", "end"} << plenty
                                         << Outcome::Unavailable << -1 << NoColour;
    QTest::newRow("version 1") << true << QStringList{"--version", "1"} << plenty
                               << Outcome::Unavailable << -1 << NoPortal;
    QTest::newRow("no PickColor") << true << QStringList{"--no-pick-color"} << plenty
                                  << Outcome::Unavailable << -1 << NoPortal;
    QTest::newRow("no portal") << false << QStringList{} << plenty << Outcome::Unavailable << -1
                               << NoPortal;
    QTest::newRow("never answers") << true << QStringList{"--answer", "never"} << 300
                                   << Outcome::Unavailable << -1 << NoColour;
    // Replies of the wrong shape: only the types the interface gives count,
    // and a portal that answers so ends the pick (nothing else is tried).
    QTest::newRow("version as the string 2") << true << QStringList{"--version-type", "s"}
                                             << plenty << Outcome::Unavailable << -1 << NoColour;
    QTest::newRow("version as a double") << true << QStringList{"--version-type", "d"} << plenty
                                         << Outcome::Unavailable << -1 << NoColour;
    QTest::newRow("version as a signed integer") << true << QStringList{"--version-type", "i"}
                                                 << plenty << Outcome::Unavailable << -1
                                                 << NoColour;
    // These end at once, long before the default limit (the test waits 20 s).
    const int limit = PortalColorRequest::kDefaultTimeout;
    QTest::newRow("Response of the wrong signature")
        << true << QStringList{"--answer", "wrong-signature"} << limit << Outcome::Unavailable
        << -1 << NoColour;
    QTest::newRow("colour as strings") << true << QStringList{"--answer", "string-color"} << limit
                                       << Outcome::Unavailable << -1 << NoColour;
    QTest::newRow("portal leaves the bus mid-call") << true << QStringList{"--answer", "vanish"}
                                                    << limit << Outcome::Unavailable << -1
                                                    << NoColour;
}

void TestColorPortal::answers()
{
    QFETCH(bool, portalRuns);
    QFETCH(QStringList, options);
    QFETCH(int, timeout);
    QFETCH(Outcome, outcome);
    QFETCH(int, colour);
    QFETCH(PortalColorRequest::Failure, failure);

    std::unique_ptr<FakePortal> portal;
    if (portalRuns) {
        portal = std::make_unique<FakePortal>(options);
        QVERIFY(portal->ready());
    }
    PortalColorRequest request;
    QCOMPARE(request.timeout(), PortalColorRequest::kDefaultTimeout);
    request.setTimeout(timeout);
    const Ending ending = run(request, QStringLiteral("x11:2a"));
    QCOMPARE(ending.count, 1);
    QCOMPARE(ending.outcome, outcome);
    if (outcome == Outcome::Picked)
        QCOMPARE(ending.colour, colour);
    if (outcome == Outcome::Unavailable)
        QCOMPARE(ending.failure, failure);
    QVERIFY(!request.isRunning());

    if (!portal)
        return;
    const QString pick = portal->line(QStringLiteral("pick"));
    const bool asked = !options.contains(QStringLiteral("--no-pick-color"))
                       && !options.contains(QStringLiteral("1"))
                       && !options.contains(QStringLiteral("--version-type"));
    QCOMPARE(!pick.isEmpty(), asked);
    if (asked) {
        QVERIFY2(pick.contains(QStringLiteral("parent=x11:2a")), qPrintable(pick));
        QVERIFY2(pick.contains(QStringLiteral("token=tintelo_")), qPrintable(pick));
    }
    // A request given up on is closed, so that the portal's picker goes away.
    if (options.contains(QStringLiteral("never")))
        QTRY_VERIFY(!portal->line(QStringLiteral("close")).isEmpty());
}

void TestColorPortal::requestsInTurn()
{
    FakePortal portal({"--color", "0,0.2,1"});
    QVERIFY(portal.ready());
    PortalColorRequest request;
    request.setTimeout(15000);
    for (int i = 0; i < 2; ++i) {
        const Ending ending = run(request);
        QCOMPARE(ending.count, 1);
        QCOMPARE(ending.outcome, Outcome::Picked);
        QCOMPARE(ending.colour, core::MakeRgb(0, 0x33, 255));
    }
    // Each request had a token of its own.
    QStringList tokens;
    for (const QString &line : portal.lines()) {
        if (line.startsWith(QLatin1String("pick ")))
            tokens << line.section(QLatin1String("token="), 1);
    }
    QCOMPARE(tokens.size(), 2);
    QVERIFY(tokens[0] != tokens[1]);
    QVERIFY(portal.line(QStringLiteral("pick")).contains(QLatin1String("parent= ")));
}

QTEST_GUILESS_MAIN(TestColorPortal)
#include "tst_colorportal.moc"
