#include "form.h"

#include "twips.h"
#include "windowhints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace toolkit {

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setTitleButtons({});
}

void Form::setTitleButtons(TitleButtons buttons)
{
    m_buttons = buttons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (buttons.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

bool Form::setBackColor(ColorValue value) { return toolkit::setBackColor(this, value); }

void Form::setOuterSizeTwips(double width, double height)
{
    const double border = 2.0 * kBorderPixels * kTwipsPerPixel;
    const double caption = kCaptionPixels * kTwipsPerPixel;
    setFixedSize(twipsToPixels(width - border), twipsToPixels(height - border - caption));
}

void Form::centre()
{
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft()); // a window's position is its frame's
    }
}

void Form::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        centre();
        if (QWindow *handle = windowHandle()) {
            m_centreWhenExposed = true;
            handle->installEventFilter(this);
        }
    }
    if (!m_buttons.controlBox && !m_buttons.minimize && !m_buttons.maximize)
        setTitleOnlyHints(this);
    QWidget::showEvent(event);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = windowHandle();
    if (m_centreWhenExposed && watched == handle && event->type() == QEvent::Expose
        && handle->isExposed()) {
        // Once; without a manager there is no frame, and the window stays.
        m_centreWhenExposed = false;
        handle->removeEventFilter(this);
        if (frameGeometry().size() != size())
            centre();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace toolkit
