#include "core/acofile.h"

#include "swatchcolours.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace core;

namespace {

// Files are put together here word by word from the published layout: a list
// is its version, its count and its colours; a colour is its space and four
// values, and in version 2 a 32-bit name length (UTF-16 units with the NUL),
// the units and the NUL.
QByteArray word(int v)
{
    QByteArray b(2, 0);
    qToBigEndian(quint16(v), b.data());
    return b;
}

QByteArray colour(int space, int w, int x, int y, int z = 0)
{
    return word(space) + word(w) + word(x) + word(y) + word(z);
}

QByteArray named(const QByteArray &colour, const QString &name)
{
    QByteArray b = colour + word(0) + word(int(name.size() + 1));
    for (QChar c : name)
        b += word(c.unicode());
    return b + word(0);
}

QByteArray list(int version, const QList<QByteArray> &colours, int count = -1)
{
    QByteArray b = word(version) + word(count < 0 ? int(colours.size()) : count);
    for (const QByteArray &c : colours)
        b += c;
    return b;
}

std::string shown(Rgb c)
{
    return std::to_string(c.R) + ' ' + std::to_string(c.G) + ' ' + std::to_string(c.B);
}

// Two swatches as the published example of a Photoshop 7 file gives them:
// red "Swatch 1" and green "Swatch 2", version 1 then version 2.
const QByteArray kPhotoshopExample = QByteArray::fromHex(
    "0001 0002"
    " 0000 ffff 0000 0000 0000"
    " 0000 0000 ffff 0000 0000"
    "0002 0002"
    " 0000 ffff 0000 0000 0000 0000 0009 0053 0077 0061 0074 0063 0068 0020 0031 0000"
    " 0000 0000 ffff 0000 0000 0000 0009 0053 0077 0061 0074 0063 0068 0020 0032 0000");

} // namespace

TEST(Aco, PhotoshopExampleIsRedAndGreenWithNames)
{
    const SwatchReading r = ReadAco(kPhotoshopExample);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const Swatches expected{{{255, 0, 0}, QStringLiteral("Swatch 1")},
                            {{0, 255, 0}, QStringLiteral("Swatch 2")}};
    EXPECT_EQ(r.swatches, expected);
}

TEST(Aco, WrittenAsVersionOneThenVersionTwo)
{
    const std::vector<ColorValue> v{MakeRgb(255, 0, 0), MakeRgb(1, 128, 254)};
    const QByteArray expected =
        list(1, {colour(0, 65535, 0, 0), colour(0, 257, 128 * 257, 254 * 257)})
        + list(2, {named(colour(0, 65535, 0, 0), QStringLiteral("FF0000")),
                   named(colour(0, 257, 128 * 257, 254 * 257), QStringLiteral("0180FE"))});
    EXPECT_EQ(WriteAco(v).toHex(' '), expected.toHex(' '));
    // 2 headers of 4 bytes, 10 bytes a colour in version 1, 10 + 4 + 14 in version 2.
    EXPECT_EQ(WriteAco(forty()).size(), 8 + 40 * (10 + 28));
}

TEST(Aco, RoundTripOfFortyColoursAndEveryComponent)
{
    std::vector<ColorValue> every;
    for (int i = 0; i < 256; ++i)
        every.push_back(MakeRgb(i, 255 - i, (i * 7) % 256));
    for (const std::vector<ColorValue> &v : {forty(), every}) {
        const SwatchReading r = ReadAco(WriteAco(v));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(coloursOf(r.swatches), split(v));
        EXPECT_EQ(r.swatches[1].name, HexCode(SplitRgb(v[1])));
    }
}

TEST(Aco, NoColoursWrittenIsNoColoursRead)
{
    EXPECT_EQ(WriteAco({}), list(1, {}) + list(2, {}));
    EXPECT_FALSE(ReadAco(WriteAco({})).ok());
}

