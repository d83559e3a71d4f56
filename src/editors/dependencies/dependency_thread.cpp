/*
 * Connects a private copy of the database, loads one object's dependencies into Result and posts
 * row counts along the way, checking for termination before each report.
 */
#include "editors/dependencies/dependency_thread.h"

#include "metadata/core/collection.h"
#include "metadata/database/database.h"

#include <QScopeGuard>

namespace quillon {

TOraDependencyThread::TOraDependencyThread(const TOraDatabase& database, CollectionKind kind, QString name,
                                           QString owner)
    : m_database(database.CreateWorkerCopy()), m_kind(kind), m_name(std::move(name)), m_owner(std::move(owner))
{
}

TOraDependencyThread::~TOraDependencyThread() = default;

void TOraDependencyThread::Execute()
{
    m_database->ConnectOrThrow();
    // Set up only after the connect succeeded; from here on, the early return and exceptions also
    // disconnect.
    const auto disconnect = qScopeGuard([this] { m_database->Disconnect(); });
    CheckTerminated();
    TOraCollectionBase* collection = m_database->GetCollection(m_kind);
    if (!collection)
        return;
    // The queries need only its name and type, so the names of the whole kind are not read.
    const TOraCollectionItemBase& item = collection->AddExisting(m_name, m_owner);
    const int maximum = TOraDependencies::EstimateCount(item);
    Result = TOraDependencies::Load(item, [&](int rows) {
        CheckTerminated();
        PostLatest(0, [this, rows, maximum] { OnProgress(rows, maximum); });
    });
}

void TOraDependencyThread::TerminateRequested()
{
    // CheckTerminated runs only between steps, so a statement that is still executing has to be
    // broken off from here.
    m_database->GetSession().BreakExecution();
}

} // namespace quillon
