#include "pictures/iccprofile.h"

#include "pictures/channeltables.h"
#include "pictures/lcmscontext.h"

#include <QtEndian>

#include <mutex>
#include <vector>

namespace pictures {

struct IccProfile::Data
{
    QByteArray bytes;
    cmsHPROFILE profile = nullptr;
    Space space = Space::Rgb;
    QString description;

    // What conversions need of it, worked out once.
    mutable std::once_flag analysed;
    mutable bool srgbEquivalent = false;
    mutable std::unique_ptr<const ChannelTables> tables;
    void analyse() const
    {
        std::call_once(analysed, [this] {
            // A grey curve is judged by its values alone: one that keeps
            // every 8-bit value may still move 16-bit ones.
            if (space == Space::Grey) {
                srgbEquivalent = lcms::matchesSrgb(profile);
            } else {
                // As the pictures are converted: a profile with tables whole
                // for every colour, a matrix one by Little CMS's fast path.
                const bool tabled = cmsIsTag(profile, cmsSigDToB1Tag)
                                    || cmsIsTag(profile, cmsSigAToB1Tag)
                                    || cmsIsTag(profile, cmsSigAToB0Tag);
                const lcms::Transform direct = lcms::rgbToSrgb(
                    profile, TYPE_RGB_8, TYPE_RGB_8,
                    cmsFLAGS_NOCACHE | (tabled ? cmsFLAGS_NOOPTIMIZE : 0));
                srgbEquivalent = lcms::matchesSrgb(profile) || lcms::rgbIsIdentity(direct.get());
                if (!srgbEquivalent)
                    tables = ChannelTables::forProfile(profile, direct.get());
            }
        });
    }

