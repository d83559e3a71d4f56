#pragma once

#include "datagrid/grid/column.h"
#include "settings/grid_options.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QWheelEvent;

namespace quillon {

/// The editor that lies over a cell: one line, with steps for a number and a calendar for a date, or a memo.
class TCellEditor {
public:
    TCellEditor(QWidget* viewport, const TGridColumn& column, const TBaseGridOptions& options, const TValue& value);
    ~TCellEditor();
    TCellEditor(const TCellEditor&) = delete;
    TCellEditor& operator=(const TCellEditor&) = delete;

    QWidget* Widget() const { return m_widget; }
    void Place(const QRect& cell);

    QString Text() const;
    /// As if the user had typed it over the whole text.
    void Replace(const QString& text);
    /// A value that was only looked at is never written back.
    bool Modified() const { return Text() != m_initialText; }
    /// Throws EConvertError.
    TValue Value() const;

    /// Whether the key is the editor's own, and does not move to another cell: every key but those that end the
    /// editing, also those that the editor then ignores (a modifier alone, a dead key).
    bool Takes(const QKeyEvent& key) const;
    /// Steps a number with the arrow keys, where the options say so; whether it did.
    bool Step(const QKeyEvent& key);
    /// A wheel's notches step a number by the small increment.
    bool Step(const QWheelEvent& wheel);

    /// Runs at each change of the text.
    std::function<void()> OnChange;

private:
    void MakeMemo(QWidget* viewport);
    void MakeLine(QWidget* viewport);
    void AddSpinButtons(QLineEdit& line);
    void PickDate();
    bool Steps(const QKeyEvent& key) const;
    void StepBy(double increment, bool down);

    TGridColumn m_column;
    const TBaseGridOptions& m_options;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_spinPair;
    QString m_initialText;
    bool m_multiLine;
    bool m_usesCrLf;
};

} // namespace quillon
