#include "designer/window/designer_window.h"

#include "controls/bars/bar_links.h"
#include "controls/bars/bar_manager.h"
#include "controls/core/busy_cursor.h"
#include "controls/core/guard.h"
#include "controls/editors/file_dialogs.h"
#include "designer/engine/printing.h"
#include "designer/file/diagram_file.h"
#include "designer/model/adders.h"
#include "designer/model/boxes.h"
#include "designer/model/designer_options.h"
#include "designer/model/editing.h"
#include "designer/model/environment_options.h"
#include "designer/model/model_page.h"
#include "designer/model/relations.h"
#include "designer/window/designer_routes.h"
#include "designer/window/diagram_picture.h"
#include "designer/window/prepare_reversing.h"
#include "designer/window/print_preview.h"
#include "designer/window/virtual_relation.h"
#include "editors/constraints/constraint_editor.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "metadata/core/names.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/class_factory.h"
#include "server/database_lists.h"
#include "server/explorer_interface.h"
#include "server/explorer_object.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"
#include "shell/windows/windows_manager.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/script_window.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace quillon {
namespace {

constexpr int HelpContext = 9120;
const QString DiagramFilter = "Quillon for Oracle diagrams|*.ord|All files|*.*";
const QString DiagramExtension = "ord";
const QString NewPageName = "New page";

enum StatusPanel { spText = 0, spProgress = 1, spSearch = 2, spHint = 3 };

/// The boxes of each collection's objects and how a page finds one by name.
struct TBoxKind {
    CollectionKind Kind;
    TvDBDBaseTable* (*Find)(const TvDBDModel&, TvDBDCustomModelPage*, const QString&);
};

const TBoxKind BoxKinds[] = {
    {CollectionKind::Tables,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         return m.FindTable(page, name);
     }},
    {CollectionKind::Views,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         return m.FindView(page, name);
     }},
    // FindProc also finds function boxes, which a change of a procedure leaves alone.
    {CollectionKind::Procedures,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         TvDBDStoredProc* box = m.FindProc(page, name);
         return dynamic_cast<TvDBDStoredFunc*>(box) ? nullptr : box;
     }},
    {CollectionKind::Functions,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         return m.FindFunc(page, name);
     }},
};

const TBoxKind* BoxKindOf(CollectionKind kind)
{
    for (const TBoxKind& row : BoxKinds)
        if (row.Kind == kind)
            return &row;
    return nullptr;
}

} // namespace

QString ProposeDiagramName(const QString& folder, const QString& extension)
{
    for (int n = 1;; ++n) {
        const QString name = QString("Diagram%1.%2").arg(n).arg(extension);
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            return name;
    }
}

TfmVDBD::TfmVDBD() : frmWaiting(CreateFrame<TWaitingFrame>(true, Main))
{
    SetHelpContext(this, HelpContext);
    SetObjectName(GetLocalizedText("sVisualDD", "Visual Database Designer"));
    dm.Options().SetStandardIcons();
    AssignFromEnvironment(dm.Options(), GetOraAppSettings().GetVDDOptions());
    dm.Options().SetHideSelection(true);
    dm.StoredStyleTypes =
        1 << vdbdPage | 1 << vdbdRelation | 1 << vdbdTable | 1 << vdbdSelected | 1 << vdbdField | 1 << vdbdComment;
    dm.TablePopupMenu = pmTable;
    dm.FieldPopupMenu = pmField;
    dm.RelationPopupMenu = pmRelation;
    dm.VirtualRelationPopupMenu = pmVirtualRelation;
    dm.ViewPopupMenu = pmView;
    dm.PagePopupMenu = pmPage;

    Main->SetZoomMin(10);
    Main->SetModel(&dm);
    Navigator->SetZoomMax(50);
    Navigator->SetModel(&dm);
    Navigator->DefZoom = 20;
    Navigator->setMinimumHeight(140);
    m_navigatorViewport = Navigator->viewport();
    tcPages->setShape(QTabBar::RoundedSouth);
    tcPages->setDocumentMode(true);
    // Each tab as wide as its name, so that the strip beside them takes the pop-up for no page.
    tcPages->setExpanding(false);
    tcPages->setMovable(true);
    tcPages->setContextMenuPolicy(Qt::CustomContextMenu);
    tlErrors->SetColumns({{"tcErrors", "Errors"}});
    tlErrors->SetReadOnly(true);
    tlErrors->SetPopupMenu(pmErrors);
    tlObjects->SetColumns({{"tcObject", "Objects"}});
    // The object list's rows can be dropped onto either view of the diagram.
    for (TvDBDesignWindow* view : {Main, Navigator}) {
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
        m_dropTargets.push_back(view->viewport());
    }
    bcbZoom->addItems({"10%", "25%", "50%", "75%", "100%", "200%", "500%", "750%", "1000%", "Fit model"});
    bcbZoom->setCurrentText("100%");
    bcbZoom->setMinimumContentsLength(6);

    Lay(paClient, Flush{Column{Grow{Panes{spErrors, {Grow{Column{Grow{Main}, tcPages}}, tlErrors}}}, StatusBar}});
    spErrors->SetControl(tlErrors, 0);
    StatusBar->SetPanels({210, 80, 200, 100});
    StatusBar->SetPanelControl(spProgress, sbProgress);
    StatusBar->SetPanelControl(spSearch, teIncSearch);
    sbProgress->hide();
    teIncSearch->hide();
    teIncSearch->installEventFilter(this);

    // Database, File, Navigator, General, Pages, Objects.
    nbNavBar->AddGroup(ngFile, 1);
    nbNavBar->AddGroup(ngNavigator, 2);
    nbNavBar->AddGroup(ngPages);
    nbNavBar->AddGroup(ngObjects);
    ngFile->AddItems({aNewDiagram, aOpenDiagram, aSaveDiagram, aSaveAs});
    ngNavigator->AddControl(Navigator, false);
    ngPages->AddItems({aNewPage, aDeletePage, aDeleteAll});
    ngObjects->AddControl(tlObjects, true);
    AddCommands(ngGeneral, {aUndo, aRedo, aRefresh});
    AddCommands(ngGeneral, {aPrintSetup, aPrintPage, aPrintAll, aPrintPreview});
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aNewDiagram, true);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aOpenDiagram);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aSaveDiagram);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aSaveAsImage);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), bbIncSearch);
    for (TBarItem item :
         {TBarItem(bbZoomIn), TBarItem(bbZoomOut), TBarItem(sbZoomSelected), TBarItem(bbZoomAll), TBarItem(bcbZoom)})
        ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), item, item.Action == bbZoomIn);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aPrintSetup, true);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aPrintPage, true);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aPrintPreview);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aArrangeObjects, true);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aExtract);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aReverseEngineer);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aCompile);
    ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), aShowPageOptions, true);
    bm->AddBar("Pages", "Pages")->Links().Add({aNewPage, aDeletePage, aDeleteAll});
    MakeColourButton(bbFontColour, TColorTarget::Font);
    MakeColourButton(bbPenColour, TColorTarget::Pen);
    MakeColourButton(bbFillColour, TColorTarget::Brush);
    cbFontName->setToolTip(GetLocalizedText("sFontName", "Font Name"));
    cbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFontName->setMinimumContentsLength(12);
    cbFontSize->setToolTip(GetLocalizedText("sFontSize", "Font Size"));
    cbFontSize->addItems(
        {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"});
    cbFontSize->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,4}"), cbFontSize));
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->setMinimumContentsLength(3);
    bm->AddBar("ObjectCustomization", "Object Customization")
        ->Links()
        .Add(
            {TBarItem(cbFontName), TBarItem(cbFontSize), bbBold, bbItalic, bbUnderline, NewGroup, TBarItem(paColours)});
    bm->AddBar("AlignmentPalette", "Alignment Palette", Qt::LeftToolBarArea)
        ->Links()
        .Add({bbAlignLeftEdges, bbAlignRightEdges, bbAlignTops, bbAlignBottoms, bbAlignHorzCenters, bbAlignVertCenters,
              bbHorzSpaceEqually, bbVertSpaceEqually});
    bm->AddBar("NewObject", "New object", Qt::LeftToolBarArea)
        ->Links()
        .Add({sbAddNo, sbAddTable, sbAddView, sbAddIdRel, sbAddVirtualRel, sbAddComment});

    LinksOf(pmPages).Add({aNewPage, aDeletePage, aDeleteAll, aRenamePage});
    LinksOf(pmObjectList).Add({aLocateObject, aAddNewObjects});
    // The controller keeps the window's own items at the top of the menu and adds its kinds, tree mode and orders.
    m_objectList = std::make_unique<TObjectListController>(*tlObjects, *pmObjectList);
    LinksOf(pmErrors).Add({aClearErrors, NewGroup, aCopyMessage, aCopyAllMessages});
    LinksOf(pmTable).Add({aEditTable, aNewTable, aNewField, aDropTable, NewGroup, aSelectFields, bbHideSubitems,
                          aRemoveTable, NewGroup, aApplyStyleToObjects});
    LinksOf(pmField).Add({aEditField, aNewField, aDropField, NewGroup, aEditTable, aNewTable, aDropTable, NewGroup,
                          aSelectFields, bbHideSubitems, aRemoveTable, NewGroup, aApplyStyleToObjects});
    LinksOf(pmRelation).Add({aEditFK, aDropFK, NewGroup, aApplyStyleToObjects});
    LinksOf(pmVirtualRelation).Add({aEditVirtualRelation, aDropVirtualRelation, NewGroup, aApplyStyleToObjects});
    LinksOf(pmView).Add({aEditView, aNewView, aDropView, NewGroup, aHideView});
    for (QMenu* menu : {pmTable, pmField, pmRelation, pmView, pmVirtualRelation})
        When(menu, &QMenu::aboutToShow, [this] { UpdatePopupCaptions(); });
    LinksOf(pmCreate).Add({sbAddNo, sbAddTable, sbAddView, sbAddIdRel, sbAddVirtualRel, sbAddComment});
    LinksOf(pmPage).Add({pmCreate, NewGroup});
    LinksOf(pmPage).Add({aSelectAll,      aSelectHeaders, aSelectAllFields, NewGroup,           bbDrawGrid,
                         bbSnapToGrid,    NewGroup,       bbPKFirst,        bbDrawEntriesIcons, bbDrawAttriIcons,
                         bbShowOnlyNames, bbDrawFKNames,  NewGroup,         bbZoomIn,           bbZoomOut,
                         bbZoomAll,       NewGroup,       aReverseEngineer, aArrangeObjects,    aExtract,
                         aCompile,        NewGroup,       aShowPageOptions});

    ConnectModel();
    ConnectCommands();
    NewDiagram();
}

