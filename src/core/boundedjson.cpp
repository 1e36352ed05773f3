#include "core/boundedjson.h"

#include <QSet>

#include <cmath>

namespace core {

const JsonValue *JsonValue::member(QStringView key) const
{
    for (const JsonMember &m : members) {
        if (m.key == key)
            return &m.value;
    }
    return nullptr;
}

namespace {

// The offset of the first byte that breaks UTF-8 (an overlong form, a
// surrogate, a value beyond U+10FFFF, a sequence cut short); -1 for none.
qsizetype invalidUtf8At(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t min = 0;
        char32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return i;
        }
        if (n - i <= extra)
            return i;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            code = code << 6 | (p[i + k] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

class Parser
{
public:
    explicit Parser(QByteArrayView bytes) : m_bytes(bytes) {}

    JsonReading read()
    {
        auto root = std::make_unique<JsonValue>();
        skipSpace();
        if (!value(*root, 0))
            return {nullptr, m_error};
        skipSpace();
        if (m_pos < m_bytes.size())
            return {nullptr, failAt(QStringLiteral("値の後に余分な文字があります。"))};
        return {std::move(root), {}};
    }

private:
    QString failAt(const QString &what)
    {
        qsizetype line = 1;
        for (qsizetype i = 0; i < m_pos && i < m_bytes.size(); ++i)
            line += m_bytes[i] == '\n';
        m_error = QStringLiteral("JSON として読めません（%1 行目）: %2").arg(line).arg(what);
        return m_error;
    }
    bool fail(const QString &what)
    {
        failAt(what);
        return false;
    }

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    char peek() const { return atEnd() ? '\0' : m_bytes[m_pos]; }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_pos;
    }

    bool literal(QByteArrayView word)
    {
        if (!m_bytes.sliced(m_pos).startsWith(word))
            return fail(QStringLiteral("読めない値があります。"));
        m_pos += word.size();
        return true;
    }

    bool value(JsonValue &out, int depth)
    {
        if (++m_values > kMaxJsonValues)
            return fail(QStringLiteral("値が多すぎます（%1 個までです）。").arg(kMaxJsonValues));
        switch (peek()) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"':
            out.kind = JsonValue::Kind::String;
            return string(out.string);
        case 't':
            out.kind = JsonValue::Kind::Bool;
            out.boolean = true;
            return literal("true");
        case 'f':
            out.kind = JsonValue::Kind::Bool;
            return literal("false");
        case 'n':
            return literal("null");
        case '\0':
            if (atEnd())
                return fail(QStringLiteral("値の途中でファイルが終わっています。"));
            break;
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9'))
                return number(out);
            break;
        }
        return fail(QStringLiteral("読めない値があります。"));
    }

    bool enter(int depth)
    {
        if (depth > kMaxJsonDepth)
            return fail(QStringLiteral("入れ子が深すぎます（%1 段までです）。").arg(kMaxJsonDepth));
        ++m_pos;
        skipSpace();
        return true;
    }

    // What follows an element of an object or an array: past a comma, another
    // element; past the closer, the end; else a failure, said as cut short at
    // the end of the file or as no separator.
    enum class Next { Element, Closed, Failed };
    Next afterElement(char closer, const QString &cutShort, const QString &noSeparator)
    {
        skipSpace();
        if (peek() == ',') {
            ++m_pos;
            skipSpace();
            return Next::Element;
        }
        if (peek() == closer) {
            ++m_pos;
            return Next::Closed;
        }
        fail(atEnd() ? cutShort : noSeparator);
        return Next::Failed;
    }

    bool object(JsonValue &out, int depth)
    {
        out.kind = JsonValue::Kind::Object;
        if (!enter(depth))
            return false;
        if (peek() == '}') {
            ++m_pos;
            return true;
        }
        QSet<QString> keys;
        for (;;) {
            if (peek() != '"')
                return fail(QStringLiteral("オブジェクトのキー（\"…\"）がありません。"));
            JsonMember m;
            const qsizetype keyAt = m_pos;
            if (!string(m.key))
                return false;
            if (keys.contains(m.key)) {
                m_pos = keyAt;
                return fail(QStringLiteral("キー「%1」が同じオブジェクトに 2 度あります。").arg(m.key.left(40)));
            }
            keys.insert(m.key);
            skipSpace();
            if (peek() != ':')
                return fail(QStringLiteral("キーの後に「:」がありません。"));
            ++m_pos;
            skipSpace();
            if (!value(m.value, depth))
                return false;
            out.members.push_back(std::move(m));
            const Next next = afterElement('}', QStringLiteral("オブジェクトの途中でファイルが終わっています。"),
                                           QStringLiteral("オブジェクトの要素の間に「,」も「}」もありません。"));
            if (next != Next::Element)
                return next == Next::Closed;
        }
    }

