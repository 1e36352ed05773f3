#include "contrasttable/contrasttabletool.h"

#include "contrasttable/contrasttablewindow.h"

#include "controls/accessible.h"
#include "controls/button.h"

namespace contrasttable {

ContrastTableTool::ContrastTableTool(ContrastTableHost &host, QWidget *owner)
    : QObject(owner)
    , m_host(host)
    , m_owner(owner)
    , m_button(controls::named(new controls::Button(QStringLiteral("コントラスト表…"), owner),
                               QStringLiteral("ContrastTableButton"), QStringLiteral("コントラスト表…")))
{
    m_button->setToolTip(QStringLiteral("パレットの色どうしのコントラスト比を表で見ます"));
    m_button->hide();
    connect(m_button, &QPushButton::clicked, this, &ContrastTableTool::open);
}

ContrastTableTool::~ContrastTableTool() = default;

void ContrastTableTool::open()
{
    if (!m_window) {
        m_window = new ContrastTableWindow(m_host, m_owner);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void ContrastTableTool::paletteChanged()
{
    if (m_window)
        m_window->paletteChanged();
}

} // namespace contrasttable
