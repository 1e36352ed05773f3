#include "controls/accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace controls {

namespace {

struct Described
{
    QAccessible::Role role;
    std::function<QString()> describe;
};

QHash<const QObject *, Described> &describedControls()
{
    static QHash<const QObject *, Described> controls;
    return controls;
}

class DescribedWidget : public QAccessibleWidget
{
public:
    DescribedWidget(QWidget *w, QAccessible::Role role)
        : QAccessibleWidget(w, role)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const auto it = describedControls().constFind(widget());
            if (it != describedControls().cend())
                return it->describe();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *describedFactory(const QString &, QObject *object)
{
    const auto it = describedControls().constFind(object);
    if (it == describedControls().cend() || !object->isWidgetType())
        return nullptr;
    return new DescribedWidget(static_cast<QWidget *>(object), it->role);
}

QHash<const QObject *, std::function<void()>> &linkControls()
{
    static QHash<const QObject *, std::function<void()>> controls;
    return controls;
}

class LinkWidget : public QAccessibleWidget
{
public:
    explicit LinkWidget(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Link)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction())
            return;
        // A copy: opening may close the window, and the control with it.
        const auto it = linkControls().constFind(widget());
        if (it == linkControls().cend())
            return;
        const std::function<void()> open = *it;
        open();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *linkFactory(const QString &, QObject *object)
{
    if (!object->isWidgetType() || !linkControls().contains(object))
        return nullptr;
    return new LinkWidget(static_cast<QWidget *>(object));
}

} // namespace

void setAccessibleLink(QWidget *control, std::function<void()> open)
{
    static const bool installed = [] {
        QAccessible::installFactory(linkFactory);
        return true;
    }();
    Q_UNUSED(installed);
    const bool known = linkControls().contains(control);
    linkControls().insert(control, std::move(open));
    if (!known)
        QObject::connect(control, &QObject::destroyed, [control] {
            linkControls().remove(control);
        });
}

void setDescribed(QWidget *control, const QString &name, QAccessible::Role role,
                  std::function<QString()> describe)
{
    static const bool installed = [] {
        QAccessible::installFactory(describedFactory);
        return true;
    }();
    Q_UNUSED(installed);
    const bool known = describedControls().contains(control);
    describedControls().insert(control, {role, std::move(describe)});
    if (!known)
        QObject::connect(control, &QObject::destroyed, [control] {
            describedControls().remove(control);
        });
    control->setAccessibleName(name);
}

void descriptionChanged(QWidget *control)
{
    if (!QAccessible::isActive() || !describedControls().contains(control))
        return;
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace controls
