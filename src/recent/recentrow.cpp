#include "recent/recentrow.h"

#include "recent/recentswatch.h"

#include "controls/twips.h"

namespace recent {

RecentRow::RecentRow(RecentHost &host, QWidget *parent)
    : controls::Frame(QStringLiteral("最近の色"), parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("RecentRow"));
    setAccessibleName(QStringLiteral("最近の色"));
    for (int i = 0; i < RecentColours::kMax; ++i) {
        auto *swatch = new RecentSwatch(i + 1, this);
        controls::placeTwips(swatch, 120 + i * (kSwatchTwips + kGapTwips), 270, kSwatchTwips, kSwatchTwips);
        connect(swatch, &QAbstractButton::clicked, this, [this, swatch] {
            if (const auto colour = swatch->colour())
                m_host.applyColor(*colour);
        });
        m_swatches[size_t(i)] = swatch;
    }
}

void RecentRow::showColours(const RecentColours &list)
{
    const QList<core::ColorValue> &colours = list.colours();
    for (int i = 0; i < RecentColours::kMax; ++i) {
        m_swatches[size_t(i)]->setColour(i < colours.size() ? std::optional(colours[i])
                                                            : std::nullopt);
    }
}

} // namespace recent