    ~Data()
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};

namespace {

constexpr qsizetype kHeaderBytes = 128;
constexpr qsizetype kTagEntryBytes = 12;
constexpr int kMaxDescription = 80;

quint32 be32(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

QString signatureText(quint32 signature)
{
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((signature >> shift) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? QChar::fromLatin1(c) : QChar(u'?');
    }
    return text.trimmed();
}

// A text tag whose own counts run past its end: Little CMS would walk through
// millions of records that are not there.
bool textFault(QByteArrayView tag)
{
    if (tag.size() < 12)
        return false;
    const quint32 type = be32(tag, 0);
    if (type == 0x6D6C7563) { // "mluc": records of 12 bytes after 16
        if (tag.size() < 16)
            return true;
        const quint64 count = be32(tag, 8), record = be32(tag, 12);
        return record != 12 || 16 + count * record > quint64(tag.size());
    }
    if (type == 0x64657363) // "desc": its ASCII count after 12
        return quint64(be32(tag, 8)) > quint64(tag.size()) - 12;
    return false;
}

// The structure of the profile's bytes, before any of it is trusted: the
// sizes a hostile file gives must not send a reader past its end.
QString structureFault(QByteArrayView icc)
{
    if (icc.size() > kMaxProfileBytes)
        return QStringLiteral("ICC プロファイルが大きすぎます (%1 MB まで)。")
            .arg(kMaxProfileBytes >> 20);
    if (icc.size() < kHeaderBytes + 4)
        return QStringLiteral("ICC プロファイルが短すぎます。");
    const quint32 declared = be32(icc, 0);
    if (declared < kHeaderBytes + 4)
        return QStringLiteral("ICC プロファイルの見出しが壊れています。");
    if (declared > quint64(icc.size()))
        return QStringLiteral("ICC プロファイルが途中で切れています。");
    if (be32(icc, 36) != 0x61637370) // "acsp"
        return QStringLiteral("ICC プロファイルの見出しが壊れています。");
    const quint32 tagCount = be32(icc, kHeaderBytes);
    if (quint64(tagCount) * kTagEntryBytes > quint64(declared) - kHeaderBytes - 4)
        return QStringLiteral("ICC プロファイルのタグの数 (%1) が大きさに合いません。").arg(tagCount);
    for (quint32 i = 0; i < tagCount; ++i) {
        const qsizetype entry = kHeaderBytes + 4 + qsizetype(i) * kTagEntryBytes;
        const quint64 offset = be32(icc, entry + 4);
        const quint64 size = be32(icc, entry + 8);
        if (offset < quint64(kHeaderBytes) || offset + size > declared)
            return QStringLiteral("ICC プロファイルのタグがプロファイルの外を指しています。");
        if (textFault(icc.sliced(qsizetype(offset), qsizetype(size))))
            return QStringLiteral("ICC プロファイルの文字列のタグが壊れています。");
    }
    return {};
}

QString kindFault(QByteArrayView icc, IccProfile::Space *space)
{
    const quint32 deviceClass = be32(icc, 12);
    const quint32 colourSpace = be32(icc, 16);
    const quint32 pcs = be32(icc, 20);
    if (colourSpace == 0x52474220) // "RGB "
        *space = IccProfile::Space::Rgb;
    else if (colourSpace == 0x47524159) // "GRAY"
        *space = IccProfile::Space::Grey;
    else
        return QStringLiteral("ICC プロファイルの色空間 (%1) には対応していません。")
            .arg(signatureText(colourSpace));
    switch (deviceClass) {
    case 0x73636E72: // "scnr": cameras, scanners
    case 0x6D6E7472: // "mntr": displays, and most pictures' own spaces
    case 0x73706163: // "spac": colour spaces
    case 0x70727472: // "prtr": an RGB printer's space, now and then embedded
        break;
    default:
        return QStringLiteral("この種類の ICC プロファイル (%1) では画像の色を変換できません。")
            .arg(signatureText(deviceClass));
    }
    if (pcs != 0x58595A20 && pcs != 0x4C616220) // "XYZ ", "Lab "
        return QStringLiteral("ICC プロファイルの接続色空間 (%1) が正しくありません。")
            .arg(signatureText(pcs));
    return {};
}

QString readDescription(cmsHPROFILE profile)
{
    const cmsUInt32Number bytes =
        cmsGetProfileInfo(profile, cmsInfoDescription, "ja", "JP", nullptr, 0);
    QString text;
    if (bytes >= sizeof(wchar_t) && bytes <= 64 * 1024) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        cmsGetProfileInfo(profile, cmsInfoDescription, "ja", "JP", buffer.data(), bytes);
        text = QString::fromWCharArray(buffer.data());
    }
    QString clean;
    for (const QChar c : std::as_const(text)) {
        if (c.isNull())
            break;
        clean += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                         || c.isSpace()
                     ? QChar(u' ')
                     : c;
    }
    clean = clean.simplified();
    if (clean.size() > kMaxDescription)
        clean = clean.left(kMaxDescription - 1) + QChar(u'…');
    return clean.isEmpty() ? QStringLiteral("名前のないプロファイル") : clean;
}

} // namespace

IccProfile IccProfile::fromBytes(QByteArrayView icc, QString *reason)
{
    QString fault = structureFault(icc);
    Space space = Space::Rgb;
    if (fault.isEmpty())
        fault = kindFault(icc, &space);
    if (!fault.isEmpty()) {
        if (reason)
            *reason = fault;
        return {};
    }
    auto data = std::make_shared<Data>();
    // Only the bytes the header declares belong to the profile.
    data->bytes = icc.first(be32(icc, 0)).toByteArray();
    data->space = space;
    data->profile = cmsOpenProfileFromMemTHR(lcms::context(), data->bytes.constData(),
                                             cmsUInt32Number(data->bytes.size()));
    if (!data->profile) {
        if (reason)
            *reason = QStringLiteral("ICC プロファイルを読み取れません。");
        return {};
    }
    data->description = readDescription(data->profile);
    IccProfile result;
    result.m_data = std::move(data);
    return result;
}

IccProfile::Space IccProfile::space() const { return m_data ? m_data->space : Space::Rgb; }

QString IccProfile::description() const { return m_data ? m_data->description : QString(); }

const QByteArray &IccProfile::bytes() const
{
    static const QByteArray none;
    return m_data ? m_data->bytes : none;
}

void *IccProfile::handle() const { return m_data ? m_data->profile : nullptr; }

bool IccProfile::isSrgbEquivalent() const
{
    if (!m_data)
        return false;
    m_data->analyse();
    return m_data->srgbEquivalent;
}

const ChannelTables *IccProfile::channelTables() const
{
    if (!m_data)
        return nullptr;
    m_data->analyse();
    return m_data->tables.get();
}

} // namespace pictures
