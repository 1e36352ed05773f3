#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace toolkit::clipboard {

void clear() { QGuiApplication::clipboard()->clear(); }

void setText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QString text() { return QGuiApplication::clipboard()->text(); }

bool hasImage()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

QImage image() { return QGuiApplication::clipboard()->image(); }

} // namespace toolkit::clipboard
