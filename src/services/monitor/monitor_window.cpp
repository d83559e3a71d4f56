/*
 * Shows the SQL monitor's text in a read-only editor, which a timer fills from the shared
 * TOraSQLMonitor. Creating the form starts the watching and destroying it ends it, so entries
 * gather only while the window exists. The always-on-top state lives in the settings, the
 * checkable action and the window flag, and SetOnTop brings the three into line.
 */
#include "services/monitor/monitor_window.h"

#include "controls/kit.h"
#include "server/server.h"
#include "services/monitor/sql_monitor.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

namespace quillon {
namespace {

constexpr int DrawIntervalMs = 500;

// Gives a reference into the settings themselves, so assigning to it in SetOnTop changes the
// stored option.
Option<bool>& OnTopOption()
{
    return GetOraAppSettings().Preferences.Environment.Tools.SQLMonitor.OnTop;
}

} // namespace

TfmOraSQLMonitor::TfmOraSQLMonitor()
{
    Lay(paClient, Flush{Column{Grow{frmEdit}, sbEditor}});
    frmEdit->SetStatusBar(sbEditor);
    frmEdit->SetReadOnly(true);
    frmEdit->dlgSave.Options.Filter = Tr("Text Files (*.txt)|*.txt|SQL Files (*.sql)|*.sql|All files (*.*)|*.*");
    frmEdit->dlgSave.Options.DefaultExtension = "txt";
    frmEdit->ToggleBookmarksMenu()->menuAction()->setVisible(false);
    aShowOptions->setText("SQL Monitor Options");
    // The base adds Default Size after these. Always on Top is on the toolbar only.
    AddCommands(ngGeneral, {aClear, frmEdit->sqlSaveToFile, frmEdit->sqlSearch, frmEdit->sqlSearchNext, aShowOptions});
    // The position is looked up from aShowOptions, so this has to follow AddCommands, which puts
    // that action on the toolbar.
    ToolBar->Links().Insert(ToolBar->Links().IndexOf(aShowOptions), aAlwaysOnTop);
    aAlwaysOnTop->setChecked(OnTopOption());
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTopOption());

    WhenExecuted(aClear, [this] { frmEdit->SetEditorText({}); });
    WhenExecuted(aAlwaysOnTop, [this] { SetOnTop(aAlwaysOnTop->isChecked()); });
    When(&tiDrawText, &QTimer::timeout, [this] { DrainPendingLines(); });
}

void TfmOraSQLMonitor::SetupHelpContext()
{
    constexpr int MonitorHelp = 9192;
    SetHelpContext(this, MonitorHelp);
}

void TfmOraSQLMonitor::FormCreate()
{
    TfmBaseChildWithNavBar::FormCreate();
    frmEdit->smmEdit->SetCodeFolding(false);
    // The options are taken up before watching starts, so the first entries kept already have the
    // chosen time format and call filter.
    TOraSQLMonitor::Instance().ApplyOptions();
    TOraSQLMonitor::Instance().SetWatched(true);
    tiDrawText.start(DrawIntervalMs);
}

void TfmOraSQLMonitor::FormActivate()
{
    TfmBaseChildWithNavBar::FormActivate();
    // The statements are highlighted as those of the database that the user works with.
    frmEdit->SetDatabaseItem(dmGlobal().GetActiveDatabase());
    // Applying the editor options brings it back.
    if (frmEdit->smmEdit->CodeFolding())
        frmEdit->smmEdit->SetCodeFolding(false);
}

void TfmOraSQLMonitor::FormDestroy()
{
    // Drops the text not yet drawn. Calls go on being reported after this only if a log file is
    // set.
    TOraSQLMonitor::Instance().SetWatched(false);
    TfmBaseChildWithNavBar::FormDestroy();
}

QString TfmOraSQLMonitor::GetObjectName() const
{
    return GetLocalizedText("sSQLMonitor", "SQL Monitor");
}

QIcon TfmOraSQLMonitor::GetImage() const
{
    return Icon("view-list-text");
}

QString TfmOraSQLMonitor::GetFormStorageKey() const
{
    return Server().GetToolsRegistryKey();
}

void TfmOraSQLMonitor::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseChildWithNavBar::UpdateCaption();
}

void TfmOraSQLMonitor::ApplyOptions()
{
    TfmBaseChildWithNavBar::ApplyOptions();
    // SetOnTop reapplies the window mode and shows the window, so it runs only when the option
    // really differs from the action.
    if (aAlwaysOnTop->isChecked() != OnTopOption())
        SetOnTop(OnTopOption());
}

void TfmOraSQLMonitor::SetOnTop(bool onTop)
{
    OnTopOption() = onTop;
    // CanBeMdiChild answers from this checked state, so it is set before the window mode is
    // reapplied.
    aAlwaysOnTop->setChecked(onTop);
    ReapplyWindowMode();
    if (!IsMdiChild())
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Qt hides a widget when its window flags change, so it has to be shown again.
    Show();
}

void TfmOraSQLMonitor::DrainPendingLines()
{
    // TakePending also writes the queued events to the log, so this timer sets the pace of that
    // logging too. An empty result leaves the editor alone.
    if (const QString text = TOraSQLMonitor::Instance().TakePending(); !text.isEmpty())
        frmEdit->smmEdit->AppendText(text);
}

} // namespace quillon
