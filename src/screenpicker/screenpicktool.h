#pragma once

#include <QObject>

class QWidget;

namespace controls {
class Button;
} // namespace controls

namespace screenpicker {

class ScreenPicker;
class ScreenPickHost;

// The screen pick as one unit: the button "画面から取得" (and Ctrl+Shift+C on the
// main window while the button is shown) and the pick it starts.
// A colour off the screen goes to the host; a cancel changes nothing, and
// where no pick is possible the picker has said so. The window that shows the
// button places it.
class ScreenPickTool : public QObject
{
    Q_OBJECT
public:
    // mainWindow: the portal's parent window and the window the focus goes
    // back to; it and the host outlive the tool.
    ScreenPickTool(ScreenPickHost &host, QWidget *mainWindow, QObject *parent);

    controls::Button *button() const { return m_button; }
    ScreenPicker &picker() const { return *m_picker; }

private:
    void ScreenPick_Click();

    ScreenPickHost &m_host;
    QWidget *m_mainWindow;
    controls::Button *m_button;
    ScreenPicker *m_picker;
};

} // namespace screenpicker
