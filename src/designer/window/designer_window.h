#pragma once

#include "controls/panels/splitter.h"
#include "controls/panels/status_bar.h"
#include "controls/tree/tree_list.h"
#include "designer/engine/design_window.h"
#include "designer/model/designer_model.h"
#include "designer/model/editing.h"
#include "designer/oracle/designer_host.h"
#include "foundation/safe_thread.h"
#include "querybuilder/windows/object_list.h"
#include "shell/windows/tool_window.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFontComboBox>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTabBar>
#include <QToolButton>

#include <array>
#include <optional>

namespace quillon {

class TCompileThread;
class TWaitingFrame;

/// The database designer of one registered database: a diagram of its tables and views on pages, drawn in `Main`,
/// overviewed in `Navigator`, saved as a diagram file, printed and exported as a picture. The model asks the database
/// through `Host`; the object list offers what can be placed. GUI thread, but for the script that Compile builds on a
/// worker while the busy overlay holds the window.
class TfmVDBD : public TfmBaseDBDependTool {
public:
    TfmVDBD();
    ~TfmVDBD() override;

    CollectionKind GetObjectKind() const override { return CollectionKind::Designer; }
    void UpdateCaption() override;
    QString GetWindowListCaption() const override;
    bool IsModified() const override { return m_modified; }
    void SetManagerDatabase(TOraDatabase* database) override;
    void ObjectChanged(const TObjectChange& change) override;
    void ApplyOptions() override;
    /// Compile (Ctrl+F9).
    bool CompileObject() override;

    QString FileName() const { return m_fileName; }
    /// The diagram as its file holds it.
    QByteArray Snapshot() const;

    // What the commands do, without their dialogs.
    /// Leaves the current diagram for another, or for none; false when the user cancels.
    bool LeaveDiagram(const QString& newFileName);
    void NewDiagram();
    void ReadDiagramFile(const QString& fileName);
    void WriteDiagramFile(const QString& fileName);
    /// A page named New page, or New page - n where that is taken.
    TvDBDCustomModelPage* AddNewPage();
    void DeletePage(TvDBDCustomModelPage* page);
    void RenamePage(TvDBDCustomModelPage* page, const QString& name);
    /// Brings the schemas onto the current page, or a new one when that has objects.
    void ReverseEngineer(const QStringList& schemas);
    /// Adds the tables and views of the database named so at the point, side by side, and selects them.
    void AddObjects(const QList<std::pair<ObjectKind, QString>>& objects, QPoint point);
    void RefreshObjectList();
    /// What a drag brings, from what it carries and where it started: the selected rows of the object list, or the
    /// tables, views and schemas of this window's database from elsewhere, a schema as its tables and views.
    QList<std::pair<ObjectKind, QString>> DroppedObjects(const QMimeData* data, const QObject* source) const;
    bool AcceptsDrag(const QMimeData* data, const QObject* source) const;
    /// The colour that the button of the target gives the selection; setting it redraws the swatch.
    TColor Swatch(TColorTarget target) const { return m_swatches[size_t(target)]; }
    void SetSwatch(TColorTarget target, TColor color);
    /// The tables and views that the object list offers, of one schema or, with a null name, of all.
    QList<std::pair<ObjectKind, QString>> ListableObjects(const QString& schema = {}) const;
    /// The print options dialog for the current page's options; on OK the model's options become a copy of them.
    bool PrintSetup();
    /// The print options dialog for the current page's options, confirmed with Print..., then the page printed.
    bool PrintCurrentPage();
    /// The printer part of the dialog for the model's options, then every page printed with its own options.
    bool PrintAll();
    /// Places a table or view that the new-object window made after the creation tool was used, where it was used.
    void TakeNewObjects();
    /// The CREATE statements of every table and then every view of the diagram, each once, by name.
    QString ExtractScript();
    /// Builds the script of what is pending on the database and on the diagram's objects on a worker thread, behind
    /// the busy overlay, and then hands it to a new script window, where it can be read and run; without pending
    /// changes it says so. Cancel on the overlay stops it.
    void Compile();
    /// The last compile thread, running or ended; none before the first Compile.
    TSafeThread* CompileThread() const;
    /// The overlay that keeps the user from other commands while the window works.
    bool Busy() const;
    QString ErrorText(int row) const;
    /// The dialog of a virtual relation between the boxes of those names on the current page; false on Cancel.
    bool EditVirtualRelation(QString& name, const QString& startBox, QString& endColumns, const QString& endBox,
                             QString& startColumns);
    TObjectListController& ObjectList() const { return *m_objectList; }
    int ErrorCount() const { return tlErrors->Count(); }

