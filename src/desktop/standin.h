#pragma once

#include <functional>
#include <utility>

namespace desktop {

// A service that tests can stand in for: while a StandIn lives, its handler
// answers in place of the real service (a modal box, a dialog, a browser, the
// platform), and the one before it comes back when it goes. Each service names
// its own Tag, so that each has a slot of its own.
template<typename Signature, typename Tag>
class StandIn
{
public:
    using Handler = std::function<Signature>;

    explicit StandIn(Handler handler)
        : m_previous(std::exchange(slot(), std::move(handler)))
    {
    }
    ~StandIn() { slot() = std::move(m_previous); }
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // The handler standing in now; empty while the real service answers.
    static const Handler &current() { return slot(); }

private:
    static Handler &slot()
    {
        static Handler handler;
        return handler;
    }

    Handler m_previous;
};

} // namespace desktop
