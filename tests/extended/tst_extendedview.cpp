#include "fakehost.h"
#include "messagerecorder.h"

#include "core/colorvision.h"
#include "extended/previews.h"
#include "controls/button.h"
#include "controls/frame.h"
#include "controls/label.h"
#include "controls/twips.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>

#include <memory>

using Target = extended::ExtendedHost::Target;

class TestExtendedView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void contrastShownAndMarked_data();
    void contrastShownAndMarked();
    void adjustText_data();
    void adjustText();
    void adjustBackground();
    void adjustKeepsAColourThatMeets();
    void impossibleLevelIsSaid_data();
    void impossibleLevelIsSaid();
    void visionPreviews();
    void markPerDeficiency_data();
    void markPerDeficiency();
    void accessibleNamesAndDescriptions();
    void everyControlHasAnAccessibleName();
    void unchangedColoursRepaintNothing();
    void hiddenPanelCatchesUpWhenShown();
    void toolsGoToTheirPlaces();

private:
    QString ratioText() const;
    extended::LevelMark *mark(int i) const;
    void press(const char *button);

    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<QWidget> m_window;
    extended::ExtendedView *m_view = nullptr;
};

void TestExtendedView::init()
{
    m_host = std::make_unique<FakeHost>();
    m_window = std::make_unique<QWidget>();
    m_view = new extended::ExtendedView(*m_host, m_window.get());
    m_host->view = m_view;
    m_window->resize(m_view->size());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestExtendedView::cleanup()
{
    m_window.reset();
    m_host.reset();
}

QString TestExtendedView::ratioText() const
{
    return m_view->findChild<extended::RatioReadOut *>(QStringLiteral("RatioText"))->text();
}

extended::LevelMark *TestExtendedView::mark(int i) const
{
    return m_view->findChild<extended::LevelMark *>(QStringLiteral("Mark(%1)").arg(i));
}

void TestExtendedView::press(const char *button)
{
    auto *b = m_view->findChild<controls::Button *>(QLatin1String(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestExtendedView::contrastShownAndMarked_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("results"); // AA 本文, AA 大きな文字, AAA 本文, AAA 大きな文字, UI部品
    QTest::newRow("777777 fails AA body") << 0x777777 << 0xFFFFFF << "4.47 : 1" << "-+--+";
    QTest::newRow("767676 passes AA body") << 0x767676 << 0xFFFFFF << "4.54 : 1" << "++-++";
    QTest::newRow("595959 passes AAA") << 0x595959 << 0xFFFFFF << "7.00 : 1" << "+++++";
    QTest::newRow("959595 fails 3") << 0x959595 << 0xFFFFFF << "2.99 : 1" << "-----";
    QTest::newRow("black on white") << 0x000000 << 0xFFFFFF << "21.00 : 1" << "+++++";
    QTest::newRow("white on black") << 0xFFFFFF << 0x000000 << "21.00 : 1" << "+++++";
    QTest::newRow("equal") << 0x3366CC << 0x3366CC << "1.00 : 1" << "-----";
}

void TestExtendedView::contrastShownAndMarked()
{
    QFETCH(int, text);
    QFETCH(int, background);
    QFETCH(QString, shown);
    QFETCH(QString, results);
    m_host->set(code(text), code(background));
    QCOMPARE(ratioText(), shown);
    for (int i = 0; i < 5; ++i) {
        const bool pass = results[i] == QLatin1Char('+');
        QCOMPARE(mark(i)->passed(), pass);
        const QString result = pass ? QStringLiteral("✓ 合格") : QStringLiteral("✗ 不合格");
        QCOMPARE(mark(i)->text(), QString::fromUtf16(core::kContrastMarks[i].name) + QLatin1Char(' ') + result);
        QCOMPARE(mark(i)->accessibleDescription(), result);
    }
}

void TestExtendedView::adjustText_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("adjusted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("777777 AA") << 0x777777 << "AdjustAA" << 0x767676 << "4.54 : 1";
    QTest::newRow("FF0000 AA") << 0xFF0000 << "AdjustAA" << 0xEE0000 << "4.53 : 1";
    QTest::newRow("FF0000 AAA") << 0xFF0000 << "AdjustAAA" << 0xB60000 << "7.02 : 1";
    QTest::newRow("00FF00 AA") << 0x00FF00 << "AdjustAA" << 0x008A00 << "4.53 : 1";
}

void TestExtendedView::adjustText()
{
    QFETCH(int, text);
    QFETCH(QString, button);
    QFETCH(int, adjusted);
    QFETCH(QString, shown);
    MessageRecorder messages;
    m_host->set(code(text), code(0xFFFFFF));
    press(qPrintable(button));
    QCOMPARE(m_host->applied, QList<core::ColorValue>{code(adjusted)});
    QCOMPARE(m_host->background, code(0xFFFFFF));
    QCOMPARE(ratioText(), shown);
    QCOMPARE(messages.count(), 0);
}

void TestExtendedView::adjustBackground()
{
    // The background moves; the text colour stays.
    MessageRecorder messages;
    m_host->edited = Target::Background;
    m_host->set(code(0xFFFFFF), code(0xFF0000));
    press("AdjustAAA");
    QCOMPARE(m_host->applied, QList<core::ColorValue>{code(0xB60000)});
    QCOMPARE(m_host->text, code(0xFFFFFF));
    m_host->applied.clear();
    m_host->set(code(0x000000), code(0x333333));
    press("AdjustAA");
    QCOMPARE(m_host->applied.size(), 1);
    QCOMPARE(m_host->text, code(0x000000));
    QVERIFY(core::MeetsLevel(core::ContrastRatio(m_host->text, m_host->background), 4.5));
    QVERIFY(core::SplitRgb(m_host->background).R > 0x33); // lighter, away from black
    QCOMPARE(messages.count(), 0);
}

void TestExtendedView::adjustKeepsAColourThatMeets()
{
    MessageRecorder messages;
    m_host->set(code(0x595959), code(0xFFFFFF));
    press("AdjustAA");
    press("AdjustAAA");
    QVERIFY(m_host->applied.isEmpty());
    QCOMPARE(messages.count(), 0);
}

void TestExtendedView::impossibleLevelIsSaid_data()
{
    QTest::addColumn<bool>("onText");
    QTest::addColumn<QString>("other");
    QTest::newRow("text on 777777") << true << "背景色";
    QTest::newRow("background under 777777") << false << "文字色";
}

void TestExtendedView::impossibleLevelIsSaid()
{
    QFETCH(bool, onText);
    QFETCH(QString, other);
    MessageRecorder messages;
    m_host->edited = onText ? Target::Text : Target::Background;
    if (onText)
        m_host->set(code(0xFF0000), code(0x777777));
    else
        m_host->set(code(0x777777), code(0xFF0000));
    press("AdjustAAA");
    QVERIFY(m_host->applied.isEmpty());
    QCOMPARE(messages.count(), 1);
    const QString text = messages.messages().first().text;
    QVERIFY2(text.contains(QStringLiteral("AAA（コントラスト比 7 : 1）")), qPrintable(text));
    QVERIFY2(text.contains(other + QStringLiteral("を変えてください")), qPrintable(text));
    QCOMPARE(messages.messages().first().style, desktop::kMbOk);
    // AA is within reach of that grey.
    press("AdjustAA");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(m_host->applied.size(), 1);
}

void TestExtendedView::visionPreviews()
{
    m_host->set(code(0xFF0000), code(0xFFFFFF));
    const QString captions[4] = {"1型 (P)", "2型 (D)", "3型 (T)", "1色覚"};
    const std::uint32_t references[4] = {0x6D5F00, 0xA39000, 0xFF000F, 0x7F7F7F};
    for (int i = 0; i < 4; ++i) {
        auto *preview = m_view->findChild<extended::ColorPreview *>(QStringLiteral("VisionPreview(%1)").arg(i));
        QVERIFY(preview);
        QCOMPARE(preview->text(), QStringLiteral("プレビュー"));
        QCOMPARE(preview->accessibleName(), captions[i]);
        QCOMPARE(preview->caption(), captions[i]);
        const core::Rgb seen = core::SplitRgb(preview->textColor());
        const core::Rgb reference = core::SplitRgb(code(references[i]));
        QVERIFY(qAbs(seen.R - reference.R) <= 1 && qAbs(seen.G - reference.G) <= 1
                && qAbs(seen.B - reference.B) <= 1);
        QCOMPARE(preview->backColor(), code(0xFFFFFF)); // white stays white
        const QString ratio = core::RatioText(core::ContrastRatio(preview->textColor(), code(0xFFFFFF)));
        QCOMPARE(preview->ratioText(), ratio);
        QCOMPARE(QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Description),
                 QStringLiteral("文字色 %1、背景色 FFFFFF、コントラスト比 %2、%3")
                     .arg(core::HexCode(seen), ratio, preview->aaMark()));
        // What is painted is what it says: the box's background inside its border.
        const QImage shot = preview->grab().toImage();
        const QPoint inside = preview->contentsRect().topLeft() + QPoint(2, 2);
        QCOMPARE(shot.pixelColor(inside), QColor(255, 255, 255));
    }
}

void TestExtendedView::markPerDeficiency_data()
{
    QTest::addColumn<std::uint32_t>("text");
    QTest::addColumn<std::uint32_t>("back");
    QTest::addColumn<QStringList>("marks");
    // Black on red meets AA (5.25 : 1), yet red is seen as a dark olive
    // (6D5F00) with protanopia, where the pair falls to 3.3 : 1.
    QTest::newRow("black on red fails for protanopia alone")
        << 0x000000u << 0xFF0000u << QStringList{"✗ AA", "✓ AA", "✓ AA", "✓ AA"};
    QTest::newRow("black on white passes for all") << 0x000000u << 0xFFFFFFu
                                                   << QStringList{"✓ AA", "✓ AA", "✓ AA", "✓ AA"};
    QTest::newRow("777777 on white fails for all") << 0x777777u << 0xFFFFFFu
                                                   << QStringList{"✗ AA", "✗ AA", "✗ AA", "✗ AA"};
}

void TestExtendedView::markPerDeficiency()
{
    QFETCH(std::uint32_t, text);
    QFETCH(std::uint32_t, back);
    QFETCH(QStringList, marks);
    m_host->set(code(text), code(back));
    for (int i = 0; i < 4; ++i) {
        auto *preview = m_view->findChild<extended::ColorPreview *>(QStringLiteral("VisionPreview(%1)").arg(i));
        QCOMPARE(preview->aaMark(), marks[i]);
        QCOMPARE(preview->passesAa(), marks[i].startsWith(QStringLiteral("✓")));
        QVERIFY(QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Description).endsWith(marks[i]));
    }
}

void TestExtendedView::accessibleNamesAndDescriptions()
{
    m_host->set(code(0x777777), code(0xFFFFFF));
    auto accessible = [this](const QString &objectName) {
        auto *w = m_view->findChild<QWidget *>(objectName);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    };
    QAccessibleInterface *ratio = accessible(QStringLiteral("RatioText"));
    QVERIFY(ratio);
    QCOMPARE(ratio->text(QAccessible::Name), QStringLiteral("コントラスト比"));
    QCOMPARE(ratio->text(QAccessible::Description), QStringLiteral("4.47 : 1"));
    // The one object of that name in the view: a search by name finds the read-out.
    QList<QWidget *> sameName;
    for (QWidget *w : m_view->findChildren<QWidget *>()) {
        if (w->accessibleName() == QStringLiteral("コントラスト比"))
            sameName << w;
    }
    QCOMPARE(sameName, QList<QWidget *>{m_view->findChild<QWidget *>(QStringLiteral("RatioText"))});
    const char *results[5] = {"✗ 不合格", "✓ 合格", "✗ 不合格", "✗ 不合格", "✓ 合格"};
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface *m = accessible(QStringLiteral("Mark(%1)").arg(i));
        QCOMPARE(m->text(QAccessible::Name), QString::fromUtf16(core::kContrastMarks[i].name));
        QCOMPARE(m->text(QAccessible::Description), QString::fromUtf8(results[i]));
    }
    QAccessibleInterface *p = accessible(QStringLiteral("VisionPreview(3)"));
    QCOMPARE(p->text(QAccessible::Name), QStringLiteral("1色覚"));
    QCOMPARE(p->text(QAccessible::Description),
             QStringLiteral("文字色 777777、背景色 FFFFFF、コントラスト比 4.47 : 1、✗ AA"));
    QCOMPARE(accessible(QStringLiteral("AdjustAA"))->text(QAccessible::Name), QStringLiteral("AAに調整"));
    QCOMPARE(accessible(QStringLiteral("AdjustAAA"))->text(QAccessible::Name), QStringLiteral("AAAに調整"));
    QCOMPARE(accessible(QStringLiteral("AdjustAA"))->role(), QAccessible::Button);

    // The description follows the colours.
    m_host->set(code(0x767676), code(0xFFFFFF));
    QCOMPARE(ratio->text(QAccessible::Description), QStringLiteral("4.54 : 1"));
}

