#include "controls.h"
#include "messagerecorder.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "resources/pictures/addresses.h"
#include "productinfo/seihin.h"
#include "controls/button.h"
#include "desktop/clipboard.h"
#include "desktop/openaddress.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/line.h"
#include "desktop/mousecapture.h"
#include "controls/picturebox.h"
#include "controls/twips.h"
#include "desktop/windowmove.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using controls::PictureBox;

namespace {

// Lit, as the user sees it: the frame's back colour and the margin it shows.
bool lit(const PictureBox *frame)
{
    const bool held = frame->backColor() == productinfo::Seihin::kHighlight;
    const bool shown = frame->point(0, 0) == productinfo::Seihin::kHighlight;
    if (held != shown)
        qWarning("frame %s holds one colour and shows another", qPrintable(frame->objectName()));
    return held && shown;
}

bool dark(const PictureBox *frame)
{
    return frame->backColor() == productinfo::Seihin::kBackColor && frame->point(0, 0) == productinfo::Seihin::kBackColor;
}

// A movement without buttons delivered to a widget itself, whoever holds the
// capture: what a link hears while it holds the capture or is under the pointer.
void moveOn(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

class TestSeihin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void window();
    void controlPlaces_data();
    void controlPlaces();
    void captionsAndFonts_data();
    void captionsAndFonts();
    void pictures();
    void framesDarkAfterLoad();

    void hoverCheckEdges_data();
    void hoverCheckEdges();
    void hoverRoundsHalfToEven_data();
    void hoverRoundsHalfToEven();
    void pointerLeavingTheLink_data();
    void pointerLeavingTheLink();
    void capturedLinkHearsMovesOverOtherControls();
    void litWithoutTakingCaptureHeldElsewhere();
    void surfacePutsOutBothFrames_data();
    void surfacePutsOutBothFrames();
    void clickOpensLinkAndPutsOutFrame_data();
    void clickOpensLinkAndPutsOutFrame();
    void doubleClickOpensLinkOnce();
    void failedOpeningNamesAddress_data();
    void failedOpeningNamesAddress();
    void linksAreLinksToAssistiveTechnology_data();
    void linksAreLinksToAssistiveTechnology();

    void moveStartedOnlyByLeftPressOnSurface_data();
    void moveStartedOnlyByLeftPressOnSurface();
    void pressOnSurfaceGivesCaptureUp();
    void windowFollowsDragWithoutWindowManager();

    void closingWhileLitGivesCaptureUp();

private:
    // The pointer at a point of a control, arriving through the window as the
    // platform would deliver it: to the control under it, or to the capture.
    void pointAt(QWidget *control, QPoint at)
    {
        QTest::mouseMove(win(), control->mapTo(s.get(), at));
    }
    QWindow *win() const { return s->windowHandle(); }
    PictureBox *link(int n) const { return n == 1 ? s->Btn1a : s->Btn2a; }
    PictureBox *frame(int n) const { return n == 1 ? s->Btn1b : s->Btn2b; }

    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<productinfo::Seihin> s;
    QStringList opened;
    std::unique_ptr<desktop::AddressOpener> opener;
    QList<QWidget *> moveRequests;
    std::unique_ptr<desktop::WindowMoveResponder> mover;
};

void TestSeihin::init()
{
    messages = std::make_unique<MessageRecorder>();
    opened.clear();
    opener = std::make_unique<desktop::AddressOpener>([this](const QString &address) {
        opened << address;
        return true;
    });
    moveRequests.clear();
    mover = std::make_unique<desktop::WindowMoveResponder>(
        [this](QWidget *w) { moveRequests << w; });
    s = std::make_unique<productinfo::Seihin>();
    s->setAttribute(Qt::WA_DeleteOnClose, false); // the fixture owns it
    s->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.get()));
    // Off every control: a movement to where the pointer already is goes
    // unreported, so no case starts where the last one ended.
    QTest::mouseMove(win(), QPoint(-1, -1));
}

void TestSeihin::cleanup()
{
    desktop::releaseMouseCapture();
    s.reset();
    mover.reset();
    opener.reset();
    messages.reset();
}

