#include "palette/slotnames.h"

#include "core/colorspaces.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace palette {

namespace {

const QString kFormat = QStringLiteral("tintelo-slot-names");
constexpr int kVersion = 1;
constexpr qint64 kMaxNamesBytes = 1 << 20;

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

QJsonObject originalRecord(const SlotOriginal &original)
{
    const core::Vec3 &c = original.colour.linearSrgb;
    return {{QStringLiteral("colorSpace"), QStringLiteral("srgb-linear")},
            {QStringLiteral("components"), QJsonArray{c[0], c[1], c[2]}},
            {QStringLiteral("hex"), QLatin1Char('#') + core::HexCode(core::SplitRgb(original.code)).toLower()}};
}

// A record's original, or nullopt and *why in the user's words.
std::optional<SlotOriginal> readOriginal(const QJsonValue &value, QString *why)
{
    const QJsonObject original = value.toObject();
    const QString space = original.value(QStringLiteral("colorSpace")).toString();
    const QJsonArray components = original.value(QStringLiteral("components")).toArray();
    const QString hex = original.value(QStringLiteral("hex")).toString();
    if (!value.isObject()) {
        *why = QStringLiteral("オブジェクトではありません。");
        return std::nullopt;
    }
    if (space != QLatin1String("srgb-linear") && space != QLatin1String("display-p3")) {
        *why = QStringLiteral("色空間（colorSpace）が srgb-linear でも display-p3 でもありません。");
        return std::nullopt;
    }
    core::Vec3 coords{};
    bool numbers = original.value(QStringLiteral("components")).isArray() && components.size() == 3;
    for (qsizetype i = 0; numbers && i < 3; ++i) {
        numbers = components.at(i).isDouble() && std::isfinite(components.at(i).toDouble());
        coords[size_t(i)] = components.at(i).toDouble();
    }
    if (!numbers) {
        *why = QStringLiteral("成分（components）が 3 つの数ではありません。");
        return std::nullopt;
    }
    const core::CodeValues levels = core::ReadCode(hex.mid(1));
    if (hex.size() != 7 || !hex.startsWith(QLatin1Char('#')) || !levels[0] || !levels[1] || !levels[2]) {
        *why = QStringLiteral("コード（hex）が #rrggbb の形ではありません。");
        return std::nullopt;
    }
    const core::Vec3 linear = space == QLatin1String("display-p3")
                                  ? core::LinearSrgbOf(core::ColorSpace::DisplayP3, coords)
                                  : coords;
    return SlotOriginal{core::MakeRgb(*levels[0], *levels[1], *levels[2]), core::WideColor{linear}};
}

} // namespace

QString nameRefusal(const QString &name)
{
    const QList<uint> characters = name.toUcs4();
    if (characters.size() > kMaxNameLength)
        return QStringLiteral("名前は %1 文字までです（%2 文字あります）。")
            .arg(kMaxNameLength)
            .arg(characters.size());
    for (uint c : characters) {
        // Line and paragraph separators break a line as a control character does.
        if (QChar::category(char32_t(c)) == QChar::Other_Control || c == 0x2028 || c == 0x2029)
            return QStringLiteral("名前に制御文字（改行やタブなど）は使えません。");
    }
    return {};
}

QByteArray formatNames(const Names &names, const Originals &originals)
{
    QJsonArray records;
    for (int i = 0; i < kSlots; ++i) {
        const std::optional<SlotOriginal> &original = originals[size_t(i)];
        if (names[size_t(i)].isEmpty() && !original)
            continue;
        // An unnamed slot's record has the empty name, which the readers
        // before originals take for none.
        QJsonObject record{{QStringLiteral("slot"), i + 1}, {QStringLiteral("name"), names[size_t(i)]}};
        if (original)
            record.insert(QStringLiteral("original"), originalRecord(*original));
        records.append(record);
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("slots"), records}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

NamesReading parseNames(QByteArrayView bytes)
{
    NamesReading reading;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        reading.error = QStringLiteral("名前のファイルの形式ではありません。");
        return reading;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat) {
        reading.error = QStringLiteral("名前のファイルの形式ではありません。");
        return reading;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != kVersion) {
        reading.error = QStringLiteral("このバージョンでは読めない形式です（version %1）。")
                            .arg(version.isDouble() ? QString::number(version.toDouble())
                                                    : QStringLiteral("なし"));
        return reading;
    }
    const QJsonValue slotsValue = root.value(QStringLiteral("slots"));
    if (!slotsValue.isArray()) {
        reading.error = QStringLiteral("「slots」の一覧がありません。");
        return reading;
    }
    Names names;
    Originals originals;
    std::array<bool, kSlots> seen{};
    const QJsonArray records = slotsValue.toArray();
    for (qsizetype k = 0; k < records.size(); ++k) {
        const QJsonObject record = records.at(k).toObject();
        const QJsonValue slot = record.value(QStringLiteral("slot"));
        const QJsonValue name = record.value(QStringLiteral("name"));
        const double number = slot.toDouble(-1);
        const int index = int(number) - 1;
        if (!records.at(k).isObject() || !slot.isDouble() || number != double(index + 1)
            || index < 0 || index >= kSlots || seen[size_t(index)] || !name.isString()) {
            reading.error = QStringLiteral("%1 番目の記録が正しくありません。").arg(k + 1);
            return reading;
        }
        if (const QString why = nameRefusal(name.toString()); !why.isEmpty()) {
            reading.error = QStringLiteral("スロット %1 の名前が正しくありません。%2").arg(index + 1).arg(why);
            return reading;
        }
        seen[size_t(index)] = true;
        names[size_t(index)] = name.toString();
        if (const QJsonValue original = record.value(QStringLiteral("original")); !original.isUndefined()) {
            QString why;
            originals[size_t(index)] = readOriginal(original, &why);
            // The first is told; the slot keeps its 8-bit colour.
            if (!why.isEmpty() && reading.damagedOriginals.isEmpty())
                reading.damagedOriginals = QStringLiteral("スロット %1 の元の色が正しくありません。%2").arg(index + 1).arg(why);
        }
    }
    reading.names = names;
    reading.originals = originals;
    return reading;
}