void TestExtendedView::everyControlHasAnAccessibleName()
{
    const auto controls = m_view->findChildren<QWidget *>();
    QVERIFY(controls.size() >= 3 + 1 + 5 + 2 + 4); // rows, ratio, marks, buttons, previews
    for (QWidget *w : controls) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
}

// Counts the paints of the panel's controls.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void TestExtendedView::unchangedColoursRepaintNothing()
{
    m_host->set(code(0x777777), code(0xFFFFFF));
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (QWidget *w : m_view->findChildren<QWidget *>())
        w->installEventFilter(&counter);
    m_view->installEventFilter(&counter);
    m_view->refresh();
    m_host->set(code(0x777777), code(0xFFFFFF));
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    // The filter does see paints.
    m_host->set(code(0x767676), code(0xFFFFFF));
    QTRY_VERIFY(counter.paints > 0);
}

void TestExtendedView::hiddenPanelCatchesUpWhenShown()
{
    m_host->set(code(0x777777), code(0xFFFFFF));
    m_view->hide();
    m_host->set(code(0x000000), code(0xFFFFFF));
    QCOMPARE(ratioText(), QStringLiteral("4.47 : 1")); // not worked on while hidden
    m_view->show();
    QCOMPARE(ratioText(), QStringLiteral("21.00 : 1"));
}

