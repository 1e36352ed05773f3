#include "core/areasample.h"

#include "core/component.h"
#include "core/srgb.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace core {

namespace {

Rgb mean(std::span<const Rgb> pixels)
{
    double r = 0, g = 0, b = 0;
    for (const Rgb &p : pixels) {
        r += LinearComponent(p.R);
        g += LinearComponent(p.G);
        b += LinearComponent(p.B);
    }
    const double n = double(pixels.size());
    // EncodeUnit, then half up: EncodeComponent's table rounds the same way
    // but a mean of equal pixels must give that pixel back exactly.
    auto encode = [n](double sum) { return UnitComponent(EncodeUnit(std::clamp(sum / n, 0.0, 1.0))); };
    return {encode(r), encode(g), encode(b)};
}

int medianOf(std::vector<int> &values)
{
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const int upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    const int lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return (lower + upper + 1) / 2;
}

Rgb median(std::span<const Rgb> pixels)
{
    std::vector<int> values(pixels.size());
    auto channel = [&](int Rgb::*component) {
        std::transform(pixels.begin(), pixels.end(), values.begin(),
                       [component](const Rgb &p) { return p.*component; });
        return medianOf(values);
    };
    return {channel(&Rgb::R), channel(&Rgb::G), channel(&Rgb::B)};
}

double medianOf(std::vector<double> &values)
{
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return (lower + upper) / 2;
}

} // namespace

QRect SampleSquare(int x, int y, int size, QRect bounds)
{
    if (!bounds.contains(x, y))
        return {};
    const int half = std::max(0, size / 2);
    return QRect(x - half, y - half, 2 * half + 1, 2 * half + 1).intersected(bounds);
}

Rgb SampleBlock(std::span<const Rgb> pixels, SampleMethod method)
{
    if (pixels.empty())
        return {255, 255, 255};
    if (pixels.size() == 1)
        return pixels.front();
    return method == SampleMethod::Median ? median(pixels) : mean(pixels);
}

Vec3 SampleLinearBlock(std::span<const Vec3> colours, SampleMethod method)
{
    if (colours.empty())
        return {1, 1, 1};
    Vec3 out{};
    std::vector<double> values(colours.size());
    for (std::size_t k = 0; k < 3; ++k) {
        std::transform(colours.begin(), colours.end(), values.begin(),
                       [k](const Vec3 &c) { return c[k]; });
        if (method == SampleMethod::Median) {
            out[k] = medianOf(values);
        } else {
            double sum = 0;
            for (const double v : values)
                sum += v;
            out[k] = sum / double(values.size());
        }
    }
    return out;
}

} // namespace core
