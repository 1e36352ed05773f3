#pragma once

#include "controls.h"
#include "messagerecorder.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "palette/palette.h"
#include "palette/palettefile.h"
#include "controls/button.h"
#include "controls/frame.h"
#include "controls/label.h"
#include "controls/optionbutton.h"
#include "controls/picturebox.h"
#include "controls/scrollbar.h"
#include "controls/shape.h"
#include "controls/textbox.h"
#include "desktop/paths.h"
#include "desktop/timer.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

// The main window's controls, found by their names.
struct Form1Controls
{
    explicit Form1Controls(mainwindow::Form1 &window)
        : form(&window)
    {
        using namespace controls;
using namespace desktop;
        for (int k = 0; k < 3; ++k) {
            Scr[k] = control<ScrollBar>(window, "Scr", k);
            RgbCNo[k] = control<TextBox>(window, "RgbCNo", k);
        }
        for (int k = 3; k < 6; ++k)
            RgbNo[k] = control<Label>(window, "RgbNo", k);
        for (int i = 0; i < 40; ++i) {
            ColPlt[i] = control<PictureBox>(window, "ColPlt", i);
            ColPlt_B[i] = control<Shape>(window, "ColPlt_B", i);
        }
    }

    mainwindow::Form1 *form;
#define TINTELO_CONTROL(type, name) type *name = control<type>(*form, QStringLiteral(#name))
    TINTELO_CONTROL(controls::PictureBox, Col);
    TINTELO_CONTROL(controls::Shape, Mxy);
    TINTELO_CONTROL(controls::PictureBox, PicGr);
    TINTELO_CONTROL(controls::PictureBox, Picture1);
    TINTELO_CONTROL(controls::PictureBox, Picture2);
    TINTELO_CONTROL(controls::Frame, Frame1);
    TINTELO_CONTROL(controls::OptionButton, Option2);
    TINTELO_CONTROL(controls::OptionButton, Option1);
    TINTELO_CONTROL(controls::Label, Label2);
    TINTELO_CONTROL(controls::Label, Label1);
    TINTELO_CONTROL(controls::TextBox, Text1);
    TINTELO_CONTROL(controls::TextBox, Text2);
    TINTELO_CONTROL(controls::PictureBox, Pic1);
    TINTELO_CONTROL(controls::PictureBox, Pic2);
    TINTELO_CONTROL(controls::Button, Command2);
    TINTELO_CONTROL(controls::Button, Command5);
    TINTELO_CONTROL(controls::Button, Command7);
    TINTELO_CONTROL(controls::Button, Command8);
    TINTELO_CONTROL(controls::Frame, Frame2);
    TINTELO_CONTROL(controls::Button, Command1);
    TINTELO_CONTROL(controls::Label, Pic);
    TINTELO_CONTROL(controls::Button, Command4);
    TINTELO_CONTROL(controls::Button, Command3);
    TINTELO_CONTROL(controls::Button, Command6);
    TINTELO_CONTROL(QCheckBox, CK);
    TINTELO_CONTROL(controls::TextBox, Text3);
    TINTELO_CONTROL(desktop::Timer, Timer1);
    TINTELO_CONTROL(desktop::Timer, Timer2);
#undef TINTELO_CONTROL
    std::array<controls::ScrollBar *, 3> Scr{};
    std::array<controls::TextBox *, 3> RgbCNo{};
    std::array<controls::Label *, 6> RgbNo{};
    std::array<controls::PictureBox *, 40> ColPlt{};
    std::array<controls::Shape *, 40> ColPlt_B{};

    const mainwindow::ColorModel &model() const { return form->colorModel(); }
    const mainwindow::ColorState &state() const { return form->colorModel().state(); }
    const mainwindow::HueState &hue() const { return form->hueState(); }
};

// Folders of the test's own: the settings (XDG_CONFIG_HOME), the program's
// folder and the user's data folder, so that no case reads what another wrote.
struct Form1Folders
{
    QTemporaryDir settings;
    QTemporaryDir program;
    QTemporaryDir userData;
    desktop::FolderOverride folders{program.path(), userData.path()};

    Form1Folders() { qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit()); }
    bool isValid() const { return settings.isValid() && program.isValid() && userData.isValid(); }
};

// A shown main window and a recorder that answers its message boxes.
struct Form1Fixture
{
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<mainwindow::Form1> form;
    std::unique_ptr<Form1Controls> ui;

    void start()
    {
        messages = std::make_unique<MessageRecorder>();
        form = std::make_unique<mainwindow::Form1>();
        ui = std::make_unique<Form1Controls>(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void stop()
    {
        ui.reset();
        form.reset();
        messages.reset();
    }

    QList<int> bars() const
    {
        return {ui->Scr[0]->value(), ui->Scr[1]->value(), ui->Scr[2]->value()};
    }
    QStringList boxes() const
    {
        return {ui->RgbCNo[0]->text(), ui->RgbCNo[1]->text(), ui->RgbCNo[2]->text()};
    }
    // What a swatch shows: its drawing's first interior pixel.
    static core::ColorValue shown(const controls::PictureBox *swatch) { return swatch->point(0, 0); }
    core::ColorValue previewFore() const { return ui->Pic->foreColor(); }
    core::ColorValue previewBack() const { return ui->Pic->backColor(); }

    // The palette: what each slot shows, the value it holds, and the colour
    // of its selection frame.
    QList<int> shownSlots() const
    {
        QList<int> colours;
        for (const controls::PictureBox *slot : ui->ColPlt)
            colours << shown(slot);
        return colours;
    }
    QList<int> slotValues() const
    {
        QList<int> values;
        for (int i = 0; i < palette::kSlots; ++i)
            values << form->userPalette().slotValue(i);
        return values;
    }
    QList<int> frames() const
    {
        QList<int> colours;
        for (const controls::Shape *frame : ui->ColPlt_B)
            colours << frame->borderColor();
        return colours;
    }
    // Frames as they should be with slot selected: black there, grey elsewhere.
    static QList<int> framesSelecting(int slot)
    {
        QList<int> colours(palette::kSlots, palette::kSlotGrey);
        colours[slot] = 0;
        return colours;
    }
};
