#include "controls/accessible.h"

#include "controls/form.h"
#include "controls/frame.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusFrame>
#include <QHash>
#include <QMenu>
#include <QSet>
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

QHash<const QObject *, std::function<bool()>> &selectableControls()
{
    static QHash<const QObject *, std::function<bool()>> controls;
    return controls;
}

QSet<const QObject *> &hiddenControls()
{
    static QSet<const QObject *> controls;
    return controls;
}

QSet<const QObject *> &namedChoices()
{
    static QSet<const QObject *> controls;
    return controls;
}

QHash<const QObject *, std::function<void()>> &linkControls()
{
    static QHash<const QObject *, std::function<void()>> controls;
    return controls;
}

// Forgets a control's entries once it is gone.
void forgetOnDestroy(QObject *control)
{
    static QSet<const QObject *> watched;
    if (watched.contains(control))
        return;
    watched.insert(control);
    QObject::connect(control, &QObject::destroyed, [control] {
        describedControls().remove(control);
        selectableControls().remove(control);
        hiddenControls().remove(control);
        linkControls().remove(control);
        namedChoices().remove(control);
        watched.remove(control);
    });
}

// The program's own controls and containers. What it adds to Qt's interface
// is looked up whenever asked, since Qt makes the interface once, on the
// first question, which may come before the control is set up.
class ControlWidget : public QAccessibleWidget
{
public:
    ControlWidget(QWidget *w, QAccessible::Role role)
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
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        const auto it = selectableControls().constFind(widget());
        if (it != selectableControls().cend()) {
            st.selectable = true;
            st.selected = (*it)();
        }
        return st;
    }
    // The children a screen reader meets: the hidden ones are left out.
    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = shownChildren();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(shownChildren().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    // As Qt lists a widget's children, less the hidden controls.
    QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> shown;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !hiddenControls().contains(w)
                && !qobject_cast<QFocusFrame *>(w) && !qobject_cast<QMenu *>(w))
                shown.append(w);
        }
        return shown;
    }
};

// A link: the link role, and the press action that does what a click does.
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

// A drop-down list named by its purpose; its one child is the list of its
// items, as Qt's own combo box gives it.
class ChoiceWidget : public QAccessibleWidget
{
public:
    explicit ChoiceWidget(QComboBox *w)
        : QAccessibleWidget(w, QAccessible::ComboBox)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.expandable = true;
        st.expanded = combo()->view()->isVisible();
        return st;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *controlFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (linkControls().contains(object))
        return new LinkWidget(w);
    if (namedChoices().contains(object))
        if (auto *combo = qobject_cast<QComboBox *>(object))
            return new ChoiceWidget(combo);
    if (const auto it = describedControls().constFind(object); it != describedControls().cend())
        return new ControlWidget(w, it->role);
    // The containers whose children may be hidden: as Qt would give them.
    if (qobject_cast<Form *>(object) || qobject_cast<Frame *>(object))
        return new ControlWidget(w, QAccessible::Client);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setDescribed(QWidget *control, const QString &name, QAccessible::Role role,
                  std::function<QString()> describe)
{
    installAccessibility();
    describedControls().insert(control, {role, std::move(describe)});
    forgetOnDestroy(control);
    control->setAccessibleName(name);
}

void setAccessibleLink(QWidget *control, std::function<void()> open)
{
    installAccessibility();
    linkControls().insert(control, std::move(open));
    forgetOnDestroy(control);
}

void nameComboPopup(QComboBox *combo, const QString &listName, const QString &windowName)
{
    // The list is made with its container on first asking; named once here.
    QAbstractItemView *list = combo->view();
    list->setAccessibleName(listName);
    QWidget *container = list->parentWidget();
    if (!container || container == combo)
        return;
    container->setAccessibleName(windowName);
    // The arrows that scroll a long list, made before the list: the upper first.
    const QStringList arrows{listName + QStringLiteral("を上へ"), listName + QStringLiteral("を下へ")};
    qsizetype next = 0;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w != list && !w->isWindow() && next < arrows.size()
            && QByteArrayView(w->metaObject()->className()) == "QComboBoxPrivateScroller")
            w->setAccessibleName(arrows[next++]);
    }
}

void setNamedChoice(QWidget *comboBox)
{
    installAccessibility();
    namedChoices().insert(comboBox);
    forgetOnDestroy(comboBox);
}

void setAccessibleHidden(QWidget *control)
{
    installAccessibility();
    hiddenControls().insert(control);
    forgetOnDestroy(control);
    // A reader that has the parent's list already learns it changed.
    if (QAccessible::isActive() && control->parentWidget()) {
        QAccessibleEvent event(control->parentWidget(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void setSelectable(QWidget *control, std::function<bool()> selected)
{
    installAccessibility();
    selectableControls().insert(control, std::move(selected));
    forgetOnDestroy(control);
}

void selectionChanged(QWidget *control)
{
    if (!QAccessible::isActive() || !selectableControls().contains(control))
        return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void descriptionChanged(QWidget *control)
{
    if (!QAccessible::isActive() || !describedControls().contains(control))
        return;
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace controls
