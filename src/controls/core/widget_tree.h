#pragma once

// Finding and switching the controls of a window. The searches also work for classes without Q_OBJECT.

#include <QList>
#include <QWidget>

namespace quillon {

/// The object itself or its nearest ancestor of the class; null when there is none.
template <class T>
T* FindEnclosing(const QObject* object)
{
    for (auto* candidate = const_cast<QObject*>(object); candidate; candidate = candidate->parent()) {
        if (auto* found = dynamic_cast<T*>(candidate))
            return found;
    }
    return nullptr;
}

/// All descendants of the class, each before its own descendants.
template <class T>
QList<T*> FindDescendants(const QObject* root)
{
    QList<T*> found;
    for (QObject* object : root->findChildren<QObject*>()) {
        if (auto* match = dynamic_cast<T*>(object))
            found.append(match);
    }
    return found;
}

/// The control, action or other object of that name; the one nearest to the root when several have it.
/// "frmStorage.edInitial" looks inside a frame.
QObject* FindComponent(const QObject* root, const QString& name);

/// The class's name without its namespace.
QString ClassNameOf(const QObject& object);

/// Enables or disables a control and everything in it. The exceptions keep their state, and the containers around them
/// stay enabled, as an exception could not be used inside a disabled one.
void EnableControlsExcept(QWidget* control, bool enabled, const QList<QWidget*>& exceptions = {});

void SetHelpContext(QWidget* control, int context);
/// The context of the control or of the nearest container that has one; 0 for none.
int HelpContextOf(const QWidget* control);

/// The controls that Tab can reach now, in the order in which the layouts hold them.
QList<QWidget*> TabOrderOf(QWidget* container);

} // namespace quillon