TfmVDBD::~TfmVDBD()
{
    // The design windows go before the model they show, and tell this window nothing on their way.
    teIncSearch->removeEventFilter(this);
    for (QWidget* target : m_dropTargets)
        target->removeEventFilter(this);
    delete Main;
    delete Navigator;
}

void TfmVDBD::ConnectModel()
{
    dm.OnPagesSetChanged = [this] { FillTabs(); };
    dm.OnPageCurrentChanged = [this](TvDBDCustomModelPage* page) {
        for (int i = 0; i < tcPages->count(); ++i)
            if (TabPage(i) == page)
                tcPages->setCurrentIndex(i);
        ShowPageSwitches();
    };
    dm.ObjAdderChanged = [this] {
        if (!dm.Adder()) {
            Main->SetMode(TvDBDesignWindow::dmIdle);
            StatusBar->SetPanelText(spHint, {});
        }
        sbAddNo->setChecked(!dm.Adder());
        sbAddIdRel->setChecked(dynamic_cast<TvDBDRelationAdder*>(dm.Adder()) != nullptr);
        sbAddTable->setChecked(dynamic_cast<TvDBDTableAdder*>(dm.Adder()) != nullptr);
        sbAddView->setChecked(dynamic_cast<TvDBDViewAdder*>(dm.Adder()) != nullptr);
        sbAddVirtualRel->setChecked(dynamic_cast<TvDBDVirtualRelationAdder*>(dm.Adder()) != nullptr);
        sbAddComment->setChecked(dynamic_cast<TvDBDCommentAdder*>(dm.Adder()) != nullptr);
    };
    dm.OnPageNameChanged = [this](TvDBDCustomModelPage* page) {
        for (int i = 0; i < tcPages->count(); ++i)
            if (TabPage(i) == page)
                tcPages->setTabText(i, page->Name());
    };
    dm.OnError = [this](int code, const QString& name) {
        if (code == -1)
            AddError(FormatLocalizedText("sObjectNotFoundInDatabase", "Object '%s' not found in database '%s'", name,
                                         FormatDatabaseCaption(GetManagerDatabase())));
    };
    dm.OnChange = [this] {
        if (dm.CanUndo())
            SetModifiedFlag(true);
    };
    dm.OnHint = [this](const QString& text) { StatusBar->SetPanelText(spHint, text); };
    // Editing opens the editor of the object; dropping flags the objects of the boxes and applies the drop.
    const auto edit = [this](ObjectKind kind) {
        return [this, kind](const QString& name, bool& refresh) {
            refresh = false;
            EditBox(name, kind);
        };
    };
    dm.EditTable = edit(ObjectKind::Table);
    dm.EditView = edit(ObjectKind::View);
    const auto drop = [this](CollectionKind kind) {
        return
            [this, kind](const std::vector<TvDBDBaseTable*>& boxes, bool& refresh) { DropBoxes(kind, boxes, refresh); };
    };
    dm.DropTables = drop(CollectionKind::Tables);
    dm.DropViews = drop(CollectionKind::Views);
    dm.DropProcs = drop(CollectionKind::Procedures);
    dm.DropFuncs = drop(CollectionKind::Functions);
    const auto confirmed = [](const char* key, const char* text) {
        return !GetOraAppSettings().GetConfirmations().DropObject || ConfirmYesNo(GetLocalizedText(key, text));
    };
    dm.DropRelation = [this, confirmed](const QString& relation, const QString& table, bool& refresh) {
        if (!confirmed("sSureDropSelectedConstraints", "Are you sure you want to drop selected constraints?"))
            return;
        try {
            if (!Host.DropConstraint(relation, table, refresh))
                return;
        } catch (const std::exception&) {
            return; // the apply showed its error; the relation stays
        }
        refresh = true;
        ReportTableChange(table, CollectionKind::Keys);
    };
    dm.DropTableColumns = [this, confirmed](const std::vector<TvDBDCustomItem*>& rows, bool&) {
        if (!confirmed("sSureDropSelectedFields", "Are you sure you want to drop selected fields?"))
            return;
        for (const QString& table : Host.DropColumns(rows)) {
            ReportTableChange(table, CollectionKind::Fields);
            FollowObjectChange(CollectionKind::Tables, table, table);
        }
    };
    // The new-object windows create the object; it is placed when this window is active again.
    const auto create = [this](CollectionKind kind, ObjectKind objectKind) {
        return [this, kind, objectKind](bool& created, QString&) {
            created = false;
            TOraDatabase* database = GetManagerDatabase();
            if (!database)
                return;
            // Where the tool was used, or where the menu of a box opened.
            TPendingNew pending{kind, dm.Adder() ? dm.Adder()->PointL() : dm.LastPointL, {}};
            const TvDBDCustomModelOptions& options = dm.CurrentPage()->Options();
            if (options.SnapToGrid() && options.GridXSize() > 0 && options.GridYSize() > 0)
                pending.Place = {pending.Place.x() / options.GridXSize() * options.GridXSize(),
                                 pending.Place.y() / options.GridYSize() * options.GridYSize()};
            for (const TOraCollectionItemBase& item : database->GetCollection(kind)->EnsureNamesRefreshed())
                pending.Before.insert(item.NameSpace() + '.' + item.GetName());
            m_pendingNew = std::move(pending);
            ClassFactory().CreateObject(objectKind, {*database, database->GetCurrentUserName()});
        };
    };
    dm.CreateTable = create(CollectionKind::Tables, ObjectKind::Table);
    dm.CreateView = create(CollectionKind::Views, ObjectKind::View);
    // The first box clicked gets the key, its selected rows the key's columns and those of the other box the columns
    // referenced. The editor creates it; the relation comes with the report of the change.
    dm.CreateRelationEx = [this](bool& created, QString&, TvDBDCustomItemsList* child, TvDBDCustomItemsList* parent) {
        created = false;
        TOraDatabase* database = GetManagerDatabase();
        if (!database || !child || !parent)
            return;
        const auto selectedColumns = [](const TvDBDCustomItemsList* box) {
            QStringList names;
            for (const TvDBDCustomItem* row : box->Rows())
                if (row->Selected())
                    names << row->Text().section(':', 0, 0);
            return names;
        };
        ShowNewForeignKeyEditorWithColumns(child->Name(), parent->Name(), *database, selectedColumns(child),
                                           selectedColumns(parent));
    };
    dm.EditRelation = [this](const QString& relation, const QString& table, bool& refresh) {
        refresh = false;
        EditPart(table, ObjectKind::ForeignKey, ExtractNamePart(relation));
    };
    // A virtual relation lives in the diagram only: the dialog names it and pairs its columns.
    dm.CreateVirtualRelation = [this](QString& name, const QString& startBox, QString& endColumns, QString&,
                                      QString& endBox, QString& startColumns) {
        return EditVirtualRelation(name, startBox, endColumns, endBox, startColumns);
    };
    dm.EditVirtualRelation = [this](QString& name, const QString& startBox, QString& endColumns, QString&,
                                    QString& endBox, QString& startColumns, bool& refresh) {
        refresh = EditVirtualRelation(name, startBox, endColumns, endBox, startColumns);
    };
    dm.AddTableColumn = [this](const QString& table, bool& refresh) {
        TOraDatabase* database = GetManagerDatabase();
        if (!database || !ClassFactory().CanCreateObject(ObjectKind::Field))
            return;
        // The dialog changes the table before it closes, so the box reads its rows again in any case.
        const QString owner = ExtractQualifierPart(table);
        ClassFactory().CreateObject(
            ObjectKind::Field,
            {*database, owner, TObjectKey(database, ObjectKind::Table, ExtractNamePart(table), owner)});
        refresh = true;
        ReportTableChange(table, CollectionKind::Fields);
    };
    dm.EditTableColumn = [this](const QString& table, const QString& column, bool& refresh) {
        refresh = false;
        EditPart(table, ObjectKind::Field, column);
    };
}

