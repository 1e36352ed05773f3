#include "core/csscolor.h"

#include "core/colorvalue.h"
#include "core/csstokens.h"
#include "core/hsl.h"
#include "core/namedcolors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace core {

namespace {

// A part of the text as a message quotes it: at most 24 characters, with
// control characters (NUL among them) shown as U+FFFD so that the message
// stays readable and one line.
QString shown(QStringView part)
{
    constexpr qsizetype kLongest = 24;
    QString out;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (characters == kLongest) {
            out += u'…';
            break;
        }
        const QChar ch = part[i];
        if (ch.isHighSurrogate() && i + 1 < part.size() && part[i + 1].isLowSurrogate()) {
            out += ch;
            out += part[++i];
        } else if (ch.isSurrogate() || ch.category() == QChar::Other_Control
                   || ch.category() == QChar::Other_Format || ch == QChar::LineSeparator
                   || ch == QChar::ParagraphSeparator) {
            out += QChar(0xFFFD);
        } else {
            out += ch;
        }
        ++characters;
    }
    return out;
}

QString quoted(QStringView part) { return u'「' + shown(part) + u'」'; }

bool isHexCode(QStringView digits)
{
    const qsizetype n = digits.size();
    return (n == 3 || n == 4 || n == 6 || n == 8)
           && std::all_of(digits.begin(), digits.end(), [](QChar c) { return HexDigit(c.unicode()) >= 0; });
}

// digits: 3, 4, 6 or 8 hexadecimal digits.
CssColor hexColor(QStringView digits)
{
    const bool shortForm = digits.size() <= 4;
    const int count = int(shortForm ? digits.size() : digits.size() / 2);
    std::array<double, 4> c{0, 0, 0, 1};
    for (int k = 0; k < count; ++k) {
        const int v = shortForm ? HexDigit(digits[k].unicode()) * 17
                                : HexDigit(digits[2 * k].unicode()) * 16 + HexDigit(digits[2 * k + 1].unicode());
        c[std::size_t(k)] = v / 255.0;
    }
    return {ColorSpace::Srgb, {c[0], c[1], c[2]}, c[3], false};
}

// How a component is written and what it means.
enum class Slot {
    RgbChannel, // 0..255 or percent of 255, clamped
    Alpha,      // 0..1 or percent, clamped
    Hue,        // degrees or an angle, wrapped
    Saturation, // hsl's, in percent: a negative one is 0, one above 100 stays
    Lightness,  // hsl's, in percent, not clamped: beyond 0..100 lies outside sRGB
    Percent,    // hwb's whiteness and blackness: clamped to 0..100
    LabL,       // 0..100, percent the same, clamped
    LabAxis,    // 100% = 125
    LchChroma,  // 100% = 150, 0 or more
    OkL,        // 0..1, 100% = 1, clamped
    OkAxis,     // 100% = 0.4
    OkChroma,   // 100% = 0.4, 0 or more
    Channel,    // color(): 100% = 1, not clamped
};

// Beyond any colour, and small enough that every conversion stays finite.
constexpr double kLargest = 1e6;

double wrappedHue(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    double h = std::fmod(degrees, 360.0);
    if (h < 0)
        h += 360;
    return h >= 360 ? 0 : h;
}

std::optional<double> angleDegrees(const CssToken &t)
{
    if (t.kind == CssToken::Number)
        return t.value;
    if (t.kind != CssToken::Dimension)
        return std::nullopt;
    if (CssKeywordIs(t.unit, "deg"))
        return t.value;
    if (CssKeywordIs(t.unit, "grad"))
        return t.value * 0.9;
    if (CssKeywordIs(t.unit, "rad"))
        return t.value * 180 / std::numbers::pi;
    if (CssKeywordIs(t.unit, "turn"))
        return t.value * 360;
    return std::nullopt;
}

