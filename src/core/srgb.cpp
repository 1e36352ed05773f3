#include "srgb.h"

#include <array>
#include <cmath>

namespace core {

namespace {
std::array<double, 256> makeLinearTable()
{
    std::array<double, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const double c = v / 255.0;
        table[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
}
} // namespace

double LinearComponent(int v)
{
    // Asked for on every colour change, four times per simulated preview.
    static const std::array<double, 256> table = makeLinearTable();
    return table[v];
}

int EncodeComponent(double linear)
{
    if (!(linear > 0))
        return 0;
    if (linear >= 1)
        return 255;
    const double c = linear <= 0.0031308 ? linear * 12.92
                                          : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<int>(std::floor(c * 255 + 0.5));
}

} // namespace core
