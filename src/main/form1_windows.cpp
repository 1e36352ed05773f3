// Opening the other windows from the main window: the hex entry dialog, the
// image window and the product information window.
#include "main/form1.h"

#include "extended/colormanagementtool.h"

#include "main/colormodel.h"

#include "hexentry/form2.h"
#include "image/form3.h"
#include "productinfo/seihin.h"
#include "controls/button.h"
#include "controls/textbox.h"
#include "desktop/windowhints.h"

namespace mainwindow {

void Form1::connectWindows()
{
    connect(Text1, &controls::TextBox::doubleClicked, this, &Form1::Text1_DblClick);
    connect(Text2, &controls::TextBox::doubleClicked, this, &Form1::Text2_DblClick);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &controls::Button::clicked, this, &Form1::Command4_Click);
}

void Form1::Text1_DblClick() { openHexEntry(core::Target::Text); }
void Form1::Text2_DblClick() { openHexEntry(core::Target::Background); }

void Form1::openHexEntry(core::Target target)
{
    m_model->selectTarget(target);
    if (!m_hexEntry)
        m_hexEntry = new hexentry::Form2(this, *m_model);
    m_hexEntry->ColMB = target;
    disableKeepingOwnWindows();
    m_hexEntry->show();
    m_hexEntry->activateWindow();
}

void Form1::disableKeepingOwnWindows()
{
    // Qt disables a widget's child windows with it. The dialog must stay usable,
    // being the only way back, and so must the program's other open windows.
    QList<QWidget *> windows;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isEnabled())
            windows.append(child);
    }
    setEnabled(false);
    for (QWidget *window : windows)
        window->setEnabled(true);
}

void Form1::Command3_Click()
{
    // Created once; "閉じる" only hides it, so it comes back as it was left.
    if (!m_imageWindow) {
        m_imageWindow = new image::Form3(this, *m_model);
        m_imageWindow->setConvertColours(m_colorManagement->converts());
        applySampling();
        connect(m_imageWindow, &image::Form3::picked, this, [this] {
            const pictures::PictureColours &colours = m_imageWindow->pictureColours();
            if (colours.source == pictures::PictureColours::Source::Converted)
                m_colorManagement->showConverted(extended::ColorManagementTool::Origin::Picture,
                                                 colours.description,
                                                 m_model->original(m_model->target()));
            else
                m_colorManagement->showUnconverted();
        });
    }
    // Brought back when it is already shown, behind other windows or iconified.
    if (m_imageWindow->isVisible())
        desktop::restoreWindow(m_imageWindow);
    else
        m_imageWindow->show();
}

void Form1::Command4_Click()
{
    // Its close box discards the window; a closed one may still await its
    // deletion, so only a shown window is brought back.
    if (!m_seihin || !m_seihin->isVisible())
        m_seihin = new productinfo::Seihin(this);
    m_seihin->show();
    m_seihin->raise();
    m_seihin->activateWindow();
}

productinfo::Seihin *Form1::productInfo() const { return m_seihin; }

} // namespace mainwindow