// The component's value in its space's units, or nothing when the token is
// not one the slot takes. `none` is 0 where it is allowed.
std::optional<double> component(const CssToken &t, Slot slot, bool noneAllowed)
{
    if (t.kind == CssToken::Ident && noneAllowed && CssKeywordIs(t.text, "none"))
        return 0.0;
    if (slot == Slot::Hue) {
        const auto degrees = angleDegrees(t);
        return degrees ? std::optional<double>(wrappedHue(*degrees)) : std::nullopt;
    }
    if (t.kind != CssToken::Number && t.kind != CssToken::Percentage)
        return std::nullopt;
    const bool pct = t.kind == CssToken::Percentage;
    const double v = std::clamp(t.value, -kLargest, kLargest);
    switch (slot) {
    case Slot::RgbChannel: return std::clamp(pct ? v / 100 : v / 255, 0.0, 1.0);
    case Slot::Alpha: return std::clamp(pct ? v / 100 : v, 0.0, 1.0);
    case Slot::Saturation: return std::max(v, 0.0);
    case Slot::Lightness: return v;
    case Slot::Percent: return std::clamp(v, 0.0, 100.0);
    case Slot::LabL: return std::clamp(v, 0.0, 100.0);
    case Slot::LabAxis: return pct ? v * 1.25 : v;
    case Slot::LchChroma: return std::max(pct ? v * 1.5 : v, 0.0);
    case Slot::OkL: return std::clamp(pct ? v / 100 : v, 0.0, 1.0);
    case Slot::OkAxis: return pct ? v * 0.004 : v;
    case Slot::OkChroma: return std::max(pct ? v * 0.004 : v, 0.0);
    case Slot::Channel: return pct ? v / 100 : v;
    case Slot::Hue: break;
    }
    return std::nullopt;
}

// Gamma-encoded sRGB of a hue in degrees (0..360) and saturation and
// lightness in percent; outside 0..1 where they lie beyond sRGB.
Vec3 rgbOfHsl(double hue, double saturation, double lightness)
{
    return UnitRgbOfHsl(hue / 60, saturation / 100, lightness / 100);
}

Vec3 rgbOfHwb(double hue, double whiteness, double blackness)
{
    const double w = whiteness / 100, b = blackness / 100;
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return {grey, grey, grey};
    }
    Vec3 rgb = PureHue(hue / 60);
    for (double &c : rgb)
        c = c * (1 - w - b) + w;
    return rgb;
}

bool isRefusedMath(QStringView name)
{
    static constexpr std::string_view kMath[] = {"calc", "min",  "max",  "clamp", "round", "mod",
                                            "rem",  "sin",  "cos",  "tan",   "asin",  "acos",
                                            "atan", "atan2", "pow", "sqrt",  "hypot", "log",
                                            "exp",  "abs",  "sign"};
    return std::any_of(std::begin(kMath), std::end(kMath), [name](std::string_view w) { return CssKeywordIs(name, w); });
}

// Why a function in the text cannot be read, for those that CSS has but
// whose colour is not known here; nothing for the others.
std::optional<QString> refusedFunction(QStringView name)
{
    const QString fn = u'「' + shown(name) + QStringLiteral("()」");
    if (CssKeywordIs(name, "var") || CssKeywordIs(name, "env") || CssKeywordIs(name, "attr"))
        return fn + QStringLiteral("は使えません。その値はページの中でしか決まりません。色そのものを入力してください。");
    if (isRefusedMath(name))
        return fn + QStringLiteral("は使えません。計算した結果の数値で入力してください。");
    if (CssKeywordIs(name, "color-mix"))
        return fn + QStringLiteral("は使えません。混ぜた結果の色を入力してください。");
    if (CssKeywordIs(name, "light-dark"))
        return fn + QStringLiteral("は使えません。明るい配色か暗い配色の、どちらかの色を入力してください。");
    if (CssKeywordIs(name, "device-cmyk"))
        return fn + QStringLiteral("は使えません。印刷用の色は、画面の色として決まりません。");
    if (CssKeywordIs(name, "contrast-color"))
        return fn + QStringLiteral("は使えません。選ばれた色そのものを入力してください。");
    return std::nullopt;
}

class Reader
{
public:
    explicit Reader(const CssTokens &tokens) : m_t(tokens) {}

    CssColorReading read();

private:
    CssColorReading color(std::size_t &i, std::size_t end) const;
    CssColorReading function(std::size_t &i, std::size_t end) const;
    CssColorReading rgbOrHsl(bool hsl, QStringView name, std::size_t b, std::size_t e) const;
    CssColorReading legacy(bool hsl, QStringView name, std::size_t b, std::size_t e) const;
    // Empty when the components read, else why not.
    QString modern(QStringView name, std::size_t b, std::size_t e, std::array<Slot, 3> kinds,
                   std::array<double, 4> &values) const;