void TestSeihin::window()
{
    QCOMPARE(s->windowTitle(), QStringLiteral("製品情報"));
    QCOMPARE(s->backColor(), controls::ColorValue(7495770));
    QCOMPARE(s->palette().color(QPalette::Window), QColor(90, 96, 114));
    // Outer 6015 x 3130 twips: the client area less the border and caption.
    QCOMPARE(s->size(), QSize(controls::twipsToPixels(6015 - 90), controls::twipsToPixels(3130 - 405)));
    QCOMPARE(s->minimumSize(), s->maximumSize());
    const Qt::WindowFlags flags = s->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!s->isModal());
    const QRect screen = s->screen()->availableGeometry();
    QVERIFY(qAbs(s->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(s->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestSeihin::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // in the container's client area
    const std::pair<const char *, QRect> rows[] = {
        {"Image1", {240, 120, 765, 765}},     {"Label1", {1200, 150, 5280, 300}},
        {"Label2", {1200, 480, 3255, 195}},   {"Label5", {1140, 720, 4560, 165}},
        {"Label3", {4740, 900, 990, 180}},    {"Label12", {4440, 1260, 1395, 195}},
        {"Image2", {4560, 1500, 1125, 750}},  {"Label10", {180, 1320, 1320, 225}},
        {"Btn1b", {180, 1560, 3420, 300}},    {"Btn1a", {150, 30, 3120, 240}},
        {"Label4", {180, 2040, 2520, 225}},   {"Btn2b", {180, 2280, 4305, 300}},
        {"Btn2a", {150, 30, 4005, 240}},
        // Lines run from their first end up to their second, one pixel high.
        {"Line2", {150, 1125, 5670, 15}},     {"Line1", {150, 1140, 5670, 15}},
    };
    for (const auto &[name, twips] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << twips;
}

void TestSeihin::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *control = s->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             controls::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void TestSeihin::captionsAndFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");
    const double window = 9.75;
    QTest::newRow("Label1") << "Label1" << "Tintelo" << 15.0;
    QTest::newRow("Label2") << "Label2" << QStringLiteral("Version 3.000\u3000Rev.1") << window;
    QTest::newRow("Label5") << "Label5" << QStringLiteral("© 2026 Tintelo project") << 8.25;
    QTest::newRow("Label3") << "Label3" << "[TNT-0300]" << 9.0;
    QTest::newRow("Label12") << "Label12" << QStringLiteral("製作・著作") << window;
    QTest::newRow("Label10") << "Label10" << QStringLiteral("お問い合わせ") << window;
    QTest::newRow("Label4") << "Label4" << QStringLiteral("本ソフトの専用アドレス") << window;
}

void TestSeihin::captionsAndFonts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(double, points);
    auto *label = s->findChild<controls::Label *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->foreColor(), controls::ColorValue(0xFFFFFF));
    QVERIFY(!label->autoFillBackground()); // transparent on the window
    // The caption fits its label, as laid out.
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.horizontalAdvance(caption) <= label->width(), qPrintable(name));
}

void TestSeihin::pictures()
{
    // The icon stretched to 51 x 51, the logo at its own 75 x 50, and the links
    // sized to their pictures.
    QVERIFY(s->Image1->stretch());
    QCOMPARE(s->Image1->size(), QSize(51, 51));
    QVERIFY(!s->Image1->picture().isNull());
    QVERIFY(!s->Image2->stretch());
    QCOMPARE(s->Image2->picture().size(), QSize(75, 50));
    QCOMPARE(s->Btn1a->picture().size(), QSize(208, 16));
    QCOMPARE(s->Btn2a->picture().size(), QSize(267, 16));
    QCOMPARE(QSizeF(s->Btn1a->scaleWidth(), s->Btn1a->scaleHeight()), QSizeF(208, 16));
    QCOMPARE(QSizeF(s->Btn2a->scaleWidth(), s->Btn2a->scaleHeight()), QSizeF(267, 16));
    // What the window shows at the link is the link's picture.
    const QImage shown = s->grab().toImage();
    const QPoint at = s->Btn2a->mapTo(s.get(), QPoint());
    const QImage picture = s->Btn2a->picture().convertToFormat(shown.format());
    QCOMPARE(shown.copy(QRect(at, picture.size())), picture);
}

