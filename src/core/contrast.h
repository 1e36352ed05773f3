#pragma once

#include "core/colorvalue.h"

#include <QString>

#include <array>

namespace core {

// Relative luminance by the WCAG 2.x formula: 0 for black, 1 for white.
double RelativeLuminance(ColorValue c);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 to 21, the same
// either way round.
double ContrastRatio(ColorValue a, ColorValue b);

// "4.47 : 1": two decimals cut, never rounded, so that a ratio just under a
// threshold never reads as meeting it (4.4999 gives "4.49 : 1").
QString RatioText(double ratio);
// The same text from the ratio in whole hundredths, cut (447 for 4.4781).
long RatioHundredths(double ratio);
QString HundredthsText(long hundredths);

// One of the levels the contrast row marks.
struct ContrastMark
{
    const char16_t *name; // as shown, "AA 本文"
    double threshold;     // the ratio that meets it
};

inline constexpr std::array<ContrastMark, 5> kContrastMarks{{
    {u"AA 本文", 4.5},
    {u"AA 大きな文字", 3.0},
    {u"AAA 本文", 7.0},
    {u"AAA 大きな文字", 4.5},
    {u"UI部品", 3.0}, // non-text contrast
}};

// Compared on the ratio as computed, never on its shown text.
inline bool MeetsLevel(double ratio, double threshold) { return ratio >= threshold; }

} // namespace core
