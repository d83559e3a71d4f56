#pragma once

// The dependency tree window: the dependencies of a whole database, loaded once by a worker on a session of its own,
// drawn around one root object that the user chooses in the select-object dialog, by a click, by dropping an explorer
// node or through the back and forward history. It prints the diagram and saves it as a picture. GUI thread.

#include "controls/editors/combo_boxes.h"
#include "foundation/safe_thread.h"
#include "querybuilder/deptree/dependency_view.h"
#include "querybuilder/print/print_options.h"
#include "server/object_key.h"
#include "shell/windows/tool_window.h"

#include <QMenu>
#include <QProgressBar>

namespace quillon {

class TStatusBar;
class TWaitingFrame;

/// One link of the graph: the dependent object depends on the referenced one.
struct TDependencyLink {
    TObjectKey Dependent;
    TObjectKey Referenced;
};

/// Reads every dependency of the database into links between the objects that its lists hold; `onProgress` hears a
/// position out of 100 and may stop the run by throwing. With `subObjects` the links of indexes, triggers and keys
/// stay theirs; otherwise they count for their tables.
QList<TDependencyLink> LoadDependencyLinks(TOraDatabase& database, bool subObjects,
                                           const std::function<void(int)>& onProgress = {});

class TfmOraDepTree : public TfmBaseDBDependTool {
public:
    TfmOraDepTree();
    ~TfmOraDepTree() override;

    CollectionKind GetObjectKind() const override { return CollectionKind::DependencyTree; }
    QString GetObjectName() const override;
    QString GetWindowListCaption() const override;
    void UpdateCaption() override;
    bool CompileObject() override { return true; }

    /// Makes the object the root when the graph has it; true when it has. A load that runs chooses it at its end.
    bool ShowRoot(const TObjectKey& object);
    /// ShowRoot, and after a load that has not the object, the text that says so.
    void ShowObject(const TObjectKey& object);
    /// Lets the user choose the root.
    void SelectObject();
    /// Reads the graph again.
    void StartLoading();
    bool IsLoaded() const { return m_loaded; }
    /// The overlay that tells of a load, of its failure or of an object without dependencies.
    TWaitingFrame& Waiting() const { return *m_waiting; }
    const TObjectKey& Root() const { return m_root; }
    const QList<TObjectKey>& BackHistory() const { return m_back; }
    const QList<TObjectKey>& ForwardHistory() const { return m_forward; }
    /// Goes `steps` entries back (negative: forward) in the history.
    void MoveInHistory(bool back, int index);
    void SaveAsPicture(const QString& fileName, int filterIndex);

    CONTROL(TImgObjDepTreeView, dtvDep);
    CONTROL(TStatusBar, Status);
    CONTROL(QProgressBar, pbProgress);
    CONTROL(TNavGroup, ngObject, "Object");
    CONTROL(TNavGroup, ngStyle, "Diagram Layout");
    CONTROL(TImageComboBox, icbStyle);
    COMMAND(aBoth, "Show All", "view-split-left-right", "", "Show All Objects", true);
    COMMAND(aDependent, "Show Depending On Root", "go-previous", "", "Show Only Objects That Depend On Root Object",
            true);
    COMMAND(aDependOn, "Show Root Depends On", "go-next", "", "Show Only Objects That Root Object Depends On", true);
    COMMAND(aStyle, "Layout", "view-split-left-right", "", "Dependency Tree View Style");
    COMMAND(aPrevObj, "Previous Object", "go-previous-view", "Ctrl+P");
    COMMAND(aNextObj, "Next Object", "go-next-view", "Ctrl+N");
    COMMAND(aSelObj, "Select Object...", "edit-find", "Ctrl+S", "Select Object");
    COMMAND(aShowSubObj, "Show Subobjects", "view-list-tree", "", "Show Subobjects", true);
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aSetAsRoot, "Set as Root", "go-jump");
    COMMAND(aOpenEditor, "Open Editor...", "document-edit", "", "Edit Object");
    COMMAND(aPrintSetup, "Print Setup...", "document-print-preview", "", "Print Setup");
    COMMAND(aSaveAsImage, "Save as Picture...", "image-x-generic", "", "Save as Picture");
    CONTROL(QMenu, pmPrevObj);
    CONTROL(QMenu, pmNextObj);
    CONTROL(QMenu, pmArea);
    CONTROL(QMenu, pmItem);

protected:
    void DatabaseChanged() override;
    void PrintWindow() override;
    void ApplyOptions() override;
    void ObjectActionsUpdate() override;
    bool FormCloseQuery() override;
    void FormDestroy() override;
    void ObjectChanged(const TObjectChange& change) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class TLoader;

    TDepItem* ItemOf(const TObjectKey& object) const;
    TObjectKey KeyOf(const TDepItem* item) const;
    void ItemClicked(TDepItem* item);
    void SetViewStyle(TDependencyType style);
    void UpdateShowSubObjAction();
    void StopLoading(bool wait);
    void ReceiveLinks(const QList<TDependencyLink>& links);
    void LoadFinished(const QString& error);
    void ShowCurrentRoot();
    void ShowNoDependencies(const TObjectKey& object);
    void FillHistoryMenu(QMenu& menu, bool back);
    void OpenObjectEditor(TDepItem* item);

    TWaitingFrame* m_waiting;
    TPrintOptions m_printOptions;
    TObjectKey m_root;
    QList<TObjectKey> m_back, m_forward;
    /// The keys of the items, by their caption and kind.
    QHash<std::pair<QString, int>, TObjectKey> m_keys;
    TDepItem* m_contextItem = nullptr;
    TThreadPtr<TSafeThread> m_loader;
    bool m_loaded = false;
    bool m_interrupted = false;
};

/// Opens or brings forward the database's dependency tree, with the object as root; without an object the user
/// chooses one.
void ShowDependencyTree(const TObjectKey& object);

/// The print preview of the diagram, a sheet at a time.
void PrintDependencyDiagram(const TDepTreeView& diagram, TPrintOptions& options);

} // namespace quillon
