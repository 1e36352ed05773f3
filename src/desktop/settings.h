#pragma once

#include <QString>

namespace desktop {

// The program's settings, in the per-user configuration folder:
// $XDG_CONFIG_HOME/Tintelo/Tintelo.conf, normally ~/.config/Tintelo/Tintelo.conf.
// Each read looks at the file afresh and each write is on disk before it
// returns, so tests may point XDG_CONFIG_HOME elsewhere between cases.
QString settingsFile();

// Only a regular file of at most this many bytes is read. Anything else (a
// FIFO, a device, a huge file) is told to the user once and read as the
// defaults; a write replaces a huge file but never anything that is not a
// regular file. The file replaced is kept as Tintelo.conf.bak, or .bak2,
// .bak3, ... when that is taken (no backup is replaced), and the user is told
// which.
inline constexpr qint64 kMaxSettingsBytes = 1 << 20;

// Why the last write failed, in the user's words, when the settings know it
// (empty otherwise).
QString settingsError();
// The same as a paragraph of a message: followed by a blank line, or empty.
QString settingsErrorParagraph();

// Whether the extended view is shown. False on the first run, and when the
// file cannot be read or holds something other than true or false.
bool extendedViewShown();
// False when the setting could not be written (the caller tells the user).
bool setExtendedViewShown(bool on);

// A setting that a part of the program owns, as text under its own key
// ("Group/name"): empty when none was stored or the file cannot be read.
QString readSetting(const QString &key);
// False when the setting could not be written (the caller tells the user).
bool writeSetting(const QString &key, const QString &value);

} // namespace desktop
