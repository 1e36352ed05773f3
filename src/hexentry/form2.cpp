#include "hexentry/form2.h"

#include "core/colorvalue.h"
#include "controls/colors.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "desktop/fonts.h"
#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "controls/textbox.h"
#include "controls/twips.h"
#include "desktop/windowhints.h"

#include <QCloseEvent>

namespace hexentry {

using namespace controls;
using namespace desktop;

namespace {

const QString kDesignCode = QStringLiteral("000000");

} // namespace

Form2::Form2(QWidget *main, hexentry::HexEntryHost &host)
    : controls::Form(main)
    , m_main(main)
    , m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    Form_Load();
    // The window manager may still activate the disabled main window (a click
    // on it); the keyboard then belongs to the dialog, as the only way on.
    main->installEventFilter(this);
}

void Form2::buildControls()
{
    setObjectName(QStringLiteral("Form2"));
    setCaption(QStringLiteral("数値の入力"));
    setTitleButtons({.controlBox = false, .minimize = false, .maximize = false});
    // A dialog to the window manager, so that it is kept above the main window.
    setWindowFlags(windowFlags() | Qt::Dialog);
    setBackColor(kLightGrey);
    setFont(designFont(kGothic, 9));
    // The design size, until the load reduces the window.
    setOuterSizeTwips(5055, 2745);

    Label1 = named(new Label(QStringLiteral("#"), this), QStringLiteral("Label1"),
                   QStringLiteral("コードの記号"));
    placeTwips(Label1, 120, 160, 255, 255);
    Label1->setTransparent(true);
    Label1->setFont(designFont(kGothic, 12));

    Text1 = named(new TextBox(this), QStringLiteral("Text1"), QStringLiteral("カラーコード"));
    placeTwips(Text1, 270, 120, 975, 330);
    Text1->setText(kDesignCode);
    m_code = kDesignCode;
    connect(Text1, &TextBox::changed, this, [this](const QString &text) { m_code = text; });
    Text1->setMaxLength(6);
    Text1->setFont(designFont(kGothic, 11.25));

    Command1 = named(new Button(QStringLiteral("入 力"), this), QStringLiteral("Command1"),
                     QStringLiteral("入 力"));
    placeTwips(Command1, 1440, 120, 975, 375);
    Command2 = named(new Button(QStringLiteral("キャンセル"), this), QStringLiteral("Command2"),
                     QStringLiteral("キャンセル"));
    placeTwips(Command2, 2880, 120, 1215, 375);

    const QString splitNames[3] = {QStringLiteral("赤の値"), QStringLiteral("緑の値"),
                                   QStringLiteral("青の値")};
    for (int k = 0; k < 3; ++k) {
        auto *box = named(new TextBox(this), QStringLiteral("Text2(%1)").arg(k), splitNames[k]);
        placeTwips(box, 480, 1320 + 240 * k, 855, 270);
        box->setText(QStringLiteral("Text2"));
        // Never seen, so neither the keyboard nor a screen reader may wander
        // into them.
        box->setFocusPolicy(Qt::NoFocus);
        setAccessibleHidden(box);
        Text2[k] = box;
    }

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

void Form2::Form_Load() { setOuterSizeTwips(4020, 1050); }

void Form2::showEvent(QShowEvent *event)
{
    controls::Form::showEvent(event);
    // The dialog opens with the code selected in its field: typing replaces it.
    Text1->setFocus();
    Text1->selectAll();
}

bool Form2::HexSplit()
{
    const core::CodeValues values = core::ReadCode(m_code);
    for (int k = 0; k < 3; ++k) {
        if (!values[k])
            return false;
        Text2[k]->setText(QString::number(*values[k]));
    }
    return true;
}

void Form2::Command1_Click()
{
    if (m_code.isEmpty()) {
        msgBox(QStringLiteral("数値を入力してください。"), kMbOk, QStringLiteral("エラー"));
        Text1->setFocus();
        return;
    }
    if (!HexSplit()) {
        msgBox(QStringLiteral("数値を変換できない文字列が含まれています。"), kMbOk,
               QStringLiteral("エラー"));
        Text1->setText(kDesignCode);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    // Written as typed: the main window's field parses it on its own timer.
    m_host.enterCode(ColMB, m_code);
    m_main->setEnabled(true);
    close();
}

void Form2::Command2_Click()
{
    m_main->setEnabled(true);
    close();
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    // The main window is disabled while the dialog is open: activating it or
    // pressing on it brings the dialog back, also from behind or iconified
    // (some managers iconify a dialog apart from its main window).
    if (watched == m_main && !m_main->isEnabled() && isVisible()
        && (event->type() == QEvent::WindowActivate || event->type() == QEvent::MouseButtonPress))
        desktop::restoreWindow(this);
    return controls::Form::eventFilter(watched, event);
}

void Form2::closeEvent(QCloseEvent *event)
{
    m_main->setEnabled(true);
    controls::Form::closeEvent(event);
}

} // namespace hexentry
