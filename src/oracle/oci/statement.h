#pragma once

#include "dataset/field_def.h"
#include "oracle/oci/buffer.h"
#include "oracle/variables.h"

namespace quillon::oci {

/// One statement handle: a prepared text or a REF CURSOR. It takes the connection's lock itself, and is used by one
/// thread at a time.
class TStatement {
public:
    TStatement(TConnectionPtr connection, const QString& sql);
    /// An empty cursor, for a PL/SQL block to open.
    explicit TStatement(TConnectionPtr connection);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    const TConnectionPtr& Connection() const { return m_connection; }
    bool IsQuery() const { return m_type == statement::Select; }
    bool IsBlock() const
    {
        return m_type == statement::Begin || m_type == statement::Declare || m_type == statement::Call;
    }

    /// Binds those of the variables that the text names, runs it, and stores what came out in them. Answers the
    /// warning, such as that of a unit with compilation errors.
    std::optional<EOracleError> Execute(TOracleVariables& variables, quint32 mode);
    /// The rows that a statement other than a query changed.
    qint64 RowCount();

    const QList<TFieldDef>& Columns();
    /// Fetches up to so many rows, fewer where they are wide, and answers how many came; 0 at the end. The first call
    /// settles the size.
    quint32 Fetch(quint32 wanted);
    bool Exhausted() const { return m_exhausted; }
    /// Of the last batch. A column of an object type is always NULL.
    TValue Value(quint32 row, int column);
    /// Value(row, column).ToString(), the cheaper way for a column of text.
    QString Text(quint32 row, int column);
    bool IsNull(quint32 row, int column) const { return !m_buffers[column] || m_buffers[column]->IsNull(row); }
    /// The bytes of a text value, as TBuffer::Utf8Text() gives them.
    std::optional<QByteArrayView> Utf8Text(quint32 row, int column) const
    {
        return m_buffers[column] ? m_buffers[column]->Utf8Text(row) : std::nullopt;
    }

    /// Gives the handle back; for the connection, before it logs off.
    void Release();

    /// The server turns timestamps into texts, in the formats of the session.
    bool TimestampsAsText = false;

private:
    struct TBound {
        TOracleVariable* Variable;
        std::unique_ptr<TBuffer> Buffer;
    };

    std::vector<TBound> BindAll(TOracleVariables& variables);
    TBound Bind(TOracleVariable& variable, bool isOutput);
    void Describe();
    void DefineColumns(quint32 wanted);
    void LocateError(EOracleError& error);

    TConnectionPtr m_connection;
    TOwned m_cursor;
    void* m_handle = nullptr;
    QByteArray m_text;
    TVariableUse m_use;
    quint16 m_type = statement::Select;
    /// The client may look at them again until the next execution.
    std::vector<TBound> m_bound;
    std::optional<QList<TFieldDef>> m_columns;
    std::vector<std::optional<TBuffer::TShape>> m_shapes;
    std::vector<std::unique_ptr<TBuffer>> m_buffers;
    quint32 m_batchSize = 0;
    bool m_exhausted = false;
};

} // namespace quillon::oci