void TfmVDBD::ConnectCommands()
{
    const auto hasPage = [this] { return dm.CurrentPage() != nullptr; };
    const auto pageHasObjects = [this] { return dm.CurrentPage() && dm.CurrentPage()->TopObjectCount() > 0; };
    const auto connected = [this] { return GetManagerDatabase() && GetManagerDatabase()->IsConnected(); };
    EnableWhen({aSaveAsImage, aPrintSetup, aPrintPage, aPrintPreview, bbZoomIn, bbZoomOut, bbZoomAll, sbZoomSelected},
               hasPage);
    EnableWhen(aPrintAll, [this] { return dm.PageCount() > 0; });
    EnableWhen({aArrangeObjects, aSelectAll, aSelectHeaders, aSelectAllFields}, pageHasObjects);
    const auto boxes = [this](size_t least) {
        return [this, least] { return dm.CurrentPage() && SelectedBoxes(*dm.CurrentPage()).size() >= least; };
    };
    EnableWhen(
        {bbAlignLeftEdges, bbAlignRightEdges, bbAlignTops, bbAlignBottoms, bbAlignHorzCenters, bbAlignVertCenters},
        boxes(2));
    EnableWhen({bbHorzSpaceEqually, bbVertSpaceEqually}, boxes(3));
    EnableWhen({bbDrawGrid, bbSnapToGrid, bbPKFirst, bbDrawEntriesIcons, bbDrawAttriIcons, bbShowOnlyNames,
                bbDrawFKNames, sbAddNo, sbAddComment, sbAddVirtualRel},
               hasPage);
    ShowWhen(sbAddIdRel, [] { return ClassFactory().CanCreateObject(ObjectKind::ForeignKey); });
    ShowWhen(sbAddTable, [] { return ClassFactory().CanCreateObject(ObjectKind::Table); });
    ShowWhen(sbAddView, [] { return ClassFactory().CanCreateObject(ObjectKind::View); });
    EnableWhen({sbAddTable, sbAddView}, [hasPage, connected] { return hasPage() && connected(); });
    WhenExecuted(sbAddTable, [this] {
        dm.SetAdder(std::make_unique<TvDBDTableAdder>(&dm));
        Main->SetMode(TvDBDesignWindow::dmCreateTable);
    });
    WhenExecuted(sbAddView, [this] { dm.SetAdder(std::make_unique<TvDBDViewAdder>(&dm)); });
    EnableWhen(sbAddIdRel, [hasPage, connected] { return hasPage() && connected(); });
    EnableWhen({aReverseEngineer, aRefresh}, connected);
    EnableWhen(aUndo, [this] { return dm.CanUndo(); });
    EnableWhen(aRedo, [this] { return dm.CanRedo(); });
    // From the tabs' pop-up they act on the page whose tab was under the mouse, elsewhere on the current page.
    EnableWhen({aDeletePage, aRenamePage},
               [this] { return m_inPagesMenu ? m_menuPage != nullptr : dm.CurrentPage() != nullptr; });
    EnableWhen({aEditTable, aDropTable, aRemoveTable}, [this] { return PopupBox() != nullptr; });
    EnableWhen(aLocateObject, [this] { return tlObjects->FocusedNode() && dm.CurrentPage(); });
    EnableWhen(aAddNewObjects, [this] { return !tlObjects->SelectedNodes().empty() && dm.CurrentPage(); });
    WhenExecuted(aAddNewObjects, [this] { AddObjectsFromList(); });
    EnableWhen({aCopyMessage}, [this] { return tlErrors->FocusedNode() != nullptr; });
    EnableWhen({aClearErrors, aCopyAllMessages}, [this] { return tlErrors->Count() > 0; });

    WhenExecuted(aNewDiagram, [this] {
        if (LeaveDiagram({}))
            NewDiagram();
    });
    WhenExecuted(aOpenDiagram, [this] { OpenDiagram(); });
    WhenExecuted(aSaveDiagram, [this] { SaveDiagram(); });
    WhenExecuted(aSaveAs, [this] { SaveDiagramAs(); });
    WhenExecuted(aSaveAsImage, [this] { SaveAsPicture(); });
    WhenExecuted(aPrintPage, [this] { PrintPage(dm.CurrentPage()); });
    WhenExecuted(aPrintAll, [this] { PrintAllPages(&dm); });
    WhenExecuted(aPrintPreview, [this] { ShowDesignerPrintPreview(dm.CurrentPage()); });
    WhenExecuted(aPrintSetup, [this] { PrintSetup(); });
    WhenExecuted(aArrangeObjects, [this] {
        const TBusyCursor busy;
        dm.CurrentPage()->Arrange(nullptr);
    });
    WhenExecuted(aReverseEngineer, [this] { ReverseEngineerExecute(); });
    EnableWhen(aExtract, [pageHasObjects, connected] { return pageHasObjects() && connected(); });
    WhenExecuted(aExtract, [this] {
        const QString script = [this] {
            const TBusyCursor busy(true);
            return ExtractScript();
        }();
        if (TfmOraSQLScript* window = OpenSQLScriptWindow({}, true, GetManagerDatabase()))
            window->ReceiveText(script);
    });
    EnableWhen(aCompile, connected);
    WhenExecuted(aCompile, [this] { Compile(); });
    ShowWhen(aShowPageOptions, [] { return bool(routes::designer::ShowPageOptions); });
    EnableWhen(aShowPageOptions, hasPage);
    WhenExecuted(aShowPageOptions, [this] { routes::designer::ShowPageOptions(dm); });
    WhenExecuted(aRefresh, [this] {
        RefreshObjectList();
        const TBusyCursor busy;
        dm.BeginUpdate();
        const auto end = qScopeGuard([this] { dm.EndUpdate(); });
        Host.BeginRefreshBatch();
        const auto endBatch = qScopeGuard([this] { Host.EndRefreshBatch(); });
        dm.RefreshCurrentPage();
    });
    WhenExecuted(aNewPage, [this] { AddNewPage(); });
    WhenExecuted(aDeletePage, [this] {
        if (TvDBDCustomModelPage* page = PageToName())
            DeletePage(page);
    });
    WhenExecuted(aDeleteAll, [this] {
        dm.ClearPages();
        AddNewPage();
    });
    WhenExecuted(aRenamePage, [this] {
        TvDBDCustomModelPage* page = PageToName();
        if (!page)
            return;
        RenamePage(page, InputBoxText(GetLocalizedText("sRenamePage", "Rename Page"),
                                      GetLocalizedText("sEnterNewPageName", "Enter new page name"), page->Name()));
    });
    WhenExecuted(aUndo, [this] { dm.Undo(); });
    WhenExecuted(aRedo, [this] { dm.Redo(); });
    WhenExecuted(bbZoomIn, [this] { Main->SetZoom(Main->Zoom() + 20); });
    WhenExecuted(bbZoomOut, [this] { Main->SetZoom(Main->Zoom() - 20); });
    WhenExecuted(bbZoomAll, [this] {
        Main->ZoomToFit();
        const QSignalBlocker block(bcbZoom);
        bcbZoom->setCurrentIndex(bcbZoom->count() - 1);
    });
    WhenExecuted(aSelectAll, [this] { SelectHeaders(*dm.CurrentPage(), true); });
    WhenExecuted(aSelectHeaders, [this] { SelectHeaders(*dm.CurrentPage(), false); });
    WhenExecuted(aSelectAllFields, [this] { SelectAllRows(*dm.CurrentPage()); });
    WhenExecuted(aSelectFields, [this] { SelectRowsOfLastBox(*dm.CurrentPage()); });
    const std::pair<TAction*, TBoxAlignment> alignments[] = {
        {bbAlignLeftEdges, TBoxAlignment::LeftEdges},
        {bbAlignRightEdges, TBoxAlignment::RightEdges},
        {bbAlignTops, TBoxAlignment::Tops},
        {bbAlignBottoms, TBoxAlignment::Bottoms},
        {bbAlignHorzCenters, TBoxAlignment::HorizontalCenters},
        {bbAlignVertCenters, TBoxAlignment::VerticalCenters},
        {bbHorzSpaceEqually, TBoxAlignment::SpaceHorizontally},
        {bbVertSpaceEqually, TBoxAlignment::SpaceVertically},
    };
    for (const auto& [action, alignment] : alignments)
        WhenExecuted(action, [this, alignment] { AlignSelection(*dm.CurrentPage(), alignment); });
    // Each switch sets one option of the current page.
    const std::pair<TAction*, void (*)(TvDBDModelOptions&, bool)> switches[] = {
        {bbDrawGrid, [](TvDBDModelOptions& o, bool on) { o.SetDrawGrid(on); }},
        {bbSnapToGrid, [](TvDBDModelOptions& o, bool on) { o.SetSnapToGrid(on); }},
        {bbPKFirst, [](TvDBDModelOptions& o, bool on) { o.SetDrawPKFirst(on); }},
        {bbDrawEntriesIcons, [](TvDBDModelOptions& o, bool on) { o.SetShowEntIcons(on); }},
        {bbDrawAttriIcons, [](TvDBDModelOptions& o, bool on) { o.SetShowAttrIcons(on); }},
        {bbShowOnlyNames, [](TvDBDModelOptions& o, bool on) { o.SetShowOnlyNames(on); }},
        {bbDrawFKNames, [](TvDBDModelOptions& o, bool on) { o.SetDrawFKNames(on); }},
    };
    for (const auto& [action, set] : switches)
        When(action, &QAction::triggered, [this, set](bool on) {
            set(TvDBDModel::OptionsOf(dm.CurrentPage()), on);
            Main->viewport()->update();
        });
    WhenExecuted(sbAddNo, [this] { dm.SetAdder(nullptr); });
    WhenExecuted(sbAddIdRel, [this] {
        dm.SetAdder(std::make_unique<TvDBDRelationAdder>(&dm));
        Main->SetMode(TvDBDesignWindow::dmCreateRelation);
    });
    WhenExecuted(sbAddVirtualRel, [this] {
        dm.SetAdder(std::make_unique<TvDBDVirtualRelationAdder>(&dm));
        Main->SetMode(TvDBDesignWindow::dmCreateVirtualRelation);
    });
    WhenExecuted(sbAddComment, [this] {
        dm.SetAdder(std::make_unique<TvDBDCommentAdder>(&dm));
        Main->SetMode(TvDBDesignWindow::dmCreateComment);
    });
    sbAddNo->setChecked(true);
    When(pmPage, &QMenu::aboutToShow, [this] { ShowPageSwitches(); });
    auto* removeKey = new QShortcut(QKeySequence::Delete, Main, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    When(removeKey, &QShortcut::activated, [this] {
        if (dm.CurrentPage())
            dm.RemoveSelectedFromDiagram();
    });
    const auto popupRow = [this] { return dynamic_cast<TvDBDTableAttribute*>(dm.PopupObject.Get()); };
    const auto popupRelation = [this] { return dynamic_cast<TvDBDRelation*>(dm.PopupObject.Get()); };
    EnableWhen({aEditField, aDropField}, [popupRow] { return popupRow() != nullptr; });
    ShowWhen(aNewField, [] { return ClassFactory().CanCreateObject(ObjectKind::Field); });
    EnableWhen(aNewField, [this] { return dynamic_cast<TvDBDTable*>(PopupBox()) != nullptr; });
    WhenExecuted(aNewField, [this] {
        const TUndoPause pause(&dm);
        dm.DoAddTableColumn(static_cast<TvDBDTable*>(PopupBox()));
    });
    EnableWhen({aEditFK, aDropFK}, [popupRelation] { return popupRelation() != nullptr; });
    const auto popupVirtual = [this] { return dynamic_cast<TvDBDVirtualRelation*>(dm.PopupObject.Get()); };
    EnableWhen({aEditVirtualRelation, aDropVirtualRelation}, [popupVirtual] { return popupVirtual() != nullptr; });
    WhenExecuted(aEditVirtualRelation, [popupVirtual] { popupVirtual()->Edit(); });
    WhenExecuted(aDropVirtualRelation, [popupVirtual] {
        TvDBDVirtualRelation* relation = popupVirtual();
        if (ConfirmYesNo(FormatLocalizedText("sAreYouSureDropVR", "Are you sure to drop virtual relation '%s'?",
                                             relation->Name())))
            relation->Drop();
    });
    EnableWhen({aEditView, aDropView, aHideView, bbHideSubitems}, [this] { return PopupBox() != nullptr; });
    EnableWhen(aApplyStyleToObjects, [this] { return dm.CurrentPage() && dm.CurrentPage()->Selection().Count() > 0; });
    EnableWhen({bbFontColour, bbFillColour},
               [this] { return dm.CurrentPage() && dm.CurrentPage()->Selection().Count() > 0; });
    EnableWhen(bbPenColour, [this] { return dm.CurrentPage() && SelectionTakesPen(*dm.CurrentPage()); });
    EnableWhen({cbFontName, cbFontSize, bbBold, bbItalic, bbUnderline},
               [this] { return dm.CurrentPage() && dm.CurrentPage()->Selection().Count() > 0; });
    When(cbFontName, &QFontComboBox::activated, [this] {
        if (dm.CurrentPage())
            SetSelectionFontName(*dm.CurrentPage(), cbFontName->currentText());
    });
    const auto applySize = [this] {
        if (dm.CurrentPage() && dm.CurrentPage()->Selection().Count() > 0
            && cbFontSize->currentText().toInt() != CommonFontSize(*dm.CurrentPage()))
            SetSelectionFontSize(*dm.CurrentPage(), cbFontSize->currentText());
    };
    When(cbFontSize, &QComboBox::activated, applySize);
    When(cbFontSize->lineEdit(), &QLineEdit::editingFinished, applySize);
    for (const auto& [action, bit] : {std::pair{bbBold, fsBold}, {bbItalic, fsItalic}, {bbUnderline, fsUnderline}})
        WhenExecuted(action, [this, bit] {
            if (dm.CurrentPage())
                ToggleSelectionFontStyle(*dm.CurrentPage(), bit);
        });
    Actions()->OnUpdate.Subscribe([this] { ShowSelectionFont(); });
    WhenExecuted(aEditTable, [this] { PopupBox()->EditObject(); });
    WhenExecuted(aEditView, [this] { PopupBox()->EditObject(); });
    // The new object stands where the menu opened.
    ShowWhen(aNewTable, [] { return ClassFactory().CanCreateObject(ObjectKind::Table); });
    ShowWhen(aNewView, [] { return ClassFactory().CanCreateObject(ObjectKind::View); });
    EnableWhen({aNewTable, aNewView}, [this, connected] { return PopupBox() && connected(); });
    WhenExecuted(aNewTable, [this] { PopupBox()->NewObject(); });
    WhenExecuted(aNewView, [this] { PopupBox()->NewObject(); });
    // The menu's box goes with the selection, also when only one of its rows is selected.
    const auto withPopupBox = [this](const std::function<void()>& command) {
        return [this, command] {
            if (TvDBDBaseTable* box = PopupBox(); box && dm.CurrentPage())
                dm.CurrentPage()->Select(box);
            command();
        };
    };
    WhenExecuted(aDropTable, withPopupBox([this] { dm.DropSelectedObjects(); }));
    WhenExecuted(aDropView, withPopupBox([this] { dm.DropSelectedObjects(); }));
    WhenExecuted(aRemoveTable, withPopupBox([this] { dm.RemoveSelectedFromDiagram(); }));
    WhenExecuted(aHideView, withPopupBox([this] { dm.RemoveSelectedFromDiagram(); }));
    WhenExecuted(aEditField, [this, popupRow] { dm.DoEditTableColumn(popupRow()); });
    WhenExecuted(aDropField, [this] { dm.DoDropTableColumns(); });
    WhenExecuted(aEditFK, [this, popupRelation] { dm.DoEditRelation(popupRelation()); });
    WhenExecuted(aDropFK, [this, popupRelation] {
        TvDBDRelation* relation = popupRelation();
        if (ConfirmYesNo(FormatLocalizedText("sAreYouSureDropObj", "Are you sure to drop %s %s?",
                                             GetLocalizedText("sForeignKey", "Foreign Key"), relation->DisplayName())))
            dm.DoDropRelation(relation);
    });
    When(bbHideSubitems, &QAction::triggered, [this](bool on) {
        dm.SetUndoGroup(true);
        const auto end = qScopeGuard([this] { dm.SetUndoGroup(false); });
        PopupBox()->CallChangeHook();
        PopupBox()->SetHideSubItems(on);
    });
    WhenExecuted(aApplyStyleToObjects, [this] {
        auto* page = dynamic_cast<TvDBDModelPage*>(dm.CurrentPage());
        const int count = page ? page->Selection().Count() : 0;
        if (count > 1
            && !ConfirmOkCancel(FormatLocalizedText("sConfirmResetSelObjStyle",
                                                    "Style of %d selected objects will be reset. Continue?", count)))
            return;
        if (page)
            page->ResetStyles(true);
    });
    WhenExecuted(sbZoomSelected, [this] { Main->StartZoomRect(); });
    WhenExecuted(aLocateObject, [this] { LocateListObject(); });
    EnableWhen(bbIncSearch, hasPage);
    When(bbIncSearch, &QAction::triggered, [this](bool on) { ShowIncrementalSearch(on); });
    When(teIncSearch, &QLineEdit::textEdited, [this](const QString& text) {
        const bool found = text.isEmpty() || dm.LocateObject(text, false);
        QPalette palette = teIncSearch->palette();
        palette.setColor(QPalette::Text, found ? QApplication::palette().color(QPalette::Text) : QColor(Qt::red));
        teIncSearch->setPalette(palette);
    });
    When(Main, &TvDBDesignWindow::ModeChanged, [this] { ShowIncrementalSearch(false); });
    WhenExecuted(aClearErrors, [this] { tlErrors->Clear(); });
    WhenExecuted(aCopyMessage, [this] { QApplication::clipboard()->setText(tlErrors->FocusedNode()->Text()); });
    WhenExecuted(aCopyAllMessages, [this] { QApplication::clipboard()->setText(tlErrors->Texts().join('\n')); });

    When(tcPages, &QTabBar::currentChanged, [this](int index) {
        if (TvDBDCustomModelPage* page = TabPage(index); page && page != dm.CurrentPage())
            dm.SetCurrentPage(page);
    });
    When(tcPages, &QTabBar::tabMoved, [this](int from, int to) {
        const QSignalBlocker block(tcPages);
        dm.MovePage(from, to);
    });
    When(tcPages, &QWidget::customContextMenuRequested, [this](QPoint point) {
        const int index = tcPages->tabAt(point);
        m_menuPage = index >= 0 ? TabPage(index) : nullptr;
        m_inPagesMenu = true;
        Actions()->Update();
        pmPages->popup(tcPages->mapToGlobal(point));
    });
    // A command of the pop-up runs after it has hidden; the page is forgotten once the command is done.
    When(pmPages, &QMenu::aboutToHide, [this] {
        QTimer::singleShot(0, this, Guarded([this] {
                               m_inPagesMenu = false;
                               m_menuPage = nullptr;
                           }));
    });
    When(Main, &TvDBDesignWindow::ZoomChanged, [this] {
        ShowZoom();
        Navigator->viewport()->update();
    });
    When(Main, &TvDBDesignWindow::OrgChanged, [this] { Navigator->viewport()->update(); });
    When(bcbZoom, &QComboBox::currentTextChanged, [this](const QString& text) { ZoomTextChanged(text); });
    When(tlObjects, &TTreeList::NodeActivated, [this] { AddObjectsFromList(); });
}

void TfmVDBD::FormActivate()
{
    TfmBaseDBDependTool::FormActivate();
    IgnoringErrors([this] { TakeNewObjects(); });
}

void TfmVDBD::TakeNewObjects()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!m_pendingNew || !database || !dm.CurrentPage())
        return;
    const TPendingNew pending = *std::exchange(m_pendingNew, std::nullopt);
    for (const TOraCollectionItemBase& item : *database->GetCollection(pending.Kind)) {
        const QString name = item.NameSpace() + '.' + item.GetName();
        if (pending.Before.contains(name) || item.IsNew())
            continue;
        const TvDBDCustomItemsList* box =
            pending.Kind == CollectionKind::Views
                ? static_cast<TvDBDCustomItemsList*>(dm.AddView(dm.CurrentPage(), name, pending.Place))
                : dm.AddTable(dm.CurrentPage(), name, pending.Place);
        if (box)
            RefreshObjectList();
        return;
    }
}

