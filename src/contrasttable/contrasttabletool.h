#pragma once

#include "contrasttable/contrasttablehost.h"
#include "contrasttable/contrasttablewindow.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace controls {
class Button;
} // namespace controls

namespace contrasttable {

// The button "コントラスト表…" and the window it opens: one window at a time,
// brought forward again by a second press, made when first asked for and
// gone when closed. The owner tells it of every change of the palette
// (paletteChanged()); the button is placed by the view that shows it.
class ContrastTableTool : public QObject
{
    Q_OBJECT
public:
    // The host outlives the tool; the window opened is owned by `owner`, the
    // main window.
    ContrastTableTool(ContrastTableHost &host, QWidget *owner);
    ~ContrastTableTool() override;

    controls::Button *button() const { return m_button; }
    // The open window, if any.
    ContrastTableWindow *window() const { return m_window; }
    void open();

public Q_SLOTS:
    void paletteChanged();

private:
    ContrastTableHost &m_host;
    QWidget *m_owner;
    controls::Button *m_button;
    QPointer<ContrastTableWindow> m_window;
};

} // namespace contrasttable
