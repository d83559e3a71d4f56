// Queries and scripts on a database's session.

#include "foundation/gui_queue.h"
#include "metadata/database/database.h"
#include "metadata/database/hooks.h"
#include "oracle/query.h"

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

void TOraDatabase::ExecScript(const QString&)
{
    throw EError("Scripts cannot be run yet: the access layer has no script object.");
}

void TOraDatabase::ExecSQL(const QString& sql)
{
    m_session.Execute(sql);
}

void TOraDatabase::ForEachRow(const QString& sql, const TRowHandler& handle)
{
    struct TIterator : TOraQueryIteratorBase {
        TIterator(TOraDatabase& database, const TRowHandler& handle) : TOraQueryIteratorBase(database), Handle(handle)
        {
        }
        using TOraQueryIteratorBase::Iterate;
        void ProcessRow(const TOraRow& row) override { Handle(row); }
        const TRowHandler& Handle;
    };
    TIterator(*this, handle).Iterate(sql);
}

QStringList TOraDatabase::QueryTexts(const QString& sql)
{
    QStringList texts;
    ForEachRow(sql, [&](const TOraRow& row) { texts += row[0]; });
    return texts;
}

} // namespace quillon
