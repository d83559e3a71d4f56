#pragma once

#include "controls/support/window_testing.h"
#include "metadata/support/metadata_test.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <QMdiArea>

namespace quillon::test {

/// The program without its main window and explorer: default settings, the global data, the window manager, and a fresh
/// sandbox that is registered as "ORCL", connected as its DBA, and active. Windows are top-level ones until
/// `UseMdiStyle`. Those that are still open at the end are freed without a question.
class TShellTest : public testing::Test {
protected:
    TShellTest();
    ~TShellTest() override;
    void TearDown() override;

    /// A further registration of a sandbox, not connected.
    TOraDatabase& Register(const QString& alias, const TSandboxDatabase& sandbox);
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
};

} // namespace quillon::test
