/*
 * Writes a palette as a JSON design-token file and reads such a file back as swatches. Writing
 * puts one group in the file, with one token per colour. Reading parses the JSON, walks the groups
 * once to gather a flat list of tokens and an index by path, then follows references and turns
 * colour values into 8-bit codes. Values given as a colour space and components are spelled out as
 * CSS text, so the CSS colour reader does the parsing, gamut mapping and blending. The walk has to
 * finish before references are followed, since a token may refer to one that comes later in the
 * file.
 */
#include "core/designtokens.h"

#include "core/boundedjson.h"
#include "core/colorspaces.h"
#include "core/csspaint.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace core {

namespace {

QString jsonString(QStringView s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// Six decimals at most, without trailing zeros: 0, 0.2, 0.501961, 1, -0.03.
QString decimals(double value)
{
    // The fixed format always leaves a point, so dropping zeros stops there at the latest:
    // 100.000000 becomes "100." and then "100", never "1". The test for "-0" works only after both
    // trims.
    QString s = QString::number(value, 'f', 6);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative rounds to "-0", which is no different from 0.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// level / 255: 0, 0.2, 0.501961, 1.
QString fraction(int level) { return decimals(double(level) / 255.0); }

} // namespace

QByteArray WriteTokens(std::span<const ColorValue> colours, QStringView group, SwatchNames names,
                       std::span<const std::optional<WideColor>> originals)
{
    QString groupKey = TokenKeyName(OneLineName(group));
    if (groupKey.isEmpty())
        groupKey = QStringLiteral("palette");
    const QStringList keys = SwatchKeys(names, colours.size(), TokenKeyName, u"slot");
    // The description comes first and unconditionally, so each colour can begin with its own
    // comma, and an empty palette is still valid JSON. The arguments go into a single arg() call,
    // which fills the places in one pass: a "%1" inside a name is left alone.
    QString out = QStringLiteral("{\n  %1: {\n    \"$description\": %2")
                      .arg(jsonString(groupKey), jsonString(QStringLiteral("Tintelo のパレット")));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb rgb = SplitRgb(colours[i]);
        // `originals` may be shorter than `colours`. An original that is merely finer than 8 bits
        // lies inside sRGB and is written from its rounded code below.
        if (i < originals.size() && originals[i] && OutsideSrgb(*originals[i])) {
            const Vec3 p3 = DisplayP3OfLinearSrgb(originals[i]->linearSrgb);
            // The hex is the code already fitted into sRGB. colourOf() takes it back in preference
            // to mapping the components again.
            out += QStringLiteral(",\n    %1: {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"display-p3\", "
                                  "\"components\": [%2, %3, %4], \"hex\": \"#%5\"}}")
                       .arg(jsonString(keys[qsizetype(i)]), decimals(p3[0]), decimals(p3[1]), decimals(p3[2]),
                            HexCode(rgb).toLower());
            continue;
        }
        // Six decimals are enough to get the level back: 128 is written as 0.501961, and 0.501961
        // * 255 is 128.00006, which rounds to 128.
        out += QStringLiteral(",\n    %1: {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
                              "\"components\": [%2, %3, %4], \"hex\": \"#%5\"}}")
                   .arg(jsonString(keys[qsizetype(i)]), fraction(rgb.R), fraction(rgb.G), fraction(rgb.B),
                        HexCode(rgb).toLower());
    }
    out += QStringLiteral("\n  }\n}\n");
    return out.toUtf8();
}

namespace {

struct Token
{
    QStringList path;
    // Points into the parsed JSON, which must outlive the token. It has a "$value" member, as
    // walk() adds no node without one, so ReadTokens() uses that member without a null check.
    const JsonValue *node = nullptr;
    QString type; // its own or its groups'; empty when neither says
};

QString shownPath(const QStringList &path)
{
    const QString joined = path.join(QLatin1Char('.'));
    return joined.size() > 40 ? joined.left(40) + QStringLiteral("…") : joined;
}

// At least one character is needed between the braces: "{}" is no reference and goes on as an
// ordinary value.
bool isAlias(const JsonValue &v)
{
    return v.isString() && v.string.size() > 2 && v.string.startsWith(QLatin1Char('{'))
           && v.string.endsWith(QLatin1Char('}'));
}

// The colour spaces of the format, as the CSS function that writes the same
// colour; percent: the second and third components are percentages.
struct Space
{
    const char *name;
    const char *function;
    bool percent;
};

// The opening bracket is part of the text, and each component is added with a space before it:
// "hsl(" with 210, 50 and 40 becomes "hsl( 210 50% 40%)".
constexpr Space kSpaces[] = {
    {"srgb", "color(srgb", false},
    {"srgb-linear", "color(srgb-linear", false},
    {"display-p3", "color(display-p3", false},
    {"a98-rgb", "color(a98-rgb", false},
    {"prophoto-rgb", "color(prophoto-rgb", false},
    {"rec2020", "color(rec2020", false},
    {"xyz-d65", "color(xyz-d65", false},
    {"xyz-d50", "color(xyz-d50", false},
    {"hsl", "hsl(", true},
    {"hwb", "hwb(", true},
    {"lab", "lab(", false},
    {"lch", "lch(", false},
    {"oklab", "oklab(", false},
    {"oklch", "oklch(", false},
};

// As a background over white, a colour with alpha gives an opaque code: black at alpha 0.5 becomes
// level 128. Only the code is returned; the unfitted original is dropped here.
std::optional<Rgb> painted(QStringView css, QString *error)
{
    const CssPaintResult r = PaintCssColor(css, CssLayer::Background, Rgb{255, 255, 255});
    if (!r.paint) {
        *error = r.error;
        return std::nullopt;
    }
    return r.paint->color;
}

// The colour of a colour token's value, or nullopt and *error; *original
// the colour before it was fitted, where the value keeps one.
std::optional<Rgb> colourOf(const JsonValue &value, QString *error, std::optional<WideColor> *original)
{
    if (value.isString())
        return painted(value.string, error);
    if (!value.isObject()) {
        *error = QStringLiteral("値が色のオブジェクトでも文字列でもありません。");
        return std::nullopt;
    }
    const JsonValue *space = value.member(u"colorSpace");
    const JsonValue *components = value.member(u"components");
    const JsonValue *alpha = value.member(u"alpha");
    const JsonValue *hex = value.member(u"hex");
    // An object that has nothing but a hex string is read like a plain string value. Once a space
    // or components are present, they must be complete.
    if (!space && !components && hex && hex->isString())
        return painted(hex->string, error);
    if (!space || !space->isString()) {
        *error = QStringLiteral("色空間（colorSpace）がありません。");
        return std::nullopt;
    }
    const auto found = std::find_if(std::begin(kSpaces), std::end(kSpaces),
                                    [&](const Space &s) { return space->string == QLatin1String(s.name); });
    if (found == std::end(kSpaces)) {
        *error = QStringLiteral("色空間「%1」には対応していません。").arg(space->string.left(40));
        return std::nullopt;
    }
    if (!components || components->kind != JsonValue::Kind::Array || components->items.size() != 3) {
        *error = QStringLiteral("成分（components）は 3 つの数の配列です。");
        return std::nullopt;
    }
    QString css = QLatin1String(found->function);
    // A "none" component leaves its 0 here, while the CSS text keeps the keyword.
    Vec3 coords{};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonValue &c = components->items[i];
        css += QLatin1Char(' ');
        if (c.isString() && c.string == QLatin1String("none")) {
            css += QStringLiteral("none");
        } else if (c.kind == JsonValue::Kind::Number) {
            coords[i] = c.number;
            // Seventeen significant digits carry a double through text unchanged.
            css += QString::number(c.number, 'g', 17);
            if (found->percent && i > 0)
                css += QLatin1Char('%');
        } else {
            *error = QStringLiteral("成分（components）の %1 番目が数でも「none」でもありません。").arg(i + 1);
            return std::nullopt;
        }
    }
    if (alpha) {
        if (alpha->kind != JsonValue::Kind::Number) {
            *error = QStringLiteral("透明度（alpha）が数ではありません。");
            return std::nullopt;
        }
        css += QStringLiteral(" / ") + QString::number(alpha->number, 'g', 17);
    }
    css += QLatin1Char(')');
    // A Display P3 colour with its fallback: the file fitted it into sRGB
    // already, and an export and import must give back the same code.
    if (!alpha && hex && hex->isString() && hex->string.startsWith(QLatin1Char('#'))
        && space->string == QLatin1String("display-p3")) {
        QString ignored;
        if (const std::optional<Rgb> code = painted(hex->string, &ignored)) {
            const WideColor wide{LinearSrgbOf(ColorSpace::DisplayP3, coords)};
            // Very large components can overflow in the conversion, and such a colour is not kept
            // as an original. The code from the hex is returned all the same.
            const bool finite = std::all_of(wide.linearSrgb.begin(), wide.linearSrgb.end(),
                                            [](double c) { return std::isfinite(c); });
            if (finite && OutsideSrgb(wide))
                *original = wide;
            return code;
        }
    }
    return painted(css, error);
}

class TokenWalk
{
public:
    std::vector<Token> tokens;
    // Holds indexes, not pointers, because `tokens` moves its elements as it grows.
    QHash<QString, std::size_t> byPath; // "group.token"
    QString error;

