// Opening the hex entry dialog from the main window.
#include "main/form1.h"

#include "hexentry/form2.h"
#include "main/colormodel.h"
#include "toolkit/optionbutton.h"
#include "toolkit/textbox.h"

void Form1::connectHexEntry()
{
    connect(Text1, &toolkit::TextBox::doubleClicked, this, &Form1::Text1_DblClick);
    connect(Text2, &toolkit::TextBox::doubleClicked, this, &Form1::Text2_DblClick);
}

void Form1::Text1_DblClick() { openHexEntry(core::Target::Text); }
void Form1::Text2_DblClick() { openHexEntry(core::Target::Background); }

void Form1::openHexEntry(core::Target target)
{
    m_model->selectTarget(target);
    if (!m_hexEntry)
        m_hexEntry = new Form2(this);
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