    TvDBDModel dm;
    TOraDesignerHost Host{dm};

    COMMAND(aNewDiagram, "New Diagram", "document-new", "Ctrl+N");
    COMMAND(aOpenDiagram, "Open Diagram", "document-open", "Ctrl+L");
    COMMAND(aSaveDiagram, "Save Diagram", "document-save", "Ctrl+S");
    COMMAND(aSaveAs, "Save Diagram as...", "document-save-as");
    COMMAND(aSaveAsImage, "Save as Picture...", "image-x-generic");
    COMMAND(aPrintSetup, "Print Setup", "document-properties", {}, "Edit the print options");
    COMMAND(aPrintPage, "Print Current Page", "document-print");
    COMMAND(aPrintAll, "Print All", "document-print");
    COMMAND(aPrintPreview, "Print Preview", "document-print-preview");
    COMMAND(aShowPageOptions, "Page Options", "configure");
    COMMAND(aExtract, "Extract Metadata", "document-export");
    COMMAND(aArrangeObjects, "Arrange Objects", "distribute-graph");
    COMMAND(aReverseEngineer, "Reverse Engineer", "document-import");
    COMMAND(aRefresh, "Refresh", "view-refresh");
    COMMAND(aNewPage, "New Page", "tab-new");
    COMMAND(aDeletePage, "Delete Page", "edit-delete");
    COMMAND(aDeleteAll, "Delete All Pages", "edit-clear-all");
    COMMAND(aRenamePage, "Rename Page...", "edit-rename");
    COMMAND(aUndo, "Undo", "edit-undo", "Ctrl+Z");
    COMMAND(aRedo, "Redo", "edit-redo", "Shift+Ctrl+Z");
    COMMAND(bbZoomIn, "Zoom In", "zoom-in");
    COMMAND(bbZoomOut, "Zoom Out", "zoom-out");
    COMMAND(bbZoomAll, "Fit Model", "zoom-fit-best");
    COMMAND(sbZoomSelected, "Select Rectangle to Fit", "zoom-select", {}, {}, true);
    COMMAND(aSelectAll, "Select All", "edit-select-all", "Ctrl+A");
    COMMAND(aSelectHeaders, "Select All Headers", "edit-select-all");
    COMMAND(aSelectAllFields, "Select All Fields", "edit-select-all");
    COMMAND(aSelectFields, "Select Fields", "edit-select-all");
    COMMAND(bbAlignLeftEdges, "Align Left Edges", "align-horizontal-left");
    COMMAND(bbAlignRightEdges, "Align Right Edges", "align-horizontal-right");
    COMMAND(bbAlignTops, "Align Tops", "align-vertical-top");
    COMMAND(bbAlignBottoms, "Align Bottoms", "align-vertical-bottom");
    COMMAND(bbAlignHorzCenters, "Align Horizontal Centers", "align-horizontal-center");
    COMMAND(bbAlignVertCenters, "Align Vertical Centers", "align-vertical-center");
    COMMAND(bbHorzSpaceEqually, "Space Equally, Horizontal", "distribute-horizontal-equal");
    COMMAND(bbVertSpaceEqually, "Space Equally, Vertical", "distribute-vertical-equal");
    COMMAND(bbDrawGrid, "Draw Grid", "view-grid", {}, {}, true);
    COMMAND(bbSnapToGrid, "Snap to Grid", "snap-nodes-cusp", {}, {}, true);
    COMMAND(bbPKFirst, "Draw PRIMARY KEY Fields Separately", "view-list-text", {}, {}, true);
    COMMAND(bbDrawEntriesIcons, "Draw Entities Icons", "view-list-icons", {}, {}, true);
    COMMAND(bbDrawAttriIcons, "Draw Attributes Icons", "view-list-icons", {}, {}, true);
    COMMAND(bbShowOnlyNames, "Draw Only Names of Entities", "format-text-bold", {}, {}, true);
    COMMAND(bbDrawFKNames, "Draw FOREIGN KEY Names", "draw-text", {}, {}, true);
    COMMAND(sbAddNo, "Select", "edit-select", {}, {}, true);
    COMMAND(sbAddTable, "Create Table", "db-table+new", {}, {}, true);
    COMMAND(sbAddView, "Create View", "db-view+new", {}, {}, true);
    COMMAND(sbAddIdRel, "Create Relation", "draw-arrow-forward", {}, {}, true);
    COMMAND(sbAddVirtualRel, "Create Virtual Relation", "draw-connector", {}, {}, true);
    COMMAND(sbAddComment, "Create Comment", "note", {}, {}, true);
    COMMAND(aEditTable, "Edit Table", "document-edit");
    COMMAND(aNewTable, "New Table...", "db-table+new");
    COMMAND(aDropTable, "Drop Table", "edit-delete");
    COMMAND(aRemoveTable, "Remove Table", "list-remove");
    COMMAND(bbHideSubitems, "Hide Subitems", "view-list-text", {}, {}, true);
    COMMAND(aApplyStyleToObjects, "Reset Style of Selected Objects", "edit-clear");
    COMMAND(aEditField, "Edit Field", "document-edit");
    COMMAND(aNewField, "New Field...", "list-add");
    COMMAND(aDropField, "Drop Field", "edit-delete");
    COMMAND(aEditFK, "Edit FK", "document-edit");
    COMMAND(aDropFK, "Drop FK", "edit-delete");
    COMMAND(aEditVirtualRelation, "Edit Virtual Relation", "document-edit");
    COMMAND(aDropVirtualRelation, "Drop Virtual Relation", "edit-delete");
    COMMAND(aEditView, "Edit view", "document-edit");
    COMMAND(aNewView, "New View...", "db-view+new");
    COMMAND(aDropView, "Drop View", "edit-delete");
    COMMAND(aHideView, "Hide View", "list-remove");
    COMMAND(aLocateObject, "Find Object in Diagram", "edit-find");
    COMMAND(aAddNewObjects, "Add New Objects", "list-add");
    COMMAND(bbIncSearch, "Incremental Search", "edit-find", "Ctrl+F", {}, true);
    COMMAND(aClearErrors, "Clear Errors", "edit-clear");
    COMMAND(aCopyMessage, "Copy Selected Message", "edit-copy");
    COMMAND(aCopyAllMessages, "Copy All Messages", "edit-copy");
    COMMAND(bbBold, "Bold", "format-text-bold", {}, {}, true);
    COMMAND(bbItalic, "Italic", "format-text-italic", {}, {}, true);
    COMMAND(bbUnderline, "Underline", "format-text-underline", {}, {}, true);
    COMMAND(bbFontColour, "Font Color", {}, {}, "Font Color");
    COMMAND(bbPenColour, "Pen Color", {}, {}, "Pen Color");
    COMMAND(bbFillColour, "Brush Color", {}, {}, "Brush Color");

