// The program run from a folder of its own, under an X server without a window
// manager: it reads the palette file beside it, shows and selects slots under
// real presses, and an add rewrites that file.
#include "controls/twips.h"

#include "xtools.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

using xtools::run;

int px(double twips) { return controls::twipsToPixels(twips); }

QByteArray lines(const QList<QByteArray> &items)
{
    QByteArray bytes;
    for (const QByteArray &item : items)
        bytes += item + "\r\n";
    return bytes;
}

} // namespace

class TestPaletteRunning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void slotsFromTheFileBesideTheProgram();

private:
    // Slot i's place in the client area, in pixels: inside Frame2 at 120, 2000.
    QRect slotRect(int i) const
    {
        return QRect(px(120) + px(120 + 360 * (i % 10)), px(2000) + px(240 + 360 * (i / 10)),
                     px(255), px(255));
    }
    QColor screenColour(QPoint p) const
    {
        const QPoint at = m_origin + p;
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    }
    QColor slotColour(int i) const { return screenColour(slotRect(i).center()); }
    // The outer half of a slot's frame, just left of the slot.
    QColor frameColour(int i) const
    {
        return screenColour(QPoint(slotRect(i).left() - 1, slotRect(i).center().y()));
    }
    QByteArray fileBytes() const
    {
        QFile file(m_folder.filePath("colplt.qcp"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void press(QPoint p, int clicks = 1)
    {
        const QPoint at = m_origin + p;
        run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                        "--repeat", QString::number(clicks), "--delay", "60", "1"});
    }

    QTemporaryDir m_folder;
    QProcess m_program;
    QPoint m_origin;
};

void TestPaletteRunning::init()
{
    QVERIFY(m_folder.isValid());
    const QString binary = m_folder.filePath("tintelo");
    QFile::remove(binary);
    QVERIFY(QFile::copy(QStringLiteral(TINTELO_BINARY), binary));
    // The window part goes with it, as it lies beside the program in the build tree.
    const QString part = m_folder.filePath("tintelo-window.so");
    QFile::remove(part);
    QVERIFY(QFile::copy(QFileInfo(QStringLiteral(TINTELO_BINARY)).dir().filePath("tintelo-window.so"), part));
    // Slot 3 red and slot 12 green, all on one line as a user might write it.
    QList<QByteArray> items(40, "14737632");
    items[3] = "255";
    items[12] = "65280";
    QFile file(m_folder.filePath("colplt.qcp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(items.join(','));
    file.close();

    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(binary, {});
    QVERIFY(m_program.waitForStarted());
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window = run("xdotool", {"search", "--onlyvisible", "--name", "^Tintelo "})).isEmpty(),
        10000);
    window = window.section(QLatin1Char('\n'), 0, 0);
    const QString geometry = run("xdotool", {"getwindowgeometry", window});
    const auto pos = geometry.section(QStringLiteral("Position: "), 1).section(QLatin1Char(' '), 0, 0);
    m_origin = QPoint(pos.section(',', 0, 0).toInt(), pos.section(',', 1, 1).toInt());
    QTest::qWait(200); // the first paint
}

void TestPaletteRunning::cleanup()
{
    m_program.kill();
    m_program.waitForFinished();
}

void TestPaletteRunning::slotsFromTheFileBesideTheProgram()
{
    const QColor grey(0xE0, 0xE0, 0xE0);
    QCOMPARE(slotColour(3), QColor(255, 0, 0));
    QCOMPARE(slotColour(12), QColor(0, 255, 0));
    QCOMPARE(slotColour(0), grey);
    QCOMPARE(frameColour(0), QColor(Qt::black));
    QCOMPARE(frameColour(3), grey);

    press(slotRect(3).center());
    QTRY_COMPARE(frameColour(3), QColor(Qt::black));
    QCOMPARE(frameColour(0), grey);

    // A double-click selects slot 12 and applies it: the swatch turns green.
    const QPoint pic1 = QPoint(px(6390 + 127), px(1575 + 127));
    press(slotRect(12).center(), 2);
    QTRY_COMPARE(screenColour(pic1), QColor(0, 255, 0));
    QCOMPARE(frameColour(12), QColor(Qt::black));
    QCOMPARE(frameColour(3), grey);

    // Slot 39, then "追加" of the text colour: the file beside the program is
    // rewritten as 40 lines.
    press(slotRect(39).center());
    QTRY_COMPARE(frameColour(39), QColor(Qt::black));
    press(QPoint(px(7440 + 360), px(1560 + 127)));
    QTRY_COMPARE(slotColour(39), QColor(0, 255, 0));
    QList<QByteArray> items(40, "14737632");
    items[3] = "255";
    items[12] = "65280";
    items[39] = "65280";
    QTRY_COMPARE(fileBytes(), lines(items));
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"colplt.qcp", "tintelo", "tintelo-window.so"}));
}

QTEST_MAIN(TestPaletteRunning)
#include "tst_palette_running.moc"
