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

} // namespace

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
