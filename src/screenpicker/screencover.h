#pragma once

#include "core/colorvalue.h"
#include "desktop/screencapture.h"

#include <QWidget>

namespace screenpicker {

// A borderless window over one whole screen that shows the screen's frozen
// picture with a crosshair pointer, and the loupe where the pointer is. It
// reports what the pointer and the keys do; ScreenPicker decides.
class ScreenCover : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenCover(desktop::ScreenPicture screen);

    const desktop::ScreenPicture &screen() const { return m_screen; }

    // The pointer's device pixel on this screen; the loupe shows it.
    void setPointer(QPoint device);
    // The pointer has gone to another screen: no loupe here.
    void clearPointer();
    bool hasPointer() const { return m_hasPointer; }
    QPoint devicePointer() const { return m_device; }
    // Where the loupe is, in the window's logical pixels; empty when none.
    QRect loupeRect() const { return m_hasPointer ? m_loupe : QRect(); }

    core::ColorValue colourAt(QPoint device) const;
    // Drops the picture at once, ahead of the window's deferred deletion.
    void releasePicture();

Q_SIGNALS:
    void pointerMoved(QPoint device);
    void buttonReleased(Qt::MouseButton button);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The window system shows the window: it can take the keyboard now.
    void exposed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPoint toDevice(QPointF logical) const;

    desktop::ScreenPicture m_screen;
    QPoint m_device;
    QRect m_loupe;
    bool m_hasPointer = false;
    bool m_exposed = false;
};

} // namespace screenpicker
