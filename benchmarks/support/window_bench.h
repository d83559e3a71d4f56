#pragma once

// What a benchmark of windows starts with: a home of its own, the offscreen platform, the application and the global
// data, which it tears down again with the windows left open. Header only, so that the benchmarks without windows need
// none of the libraries it uses.

#include "controls/core/application.h"
#include "controls/forms/base_form.h"
#include "metadata/support/metadata_test.h"
#include "shell/global_data.h"

#include <optional>

namespace quillon::bench {

class TWindowBench {
public:
    TWindowBench(int& argc, char** argv) : m_application((qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv)
    {
        dmGlobal().DataModuleCreate();
    }
    ~TWindowBench()
    {
        DestroyAllForms();
        dmGlobal().DataModuleDestroy();
    }
    Q_DISABLE_COPY_MOVE(TWindowBench)

    /// A sandbox of the program's own, made on first use without a journal, which a long run would fill. It outlives
    /// the windows and the global data.
    TSandboxDatabase& Sandbox()
    {
        if (!m_sandbox) {
            m_sandbox.emplace();
            m_sandbox->StopJournal();
        }
        return *m_sandbox;
    }

private:
    const test::TPrivateHome m_home;
    const TApplication m_application;
    std::optional<TSandboxDatabase> m_sandbox;
};

/// The sandbox registered in the global data, connected unless told otherwise.
inline TOraDatabase& RegisterSandboxDatabase(TSandboxDatabase& sandbox, bool connect = true)
{
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    test::RegisterSandbox(database, sandbox);
    if (connect)
        database.ConnectOrThrow();
    return database;
}

} // namespace quillon::bench