QString namesFileOf(const QString &paletteFile)
{
    const QFileInfo info(paletteFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".names"));
}

NamesStore::Load NamesStore::load(const QString &path, const QString &fallback)
{
    m_path = path;
    m_keepOldAs.clear();
    m_refused = false;
    Load result;
    QString readFrom = path;
    SmallFile file = readSmallFile(path, kMaxNamesBytes);
    if (file.status == SmallFile::Status::Missing && !fallback.isEmpty() && fallback != path) {
        file = readSmallFile(fallback, kMaxNamesBytes);
        readFrom = fallback;
    }
    QString why;
    bool namesTaken = false;
    switch (file.status) {
    case SmallFile::Status::Missing:
        return result;
    case SmallFile::Status::Read: {
        const NamesReading reading = parseNames(file.bytes);
        if (reading.ok()) {
            result.names = reading.names;
            result.originals = reading.originals;
            if (reading.damagedOriginals.isEmpty())
                return result;
            // The names stand; the file is kept as it was, as a damaged one
            // is, since a save would lose what could not be read.
            namesTaken = true;
            why = reading.damagedOriginals;
            break;
        }
        why = reading.error;
        break;
    }
    case SmallFile::Status::Refused:
    case SmallFile::Status::Unreadable:
    case SmallFile::Status::TooLarge:
        why = file.error;
        break;
    }
    QString fate;
    if (readFrom != path) {
        fate = QStringLiteral("このファイルは変更しません。");
    } else if (file.status == SmallFile::Status::Refused) {
        m_refused = true;
        fate = QStringLiteral("このファイルには名前を保存しません。");
    } else if (const QString kept = existingBackupOf(path); !kept.isEmpty()) {
        // A save killed after keeping it: that backup stays the one.
        m_keepOldAs.clear();
        fate = QStringLiteral("元のファイルは %1 という名前ですでに残してあります。").arg(shownPath(kept));
    } else {
        m_keepOldAs = freeBackupName(path);
        fate = QStringLiteral("元のファイルは、次に名前のファイルを保存するときに %1 という名前で残します。")
                   .arg(shownPath(m_keepOldAs));
    }
    if (namesTaken) {
        result.problem = QStringLiteral("パレットの名前のファイルの一部を読めませんでした。\n\n%1\n\n%2\n\n"
                                        "そのスロットは 8 ビットの色のままにします。名前はそのまま使います。%3")
                             .arg(shownPath(readFrom), why, fate);
        return result;
    }
    result.problem = QStringLiteral("パレットの名前のファイルを読めませんでした。\n\n%1\n\n%2\n\n"
                                    "スロットは名前なしで始めます。%3")
                         .arg(shownPath(readFrom), why, fate);
    return result;
}

bool NamesStore::save(const Names &names, QString *error, QString *keptAs, const Originals &originals)
{
    keptAs->clear();
    if (m_refused) {
        if (!QFileInfo(m_path).exists() && !QFileInfo(m_path).isSymLink()) {
            m_refused = false; // gone meanwhile: a file of our own may take its place
        } else {
            *error = QStringLiteral("名前のファイル %1 は通常のファイルではないので、保存しません。")
                         .arg(shownPath(m_path));
            return false;
        }
    }
    const bool exists = QFileInfo(m_path).exists() || QFileInfo(m_path).isSymLink();
    const bool anyName = std::any_of(names.begin(), names.end(),
                                     [](const QString &name) { return !name.isEmpty(); });
    const bool anyOriginal = std::any_of(originals.begin(), originals.end(),
                                         [](const std::optional<SlotOriginal> &o) { return o.has_value(); });
    if (!exists && !anyName && !anyOriginal)
        return true;
    // The name chosen at load may have been taken since.
    if (!m_keepOldAs.isEmpty() && QFileInfo(m_keepOldAs).exists())
        m_keepOldAs = freeBackupName(m_path);
    if (!writeFileAtOnce(m_path, formatNames(names, originals), error, exists ? m_keepOldAs : QString()))
        return false;
    if (exists && !m_keepOldAs.isEmpty())
        *keptAs = m_keepOldAs;
    m_keepOldAs.clear();
    return true;
}

} // namespace palette
