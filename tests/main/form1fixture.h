#pragma once

#include "messagerecorder.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "toolkit/button.h"
#include "toolkit/label.h"
#include "toolkit/optionbutton.h"
#include "toolkit/picturebox.h"
#include "toolkit/scrollbar.h"
#include "toolkit/textbox.h"
#include "toolkit/timer.h"

#include <QTest>

#include <memory>

// A shown main window and a recorder that answers its message boxes.
struct Form1Fixture
{
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<Form1> form;

    void start()
    {
        messages = std::make_unique<MessageRecorder>();
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void stop()
    {
        form.reset();
        messages.reset();
    }

    QList<int> bars() const
    {
        return {form->Scr[0]->value(), form->Scr[1]->value(), form->Scr[2]->value()};
    }
    QStringList boxes() const
    {
        return {form->RgbCNo[0]->text(), form->RgbCNo[1]->text(), form->RgbCNo[2]->text()};
    }
    // What a swatch shows: its drawing's first interior pixel.
    static core::ColorValue shown(const toolkit::PictureBox *swatch) { return swatch->point(0, 0); }
    core::ColorValue previewFore() const { return form->Pic->foreColor(); }
    core::ColorValue previewBack() const { return form->Pic->backColor(); }
};
