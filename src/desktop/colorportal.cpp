#include "desktop/colorportal.h"

#include "core/component.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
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
{
    connect(&m_deadline, &Timer::tick, this, [this] {
        // The portal may still show its picker: ask it to close the request.
        if (!m_requestPath.isEmpty())
            m_bus->asyncCall(QDBusMessage::createMethodCall(kService, m_requestPath, kRequest,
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
    m_asked = false;
    m_owner.clear();
    ++m_generation;
    m_parentWindow = parentWindow;
    if (!m_bus)
        connectToBus();
    if (!m_bus->isConnected()) {
        finishLater(Outcome::Unavailable, Failure::NoPortal);
        return;
    }
    m_deadline.setInterval(m_timeout);
    askVersion();
}

void PortalColorRequest::connectToBus()
{
    // Only when the first pick asks: a connection made at start-up would cost
    // every start the bus's round trips, for a feature most starts never use.
    m_bus = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
    // A front-end that goes away (a crash, a restart) never answers what it
    // was asked: the wait ends as soon as its name is gone.
    auto *watcher = new QDBusServiceWatcher(kService, *m_bus,
                                            QDBusServiceWatcher::WatchForUnregistration
                                                | QDBusServiceWatcher::WatchForOwnerChange,
                                            this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &oldOwner, const QString &) {
                if (m_running && m_asked && (m_owner.isEmpty() || oldOwner == m_owner))
                    finish(Outcome::Unavailable);
            });
}

void PortalColorRequest::askVersion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_generation](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (generation != m_generation || !m_running)
                    return;
                const QDBusPendingReply<QDBusVariant> reply = *w;
                if (reply.isError()) {
                    finish(Outcome::Unavailable, 0, failureOf(reply.error()));
                    return;
                }
                // The property is a uint32; anything else ("2" as a string, a
                // double) is a reply of the wrong shape, not a version: a
                // portal is there, and it is broken, so the pick ends here.
                const QVariant value = reply.value().variant();
                if (value.metaType() != QMetaType::fromType<uint>()) {
                    finish(Outcome::Unavailable, 0, Failure::NoColour);
                    return;
                }
                if (value.toUInt() < kFirstVersionWithPickColor) {
                    finish(Outcome::Unavailable, 0, Failure::NoPortal);
                    return;
                }
                // The front-end that answered is the one whose going ends the wait.
                m_owner = w->reply().service();
                callPickColor();
            });
}

void PortalColorRequest::callPickColor()
{
    const QString token = nextHandleToken();
    // Listen before asking, so that an answer sent at once is not missed.
    listen(requestPathFor(m_bus->baseService(), token));
    QDBusMessage pick =
        QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
    pick << m_parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    m_asked = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(pick), this);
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
    // Every Response on the path, whatever its signature, so that one of the
    // wrong shape ends the request at once instead of being dropped unseen.
    if (m_bus->connect(kService, requestPath, kRequest, QStringLiteral("Response"), this,
                      SLOT(onResponse(QDBusMessage))))
        m_requestPath = requestPath;
}

void PortalColorRequest::stopListening()
{
    if (m_requestPath.isEmpty())
        return;
    m_bus->disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                     SLOT(onResponse(QDBusMessage)));
    m_requestPath.clear();
}

void PortalColorRequest::onResponse(const QDBusMessage &message)
{
    if (!m_running)
        return;
    // Response is (u response, a{sv} results); nothing else is an answer.
    const QList<QVariant> arguments = message.arguments();
    if (message.signature() != QLatin1String("ua{sv}") || arguments.size() != 2) {
        finish(Outcome::Unavailable);
        return;
    }
    const uint response = arguments[0].toUInt();
    const QVariantMap results = qdbus_cast<QVariantMap>(arguments[1]);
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
