#pragma once

#include "desktop/standin.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace desktop::clipboard {

// What the clipboard's owner offers, asked under one deadline for all the
// questions it takes. Under X11, when another program holds the clipboard,
// the owner is asked through a connection of its own, so that a frozen owner
// cannot freeze the window through the toolkit's clipboard, which asks again
// and again; elsewhere, and for this program's own content, through the
// toolkit.
class Offer
{
public:
    virtual ~Offer() = default;

    // The formats offered, by name (MIME types, and X11's own target names).
    // Empty when nobody holds the clipboard (its owner may have gone) or it
    // offers nothing; nothing when the owner did not answer within the wait.
    virtual std::optional<QStringList> formats() = 0;

    struct Data
    {
        enum class Status {
            Read,     // bytes holds it all
            Nothing,  // the owner gave nothing of that format
            NoAnswer, // not within the wait
            TooLarge, // more than the limit: not read (offered: as far as known)
        };
        Status status = Status::Nothing;
        QByteArray bytes;
        qint64 offered = 0;
    };
    // One format's bytes; more than limit bytes are not read from another
    // program (the toolkit holds this program's own already).
    virtual Data data(const QString &format, qint64 limit) = 0;

    // A picture this program put there, decoded by the toolkit; null for any
    // other program's, which the toolkit would decode with whatever plugin it
    // has and without the program's size checks.
    virtual QImage ownImage() = 0;
};

// The clipboard's offer now; waitMs bounds every question asked of it.
std::unique_ptr<Offer> offer(int waitMs);

// While one lives it answers offer() in place of the platform: tests use it
// to offer what no owner on their display would.
using OfferResponder = StandIn<std::unique_ptr<Offer>(int waitMs), struct ClipboardOfferTag>;

} // namespace desktop::clipboard
