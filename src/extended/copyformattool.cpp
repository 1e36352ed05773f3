#include "extended/copyformattool.h"

#include "extended/copyformathost.h"

#include "core/colorvalue.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/label.h"
#include "desktop/clipboard.h"
#include "desktop/messageboxes.h"
#include "desktop/settings.h"

#include <QComboBox>

namespace extended {

namespace {

const QString kFormatKey = QStringLiteral("ExtendedView/copyFormat");

// Puts text on the clipboard, or says that it could not.
void copyCode(const QString &text)
{
    if (!desktop::clipboard::setText(text))
        desktop::msgBox(QStringLiteral("クリップボードにコピーできませんでした。"), desktop::kMbOk,
                        QStringLiteral("エラー"));
}

} // namespace

CopyFormatTool::CopyFormatTool(const CopyFormatHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    // The controls are parented by the window that places them.
    const QString formatCaption = QStringLiteral("コピー形式");
    m_caption = controls::named(new controls::Label(formatCaption), QStringLiteral("CopyFormatLabel"),
                                formatCaption);
    m_caption->setTransparent(true);
    // On Linux a combo box is named by its current text; the label, its buddy,
    // is what names it to a screen reader.
    m_choice = controls::named(new QComboBox, QStringLiteral("CopyFormat"), formatCaption);
    for (const core::CopyFormat format : core::kCopyFormats)
        m_choice->addItem(core::CopyFormatCaption(format));
    m_choice->setCurrentIndex(storedIndex(int(core::kCopyFormats.size())));
    m_caption->setBuddy(m_choice);
    controls::nameComboPopup(m_choice, QStringLiteral("コピー形式の一覧"),
                             QStringLiteral("コピー形式を選ぶ"));
    // Only the user's choice is stored, not the one read at start-up.
    connect(m_choice, &QComboBox::activated, this, &CopyFormatTool::CopyFormat_Click);

    const QString cssCaption = QStringLiteral("CSSをコピー");
    m_css = controls::named(new controls::Button(cssCaption), QStringLiteral("CopyCss"), cssCaption);
    connect(m_css, &controls::Button::clicked, this, &CopyFormatTool::CopyCss_Click);
}

int CopyFormatTool::storedIndex(int count)
{
    bool ok = false;
    const int index = desktop::readSetting(kFormatKey).toInt(&ok);
    return ok && index >= 0 && index < count ? index : 0;
}

void CopyFormatTool::CopyFormat_Click(int index)
{
    if (!desktop::writeSetting(kFormatKey, QString::number(index)))
        desktop::msgBox(QStringLiteral("コピー形式の設定を保存できませんでした。\n\n%1\n\n%2"
                                       "この形式は次に起動するまで使います。")
                            .arg(desktop::settingsFile(), desktop::settingsErrorParagraph()),
                        desktop::kMbWarning);
}

void CopyFormatTool::CopyCss_Click()
{
    // The chosen format where it is a CSS one; the bare code is none.
    const int index = m_choice->currentIndex();
    const core::CopyFormat format =
        index >= 0 && index < int(core::kCopyFormats.size()) ? core::kCopyFormats[size_t(index)]
                                                              : core::CopyFormat::Code;
    copyCode(core::PairCss(fieldColour(core::Target::Text), fieldColour(core::Target::Background), format,
                           m_host.original(core::Target::Text), m_host.original(core::Target::Background)));
}

QString CopyFormatTool::copyTextOf(core::Target field) const
{
    // With the view closed the program is the plain one, and nothing on the
    // screen would tell of another format.
    const int index = m_choice->isVisibleTo(m_choice->window()) ? m_choice->currentIndex() : -1;
    const core::CopyFormat format =
        index >= 0 && index < int(core::kCopyFormats.size()) ? core::kCopyFormats[size_t(index)]
                                                              : core::CopyFormat::Code;
    return core::CopyText(format, m_host.code(field), fieldColour(field), m_host.original(field));
}

void CopyFormatTool::copyField(core::Target field) const { copyCode(copyTextOf(field)); }

core::Rgb CopyFormatTool::fieldColour(core::Target field) const
{
    const QString code = m_host.code(field);
    if (code.size() == 6) {
        const core::CodeValues values = core::ReadCode(code);
        if (values[0] && values[1] && values[2])
            return {*values[0], *values[1], *values[2]};
    }
    return core::SplitRgb(m_host.previewColor(field));
}

} // namespace extended
