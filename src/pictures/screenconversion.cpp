#include "pictures/screenconversion.h"

#include "pictures/iccprofile.h"
#include "pictures/lcmscontext.h"
#include "pictures/unclippedcolours.h"

namespace pictures {

// Screens are few: more profiles than this and the cache starts afresh.
constexpr qsizetype kMaxCachedProfiles = 16;

struct ScreenConversion::Entry
{
    IccProfile profile;
    lcms::Transform transform{nullptr};
    std::shared_ptr<const UnclippedColours> unclipped;
    QString problem;
    bool converts = false;
};

ScreenConversion::ScreenConversion() = default;
ScreenConversion::~ScreenConversion() = default;

void ScreenConversion::setProfile(const QByteArray &icc, const QString &unreadable)
{
    if (!unreadable.isEmpty()) {
        auto entry = std::make_shared<Entry>();
        entry->problem = unreadable;
        m_current = std::move(entry);
        m_currentBytes.clear();
        return;
    }
    if (icc.isEmpty()) {
        m_current.reset();
        m_currentBytes.clear();
        return;
    }
    if (m_current && icc.size() == m_currentBytes.size()
        && (icc.constData() == m_currentBytes.constData() || icc == m_currentBytes))
        return;
    if (const auto cached = m_cache.constFind(icc); cached != m_cache.cend()) {
        m_current = *cached;
        m_currentBytes = icc;
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->profile = IccProfile::fromBytes(icc, &entry->problem);
    if (const auto handle = static_cast<cmsHPROFILE>(entry->profile.handle())) {
        if (entry->profile.space() == IccProfile::Space::Grey) {
            // A screen's pixels are RGB: a grey curve on each channel would
            // move colours the profile says nothing of.
            entry->problem =
                QStringLiteral("ICC プロファイルの色空間 (グレー) が画面 (RGB) と合いません。");
        } else {
            // Whole for every pixel, tables and all: one pixel at a time,
            // exactness costs nothing worth measuring.
            entry->transform =
                lcms::rgbToSrgb(handle, TYPE_RGB_8, TYPE_RGB_8, cmsFLAGS_NOOPTIMIZE);
            if (!entry->transform)
                entry->problem = QStringLiteral("ICC プロファイルから sRGB への変換を作れません。");
            entry->converts = entry->transform && !entry->profile.isSrgbEquivalent();
            if (entry->converts)
                entry->unclipped = UnclippedColours::forProfile(entry->profile);
        }
    }
    if (m_cache.size() >= kMaxCachedProfiles)
        m_cache.clear();
    m_cache.insert(icc, entry);
    m_current = std::move(entry);
    m_currentBytes = icc;
}

bool ScreenConversion::converts() const { return m_current && m_current->converts; }

QString ScreenConversion::description() const
{
    return converts() ? m_current->profile.description() : QString();
}

QString ScreenConversion::problem() const { return m_current ? m_current->problem : QString(); }

QRgb ScreenConversion::toSrgb(QRgb screen) const
{
    if (!converts())
        return screen;
    const quint8 in[3] = {quint8(qRed(screen)), quint8(qGreen(screen)), quint8(qBlue(screen))};
    quint8 out[3];
    cmsDoTransform(m_current->transform.get(), in, out, 1);
    return qRgba(out[0], out[1], out[2], qAlpha(screen));
}

std::optional<core::Vec3> ScreenConversion::unclipped(QRgb screen) const
{
    if (!converts() || !m_current->unclipped)
        return std::nullopt;
    // fromArgb32, not qRgba64(): that takes a QRgb for four packed 16-bit
    // channels, making red of green and blue, green of alpha and red.
    return m_current->unclipped->linearSrgb(QRgba64::fromArgb32(screen));
}

} // namespace pictures
