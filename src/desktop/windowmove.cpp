#include "desktop/windowmove.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace desktop {

namespace {

// Moves a window with the pointer from a press until the left button is
// released, where the platform cannot move it itself. It sits on the window,
// which gets the moves and the release of its own press.
class PointerFollower : public QObject
{
public:
    PointerFollower(QWidget *window, QPoint pointer)
        : QObject(window)
        , m_window(window)
        , m_offset(pointer - window->pos())
    {
        setObjectName(name());
        window->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("windowMoveFollower"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                finish();
                return false;
            }
            m_window->move(mouse->globalPosition().toPoint() - m_offset);
            return true; // the window's own move handling sits out the drag
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                finish();
            return false;
        case QEvent::Hide:
            finish();
            return false;
        default:
            return false;
        }
    }

private:
    void finish()
    {
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QWidget *m_window;
    QPoint m_offset;
};

} // namespace

void startWindowMove(QWidget *w, QPoint pressedAt)
{
    if (!w)
        return;
    QWidget *window = w->window();
    if (const auto &responder = WindowMoveResponder::current()) {
        responder(window);
        return;
    }
    if (QWindow *handle = window->windowHandle(); handle && handle->startSystemMove())
        return;
    if (!window->findChild<QObject *>(PointerFollower::name(), Qt::FindDirectChildrenOnly))
        new PointerFollower(window, pressedAt);
}

} // namespace desktop
