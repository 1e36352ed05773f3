#pragma once

#include "recent/recenthost.h"
#include "recent/recentcolours.h"

#include "controls/frame.h"

#include <array>

namespace recent {

class RecentSwatch;

// The row "最近の色": twelve swatches, the newest colour on the left; a click
// (or Space on one) applies its colour through the host. Geometry in twips.
class RecentRow : public controls::Frame
{
    Q_OBJECT
public:
    static constexpr int kSwatchTwips = 360; // each swatch square
    static constexpr int kGapTwips = 60;

    RecentRow(RecentHost &host, QWidget *parent);

    // Shows the list; swatches whose colour stays are not touched.
    void showColours(const RecentColours &list);
    RecentSwatch *swatch(int index) const { return m_swatches[size_t(index)]; }

private:
    RecentHost &m_host;
    std::array<RecentSwatch *, RecentColours::kMax> m_swatches{};
};

} // namespace recent
