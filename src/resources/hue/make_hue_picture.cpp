// Writes the hue bar's picture: 18 x 210 pixels, 24 bits a pixel, as an
// uncompressed BMP. The bar runs through six ramps of 35 rows, from a red
// tinged with orange at the top through yellow, green, cyan, blue and magenta
// back to red; all columns are alike.
//
//   make_hue_picture hue.bmp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 18;
constexpr int kRamp = 35;
constexpr int kHeight = 6 * kRamp;

// Rising and falling ramps of one component.
constexpr std::array<int, kRamp> kRise = {3,   3,   10,  18,  26,  33,  41,  48,  56,
                                          64,  71,  79,  87,  94,  102, 110, 117, 125,
                                          133, 140, 148, 156, 163, 171, 178, 186, 194,
                                          201, 209, 217, 224, 232, 240, 247, 255};
constexpr std::array<int, kRamp> kFall = {252, 252, 245, 237, 229, 222, 214, 207, 199,
                                          191, 184, 176, 168, 161, 153, 145, 138, 130,
                                          122, 115, 107, 99,  92,  84,  76,  69,  61,
                                          54,  46,  38,  31,  23,  15,  8,   0};

struct Pixel
{
    int r, g, b;
};

Pixel hueRow(int row)
{
    const int j = row % kRamp;
    switch (row / kRamp) {
    case 0: return {row < 18 ? 254 : 255, kRise[j], 0}; // red to yellow
    case 1: return {kFall[j], 255, 0};                  // to green
    case 2: return {0, 255, kRise[j]};                  // to cyan
    case 3: return {0, kFall[j], 255};                  // to blue
    case 4: return {kRise[j], 0, 255};                  // to magenta
    default: return {255, 0, kFall[j]};                 // back to red
    }
}

void put16(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<std::uint8_t> bmp()
{
    constexpr std::uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
    constexpr std::uint32_t pixelBytes = stride * kHeight;
    constexpr std::uint32_t headers = 14 + 40;
    std::vector<std::uint8_t> out;
    out.reserve(headers + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, headers + pixelBytes);
    put32(out, 0); // reserved
    put32(out, headers);
    put32(out, 40); // info header size
    put32(out, kWidth);
    put32(out, kHeight); // positive: rows stored bottom-up
    put16(out, 1);       // planes
    put16(out, 24);      // bits a pixel
    put32(out, 0);       // no compression
    put32(out, pixelBytes);
    put32(out, 3780); // 96 dots an inch, in dots a metre
    put32(out, 3780);
    put32(out, 0); // no colour table
    put32(out, 0);
    for (int row = kHeight - 1; row >= 0; --row) {
        const Pixel p = hueRow(row);
        for (int x = 0; x < kWidth; ++x) {
            out.push_back(std::uint8_t(p.b));
            out.push_back(std::uint8_t(p.g));
            out.push_back(std::uint8_t(p.r));
        }
        for (std::uint32_t pad = kWidth * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint8_t> data = bmp();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