void TestExtendedView::toolsGoToTheirPlaces()
{
    using Place = extended::ExtendedView::Place;
    auto *combo = new QComboBox;
    m_view->place(combo, Place::UpperWide);
    QCOMPARE(combo->parentWidget(), m_view->toolsRow());
    const QRect place = extended::ExtendedView::placeRect(Place::UpperWide);
    QCOMPARE(combo->geometry(), controls::twipsRect(place.x(), place.y(), place.width(), place.height()));
    QVERIFY(combo->isVisible());
    // Every place lies within what holds it, and no two of one holder overlap,
    // nor a place the view's own controls.
    const Place places[] = {Place::UpperFirst,   Place::UpperCaption, Place::UpperWide,
                            Place::UpperLast,    Place::UpperRight,   Place::LowerFirst,   Place::LowerSecond,
                            Place::LowerThird,   Place::LowerRight,   Place::ListCaption,  Place::ListChoice,
                            Place::ListFirst,    Place::ListSecond,   Place::ListLast,
                            Place::ThirdCaption, Place::ThirdWide,
                            Place::ThirdLast,    Place::FourthWide,   Place::FifthCheck,   Place::FifthWide,
                            Place::ContrastSwap,
                            Place::RecentRow,    Place::BottomFirst,  Place::BottomSecond,
                            Place::NameLine};
    auto pixels = [](Place p) {
        const QRect r = extended::ExtendedView::placeRect(p);
        return controls::twipsRect(r.x(), r.y(), r.width(), r.height());
    };
    for (Place a : places) {
        QWidget *holder = m_view->placeHolder(a);
        QVERIFY(QRect(QPoint(0, 0), holder->size()).contains(pixels(a)));
        for (Place b : places)
            if (a != b && m_view->placeHolder(b) == holder)
                QVERIFY(!pixels(a).intersects(pixels(b)));
        for (QWidget *own : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (own != combo)
                QVERIFY2(!own->geometry().intersects(pixels(a)), qPrintable(own->objectName()));
    }
    QCOMPARE(m_view->placeHolder(Place::ContrastSwap), m_view->contrastRow());
    QCOMPARE(m_view->placeHolder(Place::RecentRow), m_view);
    QCOMPARE(m_view->placeHolder(Place::LowerThird), m_view->toolsRow());
    QCOMPARE(m_view->placeHolder(Place::BottomSecond), m_view);
    // The panel's controls lie within 120 .. 8175 twips, like the window's own.
    QCOMPARE(extended::ExtendedView::placeRect(Place::BottomSecond).right() + 1, 8175);
}

QTEST_MAIN(TestExtendedView)
#include "tst_extendedview.moc"
