#pragma once

#include <QObject>
#include <QTimer>

namespace desktop {

// A timer with an interval in milliseconds; 0 stops it, any other value starts
// it. Setting the interval it already runs with leaves its count as it is. A
// tick that comes while the previous tick's handler still runs (say, behind a
// message box) is dropped, so one handler runs at a time.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    void setInterval(int milliseconds);
    int interval() const { return m_interval; }
    bool isRunning() const { return m_interval > 0; }

    // Runs the tick now, as if it were due; for tests and benchmarks that
    // cannot wait for the clock.
    void fire();

Q_SIGNALS:
    void tick();

private:
    QTimer m_timer;
    int m_interval = 0;
    bool m_inTick = false;
};

} // namespace desktop
