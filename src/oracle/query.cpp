/*
 * Runs one SQL statement on a session and walks through a query's rows batch by batch. Run()
 * prepares the statement, executes it and fetches the first batch; Next() moves m_row through that
 * batch and fetches another once it is used up. Eof() only compares m_row with m_batchRows, and
 * the readers of values rely on it: both are 0 while no statement is open, which keeps them off
 * m_statement. Cursors and implicit results are open already, so they skip Run() and join in at
 * ReadFields() and FetchBatch().
 */
#include "oracle/query.h"

#include "foundation/localized_text.h"
#include "oracle/monitor.h"
#include "oracle/oci/statement.h"

namespace quillon {

TOracleQuery::TOracleQuery(TOracleSession& session, QString sql) : m_session(session), m_sql(std::move(sql)) {}

TOracleQuery::~TOracleQuery() = default;

void TOracleQuery::SetSQL(const QString& sql)
{
    // Run() keeps its statement while the connection stays the same and does not compare the
    // texts, so the old one must go here.
    Close();
    m_sql = sql;
}

TOracleQuery& TOracleQuery::Bind(const QString& name, const TValue& value)
{
    Variables.Set(name, value);
    return *this;
}

TOracleQuery& TOracleQuery::Bind(const QString& name, OracleType type, const TValue& value)
{
    Variables.Declare(name, type).Value = value;
    return *this;
}

TOracleQuery& TOracleQuery::Execute()
{
    Run("Query.Execute", false);
    return *this;
}

void TOracleQuery::Describe()
{
    Run("Query.Describe", true);
}

void TOracleQuery::Run(const char* call, bool describeOnly)
{
    // Before the lock, which a fetch ahead waits for.
    if (m_statement)
        m_statement->StopFetchAhead();
    // Cleared ahead of the work, so that after a failed execution Eof() is true and no count or
    // warning of an earlier run is left.
    m_row = m_batchRows = 0;
    m_rowsProcessed = 0;
    m_warning.reset();
    const auto work = [&] {
        const oci::TConnectionPtr connection = m_session.Connection();
        // Held from preparing to the first fetch, so that no other thread's statement comes in
        // between on this connection.
        const auto lock = connection->Lock();
        if (!m_statement || m_statement->Connection() != connection)
            m_statement = std::make_shared<oci::TStatement>(connection, m_sql);
        if (describeOnly) {
            // The server would carry out DDL that it is only asked to describe.
            if (IsQuery())
                m_statement->Execute(Variables, oci::mode::DescribeOnly);
            ReadFields();
            return QString();
        }

        // A query begins a transaction when it locks rows or reads over a database link.
        if (!IsQuery() || m_sql.contains("UPDATE", Qt::CaseInsensitive) || m_sql.contains(u'@'))
            m_session.m_mayBeInTransaction = true;
        // The flag above is raised before Execute(), as a statement that fails may still leave a
        // transaction open. It is taken back only after a run that commits has succeeded.
        const bool commits = m_session.AutoCommit && AllowAutoCommit && !IsQuery();
        m_warning = m_statement->Execute(Variables, commits ? oci::mode::CommitOnSuccess : oci::mode::Default);
        if (commits)
            m_session.m_mayBeInTransaction = false;
        ReadFields();
        if (IsQuery())
            FetchBatch();
        else
            m_rowsProcessed = m_statement->RowCount();
        return IsOracleMonitored() ? Format("%d record(s) processed", m_rowsProcessed) : QString();
    };
    m_session.Monitored(call, work, m_sql, &Variables);
}

void TOracleQuery::Close()
{
    m_statement.reset();
    m_fields.clear();
    m_fieldIndexes.clear();
    m_row = m_batchRows = 0;
}

bool TOracleQuery::IsQuery() const
{
    return m_statement && m_statement->IsQuery();
}

void TOracleQuery::ReadFields()
{
    m_statement->TimestampsAsText = TimestampsAsText;
    m_fields = m_statement->Columns();
    m_fieldIndexes.clear();
    // Backwards, as insert() replaces: of the fields ID, NAME, ID the last enters as 2 and the
    // first then overwrites it with 0, so a name finds its first field.
    for (int i = FieldCount() - 1; i >= 0; --i)
        m_fieldIndexes.insert(m_fields[i].FieldName.toUpper(), i);
}

void TOracleQuery::FetchBatch()
{
    // Fetch() may throw. With both at 0 the query then stands at its end, not on a row of the
    // batch before.
    m_row = m_batchRows = 0;
    m_batchRows = m_statement->Fetch(ReadBuffer);
    m_rowsProcessed += m_batchRows;
    // Asked after every batch: Run() stops the thread but leaves m_fetchAhead on, so a new
    // execution fetches ahead again from its first batch.
    if (m_fetchAhead)
        m_statement->StartFetchAhead();
}

void TOracleQuery::SetFetchAhead(bool on)
{
    m_fetchAhead = on;
    if (!m_statement)
        return;
    if (!on)
        m_statement->StopFetchAhead();
    else if (!Eof())
        m_statement->StartFetchAhead();
}

bool TOracleQuery::FetchAheadFailed() const
{
    return m_statement && m_statement->FetchAheadFailed();
}

void TOracleQuery::Next()
{
    // The order matters. In a batch of 500, m_row goes from 498 to 499 and stays inside; the next
    // call makes it 500, which is Eof() if the server has no more rows, and otherwise leads to the
    // fetch below. At the end m_row is not raised again.
    if (Eof() || ++m_row < m_batchRows || m_statement->Exhausted())
        return;
    m_session.Monitored("Query.Next", [this] {
        FetchBatch();
        return QString();
    });
}

bool TOracleQuery::IsLastRow() const
{
    // Without a row, 0 + 1 differs from 0, so m_statement is not reached.
    return m_row + 1 == m_batchRows && m_statement->Exhausted();
}

void TOracleQuery::ThrowNoField(int index)
{
    throw EError(Tr("Field %d does not exist", index));
}

TValue TOracleQuery::Field(int index) const
{
    return FieldIsNull(index) ? TValue() : m_statement->Value(m_row, index);
}

QString TOracleQuery::FieldText(int index) const
{
    return FieldIsNull(index) ? QString() : m_statement->Text(m_row, index);
}

TValueDecoder TOracleQuery::FormDecoder(int index) const
{
    CheckField(index);
    return m_statement->FormDecoder(index);
}

void TOracleQuery::ReadRow(std::span<TValue> values, std::span<std::optional<QByteArrayView>> handed,
                           std::span<const ValueForm> forms) const
{
    const bool eof = Eof();
    for (int index = 0; index < FieldCount(); ++index) {
        const oci::TBuffer* buffer = eof ? nullptr : m_statement->Buffer(index);
        const bool isNull = !buffer || buffer->IsNull(m_row);
        std::optional<QByteArrayView>& bytes = handed[index];
        // The caller may pass the same spans for each row, so both places are written every time.
        // A value without bytes in the form asked for falls through to Value() below; an empty
        // value without bytes therefore means NULL.
        if (isNull)
            bytes.reset();
        else if (forms[index] == ValueForm::Utf8)
            bytes = buffer->Utf8Text(m_row);
        else if (forms[index] == ValueForm::ClientForm)
            bytes = buffer->FormBytes(m_row);
        else
            bytes.reset();
        if (isNull || bytes)
            values[index].Clear();
        else
            values[index] = m_statement->Value(m_row, index);
    }
}

TValue TOracleQuery::Field(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw EError(Tr("Field %s does not exist", name));
    return Field(index);
}

std::unique_ptr<TOracleQuery> TOracleQuery::TakeCursor(const QString& variable)
{
    TOracleVariable* found = Variables.Find(variable);
    // The cursor is moved out, so a second call throws until a block has opened the variable
    // again.
    if (!found || !found->Cursor)
        throw EError(Tr("The variable %s holds no cursor", variable));
    return OpenResult(std::move(found->Cursor));
}

std::vector<std::unique_ptr<TOracleQuery>> TOracleQuery::TakeImplicitResults()
{
    std::vector<std::unique_ptr<TOracleQuery>> results;
    for (std::shared_ptr<oci::TStatement>& result :
         m_statement ? m_statement->TakeImplicitResults() : std::vector<std::shared_ptr<oci::TStatement>>())
        results.push_back(OpenResult(std::move(result)));
    return results;
}

std::unique_ptr<TOracleQuery> TOracleQuery::OpenResult(std::shared_ptr<oci::TStatement> statement) const
{
    auto cursor = std::make_unique<TOracleQuery>(m_session);
    cursor->ReadBuffer = ReadBuffer;
    cursor->TimestampsAsText = TimestampsAsText;
    cursor->m_statement = std::move(statement);
    // Both calls read the settings copied above, so those must be set first.
    cursor->ReadFields();
    cursor->FetchBatch();
    return cursor;
}

} // namespace quillon
