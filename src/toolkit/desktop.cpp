#include "desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace toolkit {

bool openAddress(const QString &address)
{
    if (const auto &opener = AddressOpener::current())
        return opener(address);
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace toolkit
