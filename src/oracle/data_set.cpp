/*
 * Runs the statement of a data set and feeds its rows from a cursor. Run executes a new query and
 * takes over its variables, row count, warning and implicit results, and OpenCursor decides which
 * cursor supplies the rows. InternalOpen prepares the decoders and the row editor for that cursor,
 * InternalFetch stores its rows, and posts and deletes go through the editor. When there is a
 * master, its field values are copied into the variables before a run, and a change of them
 * refreshes an open data set.
 */
#include "oracle/data_set.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "oracle/row_editor.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

namespace quillon {
namespace {

/// How long a call that fetches ahead goes on storing batches.
constexpr int FetchAheadCallMs = 100;

} // namespace

TOracleDataSet::TOracleDataSet(TOracleSession* session, QString sql) : m_session(session), m_sql(std::move(sql)) {}

TOracleDataSet::~TOracleDataSet() = default;

void TOracleDataSet::SetSession(TOracleSession* session)
{
    // The cursor and any waiting results come from the old session, so they are dropped before it
    // is replaced.
    Close();
    m_implicitResults.clear();
    m_session = session;
}

void TOracleDataSet::SetSQL(const QString& sql)
{
    Close();
    m_implicitResults.clear();
    m_sql = sql;
}

std::unique_ptr<TOracleQuery> TOracleDataSet::NewQuery() const
{
    auto query = std::make_unique<TOracleQuery>(*m_session, m_sql);
    query->Variables = Variables;
    query->ReadBuffer = ReadBuffer;
    query->TimestampsAsText = m_session->TimestampAsString;
    return query;
}

std::unique_ptr<TOracleQuery> TOracleDataSet::Run()
{
    m_rowsProcessed = m_errorLine = m_errorPosition = 0;
    m_warning.reset();
    m_implicitResults.clear();
    // Has to come before NewQuery, which copies the variables into the query.
    TakeMasterValues();
    auto query = NewQuery();
    try {
        query->Execute();
    } catch (const EOracleError& error) {
        m_errorLine = error.ErrorLine;
        m_errorPosition = error.ErrorPosition;
        throw;
    }
    Variables = query->Variables;
    m_rowsProcessed = query->RowsProcessed();
    m_warning = query->Warning();
    for (auto& result : query->TakeImplicitResults())
        m_implicitResults.push_back(std::move(result));
    return query;
}

void TOracleDataSet::ExecSQL()
{
    Close();
    Run();
}

std::unique_ptr<TOracleQuery> TOracleDataSet::OpenCursor()
{
    // A named variable that already holds a cursor is opened without running the statement again;
    // otherwise the statement runs first to fill it.
    if (const TOracleVariable* wanted = Variables.Find(CursorVariable); wanted && !CursorVariable.isEmpty()) {
        const auto holder = wanted->Cursor ? NewQuery() : Run();
        // Searched again because Run assigns Variables anew, after which the earlier pointer is no
        // longer valid.
        Variables.Find(CursorVariable)->Cursor.reset();
        return holder->TakeCursor(CursorVariable);
    }
    auto query = Run();
    if (query->IsQuery())
        return query;
    for (TOracleVariable& variable : Variables) {
        // The first variable with a cursor supplies the rows and gives its cursor up; those after
        // it keep theirs for later.
        if (std::exchange(variable.Cursor, nullptr))
            return query->TakeCursor(variable.Name);
    }
    // A block that returned results to the client shows the first.
    if (!m_implicitResults.empty())
        return TakeImplicitResult();
    throw EError(Tr("The statement gives no rows."));
}

std::unique_ptr<TOracleQuery> TOracleDataSet::TakeImplicitResult()
{
    auto result = std::move(m_implicitResults.front());
    m_implicitResults.pop_front();
    return result;
}

QList<TFieldDef> TOracleDataSet::InternalOpen()
{
    // Results left by an earlier run come first. If a block returned three, opening shows the
    // first, the next two openings show the others, and only the one after that runs the block
    // again.
    m_cursor = !m_implicitResults.empty() && CursorVariable.isEmpty() ? TakeImplicitResult() : OpenCursor();
    m_rowTaken = false;
    m_fetchedRows = 0;
    if (!Unidirectional)
        m_editor = TRowEditor::ForQuery(*m_cursor);
    QList<TFieldDef> fields = m_cursor->Fields();
    std::vector<TValueDecoder> decoders(fields.size());
    for (int column = 0; column < fields.size(); ++column)
        decoders[column] = m_cursor->FormDecoder(column);
    SetColumnDecoders(std::move(decoders));
    // A trailing ROWID is hidden when the rows can be edited: of four columns ending in it, three
    // become fields. The decoders still cover all four, since the stored rows keep the full width.
    m_hiddenColumns = m_editor && fields.size() > 1 && fields.back().FieldName == u"ROWID";
    fields.resize(fields.size() - m_hiddenColumns);
    return fields;
}

void TOracleDataSet::InternalOpened()
{
    for (TField& field : Fields())
        field.ReadOnly = !m_editor || !m_editor->CanChange(field.Index());
    // The work is done in the condition. Unless all records are wanted, fetching starts out
    // paused; otherwise it goes on until the rows end or AfterFetchRecord pauses it.
    for (m_paused = !QueryAllRecords || Unidirectional; !m_paused && FetchMore();) {
    }
}

void TOracleDataSet::InternalClose()
{
    m_editor.reset();
    m_cursor.reset();
}

bool TOracleDataSet::InternalRefresh()
{
    m_implicitResults.clear();
    auto cursor = OpenCursor();
    const auto sameColumn = [](const TFieldDef& a, const TFieldDef& b) {
        return a.FieldName == b.FieldName && a.NativeType == b.NativeType;
    };
    const auto &now = cursor->Fields(), &before = m_cursor->Fields();
    // The fields and decoders made at opening stay in use, so the new cursor must have the same
    // names and types in the same order. The old cursor is replaced only after this test.
    if (!std::equal(now.begin(), now.end(), before.begin(), before.end(), sameColumn))
        throw EError(Tr("The columns of the query have changed. Run it again."));
    m_cursor = std::move(cursor);
    m_rowTaken = false;
    m_fetchedRows = 0;
    return true;
}

bool TOracleDataSet::InternalFetch()
{
    if (!m_session)
        throw EError(Tr("The session of the data set has ended."));
    const int width = m_cursor->FieldCount();
    TRow row;
    // A text goes to the rows as the bytes that came, and a number or a date in the client's own form; each is decoded
    // only where it is read.
    std::vector<std::optional<QByteArrayView>> handed(width);
    std::vector<ValueForm> forms(width);
    for (int column = 0; column < width; ++column) {
        forms[column] = m_cursor->FormDecoder(column)                              ? ValueForm::ClientForm
                        : m_cursor->Fields()[column].Family() == FieldFamily::Text ? ValueForm::Utf8
                                                                                   : ValueForm::Value;
    }
    // The session is free again when this returns. Fetching ahead, a call after the first stores batch after batch
    // for a while, so that the fetch does not halt at each of them and its caller still hears of the rows a few times
    // a second; the first batch, which opening shows, comes alone.
    m_cursor->SetFetchAhead(FetchAhead);
    // Turns fetching ahead off on every way out, including the early returns and exceptions.
    const auto settle = qScopeGuard([this] { m_cursor->SetFetchAhead(false); });
    const QDeadlineTimer aheadEnds(FetchAhead && m_fetchedRows > 0 ? FetchAheadCallMs : 0);
    // Rows that have already arrived are stored whatever the time: with 200 of 500 stored, the
    // loop goes on. Only when the two counts meet do the time limit and the last row decide.
    const auto goesOn = [&] {
        return m_fetchedRows < m_cursor->RowsProcessed() || (!aheadEnds.hasExpired() && !m_cursor->IsLastRow());
    };
    do {
        // A new cursor already stands on its first row, so the first pass must not step forward or
        // that row would be lost.
        if (std::exchange(m_rowTaken, true))
            m_cursor->Next();
        if (m_cursor->Eof())
            return false;
        row.resize(width);
        m_cursor->ReadRow(row, handed, forms);
        TakeRow(row, handed);
        ++m_fetchedRows;
        const FetchAction action = AfterFetchRecord ? AfterFetchRecord(m_fetchedRows) : FetchAction::Continue;
        // Stop reports the end of the rows, although the current one has been stored. Pause also
        // keeps the row, but still reports whether more follow.
        if (action == FetchAction::Stop)
            return false;
        m_paused |= action == FetchAction::Pause;
        if (action == FetchAction::Pause)
            break;
    } while (goesOn());
    // The error of the batch fetched ahead, such as that it was broken off, belongs to this run, as it would have had
    // the batch been fetched in turn.
    m_cursor->SetFetchAhead(false);
    if (m_fetchedRows == m_cursor->RowsProcessed() && m_cursor->FetchAheadFailed())
        m_cursor->Next();
    return !m_cursor->IsLastRow();
}

bool TOracleDataSet::Commits() const
{
    return m_session->AutoCommit || CommitOnPost;
}

void TOracleDataSet::InternalPost(TRow& values, const TRow* stored)
{
    if (stored)
        m_editor->Update(values, *stored, Commits());
    else
        m_editor->Insert(values, Commits());
}

void TOracleDataSet::InternalDelete(const TRow& stored)
{
    m_editor->Delete(stored, Commits());
}

void TOracleDataSet::SetMaster(TDataSet* master, const QString& prefix)
{
    m_masterPrefix = prefix;
    if (m_master)
        m_master->OnChange.Unsubscribe(this);
    m_master = master;
    if (!master)
        return;
    master->OnChange.Subscribe(this, [this](DataChange) {
        // The values are compared last because that also stores them: a closed data set leaves
        // this to its next run. Moving to a master row with equal values runs nothing.
        if (!Active() || m_master->IsEditing() || !TakeMasterValues())
            return;
        const TControlsLock lock(*this);
        Refresh();
        First();
    });
}

bool TOracleDataSet::TakeMasterValues()
{
    bool changed = false;
    for (const QString& name : m_master ? FindVariables(m_sql) : QStringList()) {
        // The first character of the name and any double quotes are dropped, then the prefix if it
        // is there. With the prefix "M_", the variable ":M_DEPTNO" takes the field DEPTNO. A
        // variable without a matching field keeps its value.
        const QString bare = UnquoteStringLiteral(name.sliced(1), u'"');
        const bool prefixed = bare.startsWith(m_masterPrefix, Qt::CaseInsensitive);
        const TField* field = m_master->FindField(prefixed ? bare.sliced(m_masterPrefix.size()) : bare);
        const TOracleVariable* variable = Variables.Find(name);
        if (field && (!variable || variable->Value != field->Value())) {
            Variables.Declare(name, OracleTypeOf(*field)).Value = field->Value();
            changed = true;
        }
    }
    return changed;
}

} // namespace quillon
