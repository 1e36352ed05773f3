#include "screenpicker/screenpicktool.h"

#include "screenpicker/screenpickhost.h"
#include "screenpicker/screenpicker.h"

#include "controls/accessible.h"
#include "controls/button.h"

#include <QShortcut>

namespace screenpicker {

ScreenPickTool::ScreenPickTool(ScreenPickHost &host, QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_mainWindow(mainWindow)
    // Parented by the window that places it.
    , m_button(controls::named(new controls::Button(QStringLiteral("画面から取得")),
                               QStringLiteral("ScreenPick"), QStringLiteral("画面から取得")))
    , m_picker(new ScreenPicker(this))
{
    connect(m_picker, &ScreenPicker::picked, this,
            [this](core::ColorValue colour) { m_host.applyColor(colour, m_picker->lastOriginal()); });
    // While a pick is on, a second press could only be ignored: the button
    // says so by being off, and is back before the focus returns to it.
    connect(m_picker, &ScreenPicker::activeChanged, m_button,
            [this](bool active) { m_button->setEnabled(!active); });
    connect(m_button, &controls::Button::clicked, this, &ScreenPickTool::ScreenPick_Click);
    // The key that starts an element picker in browsers' developer tools; it
    // does what the button does, while the button is there to press.
    m_button->setToolTip(QStringLiteral("画面から取得 (Ctrl+Shift+C)"));
    auto *keys = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), mainWindow);
    keys->setContext(Qt::WindowShortcut);
    connect(keys, &QShortcut::activated, this, [this] {
        if (m_button->isVisibleTo(m_mainWindow) && m_button->isEnabled())
            ScreenPick_Click();
    });
}

void ScreenPickTool::ScreenPick_Click() { m_picker->start(m_mainWindow); }

} // namespace screenpicker
