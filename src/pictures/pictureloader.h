#pragma once

#include "pictures/picturefile.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class QWidget;

namespace pictures {

// A decoded picture larger than this is asked about before it is decoded.
inline constexpr qint64 kAskAboveBytes = qint64(512) << 20;
// How long a load runs before its progress bar shows, in milliseconds.
inline constexpr int kProgressAfterMs = 250;

// Loading a picture for a window without holding the window up: the header is
// read at once, a picture of more than kAskAboveBytes is asked about (its size
// in pixels and megabytes, yes or no), and the decoding runs on a thread of its
// own while the windows go on repainting under the wait cursor. After
// kProgressAfterMs a progress bar with "キャンセル" shows over window. Input to
// the program's windows other than the progress bar waits until the load ends.
// Each returns when the picture is decoded, failed, was declined or cancelled
// (PictureError::Cancelled: nothing to tell). Its colours are converted to
// sRGB from the profile it embeds unless colours says to keep them as stored.

// A picture file; only a regular file (after symlinks) is opened.
PictureFile loadPicture(const QString &path, QWidget *window, Colours colours = Colours::ToSrgb);
// A picture's bytes, as the clipboard gives them.
PictureFile loadPictureBytes(QByteArray bytes, QWidget *window,
                             Colours colours = Colours::ToSrgb);
// From an open device, which the load owns; tests give devices of their own.
PictureFile loadPictureFrom(std::unique_ptr<QIODevice> device, QWidget *window,
                            Colours colours = Colours::ToSrgb);

// The clipboard's picture, read with one bounded wait (clipboardimage.h) and
// then loaded as a picture's bytes are. NoClipboardPicture when it holds none,
// NoAnswer when its owner does not answer. bytes, when given, receives the
// picture file's bytes that were loaded (none for a picture of this program's
// own), so that it can be loaded again.
PictureFile pastePicture(QWidget *window, Colours colours = Colours::ToSrgb,
                         QByteArray *bytes = nullptr);

// A picture already decoded in this program (the clipboard of the program
// itself): the same checks of its size as a file's header gets.
PictureFile checkedPicture(QImage image);

} // namespace pictures
