#include "desktop/droppedfile.h"

#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace desktop {

QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace desktop
