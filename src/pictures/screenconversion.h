#pragma once

#include <QByteArray>
#include <QHash>
#include <QRgb>
#include <QString>

#include "core/colorspaces.h"

#include <memory>
#include <optional>

namespace pictures {

// The screen's own pixel values to sRGB through the display's profile, one
// pixel at a time, for the screen pick and its loupe: relative colorimetric,
// clipped to sRGB. Each profile's transform is made once and kept, so that
// moving between screens with profiles of their own costs nothing after the
// first time. For the user-interface thread.
class ScreenConversion
{
public:
    ScreenConversion();
    ~ScreenConversion();
    ScreenConversion(const ScreenConversion &) = delete;
    ScreenConversion &operator=(const ScreenConversion &) = delete;

    // The profile of the screen whose pixels follow, as the display gives its
    // bytes; empty for none. A profile that cannot be used (damaged, or grey:
    // a screen's pixels are RGB) is told in problem(), and the pixels are
    // then taken as sRGB. `unreadable`, when not empty, says why the display
    // set a profile whose bytes could not be had; it is then the problem.
    void setProfile(const QByteArray &icc, const QString &unreadable = {});

    // A usable profile that changes colours is set.
    bool converts() const;
    // The profile's description, when it converts.
    QString description() const;
    // Why the profile set last is not used (Japanese, one sentence); empty
    // when there is none or it is used.
    QString problem() const;

    // The sRGB colour of a pixel the screen shows as `screen`; alpha is kept.
    QRgb toSrgb(QRgb screen) const;
    // Its colour in linear-light sRGB before it was clipped to sRGB; none
    // when no profile converts.
    std::optional<core::Vec3> unclipped(QRgb screen) const;

private:
    struct Entry;
    QHash<QByteArray, std::shared_ptr<const Entry>> m_cache;
    std::shared_ptr<const Entry> m_current;
    QByteArray m_currentBytes;
};

} // namespace pictures
