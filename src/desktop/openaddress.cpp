#include "desktop/openaddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {

bool openAddress(const QString &address)
{
    if (const auto &opener = AddressOpener::current())
        return opener(address);
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace desktop
