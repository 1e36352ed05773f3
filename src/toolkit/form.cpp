#include "form.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setTitleButtons({});
}

void Form::setTitleButtons(TitleButtons buttons)
{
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

void Form::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), frameGeometry().size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

} // namespace toolkit
