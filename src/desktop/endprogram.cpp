#include "desktop/endprogram.h"

#include <QCoreApplication>

namespace desktop {

namespace {

// Swallows every event of the application for as long as it lives.
class SwallowAll : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *) override { return true; }
};

} // namespace

void endProgram(QObject *owner, int exitCode)
{
    // Events already queued behind the one being handled (a timer that is due,
    // a press, a close request) would otherwise still be delivered in this turn
    // of the event loop.
    QCoreApplication::instance()->installEventFilter(new SwallowAll(owner));
    QCoreApplication::exit(exitCode);
}

} // namespace desktop