void TestSeihin::framesDarkAfterLoad()
{
    // The design lights both frames; the load step puts them out.
    QVERIFY(dark(s->Btn1b));
    QVERIFY(dark(s->Btn2b));
    QCOMPARE(desktop::mouseCapture(), nullptr);
    const QImage shown = s->grab().toImage();
    QCOMPARE(shown.pixelColor(s->Btn1b->geometry().topLeft()), QColor(90, 96, 114));
}

void TestSeihin::hoverCheckEdges_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << 1 << 0 << 0 << true;
    QTest::newRow("last column") << 1 << 207 << 8 << true;
    QTest::newRow("right of it") << 1 << 208 << 8 << false;
    QTest::newRow("last row") << 1 << 100 << 15 << true;
    QTest::newRow("below it") << 1 << 100 << 16 << false;
    QTest::newRow("bottom right") << 1 << 207 << 15 << true;
    QTest::newRow("left of it") << 1 << -1 << 8 << false;
    QTest::newRow("above it") << 1 << 100 << -1 << false;
    QTest::newRow("link 2 last column") << 2 << 266 << 15 << true;
    QTest::newRow("link 2 right of it") << 2 << 267 << 15 << false;
    QTest::newRow("link 2 below it") << 2 << 266 << 16 << false;
}

void TestSeihin::hoverCheckEdges()
{
    QFETCH(int, link);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, inside);
    PictureBox *target = link == 1 ? s->Btn1a : s->Btn2a;
    QCOMPARE(s->HoverCheck(target, x, y), inside);
    QCOMPARE(desktop::mouseCapture(), inside ? target : nullptr);
    // Asked again with the capture held, the answer stands and the holder too.
    QCOMPARE(s->HoverCheck(target, x, y), inside);
    QCOMPARE(desktop::mouseCapture(), inside ? target : nullptr);
}

void TestSeihin::hoverRoundsHalfToEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("206.5 to 206") << 206.5 << 5.0 << true;
    QTest::newRow("207.4 to 207") << 207.4 << 5.0 << true;
    QTest::newRow("207.5 to 208") << 207.5 << 5.0 << false;
    QTest::newRow("14.5 to 14") << 5.0 << 14.5 << true;
    QTest::newRow("15.5 to 16") << 5.0 << 15.5 << false;
    QTest::newRow("-0.5 to 0") << -0.5 << 5.0 << true;
    QTest::newRow("-0.6 to -1") << -0.6 << 5.0 << false;
    QTest::newRow("-1.5 to -2") << 5.0 << -1.5 << false;
}

void TestSeihin::hoverRoundsHalfToEven()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, inside);
    s->Btn1a_MouseMove(Qt::NoButton, Qt::NoModifier, x, y);
    QCOMPARE(lit(s->Btn1b), inside);
    QCOMPARE(s->Btn1a->cursor().shape(), inside ? Qt::UpArrowCursor : Qt::ArrowCursor);
    QVERIFY(dark(s->Btn2b));
}

void TestSeihin::pointerLeavingTheLink_data()
{
    // From inside a link, the next movement to a point given in the link's
    // pixels; the link holds the capture, so it hears of it wherever it is.
    QTest::addColumn<int>("link");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("lit");
    QTest::newRow("within") << 1 << QPoint(207, 15) << true;
    QTest::newRow("onto the frame's margin") << 1 << QPoint(208, 8) << false;
    QTest::newRow("onto the frame below") << 1 << QPoint(50, 16) << false;
    QTest::newRow("onto a label") << 1 << QPoint(5, -10) << false;
    QTest::newRow("onto the other link") << 1 << QPoint(20, 52) << false;
    QTest::newRow("straight out to the left") << 1 << QPoint(-40, 5) << false;
    QTest::newRow("straight out above") << 2 << QPoint(40, -200) << false;
    QTest::newRow("link 2 within") << 2 << QPoint(266, 0) << true;
    QTest::newRow("link 2 straight out below") << 2 << QPoint(40, 300) << false;
}

