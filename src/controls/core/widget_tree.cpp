/*
 * Walks the trees of widgets and objects to find components by name, to enable or disable whole
 * groups of controls, and to list tab stops. The search by name goes level by level, while the
 * other two go depth first over child widgets. For tab stops, the children of a container are
 * first put in the order of its splitter, tab bar or layout, and the remaining ones are added
 * after them. Help contexts are kept in a property and looked up towards the root.
 */
#include "controls/core/widget_tree.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace quillon {
namespace {

constexpr char HelpContextProperty[] = "HelpContext";

QList<QWidget*> ChildWidgets(const QWidget* parent)
{
    return parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

/// The parts of an editor or a view are enabled by their control, as when a scroll bar has nothing to scroll.
bool ManagesItsParts(const QWidget* control)
{
    // A scroll area is an abstract scroll area too, but its contents are ordinary controls that
    // must be switched one by one.
    if (qobject_cast<const QScrollArea*>(control))
        return false;
    return qobject_cast<const QAbstractScrollArea*>(control) || qobject_cast<const QTabBar*>(control)
           || control->inherits("QToolBar") || control->inherits("QAbstractSpinBox") || control->inherits("QComboBox")
           || control->inherits("QLineEdit");
}

void AppendLaidOut(const QLayout* layout, QList<QWidget*>& widgets)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        // A spacer has neither widget nor layout; the null check in the loop ends the recursion
        // for it.
        if (QWidget* widget = layout->itemAt(i)->widget())
            widgets.append(widget);
        else
            AppendLaidOut(layout->itemAt(i)->layout(), widgets);
    }
}

QList<QWidget*> ChildrenInReadingOrder(const QWidget* container)
{
    QList<QWidget*> children;
    if (const auto* splitter = qobject_cast<const QSplitter*>(container)) {
        for (int i = 0; i < splitter->count(); ++i)
            children.append(splitter->widget(i));
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(container)) {
        children.append(tabs->tabBar());
    }
    AppendLaidOut(container->layout(), children);
    for (QWidget* child : ChildWidgets(container)) {
        if (!children.contains(child))
            children.append(child);
    }
    return children;
}

void AppendTabStops(const QWidget* container, QList<QWidget*>& stops)
{
    for (QWidget* child : ChildrenInReadingOrder(container)) {
        // Skipping the child also skips what is inside it, since Tab cannot get there either.
        if (child->isHidden() || child->isWindow() || !child->isEnabled())
            continue;
        // A control with a focus proxy hands the focus to another widget, so it is no stop itself.
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy() && !qobject_cast<QScrollArea*>(child))
            stops.append(child);
        AppendTabStops(child, stops);
    }
}

} // namespace

QObject* FindComponent(const QObject* root, const QString& name)
{
    if (const qsizetype dot = name.indexOf('.'); dot >= 0) {
        // For "a.b.c" this finds a, and then "b.c" is looked up inside it.
        const QObject* container = FindComponent(root, name.left(dot));
        return container ? FindComponent(container, name.mid(dot + 1)) : nullptr;
    }
    QObjectList queue = root->children();
    for (qsizetype i = 0; i < queue.size(); ++i) {
        QObject* object = queue[i];
        if (object->objectName() == name)
            return object;
        queue.append(object->children());
    }
    return nullptr;
}

QString ClassNameOf(const QObject& object)
{
    const char* mangled = typeid(object).name();
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           &std::free);
    // Template arguments go first, as they may hold "::" themselves: "quillon::TList<a::B>"
    // becomes "quillon::TList" and then "TList". If demangling fails, the raw name is used.
    return QString(name ? name.get() : mangled).section('<', 0, 0).section("::", -1);
}

void EnableControlsExcept(QWidget* control, bool enabled, const QList<QWidget*>& exceptions)
{
    if (exceptions.contains(control))
        return;
    const bool holdsException =
        std::ranges::any_of(exceptions, [control](const QWidget* other) { return control->isAncestorOf(other); });
    control->setEnabled(enabled || holdsException);
    // Parts are left to their control unless an exception is among them; then the walk must go on
    // to switch the parts around it.
    if (ManagesItsParts(control) && !holdsException)
        return;
    for (QWidget* child : ChildWidgets(control)) {
        if (!child->isWindow())
            EnableControlsExcept(child, enabled, exceptions);
    }
}

void SetHelpContext(QWidget* control, int context)
{
    control->setProperty(HelpContextProperty, context);
}

int HelpContextOf(const QWidget* control)
{
    for (; control; control = control->parentWidget()) {
        // 0 counts as not set, so a control cannot use it to mask its container's context.
        if (const int context = control->property(HelpContextProperty).toInt())
            return context;
    }
    return 0;
}

QList<QWidget*> TabOrderOf(QWidget* container)
{
    QList<QWidget*> stops;
    AppendTabStops(container, stops);
    return stops;
}

} // namespace quillon