void TfmVDBD::FormShow()
{
    TfmBaseDBDependTool::FormShow();
    m_savedSnapshot = Snapshot();
}

QByteArray TfmVDBD::Snapshot() const
{
    return SaveDiagramToBytes(dm);
}

void TfmVDBD::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    SetModified(modified);
}

void TfmVDBD::UpdateCaption()
{
    const QString file = m_fileName.isEmpty() ? GetLocalizedText("sUntitled", "Untitled") : m_fileName;
    if (const TOraDatabase* database = GetManagerDatabase())
        SetCaption(GetObjectName() + Format(" [%s] [%s]", FormatDatabaseCaption(database), file));
    else
        SetCaption(GetObjectName() + Format(" [%s]", file));
    TfmBaseDBDependTool::UpdateCaption();
}

QString TfmVDBD::GetWindowListCaption() const
{
    const QString file =
        m_fileName.isEmpty() ? GetLocalizedText("sUntitled", "Untitled") : QFileInfo(m_fileName).fileName();
    return GetLocalizedText("sVisualDDShort", "VDBD") + Format(" [%s]", file);
}

QString TfmVDBD::GetFormStorageSection() const
{
    const TOraDatabase* database = GetManagerDatabase();
    return database ? TfmBaseDBDependTool::GetFormStorageSection() : QString();
}