void TestSeihin::pointerLeavingTheLink()
{
    QFETCH(int, link);
    QFETCH(QPoint, to);
    QFETCH(bool, lit);
    pointAt(this->link(link), QPoint(3, 3));
    QVERIFY(::lit(frame(link)));
    QCOMPARE(desktop::mouseCapture(), this->link(link));

    const QPoint inWindow = this->link(link)->mapTo(s.get(), to);
    if (inWindow.x() >= s->width() || inWindow.y() >= s->height())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("occurs outside target window"));
    pointAt(this->link(link), to);
    QCOMPARE(::lit(frame(link)), lit);
    QCOMPARE(desktop::mouseCapture(), lit ? this->link(link) : nullptr);
    QCOMPARE(this->link(link)->cursor().shape(), lit ? Qt::UpArrowCursor : Qt::ArrowCursor);
    QVERIFY(dark(frame(3 - link)));
}

void TestSeihin::capturedLinkHearsMovesOverOtherControls()
{
    // Without the capture a movement over the frame's margin is the frame's,
    // which has no handler: the link stays lit only because it holds it.
    pointAt(s->Btn1a, QPoint(100, 8));
    QVERIFY(lit(s->Btn1b));
    desktop::releaseMouseCapture();
    pointAt(s->Btn1a, QPoint(-5, 8));
    QVERIFY(lit(s->Btn1b));
    // With the capture the same movement puts it out.
    pointAt(s->Btn1a, QPoint(100, 8));
    pointAt(s->Btn1a, QPoint(-5, 8));
    QVERIFY(dark(s->Btn1b));
}

void TestSeihin::litWithoutTakingCaptureHeldElsewhere()
{
    QWidget other;
    other.resize(50, 50);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.grabMouse();
    QCOMPARE(desktop::mouseCapture(), &other);

    moveOn(s->Btn1a, QPoint(10, 10));
    QVERIFY(lit(s->Btn1b));
    QCOMPARE(s->Btn1a->cursor().shape(), Qt::UpArrowCursor);
    QCOMPARE(desktop::mouseCapture(), &other);
    QVERIFY(s->HoverCheck(s->Btn1a, 207, 15));
    QCOMPARE(desktop::mouseCapture(), &other);
    other.releaseMouse();
}

void TestSeihin::surfacePutsOutBothFrames_data()
{
    QTest::addColumn<bool>("click"); // else a movement
    QTest::addColumn<QPoint>("at");  // in the window
    QTest::newRow("movement") << false << QPoint(200, 80);
    QTest::newRow("movement over the rule") << false << QPoint(100, 75);
    QTest::newRow("click") << true << QPoint(200, 80);
    QTest::newRow("click on the rule") << true << QPoint(100, 76);
}

void TestSeihin::surfacePutsOutBothFrames()
{
    QFETCH(bool, click);
    QFETCH(QPoint, at);
    // Lit frames without the capture: only the surface can put them out.
    s->Btn1b->setBackColor(productinfo::Seihin::kHighlight);
    s->Btn2b->setBackColor(productinfo::Seihin::kHighlight);
    QVERIFY(lit(s->Btn1b) && lit(s->Btn2b));
    QCOMPARE(s->childAt(at), nullptr);
    if (click)
        QTest::mouseClick(win(), Qt::LeftButton, {}, at);
    else
        QTest::mouseMove(win(), at);
    QVERIFY(dark(s->Btn1b));
    QVERIFY(dark(s->Btn2b));
}

void TestSeihin::clickOpensLinkAndPutsOutFrame_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("maker's page") << 1 << "https://www.example.org/";
    QTest::newRow("program's page") << 2 << "https://www.example.org/tintelo/";
}

