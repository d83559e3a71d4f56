#pragma once

#include "dataset/row_store.h"
#include "oracle/query.h"

namespace quillon {

/// Stores the edits of a query's rows in its table, by ROWID.
class TRowEditor {
public:
    /// Null unless the query reads one table and selects its ROWID. Only columns that are selected as they are, under
    /// their own name, can be changed.
    static std::unique_ptr<TRowEditor> ForQuery(const TOracleQuery& query);

    bool CanChange(int column) const { return m_columns.contains(column); }

    /// These leave the row with what the server has made of it. A row that another session has locked, deleted, or
    /// changed in the same columns is refused. A failure undoes the edit and nothing else.
    void Insert(TRow& row, bool commit);
    void Update(TRow& row, const TRow& stored, bool commit);
    void Delete(const TRow& stored, bool commit);

private:
    TRowEditor(const TOracleQuery& query, QString table, int rowIdColumn, QList<int> columns);

    QString NameOf(int column) const;
    TOracleQuery& Prepare(const QString& sql, const TRow& row, const QList<int>& columns);
    void Atomically(bool commit, const std::function<void()>& work);
    void Lock(const TRow& stored, const QList<int>& columns);
    void Write(const QString& sql, TRow& row, const QList<int>& columns);
    void Reread(TRow& row);

    TOracleQuery m_query;
    QList<TFieldDef> m_fields;
    QString m_table;
    int m_rowIdColumn;
    QList<int> m_columns;
};

} // namespace quillon