    CONTROL(TSplitter, spErrors, Qt::Vertical);
    CONTROL(TvDBDesignWindow, Main);
    CONTROL(QTabBar, tcPages);
    CONTROL(TTreeList, tlErrors);
    CONTROL(TNavGroup, ngFile, "File");
    CONTROL(TNavGroup, ngNavigator, "Navigator");
    CONTROL(TNavGroup, ngPages, "Pages");
    CONTROL(TNavGroup, ngObjects, "Objects");
    CONTROL(TvDBDesignWindow, Navigator);
    CONTROL(TTreeList, tlObjects);
    CONTROL(QToolButton, buSave);
    CONTROL(QComboBox, bcbZoom, with::Editable);
    CONTROL(QComboBox, bcbMenuZoom, with::Editable);
    CONTROL(QFontComboBox, cbFontName);
    CONTROL(QComboBox, cbFontSize, with::Editable);
    /// The colour buttons, each giving the colour of its swatch and dropping a colour dialog down.
    CONTROL(QWidget, paColours);
    CONTROL(TStatusBar, StatusBar);
    CONTROL(QProgressBar, sbProgress);
    CONTROL(QLineEdit, teIncSearch);
    TWaitingFrame* const frmWaiting;
    CONTROL(QMenu, pmPages);
    CONTROL(QMenu, pmObjectList);
    CONTROL(QMenu, pmErrors);
    CONTROL(QMenu, pmTable);
    CONTROL(QMenu, pmField);
    CONTROL(QMenu, pmRelation);
    CONTROL(QMenu, pmView);
    CONTROL(QMenu, pmVirtualRelation);
    CONTROL(QMenu, pmPage);
    CONTROL(QMenu, pmZoom, "Zoom", with::Image("zoom-in"));
    CONTROL(QMenu, pmCreate, "Create", with::Image("document-new"));
    CONTROL(QMenu, pmGrid, "Grid", with::Image("view-grid"));
    CONTROL(QMenu, pmStyle, "Style", with::Image("format-text-bold"));

protected:
    QString GetFormStorageSection() const override;
    void ReloadFormSettings() override;
    void SaveWindowState() override;
    QString GetBarsStorageKey() const override;
    bool CanCompile() const override;
    /// The bars stay when the environment shows the navigation bar alone.
    bool IsManagedBar(const TBar& /*bar*/) const override { return false; }
    void DatabaseChanged() override;
    bool FormCloseQuery() override;
    void FormShow() override;
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum StatusPanel { spText = 0, spProgress = 1, spSearch = 2, spHint = 3 };

