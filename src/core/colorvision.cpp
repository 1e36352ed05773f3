#include "core/colorvision.h"

#include "core/contrast.h"
#include "core/srgb.h"

namespace core {

namespace {

using Matrix = double[3][3];

// Rows give the linear red, green and blue seen; each row sums to 1 (to the
// published six decimals), which is what keeps greys grey.
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};

ColorValue apply(const Matrix &m, ColorValue c)
{
    const Rgb rgb = SplitRgb(c);
    const double in[3] = {LinearComponent(rgb.R), LinearComponent(rgb.G), LinearComponent(rgb.B)};
    int out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = EncodeComponent(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    return MakeRgb(out[0], out[1], out[2]);
}

} // namespace

ColorValue SimulateVision(Vision vision, ColorValue c)
{
    switch (vision) {
    case Vision::Protanopia: return apply(kProtanopia, c);
    case Vision::Deuteranopia: return apply(kDeuteranopia, c);
    case Vision::Tritanopia: return apply(kTritanopia, c);
    case Vision::Achromatopsia: break;
    }
    const int grey = EncodeComponent(RelativeLuminance(c));
    return MakeRgb(grey, grey, grey);
}

} // namespace core
