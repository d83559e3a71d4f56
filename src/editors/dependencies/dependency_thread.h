#pragma once

#include "foundation/safe_thread.h"
#include "metadata/dependencies/dependencies.h"

namespace quillon {

/// Reads the dependencies of one object on a session of its own.
class TOraDependencyThread : public TSafeThread {
public:
    TOraDependencyThread(const TOraDatabase& database, CollectionKind kind, QString name, QString owner);
    ~TOraDependencyThread() override;

    /// Runs on the GUI thread.
    std::function<void(int position, int maximum)> OnProgress;
    /// To be read after the end.
    TOraDependencies Result;

private:
    void Execute() override;
    void TerminateRequested() override;

    std::unique_ptr<TOraDatabase> m_database;
    CollectionKind m_kind;
    QString m_name;
    QString m_owner;
};

} // namespace quillon
