#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/panels/status_bar.h"
#include "controls/tree/tree_list.h"
#include "foundation/safe_thread.h"
#include "shell/windows/tool_window.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

namespace quillon {

class TWaitingFrame;

/// Finds the invalid objects of a database and recompiles them: all at once by a block on the server, which logs each
/// object into a work table that the window polls, or tree by tree on the client, the deepest invalid dependency
/// first. One window serves the process; GUI thread.
class TfmRecompileObjects : public TfmBaseDBDependTool {
public:
    TfmRecompileObjects();
    ~TfmRecompileObjects() override;

    enum { ColObjectId, ColObjectName, ColStatus, ColHint, ColErrors, ColOwner, ColName, ColType, ColStillInvalid };
    enum class Status { Valid = 0, Invalid = 1, Unknown = 2 };

    CollectionKind GetObjectKind() const override { return CollectionKind::None; }
    QString GetObjectName() const override;
    void UpdateCaption() override;
    QString GetWindowListCaption() const override { return GetObjectName(); }

    /// Every opening binds the window anew: the schemas are read again and the grid is emptied, unless it is busy.
    void Bind(TOraDatabase& database);
    /// Shows the objects with their invalid dependencies as trees.
    void ShowDependenciesOf(const QList<TExplorerObject>& objects, bool withDebug);
    /// While the server block runs.
    bool IsRunning() const { return m_block != nullptr; }
    /// Shows what the work table holds; the timer's step while the server block runs.
    void Poll();

    CONTROL(TImageComboBox, icbSchema);
    CONTROL(QComboBox, icbObjectType);
    CONTROL(QCheckBox, chWithDebugInfo, "With debug info");
    CONTROL(TTreeList, tlResult);
    CONTROL(TSplitter, spBottom, Qt::Vertical);
    CONTROL(QPlainTextEdit, meErrors, with::ReadOnly);
    CONTROL(TStatusBar, sbStatus, QList<int>{150, 80, 0});
    CONTROL(QProgressBar, sbProgress);
    CONTROL(TNavGroup, ngTools, "Tools");
    COMMAND(aFindInvalidObject, "Find invalid objects", "edit-find");
    COMMAND(aBuildDependency, "Get invalid dependencies", "view-list-tree");
    COMMAND(aRecompile, "Recompile all invalid objects", "run-build");
    COMMAND(aRecompileDependency, "Recompile dependency", "run-build-clean");
    COMMAND(aRecompileAllDependencies, "Recompile all dependencies", "run-build-install");
    COMMAND(aStop, "Stop", "process-stop");
    COMMAND(aClearContent, "Clear content", "edit-clear");
    COMMAND(aDeleteNode, "Delete enrty", "list-remove");

protected:
    void DatabaseChanged() override;

private:
    bool IsTreeMode() const;
    void SetTreeMode(bool tree);
    QString Prefix() const;
    void ClearContent();
    TTreeNode* AddRow(TTreeNode* parent, qint64 id, const QString& owner, const QString& name, const QString& type,
                      Status status, const QString& hint);
    void SetStatus(TTreeNode& row, Status status, const QString& hint);

    void FindInvalidObjects();
    void RecompileOnServer();
    void BlockEnded();

    void BuildDependencies();
    bool CompileStep(TTreeNode& root);
    void CompileRow(TTreeNode& row);
    void RecompileDependency();
    void RecompileAllDependencies();
    void ShowErrors();

    QTimer m_timer;
    TThreadPtr<TSafeThread> m_block;
    bool m_blockFailed = false;
    bool m_blockStopped = false;
    bool m_cancelled = false;
    bool m_building = false;
    bool m_compiling = false;
    /// The rows of the server block's objects.
    QHash<qint64, TTreeNode*> m_rowsById;
    TWaitingFrame* m_waiting = nullptr;
};

/// Binds the one window to the database and brings it forward.
TfmRecompileObjects& ShowRecompileTool(TOraDatabase& database);
/// The same, with the trees of the objects' invalid dependencies.
void RecompileObjectsDependencies(TOraDatabase& database, const QList<TExplorerObject>& objects, bool withDebug);
void RecompileObjectDependencies(TOraDatabase& database, const TExplorerObject& object, bool withDebug);

} // namespace quillon
