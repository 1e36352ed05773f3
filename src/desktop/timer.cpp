#include "desktop/timer.h"

namespace desktop {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds <= 0) {
        m_interval = 0;
        m_timer.stop();
        return;
    }
    if (milliseconds == m_interval && m_timer.isActive())
        return;
    m_interval = milliseconds;
    m_timer.start(milliseconds);
}

void Timer::fire()
{
    if (m_inTick)
        return;
    m_inTick = true;
    Q_EMIT tick();
    m_inTick = false;
}

} // namespace desktop