    // Adds the tokens below `group` in file order. `path` is shared by the whole recursion and is
    // back to its state on entry when this returns true; after a failure it is not restored.
    // `type` is a copy, so a group's type reaches its subgroups but not its siblings.
    bool walk(const JsonValue &group, QStringList &path, QString type)
    {
        // Looked up before the loop, so "$type" counts for the whole group wherever it stands
        // among the members.
        if (const JsonValue *t = group.member(u"$type"); t && t->isString())
            type = t->string;
        for (const JsonMember &m : group.members) {
            if (m.key.startsWith(QLatin1Char('$'))) {
                // A group's own token, named by the group.
                if (m.key == QLatin1String("$root") && m.value.isObject() && m.value.member(u"$value"))
                    add(path, m.value, type, true);
                continue;
            }
            path.push_back(m.key);
            if (!m.value.isObject()) {
                error = QStringLiteral("「%1」はトークンでもグループでもありません。").arg(shownPath(path));
                return false;
            }
            // A node with "$value" is a token and is not searched for further tokens.
            if (m.value.member(u"$value"))
                add(path, m.value, type, false);
            else if (!walk(m.value, path, type))
                return false;
            path.pop_back();
        }
        return true;
    }

private:
    void add(const QStringList &path, const JsonValue &node, const QString &inherited, bool root)
    {
        const JsonValue *own = node.member(u"$type");
        tokens.push_back({path, &node, own && own->isString() ? own->string : inherited});
        const QString key = path.join(QLatin1Char('.'));
        // A later token with the same joined path replaces the earlier one as a target of
        // references, but both stay in `tokens`.
        byPath.insert(key, tokens.size() - 1);
        // A group's own token can be referred to by the group's path or by that path with
        // ".$root".
        if (root)
            byPath.insert(key.isEmpty() ? QStringLiteral("$root") : key + QStringLiteral(".$root"), tokens.size() - 1);
    }
};

SwatchReading refused(const QString &why) { return {{}, why, {}}; }

} // namespace