    static CssColorReading fail(QString message) { return {std::nullopt, std::move(message)}; }
    static CssColorReading ok(CssColor c) { return {c, QString()}; }

    const CssTokens &m_t;
};

QString inside(QStringView function, const CssToken &t)
{
    return u'「' + shown(function) + QStringLiteral("()」の中の") + quoted(t.source)
           + QStringLiteral("を読めません。");
}

QString countMessage(QStringView function, int wanted)
{
    return u'「' + shown(function) + QStringLiteral("()」には値が%1つ要ります（透明度はその後に「/」で区切って書きます）。").arg(wanted);
}

CssColorReading Reader::read()
{
    // A function whose colour cannot be known here is named first, wherever
    // it stands: that is the real reason, not the syntax around it.
    for (const CssToken &t : m_t) {
        if (t.kind == CssToken::Function) {
            if (auto why = refusedFunction(t.text))
                return fail(*why);
        }
    }
    std::size_t b = 0, e = m_t.size();
    if (e == 0)
        return fail(QStringLiteral("色が入力されていません。"));
    // The declaration around the value: "name:" before, "!important" and ";" after.
    if (e >= 2 && m_t[0].kind == CssToken::Ident && m_t[1].kind == CssToken::Colon)
        b = 2;
    while (e > b && m_t[e - 1].kind == CssToken::Semicolon)
        --e;
    if (e - b >= 2 && m_t[e - 1].kind == CssToken::Ident && CssKeywordIs(m_t[e - 1].text, "important")
        && m_t[e - 2].kind == CssToken::Delim && m_t[e - 2].text == u"!")
        e -= 2;
    if (b == e)
        return fail(QStringLiteral("色の値がありません。"));
    // Here a text of hexadecimal digits alone is a code without "#".
    if (e - b == 1 && m_t[b].kind != CssToken::Hash && isHexCode(m_t[b].source))
        return ok(hexColor(m_t[b].source));
    std::size_t i = b;
    CssColorReading result = color(i, e);
    if (result.color && i != e)
        return fail(QStringLiteral("色の後の") + quoted(m_t[i].source) + QStringLiteral("を読めません。"));
    return result;
}

CssColorReading Reader::color(std::size_t &i, std::size_t end) const
{
    const CssToken &t = m_t[i];
    switch (t.kind) {
    case CssToken::Hash:
        if (!isHexCode(t.text))
            return fail(quoted(t.source) + QStringLiteral("は色のコードではありません。コードは「#」と3、4、6、8桁の16進数です。"));
        ++i;
        return ok(hexColor(t.text));
    case CssToken::Ident: {
        ++i;
        if (CssKeywordIs(t.text, "transparent"))
            return ok({ColorSpace::Srgb, {0, 0, 0}, 0, true});
        if (const auto rgb = NamedColor(t.text))
            return ok({ColorSpace::Srgb, {rgb->R / 255.0, rgb->G / 255.0, rgb->B / 255.0}, 1, false});
        if (CssKeywordIs(t.text, "currentcolor"))
            return fail(QStringLiteral("「currentcolor」は使えません。文字色を指す言葉で、ここでは色が決まりません。"));
        if (IsSystemColor(t.text))
            return fail(quoted(t.text) + QStringLiteral("はシステムの色なので使えません。色は画面の設定によって変わります。"));
        return fail(quoted(t.text) + QStringLiteral("という名前の色はありません。"));
    }
    case CssToken::Function:
        return function(i, end);
    default:
        return fail(quoted(t.source) + QStringLiteral("を色として読めません。"));
    }
}

bool isColorFunction(QStringView name)
{
    static constexpr std::string_view kNames[] = {"rgb", "rgba", "hsl", "hsla", "hwb",
                                                  "lab", "lch", "oklab", "oklch", "color"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [name](std::string_view w) { return CssKeywordIs(name, w); });
}