TEST(Aco, EitherListAloneOrBoth)
{
    const QByteArray red = colour(0, 65535, 0, 0);
    const QByteArray blue = colour(0, 0, 0, 65535);
    const struct {
        const char *what;
        QByteArray bytes;
        Swatches swatches;
    } cases[] = {
        {"version 1 alone has no names", list(1, {red, blue}), {{{255, 0, 0}, {}}, {{0, 0, 255}, {}}}},
        {"version 2 alone", list(2, {named(red, QStringLiteral("赤")), named(blue, QString())}),
         {{{255, 0, 0}, QStringLiteral("赤")}, {{0, 0, 255}, {}}}},
        // Photoshop takes the second list when there is one; the first may even
        // hold a space it does not know.
        {"version 2 wins", list(1, {colour(3, 1, 2, 3), blue}) + list(2, {named(blue, QStringLiteral("b")), named(red, QStringLiteral("r"))}),
         {{{0, 0, 255}, QStringLiteral("b")}, {{255, 0, 0}, QStringLiteral("r")}}},
        {"a name stops at its NUL", list(2, {red + word(0) + word(4) + word('a') + word(0) + word('b') + word(0)}),
         {{{255, 0, 0}, QStringLiteral("a")}}},
        {"a name length of 0 is no name", list(2, {red + word(0) + word(0)}), {{{255, 0, 0}, {}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SwatchReading r = ReadAco(c.bytes);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.swatches, c.swatches);
    }
}

TEST(Aco, ConversionsOfEachSpace)
{
    const struct {
        const char *what;
        QByteArray colour;
        Rgb rgb;
    } cases[] = {
        {"rgb full words", colour(0, 65535, 0, 65535), {255, 0, 255}},
        {"rgb 127 × 257", colour(0, 127 * 257, 0, 0), {127, 0, 0}},
        {"rgb between 127 and 128 rounds half up", colour(0, 32768, 32767, 0), {128, 127, 0}},
        {"hsb red", colour(1, 0, 65535, 65535), {255, 0, 0}},
        {"hsb a full turn is red", colour(1, 65535, 65535, 65535), {255, 0, 0}},
        {"hsb yellow at 60°", colour(1, 10923, 65535, 65535), {255, 255, 0}},
        {"hsb green at 120°", colour(1, 21845, 65535, 65535), {0, 255, 0}},
        {"hsb blue at 240°", colour(1, 43690, 65535, 65535), {0, 0, 255}},
        {"hsb no saturation is grey", colour(1, 12345, 0, 32768), {128, 128, 128}},
        {"hsb half brightness", colour(1, 0, 65535, 32768), {128, 0, 0}},
        {"hsb half saturation", colour(1, 0, 32767, 65535), {255, 128, 128}},
        {"cmyk no ink is white", colour(2, 65535, 65535, 65535, 65535), {255, 255, 255}},
        {"cmyk full ink is black", colour(2, 0, 0, 0, 0), {0, 0, 0}},
        {"cmyk black alone", colour(2, 65535, 65535, 65535, 0), {0, 0, 0}},
        {"cmyk cyan", colour(2, 0, 65535, 65535, 65535), {0, 255, 255}},
        {"cmyk magenta and yellow", colour(2, 65535, 0, 0, 65535), {255, 0, 0}},
        {"cmyk half black", colour(2, 65535, 65535, 65535, 32768), {128, 128, 128}},
        {"lab white", colour(7, 10000, 0, 0), {255, 255, 255}},
        {"lab black", colour(7, 0, 0, 0), {0, 0, 0}},
        {"lab L 50 grey", colour(7, 5000, 0, 0), {0x77, 0x77, 0x77}},
        {"lab L 25 grey", colour(7, 2500, 0, 0), {0x3B, 0x3B, 0x3B}},
        {"grayscale 0 is white", colour(8, 0, 0, 0), {255, 255, 255}},
        {"grayscale 10000 is black", colour(8, 10000, 0, 0), {0, 0, 0}},
        {"grayscale 50% rounds half up", colour(8, 5000, 0, 0), {128, 128, 128}},
        {"grayscale 75% black", colour(8, 7500, 0, 0), {64, 64, 64}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QByteArray &file : {list(1, {c.colour}), list(2, {named(c.colour, QStringLiteral("c"))})}) {
            const SwatchReading r = ReadAco(file);
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            ASSERT_EQ(r.swatches.size(), 1);
            EXPECT_EQ(r.swatches[0].colour, c.rgb) << shown(r.swatches[0].colour);
        }
    }
}

// The words of a Lab swatch are L × 100 and a, b × 100 as signed words; the
// conversion itself is the one the swatch exchange reader uses.
TEST(Aco, LabWordsAreHundredthsWithSignedChroma)
{
    for (int L : {0, 1234, 5000, 8765, 10000}) {
        for (int a : {-12800, -4000, -1, 0, 2550, 12700}) {
            for (int b : {-12800, -9000, 0, 1, 6000, 12700}) {
                const SwatchReading r = ReadAco(list(1, {colour(7, L, quint16(qint16(a)), quint16(qint16(b)))}));
                ASSERT_TRUE(r.ok()) << r.error.toStdString();
                EXPECT_EQ(r.swatches[0].colour, LabToRgb(L / 100.0, a / 100.0, b / 100.0))
                    << L << ' ' << a << ' ' << b;
            }
        }
    }
}

// Against the chroma form of the conversion (C = V S, X = C (1 - |H/60 mod 2 - 1|)).
TEST(Aco, HsbAgreesWithTheChromaFormOnAWheel)
{
    for (int h = 0; h < 360; h += 15) {
        for (int s : {0, 51, 255}) {
            for (int v : {0, 102, 255}) {
                const double hue = h / 360.0;
                const Rgb rgb = HsbToRgb(hue, s / 255.0, v / 255.0);
                const std::array<int, 3> got{rgb.R, rgb.G, rgb.B};
                const double c = v / 255.0 * s / 255.0;
                const double x = c * (1 - std::abs(std::fmod(h / 60.0, 2) - 1));
                const double m = v / 255.0 - c;
                double rp = 0, gp = 0, bp = 0;
                switch (h / 60) {
                case 0: rp = c; gp = x; break;
                case 1: rp = x; gp = c; break;
                case 2: gp = c; bp = x; break;
                case 3: gp = x; bp = c; break;
                case 4: rp = x; bp = c; break;
                default: rp = c; bp = x; break;
                }
                const std::array<double, 3> want{255 * (rp + m), 255 * (gp + m), 255 * (bp + m)};
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(got[size_t(i)], want[size_t(i)], 0.5 + 1e-9) << h << ' ' << s << ' ' << v;
            }
        }
    }
}

TEST(Aco, EveryCutShortFileRefused)
{
    for (const QByteArray &whole : {kPhotoshopExample, WriteAco(forty()), list(1, {colour(0, 1, 2, 3)})}) {
        for (qsizetype n = 0; n < whole.size(); ++n) {
            // Cut right after the first list, the rest is a file of its own.
            if (whole.startsWith(word(1)) && n == 4 + 10 * qFromBigEndian<quint16>(whole.data() + 2))
                continue;
            const SwatchReading r = ReadAco(whole.first(n));
            EXPECT_FALSE(r.ok()) << "cut at " << n;
            EXPECT_TRUE(r.swatches.isEmpty());
        }
    }
}

TEST(Aco, Refusals)
{
    const QByteArray red = colour(0, 65535, 0, 0);
    const QByteArray both = list(1, {red}) + list(2, {named(red, QStringLiteral("r"))});
    QByteArray longName = red + word(1) + word(0); // 65536 units
    QByteArray justTooLong = red + word(0) + word(1025) + QByteArray(2 * 1025, 'a');

    const struct {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"empty", "", "Photoshop スウォッチファイルではありません（ファイルが空です）"},
        {"one byte", QByteArray(1, '\0'), "ヘッダーの途中で終わっています"},
        {"a GIMP palette", "GIMP Palette\n", "先頭のバージョンが 1 でも 2 でもなく 18249 です"},
        {"version 0", list(0, {red}), "1 でも 2 でもなく 0 です"},
        {"count missing", word(1), "ヘッダーの途中で終わっています"},
        {"colour cut", list(1, {red}, 2), "バージョン 1 の一覧の 2 番目の色が途中で切れています"},
        {"version 2 colour cut", list(2, {red.first(7)}), "バージョン 2 の一覧の 1 番目の色が途中で切れています"},
        {"name length cut", list(2, {red + word(0)}), "バージョン 2 の一覧の 1 番目の色の名前の長さの途中でファイルが終わっています"},
        {"name past the end", list(2, {red + word(0) + word(9) + word('a')}), "名前の長さ（9 文字）がファイルの終わりを越えています"},
        {"name of 65536 units", list(2, {longName}), "1 番目の色の名前が長すぎます（65536 文字。1024 文字までです）"},
        {"name of 1025 units, all there", list(2, {justTooLong}), "名前が長すぎます（1025 文字"},
        {"not version 2 after version 1", list(1, {red}) + list(3, {red}), "バージョン 1 の一覧の後にバージョン 2 の一覧がありません（3 があります）"},
        {"second header cut", list(1, {red}) + word(2), "バージョン 2 の一覧の見出しの途中で終わっています"},
        {"second header cut in its first word", list(1, {red}) + QByteArray(1, '\0'), "バージョン 2 の一覧の見出しの途中で終わっています"},
        {"counts differ", list(1, {red}) + list(2, {named(red, QString()), named(red, QString())}),
         "バージョン 1 の一覧には 1 色、バージョン 2 の一覧には 2 色"},
        {"bytes after both lists", both + "xy", "最後の一覧の後に余分なデータがあります（2 バイト）"},
        {"bytes after version 2 alone", list(2, {named(red, QString())}) + "z", "余分なデータがあります（1 バイト）"},
        {"a colour book's colour", list(2, {named(colour(3, 1, 2, 3), QStringLiteral("PANTONE 123 C"))}),
         "バージョン 2 の一覧の 1 番目の色（「PANTONE 123 C」）の色空間（3）には対応していません"},
        {"wide CMYK", list(1, {red, colour(9, 0, 0, 0, 0)}), "バージョン 1 の一覧の 2 番目の色の色空間（9）には対応していません"},
        {"lab L above 100", list(1, {colour(7, 10001, 0, 0)}), "1 番目の色の値が範囲外です"},
        {"lab a below -128", list(1, {colour(7, 5000, quint16(qint16(-12801)), 0)}), "値が範囲外です"},
        {"lab b above 127", list(2, {named(colour(7, 5000, 0, 12701), QStringLiteral("lab"))}), "（「lab」）の値が範囲外です"},
        {"grayscale above 100%", list(1, {colour(8, 10001, 0, 0)}), "値が範囲外です"},
        {"no colours", list(1, {}), "色がひとつもありません"},
        {"no colours in either list", list(1, {}) + list(2, {}), "色がひとつもありません"},
        {"a count far beyond the file", list(1, {red}, 65535), "2 番目の色が途中で切れています"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SwatchReading r = ReadAco(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.swatches.isEmpty());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.reason))) << r.error.toStdString();
    }
}
