#include "core/contrast.h"

#include "core/srgb.h"

#include <cmath>

namespace core {

double RelativeLuminance(ColorValue c)
{
    const Rgb rgb = SplitRgb(c);
    return 0.2126 * LinearComponent(rgb.R) + 0.7152 * LinearComponent(rgb.G)
           + 0.0722 * LinearComponent(rgb.B);
}

double ContrastRatio(ColorValue a, ColorValue b)
{
    double la = RelativeLuminance(a);
    double lb = RelativeLuminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

long RatioHundredths(double ratio)
{
    // The product may fall a hair below a whole hundredth that the ratio
    // reaches (or rise above one it misses); settle the last digit against the
    // ratio itself, so the text never shows more than the ratio, and a ratio
    // that shows "4.50" also meets 4.5.
    long hundredths = static_cast<long>(std::floor(ratio * 100));
    if (static_cast<double>(hundredths + 1) / 100.0 <= ratio)
        ++hundredths;
    else if (static_cast<double>(hundredths) / 100.0 > ratio)
        --hundredths;
    return hundredths;
}

QString RatioText(double ratio) { return HundredthsText(RatioHundredths(ratio)); }

QString HundredthsText(long hundredths)
{
    return QStringLiteral("%1.%2 : 1")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace core