    bool array(JsonValue &out, int depth)
    {
        out.kind = JsonValue::Kind::Array;
        if (!enter(depth))
            return false;
        if (peek() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            out.items.emplace_back();
            if (!value(out.items.back(), depth))
                return false;
            const Next next = afterElement(']', QStringLiteral("配列の途中でファイルが終わっています。"),
                                           QStringLiteral("配列の要素の間に「,」も「]」もありません。"));
            if (next != Next::Element)
                return next == Next::Closed;
        }
    }

    int hex4()
    {
        if (m_bytes.size() - m_pos < 4)
            return -1;
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = m_bytes[m_pos + k];
            const int d = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        m_pos += 4;
        return v;
    }

    bool string(QString &out)
    {
        ++m_pos; // the opening quote
        qsizetype run = m_pos;
        auto flush = [&] { out += QString::fromUtf8(m_bytes.sliced(run, m_pos - run)); };
        for (;;) {
            if (atEnd())
                return fail(QStringLiteral("文字列が閉じていません。"));
            const auto c = static_cast<unsigned char>(m_bytes[m_pos]);
            if (c == '"') {
                flush();
                ++m_pos;
                return true;
            }
            if (c < 0x20)
                return fail(QStringLiteral("文字列の中に制御文字があります。"));
            if (c != '\\') {
                ++m_pos;
                continue;
            }
            flush();
            ++m_pos;
            const char e = peek();
            ++m_pos;
            switch (e) {
            case '"': out += QLatin1Char('"'); break;
            case '\\': out += QLatin1Char('\\'); break;
            case '/': out += QLatin1Char('/'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'u': {
                const int high = hex4();
                if (high < 0)
                    return fail(QStringLiteral("「\\u」の後に 16 進数 4 桁がありません。"));
                if (high >= 0xDC00 && high <= 0xDFFF)
                    return fail(QStringLiteral("対になっていないサロゲート（\\u%1）があります。").arg(high, 4, 16, QLatin1Char('0')));
                out += QChar(char16_t(high));
                if (high >= 0xD800 && high <= 0xDBFF) {
                    const int low = m_bytes.sliced(m_pos).startsWith("\\u") ? (m_pos += 2, hex4()) : -1;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail(QStringLiteral("対になっていないサロゲート（\\u%1）があります。").arg(high, 4, 16, QLatin1Char('0')));
                    out += QChar(char16_t(low));
                }
                break;
            }
            default:
                return fail(QStringLiteral("文字列の中に読めないエスケープ（\\%1）があります。")
                                .arg(e >= 0x20 && e < 0x7F ? QString(QLatin1Char(e)) : QString()));
            }
            run = m_pos;
        }
    }

    bool number(JsonValue &out)
    {
        const qsizetype start = m_pos;
        auto digits = [&] {
            const qsizetype from = m_pos;
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++m_pos;
            return m_pos > from;
        };
        if (peek() == '-')
            ++m_pos;
        if (peek() == '0')
            ++m_pos;
        else if (!digits())
            return fail(QStringLiteral("数の書き方が正しくありません。"));
        if (peek() == '.') {
            ++m_pos;
            if (!digits())
                return fail(QStringLiteral("数の書き方が正しくありません。"));
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-')
                ++m_pos;
            if (!digits())
                return fail(QStringLiteral("数の書き方が正しくありません。"));
        }
        bool ok = false;
        const double v = m_bytes.sliced(start, m_pos - start).toByteArray().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return fail(QStringLiteral("数が大きすぎます。"));
        out.kind = JsonValue::Kind::Number;
        out.number = v;
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_values = 0;
    QString m_error;
};

} // namespace

JsonReading ReadJson(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (const qsizetype bad = invalidUtf8At(bytes); bad >= 0) {
        return {nullptr, QStringLiteral("UTF-8 として正しくないバイトがあります（%1 バイト目）。").arg(bad + 1)};
    }
    return Parser(bytes).read();
}

} // namespace core
