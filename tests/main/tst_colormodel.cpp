#include "form1fixture.h"

#include <QSignalSpy>

#include <functional>

using core::Target;

// The colour model's change signal, as the extended view will hear it.
class TestColorModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void raisedOnceAfterNestedEffects();
    void onceForEachUserAction_data();
    void onceForEachUserAction();
    void webSafeRoundingRaisesOnce();
    void notForWritesThatChangeNothing();
    void gettersAreWhatThePreviewShows();

private:
    using Action = std::function<void(Form1Fixture &)>;
    Form1Fixture f;
};

Q_DECLARE_METATYPE(std::function<void(Form1Fixture &)>)

void TestColorModel::raisedOnceAfterNestedEffects()
{
    Form1Controls &w = *f.ui;
    const mainwindow::ColorModel &model = w.form->colorModel();
    // What a listener finds when the signal comes: every nested rewrite done.
    QStringList seen;
    connect(&model, &mainwindow::ColorModel::changed, this, [&] {
        seen << w.Text1->text() << f.boxes().join(QLatin1Char(','))
             << core::HexCode(core::SplitRgb(f.shown(w.Pic1)))
             << core::HexCode(core::SplitRgb(model.textColor()));
    });
    QTest::mouseClick(w.Text1, Qt::LeftButton); // already the target: nothing
    QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(9, 209));
    QTest::mouseRelease(w.Picture1, Qt::LeftButton, {}, QPoint(9, 209));
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(234, 0));
    QCOMPARE(seen, (QStringList{"FF5757", "255,87,87", "FF5757", "FF5757"}));
    // The tick that follows finds everything in step and changes nothing.
    w.Timer1->fire();
    QCOMPARE(seen.size(), 4);
}

void TestColorModel::onceForEachUserAction_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");

    QTest::newRow("bar moved") << Action([](Form1Fixture &w) { w.ui->Scr[1]->setValue(128); })
                               << Target::Text << "008000" << "FFFFFF";
    // The bars pass through red and yellow on their way to white.
    QTest::newRow("option switch") << Action([](Form1Fixture &w) {
        QTest::mouseClick(w.ui->Option1, Qt::LeftButton);
    }) << Target::Background << "000000" << "FFFFFF";
    QTest::newRow("hex field click") << Action([](Form1Fixture &w) {
        QTest::mouseClick(w.ui->Text2, Qt::LeftButton);
    }) << Target::Background << "000000" << "FFFFFF";
    QTest::newRow("typed over range") << Action([](Form1Fixture &w) {
        w.ui->RgbCNo[0]->setText(QStringLiteral("300"));
    }) << Target::Text << "FF0000" << "FFFFFF";
    // A code written into a field changes nothing until its tick applies it.
    QTest::newRow("code entered") << Action([](Form1Fixture &w) {
        QSignalSpy spy(&w.form->colorModel(), &mainwindow::ColorModel::changed);
        w.form->colorModel().enterCode(Target::Text, QStringLiteral("00ff00"));
        QCOMPARE(spy.count(), 0);
        w.ui->Timer1->fire();
    }) << Target::Text << "00FF00" << "FFFFFF";
    QTest::newRow("colour applied") << Action([](Form1Fixture &w) {
        QSignalSpy spy(&w.form->colorModel(), &mainwindow::ColorModel::changed);
        w.form->colorModel().applyColor(core::MakeRgb(1, 2, 3));
        QCOMPARE(spy.count(), 0);
        w.ui->Timer1->fire();
    }) << Target::Text << "010203" << "FFFFFF";
}

void TestColorModel::onceForEachUserAction()
{
    QFETCH(Action, action);
    QFETCH(Target, target);
    QFETCH(QString, text);
    QFETCH(QString, background);
    mainwindow::ColorModel &model = f.form->colorModel();
    QSignalSpy spy(&model, &mainwindow::ColorModel::changed);
    action(f);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(model.target(), target);
    QCOMPARE(core::HexCode(core::SplitRgb(model.textColor())), text);
    QCOMPARE(core::HexCode(core::SplitRgb(model.backgroundColor())), background);
}

void TestColorModel::webSafeRoundingRaisesOnce()
{
    // Three boxes written, three bars moved, each with its nested rewrites: one change.
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(10);
    w.Scr[1]->setValue(40);
    w.Scr[2]->setValue(100);
    w.Timer1->fire();
    QSignalSpy spy(&w.form->colorModel(), &mainwindow::ColorModel::changed);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(core::HexCode(core::SplitRgb(w.model().textColor())), QStringLiteral("003366"));
}

void TestColorModel::notForWritesThatChangeNothing()
{
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(40);
    w.Timer1->fire();
    QSignalSpy spy(&w.form->colorModel(), &mainwindow::ColorModel::changed);
    w.Scr[0]->setValue(40);                       // the value already there
    w.RgbCNo[1]->setText(QStringLiteral("00"));   // the same value, as typed
    w.RgbCNo[1]->setText(QString());              // an emptied box
    QTest::mouseClick(w.Text1, Qt::LeftButton);   // the target already
    w.Timer1->setInterval(30);
    w.Timer1->fire();                             // a tick that finds all in step
    QTest::mouseClick(w.Option2, Qt::LeftButton); // reloads the same colour
    w.Timer1->fire();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("280000"));
}

void TestColorModel::gettersAreWhatThePreviewShows()
{
    Form1Controls &w = *f.ui;
    const mainwindow::ColorModel &model = w.form->colorModel();
    QCOMPARE(model.target(), Target::Text);
    QCOMPARE(model.textColor(), f.previewFore());
    QCOMPARE(model.backgroundColor(), core::kWhite);
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    w.Scr[2]->setValue(255);
    QCOMPARE(model.target(), Target::Background);
    QCOMPARE(model.backgroundColor(), core::MakeRgb(0, 0, 255));
    QCOMPARE(model.backgroundColor(), f.previewBack());
    QCOMPARE(model.textColor(), f.previewFore());
}

QTEST_MAIN(TestColorModel)
#include "tst_colormodel.moc"
