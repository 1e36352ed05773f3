#include "palette/slotnames.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace palette {

namespace {

const QString kFormat = QStringLiteral("tintelo-slot-names");
constexpr int kVersion = 1;
constexpr qint64 kMaxNamesBytes = 1 << 20;

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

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

QByteArray formatNames(const Names &names)
{
    QJsonArray records;
    for (int i = 0; i < kSlots; ++i) {
        if (!names[size_t(i)].isEmpty())
            records.append(QJsonObject{{QStringLiteral("slot"), i + 1},
                                     {QStringLiteral("name"), names[size_t(i)]}});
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
    }
    reading.names = names;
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
    switch (file.status) {
    case SmallFile::Status::Missing:
        return result;
    case SmallFile::Status::Read: {
        const NamesReading reading = parseNames(file.bytes);
        if (reading.ok()) {
            result.names = reading.names;
            return result;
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
        fate = QStringLiteral("元のファイルは、次に名前を付けたときに %1 という名前で残します。")
                   .arg(shownPath(m_keepOldAs));
    }
    result.problem = QStringLiteral("パレットの名前のファイルを読めませんでした。\n\n%1\n\n%2\n\n"
                                    "スロットは名前なしで始めます。%3")
                         .arg(shownPath(readFrom), why, fate);
    return result;
}

bool NamesStore::save(const Names &names, QString *error, QString *keptAs)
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
    if (!exists && !anyName)
        return true;
    // The name chosen at load may have been taken since.
    if (!m_keepOldAs.isEmpty() && QFileInfo(m_keepOldAs).exists())
        m_keepOldAs = freeBackupName(m_path);
    if (!writeFileAtOnce(m_path, formatNames(names), error, exists ? m_keepOldAs : QString()))
        return false;
    if (exists && !m_keepOldAs.isEmpty())
        *keptAs = m_keepOldAs;
    m_keepOldAs.clear();
    return true;
}

} // namespace palette
