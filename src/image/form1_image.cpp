// Opening the image window from the main window.
#include "main/form1.h"

#include "image/form3.h"
#include "toolkit/button.h"

void Form1::connectImageWindow()
{
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
}

void Form1::Command3_Click()
{
    // Created once; "閉じる" only hides it, so it comes back as it was left.
    if (!m_imageWindow)
        m_imageWindow = new Form3(this);
    // Brought to the front when it is already shown, behind other windows.
    if (m_imageWindow->isVisible()) {
        m_imageWindow->raise();
        m_imageWindow->activateWindow();
    }
    m_imageWindow->show();
}
