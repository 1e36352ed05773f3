#pragma once

#include "core/target.h"
#include "hexentry/hexentryhost.h"
#include "controls/form.h"

#include <QString>

#include <array>

namespace controls {
class Button;
class Label;
class TextBox;
} // namespace controls

namespace hexentry {

// The hex entry dialog: the user types a code for the main window's text or
// background colour. It is opened by a double-click on one of the main window's
// hex fields, with the main window disabled; accepting a code that converts or
// cancelling enables the main window again and closes the dialog, which then
// deletes itself, so each opening starts from "000000".
class Form2 : public controls::Form
{
    Q_OBJECT
public:
    // The dialog is a window of its own with the main window as its parent, so
    // that it stays above the main window and goes with it.
    Form2(QWidget *main, hexentry::HexEntryHost &host);

    controls::Label *Label1 = nullptr;  // "#"
    controls::TextBox *Text1 = nullptr; // the code as typed, at most six characters
    controls::Button *Command1 = nullptr; // "入 力"
    controls::Button *Command2 = nullptr; // "キャンセル"
    // Below the visible part of the window: the pieces' decimal values.
    std::array<controls::TextBox *, 3> Text2{};

    // The main window's field to fill: its Text1 for the text colour, its
    // Text2 for the background colour.
    core::Target ColMB = core::Target::Text;

    // Splits Text1's text into its three pieces and writes their decimal values
    // into Text2(0..2) in turn. False at the first piece that is empty or not
    // one or two ASCII hexadecimal digits; the boxes written before keep their
    // new text.
    bool HexSplit();

    void Command1_Click(); // accept the code
    void Command2_Click(); // cancel

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // However the dialog is closed (also by the window manager, though it has no
    // close box), the main window is not left disabled.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void Form_Load();

    // Text1's text as typed, as its change notifications tell it.
    QString m_code;

    QWidget *m_main;
    hexentry::HexEntryHost &m_host;
};

} // namespace hexentry
