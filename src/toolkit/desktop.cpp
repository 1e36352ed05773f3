#include "desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace toolkit {

namespace {
AddressOpener::Handler &opener()
{
    static AddressOpener::Handler handler;
    return handler;
}
} // namespace

bool openAddress(const QString &address)
{
    if (opener())
        return opener()(address);
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

AddressOpener::AddressOpener(Handler handler)
    : m_previous(std::move(opener()))
{
    opener() = std::move(handler);
}

AddressOpener::~AddressOpener() { opener() = std::move(m_previous); }

} // namespace toolkit
