#include "form1fixture.h"

#include "desktop/clipboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <vector>

using controls::TextBox;

namespace {

// Another top-level window of the program, as the image and product
// information windows are: it counts every handler of its own that runs.
class OtherWindow : public controls::Form
{
public:
    explicit OtherWindow(QWidget *parent = nullptr)
        : controls::Form(parent)
    {
        if (parent)
            setWindowFlag(Qt::Window);
        button = new controls::Button(QStringLiteral("OK"), this);
        button->setGeometry(10, 10, 80, 30);
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
        QObject::connect(&timer, &QTimer::timeout, button, [this] { ++ticks; });
    }

    controls::Button *button = nullptr;
    QTimer timer;
    int clicks = 0;
    int ticks = 0;
    int closes = 0;
    int hides = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->ignore(); // as the image window does: it only hides itself
        hide();
    }
    void hideEvent(QHideEvent *event) override
    {
        ++hides;
        controls::Form::hideEvent(event);
    }
};

} // namespace

class TestForm1Commands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // Ending runs first: the tests after it show that the program's windows
    // work again once the ended window is gone.
    void endWithOtherWindowsOpen_data();
    void endWithOtherWindowsOpen();

    void webSafe_data();
    void webSafe();
    void webSafeWritesBoxesInOrder();
    void webSafeAfterClickOnOtherField();
    void webSafeRefillsAnEmptiedBox();

    void copy_data();
    void copy();
    void copyRefused();

    void keepOnTopUnavailable();

private:
    // Bars set from code, then the target's deferred parse run, so that the
    // window is at rest and no timer runs.
    void setBars(const QList<int> &values)
    {
        for (int k = 0; k < 3; ++k)
            f.ui->Scr[k]->setValue(values[k]);
        desktop::Timer *timer =
            f.ui->model().target() == core::Target::Text ? f.ui->Timer1 : f.ui->Timer2;
        timer->fire();
        QVERIFY(!f.ui->Timer1->isRunning());
        QVERIFY(!f.ui->Timer2->isRunning());
    }
    Form1Fixture f;
};

void TestForm1Commands::endWithOtherWindowsOpen_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("終了") << false;
    QTest::newRow("close box") << true;
}

void TestForm1Commands::endWithOtherWindowsOpen()
{
    QFETCH(bool, byCloseBox);
    Form1Controls &w = *f.ui;
    // One window of its own and one owned by the main window.
    OtherWindow separate;
    auto *owned = new OtherWindow(w.form);
    for (OtherWindow *other : {&separate, owned}) {
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QTest::mouseClick(other->button, Qt::LeftButton);
        QCOMPARE(other->clicks, 1); // its handlers do run while the program lives
        other->hides = 0;
    }
    w.Scr[0]->setValue(40);
    QVERIFY(w.Timer1->isRunning());

    QTimer::singleShot(0, w.form, [&] {
        if (byCloseBox)
            w.form->close();
        else
            QTest::mouseClick(w.Command6, Qt::LeftButton);
        // What could still be queued behind the end: a due timer, presses, a
        // close request.
        for (OtherWindow *other : {&separate, owned}) {
            other->timer.start(0);
            QTest::mouseClick(other->button, Qt::LeftButton);
            other->close();
        }
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    });
    // Should the end not stop the loop, this does, with a code that fails.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    safety.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);

    for (OtherWindow *other : {&separate, owned}) {
        QCOMPARE(other->clicks, 1);
        QCOMPARE(other->ticks, 0);
        QCOMPARE(other->closes, 0);
        QCOMPARE(other->hides, 0);
    }
    QVERIFY(!w.Timer1->isRunning());
    QVERIFY(!w.Timer2->isRunning());
    QCOMPARE(f.bars(), (QList<int>{40, 0, 0})); // not rounded
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Commands::webSafe_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("barsMoved");
    QTest::newRow("26 127 230") << 1 << QList<int>{26, 127, 230} << QList<int>{51, 102, 255}
                                << "3366FF" << 3;
    QTest::newRow("25 77 128") << 1 << QList<int>{25, 77, 128} << QList<int>{0, 102, 153}
                               << "006699" << 3;
    QTest::newRow("76 178 229") << 1 << QList<int>{76, 178, 229} << QList<int>{51, 153, 204}
                                << "3399CC" << 3;
    QTest::newRow("background 25 26 230") << 2 << QList<int>{25, 26, 230}
                                          << QList<int>{0, 51, 255} << "0033FF" << 3;
    QTest::newRow("red already safe") << 1 << QList<int>{51, 100, 250} << QList<int>{51, 102, 255}
                                      << "3366FF" << 2;
    QTest::newRow("all safe") << 1 << QList<int>{0, 153, 255} << QList<int>{0, 153, 255}
                              << "0099FF" << 0;
    QTest::newRow("background all safe") << 2 << QList<int>{204, 51, 102}
                                         << QList<int>{204, 51, 102} << "CC3366" << 0;
}

