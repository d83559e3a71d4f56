#pragma once

#include "controls/support/window_testing.h"
#include "metadata/support/metadata_test.h"
#include "platform/support/temporary_registry.h"
#include "server/class_factory.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <QMdiArea>

namespace quillon::test {

/// The program without its main window and explorer: default settings in an empty store, the global data, the window
/// manager, and a fresh sandbox that is registered as "ORCL", connected as its DBA, and active. Windows are top-level
/// ones until `UseMdiStyle`. Those that are still open at the end are freed without a question.
class TShellTest : public testing::Test {
    /// Every test has a settings store of its own, so that none sees the registrations, favourites or tabs that another
    /// one stored. First, so that it outlives everything that writes to it.
    TTemporaryRegistry m_store;

protected:
    TShellTest();
    ~TShellTest() override;
    void TearDown() override;

    /// A further registration of a sandbox, not connected.
    TOraDatabase& Register(const QString& alias, const TSandboxDatabase& sandbox);
    /// The same, connected.
    TOraDatabase& RegisterConnected(const QString& alias, const TSandboxDatabase& sandbox);
    /// Connects again, which forgets all objects and clears the sandbox's journal.
    void Reconnect();
    QStringList Executed() const { return ExecutedStatements(Sandbox); }
    /// Shows an area in which child windows open from now on.
    QMdiArea& UseMdiStyle();

    TOraAppSettings& Settings = GetOraAppSettings();
    TWindowsManager& Windows = WindowsManager();
    TSandboxDatabase Sandbox;
    TOraDatabase& Database;

private:
    std::unique_ptr<QMdiArea> m_area;
    /// The rows as they were before the test, which may add its own.
    TOraClassFactory m_factory;
};

/// Starts a wizard's run with `run` while the sandbox holds the statement of `held`, stops it with `stop`, answering
/// Yes to the wizard's question, and lets the server go on.
void StopAHeldRun(TSandboxDatabase& sandbox, TDriver& ui, const QString& held, const QString& run, const QString& stop);

} // namespace quillon::test
