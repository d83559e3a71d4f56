#pragma once

#include "datagrid/params/saved_param_values.h"
#include "sqlwindow/debugger/debug_docks.h"
#include "sqlwindow/debugger/plsql_debugger.h"
#include "sqlwindow/window/threaded_editor.h"

#include <QDockWidget>
#include <QMainWindow>

namespace quillon {

/// The SQL editor as a debugger. During a run, tabs for the block and for the units that it enters stand in for the
/// queries. Breakpoints and the names of the watches stay from one run to the next.
class TfmDebuggedSQLditor : public TfmThreadedSQLEditor {
public:
    /// Debugs a block that calls a routine, from the routine's first line. `arguments` gives the types of its
    /// variables.
    void StartProgramUnitDebug(const QString& block, const TOracleVariables& arguments = {});

    bool IsDebugging() const { return DebugTabs.has_value(); }
    bool IsPaused() const { return m_debugger && m_debugger->IsPaused(); }

protected:
    TfmDebuggedSQLditor();

    void ApplyGlobalShortcuts() override;
    bool FormCloseQuery() override;
    void FormDestroy() override;
    void TabShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What a tab shows during a run; the block has the id 0.
    struct TDebugPage {
        qint64 UnitID = 0;
        ObjectKind Kind = ObjectKind::None;
        QString Owner{};
        QString Name{};
    };

    enum BreakpointColumn { LineColumn, StatusColumn, OwnerColumn, NameColumn };
    /// The data of a row of the breakpoints or of the call stack.
    struct TPlace {
        TDebugPage Page;
        int Line = 0;
        bool Active = false;
    };

    void SetUpDebugCommands();
    void StartDebugging(const QString& text, const TOracleVariables* arguments);
    bool BindTargetVariables(const QString& block, const TOracleVariables* arguments);
    void ShowDebugUI();
    void ShowPausedFrame();
    void ShowExecutionLine();
    void ReportDebugError(const QString& message);
    void EndDebugging();
    void FreeDebugger();
    void LogDebugMessage(const QString& text);

    // Pages, breakpoints and watches (debugged_editor_panels.cpp).
    void SetUpPanels();
    void RestoreDockLayout();
    void SaveDockLayout();
    TDebugPage CurrentPage() const { return m_pages.value(CurrentTabId()); }
    void AddDebugPage(const TDebugPage& page, const QString& caption, const QString& source);
    /// Selects the unit's tab, which it opens if need be. False when the unit has no source.
    bool OpenUnitPage(TDebugPage page);
    void OpenUnitOfObject(const TExplorerObject& object);
    void OpenUnitByQualifiedName(const QString& name);
    void GoToPlace(const TTreeNode* row);
    TTreeNode* FindBreakpointRow(int line) const;
    void ToggleBreakpoint(int line);
    void ToggleBreakpointEnabled(TTreeNode& row);
    void DeleteBreakpoint(TTreeNode& row);
    bool SetServerBreakpoint(const TPlace& place);
    void ReapplyBreakpoints();
    void RefreshBreakpointRows();
    void WatchEdited(TTreeNode& row, int column);
    void RefreshWatches();
    void ShowQuickWatch();

    COMMAND(aStartDebug, "Start Debugging", "debug-run", "F5");
    COMMAND(aContinue, "Continue", "media-playback-start", "F5");
    COMMAND(aBreak, "Stop debugging", "media-playback-stop", "Shift+F5");
    COMMAND(aStepOver, "Step Over", "debug-step-over", "F10");
    COMMAND(aTraceInto, "Trace Into", "debug-step-into", "F11");
    COMMAND(aTraceOut, "Trace Out", "debug-step-out", "Shift+F11");
    COMMAND(aRunToException, "Run to Exception", "debug-run+warning", "Shift+F8");
    COMMAND(aToggleBreakpoint, "Toggle Breakpoint", "media-record", "Ctrl+D");
    COMMAND(aEnableBreakpoint, "Enable breakpoint");
    COMMAND(aDeleteBreakpoint, "Delete breakpoint", "edit-delete");
    COMMAND(aClearWatches, "Clear Watches", "edit-clear-all");
    COMMAND(aDeleteWatch, "Delete", "edit-delete");

    CONTROL(TNavGroup, ngDebug, "Debug");
    CONTROL(TTabSheet, tsDebugInfo, "Debug Info");
    CONTROL(QMainWindow, dsDebug);
    /// Holds the editor, with the sites of the panels on three of its sides.
    CONTROL(QMainWindow, mwEditorDocks);
    CONTROL(QDockWidget, dpWatches, "Watches");
    CONTROL(QDockWidget, dpCallStack, "Call stack");
    CONTROL(QDockWidget, dpBreakpoint, "Breakpoints");
    CONTROL(TTreeList, tlWatches);
    CONTROL(TTreeList, tlCallStack);
    CONTROL(TTreeList, tlBreakpoint);
    CONTROL(QMenu, pmWatches);
    CONTROL(QMenu, pmBreakpoints);
    CONTROL(QTimer, tiQuickWatch);
    /// Frees the debugger once its handlers have returned.
    CONTROL(QTimer, tiStopDebugging);

    CONTROL(QMenu, pmCallStack);

    TDebugDocks* m_docks = nullptr;
    std::unique_ptr<TPLSQLDebugger> m_debugger;
    /// By the ids of their tabs.
    QHash<int, TDebugPage> m_pages;
    int m_savedTabId = 0;
    int m_savedMessageHeight = 0;
    /// To be run once more after a good end, since only an ordinary run shows what it prints.
    QString m_textToRepeat;
    TSavedParamValues m_savedValues;
    QPoint m_quickWatchPoint;
    QString m_lastQuickWatchWord;
};

} // namespace quillon
