#pragma once

// The one value that a control edits, whatever its class: its USER property, which an editor of our own declares with a
// NOTIFY signal. A plain combo box holds its text, or its index when a number is wanted and it cannot be edited. A memo
// holds its text or its lines, and a QButtonGroup the id of its checked button.

#include <QVariant>

#include <functional>

class QObject;

namespace quillon {

/// The value in the wanted type (by default, the control's own); invalid when nothing is chosen or it does not convert.
QVariant ControlValue(const QObject* control, QMetaType wanted = {});

/// An index that a combo box does not have selects its first item.
void SetControlValue(QObject* control, const QVariant& value);

/// Calls the handler, guarded, after each change by the user or the program, for as long as the context lives.
void WatchControlValue(QObject* control, QObject* context, std::function<void()> handler);

} // namespace quillon