QString TfmVDBD::GetBarsStorageKey() const
{
    return TfmBaseDBDependTool::GetBarsStorageKey();
}

void TfmVDBD::ApplyOptions()
{
    TfmBaseDBDependTool::ApplyOptions();
    // New pages start from these; the pages there keep their own.
    AssignFromEnvironment(dm.Options(), GetOraAppSettings().GetVDDOptions());
    Main->viewport()->update();
}

bool TfmVDBD::LeaveDiagram(const QString& newFileName)
{
    if (Snapshot() != m_savedSnapshot) {
        const QString question = GetLocalizedText("sDiagramChanged", "The diagram has been changed.") + " "
                                 + GetLocalizedText("sSaveChanges", "Save changes?");
        switch (AskYesNoCancel(question)) {
        case ModalResult::Yes:
            if (!SaveDiagram())
                return false;
            break;
        case ModalResult::No:
            break;
        default:
            return false;
        }
    }
    m_fileName = newFileName;
    UpdateCaption();
    m_savedSnapshot = Snapshot();
    return true;
}

void TfmVDBD::NewDiagram()
{
    tlErrors->Clear();
    {
        const TUndoPause pause(&dm);
        dm.ClearPages();
        dm.SetCurrentPage(dm.CreatePage());
    }
    Main->SetZoom(100);
    ShowZoom();
    HideProgress();
    Navigator->viewport()->update();
    dm.TruncateUndo(0);
    m_savedSnapshot = Snapshot();
    SetModifiedFlag(false);
}

