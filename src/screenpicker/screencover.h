#pragma once

#include "core/colorvalue.h"
#include "desktop/displayprofile.h"
#include "desktop/screencapture.h"
#include "pictures/screenconversion.h"
#include "screenpicker/loupe.h"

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

    // The display profiles of the screens (desktop::displayProfiles()): the
    // colours under the pointer are converted from the one of its place to
    // sRGB. None: the screen's values are taken as they are.
    void setDisplayProfiles(QList<desktop::DisplayProfile> profiles);
    // The conversion that applies where the pointer is.
    const pictures::ScreenConversion &conversion() const { return m_conversion; }

    // How the loupe looks and what a pick samples; a change redraws the loupe
    // at once, where it was and where it is.
    void setLook(const LoupeLook &look);
    const LoupeLook &look() const { return m_look; }

    // The pointer's device pixel on this screen; the loupe shows it.
    void setPointer(QPoint device);
    // The pointer has gone to another screen: no loupe here.
    void clearPointer();
    bool hasPointer() const { return m_hasPointer; }
    QPoint devicePointer() const { return m_device; }
    // Where the loupe is, in the window's logical pixels; empty when none.
    QRect loupeRect() const { return m_hasPointer ? m_loupe : QRect(); }

    // What a pick at a device pixel of this screen takes (the look's
    // sampling), in sRGB through the display profile of its place;
    // screenColourAt(): the one pixel as the screen holds it.
    core::ColorValue colourAt(QPoint device);
    // The colour that pick had before it was fitted into `code`, where the
    // display's profile gave one outside sRGB or finer than 8 bits.
    std::optional<core::WideColor> originalAt(QPoint device, core::ColorValue code);
    core::ColorValue screenColourAt(QPoint device) const;
    // Drops the picture at once, ahead of the window's deferred deletion.
    void releasePicture();

    // Whether the X server draws the frozen picture itself, as the window's
    // background, and the window paints only the loupe over it.
    bool drawnByServer() const { return m_drawnByServer; }

    // Shows the window on top. Where the server draws the picture, the loupe
    // is rendered before the map and drawn right after it, so that the first
    // frame has it, not only the one after the expose's paint.
    void present();

Q_SIGNALS:
    void pointerMoved(QPoint device);
    void buttonReleased(Qt::MouseButton button);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The wheel turned by whole notches (up or away: positive).
    void wheelTurned(int notches, Qt::KeyboardModifiers modifiers);
    // The window system shows the window: it can take the keyboard now.
    void exposed();

protected:
    // None while the X server draws the picture: the loupe goes to the window
    // without the backing store, which would hold a screen's size for nothing.
    QPaintEngine *paintEngine() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPoint toDevice(QPointF logical) const;
    // The loupe drawn onto the window, the places it left shown again.
    void paintOverServer(const QRegion &region);
    // The loupe as the painter would put it over the picture, in device
    // pixels and of the size it is rendered at; *at: its place there.
    QImage renderLoupe(QPoint *at);
    // A place of the loupe it has left, to be shown again.
    void leave(QRect loupe);
    // Sets the conversion for a device pixel of this screen.
    void useProfileAt(QPoint device);

    desktop::ScreenPicture m_screen;
    QList<desktop::DisplayProfile> m_profiles;
    pictures::ScreenConversion m_conversion;
    QPoint m_device;
    QRect m_loupe;
    LoupeLook m_look;
    int m_wheelRest = 0; // eighths of a degree short of a whole notch
    bool m_hasPointer = false;
    bool m_exposed = false;
    bool m_drawnByServer = false;
    QRegion m_left; // logical: where the loupe was and the picture is to show again
};

} // namespace screenpicker
