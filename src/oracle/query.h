#pragma once

#include "oracle/oci/statement.h"
#include "oracle/session.h"

#include <QHash>

#include <optional>
#include <span>
#include <vector>

namespace quillon {

/// How TOracleQuery::ReadRow() hands on the values of a column.
enum class ValueForm : quint8 {
    Value,
    /// The UTF-8 bytes of a text, as FieldUtf8() gives them.
    Utf8,
    /// The bytes of the client's own form of a value, which FormDecoder() reads.
    ClientForm,
};

/// One statement, and a cursor that runs once through its rows. It is used by one thread at a time.
///
///     TOracleQuery query(session, "SELECT ename FROM emp WHERE deptno = :dept");
///     for (query.Bind("dept", 10).Execute(); !query.Eof(); query.Next())
///         names += query.Field("ENAME").ToString();
class TOracleQuery {
public:
    explicit TOracleQuery(TOracleSession& session, QString sql = {});
    ~TOracleQuery();

    TOracleSession& Session() const { return m_session; }
    const QString& SQL() const { return m_sql; }
    /// Without a terminator, except for the semicolon that ends a PL/SQL block. Closes the query.
    void SetSQL(const QString& sql);

    TOracleQuery& Bind(const QString& name, const TValue& value);
    TOracleQuery& Bind(const QString& name, OracleType type, const TValue& value);

    /// Runs the statement, which stays prepared for the next time. A query then stands on its first row.
    TOracleQuery& Execute();
    /// Gets the fields of a query without running it. Any other statement is left alone, and has none.
    void Describe();
    void Close();

    /// After Execute() or Describe(): whether the statement gives rows.
    bool IsQuery() const;
    bool Eof() const { return m_row >= m_batchRows; }
    void Next();
    /// While on, the server fetches the next batches of rows on a thread of its own, a few ahead, while this one is
    /// read. Turning it off waits for the fetch that is going on, after which the session is free for other
    /// statements again; the batches that came are read in turn.
    void SetFetchAhead(bool on);
    /// After SetFetchAhead(false): the next batch fetched ahead is an error, which Next() throws when it reaches it.
    bool FetchAheadFailed() const;
    /// The server has said that no row follows the current one.
    bool IsLastRow() const;
    /// The rows that a statement changed, or that a query has fetched so far.
    qint64 RowsProcessed() const { return m_rowsProcessed; }
    /// What the server remarked on the last execution, such as ora::CompiledWithErrors.
    const std::optional<EOracleError>& Warning() const { return m_warning; }

    const QList<TFieldDef>& Fields() const { return m_fields; }
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    /// The first field of that name in any case, or -1.
    int FieldIndex(const QString& name) const { return m_fieldIndexes.value(name.toUpper(), -1); }

    /// A value of the current row; NULL after the last. Both throw EError for a field that the query lacks.
    TValue Field(int index) const;
    /// Field(index).ToString(), the cheaper way for a column of text.
    QString FieldText(int index) const;
    TValue Field(const QString& name) const;
    /// Inline, as a reader of many rows asks it of each field.
    bool FieldIsNull(int index) const
    {
        CheckField(index);
        return Eof() || m_statement->IsNull(m_row, index);
    }
    /// The UTF-8 bytes of a text value of the current row, valid until the next row; none for NULL or another kind,
    /// whose value Field() gives.
    std::optional<QByteArrayView> FieldUtf8(int index) const
    {
        CheckField(index);
        // The bytes tell NULL by themselves, and a dictionary's reader asks for them in each row.
        return Eof() ? std::nullopt : m_statement->Utf8Text(m_row, index);
    }
    /// The decoder of the client's own form of a field's values: for a NUMBER or a DATE, which it reads exactly as
    /// Field() does; null for any other field.
    TValueDecoder FormDecoder(int index) const;
    /// The whole current row at once, as wide as it: where `forms` asks for the bytes of UTF-8 or of the client's own
    /// form and the value has them, they go to `handed`, with NULL in its place in `values`; else the value of Field()
    /// goes to `values`. The bytes are valid until the next row.
    void ReadRow(std::span<TValue> values, std::span<std::optional<QByteArrayView>> handed,
                 std::span<const ValueForm> forms) const;

    /// The result set that the last execution left in a cursor variable, standing on its first row.
    std::unique_ptr<TOracleQuery> TakeCursor(const QString& variable);
    /// The result sets that the last execution of a block returned to the client (DBMS_SQL.RETURN_RESULT), in their
    /// order, each standing on its first row. They last until the statement runs again.
    std::vector<std::unique_ptr<TOracleQuery>> TakeImplicitResults();

    TOracleVariables Variables;
    /// The rows of one fetch.
    int ReadBuffer = 500;
    /// Whether the session's AutoCommit applies.
    bool AllowAutoCommit = true;
    /// Timestamps come as texts in the formats of the session.
    bool TimestampsAsText = false;

private:
    void Run(const char* call, bool describeOnly);
    void ReadFields();
    void FetchBatch();
    /// Throws EError for a field that the query lacks.
    void CheckField(int index) const
    {
        if (index < 0 || index >= FieldCount()) [[unlikely]]
            ThrowNoField(index);
    }
    [[noreturn]] static void ThrowNoField(int index);
    /// A cursor or a result of this one's, standing on its first row.
    std::unique_ptr<TOracleQuery> OpenResult(std::shared_ptr<oci::TStatement> statement) const;

    TOracleSession& m_session;
    QString m_sql;
    std::shared_ptr<oci::TStatement> m_statement;
    QList<TFieldDef> m_fields;
    QHash<QString, int> m_fieldIndexes;
    std::optional<EOracleError> m_warning;
    quint32 m_row = 0;
    quint32 m_batchRows = 0;
    qint64 m_rowsProcessed = 0;
    bool m_fetchAhead = false;
};

} // namespace quillon
