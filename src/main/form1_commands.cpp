// The main window's commands: web-safe rounding, copy, keep on top, end.
#include "main/form1.h"

#include "main/colormodel.h"

#include "core/websafe.h"
#include "controls/button.h"
#include "extended/copyformattool.h"
#include "desktop/endprogram.h"
#include "desktop/keepabove.h"
#include "desktop/messageboxes.h"
#include "desktop/windowhints.h"
#include "controls/textbox.h"
#include "desktop/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPointer>

namespace mainwindow {

void Form1::connectCommands()
{
    connect(Command1, &controls::Button::clicked, this, &Form1::Command1_Click);
    connect(Command2, &controls::Button::clicked, this, &Form1::Command2_Click);
    connect(Command5, &controls::Button::clicked, this, &Form1::Command5_Click);
    connect(CK, &QCheckBox::clicked, this, &Form1::CK_Click);
    connect(Command6, &controls::Button::clicked, this, &Form1::Command6_Click);
}

void Form1::WebSafe()
{
    // All three first: each write below moves a bar, and the bars' change
    // handling rewrites Rm1, Gm1 and Bm1.
    const ColorState &s = m_model->state();
    const int rounded[3] = {core::SafeStep(s.Rm1), core::SafeStep(s.Gm1), core::SafeStep(s.Bm1)};
    // One change of the colour for the whole rounding.
    const ColorModel::Batch batch(*m_model);
    // A web-safe colour is an 8-bit one, also where the code stays.
    m_model->dropOriginal();
    for (int k = 0; k < 3; ++k)
        RgbCNo[k]->setText(QString::number(rounded[k]));
}

void Form1::Command1_Click() { WebSafe(); }

// In the format the extended view chose; by default the code exactly as the
// field shows it, also a lower-case or short one.
void Form1::Command2_Click() { m_copyFormat->copyField(core::Target::Text); }

void Form1::Command5_Click() { m_copyFormat->copyField(core::Target::Background); }

void Form1::CK_Click()
{
    const Qt::CheckState state = CK->checkState();
    if (state == Qt::PartiallyChecked)
        return;
    if (desktop::keepAbove(this, state == Qt::Checked)) {
        m_ownWindowsAbove = state == Qt::Checked;
        keepOwnWindowsAbove(m_ownWindowsAbove);
        return;
    }
    // The window cannot be kept above here, so the mark must not claim it is.
    CK->setCheckState(Qt::Unchecked);
    desktop::msgBox(QStringLiteral("この環境では「前面に表示」を使えません。"));
}

bool Form1::isOwnWindow(const QWidget *widget) const
{
    if (!widget->isWindow() || widget == this)
        return false;
    // Windows and dialogs, not the popups (lists, menus, tips) Qt stacks itself.
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (p == this)
            return true;
    }
    return false;
}

void Form1::keepOwnWindowsAbove(bool above)
{
    // A window kept above hides the program's other windows, which the window
    // manager stacks in the normal layer: they go where it is.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (isOwnWindow(window) && window->isVisible())
            keepAboveThisWindow(window, above);
    }
}

void Form1::keepAboveThisWindow(QWidget *window, bool above)
{
    desktop::keepAbove(window, above);
    // Transient for this window, the manager keeps it above this one within
    // their layer, also when this one is activated again. A dialog Qt made
    // transient stays so.
    if (window->windowType() == Qt::Dialog)
        return;
    // Qt clears the mark of a window of its own kind as it maps it: set once
    // the show under way has run.
    QMetaObject::invokeMethod(
        window,
        [window, owner = QPointer<Form1>(this), above] {
            if (owner && window->isVisible())
                desktop::setTransientFor(window, above ? owner.data() : nullptr);
        },
        Qt::QueuedConnection);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Each of the program's windows as it is shown, before it is mapped: the
    // window manager takes it in already above, or no longer so.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (isOwnWindow(window) && (m_ownWindowsAbove || window->property(kShownAbove).toBool())) {
            window->setProperty(kShownAbove, m_ownWindowsAbove);
            keepAboveThisWindow(window, m_ownWindowsAbove);
        }
    }
    return controls::Form::eventFilter(watched, event);
}

void Form1::Command6_Click() { endNow(); }

void Form1::endNow()
{
    Timer1->setInterval(0);
    Timer2->setInterval(0);
    desktop::endProgram(this, 0);
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    endNow();
}

} // namespace mainwindow
