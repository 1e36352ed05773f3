#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// A JSON reader for files from outside (RFC 8259), bounded in depth and in
// the number of values, that keeps the members of an object in file order
// and refuses what QJsonDocument would let pass: a key given twice in one
// object, bytes that are not UTF-8, a lone surrogate escape, a number too
// large for a double. Its messages are in Japanese and name the line.
namespace core {

struct JsonMember;

struct JsonValue
{
    enum class Kind : quint8 { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    QString string;
    std::vector<JsonValue> items;    // an array's
    std::vector<JsonMember> members; // an object's, in file order, every key once

    bool isString() const { return kind == Kind::String; }
    bool isObject() const { return kind == Kind::Object; }
    // The member of an object with that key; null for none or a non-object.
    const JsonValue *member(QStringView key) const;
};

struct JsonMember
{
    QString key;
    JsonValue value;
};

// Arrays and objects inside one another at most this deep.
inline constexpr int kMaxJsonDepth = 64;
// Values of any kind in one document at most.
inline constexpr qsizetype kMaxJsonValues = 100000;

struct JsonReading
{
    std::unique_ptr<JsonValue> value; // null when refused
    QString error;                    // why it was refused
};

// One JSON text, white space around it allowed and a UTF-8 byte-order mark at
// the start skipped. Time and memory are linear in the bytes; recursion is no
// deeper than kMaxJsonDepth.
JsonReading ReadJson(QByteArrayView bytes);

} // namespace core