CssColorReading Reader::function(std::size_t &i, std::size_t end) const
{
    const QStringView name = m_t[i].text;
    if (!isColorFunction(name))
        return fail(u'「' + shown(name) + QStringLiteral("()」は色の関数ではありません。"));
    const std::size_t b = i + 1;
    std::size_t close = b;
    // No colour function takes another inside it, so the first ")" closes it.
    for (; close < end && m_t[close].kind != CssToken::CloseParen; ++close) {
        const CssToken &t = m_t[close];
        if (t.kind == CssToken::Function || t.kind == CssToken::OpenParen)
            return fail(inside(name, t));
    }
    if (close == end)
        return fail(u'「' + shown(name) + QStringLiteral("()」を閉じる「)」がありません。"));
    i = close + 1;
    if (b < close && m_t[b].kind == CssToken::Ident && CssKeywordIs(m_t[b].text, "from"))
        return fail(QStringLiteral("相対色（「from」で始まる色）は使えません。元になる色そのものを入力してください。"));

    if (CssKeywordIs(name, "rgb") || CssKeywordIs(name, "rgba"))
        return rgbOrHsl(false, name, b, close);
    if (CssKeywordIs(name, "hsl") || CssKeywordIs(name, "hsla"))
        return rgbOrHsl(true, name, b, close);

    std::array<double, 4> v{0, 0, 0, 1};
    // The components in the given kinds, as a colour of the space.
    auto read = [&](ColorSpace space, std::size_t first, std::array<Slot, 3> kinds) {
        const QString why = modern(name, first, close, kinds, v);
        return why.isEmpty() ? ok({space, {v[0], v[1], v[2]}, v[3], false}) : fail(why);
    };
    if (CssKeywordIs(name, "hwb")) {
        CssColorReading r = read(ColorSpace::Srgb, b, {Slot::Hue, Slot::Percent, Slot::Percent});
        if (r.color)
            r.color->coords = rgbOfHwb(v[0], v[1], v[2]);
        return r;
    }
    if (CssKeywordIs(name, "lab"))
        return read(ColorSpace::Lab, b, {Slot::LabL, Slot::LabAxis, Slot::LabAxis});
    if (CssKeywordIs(name, "lch"))
        return read(ColorSpace::Lch, b, {Slot::LabL, Slot::LchChroma, Slot::Hue});
    if (CssKeywordIs(name, "oklab"))
        return read(ColorSpace::Oklab, b, {Slot::OkL, Slot::OkAxis, Slot::OkAxis});
    if (CssKeywordIs(name, "oklch"))
        return read(ColorSpace::Oklch, b, {Slot::OkL, Slot::OkChroma, Slot::Hue});

    // color(): a space, then its three channels.
    if (b == close || m_t[b].kind != CssToken::Ident)
        return fail(QStringLiteral("「color()」には、最初に色空間の名前が要ります。"));
    static constexpr std::pair<std::string_view, ColorSpace> kSpaces[] = {
        {"srgb", ColorSpace::Srgb},                {"srgb-linear", ColorSpace::SrgbLinear},
        {"display-p3", ColorSpace::DisplayP3},     {"a98-rgb", ColorSpace::A98Rgb},
        {"prophoto-rgb", ColorSpace::ProphotoRgb}, {"rec2020", ColorSpace::Rec2020},
        {"xyz", ColorSpace::XyzD65},               {"xyz-d50", ColorSpace::XyzD50},
        {"xyz-d65", ColorSpace::XyzD65},
    };
    for (const auto &[word, space] : kSpaces) {
        if (CssKeywordIs(m_t[b].text, word))
            return read(space, b + 1, {Slot::Channel, Slot::Channel, Slot::Channel});
    }
    return fail(quoted(m_t[b].text)
                + QStringLiteral("という色空間はありません。使えるのは srgb、srgb-linear、display-p3、"
                                 "a98-rgb、prophoto-rgb、rec2020、xyz、xyz-d50、xyz-d65 です。"));
}

// The space-separated form: three components, then "/" and the alpha.
QString Reader::modern(QStringView name, std::size_t b, std::size_t e, std::array<Slot, 3> kinds,
                       std::array<double, 4> &values) const
{
    std::size_t i = b;
    for (int k = 0; k < 3; ++k, ++i) {
        if (i == e || m_t[i].kind == CssToken::Slash)
            return countMessage(name, 3);
        const auto c = component(m_t[i], kinds[std::size_t(k)], true);
        if (!c)
            return inside(name, m_t[i]);
        values[std::size_t(k)] = *c;
    }
    if (i == e)
        return {};
    if (m_t[i].kind != CssToken::Slash)
        return m_t[i].kind == CssToken::Comma ? inside(name, m_t[i]) : countMessage(name, 3);
    if (++i == e)
        return u'「' + shown(name) + QStringLiteral("()」の「/」の後に透明度がありません。");
    const auto alpha = component(m_t[i], Slot::Alpha, true);
    if (!alpha)
        return inside(name, m_t[i]);
    values[3] = *alpha;
    if (++i != e)
        return inside(name, m_t[i]);
    return {};
}

