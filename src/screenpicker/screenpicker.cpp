#include "screenpicker/screenpicker.h"

#include "screenpicker/screencover.h"
#include "desktop/displayprofile.h"
#include "desktop/freememory.h"
#include "desktop/messageboxes.h"
#include "desktop/screencapture.h"
#include "desktop/settings.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>

namespace screenpicker {

namespace {

const QString kZoomKey = QStringLiteral("ScreenPicker/loupeZoom");
const QString kCellsKey = QStringLiteral("ScreenPicker/loupeCells");

} // namespace

ScreenPicker::ScreenPicker(QObject *parent)
    : QObject(parent)
    , m_look(storedLook())
{
    connect(&m_portal, &desktop::PortalColorRequest::picked, this, [this](core::ColorValue c) {
        m_lastProfile.clear(); // the compositor's colour, as it gives it
        m_lastProfileProblem.clear();
        m_lastOriginal.reset();
        end();
        Q_EMIT picked(c);
    });
    connect(&m_portal, &desktop::PortalColorRequest::cancelled, this, [this] {
        end();
        Q_EMIT cancelled();
    });
    connect(&m_portal, &desktop::PortalColorRequest::unavailable, this,
            [this](desktop::PortalColorRequest::Failure failure) {
                // Once the portal was asked, the user may have seen its picker:
                // no screen of ours follows, long after the press.
                if (failure == desktop::PortalColorRequest::Failure::NoPortal)
                    tryNextPath();
                else
                    failLater();
            });
}

ScreenPicker::~ScreenPicker()
{
    // The covers are top-level windows of our own: they go with the picker.
    qDeleteAll(m_covers);
}

QString ScreenPicker::unavailableMessage()
{
    return QStringLiteral("この環境では画面から色を取得できません。");
}

LoupeLook ScreenPicker::storedLook()
{
    LoupeLook look;
    bool ok = false;
    if (const int zoom = desktop::readSetting(kZoomKey).toInt(&ok);
        ok && std::find(kZooms.begin(), kZooms.end(), zoom) != kZooms.end())
        look.zoom = zoom;
    if (const int cells = desktop::readSetting(kCellsKey).toInt(&ok);
        ok && cells % 2 == 1 && cells >= kMinCells && cells <= kMaxCells)
        look.cells = cells;
    return look;
}

void ScreenPicker::setSampling(core::Sampling sampling)
{
    LoupeLook look = m_look;
    look.sampling = sampling;
    m_look = look;
    for (ScreenCover *cover : std::as_const(m_covers))
        cover->setLook(m_look);
}

void ScreenPicker::changeLook(const LoupeLook &look)
{
    if (look == m_look)
        return;
    const bool zoomChanged = look.zoom != m_look.zoom;
    m_look = look;
    for (ScreenCover *cover : std::as_const(m_covers))
        cover->setLook(m_look);
    const bool saved = zoomChanged ? desktop::writeSetting(kZoomKey, QString::number(look.zoom))
                                   : desktop::writeSetting(kCellsKey, QString::number(look.cells));
    if (!saved)
        m_lookUnsaved = true;
}

void ScreenPicker::start(QWidget *mainWindow)
{
    // Not only the disabled button keeps a second start out: run while a
    // pick is on, it would capture our own covers and add a second set.
    if (m_active)
        return;
    m_active = true;
    m_mainWindow = mainWindow;
    m_focus = QApplication::focusWidget();
    Q_EMIT activeChanged(true);
    m_pathsLeft = desktop::screenPickPaths();
    tryNextPath();
}

void ScreenPicker::tryNextPath()
{
    while (!m_pathsLeft.isEmpty()) {
        switch (m_pathsLeft.takeFirst()) {
        case desktop::ScreenPickPath::Portal:
            m_portal.start(desktop::portalParentWindow(m_mainWindow));
            return;
        case desktop::ScreenPickPath::Capture:
            if (startCapture())
                return;
            break;
        }
    }
    failLater();
}

void ScreenPicker::failLater()
{
    // After start() has returned, and after the event that started the pick.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_tellsUnavailable)
                desktop::msgBox(unavailableMessage());
            end();
            Q_EMIT unavailable();
        },
        Qt::QueuedConnection);
}

bool ScreenPicker::startCapture()
{
    // Every screen at once, before anything of ours covers it.
    QList<desktop::ScreenPicture> pictures = desktop::captureScreens();
    if (pictures.isEmpty())
        return false;

    const QPoint pointer = desktop::devicePointerPosition();
    // Read once: the profiles do not change while the screens are frozen.
    const QList<desktop::DisplayProfile> profiles =
        m_convert ? desktop::displayProfiles() : QList<desktop::DisplayProfile>();
    for (desktop::ScreenPicture &picture : pictures) {
        auto *cover = new ScreenCover(std::move(picture));
        cover->setLook(m_look);
        cover->setDisplayProfiles(profiles);
        connect(cover, &ScreenCover::pointerMoved, this,
                [this, cover](QPoint device) { onPointerMoved(cover, device); });
        connect(cover, &ScreenCover::keyPressed, this, &ScreenPicker::onKey);
        connect(cover, &ScreenCover::buttonReleased, this, &ScreenPicker::onButtonReleased);
        connect(cover, &ScreenCover::wheelTurned, this, &ScreenPicker::onWheel);
        m_covers.append(cover);
        if (!m_current && cover->screen().deviceGeometry().contains(pointer))
            m_current = cover;
    }
    if (!m_current) {
        m_current = m_covers.front();
        m_current->setPointer(m_current->screen().deviceGeometry().center()
                              - m_current->screen().deviceGeometry().topLeft());
    } else {
        m_current->setPointer(pointer - m_current->screen().deviceGeometry().topLeft());
    }
    // The keys come to us wherever the focus was: the cover under the pointer
    // takes the keyboard as soon as it is on the screen.
    ScreenCover *keyboard = m_current;
    connect(keyboard, &ScreenCover::exposed, this, [this, keyboard] {
        if (!m_covers.contains(keyboard))
            return;
        keyboard->activateWindow();
        keyboard->setFocus(Qt::OtherFocusReason);
        keyboard->grabKeyboard();
    });
    for (ScreenCover *cover : std::as_const(m_covers))
        cover->present();
    return true;
}

