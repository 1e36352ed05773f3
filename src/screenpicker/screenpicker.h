#pragma once

#include "core/areasample.h"
#include "core/colorvalue.h"
#include "screenpicker/loupe.h"
#include "desktop/colorportal.h"
#include "desktop/screenpickpath.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace screenpicker {

class ScreenCover;

// Picks one colour from anywhere on the screen, by the path the session offers
// (desktop::screenPickPaths()): on X11 over frozen pictures of every screen
// with a loupe, on Wayland through the desktop portal. Where no path serves,
// it tells the user so in a message box itself and then reports unavailable().
//
// Exactly one of picked(), cancelled() and unavailable() follows each start()
// that was not ignored, always after start() has returned; keyboard focus is
// back by then on the control that had it at the start (or on the main window
// when that control is gone). activeChanged() tells when a pick begins and
// ends; the end comes before the focus goes back, so that a control disabled
// during the pick can take it again.
class ScreenPicker : public QObject
{
    Q_OBJECT
public:
    explicit ScreenPicker(QObject *parent = nullptr);
    ~ScreenPicker() override;

    // The message shown where no path serves.
    static QString unavailableMessage();

    // Starts a pick for the main window (the portal's parent window, and the
    // window that gets the focus back). Returns at once; ignored while a pick
    // is on.
    void start(QWidget *mainWindow);
    bool isActive() const { return m_active; }

    // Whether a pick through a display profile is converted to sRGB (on unless
    // the user turns it off); off, the screen's own value is taken.
    void setConvertColours(bool on) { m_convert = on; }
    bool convertsColours() const { return m_convert; }
    // The description of the display profile the last colour picked was
    // converted from; empty when it was taken as the screen holds it.
    const QString &lastProfile() const { return m_lastProfile; }
    // Why the display profile where the last colour was picked could not be
    // used (Japanese, one sentence), the colour then taken as the screen
    // holds it; empty when there was none or it was used.
    const QString &lastProfileProblem() const { return m_lastProfileProblem; }
    // The colour last picked before it was fitted into sRGB, where the
    // display's profile gave one outside sRGB or finer than 8 bits.
    const std::optional<core::WideColor> &lastOriginal() const { return m_lastOriginal; }

    // How an X11 pick reads the screen: the pixel under the pointer, or the
    // mean or median of a square around it (the loupe frames it). The
    // portal gives one pixel whatever this says.
    void setSampling(core::Sampling sampling);
    core::Sampling sampling() const { return m_look.sampling; }
    // The loupe's magnification and cell count, which the wheel (Shift: the
    // cells) and + and - change during a pick; kept in the settings.
    const LoupeLook &look() const { return m_look; }
    // The stored magnification and cell count, or the defaults.
    static LoupeLook storedLook();

    // Off, no message box tells that no path serves: the caller (the command
    // line, which has no window) says so itself on unavailable().
    void setTellsUnavailable(bool on) { m_tellsUnavailable = on; }

    // How long the portal may take to answer (60 s unless tests shorten it).
    void setPortalTimeout(int milliseconds) { m_portal.setTimeout(milliseconds); }

    // The windows covering the screens while an X11 pick is on, in Qt's order of
    // screens; empty otherwise.
    const QList<ScreenCover *> &covers() const { return m_covers; }

Q_SIGNALS:
    void picked(core::ColorValue colour);
    void cancelled();
    void unavailable();
    void activeChanged(bool active);

private:
    void tryNextPath();
    bool startCapture();
    void endCapture();
    void onPointerMoved(ScreenCover *cover, QPoint device);
    void onKey(int key, Qt::KeyboardModifiers modifiers);
    void onButtonReleased(Qt::MouseButton button);
    void onWheel(int notches, Qt::KeyboardModifiers modifiers);
    // Shows a new look on every cover, and keeps it for the next pick.
    void changeLook(const LoupeLook &look);
    void movePointerBy(QPoint delta);
    void take();
    void cancel();
    void failLater();
    void end();

    desktop::PortalColorRequest m_portal;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_focus; // the control that had the keyboard at the start
    QList<desktop::ScreenPickPath> m_pathsLeft;
    QList<ScreenCover *> m_covers;
    ScreenCover *m_current = nullptr;
    // Where the arrow keys have sent the pointer and the window system has not
    // yet reported it; reports of these places are echoes, not moves.
    QList<QPoint> m_pendingMoves;
    bool m_active = false;
    bool m_convert = true;
    bool m_tellsUnavailable = true;
    LoupeLook m_look;
    bool m_lookUnsaved = false; // told once the pick is over, not over the covers
    QString m_lastProfile;
    QString m_lastProfileProblem;
    std::optional<core::WideColor> m_lastOriginal;
};

} // namespace screenpicker
