#pragma once

#include "dataset/field_def.h"
#include "oracle/oci/returned.h"
#include "oracle/variables.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

class QThreadPool;

namespace quillon::oci {

/// One statement handle: a prepared text or a REF CURSOR. It takes the connection's lock itself, and is used by one
/// thread at a time.
class TStatement : public std::enable_shared_from_this<TStatement> {
public:
    TStatement(TConnectionPtr connection, const QString& sql);
    /// An empty cursor, for a PL/SQL block to open.
    explicit TStatement(TConnectionPtr connection);
    /// A result that a block returned to the client (DBMS_SQL.RETURN_RESULT). Its handle belongs to the block's
    /// statement, and is gone once that one runs again.
    TStatement(TConnectionPtr connection, void* resultHandle);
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
    /// The results that the last execution of a block returned to the client, in their order, each not yet fetched.
    /// They keep this statement.
    std::vector<std::shared_ptr<TStatement>> TakeImplicitResults();

    const QList<TFieldDef>& Columns();
    /// Fetches up to so many rows, fewer where they are wide, and answers how many came; 0 at the end. The first call
    /// settles the size.
    quint32 Fetch(quint32 wanted);
    bool Exhausted() const { return m_exhausted; }
    /// Fetches the batches after this one into other sets of buffers, on a thread of its own, while the caller reads;
    /// each Fetch() takes the next of those, or throws the error that came instead. The thread fetches on, a few
    /// batches ahead of the caller, until the last batch or StopFetchAhead(). Nothing is fetched where a column is read
    /// back through the client (LOB, LONG).
    void StartFetchAhead();
    /// Ends the fetch that is going on, and starts no other: once this has returned, the connection is free. The
    /// batches that came are still read in turn.
    void StopFetchAhead();
    /// After StopFetchAhead(): the next Fetch() throws.
    bool FetchAheadFailed() const;
    /// Of the last batch. An object shows the name of its type, a nested cursor "(CURSOR)".
    TValue Value(quint32 row, int column);
    /// Value(row, column).ToString(), the cheaper way for a column of text.
    QString Text(quint32 row, int column);
    bool IsNull(quint32 row, int column) const { return !m_buffers[column] || m_buffers[column]->IsNull(row); }
    /// The buffer of a column of the last batch; null for one that is not fetched, which is always NULL.
    const TBuffer* Buffer(int column) const { return m_buffers[column].get(); }
    /// The bytes of a text value, as TBuffer::Utf8Text() gives them.
    std::optional<QByteArrayView> Utf8Text(quint32 row, int column) const
    {
        return m_buffers[column] ? m_buffers[column]->Utf8Text(row) : std::nullopt;
    }

    /// The decoder of the client's own form of a column's values, which FormBytes() gives; null where it has none.
    TValueDecoder FormDecoder(int column);
    /// The bytes of a value in the client's own form, as TBuffer::FormBytes() gives them.
    std::optional<QByteArrayView> FormBytes(quint32 row, int column) const
    {
        return m_buffers[column] ? m_buffers[column]->FormBytes(row) : std::nullopt;
    }

    /// Gives the handle back; for the connection, before it logs off.
    void Release();

    /// The server turns timestamps into texts, in the formats of the session.
    bool TimestampsAsText = false;

private:
    struct TBound {
        TOracleVariable* Variable;
        std::unique_ptr<TBuffer> Buffer;
        /// In place of the buffer, for a variable after RETURNING ... INTO.
        std::unique_ptr<TReturnedValues> Returned;
    };

    using TBuffers = std::vector<std::unique_ptr<TBuffer>>;

    /// What the caller and the thread that fetches ahead share, under its mutex. The thread holds a copy, which it
    /// leaves only after it has said that it has ended.
    struct TAhead {
        struct TBatch {
            TBuffers Buffers;
            quint32 Rows = 0;
            bool Exhausted = true;
            std::exception_ptr Error;
        };

        std::mutex Mutex;
        std::condition_variable Changed;
        /// In their order, the next one first.
        std::deque<TBatch> Fetched;
        /// The sets of buffers that the thread may fetch into: the caller reads another one.
        std::vector<TBuffers> Free;
        /// The thread is fetching, or waiting for a free set.
        bool Running = false;
        bool Stopping = false;
    };

    std::vector<TBound> BindAll(TOracleVariables& variables);
    TBound Bind(TOracleVariable& variable, bool isOutput);
    TBound BindReturned(TOracleVariable& variable);
    void Describe();
    void DefineColumns(quint32 wanted);
    /// Fetches a batch into the buffers, which it first defines as those of the columns when asked. The caller holds
    /// the lock.
    quint32 FetchInto(TBuffers& buffers, bool define, bool& exhausted);
    /// Fetches batch after batch, on the thread of its own, until it is stopped or the rows end.
    void FetchAhead(TAhead& ahead);
    /// The next batch fetched ahead, once it has come; none when nothing is fetching ahead any longer.
    std::optional<quint32> TakeAhead();
    void LocateError(EOracleError& error);
    /// Finds the place of an error of a PL/SQL block in its message; false where the message names none.
    static bool LocateInBlock(EOracleError& error);
    void ReadImplicitResults();

    TConnectionPtr m_connection;
    TOwned m_cursor;
    void* m_handle = nullptr;
    /// Of an implicit result: the handle is not ours, and belongs to this statement once the result is taken.
    bool m_isResult = false;
    std::shared_ptr<TStatement> m_parent;
    std::vector<std::shared_ptr<TStatement>> m_implicitResults;
    /// Those handed out, which the next execution takes away.
    std::vector<std::weak_ptr<TStatement>> m_givenResults;
    QByteArray m_text;
    TVariableUse m_use;
    quint16 m_type = statement::Select;
    /// The last execution or fetch failed or was broken: the statement is released with the cache's copy.
    bool m_failed = false;
    /// The client may look at them again until the next execution.
    std::vector<TBound> m_bound;
    std::optional<QList<TFieldDef>> m_columns;
    std::vector<std::optional<TBuffer::TShape>> m_shapes;
    TBuffers m_buffers;
    quint32 m_batchSize = 0;
    bool m_exhausted = false;
    /// Fetching ahead, from its first start until the next execution.
    std::shared_ptr<TAhead> m_ahead;
    std::unique_ptr<QThreadPool> m_aheadThread;
};

} // namespace quillon::oci