void TestForm1Commands::webSafe()
{
    QFETCH(int, target);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(QString, code);
    QFETCH(int, barsMoved);
    Form1Controls &w = *f.ui;
    if (target == 2)
        QTest::mouseClick(w.Option1, Qt::LeftButton);
    QCOMPARE(w.model().target(), target == 1 ? core::Target::Text : core::Target::Background);
    setBars(before);
    TextBox *field = target == 1 ? w.Text1 : w.Text2;
    TextBox *other = target == 1 ? w.Text2 : w.Text1;
    controls::PictureBox *swatch = target == 1 ? w.Pic1 : w.Pic2;
    desktop::Timer *timer = target == 1 ? w.Timer1 : w.Timer2;
    const QString otherCode = other->text();
    QSignalSpy fieldChanges(field, &TextBox::changed);
    std::vector<std::unique_ptr<QSignalSpy>> barChanges;
    for (controls::ScrollBar *bar : w.Scr)
        barChanges.push_back(std::make_unique<QSignalSpy>(bar, &controls::ScrollBar::changed));

    QTest::mouseClick(w.Command1, Qt::LeftButton);

    QCOMPARE(f.bars(), after);
    QCOMPARE(f.boxes(), (QStringList{QString::number(after[0]), QString::number(after[1]),
                                     QString::number(after[2])}));
    QCOMPARE(field->text(), code);
    const core::ColorValue colour = core::MakeRgb(after[0], after[1], after[2]);
    QCOMPARE(target == 1 ? f.previewFore() : f.previewBack(), colour);
    QCOMPARE(f.shown(swatch), colour);
    QCOMPARE(other->text(), otherCode);
    int moved = 0;
    for (int k = 0; k < 3; ++k)
        moved += int(barChanges[k]->count());
    QCOMPARE(moved, barsMoved);
    // A colour already web-safe changes nothing, so its field starts no timer.
    QCOMPARE(fieldChanges.isEmpty(), barsMoved == 0);
    QCOMPARE(timer->isRunning(), barsMoved > 0);
    QVERIFY(!(target == 1 ? w.Timer2 : w.Timer1)->isRunning());

    timer->fire();
    QCOMPARE(f.bars(), after);
    QCOMPARE(field->text(), code);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Commands::webSafeWritesBoxesInOrder()
{
    Form1Controls &w = *f.ui;
    setBars({26, 127, 230});
    QCOMPARE(w.Text1->text(), QStringLiteral("1A7FE6"));
    QStringList passed;
    connect(w.Text1, &TextBox::changed, this, [&] { passed << w.Text1->text(); });
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // Red, then green, then blue, each applied before the next is written.
    QCOMPARE(passed, (QStringList{"337FE6", "3366E6", "3366FF"}));
}

void TestForm1Commands::webSafeAfterClickOnOtherField()
{
    Form1Controls &w = *f.ui;
    setBars({26, 127, 230});
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    QCOMPARE(w.model().target(), core::Target::Background);
    QVERIFY(w.Option1->isChecked());
    // The bars still hold the text colour; rounding writes it into the new target.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(f.bars(), (QList<int>{51, 102, 255}));
    QCOMPARE(w.Text2->text(), QStringLiteral("3366FF"));
    QCOMPARE(f.previewBack(), core::MakeRgb(51, 102, 255));
    QCOMPARE(f.shown(w.Pic2), core::MakeRgb(51, 102, 255));
    QCOMPARE(w.Text1->text(), QStringLiteral("1A7FE6"));
    QCOMPARE(f.previewFore(), core::MakeRgb(26, 127, 230));
    QVERIFY(w.Timer2->isRunning());
    w.Timer2->fire();
    QCOMPARE(w.Text2->text(), QStringLiteral("3366FF"));
    QCOMPARE(f.bars(), (QList<int>{51, 102, 255}));
}

void TestForm1Commands::webSafeRefillsAnEmptiedBox()
{
    Form1Controls &w = *f.ui;
    setBars({51, 0, 0});
    TextBox *box = w.RgbCNo[0];
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString());
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(f.boxes(), (QStringList{"51", "0", "0"}));
    QCOMPARE(f.bars(), (QList<int>{51, 0, 0}));
    QCOMPARE(w.Text1->text(), QStringLiteral("330000"));
    QVERIFY(!w.Timer1->isRunning());
}