void TfmVDBD::OpenDiagram()
{
    TFileDialogOptions options{.Filter = DiagramFilter, .DefaultExtension = DiagramExtension};
    const std::optional<QString> fileName = PromptOpenFile(this, options);
    if (!fileName)
        return;
    // The file is read before the diagram is left, so a file that does not parse keeps the old name.
    const QByteArray data = [&] {
        QFile file(*fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EFileError(FormatLocalizedText("sCannotOpenFile", "Cannot open file \"%s\"", *fileName));
        return file.readAll();
    }();
    TvDBDModel probe;
    LoadDiagramFromBytes(probe, data);
    const QString previous = m_fileName;
    if (!LeaveDiagram(*fileName))
        return;
    try {
        ReadDiagramFile(*fileName);
    } catch (...) {
        m_fileName = previous;
        UpdateCaption();
        throw;
    }
}

void TfmVDBD::ReadDiagramFile(const QString& fileName)
{
    const TBusyCursor busy;
    tlErrors->Clear();
    spErrors->SetControlSize(0);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(FormatLocalizedText("sCannotOpenFile", "Cannot open file \"%s\"", fileName));
    const QByteArray data = file.readAll();
    ShowProgress(FormatLocalizedText("sLoadingFromFileDone", "Loading from file (done %s)...", "0%"),
                 int(std::min<qint64>(data.size(), INT_MAX)));
    m_savedSnapshot.clear();
    Host.BeginRefreshBatch();
    {
        const auto end = qScopeGuard([this] {
            Host.EndRefreshBatch();
            HideProgress();
        });
        const TUndoPause pause(&dm);
        LoadDiagramFromBytes(dm, data);
    }
    m_fileName = fileName;
    UpdateCaption();
    m_savedSnapshot = tlErrors->Count() > 0 ? QByteArray() : Snapshot();
    dm.TruncateUndo(0);
    RefreshObjectList();
    ShowZoom();
    SetModifiedFlag(false);
}

void TfmVDBD::WriteDiagramFile(const QString& fileName)
{
    SaveDiagramToFile(dm, fileName);
    m_fileName = fileName;
    UpdateCaption();
    m_savedSnapshot = Snapshot();
    SetModifiedFlag(false);
}

bool TfmVDBD::SaveDiagram()
{
    if (m_fileName.isEmpty())
        return SaveDiagramAs();
    WriteDiagramFile(m_fileName);
    return true;
}

bool TfmVDBD::SaveDiagramAs()
{
    TFileDialogOptions options{.Filter = DiagramFilter, .DefaultExtension = DiagramExtension};
    options.FileName = m_fileName.isEmpty() ? ProposeDiagramName(QDir::currentPath(), DiagramExtension) : m_fileName;
    const std::optional<QString> fileName = PromptSaveFile(this, options);
    if (!fileName)
        return false;
    WriteDiagramFile(*fileName);
    return true;
}

void TfmVDBD::SaveAsPicture()
{
    TFileDialogOptions options{.Filter = PictureFilter, .DefaultExtension = "bmp", .OverwritePrompt = false};
    QStringList chosen = RunFileDialog(this, FileDialogKind::Save, options);
    if (chosen.isEmpty())
        return;
    const QString fileName = PictureFileName(chosen.front(), options.FilterIndex);
    if (QFileInfo::exists(fileName)
        && !ConfirmYesNo(FormatLocalizedText("sFileExists", "The file '%s' already exists.", fileName) + "\r\n"
                         + GetLocalizedText("sReplaceIt", "Do you want replace it?")))
        return;
    const TBusyCursor busy;
    SavePagePicture(dm.CurrentPage(), fileName, options.FilterIndex);
}

TvDBDCustomModelPage* TfmVDBD::AddNewPage()
{
    TvDBDCustomModelPage* page = dm.CreatePage();
    dm.SetCurrentPage(page);
    auto taken = [&](const QString& name) {
        for (int i = 0; i < dm.PageCount(); ++i)
            if (dm.Page(i) != page && dm.Page(i)->Name() == name)
                return true;
        return false;
    };
    QString name = NewPageName;
    for (int n = 1; taken(name); ++n)
        name = NewPageName + Format(" - %d", n);
    page->SetName(name);
    return page;
}

void TfmVDBD::DeletePage(TvDBDCustomModelPage* page)
{
    if (!page)
        return;
    dm.DeletePage(page);
    if (dm.PageCount() == 0)
        AddNewPage();
}

void TfmVDBD::RenamePage(TvDBDCustomModelPage* page, const QString& name)
{
    if (page)
        page->SetName(name);
}

TvDBDCustomModelPage* TfmVDBD::TabPage(int index) const
{
    return index >= 0 && index < dm.PageCount() ? dm.Page(index) : nullptr;
}

TvDBDCustomModelPage* TfmVDBD::PageToName() const
{
    return m_inPagesMenu ? m_menuPage.Get() : dm.CurrentPage();
}

void TfmVDBD::FillTabs()
{
    const QSignalBlocker block(tcPages);
    while (tcPages->count() > 0)
        tcPages->removeTab(0);
    for (int i = 0; i < dm.PageCount(); ++i)
        tcPages->addTab(dm.Page(i)->Name());
    for (int i = 0; i < dm.PageCount(); ++i)
        if (dm.Page(i) == dm.CurrentPage())
            tcPages->setCurrentIndex(i);
}

void TfmVDBD::ShowProgress(const QString& text, int maximum)
{
    sbProgress->setRange(0, maximum);
    sbProgress->setValue(0);
    sbProgress->show();
    StatusBar->SetPanelText(spText, text);
}

QAction* TfmVDBD::ColourAction(TColorTarget target) const
{
    switch (target) {
    case TColorTarget::Font:
        return bbFontColour;
    case TColorTarget::Pen:
        return bbPenColour;
    case TColorTarget::Brush:
        break;
    }
    return bbFillColour;
}

void TfmVDBD::MakeColourButton(QAction* action, TColorTarget target)
{
    if (!paColours->layout()) {
        auto* row = new QHBoxLayout(paColours);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
    }
    auto* button = new QToolButton(paColours);
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    paColours->layout()->addWidget(button);
    // The drop-down is a colour dialog without a frame of its own; OK takes the colour and gives it at once.
    auto* menu = new QMenu(button);
    auto* dialog = new QColorDialog(menu);
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOptions(QColorDialog::DontUseNativeDialog);
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(dialog);
    menu->addAction(holder);
    button->setMenu(menu);
    When(menu, &QMenu::aboutToShow, [this, dialog, target] {
        dialog->setCurrentColor(Swatch(target).ToQColor());
        dialog->show();
    });
    When(dialog, &QColorDialog::colorSelected, [this, menu, target, action](const QColor& color) {
        menu->close();
        SetSwatch(target, TColor::FromQColor(color));
        action->trigger();
    });
    When(dialog, &QDialog::rejected, [menu] { menu->close(); });
    WhenExecuted(action, [this, target] {
        if (dm.CurrentPage())
            ColorSelection(*dm.CurrentPage(), target, Swatch(target));
    });
    SetSwatch(target, Swatch(target));
}

void TfmVDBD::SetSwatch(TColorTarget target, TColor color)
{
    m_swatches[size_t(target)] = color;
    // The glyph of the kind over a bar of the colour.
    QPixmap pixmap(QSize(32, 32));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::ButtonText);
    painter.setPen(QPen(ink, 1.2));
    switch (target) {
    case TColorTarget::Font: {
        QFont font = this->font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 16, 12), Qt::AlignCenter, "A");
        break;
    }
    case TColorTarget::Pen:
        painter.drawLine(QPointF(3, 10), QPointF(13, 2));
        break;
    case TColorTarget::Brush:
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRect(QRectF(3.5, 1.5, 9, 9));
        break;
    }
    painter.setPen(QPen(ink, 0.5));
    painter.setBrush(color.ToQColor());
    painter.drawRect(QRectF(1.5, 12, 13, 3.5));
    painter.end();
    ColourAction(target)->setIcon(QIcon(pixmap));
}

bool TfmVDBD::PrintSetup()
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page || !ExecutePrintOptionsDialog(page->PrintOptions(), false, true, false, TDiagramPrinter::Printer()))
        return false;
    TDiagramPrinter::PrinterChanged();
    // New pages start from what was set last.
    dm.PrintOptions() = page->PrintOptions();
    return true;
}

void TfmVDBD::HideProgress()
{
    sbProgress->hide();
    StatusBar->SetPanelText(spText, {});
}

void TfmVDBD::AddError(const QString& text)
{
    if (spErrors->ControlSize() == 0)
        spErrors->SetControlSize(std::max(80, height() / 6));
    tlErrors->Add({text});
}

void TfmVDBD::Compile()
{
    const QString script = [this] {
        const TBusyCursor busy;
        return Host.PendingChangeScript();
    }();
    if (script.trimmed().isEmpty())
        ShowPlainMessage(GetLocalizedText("sNothingToCompile", "There are no pending changes to compile."));
    else if (TfmOraSQLScript* window = OpenSQLScriptWindow({}, true, GetManagerDatabase()))
        window->ReceiveText(script);
}

QString TfmVDBD::ErrorText(int row) const
{
    return tlErrors->Node(row)->Text();
}

void TfmVDBD::ShowSelectionFont()
{
    const TvDBDCustomModelPage* page = dm.CurrentPage();
    const bool selected = page && page->Selection().Count() > 0;
    const quint8 style = selected ? FirstFontStyle(*page) : 0;
    bbBold->setChecked(style & fsBold);
    bbItalic->setChecked(style & fsItalic);
    bbUnderline->setChecked(style & fsUnderline);
    if (!cbFontName->hasFocus()) {
        const QSignalBlocker block(cbFontName);
        const QString name = selected ? CommonFontName(*page) : QString();
        if (cbFontName->currentText() != name)
            cbFontName->setEditText(name);
    }
    if (!cbFontSize->hasFocus()) {
        const QSignalBlocker block(cbFontSize);
        const int size = selected ? CommonFontSize(*page) : 0;
        if (const QString text = size > 0 ? QString::number(size) : QString(); cbFontSize->currentText() != text)
            cbFontSize->setEditText(text);
    }
}

bool TfmVDBD::EditVirtualRelation(QString& name, const QString& startBox, QString& endColumns, const QString& endBox,
                                  QString& startColumns)
{
    const auto columnsOf = [this](const QString& box) {
        QStringList names;
        if (const TvDBDCustomItemsList* found = dm.FindObject(dm.CurrentPage(), box))
            for (const TvDBDCustomItem* row : found->Rows())
                names << row->Name();
        return names;
    };
    const auto split = [](const QString& text) {
        QStringList names;
        for (const QString& name : text.split(',', Qt::SkipEmptyParts))
            names << name.trimmed();
        return names;
    };
    TVirtualRelationSpec spec{
        name, startBox, endBox, columnsOf(startBox), columnsOf(endBox), split(startColumns), split(endColumns)};
    if (!TfmVirtualRelation::Edit(spec))
        return false;
    name = spec.Name;
    startColumns = spec.StartChosen.join(", ");
    endColumns = spec.EndChosen.join(", ");
    return true;
}

void TfmVDBD::ShowZoom()
{
    const QSignalBlocker block(bcbZoom);
    bcbZoom->setCurrentText(QString::number(Main->Zoom()) + '%');
}

void TfmVDBD::ZoomTextChanged(const QString& text)
{
    if (m_changingZoom)
        return;
    m_changingZoom = true;
    const auto end = qScopeGuard([this] { m_changingZoom = false; });
    if (text == bcbZoom->itemText(bcbZoom->count() - 1)) {
        Main->ZoomToFit();
        return;
    }
    bool ok = false;
    const int zoom = text.section('%', 0, 0).trimmed().toInt(&ok);
    if (ok)
        Main->SetZoom(zoom);
    else
        ShowZoom();
}

void TfmVDBD::SetManagerDatabase(TOraDatabase* database)
{
    if (database == GetManagerDatabase())
        return;
    // Asked first: Cancel keeps the diagram with the database it was drawn from.
    if (!LeaveDiagram({}))
        return;
    TfmBaseDBDependTool::SetManagerDatabase(database);
    Host.SetDatabase(GetManagerDatabase());
    NewDiagram();
    ngDatabase->SetCaption(GetLocalizedText("sDatabase", "Database"));
}

