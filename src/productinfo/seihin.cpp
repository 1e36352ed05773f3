#include "productinfo/seihin.h"

#include "resources/pictures/addresses.h"
#include "resources/pictures/pictures.h"
#include "desktop/clipboard.h"
#include "desktop/messageboxes.h"
#include "desktop/openaddress.h"
#include "desktop/fonts.h"
#include "controls/accessible.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/line.h"
#include "desktop/mousecapture.h"
#include "controls/picturebox.h"
#include "controls/twips.h"
#include "desktop/windowmove.h"

#include <QMouseEvent>

namespace productinfo {

using namespace controls;
using namespace desktop;

namespace {

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlack = 0x000000;
constexpr ColorValue kGrey = 0x707070; // 112, 112, 112

// Object name for the program and the tests, accessible name for screen readers.
template<typename T>
T *named(T *control, const char *name, const QString &accessibleName)
{
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    return control;
}

// White text on the window, aligned to the top as the design measures it. A
// press on a label is the label's, which has no handler: it does not reach the
// window and so does not move it.
Label *makeLabel(QWidget *parent, const char *name, const QString &caption, double left,
                 double top, double width, double height)
{
    auto *label = named(new Label(caption, parent), name, caption);
    label->setTransparent(true);
    label->setForeColor(kWhite);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_NoMousePropagation);
    placeTwips(label, left, top, width, height);
    return label;
}

// A link's frame and, inside it, the link's picture; both measure in pixels.
PictureBox *makeFrame(QWidget *parent, const char *name, const QString &accessibleName,
                      double left, double top, double width, double height)
{
    auto *frame = named(new PictureBox(parent, PictureBox::Border::None), name, accessibleName);
    frame->setScale(PictureBox::Scale::Pixels);
    placeTwips(frame, left, top, width, height);
    frame->setBackColor(Seihin::kHighlight);
    return frame;
}

// Named by what it opens, its address as description, as the picture shows it;
// a link to a screen reader, whose press opens it as a click does.
PictureBox *makeLink(PictureBox *frame, const char *name, const QString &accessibleName,
                     const char *address, double width, QImage picture,
                     std::function<void()> open)
{
    auto *link = new PictureBox(frame, PictureBox::Border::None);
    // Before anything asks for its accessible interface, which is then kept.
    setAccessibleLink(link, std::move(open));
    link->setObjectName(QLatin1String(name));
    link->setAccessibleName(accessibleName);
    link->setAccessibleDescription(QLatin1String(address));
    link->setScale(PictureBox::Scale::Pixels);
    placeTwips(link, 150, 30, width, 240);
    link->setAutoSize(true);
    link->setPicture(std::move(picture));
    return link;
}

} // namespace

Seihin::Seihin(QWidget *parent)
    : Form(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    connect(Btn1a, &PictureBox::mouseMove, this, &Seihin::Btn1a_MouseMove);
    connect(Btn2a, &PictureBox::mouseMove, this, &Seihin::Btn2a_MouseMove);
    connect(Btn1a, &PictureBox::clicked, this, &Seihin::Btn1a_Click);
    connect(Btn2a, &PictureBox::clicked, this, &Seihin::Btn2a_Click);

    Form_Load();
}

Seihin::~Seihin() = default;

void Seihin::buildControls()
{
    setObjectName(QStringLiteral("Seihin"));
    setCaption(QStringLiteral("製品情報"));
    setTitleButtons({.controlBox = true, .minimize = false, .maximize = false});
    setBackColor(kBackColor);
    setFont(designFont(kGothic, 9.75));
    setMouseTracking(true);
    // The design's client area, until the load step sets the window's size.
    setFixedSize(twipsToPixels(5925), twipsToPixels(2655));

    Image1 = named(new Image(this), "Image1", QStringLiteral("プログラムのアイコン"));
    Image1->setStretch(true);
    placeTwips(Image1, 240, 120, 765, 765);
    Image1->setPicture(resources::programIconImage(Image1->size()));

    Label1 = makeLabel(this, "Label1", QStringLiteral("Tintelo"), 1200, 150, 5280, 300);
    Label1->setFont(designFont(kGothic, 15));
    Label2 = makeLabel(this, "Label2", QStringLiteral("Version 3.000\u3000Rev.1"), 1200, 480, 3255,
                       195);
    Label5 = makeLabel(this, "Label5", QStringLiteral("© 2026 Tintelo project"), 1140, 720, 4560,
                       165);
    Label5->setFont(designFont(kGothic, 8.25));
    Label3 = makeLabel(this, "Label3", QStringLiteral("[TNT-0300]"), 4740, 900, 990, 180);
    Label3->setFont(designFont(kGothic, 9));

    // A two-tone rule under the title block: black with grey a pixel below.
    Line2 = named(new Line(this), "Line2", QStringLiteral("区切り線"));
    Line2->setEndsTwips(150, 1125, 5820, 1125);
    Line2->setBorderColor(kBlack);
    Line1 = named(new Line(this), "Line1", QStringLiteral("区切り線の影"));
    Line1->setEndsTwips(150, 1140, 5820, 1140);
    Line1->setBorderColor(kGrey);

    Label12 = makeLabel(this, "Label12", QStringLiteral("製作・著作"), 4440, 1260, 1395, 195);
    Label12->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image2 = named(new Image(this), "Image2", QStringLiteral("製作者のロゴ"));
    placeTwips(Image2, 4560, 1500, 1125, 750);
    Image2->setPicture(resources::makerLogo());

    Label10 = makeLabel(this, "Label10", QStringLiteral("お問い合わせ"), 180, 1320, 1320, 225);
    Btn1b = makeFrame(this, "Btn1b", QStringLiteral("お問い合わせのリンクの枠"), 180, 1560, 3420, 300);
    Btn1a = makeLink(Btn1b, "Btn1a", QStringLiteral("お問い合わせのリンク"), resources::kMakerAddress,
                     3120, resources::linkPicture(1), [this] { Btn1a_Click(); });

    Label4 = makeLabel(this, "Label4", QStringLiteral("本ソフトの専用アドレス"), 180, 2040, 2520, 225);
    Btn2b = makeFrame(this, "Btn2b", QStringLiteral("本ソフトの専用アドレスのリンクの枠"), 180, 2280,
                      4305, 300);
    Btn2a = makeLink(Btn2b, "Btn2a", QStringLiteral("本ソフトの専用アドレスのリンク"),
                     resources::kProgramAddress, 4005, resources::linkPicture(2),
                     [this] { Btn2a_Click(); });
}

