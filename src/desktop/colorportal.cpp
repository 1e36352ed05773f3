#include "desktop/colorportal.h"

#include "core/component.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <cmath>

namespace desktop {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// PickColor came with version 2 of the interface.
constexpr uint kFirstVersionWithPickColor = 2;

// Tokens are ours to choose; one per request of this process keeps them apart.
QString nextHandleToken()
{
    static quint64 counter = 0;
    return QStringLiteral("tintelo_%1").arg(++counter);
}

// Where the portal publishes a request: the sender's unique name without its
// colon, dots as underscores, and the token.
QString requestPathFor(const QString &uniqueName, const QString &token)
{
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// An error that came back at once says the portal or its method is not there;
// one for a call nobody answered says only that the portal is slow, and it may
// be showing its picker by now.
PortalColorRequest::Failure failureOf(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return PortalColorRequest::Failure::NoColour;
    default:
        return PortalColorRequest::Failure::NoPortal;
    }
}

} // namespace

PortalColorRequest::PortalColorRequest(QObject *parent)
    : QObject(parent)
    , m_bus(QDBusConnection::sessionBus())
{
    connect(&m_deadline, &Timer::tick, this, [this] {
        // The portal may still show its picker: ask it to close the request.
        if (!m_requestPath.isEmpty())
            m_bus.asyncCall(QDBusMessage::createMethodCall(kService, m_requestPath, kRequest,
                                                           QStringLiteral("Close")));
        finish(Outcome::Unavailable);
    });
}

PortalColorRequest::~PortalColorRequest() { stopListening(); }

std::optional<core::ColorValue> PortalColorRequest::colorFromUnit(double r, double g, double b)
{
    auto component = [](double v) -> std::optional<int> {
        if (!std::isfinite(v))
            return std::nullopt;
        // Half up, as the palette files' components are rounded; 0.5 × 255 = 127.5 gives 128.
        return core::UnitComponent(v);
    };
    const auto cr = component(r), cg = component(g), cb = component(b);
    if (!cr || !cg || !cb)
        return std::nullopt;
    return core::MakeRgb(*cr, *cg, *cb);
}

void PortalColorRequest::start(const QString &parentWindow)
{
    if (m_running)
        return;
    m_running = true;
    ++m_generation;
    m_parentWindow = parentWindow;
    if (!m_bus.isConnected()) {
        finishLater(Outcome::Unavailable, Failure::NoPortal);
        return;
    }
    m_deadline.setInterval(m_timeout);
    askVersion();
}

void PortalColorRequest::askVersion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_generation](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (generation != m_generation || !m_running)
                    return;
                const QDBusPendingReply<QDBusVariant> reply = *w;
                bool isNumber = false;
                if (reply.isError()) {
                    finish(Outcome::Unavailable, 0, failureOf(reply.error()));
                    return;
                }
                const uint version = reply.value().variant().toUInt(&isNumber);
                if (!isNumber || version < kFirstVersionWithPickColor) {
                    finish(Outcome::Unavailable, 0, Failure::NoPortal);
                    return;
                }
                callPickColor();
            });
}

void PortalColorRequest::callPickColor()
{
    const QString token = nextHandleToken();
    // Listen before asking, so that an answer sent at once is not missed.
    listen(requestPathFor(m_bus.baseService(), token));
    QDBusMessage pick =
        QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
    pick << m_parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(pick), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_generation](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (generation != m_generation || !m_running)
                    return;
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                if (reply.isError()) {
                    finish(Outcome::Unavailable, 0, failureOf(reply.error()));
                    return;
                }
                // A portal older than handle tokens names a path of its own.
                const QString path = reply.value().path();
                if (path != m_requestPath)
                    listen(path);
            });
}

void PortalColorRequest::listen(const QString &requestPath)
{
    stopListening();
    if (m_bus.connect(kService, requestPath, kRequest, QStringLiteral("Response"), this,
                      SLOT(onResponse(uint, QVariantMap))))
        m_requestPath = requestPath;
}

void PortalColorRequest::stopListening()
{
    if (m_requestPath.isEmpty())
        return;
    m_bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    m_requestPath.clear();
}

void PortalColorRequest::onResponse(uint response, const QVariantMap &results)
{
    if (!m_running)
        return;
    if (response == 1) {
        finish(Outcome::Cancelled);
        return;
    }
    if (response == 0) {
        const QVariant value = results.value(QStringLiteral("color"));
        if (value.canConvert<QDBusArgument>()) {
            const auto argument = value.value<QDBusArgument>();
            if (argument.currentSignature() == QLatin1String("(ddd)")) {
                double r = 0, g = 0, b = 0;
                argument.beginStructure();
                argument >> r >> g >> b;
                argument.endStructure();
                if (const auto colour = colorFromUnit(r, g, b)) {
                    finish(Outcome::Picked, *colour);
                    return;
                }
            }
        }
    }
    // 2 (the portal ended the request), an unknown code, or no usable colour.
    finish(Outcome::Unavailable);
}

void PortalColorRequest::finish(Outcome outcome, core::ColorValue colour, Failure failure)
{
    m_deadline.setInterval(0);
    stopListening();
    m_running = false;
    ++m_generation;
    switch (outcome) {
    case Outcome::Picked:
        Q_EMIT picked(colour);
        break;
    case Outcome::Cancelled:
        Q_EMIT cancelled();
        break;
    case Outcome::Unavailable:
        Q_EMIT unavailable(failure);
        break;
    }
}

void PortalColorRequest::finishLater(Outcome outcome, Failure failure)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome, failure, generation = m_generation] {
            if (generation == m_generation && m_running)
                finish(outcome, 0, failure);
        },
        Qt::QueuedConnection);
}

} // namespace desktop
