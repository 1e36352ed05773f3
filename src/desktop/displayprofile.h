#pragma once

#include "desktop/standin.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace desktop {

// The colour profile a desktop's colour manager (or a calibration tool) has
// set for one area of the screen, as the X server holds it.
struct DisplayProfile
{
    DisplayProfile() = default;
    DisplayProfile(QRect area_, QByteArray icc_, QString unreadable_ = {})
        : area(area_), icc(std::move(icc_)), unreadable(std::move(unreadable_))
    {
    }

    QRect area;     // device pixels, the root window's coordinates
    QByteArray icc; // the profile's bytes; empty when none is set
    // Why a profile is set but its bytes could not be had (none at all, not
    // bytes, over 16 MB): Japanese, one sentence; empty otherwise.
    QString unreadable;
};

// The display profiles of the screens, as the "ICC Profiles in X" convention
// gives them: for each monitor, the XRandR property _ICC_PROFILE of its
// output, else the root window's _ICC_PROFILE (the first monitor, which is
// Xinerama's first screen) or _ICC_PROFILE_n (the n-th). A profile larger than
// 16 MB is not read. Empty off X11.
QList<DisplayProfile> displayProfiles();

// One monitor as RandR lists it.
struct RandrMonitor
{
    QRect area;              // device pixels, the root window's coordinates
    QList<quint32> outputs;  // its RandR outputs
    bool primary = false;
};

// The monitors as the X server lists them; none off X11 or without RandR 1.5.
QList<RandrMonitor> randrMonitors();

// The monitors in the order the X server numbers Xinerama's screens, which
// the root window's _ICC_PROFILE_n follow: the primary first, the others in
// the order listed.
QList<RandrMonitor> xineramaOrder(const QList<RandrMonitor> &listed);

// The profile of the area holding a place (device pixels); empty when none.
QByteArray displayProfileAt(const QList<DisplayProfile> &profiles, QPoint device);
// The area's entry itself, with its reason when unreadable; null when no area
// holds the place.
const DisplayProfile *displayProfileEntryAt(const QList<DisplayProfile> &profiles, QPoint device);

// Replaces the X server's profiles for as long as the guard lives.
using DisplayProfileReader = StandIn<QList<DisplayProfile>(), struct DisplayProfileTag>;

} // namespace desktop
