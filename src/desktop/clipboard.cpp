#include "desktop/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace desktop::clipboard {

bool setText(const QString &text)
{
    if (const auto &standIn = SetTextResponder::current())
        return standIn(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // Read back: where the platform did not hand us the clipboard, this is
    // what its present owner offers, not our text.
    const QMimeData *data = clipboard->mimeData();
    return data && data->hasText() && data->text() == text;
}

QString text() { return QGuiApplication::clipboard()->text(); }

bool hasImage()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

QImage image() { return QGuiApplication::clipboard()->image(); }

} // namespace desktop::clipboard