ColorValue Seihin::backColor() const { return fromQColor(palette().color(QPalette::Window)); }

void Seihin::Form_Load()
{
    setOuterSizeTwips(6015, 3130);
    Btn1b->setBackColor(backColor());
    Btn2b->setBackColor(backColor());
}

bool Seihin::HoverCheck(PictureBox *TargetObject, int X, int Y)
{
    if (!TargetObject)
        return false;
    const bool inside = X >= 0 && Y >= 0 && X < TargetObject->scaleWidth()
                        && Y < TargetObject->scaleHeight();
    if (inside) {
        if (!mouseCapture())
            setMouseCapture(TargetObject);
        return true;
    }
    releaseMouseCapture();
    return false;
}

namespace {
// Lit or dark; the same colour again would only repaint the frame.
void setFrame(PictureBox *frame, ColorValue colour)
{
    if (frame->backColor() != colour)
        frame->setBackColor(colour);
}
} // namespace

void Seihin::hoverLink(PictureBox *link, PictureBox *frame, double x, double y)
{
    const int X = int(roundHalfEven(x));
    const int Y = int(roundHalfEven(y));
    if (HoverCheck(link, X, Y)) {
        setFrame(frame, kHighlight);
        link->setPointer(Qt::UpArrowCursor);
    } else {
        setFrame(frame, backColor());
        link->setPointer(Qt::ArrowCursor);
    }
}

void Seihin::Btn1a_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double X, double Y)
{
    hoverLink(Btn1a, Btn1b, X, Y);
}

void Seihin::Btn2a_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double X, double Y)
{
    hoverLink(Btn2a, Btn2b, X, Y);
}

void Seihin::openLink(const char *address, PictureBox *frame)
{
    const QString link = QString::fromLatin1(address);
    const bool opened = openAddress(link);
    setFrame(frame, backColor());
    if (opened)
        return;
    // No browser took it: the user gets the address to open by hand.
    const bool copied = clipboard::setText(link);
    msgBox(copied ? QStringLiteral("次のアドレスを開けませんでした。\n%1\n\n"
                                   "アドレスをクリップボードにコピーしました。"
                                   "ブラウザに貼り付けて開いてください。")
                        .arg(link)
                  : QStringLiteral("次のアドレスを開けませんでした。\n%1\n\n"
                                   "ブラウザにこのアドレスを入力して開いてください。")
                        .arg(link),
           kMbWarning);
}

void Seihin::Btn1a_Click() { openLink(resources::kMakerAddress, Btn1b); }

void Seihin::Btn2a_Click() { openLink(resources::kProgramAddress, Btn2b); }

void Seihin::putOutFrames()
{
    setFrame(Btn1b, backColor());
    setFrame(Btn2b, backColor());
}

void Seihin::Form_Click() { putOutFrames(); }

void Seihin::Form_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double, double)
{
    putOutFrames();
}

void Seihin::Form_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, double X, double Y)
{
    if (button != Qt::LeftButton)
        return;
    releaseMouseCapture();
    startWindowMove(this, mapToGlobal(QPointF(X, Y)).toPoint());
}

void Seihin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    Form_MouseDown(event->button(), event->modifiers(), event->position().x(),
                   event->position().y());
}

void Seihin::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove(event->buttons(), event->modifiers(), event->position().x(),
                   event->position().y());
}

void Seihin::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Form_Click();
}

} // namespace productinfo
