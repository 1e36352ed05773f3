// The extended view's tools row: a colour picked off the screen, the format
// of the "COPY" buttons, the pair as CSS, and the palette's export and import.
#include "main/form1.h"

#include <QCheckBox>

#include "main/colormodel.h"

#include "core/copyformat.h"
#include "extended/extendedview.h"
#include "screenpicker/screenpicker.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/frame.h"
#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "desktop/settings.h"
#include "controls/textbox.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

controls::Button *makeTool(const char *name, const QString &caption)
{
    return controls::named(new controls::Button(caption), QLatin1String(name), caption);
}

} // namespace

void Form1::buildTools()
{
    using Tool = ExtendedView::Tool;

    ScreenPick = makeTool("ScreenPick", QStringLiteral("画面から取得"));
    m_extended->placeTool(ScreenPick, Tool::ScreenPicker);
    m_screenPicker = new screenpicker::ScreenPicker(this);
    // A colour off the screen comes in as a palette slot's does; a cancel
    // changes nothing, and where no pick is possible the picker has said so.
    connect(m_screenPicker, &screenpicker::ScreenPicker::picked, this, &Form1::applyColor);
    // While a pick is on, a second press could only be ignored: the button
    // says so by being off, and is back before the focus returns to it.
    connect(m_screenPicker, &screenpicker::ScreenPicker::activeChanged, ScreenPick,
            [this](bool active) { ScreenPick->setEnabled(!active); });
    connect(ScreenPick, &controls::Button::clicked, this, &Form1::ScreenPick_Click);

    const QString formatCaption = QStringLiteral("コピー形式");
    CopyFormatLabel = controls::named(new controls::Label(formatCaption), QStringLiteral("CopyFormatLabel"),
                            formatCaption);
    CopyFormatLabel->setTransparent(true);
    m_extended->placeTool(CopyFormatLabel, Tool::CopyFormatLabel);
    // On Linux a combo box is named by its current text; the label, its buddy,
    // is what names it to a screen reader.
    CopyFormat = controls::named(new QComboBox, QStringLiteral("CopyFormat"), formatCaption);
    for (const core::CopyFormat format : core::kCopyFormats)
        CopyFormat->addItem(core::CopyFormatCaption(format));
    CopyFormat->setCurrentIndex(desktop::copyFormatIndex(int(core::kCopyFormats.size())));
    CopyFormatLabel->setBuddy(CopyFormat);
    m_extended->placeTool(CopyFormat, Tool::CopyFormat);
    // Only the user's choice is stored, not the one read at start-up.
    connect(CopyFormat, &QComboBox::activated, this, &Form1::CopyFormat_Click);

    CopyCss = makeTool("CopyCss", QStringLiteral("CSSをコピー"));
    m_extended->placeTool(CopyCss, Tool::CopyCss);
    connect(CopyCss, &controls::Button::clicked, this, &Form1::CopyCss_Click);

    PaletteExport = makeTool("PaletteExport", QStringLiteral("パレット書き出し…"));
    m_extended->placeTool(PaletteExport, Tool::PaletteExport);
    PaletteImport = makeTool("PaletteImport", QStringLiteral("パレット読み込み…"));
    m_extended->placeTool(PaletteImport, Tool::PaletteImport);
    m_palette->connectTools(
        {.exportButton = PaletteExport, .importButton = PaletteImport, .dropArea = Frame2});
}

void Form1::ScreenPick_Click() { m_screenPicker->start(this); }

void Form1::CopyFormat_Click(int index)
{
    if (!desktop::setCopyFormatIndex(index))
        desktop::msgBox(QStringLiteral("コピー形式の設定を保存できませんでした。\n\n%1\n\n"
                                       "この形式は次に起動するまで使います。")
                            .arg(desktop::settingsFile()),
                        desktop::kMbWarning);
}

void Form1::CopyCss_Click()
{
    copyCode(core::PairCss(fieldColour(core::Target::Text), fieldColour(core::Target::Background)));
}

QString Form1::copyTextOf(core::Target field) const
{
    // With the view closed the program is the plain one, and nothing on the
    // screen would tell of another format.
    const int index = CKExtended->isChecked() ? CopyFormat->currentIndex() : -1;
    const core::CopyFormat format =
        index >= 0 && index < int(core::kCopyFormats.size()) ? core::kCopyFormats[size_t(index)]
                                                              : core::CopyFormat::Code;
    return core::CopyText(format, m_model->code(field), fieldColour(field));
}

core::Rgb Form1::fieldColour(core::Target field) const
{
    const QString code = m_model->code(field);
    if (code.size() == 6) {
        const core::CodeValues values = core::ReadCode(code);
        if (values[0] && values[1] && values[2])
            return {*values[0], *values[1], *values[2]};
    }
    return core::SplitRgb(m_model->previewColor(field));
}