void TestSeihin::clickOpensLinkAndPutsOutFrame()
{
    QFETCH(int, link);
    QFETCH(QString, address);
    pointAt(this->link(link), QPoint(30, 8));
    QVERIFY(lit(frame(link)));
    QTest::mouseClick(win(), Qt::LeftButton, {}, this->link(link)->mapTo(s.get(), QPoint(30, 8)));
    QCOMPARE(opened, QStringList{address});
    QVERIFY(dark(frame(link)));
    QVERIFY(dark(frame(3 - link)));
    QCOMPARE(messages->count(), 0);
    // The next movement over the link lights it again.
    pointAt(this->link(link), QPoint(31, 8));
    QVERIFY(lit(frame(link)));
    // A press on the link and a release off it is no click.
    QTest::mousePress(win(), Qt::LeftButton, {}, this->link(link)->mapTo(s.get(), QPoint(30, 8)));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, this->link(link)->mapTo(s.get(), QPoint(30, 20)));
    QCOMPARE(opened.size(), 1);
}

void TestSeihin::doubleClickOpensLinkOnce()
{
    // The link handles only Click: the second press of a double-click is no
    // second click.
    pointAt(s->Btn1a, QPoint(30, 8));
    const QPoint at = s->Btn1a->mapTo(s.get(), QPoint(30, 8));
    QTest::mouseDClick(win(), Qt::LeftButton, {}, at); // press, release, press, DblClick, release
    QCOMPARE(opened, QStringList{QLatin1String(resources::kMakerAddress)});
}

void TestSeihin::failedOpeningNamesAddress_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("clipboardTakes");
    const QString maker = QLatin1String(resources::kMakerAddress);
    const QString program = QLatin1String(resources::kProgramAddress);
    QTest::newRow("link 1, copied") << 1 << maker << true;
    QTest::newRow("link 2, copied") << 2 << program << true;
    QTest::newRow("link 2, clipboard refuses") << 2 << program << false;
}

void TestSeihin::failedOpeningNamesAddress()
{
    QFETCH(int, n);
    QFETCH(QString, address);
    QFETCH(bool, clipboardTakes);
    desktop::AddressOpener refusing([this](const QString &a) {
        opened << a;
        return false;
    });
    QStringList copied;
    const desktop::clipboard::SetTextResponder clipboard([&](const QString &text) {
        copied << text;
        return clipboardTakes;
    });
    bool darkWhileTold = false;
    messages->onShow = [&](const desktop::Message &) { darkWhileTold = dark(frame(n)); };
    pointAt(link(n), QPoint(30, 8));
    QVERIFY(lit(frame(n)));
    QTest::mouseClick(win(), Qt::LeftButton, {}, link(n)->mapTo(s.get(), QPoint(30, 8)));
    QCOMPARE(opened, QStringList{address});
    // The address goes to the clipboard, and the message names it and says
    // where it is.
    QCOMPARE(copied, QStringList{address});
    QCOMPARE(messages->count(), 1);
    const desktop::Message &told = messages->messages().front();
    QCOMPARE(told.style, desktop::kMbWarning);
    QVERIFY2(told.text.contains(address), qPrintable(told.text));
    QVERIFY2(told.text.contains(QStringLiteral("開けませんでした")), qPrintable(told.text));
    QCOMPARE(told.text.contains(QStringLiteral("クリップボードにコピーしました")), clipboardTakes);
    QVERIFY(darkWhileTold);
    QVERIFY(dark(frame(n)));
}

void TestSeihin::linksAreLinksToAssistiveTechnology_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("address");
    QTest::newRow("link 1") << 1 << QString::fromLatin1(resources::kMakerAddress);
    QTest::newRow("link 2") << 2 << QString::fromLatin1(resources::kProgramAddress);
}

void TestSeihin::linksAreLinksToAssistiveTechnology()
{
    QFETCH(int, n);
    QFETCH(QString, address);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(link(n));
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Link);
    QVERIFY(a->state().linked);
    QCOMPARE(a->text(QAccessible::Description), address);
    QAccessibleActionInterface *actions = a->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Lit by the pointer, then pressed by a screen reader: opened and put out,
    // as by a click.
    pointAt(link(n), QPoint(30, 8));
    QVERIFY(lit(frame(n)));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened, QStringList{address});
    QVERIFY(dark(frame(n)));
    // No other action does anything; the link takes no keyboard focus.
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(link(n)->focusPolicy(), Qt::NoFocus);
}

