#pragma once

// The editor of a CASE column of the select list: its subject, a grid of When and Then pairs that always ends with an
// empty row (a last pair with an empty When is the ELSE), and its output name. OK writes the column only when its
// text could be read, and keeps the dialog open with what was typed when it could not.

#include "querybuilder/control/selection.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace quillon {

class TQBCaseEditor : public QDialog {
    Q_OBJECT
public:
    TQBCaseEditor(const TQBCaseColumn& column, const QStringList& fieldNames, QWidget* parent = nullptr);

    TQBCaseColumn Column() const;
    QTableWidget* Grid() const { return m_grid; }
    /// Writes the column on OK; false or an exception keeps the dialog open.
    std::function<bool(const TQBCaseColumn& column)> OnApply;

    void accept() override;

private:
    /// Keeps exactly one empty row at the end.
    void KeepEmptyRow();

    QComboBox* m_subject;
    QLineEdit* m_alias;
    QTableWidget* m_grid;
};

/// Opens the editor, and answers whether the column was written by apply.
bool EditCaseColumn(TQBCaseColumn& column, const QStringList& fieldNames,
                    const std::function<bool(const TQBCaseColumn&)>& apply, QWidget* parent);

} // namespace quillon
