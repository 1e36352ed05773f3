#include "extended/colormanagementtool.h"

#include "core/copyformat.h"

#include "controls/accessible.h"
#include "controls/colors.h"
#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "desktop/settings.h"

#include <QCheckBox>
#include <QFontMetrics>

namespace extended {

namespace {

const QString kConvertKey = QStringLiteral("ExtendedView/convertToSrgb");

} // namespace

ColorManagementTool::ColorManagementTool(QObject *parent)
    : QObject(parent)
{
    // The controls are parented by the window that places them.
    const QString caption = QStringLiteral("sRGBに変換");
    m_choice = controls::named(new QCheckBox(caption), QStringLiteral("ConvertToSrgb"), caption);
    controls::setBackColor(m_choice, controls::kLightGrey);
    m_choice->setChecked(storedChoice());
    // Only the user's choice is stored, not the one read at start-up.
    connect(m_choice, &QCheckBox::clicked, this, &ColorManagementTool::ConvertToSrgb_Click);

    m_readOut = new controls::Label(QString());
    m_readOut->setObjectName(QStringLiteral("ColorManagement"));
    m_readOut->setTransparent(true);
    controls::setDescribed(m_readOut, QStringLiteral("色の管理"), QAccessible::StaticText,
                           [this] { return m_text; });
    showUnconverted();
}

bool ColorManagementTool::converts() const { return m_choice->isChecked(); }

bool ColorManagementTool::storedChoice()
{
    return desktop::readSetting(kConvertKey) != QLatin1String("0");
}

void ColorManagementTool::ConvertToSrgb_Click(bool on)
{
    if (!desktop::writeSetting(kConvertKey, on ? QStringLiteral("1") : QStringLiteral("0")))
        desktop::msgBox(QStringLiteral("「sRGBに変換」の設定を保存できませんでした。\n\n%1\n\n"
                                       "この設定は次に起動するまで使います。")
                            .arg(desktop::settingsFile()),
                        desktop::kMbWarning);
    Q_EMIT convertsChanged(on);
}

void ColorManagementTool::showConverted(Origin origin, const QString &description,
                                        const std::optional<core::WideColor> &original)
{
    QString text = (origin == Origin::Picture ? QStringLiteral("画像の色空間 %1 から sRGB へ変換")
                                              : QStringLiteral("画面の色空間 %1 から sRGB へ変換"))
                       .arg(description);
    if (original && core::OutsideSrgb(*original))
        text += QStringLiteral("　sRGBの範囲外: ") + core::DisplayP3Text(original->linearSrgb);
    setText(text);
}

void ColorManagementTool::showUnconverted() { setText(QStringLiteral("sRGB のまま")); }

void ColorManagementTool::showScreenProfileUnusable(const QString &reason)
{
    QString why = reason;
    if (why.endsWith(u'。'))
        why.chop(1);
    setText(QStringLiteral("画面のプロファイルを読めません（%1）").arg(why));
}

void ColorManagementTool::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A long description is cut to the label's width; the whole text is its
    // tool tip and what a screen reader reads.
    const QString shown = m_readOut->width() > 0
                              ? m_readOut->fontMetrics().elidedText(text, Qt::ElideMiddle,
                                                                    m_readOut->width())
                              : text;
    m_readOut->setText(shown);
    m_readOut->setToolTip(shown == text ? QString() : text);
    controls::descriptionChanged(m_readOut);
}

} // namespace extended