void ScreenPicker::endCapture()
{
    if (QWidget *grabber = QWidget::keyboardGrabber(); grabber && m_covers.contains(grabber))
        grabber->releaseKeyboard();
    for (ScreenCover *cover : std::as_const(m_covers)) {
        // The picture goes now; the window once its own event has ended.
        cover->releasePicture();
        cover->hide();
        // The frozen picture and the window's own backing store, a screen's
        // size each, go back to the system once the window is gone. The
        // backing store is freed after destroyed() is emitted, at the end of
        // the window's destruction, so the memory is handed back on the next
        // turn of the event loop.
        connect(cover, &QObject::destroyed, [] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), &desktop::returnFreedMemory,
                                      Qt::QueuedConnection);
        });
        cover->deleteLater();
    }
    m_covers.clear();
    m_current = nullptr;
    m_pendingMoves.clear();
}

void ScreenPicker::onPointerMoved(ScreenCover *cover, QPoint device)
{
    const QPoint global = cover->screen().deviceGeometry().topLeft() + device;
    if (const qsizetype echo = m_pendingMoves.indexOf(global); echo >= 0) {
        m_pendingMoves.remove(0, echo + 1);
        return;
    }
    m_pendingMoves.clear();
    if (cover != m_current) {
        if (m_current)
            m_current->clearPointer();
        m_current = cover;
    }
    cover->setPointer(device);
}

void ScreenPicker::onKey(int key, Qt::KeyboardModifiers modifiers)
{
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        movePointerBy(QPoint(-step, 0));
        break;
    case Qt::Key_Right:
        movePointerBy(QPoint(step, 0));
        break;
    case Qt::Key_Up:
        movePointerBy(QPoint(0, -step));
        break;
    case Qt::Key_Down:
        movePointerBy(QPoint(0, step));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        take();
        break;
    case Qt::Key_Escape:
        cancel();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many keyboards
        onWheel(1, Qt::NoModifier);
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        onWheel(-1, Qt::NoModifier);
        break;
    default:
        break;
    }
}

void ScreenPicker::onButtonReleased(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        take();
    else if (button == Qt::RightButton)
        cancel();
}

void ScreenPicker::onWheel(int notches, Qt::KeyboardModifiers modifiers)
{
    LoupeLook look = m_look;
    if (modifiers & Qt::ShiftModifier)
        look.cells = steppedCells(look.cells, notches);
    else
        look.zoom = steppedZoom(look.zoom, notches);
    changeLook(look);
}

void ScreenPicker::movePointerBy(QPoint delta)
{
    if (!m_current)
        return;
    // One step is one device pixel, so that every pixel of a high-density
    // screen can be reached; a step may cross onto a neighbouring screen.
    const QPoint from = m_current->screen().deviceGeometry().topLeft() + m_current->devicePointer();
    QPoint to = from + delta;
    ScreenCover *target = nullptr;
    for (ScreenCover *cover : std::as_const(m_covers)) {
        if (cover->screen().deviceGeometry().contains(to)) {
            target = cover;
            break;
        }
    }
    if (!target) {
        target = m_current;
        const QRect area = target->screen().deviceGeometry();
        to = QPoint(std::clamp(to.x(), area.left(), area.right()),
                    std::clamp(to.y(), area.top(), area.bottom()));
    }
    if (to == from)
        return;
    if (target != m_current) {
        m_current->clearPointer();
        m_current = target;
    }
    target->setPointer(to - target->screen().deviceGeometry().topLeft());
    m_pendingMoves.append(to);
    desktop::moveDevicePointer(to);
}

void ScreenPicker::take()
{
    if (!m_current)
        return;
    const core::ColorValue colour = m_current->colourAt(m_current->devicePointer());
    m_lastOriginal = m_current->originalAt(m_current->devicePointer(), colour);
    m_lastProfile = m_current->conversion().description();
    m_lastProfileProblem = m_current->conversion().problem();
    endCapture();
    end();
    Q_EMIT picked(colour);
}

void ScreenPicker::cancel()
{
    endCapture();
    end();
    Q_EMIT cancelled();
}

void ScreenPicker::end()
{
    m_active = false;
    Q_EMIT activeChanged(false);
    if (m_lookUnsaved) {
        m_lookUnsaved = false;
        // After the pick's own signal, so that the colour comes in first.
        QMetaObject::invokeMethod(this, [] {
        desktop::msgBox(QStringLiteral("ルーペの倍率と表示範囲の設定を保存できませんでした。\n\n%1\n\n%2"
                                       "この設定は次に起動するまで使います。")
                            .arg(desktop::settingsFile(), desktop::settingsErrorParagraph()),
                        desktop::kMbWarning);
        }, Qt::QueuedConnection);
    }
    QWidget *control = m_focus ? m_focus.data() : m_mainWindow.data();
    m_focus = nullptr;
    if (control) {
        control->window()->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace screenpicker
