#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

namespace desktop {

class WindowServiceHost;

// The object a running window exports on the session bus (see
// WindowService). Only windowservice.cpp uses it: no other floor sees a D-Bus
// header. Every argument comes from another program and is checked here.
class WindowObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.example.tintelo.Window")
public:
    explicit WindowObject(QObject *parent)
        : QObject(parent)
    {
    }
    void setHost(WindowServiceHost *host) { m_host = host; }

public Q_SLOTS:
    Q_SCRIPTABLE void Raise();
    Q_SCRIPTABLE void Pick();
    Q_SCRIPTABLE void SetColor(const QString &target, const QString &css);
    Q_SCRIPTABLE void ApplyPicked(const QString &code);
    Q_SCRIPTABLE QString Colors(QString &background);

private:
    // The host, or null after a "starting" error has been sent.
    WindowServiceHost *hostOrRefuse();
    void refuse(const QString &message);

    WindowServiceHost *m_host = nullptr;
};

} // namespace desktop
