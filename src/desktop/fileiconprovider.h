#pragma once

#include <QFileIconProvider>

namespace desktop {

// Icons and kinds for the file dialogs, judged by the entry's name and stat
// alone. Qt's own provider reads a file's content to learn its type, and a
// file that blocks on reading (a FIFO, /proc/kmsg for root) then holds the
// dialog for good.
class FileIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    // The kind the dialog's list shows: a folder, a regular file's type from
    // its extension, or what else stands there (a FIFO, a device, a socket).
    QString type(const QFileInfo &info) const override;
};

} // namespace desktop
