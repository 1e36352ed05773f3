// The order of the monitors whose display profiles are read: the root
// window's _ICC_PROFILE belongs to Xinerama's first screen, the primary,
// wherever RandR lists it.
#include "desktop/displayprofile.h"

#include <QTest>

class TestDisplayProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void primaryComesFirst_data();
    void primaryComesFirst();
};

namespace {

// Monitors from their names, one letter each, side by side in the order
// given: "ab*c" is three monitors, the third the primary.
QList<desktop::RandrMonitor> monitorsOf(const QString &names)
{
    QList<desktop::RandrMonitor> list;
    bool primary = false;
    for (const QChar c : names) {
        if (c == QLatin1Char('*')) {
            primary = true;
            continue;
        }
        const int n = c.unicode() - 'a';
        list.append({QRect(1280 * n, 0, 1280, 1024), {quint32(100 + n)}, primary});
        primary = false;
    }
    return list;
}

// The names back, "?" for a monitor whose output no longer matches its area.
QString namesOf(const QList<desktop::RandrMonitor> &list)
{
    QString names;
    for (const desktop::RandrMonitor &m : list) {
        const int n = m.area.x() / 1280;
        if (m.primary)
            names += QLatin1Char('*');
        names += m.outputs == QList<quint32>{quint32(100 + n)} ? QChar(u'a' + n) : QChar(u'?');
    }
    return names;
}

} // namespace

void TestDisplayProfile::primaryComesFirst_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("primary listed second") << "a*b" << "*ba";
    QTest::newRow("primary listed first") << "*ab" << "*ab";
    QTest::newRow("primary last of three") << "ab*c" << "*cab";
    QTest::newRow("primary in the middle") << "a*bc" << "*bac";
    QTest::newRow("no primary") << "abc" << "abc";
    QTest::newRow("one monitor") << "a" << "a";
    QTest::newRow("none") << "" << "";
}

void TestDisplayProfile::primaryComesFirst()
{
    QFETCH(QString, listed);
    QFETCH(QString, expected);
    QCOMPARE(namesOf(desktop::xineramaOrder(monitorsOf(listed))), expected);
}

QTEST_MAIN(TestDisplayProfile)
#include "tst_displayprofile.moc"
