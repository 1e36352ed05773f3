#include "extended/csscolortool.h"

#include "extended/csscolorhost.h"

#include "core/colorvalue.h"
#include "core/csscolor.h"
#include "core/csspaint.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/textbox.h"
#include "desktop/messageboxes.h"

namespace extended {

CssColorTool::CssColorTool(CssColorHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    // The controls are parented by the window that places them.
    const QString caption = QStringLiteral("CSSの色");
    m_caption = controls::named(new controls::Label(caption), QStringLiteral("CssColorLabel"), caption);
    m_caption->setTransparent(true);
    m_field = controls::named(new controls::TextBox, QStringLiteral("CssColor"), caption);
    // Room for a declaration as long as the reader takes, and one character
    // more, so that a longer one gets the reader's message instead of being
    // cut unseen. The box counts UTF-16 units: it is given room for every
    // character to be a pair, and the text is kept to whole characters here.
    constexpr qsizetype kKept = core::kCssColorMaxLength + 1;
    m_field->setMaxLength(int(2 * kKept));
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QStringView kept = core::FirstCssCharacters(text, kKept);
        if (kept.size() < text.size())
            m_field->setText(kept.toString());
    });
    m_caption->setBuddy(m_field);

    const QString applyCaption = QStringLiteral("適用");
    m_apply = controls::named(new controls::Button(applyCaption), QStringLiteral("CssColorApply"), applyCaption);

    m_readOut = controls::named(new controls::Label(QString()), QStringLiteral("CssColorResult"),
                                QStringLiteral("CSSの色の結果"));
    m_readOut->setTransparent(true);
    m_readOut->setWordWrap(true);
    m_readOut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_readOut->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(m_apply, &controls::Button::clicked, this, &CssColorTool::Apply_Click);
    connect(m_field, &QLineEdit::returnPressed, this, &CssColorTool::Apply_Click);
}

QString CssColorTool::readOutText(const QString &code, const QStringList &notes)
{
    QString text = code;
    for (qsizetype i = 0; i < notes.size(); ++i)
        text += (i == 0 ? QStringLiteral("　") : QStringLiteral("\n")) + notes[i];
    return text;
}

void CssColorTool::Apply_Click()
{
    const core::CssLayer layer =
        m_host.target() == core::Target::Text ? core::CssLayer::Text : core::CssLayer::Background;
    const core::CssPaintResult result =
        core::PaintCssColor(m_field->text(), layer, core::SplitRgb(m_host.backgroundColor()));
    if (!result.paint) {
        desktop::msgBox(result.error, desktop::kMbOk, QStringLiteral("エラー"));
        m_field->setFocus();
        return;
    }
    const core::Rgb c = result.paint->color;
    const QString text = readOutText(core::HexCode(c), core::CssPaintNotes(*result.paint, layer));
    m_readOut->setText(text);
    m_readOut->setAccessibleDescription(text);
    const core::ColorValue colour = core::MakeRgb(c.R, c.G, c.B);
    m_applied = Applied{m_host.target(), colour, false};
    m_host.applyColor(colour, result.paint->original);
    colorsChanged();
}

void CssColorTool::colorsChanged()
{
    if (!m_applied)
        return;
    const bool same = m_host.previewColor(m_applied->target) == m_applied->colour;
    if (!m_applied->seen) {
        m_applied->seen = same;
        return;
    }
    if (!same)
        clearReadOut();
}

void CssColorTool::clearReadOut()
{
    m_applied.reset();
    m_readOut->setText(QString());
    m_readOut->setAccessibleDescription(QString());
}

} // namespace extended
