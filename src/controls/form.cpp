#include "controls/form.h"

#include "controls/accessible.h"
#include "controls/twips.h"
#include "desktop/windowhints.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace controls {

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Before anything of the window is asked for: Qt keeps the first answer.
    installAccessibility();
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

bool Form::setBackColor(ColorValue value) { return controls::setBackColor(this, value); }

void Form::setOuterSizeTwips(double width, double height)
{
    const double border = 2.0 * kBorderPixels * kTwipsPerPixel;
    const double caption = kCaptionPixels * kTwipsPerPixel;
    setFixedSize(twipsToPixels(width - border), twipsToPixels(height - border - caption));
}

Form::~Form() { desktop::unwatchReportedFrame(this); }

QMargins Form::frameMargins() const
{
    // The frame as the window manager reports it, when it does: Qt's own idea
    // of the frame can lag behind the manager's at the first show.
    if (const std::optional<QMargins> reported = desktop::reportedFrame(this)) {
        // Reported in the screen's pixels; the window is placed in logical ones.
        const qreal ratio = devicePixelRatioF();
        auto logical = [ratio](int device) { return int(std::ceil(device / ratio)); };
        return QMargins(logical(reported->left()), logical(reported->top()),
                        logical(reported->right()), logical(reported->bottom()));
    }
    const QRect known = frameGeometry();
    return QMargins(geometry().left() - known.left(), geometry().top() - known.top(),
                    known.right() - geometry().right(), known.bottom() - geometry().bottom());
}

void Form::placeFrame(const QRect &frame, const QMargins &margins)
{
    // Placed by its client area, so that nothing depends on what Qt knows of
    // the frame at this moment.
    m_placedAt = frame.topLeft() + QPoint(margins.left(), margins.top());
    if (m_placedAt != geometry().topLeft())
        setGeometry(QRect(m_placedAt, size()));
}

void Form::centre()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = frameMargins();
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(), size().grownBy(margins));
    frame.moveCenter(area.center());
    // A window larger than the work area keeps its title bar on it.
    frame.moveTopLeft(QPoint(std::max(frame.left(), area.left()), std::max(frame.top(), area.top())));
    placeFrame(frame, margins);
}

void Form::keepInWorkArea()
{
    QScreen *screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QMargins margins = frameMargins();
    const QRect area = screen->availableGeometry();
    QRect frame = geometry().marginsAdded(margins);
    if (frame.bottom() <= area.bottom())
        return;
    // Placed by the program now: a report of the frame that comes later must
    // not centre it again (the centring takes the window for unmoved while it
    // stands where it was last placed).
    if (m_centreWhenFramed) {
        m_centreWhenFramed = false;
        desktop::unwatchReportedFrame(this);
    }
    frame.moveTop(std::max(area.top(), frame.top() - (frame.bottom() - area.bottom())));
    placeFrame(frame, margins);
}

void Form::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        centre();
        // A window manager frames the window once it is mapped, after this
        // show, and may change the frame while it takes the window in: each
        // report centres the window again, until it is moved.
        m_centreWhenFramed = desktop::watchReportedFrame(this, [this] { centreWhenFramed(); });
        if (!m_centreWhenFramed) {
            // Without X there are no reports; the first exposure is the moment
            // a frame, if any, is known.
            if (QWindow *handle = windowHandle()) {
                m_centreWhenExposed = true;
                handle->installEventFilter(this);
            }
        }
    }
    if (!m_buttons.controlBox && !m_buttons.minimize && !m_buttons.maximize)
        desktop::setTitleOnlyHints(this);
    QWidget::showEvent(event);
}

void Form::centreWhenFramed()
{
    if (!m_centreWhenFramed)
        return;
    if (geometry().topLeft() != m_placedAt) { // moved by the user or the program
        m_centreWhenFramed = false;
        desktop::unwatchReportedFrame(this);
        return;
    }
    centre();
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

} // namespace controls