    void ConnectModel();
    void ConnectCommands();
    void SetModifiedFlag(bool modified);
    void FillTabs();
    void ShowProgress(const QString& text, int maximum);
    /// Disables the bars, the navigation bar and the commands and covers the canvas with the waiting frame.
    void ShowBusy();
    void HideBusy();
    /// What the compile thread built, once it ended.
    void CompileDone(const QString& script);
    void HideProgress();
    void AddError(const QString& text);
    void ShowZoom();
    void ZoomTextChanged(const QString& text);
    void OpenDiagram();
    bool SaveDiagram();
    bool SaveDiagramAs();
    void SaveAsPicture();
    void ReverseEngineerExecute();
    void EditBox(const QString& name, ObjectKind kind);
    /// The editor of a column or key of a table of that full name.
    void EditPart(const QString& table, ObjectKind kind, const QString& name);
    /// Tells the explorer and the other windows that the table's columns or keys changed.
    void ReportTableChange(const QString& table, CollectionKind part);
    /// The boxes of the object on every page read it again, take its new name, or go when it is gone.
    void FollowObjectChange(CollectionKind kind, const QString& name, const QString& oldName);
    void DropBoxes(CollectionKind kind, const std::vector<TvDBDBaseTable*>& boxes, bool& refresh);
    void AddObjectsFromList();
    /// The box of a table or view of that full name on the current page, or none.
    TvDBDBaseTable* FindBox(ObjectKind kind, const QString& name) const;
    /// Adds the box of a table or view to the current page with its columns and keys made current.
    TvDBDBaseTable* AddBox(ObjectKind kind, const QString& name, QPoint point);
    /// The double click of the object list: its focused object at a free place of the visible area, selected.
    void AddFocusedListObject();
    QList<std::pair<ObjectKind, QString>> SelectedListObjects() const;
    void LocateListObject();
    void PaintNavigatorFrame();
    void ShowPageSwitches();
    void ShowIncrementalSearch(bool shown);
    TvDBDBaseTable* PopupBox() const;
    /// The boxes among the selection and those of selected rows, with the box of the menu.
    int SelectedBoxCount() const;
    void UpdatePopupCaptions();
    TvDBDCustomModelPage* TabPage(int index) const;
    /// The page that Delete Page and Rename Page act on: the menu's page, or none.
    TvDBDCustomModelPage* PageToName() const;
    void MakeColourButton(QAction* action, TColorTarget target);
    /// The font controls show the font of the selection, unless one is being edited.
    void ShowSelectionFont();
    QAction* ColourAction(TColorTarget target) const;

    QString m_fileName;
    QByteArray m_savedSnapshot;
    bool m_modified = false;
    bool m_changingZoom = false;
    /// The page whose tab was under the mouse when the tabs' pop-up opened, or none.
    Handle<TvDBDCustomModelPage> m_menuPage;
    QWidget* m_navigatorViewport = nullptr;
    /// What the creation tool asked for: the kind, the place, and the names that were there before.
    struct TPendingNew {
        CollectionKind Kind;
        QPoint Place;
        QSet<QString> Before;
    };
    std::optional<TPendingNew> m_pendingNew;
    std::vector<QWidget*> m_dropTargets;
    std::unique_ptr<TObjectListController> m_objectList;
    /// The bars that the busy overlay disabled.
    std::vector<QPointer<QWidget>> m_disabledBarControls;
    /// The commands that the busy overlay disabled.
    QList<QPointer<QAction>> m_disabledActions;
    TThreadPtr<TCompileThread> m_compileThread;
    std::array<TColor, 3> m_swatches{clBlack, clBlack, clWhite}; // font, pen, brush
};

/// Where the double click of the object list puts a box: the first place of the visible area, row by row one grid step
/// apart, where a square of 100 units overlaps no box of the page but Except; the start of the first row when there
/// is none or the page has no box.
QPoint FindFreePlace(const TvDBDCustomModelPage& page, const TRectL& visible, const TvDBDFloatObject* except);

/// Reverse engineering moves its progress on after every step-th of so many objects.
int ReverseEngineeringStep(int objects);

/// "Diagram" and the lowest number from 1 that names no file of the folder with the extension.
QString ProposeDiagramName(const QString& folder, const QString& extension);

} // namespace quillon
