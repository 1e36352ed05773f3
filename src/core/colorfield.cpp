#include "core/colorfield.h"

#include "core/component.h"

// Built with floating-point contraction off (see CMakeLists.txt): a fused
// multiply-add would skip the product's own rounding and move some cells that
// lie next to an exact half. Without errno, the rounding is one instruction.

namespace core {

FieldRow::FieldRow(Rgb hue, int grey)
    : m_start(grey)
    , m_step{(hue.R - grey) / 150.0, (hue.G - grey) / 150.0, (hue.B - grey) / 150.0}
{
}

ColorValue FieldRow::cell(int column) const
{
    const double steps = column >= 1 ? column - 1 : 0;
    const auto channelAt = [&](int index) {
        const double along = steps * m_step[index];
        return RoundComponentHalfEven(m_start + along);
    };
    return MakeRgb(channelAt(0), channelAt(1), channelAt(2));
}

ColorValue FieldCellColor(Rgb hue, int row, int column)
{
    return FieldRow(hue, FieldGrey(row)).cell(column);
}

} // namespace core