void TestSeihin::moveStartedOnlyByLeftPressOnSurface_data()
{
    QTest::addColumn<QString>("on"); // a control's name, or "" for the surface
    QTest::addColumn<QPoint>("at");  // in that control, or in the window
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("surface, left") << "" << QPoint(200, 80) << Qt::LeftButton << true;
    QTest::newRow("surface, right") << "" << QPoint(200, 80) << Qt::RightButton << false;
    QTest::newRow("surface, middle") << "" << QPoint(200, 80) << Qt::MiddleButton << false;
    QTest::newRow("dark line") << "Line2" << QPoint(100, 0) << Qt::LeftButton << true;
    QTest::newRow("grey line") << "Line1" << QPoint(100, 0) << Qt::LeftButton << true;
    QTest::newRow("label") << "Label1" << QPoint(5, 5) << Qt::LeftButton << false;
    QTest::newRow("label's empty part") << "Label1" << QPoint(300, 15) << Qt::LeftButton << false;
    QTest::newRow("heading") << "Label10" << QPoint(5, 5) << Qt::LeftButton << false;
    QTest::newRow("icon") << "Image1" << QPoint(25, 25) << Qt::LeftButton << false;
    QTest::newRow("logo") << "Image2" << QPoint(30, 20) << Qt::LeftButton << false;
    QTest::newRow("frame's margin") << "Btn1b" << QPoint(3, 10) << Qt::LeftButton << false;
    QTest::newRow("link") << "Btn2a" << QPoint(100, 8) << Qt::LeftButton << false;
}

void TestSeihin::moveStartedOnlyByLeftPressOnSurface()
{
    QFETCH(QString, on);
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    QWidget *control = on.isEmpty() ? s.get() : s->findChild<QWidget *>(on);
    QVERIFY(control);
    const QPoint inWindow = control->mapTo(s.get(), at);
    QCOMPARE(s->childAt(inWindow) ? s->childAt(inWindow)->objectName() : QString(),
             on.startsWith(QLatin1String("Line")) ? QString() : on);
    QTest::mousePress(win(), button, {}, inWindow);
    QCOMPARE(moveRequests, moves ? QList<QWidget *>{s.get()} : QList<QWidget *>{});
    QTest::mouseRelease(win(), button, {}, inWindow);
}

void TestSeihin::pressOnSurfaceGivesCaptureUp()
{
    s->Btn1b->setBackColor(productinfo::Seihin::kHighlight);
    QWidget other;
    other.show();
    other.grabMouse();
    // The press on the surface reaches the window only once the capture is
    // gone; a right press, which moves nothing, keeps it.
    s->Form_MouseDown(Qt::RightButton, Qt::NoModifier, 200, 80);
    QCOMPARE(desktop::mouseCapture(), &other);
    s->Form_MouseDown(Qt::LeftButton, Qt::NoModifier, 200, 80);
    QCOMPARE(desktop::mouseCapture(), nullptr);
    QCOMPARE(moveRequests, QList<QWidget *>{s.get()});
}

void TestSeihin::windowFollowsDragWithoutWindowManager()
{
    // Where the platform cannot move the window itself (as here, and under an
    // X server without a window manager) the window follows the pointer.
    mover.reset();
    const QPoint start = s->pos();
    const QPoint press(200, 80);
    QTest::mousePress(win(), Qt::LeftButton, {}, press);
    // The press's point stays under the pointer as it moves.
    QTest::mouseMove(win(), press + QPoint(30, 20));
    QTRY_COMPARE(s->pos(), start + QPoint(30, 20));
    QTest::mouseMove(win(), press + QPoint(-10, 5)); // the window is now 30, 20 further
    QTRY_COMPARE(s->pos(), start + QPoint(30 - 10, 20 + 5));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, press + QPoint(-10, 5));
    const QPoint moved = s->pos();
    QTest::mouseMove(win(), press + QPoint(50, 50));
    QTest::qWait(50);
    QCOMPARE(s->pos(), moved);
    // A right drag moves nothing.
    QTest::mousePress(win(), Qt::RightButton, {}, press);
    QTest::mouseMove(win(), press + QPoint(40, 0));
    QTest::mouseRelease(win(), Qt::RightButton, {}, press + QPoint(40, 0));
    QTest::qWait(50);
    QCOMPARE(s->pos(), moved);
}

