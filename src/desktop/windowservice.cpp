#include "desktop/windowservice.h"

#include "desktop/windowobject.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QWidget>

namespace desktop {

namespace {

const QString kPath = QStringLiteral("/org/example/tintelo");
const QString kInterface = QStringLiteral("org.example.tintelo.Window");
constexpr int kCallTimeout = 5000; // milliseconds: a window that is alive answers at once

QString serviceName() { return QString::fromLatin1(kServiceName); }

// A call to the instance that owns the name; false with the reason.
bool callRunning(const QString &method, const QVariantList &arguments, QString *why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *why = QStringLiteral("セッションバスに接続できません。");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), kPath, kInterface, method);
    call.setArguments(arguments);
    // Never start anything on demand: only a window that runs is asked.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeout);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    *why = QStringLiteral("動いている Tintelo のウィンドウが応えませんでした: %1").arg(reply.errorMessage());
    return false;
}

} // namespace

WindowService::WindowService(QObject *parent)
    : QObject(parent)
    , m_object(new WindowObject(this))
{
}

WindowService::~WindowService()
{
    if (!m_exported)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kPath);
    bus.unregisterService(serviceName());
}

WindowService::Claim WindowService::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::NoBus;
    // The object first, so that no call finds the name without it.
    if (!bus.registerObject(kPath, m_object, QDBusConnection::ExportScriptableSlots))
        return Claim::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        serviceName(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_exported = true;
        return Claim::Owned;
    }
    bus.unregisterObject(kPath);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceNotRegistered)
        return Claim::Taken;
    return Claim::NoBus;
}

void WindowService::setHost(WindowServiceHost *host) { m_object->setHost(host); }

bool runningWindowExists()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(serviceName());
    return reply.isValid() && reply.value();
}

bool raiseRunningWindow(QString *why) { return callRunning(QStringLiteral("Raise"), {}, why); }

bool applyPickedToRunningWindow(core::ColorValue colour, QString *why)
{
    return callRunning(QStringLiteral("ApplyPicked"),
                       {QVariant(QLatin1Char('#') + core::HexCode(core::SplitRgb(colour)))}, why);
}

void bringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace desktop
