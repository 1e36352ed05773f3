#pragma once

#include "core/colorvalue.h"

namespace core {

// The colour field: a grid of 86 rows and 101 columns generated from one hue
// colour. Down the left edge the rows run through the greys from white to
// black; along a row the colour moves from the row's grey toward the hue and
// covers 99/150 of the way by the last column.
inline constexpr int kFieldRows = 86;
inline constexpr int kFieldColumns = 101;

// The grey level of a row: 255, 252, ..., 0.
constexpr int FieldGrey(int row) { return 255 - 3 * row; }

// One row of the field. Every channel starts at the row's grey and moves by
// (hue - grey) / 150 a column, in double precision; columns 0 and 1 share the
// start, so column p lies p - 1 steps along.
class FieldRow
{
public:
    FieldRow(Rgb hue, int grey);

    // The cell's colour: each channel computed as the product rounded to a
    // double first, then the sum, and rounded to the nearest whole number, an
    // exact half to the even neighbour.
    ColorValue cell(int column) const;

private:
    double m_start;
    double m_step[3];
};

// The colour of the cell at (row, column) for the hue colour.
ColorValue FieldCellColor(Rgb hue, int row, int column);

} // namespace core