void TestSeihin::closingWhileLitGivesCaptureUp()
{
    pointAt(s->Btn1a, QPoint(3, 3));
    QCOMPARE(desktop::mouseCapture(), s->Btn1a);
    s.reset();
    QCOMPARE(desktop::mouseCapture(), nullptr);
}

// The window as the main window's "製品情報" shows it.
class TestSeihinFromForm1 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        messages = std::make_unique<MessageRecorder>();
        form = std::make_unique<mainwindow::Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        desktop::releaseMouseCapture();
        form.reset();
        messages.reset();
    }
    void showsModeless();
    void secondClickBringsTheSameWindow();
    void reopenedWindowHasDarkFrames();

private:
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<mainwindow::Form1> form;
};

void TestSeihinFromForm1::showsModeless()
{
    QCOMPARE(form->productInfo(), nullptr);
    QTest::mouseClick(control<controls::Button>(*form, QStringLiteral("Command4")), Qt::LeftButton);
    QVERIFY(form->productInfo());
    QVERIFY(QTest::qWaitForWindowExposed(form->productInfo()));
    QVERIFY(!form->productInfo()->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form->isEnabled());
    QCOMPARE(messages->count(), 0);
}

void TestSeihinFromForm1::secondClickBringsTheSameWindow()
{
    QTest::mouseClick(control<controls::Button>(*form, QStringLiteral("Command4")), Qt::LeftButton);
    productinfo::Seihin *first = form->productInfo();
    QVERIFY(first);
    QTest::mouseClick(control<controls::Button>(*form, QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(form->productInfo(), first);
    QCOMPARE(form->findChildren<productinfo::Seihin *>().size(), 1);
}

void TestSeihinFromForm1::reopenedWindowHasDarkFrames()
{
    QTest::mouseClick(control<controls::Button>(*form, QStringLiteral("Command4")), Qt::LeftButton);
    QPointer<productinfo::Seihin> first = form->productInfo();
    QVERIFY(QTest::qWaitForWindowExposed(first.data()));
    QTest::mouseMove(first->windowHandle(), first->Btn1a->mapTo(first.data(), QPoint(5, 5)));
    QVERIFY(lit(first->Btn1b));
    first->Btn2b->setBackColor(productinfo::Seihin::kHighlight);

    QVERIFY(first->close()); // the close box
    // Shown again before the old window is gone: a new one all the same.
    QTest::mouseClick(control<controls::Button>(*form, QStringLiteral("Command4")), Qt::LeftButton);
    QPointer<productinfo::Seihin> second = form->productInfo();
    QVERIFY(second && second != first);
    QTRY_VERIFY(!first); // discarded
    QVERIFY(QTest::qWaitForWindowExposed(second.data()));
    QVERIFY(dark(second->Btn1b));
    QVERIFY(dark(second->Btn2b));
    QCOMPARE(desktop::mouseCapture(), nullptr);

    // And after it was gone.
    QVERIFY(second->close());
    QTRY_VERIFY(!form->productInfo());
    QTest::mouseClick(control<controls::Button>(*form, QStringLiteral("Command4")), Qt::LeftButton);
    QVERIFY(form->productInfo());
    QVERIFY(dark(form->productInfo()->Btn1b));
    QVERIFY(dark(form->productInfo()->Btn2b));
    QCOMPARE(form->findChildren<productinfo::Seihin *>().size(), 1);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestSeihin window;
        status |= QTest::qExec(&window, argc, argv);
    }
    {
        TestSeihinFromForm1 fromForm1;
        status |= QTest::qExec(&fromForm1, argc, argv);
    }
    return status;
}

#include "tst_seihin.moc"
