// Queries and scripts on a database's session.

#include "foundation/gui_queue.h"
#include "metadata/database/database.h"
#include "metadata/database/hooks.h"
#include "metadata/dependencies/dependencies.h"
#include "oracle/data_set.h"
#include "oracle/script.h"

namespace quillon {
namespace {

constexpr int DictionaryReadBuffer = 1024;

} // namespace

std::unique_ptr<TOracleQuery> TOraDatabase::CreateQuery()
{
    auto query = std::make_unique<TOracleQuery>(m_session);
    query->ReadBuffer = DictionaryReadBuffer;
    return query;
}

std::unique_ptr<TOracleDataSet> TOraDatabase::OpenQueryDataSet(const QString& sql)
{
    auto dataSet = std::make_unique<TOracleDataSet>(&m_session, sql);
    dataSet->ReadBuffer = DictionaryReadBuffer;
    dataSet->Open();
    return dataSet;
}

std::unique_ptr<TOracleScript> TOraDatabase::CreateScript()
{
    return std::make_unique<TOracleScript>(m_session);
}

QString TOraDatabase::ExecScript(const QString& script)
{
    if (script.trimmed().isEmpty())
        return {};
    // A script may change any object, so the kept dependencies are dropped before it runs, and
    // stay dropped if it fails halfway.
    m_allDependencies = {};
    const std::unique_ptr<TOracleScript> runner = CreateScript();
    runner->Text = script;
    // The Compile hook takes over only if one is set and this is the GUI thread; a worker thread
    // runs the script directly.
    if (MetadataHooks().Compile && IsGuiThread())
        MetadataHooks().Compile(*this, *runner, script);
    else
        runner->Execute();
    // Read back from the runner, so a change made to its text during the run reaches the caller.
    return runner->Text;
}

void TOraDatabase::ExecSQL(const QString& sql)
{
    m_session.Execute(sql);
}

void TOraDatabase::ForEachRow(const QString& sql, const TRowHandler& handle)
{
    // Turns the base's virtual ProcessRow into a call of the handler, so callers need no class of
    // their own.
    struct TIterator : TOraQueryIteratorBase {
        TIterator(TOraDatabase& database, const TRowHandler& handle) : TOraQueryIteratorBase(database), Handle(handle)
        {
        }
        using TOraQueryIteratorBase::Iterate;
        void ProcessRow(const TOraRow& row) override { Handle(row); }
        // A reference is enough, since the iterator is a temporary that ends before ForEachRow
        // returns.
        const TRowHandler& Handle;
    };
    TIterator(*this, handle).Iterate(sql);
}

QStringList TOraDatabase::QueryTexts(const QString& sql)
{
    QStringList texts;
    // Only the first column of each row is kept.
    ForEachRow(sql, [&](const TOraRow& row) { texts += row[0]; });
    return texts;
}

} // namespace quillon
