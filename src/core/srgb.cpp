#include "core/srgb.h"

#include "core/component.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>

namespace core {

double DecodeUnit(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double EncodeUnit(double linear)
{
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

namespace {
std::array<double, 256> makeLinearTable()
{
    std::array<double, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[v] = DecodeUnit(v / 255.0);
    return table;
}
} // namespace

double LinearComponent(int v)
{
    // Asked for on every colour change, four times per simulated preview.
    static const std::array<double, 256> table = makeLinearTable();
    return table[v];
}

namespace {
// starts[v] is the least linear light that encodes to v or more (v = 1..255),
// found on the encoding itself so that the table and the formula agree.
std::array<double, 256> makeStartTable()
{
    std::array<double, 256> table{};
    for (int v = 1; v < 256; ++v) {
        double below = 0, at = 1; // encodes below v at `below`, to v or more at `at`
        for (int i = 0; i < 200 && std::nextafter(below, 1.0) < at; ++i) {
            const double mid = (below + at) / 2;
            (UnitComponent(EncodeUnit(mid)) >= v ? at : below) = mid;
        }
        table[v] = at;
    }
    return table;
}
} // namespace

int EncodeComponent(double linear)
{
    // A table look-up and a step or two instead of a power: the simulations
    // encode their components on every colour change. The first guess is the
    // component at the start of one of 4096 equal stretches of linear light;
    // no stretch spans more than a few components.
    constexpr int kStretches = 4096;
    struct Tables
    {
        std::array<double, 257> starts; // 256: beyond every light
        std::array<std::uint8_t, kStretches> guess;
    };
    static const Tables tables = [] {
        Tables t;
        const std::array<double, 256> starts = makeStartTable();
        std::copy(starts.begin(), starts.end(), t.starts.begin());
        t.starts[256] = 2;
        int v = 0;
        for (int i = 0; i < kStretches; ++i) {
            const double at = double(i) / kStretches;
            while (v < 255 && t.starts[v + 1] <= at)
                ++v;
            t.guess[i] = std::uint8_t(v);
        }
        return t;
    }();
    if (!(linear > 0))
        return 0;
    if (linear >= 1)
        return 255;
    int v = tables.guess[int(linear * kStretches)];
    while (tables.starts[v + 1] <= linear)
        ++v;
    return v;
}

} // namespace core