void TfmVDBD::DatabaseChanged()
{
    Host.SetDatabase(GetManagerDatabase());
    RefreshObjectList();
}

void TfmVDBD::RefreshObjectList()
{
    const TUndoPause pause(&dm);
    if (m_objectList->Database() != GetManagerDatabase() || m_objectList->KindCount() == 0) {
        m_objectList->ClearKinds();
        m_objectList->AddKind(ObjectKind::Table);
        m_objectList->AddKind(ObjectKind::View);
        m_objectList->SetDatabase(GetManagerDatabase());
    } else
        m_objectList->Fill();
}

void TfmVDBD::ReloadFormSettings()
{
    spErrors->SetControlSize(0);
    TfmBaseDBDependTool::ReloadFormSettings();
    m_objectList->ReadState(FormStorage);
}

void TfmVDBD::SaveWindowState()
{
    m_objectList->WriteState(FormStorage);
    TfmBaseDBDependTool::SaveWindowState();
}

QList<std::pair<ObjectKind, QString>> TfmVDBD::ListableObjects(const QString& schema) const
{
    QList<std::pair<ObjectKind, QString>> objects;
    TOraDatabase* database = GetManagerDatabase();
    if (!database || !database->IsConnected())
        return objects;
    for (const TOraTable& table : database->Get<TOraTables>().EnsureNamesRefreshed())
        if (!table.GetStateFlag() && (schema.isNull() || table.NameSpace() == schema))
            objects.append({ObjectKind::Table, table.NameSpace() + '.' + table.GetName()});
    for (const TOraView& view : database->Get<TOraViews>().EnsureNamesRefreshed())
        if (schema.isNull() || view.NameSpace() == schema)
            objects.append({ObjectKind::View, view.NameSpace() + '.' + view.GetName()});
    return objects;
}

bool TfmVDBD::AcceptsDrag(const QMimeData* data, const QObject* source) const
{
    if (!dm.CurrentPage())
        return false;
    if (source == tlObjects)
        return true;
    TOraDatabase* database = GetManagerDatabase();
    const QList<TExplorerObject> dragged = DraggedObjects(data, source);
    return database && std::any_of(dragged.begin(), dragged.end(), [database](const TExplorerObject& object) {
               return object.Database() == database
                      && (object.Kind == ObjectKind::Table || object.Kind == ObjectKind::View
                          || object.Kind == ObjectKind::Schema);
           });
}

QList<std::pair<ObjectKind, QString>> TfmVDBD::DroppedObjects(const QMimeData* data, const QObject* source) const
{
    if (source == tlObjects)
        return SelectedListObjects();
    QList<std::pair<ObjectKind, QString>> objects;
    TOraDatabase* database = GetManagerDatabase();
    for (const TExplorerObject& object : DraggedObjects(data, source)) {
        if (!database || object.Database() != database)
            continue;
        if (object.Kind == ObjectKind::Table || object.Kind == ObjectKind::View)
            objects.append({object.Kind, object.GetFullName()});
        else if (object.Kind == ObjectKind::Schema)
            objects += ListableObjects(object.Name);
    }
    return objects;
}

QString TfmVDBD::ExtractScript()
{
    QStringList tables, views;
    for (int i = 0; i < dm.PageCount(); ++i)
        for (TvDBDFloatObject* object : dm.Page(i)->TopObjects()) {
            if (!object->IsVisible())
                continue;
            if (auto* table = dynamic_cast<TvDBDTable*>(object))
                tables << table->Name();
            else if (auto* view = dynamic_cast<TvDBDView*>(object))
                views << view->Name();
        }
    for (QStringList* names : {&tables, &views}) {
        names->sort();
        names->removeDuplicates();
    }
    QStringList statements;
    for (const QString& name : tables)
        if (TOraTable* table = Host.FindTable(name))
            statements << table->GetCreateDDL();
    for (const QString& name : views)
        if (TOraView* view = Host.FindView(name))
            statements << view->GetCreateDDL();
    return statements.join("\r\n");
}

void TfmVDBD::ReverseEngineerExecute()
{
    TOraDatabase* database = GetManagerDatabase();
    const std::optional<QStringList> schemas = TfmPrepareReversing::Choose(*database);
    if (!schemas)
        return;
    ReverseEngineer(*schemas);
}

void TfmVDBD::ReverseEngineer(const QStringList& schemas)
{
    TvDBDCustomModelPage* newPage = nullptr;
    if (!dm.CurrentPage() || dm.CurrentPage()->TopObjectCount() > 0) {
        newPage = dm.CreatePage();
        dm.SetCurrentPage(newPage);
    }
    ShowProgress(GetLocalizedText("sExtractingFromDB", "Extracting from database..."), 30);
    // Only Cancel acts while the schemas are read; it ends the command with the diagram as it was.
    frmWaiting->OnCancel = [] {};
    frmWaiting->ShowWaiting();
    ToolBar->setEnabled(false);
    nbNavBar->setEnabled(false);
    const auto end = qScopeGuard([this] {
        frmWaiting->HideWaiting();
        ToolBar->setEnabled(true);
        nbNavBar->setEnabled(true);
        HideProgress();
    });
    const TBusyCursor busy(true);
    const bool done = Host.ReverseEngineer(dm.CurrentPage(), schemas, [this](int done, int total) {
        // Thirty steps over the whole work, as the bar shows them.
        if (total > 0)
            sbProgress->setValue(std::min(30, done * 30 / total));
        QCoreApplication::processEvents();
        return !frmWaiting->Cancelled();
    });
    if (!done && newPage)
        DeletePage(newPage);
    RefreshObjectList();
    Main->viewport()->update();
    Navigator->viewport()->update();
}

void TfmVDBD::AddObjects(const QList<std::pair<ObjectKind, QString>>& objects, QPoint point)
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page)
        return;
    const TBusyCursor busy(true);
    page->ClearSelection();
    dm.SetUndoGroup(true);
    const auto endGroup = qScopeGuard([this] { dm.SetUndoGroup(false); });
    Host.BeginRefreshBatch();
    const auto endBatch = qScopeGuard([this] { Host.EndRefreshBatch(); });
    const TvDBDCustomModelOptions& options = page->Options();
    const auto snap = [&](int x, int step) { return options.SnapToGrid() && step > 0 ? x / step * step : x; };
    QPoint p(snap(point.x(), options.GridXSize()), snap(point.y(), options.GridYSize()));
    for (const auto& [kind, name] : objects) {
        TvDBDBaseTable* box =
            kind == ObjectKind::View ? static_cast<TvDBDBaseTable*>(dm.FindView(page, name)) : dm.FindTable(page, name);
        if (!box) {
            Host.RefreshObjectDetails(name);
            box = kind == ObjectKind::View ? static_cast<TvDBDBaseTable*>(dm.AddView(page, name, p))
                                           : dm.AddTable(page, name, p);
        } else if (!box->IsVisible())
            box->SetVisible(true);
        if (!box)
            continue;
        if (box->GetBasePoint() != p)
            box->SetBasePoint(p);
        page->Select(box);
        const int right = p.x() + box->Width();
        int k = 1;
        while (snap(right + k * 10, options.GridXSize()) - right < 10)
            ++k;
        p.setX(snap(right + k * 10, options.GridXSize()));
    }
}

QList<std::pair<ObjectKind, QString>> TfmVDBD::SelectedListObjects() const
{
    QList<std::pair<ObjectKind, QString>> objects;
    for (const TExplorerObject& object : m_objectList->SelectedObjects())
        objects.append({object.Kind, object.GetFullName()});
    return objects;
}

void TfmVDBD::AddObjectsFromList()
{
    const TRectL visible = Main->GetVisibleRectL();
    AddObjects(SelectedListObjects(), {visible.Left + 20, visible.Top + 20});
}

void TfmVDBD::LocateListObject()
{
    const auto* object = std::any_cast<TExplorerObject>(&tlObjects->FocusedNode()->Data);
    if (!object)
        return;
    const QString name = object->GetFullName();
    if (!dm.LocateObject(name, false))
        ShowPlainMessage(FormatLocalizedText("sCannotFindObjFmt", "Cannot find object '%s' in the diagram", name));
}

int TfmVDBD::SelectedBoxCount() const
{
    std::vector<const TvDBDFloatObject*> boxes;
    auto add = [&](const TvDBDFloatObject* box) {
        if (box && std::find(boxes.begin(), boxes.end(), box) == boxes.end())
            boxes.push_back(box);
    };
    if (dm.CurrentPage())
        for (const TvDBDFloatObject* object : dm.CurrentPage()->Selection()) {
            if (dynamic_cast<const TvDBDBaseTable*>(object))
                add(object);
            else if (dynamic_cast<const TvDBDBaseTable*>(object->Parent()))
                add(object->Parent());
        }
    add(PopupBox());
    return int(boxes.size());
}