CssColorReading Reader::rgbOrHsl(bool hsl, QStringView name, std::size_t b, std::size_t e) const
{
    if (std::any_of(m_t.begin() + std::ptrdiff_t(b), m_t.begin() + std::ptrdiff_t(e),
                    [](const CssToken &t) { return t.kind == CssToken::Comma; }))
        return legacy(hsl, name, b, e);
    std::array<double, 4> v{0, 0, 0, 1};
    const std::array<Slot, 3> kinds = hsl ? std::array{Slot::Hue, Slot::Saturation, Slot::Lightness}
                                          : std::array{Slot::RgbChannel, Slot::RgbChannel, Slot::RgbChannel};
    const QString why = modern(name, b, e, kinds, v);
    if (!why.isEmpty())
        return fail(why);
    const Vec3 rgb = hsl ? rgbOfHsl(v[0], v[1], v[2]) : Vec3{v[0], v[1], v[2]};
    return ok({ColorSpace::Srgb, rgb, v[3], false});
}

// The comma-separated form of CSS 3: no `none`; rgb() all numbers or all
// percentages, hsl() a hue and two percentages.
CssColorReading Reader::legacy(bool hsl, QStringView name, std::size_t b, std::size_t e) const
{
    const std::size_t n = e - b;
    if (n != 5 && n != 7)
        return fail(countMessage(name, 3));
    for (std::size_t k = 1; k < n; k += 2) {
        if (m_t[b + k].kind != CssToken::Comma)
            return fail(inside(name, m_t[b + k]));
    }
    std::array<double, 4> v{0, 0, 0, 1};
    const CssToken::Kind first = m_t[b].kind;
    for (std::size_t k = 0; k < 3; ++k) {
        const CssToken &t = m_t[b + 2 * k];
        std::optional<double> c;
        if (hsl)
            c = k == 0 ? component(t, Slot::Hue, false)
                       : (t.kind == CssToken::Percentage
                              ? component(t, k == 1 ? Slot::Saturation : Slot::Lightness, false)
                              : std::nullopt);
        else if (t.kind == first)
            c = component(t, Slot::RgbChannel, false);
        if (!c)
            return fail(hsl || t.kind == CssToken::Ident || t.kind == first
                            ? inside(name, t)
                            : u'「' + shown(name)
                                  + QStringLiteral("()」をカンマで区切るときは、数値と百分率を混ぜられません（")
                                  + quoted(t.source) + QStringLiteral("）。"));
        v[k] = *c;
    }
    if (n == 7) {
        const auto alpha = component(m_t[b + 6], Slot::Alpha, false);
        if (!alpha)
            return fail(inside(name, m_t[b + 6]));
        v[3] = *alpha;
    }
    const Vec3 rgb = hsl ? rgbOfHsl(v[0], v[1], v[2]) : Vec3{v[0], v[1], v[2]};
    return ok({ColorSpace::Srgb, rgb, v[3], false});
}

qsizetype characterCount(QStringView text, qsizetype atMost)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size() && n <= atMost; ++i, ++n) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return n;
}

} // namespace

QStringView FirstCssCharacters(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < text.size(); ++k)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    return text.first(i);
}

CssColorReading ReadCssColor(QStringView text)
{
    // CSS's decoding drops a byte-order mark at the start; so does this.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    if (characterCount(text, kCssColorMaxLength) > kCssColorMaxLength)
        return {std::nullopt, QStringLiteral("CSSの色が長すぎます。%1文字までにしてください。").arg(kCssColorMaxLength)};
    QString error;
    QString names;
    CssTokens tokens;
    if (!TokenizeCss(text, tokens, &error, &names))
        return {std::nullopt, error};
    return Reader(tokens).read();
}

} // namespace core
