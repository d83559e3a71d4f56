#pragma once

// The select list and the ORDER BY list of one page as the "Selection" and "Sorting" tabs show them, without widgets.
// Rows are read from the page's model each time; every edit goes into the model at once, through the diagram where a
// field of a drawn table is concerned, so that ticks, grids and text stay in step.

#include "querybuilder/control/diagram.h"

#include <QStringList>

#include <vector>

namespace quillon {

/// One output column as the selection grid shows it.
struct TQBSelectionRow {
    /// A qualified field, "*", an expression, or the text of a CASE expression or a subquery.
    QString Source;
    QString OutputName;
    QString Aggregate;
    /// The column is in GROUP BY, or will be because another one is aggregated.
    bool Grouped = false;
    bool Subquery = false;
    bool Case = false;
    TQBFieldDef* Entry = nullptr;
};

/// A simple CASE column as its editor shows it: the subject, the When and Then pairs (an ELSE as a last pair with an
/// empty When) and the output name.
struct TQBCaseColumn {
    QString Subject;
    std::vector<std::pair<QString, QString>> Pairs;
    QString Alias;

    /// "CASE ID  WHEN 1 THEN 'one'  ELSE 'other' END AS N": pairs missing either side are left out, and an ELSE
    /// counts only as the last pair. Empty when the subject is blank or a single pair is incomplete.
    QString Text() const;
    /// The column of an entry.
    static TQBCaseColumn Of(const TQBFieldDef& entry);
    /// Reads the text first and changes the entry only when it was read: its subject, output name and branches.
    /// Throws EQBParserError (the entry as it was) and answers false when there was nothing to write.
    bool ApplyTo(TQBFieldDef& entry, TQBSelectParser& model) const;
};

class TQBSelection {
public:
    explicit TQBSelection(TQBDiagram& diagram) : m_diagram(&diagram) {}

    /// The output columns in select-list order.
    std::vector<TQBSelectionRow> Rows() const;
    /// The qualified fields of the drawn tables, which a source may be chosen from.
    QStringList FieldNames() const;
    QStringList AggregateNames() const;

    /// A new output column from a qualified field or an expression, with an aggregate and an output name when given.
    /// A field of a drawn table is ticked. False when the source is empty.
    bool AddRow(const QString& source, const QString& aggregate = {}, const QString& outputName = {});
    /// Changes the source of a row; an empty source deletes it.
    void SetSource(int row, const QString& source);
    /// Puts an aggregate on a row or takes it off; the argument is kept whole.
    void SetAggregate(int row, const QString& aggregate);
    void SetOutputName(int row, const QString& name);
    /// Puts a plain column in GROUP BY or takes it out.
    void SetGrouped(int row, bool grouped);
    /// Deletes a row; its field is unticked unless another row shows it plainly.
    void DeleteRow(int row);
    /// Moves a row one place up (-1) or down (1).
    void MoveRow(int row, int step);
    bool Distinct() const;
    void SetDistinct(bool value);
    /// A new CASE column from the editor's values; null when there was nothing to write. Throws EQBParserError.
    TQBFieldDef* AddCase(const TQBCaseColumn& column);
    /// Writes the editor's values into a row's CASE column. Throws EQBParserError, leaving the column as it was.
    bool SetCase(int row, const TQBCaseColumn& column);

private:
    TQBSelectParser& Parser() const { return m_diagram->Parser(); }
    /// The drawn table and its row of a qualified field; null for an expression.
    TQBListItem* DiagramField(const QString& source) const;
    bool IsAggregate(const QString& name) const;
    void RemoveFromGroupBy(const TQBFieldDef& entry, const QString& source);

    TQBDiagram* m_diagram;
};

/// The target columns of an INSERT or UPDATE with the values they receive.
class TQBDataValues {
public:
    struct TRow {
        QString Source;
        QString Value;
        TQBFieldDef* Entry = nullptr;
    };

    explicit TQBDataValues(TQBDiagram& diagram) : m_diagram(&diagram) {}

    std::vector<TRow> Rows() const;
    /// The columns of the drawn tables, which a target may be chosen from.
    QStringList SourceFields() const;
    /// Puts a column in a row, or in a new one past the last; false when another row has it already.
    bool SetSource(int row, const QString& source);
    void SetValue(int row, const QString& value);
    void DeleteRow(int row);
    /// The query an INSERT takes its rows from, or null.
    TQBSelectParser* SourceQuery() const;
    /// The INSERT takes its rows from no query any more; the query's page is left to go.
    void DetachSourceQuery();

private:
    TQBDiagram* m_diagram;
};

/// The ORDER BY list and the output fields that may be sorted on.
class TQBSorting {
public:
    explicit TQBSorting(TQBDiagram& diagram) : m_diagram(&diagram) {}

    /// Sort also on fields that are not selected.
    bool SortByAnyField = true;

    /// The output names and qualified fields that may be sorted on and are not sorted yet.
    QStringList OutputFields() const;
    int Count() const;
    QString Field(int index) const;
    bool Descending(int index) const;
    void Add(const QString& field);
    /// Fields put before the sort rows at `index`, in their order; those already sorted on are left out.
    void Insert(int index, const QStringList& fields);
    /// The row "..." at the end, ascending, for the user to fill in the SQL text.
    void AddPlaceholder();
    /// All output fields at once, the model written once.
    void AddAll();
    void Remove(int index);
    void RemoveAll();
    /// "A..Z" and "Z..A": ascending or descending.
    void SetDescending(int index, bool descending);
    void Move(int index, int step);

private:
    TQBSelectParser& Parser() const { return m_diagram->Parser(); }
    TQBDiagram* m_diagram;
};

} // namespace quillon
