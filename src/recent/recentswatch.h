#pragma once

#include "core/colorvalue.h"

#include <QAbstractButton>

#include <optional>

namespace recent {

// One swatch of the recent row: a button showing a colour, or nothing when
// the row has fewer colours; an empty swatch cannot be pressed. Named
// "最近の色 N"; its description is the colour's code, or "空き".
class RecentSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    RecentSwatch(int number, QWidget *parent);

    std::optional<core::ColorValue> colour() const { return m_colour; }
    // Repaints only on a real change.
    void setColour(std::optional<core::ColorValue> colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<core::ColorValue> m_colour;
};

} // namespace recent
