#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace pictures {

class ChannelTables;

// The largest ICC profile the program reads, in bytes. The largest real
// profiles, with fine tables, take a few megabytes.
inline constexpr qint64 kMaxProfileBytes = qint64(16) << 20;

// An ICC profile that has passed the checks of its structure and been opened
// by Little CMS: one that colours can be converted from. A copy shares the
// same open profile.
class IccProfile
{
public:
    enum class Space { Rgb, Grey };

    IccProfile() = default;

    // Reads a profile from its bytes. The header, the tag table and every tag's
    // place are checked against the bytes before Little CMS sees them; an RGB
    // or grey profile of an input, display or colour-space class passes. A
    // null profile on failure, with reason (Japanese, one sentence) saying why.
    static IccProfile fromBytes(QByteArrayView icc, QString *reason);

    bool isNull() const { return !m_data; }
    Space space() const;
    // The profile's own description (its "desc" tag), in the user's language
    // where it has one; control characters removed, at most 80 characters.
    QString description() const;
    // The profile's bytes as they were read.
    const QByteArray &bytes() const;
    // The Little CMS profile (cmsHPROFILE): for this floor's converters.
    void *handle() const;

    // Worked out once for a profile, on first asking, and kept with it:
    // whether it converts every colour to itself (sRGB under another name)...
    bool isSrgbEquivalent() const;
    // ... and, for an RGB matrix profile, its conversion as per-channel
    // tables for 8-bit pixels (null for other profiles).
    const ChannelTables *channelTables() const;

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};

} // namespace pictures