SwatchReading ReadTokens(QByteArrayView bytes)
{
    if (bytes.size() > kMaxTokensBytes)
        return refused(QStringLiteral("ファイルが大きすぎます（デザイントークンとして読むのは 1 MiB までです）。"));
    const JsonReading json = ReadJson(bytes);
    if (!json.value)
        return refused(json.error);
    if (!json.value->isObject())
        return refused(QStringLiteral("デザイントークンのファイルではありません（全体が JSON のオブジェクトではありません）。"));
    TokenWalk walk;
    QStringList path;
    if (!walk.walk(*json.value, path, QString()))
        return refused(walk.error);

    std::vector<QStringList> paths;
    Swatches colours;
    int skipped = 0;
    // References are resolved before the type is checked, so a broken one refuses the file even in
    // a token that is no colour. Pointers into `tokens` hold from here on, as nothing is added any
    // more.
    for (const Token &token : walk.tokens) {
        QString type = token.type;
        const JsonValue *value = token.node->member(u"$value");
        std::vector<const Token *> chain{&token};
        while (isAlias(*value)) {
            // The chain counts the starting token, so exactly kMaxAliasDepth references may be
            // followed. A cycle with more tokens than that is reported as too deep.
            if (chain.size() > std::size_t(kMaxAliasDepth)) {
                return refused(QStringLiteral("「%1」の参照が深すぎます（%2 段までです）。")
                                   .arg(shownPath(token.path))
                                   .arg(kMaxAliasDepth));
            }
            const QString target = value->string.mid(1, value->string.size() - 2);
            const auto it = walk.byPath.constFind(target);
            if (it == walk.byPath.constEnd()) {
                // Names the last token reached, which holds the dangling reference, rather than
                // the one the chain began with.
                return refused(QStringLiteral("「%1」の参照先のトークン「%2」がありません。")
                                   .arg(shownPath(chain.back()->path), target.left(40)));
            }
            const Token *next = &walk.tokens[*it];
            if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
                QStringList cycle;
                for (const Token *t : chain)
                    cycle << shownPath(t->path);
                cycle << shownPath(next->path);
                return refused(QStringLiteral("参照が循環しています（%1）。").arg(cycle.join(QStringLiteral(" → "))));
            }
            chain.push_back(next);
            // The token's own or inherited type wins; otherwise the first type found along the
            // chain is taken.
            if (type.isEmpty())
                type = next->type;
            value = next->node->member(u"$value");
        }
        if (type != QLatin1String("color")) {
            ++skipped;
            continue;
        }
        QString error;
        std::optional<WideColor> original;
        const std::optional<Rgb> rgb = colourOf(*value, &error, &original);
        if (!rgb)
            return refused(QStringLiteral("「%1」の色が読めません: %2").arg(shownPath(token.path), error));
        // `paths` and `colours` grow together, so one index serves both when the names are made.
        paths.push_back(token.path);
        colours.append({*rgb, QString(), original});
    }
    if (colours.isEmpty()) {
        return refused(skipped > 0 ? QStringLiteral("色のトークンがひとつもありません（ほかの型のトークンが %1 個ありました）。").arg(skipped)
                                   : QStringLiteral("色のトークンがひとつもありません。"));
    }
    // The palette's own group is no part of its colours' names.
    const bool oneGroup = std::all_of(paths.begin(), paths.end(), [&](const QStringList &p) {
        return p.size() >= 2 && p.front() == paths.front().front();
    });
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const QStringList &p = paths[std::size_t(i)];
        colours[i].name = (oneGroup ? p.mid(1) : p).join(QLatin1Char('-'));
    }
    SwatchReading reading{std::move(colours), {}, {}};
    if (skipped > 0)
        reading.note = QStringLiteral("色ではないトークン %1 個は読み込んでいません。").arg(skipped);
    return reading;
}

} // namespace core
