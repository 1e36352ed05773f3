#pragma once

#include "core/colorvalue.h"
#include "desktop/timer.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// Only the desktop floor uses QtDBus: the floors that include this header
// see no D-Bus header.
class QDBusConnection;
class QDBusMessage;

namespace desktop {

// One colour asked of the desktop portal (org.freedesktop.portal.Screenshot,
// PickColor, interface version 2 or later) on the session bus. Every step is
// asynchronous: start() returns at once and the program stays responsive while
// the portal lets the user pick. Exactly one of the signals follows each
// start(), never before start() has returned.
class PortalColorRequest : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeout = 60000; // milliseconds

    // Why no colour came.
    enum class Failure {
        NoPortal, // nothing was asked: no portal, version 1, no PickColor
        NoColour, // the portal was there: it ended the request, answered in a
                  // shape of its own, went away, or gave no answer in time
    };
    Q_ENUM(Failure)

    explicit PortalColorRequest(QObject *parent = nullptr);
    ~PortalColorRequest() override;

    // How long the whole request may take before it counts as unavailable;
    // tests shorten it.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    int timeout() const { return m_timeout; }

    bool isRunning() const { return m_running; }

    // Asks for a colour. parentWindow is the portal's window identifier (see
    // portalParentWindow()), empty for none. Ignored while a request runs.
    void start(const QString &parentWindow);

    // The portal's colour, three components in 0...1, as a colour value: each
    // rounded half up to the nearest of 0...255 (0.5 gives 128). None when a component
    // is not a number.
    static std::optional<core::ColorValue> colorFromUnit(double r, double g, double b);

Q_SIGNALS:
    void picked(core::ColorValue colour);
    void cancelled();
    // No portal, no PickColor, an error, a refusal, a reply of the wrong
    // shape, a front-end that went away, or no answer in time; the failure
    // tells whether the portal was there to ask.
    void unavailable(desktop::PortalColorRequest::Failure failure);

private Q_SLOTS:
    // QtDBus delivers bus signals only to slots named by their signature; a
    // slot that takes the message receives the signal of any signature.
    void onResponse(const QDBusMessage &message);

private:
    enum class Outcome { Picked, Cancelled, Unavailable };

    void connectToBus();
    void askVersion();
    void callPickColor();
    void listen(const QString &requestPath);
    void stopListening();
    void finish(Outcome outcome, core::ColorValue colour = 0, Failure failure = Failure::NoColour);
    void finishLater(Outcome outcome, Failure failure);

    std::unique_ptr<QDBusConnection> m_bus; // made by the first start()
    Timer m_deadline;
    int m_timeout = kDefaultTimeout;
    bool m_running = false;
    quint64 m_generation = 0; // tells replies to an ended request from current ones
    QString m_parentWindow;
    QString m_requestPath;    // the request we listen to, empty when none
    QString m_owner;          // the unique name of the front-end that was asked
    bool m_asked = false;     // PickColor was sent: the front-end's going ends the wait
};

} // namespace desktop
