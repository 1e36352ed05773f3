// Opening the product information window from the main window.
#include "main/form1.h"

#include "productinfo/seihin.h"
#include "toolkit/button.h"

void Form1::connectProductInfo()
{
    connect(Command4, &toolkit::Button::clicked, this, &Form1::Command4_Click);
}

void Form1::Command4_Click()
{
    // Its close box discards the window; a closed one may still await its
    // deletion, so only a shown window is brought back.
    if (!m_seihin || !m_seihin->isVisible())
        m_seihin = new Seihin(this);
    m_seihin->show();
    m_seihin->raise();
    m_seihin->activateWindow();
}
