#pragma once

// The "Search in Metadata" window: a worker searches the DDL of every object of a database on a copy of its
// registration, the objects found are listed under their kinds, and an object chosen shows its DDL with the lines of
// its matches, each of which selects its match. GUI thread.

#include "foundation/safe_thread.h"
#include "foundation/text_search.h"
#include "shell/windows/tool_window.h"

#include <QProgressBar>
#include <QTimer>

namespace quillon {

class TBaseDDLFrame;
class TStatusBar;
class TTreeList;
class TTreeNode;

class TfmOraMetaSearch : public TfmBaseDBDependTool {
public:
    TfmOraMetaSearch();
    ~TfmOraMetaSearch() override;

    CollectionKind GetObjectKind() const override;
    QString GetObjectName() const override;
    QString GetWindowListCaption() const override;
    void UpdateCaption() override;
    bool CompileObject() override { return true; }

    /// Searches the database as the record says, unless this is the search that was last finished on it.
    void Search(TOraDatabase& database, const TSearchInfo& info);
    /// Searches again with the window's record.
    void StartSearch();
    /// Ends a running search at once; what was found stays.
    void StopSearch();
    bool IsSearching() const { return m_thread && !m_finished; }
    const TSearchInfo& SearchInfo() const { return m_info; }

    /// Shows the DDL of a found object, or of a match line's object with the match selected.
    void ShowResult(TTreeNode* node);
    /// Goes to the next match line, from the first again after the last.
    void NextMatch();
    void OpenObject(TTreeNode* node);

    /// The DDL of the object shown, and the overlay that tells of the search.
    TBaseDDLFrame* const frmDDL;
    CONTROL(TTreeList, tlResults);
    CONTROL(TNavGroup, ngExplorer, "Explorer");
    CONTROL(QLabel, paScriptHeader);
    CONTROL(TStatusBar, sbStatus);
    CONTROL(QProgressBar, pbProgress);
    COMMAND(aSearch, "Search...", "edit-find", "", "Search");
    COMMAND(aNextMatch, "Next Search Match", "go-down-search", "Ctrl+F3", "Next Search Match");

protected:
    void FormDestroy() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    bool FormCloseQuery() override;

private:
    class TSearcher;

    void ObjectFound(const TObjectKey& object);
    void SetProgress(int position, int maximum);
    void SearchDone(const QString& error);
    void FocusChanged(TTreeNode* node);
    void AddMatchLines(TTreeNode& objectNode);
    void SelectMatch(const TTreeNode& lineNode);
    TTreeNode* KindNode(ObjectKind kind);

    QTimer m_timer;
    TSearchInfo m_info;
    TThreadPtr<TSafeThread> m_thread;
    TTreeNode* m_databaseNode = nullptr;
    /// The found object whose DDL is shown.
    TTreeNode* m_shown = nullptr;
    bool m_found = false;
    bool m_interrupted = false;
    bool m_finished = false;
    bool m_binding = false;
};

/// The node of the match after `from` in the order of the tree, from the first again after the last; a found object
/// that has match lines stands for its first. Null when there is none.
TTreeNode* NextMatchNode(const TTreeList& results, TTreeNode* from);

/// Runs the search that the find dialog's record describes, in the open window or a new one; nothing when the record
/// names no registered database.
void OpenMetadataSearch();
/// With a text searches for it; without one the find dialog asks. False when nothing is searched.
bool SearchInMetadata(const QString& text);
/// Searches the object's database for its name.
bool SearchMetadataFor(const TObjectKey& object);

} // namespace quillon
