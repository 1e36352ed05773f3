#include "extended/swaptool.h"

#include "extended/swaphost.h"

#include "controls/accessible.h"
#include "controls/button.h"

namespace extended {

SwapTool::SwapTool(SwapHost &host, QWidget *parent)
    : QObject(parent)
    , m_host(host)
    , m_button(controls::named(new controls::Button(QStringLiteral("入れ替え"), parent),
                               QStringLiteral("Swap"), QStringLiteral("文字色と背景色を入れ替え")))
{
    m_button->setToolTip(QStringLiteral("文字色と背景色を入れ替えます"));
    m_button->hide();
    connect(m_button, &QPushButton::clicked, this, [this] { m_host.swapColors(); });
}

} // namespace extended