void TestForm1Commands::copy_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("code");
    QTest::newRow("text colour") << false << "1A7FE6";
    QTest::newRow("text colour in lower case") << false << "00ff00";
    QTest::newRow("text colour, short code") << false << "12345";
    QTest::newRow("background") << true << "FFFFFF";
    QTest::newRow("background in lower case") << true << "abcdef";
    QTest::newRow("background, three characters") << true << "ABC";
}

void TestForm1Commands::copy()
{
    QFETCH(bool, background);
    QFETCH(QString, code);
    Form1Controls &w = *f.ui;
    // Whatever the clipboard held before goes, other formats included.
    auto *before = new QMimeData;
    before->setHtml(QStringLiteral("<b>old</b>"));
    before->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(before);

    // As the hex entry dialog writes it: the field keeps it until a bar moves.
    TextBox *field = background ? w.Text2 : w.Text1;
    field->setText(code);
    QTest::mouseClick(background ? w.Command5 : w.Command2, Qt::LeftButton);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(data->text(), code);
    QCOMPARE(field->text(), code);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Commands::copyRefused()
{
    const desktop::clipboard::SetTextResponder refusing([](const QString &) { return false; });
    QTest::mouseClick(f.ui->Command2, Qt::LeftButton);
    QCOMPARE(f.messages->texts(), QStringList{QStringLiteral("クリップボードにコピーできませんでした。")});
    QCOMPARE(f.messages->messages().first().title, QStringLiteral("エラー"));
    QCOMPARE(f.messages->messages().first().style, desktop::kMbOk);
}

void TestForm1Commands::keepOnTopUnavailable()
{
    // The offscreen platform, like Wayland, has no request to keep a window above.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    Form1Controls &w = *f.ui;
    const QRect geometry = w.form->geometry();
    QTest::mouseClick(w.CK, Qt::LeftButton);
    QCOMPARE(f.messages->texts(), QStringList{QStringLiteral("この環境では「前面に表示」を使えません。")});
    QCOMPARE(f.messages->messages().first().title, QStringLiteral("Tintelo"));
    QCOMPARE(w.CK->checkState(), Qt::Unchecked);
    QCOMPARE(w.form->geometry(), geometry);
    QVERIFY(w.form->isVisible());
}

QTEST_MAIN(TestForm1Commands)
#include "tst_form1_commands.moc"