void TfmVDBD::UpdatePopupCaptions()
{
    const auto quoted = [](const QString& name) { return '"' + name + '"'; };
    if (TvDBDBaseTable* box = PopupBox()) {
        const int count = SelectedBoxCount();
        const QString name = quoted(box->Name());
        aEditTable->setText(FormatLocalizedText("sEditTable", "Edit Table %s", name));
        aEditView->setText(FormatLocalizedText("sEditView", "Edit View %s", name));
        aDropTable->setText(count == 1 ? FormatLocalizedText("sDropTable", "Drop Table %s", name)
                                       : FormatLocalizedText("sDropSelectedNTables", "Drop %d Selected Tables", count));
        aDropView->setText(count == 1 ? FormatLocalizedText("sDropView", "Drop View %s", name)
                                      : FormatLocalizedText("sDropSelectedNViews", "Drop %d Selected Views", count));
        const QString removeMany = FormatLocalizedText("sHideNObjects", "Remove %d Selected Object", count);
        aRemoveTable->setText(count == 1 ? FormatLocalizedText("sHideTable", "Remove Table %s", name) : removeMany);
        aHideView->setText(count == 1 ? FormatLocalizedText("sHideView", "Remove View %s", name) : removeMany);
        bbHideSubitems->setChecked(box->HideSubItems());
    }
    if (auto* row = dynamic_cast<TvDBDTableAttribute*>(dm.PopupObject.Get())) {
        int rows = 0;
        for (const TvDBDFloatObject* object : dm.CurrentPage()->Selection())
            rows += dynamic_cast<const TvDBDTableAttribute*>(object) != nullptr;
        aEditField->setText(FormatLocalizedText("sEditField", "Edit Field %s...", quoted(row->Name())));
        aDropField->setText(rows <= 1 ? FormatLocalizedText("sDropField", "Drop Field %s", quoted(row->Name()))
                                      : FormatLocalizedText("sDropSelectedNFields", "Drop %d Selected Fields", rows));
    }
    if (auto* relation = dynamic_cast<TvDBDRelation*>(dm.PopupObject.Get())) {
        const QString name = quoted(relation->DisplayName());
        aEditFK->setText(FormatLocalizedText("sEditForeignKey2", "Edit Foreign Key %s", name));
        aDropFK->setText(FormatLocalizedText("sDropForeignKey", "Drop Foreign Key %s", name));
    }
}

TvDBDBaseTable* TfmVDBD::PopupBox() const
{
    TvDBDFloatObject* object = dm.PopupObject;
    while (object && !dynamic_cast<TvDBDBaseTable*>(object))
        object = object->Parent();
    return static_cast<TvDBDBaseTable*>(object);
}

void TfmVDBD::EditBox(const QString& name, ObjectKind kind)
{
    const TExplorerObject object(GetManagerDatabase(), kind, ExtractNamePart(name), ExtractQualifierPart(name));
    if (ClassFactory().CanOpenEditor(kind))
        ClassFactory().OpenEditor(object);
}

void TfmVDBD::EditPart(const QString& table, ObjectKind kind, const QString& name)
{
    const QString owner = ExtractQualifierPart(table);
    TExplorerObject object(GetManagerDatabase(), kind, name, owner);
    object.SetParent(ObjectKind::Table, ExtractNamePart(table), owner);
    if (ClassFactory().CanOpenEditor(kind))
        ClassFactory().OpenEditor(object);
}

void TfmVDBD::ReportTableChange(const QString& table, CollectionKind part)
{
    TObjectChange change;
    change.Object =
        TObjectKey(GetManagerDatabase(), ObjectKind::Table, ExtractNamePart(table), ExtractQualifierPart(table));
    change.SubKind = part;
    change.Sender = this;
    Explorer().ScheduleObjectRefresh(change);
    WindowsManager().BroadcastObjectChange(change);
}

void TfmVDBD::DropBoxes(CollectionKind kind, const std::vector<TvDBDBaseTable*>& boxes, bool& refresh)
{
    refresh = true;
    try {
        if (Host.DropObjects(kind, boxes))
            Explorer().RefreshObjectKind(kind, *GetManagerDatabase());
    } catch (const ETransactionRollback&) {
        return;
    }
    RefreshObjectList();
}

void TfmVDBD::ObjectChanged(const TObjectChange& change)
{
    TfmBaseDBDependTool::ObjectChanged(change);
    if (change.Database() != GetManagerDatabase())
        return;
    const CollectionKind kind = change.Kind();
    if (!BoxKindOf(kind))
        return;
    const QString name = change.Object.GetFullName();
    FollowObjectChange(kind, name, change.OldName.isEmpty() ? name : change.Object.Owner + '.' + change.OldName);
    RefreshObjectList();
}

void TfmVDBD::FollowObjectChange(CollectionKind kind, const QString& name, const QString& oldName)
{
    const TBoxKind* boxKind = BoxKindOf(kind);
    if (!boxKind)
        return;
    for (int i = 0; i < dm.PageCount(); ++i) {
        TvDBDBaseTable* box = boxKind->Find(dm, dm.Page(i), oldName);
        if (!box)
            continue;
        // A table goes when the model no longer finds it; another object when its collection no longer holds it.
        const bool exists = kind == CollectionKind::Tables ? dm.TableExists(name) : Host.HoldsObject(kind, name);
        if (!exists) {
            TvDBDFloatObject::Free(box);
            continue;
        }
        if (oldName != name)
            box->SetName(name);
        box->RefreshAll();
    }
}

bool TfmVDBD::FormCloseQuery()
{
    if (!TfmBaseDBDependTool::FormCloseQuery())
        return false;
    if (!LeaveDiagram({}))
        return false;
    m_savedSnapshot = Snapshot();
    return true;
}

void TfmVDBD::ShowIncrementalSearch(bool shown)
{
    bbIncSearch->setChecked(shown);
    if (shown == teIncSearch->isVisible())
        return;
    if (shown) {
        teIncSearch->clear();
        teIncSearch->setPalette(QApplication::palette());
        teIncSearch->show();
        StatusBar->SetPanelText(spText, GetLocalizedText("sIncSearch", "Incremental Search:"));
        teIncSearch->setFocus();
        return;
    }
    teIncSearch->hide();
    StatusBar->SetPanelText(spText, {});
    if (isVisible())
        Main->setFocus();
}

bool TfmVDBD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == teIncSearch && !IsDestroying()
        && ((event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            || event->type() == QEvent::FocusOut)) {
        ShowIncrementalSearch(false);
        return event->type() == QEvent::KeyPress;
    }
    const bool dragEvent =
        event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    if (dragEvent && !IsDestroying()
        && std::find(m_dropTargets.begin(), m_dropTargets.end(), watched) != m_dropTargets.end()) {
        auto* drop = static_cast<QDropEvent*>(event);
        const bool accepted = AcceptsDrag(drop->mimeData(), drop->source());
        drop->setAccepted(accepted);
        if (accepted)
            drop->acceptProposedAction();
        if (accepted && event->type() == QEvent::Drop) {
            const TvDBDesignWindow* view = watched == Main->viewport() ? Main : Navigator;
            AddObjects(DroppedObjects(drop->mimeData(), drop->source()),
                       view->Scaling().ToLogical(drop->position().toPoint()));
        }
        return true;
    }
    if (watched == m_navigatorViewport && !IsDestroying()) {
        if (event->type() == QEvent::Paint) {
            // The frame of the main view goes over the picture, so the picture is painted first.
            m_navigatorViewport->removeEventFilter(this);
            QApplication::sendEvent(watched, event);
            m_navigatorViewport->installEventFilter(this);
            PaintNavigatorFrame();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && Navigator->Mode() == TvDBDesignWindow::dmIdle) {
            // The point clicked becomes the middle of the main view.
            const QPoint point = Navigator->Scaling().ToLogical(static_cast<QMouseEvent*>(event)->position().toPoint());
            const TvDBDScalingSystem scaling = Main->Scaling();
            Main->SetXOrg(scaling.Scale(point.x()) - Main->viewport()->width() / 2);
            Main->SetYOrg(scaling.Scale(point.y()) - Main->viewport()->height() / 2);
            Main->setFocus();
        }
    }
    return TfmBaseDBDependTool::eventFilter(watched, event);
}

void TfmVDBD::ShowPageSwitches()
{
    if (!dm.CurrentPage())
        return;
    const TvDBDModelOptions& options = TvDBDModel::OptionsOf(dm.CurrentPage());
    for (const auto& [action, on] : {std::pair{bbDrawGrid, options.DrawGrid()},
                                     {bbSnapToGrid, options.SnapToGrid()},
                                     {bbPKFirst, options.DrawPKFirst()},
                                     {bbDrawEntriesIcons, options.ShowEntIcons()},
                                     {bbDrawAttriIcons, options.ShowAttrIcons()},
                                     {bbShowOnlyNames, options.ShowOnlyNames()},
                                     {bbDrawFKNames, options.DrawFKNames()}})
        action->setChecked(on);
}

void TfmVDBD::PaintNavigatorFrame()
{
    if (!dm.CurrentPage())
        return;
    const TRectL visible = Main->GetVisibleRectL();
    const TvDBDScalingSystem scaling = Navigator->Scaling();
    QPainter painter(Navigator->viewport());
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRect(scaling.ToDevice({visible.Left, visible.Top}), scaling.ToDevice({visible.Right, visible.Bottom})));
}

} // namespace quillon
