/*
 * Gives the designer window's commands their conditions and handlers, tying the toolbars, menus,
 * tabs and canvas to the diagram model `dm`. The conditions read the model when they are called:
 * its current page, the selection, and `PopupObject`, from which `PopupBox` finds the box that a
 * menu is about. Several handlers use a page or box without testing it and rely on the command's
 * condition for that, so the two must change together. The menu captions come from the same pop-up
 * object and selection. While the window is busy, the last update handler disables whatever the
 * conditions left enabled.
 */
#include "designer/window/designer_window.h"

#include "controls/core/busy_cursor.h"
#include "designer/model/adders.h"
#include "designer/model/boxes.h"
#include "designer/model/designer_options.h"
#include "designer/model/model_page.h"
#include "designer/model/relations.h"
#include "designer/window/designer_routes.h"
#include "designer/window/print_preview.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/tables/table.h"
#include "server/class_factory.h"
#include "server/explorer_object.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/script/script_window.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>

namespace quillon {
void TfmVDBD::ConnectCommands()
{
    // The small conditions defined here are captured by value wherever they are reused, because
    // the handlers outlive this call and a reference to a local would dangle.
    const auto hasPage = [this] { return dm.CurrentPage() != nullptr; };
    const auto pageHasObjects = [this] { return dm.CurrentPage() && dm.CurrentPage()->TopObjectCount() > 0; };
    // A window can be without a database, so that is tested before the connection is asked for.
    const auto connected = [this] { return GetManagerDatabase() && GetManagerDatabase()->IsConnected(); };
    EnableWhen({aSaveAsImage, aPrintSetup, aPrintPage, aPrintPreview, bbZoomIn, bbZoomOut, bbZoomAll, sbZoomSelected},
               hasPage);
    EnableWhen(aPrintAll, [this] { return dm.PageCount() > 0; });
    EnableWhen({aArrangeObjects, aSelectAll, aSelectHeaders, aSelectAllFields}, pageHasObjects);
    // Makes a condition that needs at least so many selected boxes. With one box selected
    // `boxes(2)` is false; with two it is true while `boxes(3)` is still false.
    const auto boxes = [this](size_t least) {
        return [this, least] { return dm.CurrentPage() && SelectedBoxes(*dm.CurrentPage()).size() >= least; };
    };
    // Aligning needs a second box to line up with.
    EnableWhen(
        {bbAlignLeftEdges, bbAlignRightEdges, bbAlignTops, bbAlignBottoms, bbAlignHorzCenters, bbAlignVertCenters},
        boxes(2));
    // Spacing equally compares gaps, and it takes three boxes to have two of them.
    EnableWhen({bbHorzSpaceEqually, bbVertSpaceEqually}, boxes(3));
    EnableWhen({bbDrawGrid, bbSnapToGrid, bbPKFirst, bbDrawEntriesIcons, bbDrawAttriIcons, bbShowOnlyNames,
                bbDrawFKNames, sbAddNo, sbAddComment, sbAddVirtualRel},
               hasPage);
    // Whether a creation tool is shown depends on what the class factory can create; whether it is
    // enabled is a separate condition on the page and the connection.
    ShowWhen(sbAddIdRel, [] { return ClassFactory().CanCreateObject(ObjectKind::ForeignKey); });
    ShowWhen(sbAddTable, [] { return ClassFactory().CanCreateObject(ObjectKind::Table); });
    ShowWhen(sbAddView, [] { return ClassFactory().CanCreateObject(ObjectKind::View); });
    EnableWhen({sbAddTable, sbAddView}, [hasPage, connected] { return hasPage() && connected(); });
    // The model takes ownership of the adder through the `unique_ptr`, so each use of the tool
    // hands it a new one. The adder is set before the canvas changes its mode.
    WhenExecuted(sbAddTable, [this] {
        dm.SetAdder(std::make_unique<TvDBDTableAdder>(&dm));
        Main->SetMode(TvDBDesignWindow::dmCreateTable);
    });
    WhenExecuted(sbAddView, [this] { dm.SetAdder(std::make_unique<TvDBDViewAdder>(&dm)); });
    EnableWhen(sbAddIdRel, [hasPage, connected] { return hasPage() && connected(); });
    EnableWhen({aReverseEngineer, aRefresh}, connected);
    EnableWhen(aUndo, [this] { return dm.CanUndo(); });
    EnableWhen(aRedo, [this] { return dm.CanRedo(); });
    // They act on the page whose tab was under the mouse when the tabs' pop-up last opened, and on no other.
    EnableWhen({aDeletePage, aRenamePage}, [this] { return m_menuPage != nullptr; });
    // The handlers of Edit Table and New Table call `PopupBox()` without a null test, so these
    // conditions are what protects them.
    EnableWhen({aEditTable, aDropTable, aRemoveTable}, [this] { return PopupBox() != nullptr; });
    // The pointer form of `any_cast` gives null for a node that carries another type instead of
    // throwing, so such a node simply leaves the command disabled.
    EnableWhen(aLocateObject, [this] {
        return dm.CurrentPage() && tlObjects->FocusedNode()
               && std::any_cast<TExplorerObject>(&tlObjects->FocusedNode()->Data) != nullptr;
    });
    EnableWhen(aAddNewObjects, [this] { return !tlObjects->SelectedNodes().empty() && dm.CurrentPage(); });
    WhenExecuted(aAddNewObjects, [this] { AddObjectsFromList(); });
    EnableWhen({aCopyMessage}, [this] { return tlErrors->FocusedNode() != nullptr; });
    EnableWhen({aClearErrors, aCopyAllMessages}, [this] { return tlErrors->Count() > 0; });

    // The empty name stands for leaving without opening another file. When the user cancels, the
    // current diagram stays as it is.
    WhenExecuted(aNewDiagram, [this] {
        if (LeaveDiagram({}))
            NewDiagram();
    });
    WhenExecuted(aOpenDiagram, [this] { OpenDiagram(); });
    WhenExecuted(aSaveDiagram, [this] { SaveDiagram(); });
    WhenExecuted(aSaveAs, [this] { SaveDiagramAs(); });
    WhenExecuted(aSaveAsImage, [this] { SaveAsPicture(); });
    WhenExecuted(aPrintPage, [this] { PrintCurrentPage(); });
    WhenExecuted(aPrintAll, [this] { PrintAll(); });
    WhenExecuted(aPrintPreview, [this] { ShowDesignerPrintPreview(dm.CurrentPage()); });
    WhenExecuted(aPrintSetup, [this] { PrintSetup(); });
    // `CurrentPage()` is used untested because the command is enabled only for a page with
    // objects.
    WhenExecuted(aArrangeObjects, [this] {
        const TBusyCursor busy;
        dm.CurrentPage()->Arrange(nullptr);
    });
    WhenExecuted(aReverseEngineer, [this] { ReverseEngineerExecute(); });
    EnableWhen(aExtract, [pageHasObjects, connected] { return pageHasObjects() && connected(); });
    WhenExecuted(aExtract, [this] {
        // The lambda is called on the spot to limit the life of the busy cursor to the building of
        // the script; it is gone before the script window opens.
        const QString script = [this] {
            const TBusyCursor busy(true);
            return ExtractScript();
        }();
        if (TfmOraSQLScript* window = OpenSQLScriptWindow({}, true, GetManagerDatabase()))
            window->ReceiveText(script);
    });
    // The route is a callable that may be unset. The command is hidden then, and the handler
    // relies on that when it calls the route for a page.
    ShowWhen(aShowPageOptions, [] { return bool(routes::designer::ShowPageOptions); });
    // Without a page it shows the environment's options of the designer, from which new pages start.
    WhenExecuted(aShowPageOptions, [this] {
        if (dm.CurrentPage())
            routes::designer::ShowPageOptions(dm);
        else if (routes::ShowEnvironmentOptions)
            routes::ShowEnvironmentOptions(KindCode(GetObjectKind()));
    });
    // The guards unwind in reverse order, also on an exception: the undo pause ends first, then
    // the refresh batch, then the model update. The batch therefore closes while the model's
    // update is still open. The undo pause is declared after the page was refreshed, so it covers
    // the filling of the list alone.
    WhenExecuted(aRefresh, [this] {
        RefreshObjectList();
        const TBusyCursor busy;
        dm.BeginUpdate();
        const auto end = qScopeGuard([this] { dm.EndUpdate(); });
        Host.BeginRefreshBatch();
        const auto endBatch = qScopeGuard([this] { Host.EndRefreshBatch(); });
        dm.RefreshCurrentPage();
        // The list reads its names again from the database, expired or not.
        const TUndoPause pause(&dm);
        m_objectList->Fill(true);
    });
    WhenExecuted(aNewPage, [this] { AddNewPage(); });
    WhenExecuted(aDeletePage, [this] {
        if (TvDBDCustomModelPage* page = PageToName())
            DeletePage(page);
    });
    // A new page follows at once, so the diagram is not left without one.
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
    // Both zoom commands move in steps of 20: zooming in from 100 asks for 120, and zooming out
    // from there asks for 100 again.
    WhenExecuted(bbZoomIn, [this] { Main->SetZoom(Main->Zoom() + 20); });
    WhenExecuted(bbZoomOut, [this] { Main->SetZoom(Main->Zoom() - 20); });
    // After fitting, both zoom boxes show their last entry. Their signals are blocked meanwhile,
    // since `currentTextChanged` also fires on changes made by code and would send the entry's
    // text to `ZoomTextChanged` as if the user had chosen it.
    WhenExecuted(bbZoomAll, [this] {
        Main->ZoomToFit();
        for (QComboBox* zooms : {bcbZoom, bcbMenuZoom}) {
            const QSignalBlocker block(zooms);
            zooms->setCurrentIndex(zooms->count() - 1);
        }
    });
    // Select All and Select All Headers share one function and differ in the flag alone.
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
    // The table is local to this call, so each handler keeps its own copy of the alignment.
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
    // The table's lambdas capture nothing and convert to plain function pointers, so the copy in
    // each handler stays valid once the table is gone. The signal is `triggered`, not `toggled`:
    // setting a check mark from code does not emit it, so showing a page's options on the switches
    // does not write them back.
    for (const auto& [action, set] : switches)
        When(action, &QAction::triggered, [this, set](bool on) {
            set(TvDBDModel::OptionsOf(dm.CurrentPage()), on);
            Main->viewport()->update();
        });
    // Select is the absence of a creation tool: a null adder replaces the one that was set.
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
    // The window starts with no creation tool in use, and the button has to show that.
    sbAddNo->setChecked(true);
    When(pmPage, &QMenu::aboutToShow, [this] { ShowPageSwitches(); });
    // The shortcut's context limits the key to the canvas and its children, so Delete pressed in a
    // control outside them keeps its own meaning. It removes the selection by the same call as
    // Remove Table, without a question here.
    auto* removeKey = new QShortcut(QKeySequence::Delete, Main, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    When(removeKey, &QShortcut::activated, [this] {
        if (dm.CurrentPage())
            dm.RemoveSelectedFromDiagram();
    });
    // A `dynamic_cast` of null gives null, so a menu opened on nothing and one opened on another
    // kind of object both read as no row.
    const auto popupRow = [this] { return dynamic_cast<TvDBDTableAttribute*>(dm.PopupObject.Get()); };
    const auto popupRelation = [this] { return dynamic_cast<TvDBDRelation*>(dm.PopupObject.Get()); };
    // The columns of an object table come from its type, so its rows can be neither added, edited nor dropped.
    const auto focusedRow = [this] {
        return dm.CurrentPage() ? dynamic_cast<TvDBDTableAttribute*>(dm.CurrentPage()->FocusedObject()) : nullptr;
    };
    // Goes from the focused row to its box and from there by name to the table that the host
    // knows. Where a step finds nothing the answer is false, which leaves the field commands to
    // their other conditions.
    const auto ofObjectTable = [this, focusedRow] {
        const TvDBDTableAttribute* row = focusedRow();
        const TOraTable* table = row && row->Owner() ? Host.FindTable(row->Owner()->Name()) : nullptr;
        return table && table->TableKind == TTableKind{.ObjectTable = true};
    };
    EnableWhen({aEditField, aDropField}, [popupRow, ofObjectTable] { return popupRow() && !ofObjectTable(); });
    ShowWhen(aEditField, [focusedRow] { return focusedRow() != nullptr; });
    // One selected column or table is enough to show the command, whatever else is selected with
    // it.
    ShowWhen(aNewField, [this] {
        if (!dm.CurrentPage() || !ClassFactory().CanCreateObject(ObjectKind::Field))
            return false;
        const auto& selection = dm.CurrentPage()->Selection();
        return std::any_of(selection.begin(), selection.end(), [](const TvDBDFloatObject* object) {
            return dynamic_cast<const TvDBDTableAttribute*>(object) || dynamic_cast<const TvDBDTable*>(object);
        });
    });
    // The cast to `TvDBDTable` turns view boxes away, and the `static_cast` in the handler below
    // depends on it.
    EnableWhen(aNewField,
               [this, ofObjectTable] { return dynamic_cast<TvDBDTable*>(PopupBox()) != nullptr && !ofObjectTable(); });
    WhenExecuted(aNewField, [this] {
        const TUndoPause pause(&dm);
        dm.DoAddTableColumn(static_cast<TvDBDTable*>(PopupBox()));
    });
    // The foreign key handlers take the relation from the same pop-up object, so it is this
    // condition that keeps them from getting null.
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
    // The pen has a condition of its own: a selection is not enough, it must also be one that
    // takes a pen colour.
    EnableWhen(bbPenColour, [this] { return dm.CurrentPage() && SelectionTakesPen(*dm.CurrentPage()); });
    EnableWhen({cbFontName, cbFontSize, bbBold, bbItalic, bbUnderline},
               [this] { return dm.CurrentPage() && dm.CurrentPage()->Selection().Count() > 0; });
    // `activated` fires when the user picks a font and not when code changes the box, so showing
    // the selection's font does not apply it again.
    When(cbFontName, &QFontComboBox::activated, [this] {
        if (dm.CurrentPage())
            SetSelectionFontName(*dm.CurrentPage(), cbFontName->currentText());
    });
    // `editingFinished` also fires when the focus merely leaves the field, and Enter can bring
    // both signals. Comparing with the size that the selection has avoids a needless change: with
    // 10 shown and 10 in use nothing happens; after 12 is typed the first signal applies it and a
    // second one finds 12 equal to 12.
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
        // `command` is copied into the returned handler, since the parameter is a reference to a
        // temporary that ends with this call.
        return [this, command] {
            if (TvDBDBaseTable* box = PopupBox(); box && dm.CurrentPage())
                dm.CurrentPage()->Select(box);
            command();
        };
    };
    // Table and view commands run the same two model calls, so what is affected follows from the
    // selection and not from which of the commands was used. Drop and Remove differ in the call:
    // one drops the objects, the other takes them out of the diagram.
    WhenExecuted(aDropTable, withPopupBox([this] { dm.DropSelectedObjects(); }));
    WhenExecuted(aDropView, withPopupBox([this] { dm.DropSelectedObjects(); }));
    WhenExecuted(aRemoveTable, withPopupBox([this] { dm.RemoveSelectedFromDiagram(); }));
    WhenExecuted(aHideView, withPopupBox([this] { dm.RemoveSelectedFromDiagram(); }));
    WhenExecuted(aEditField, [this, popupRow] { dm.DoEditTableColumn(popupRow()); });
    // Unlike Edit Field, this passes no row: the model itself determines the columns, which can be
    // several.
    WhenExecuted(aDropField, [this] { dm.DoDropTableColumns(); });
    WhenExecuted(aEditFK, [this, popupRelation] { dm.DoEditRelation(popupRelation()); });
    WhenExecuted(aDropFK, [this, popupRelation] {
        TvDBDRelation* relation = popupRelation();
        if (ConfirmYesNo(FormatLocalizedText("sAreYouSureDropObj", "Are you sure to drop %s %s?",
                                             GetLocalizedText("sForeignKey", "Foreign Key"), relation->DisplayName())))
            dm.DoDropRelation(relation);
    });
    // The change hook is called before the switch, while the box still has its old state. Both
    // calls lie within one undo group, which the guard closes on an exception too.
    When(bbHideSubitems, &QAction::triggered, [this](bool on) {
        dm.SetUndoGroup(true);
        const auto end = qScopeGuard([this] { dm.SetUndoGroup(false); });
        PopupBox()->CallChangeHook();
        PopupBox()->SetHideSubItems(on);
    });
    // A page of another type gives a count of 0 and nothing is reset. One selected object is reset
    // without a question; from two on the user confirms first.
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
    WhenExecuted(sbZoomSelected, [this] {
        Main->StartZoomRect();
        // The click has already toggled the button, so its check mark is set again from the mode
        // that the canvas is really in.
        sbZoomSelected->setChecked(Main->Mode() == TvDBDesignWindow::dmZoomRect);
    });
    WhenExecuted(aLocateObject, [this] { LocateListObject(); });
    EnableWhen(bbIncSearch, hasPage);
    When(bbIncSearch, &QAction::triggered, [this](bool on) { ShowIncrementalSearch(on); });
    // Empty text counts as found, so clearing the field brings back the normal colour instead of
    // red. `textEdited` reacts to the user's typing and not to text set by code.
    When(teIncSearch, &QLineEdit::textEdited, [this](const QString& text) {
        const bool found = text.isEmpty() || dm.LocateObject(text, false);
        QPalette palette = teIncSearch->palette();
        palette.setColor(QPalette::Text, found ? QApplication::palette().color(QPalette::Text) : QColor(Qt::red));
        teIncSearch->setPalette(palette);
    });
    // A change of mode ends the incremental search. When the canvas returns to idle, Select is
    // checked again and the hint of the finished tool is cleared.
    When(Main, &TvDBDesignWindow::ModeChanged, [this] {
        ShowIncrementalSearch(false);
        sbZoomSelected->setChecked(Main->Mode() == TvDBDesignWindow::dmZoomRect);
        if (Main->Mode() == TvDBDesignWindow::dmIdle) {
            sbAddNo->setChecked(true);
            StatusBar->SetPanelText(spHint, {});
        }
    });
    WhenExecuted(aClearErrors, [this] { tlErrors->Clear(); });
    WhenExecuted(aCopyMessage, [this] { QApplication::clipboard()->setText(tlErrors->FocusedNode()->Text()); });
    WhenExecuted(aCopyAllMessages, [this] { QApplication::clipboard()->setText(tlErrors->Texts().join('\n')); });

    // The bar reports index -1 when its last tab goes, so the page may be null. Comparing with the
    // current page stops the round trip when the tab changed because the model had already changed
    // its page.
    When(tcPages, &QTabBar::currentChanged, [this](int index) {
        if (TvDBDCustomModelPage* page = TabPage(index); page && page != dm.CurrentPage())
            dm.SetCurrentPage(page);
    });
    // The tab has already moved when the signal arrives, and the model follows: a tab dragged from
    // place 0 to place 2 gives `MovePage(0, 2)`. Signals of the bar are blocked so that a change
    // the model causes in the tabs does not come back here.
    When(tcPages, &QTabBar::tabMoved, [this](int from, int to) {
        const QSignalBlocker block(tcPages);
        dm.MovePage(from, to);
    });
    // The order matters: the conditions of Delete Page and Rename Page read `m_menuPage`, so it is
    // set first, then the actions are updated, then the menu opens. Beside the tabs `tabAt` gives
    // -1, the page becomes null and both commands are disabled.
    When(tcPages, &QWidget::customContextMenuRequested, [this](QPoint point) {
        const int index = tcPages->tabAt(point);
        m_menuPage = index >= 0 ? TabPage(index) : nullptr;
        Actions()->Update();
        pmPages->popup(tcPages->mapToGlobal(point));
    });
    When(Main, &TvDBDesignWindow::ZoomChanged, [this] {
        ShowZoom();
        Navigator->viewport()->update();
    });
    // The overview is repainted when the canvas scrolls as well as when it zooms, since either
    // changes the part of the page that is visible.
    When(Main, &TvDBDesignWindow::OrgChanged, [this] { Navigator->viewport()->update(); });
    for (QComboBox* zooms : {bcbZoom, bcbMenuZoom})
        When(zooms, &QComboBox::currentTextChanged, [this](const QString& text) { ZoomTextChanged(text); });
    When(tlObjects, &TTreeList::NodeActivated, [this] { AddFocusedListObject(); });
    // Undo and Redo show there only while they can act, and the group goes when nothing of it is shown.
    Actions()->OnUpdate.Subscribe([this] { UpdateNavBarGroupActions(ngGeneral); });
    // Last of the update handlers: while the window is busy no command acts, from a bar, a menu or a key.
    Actions()->OnUpdate.Subscribe([this] {
        // This must stay the last subscription, since a handler after it could enable a command
        // again.
        if (!Busy())
            return;
        for (TAction* action : Actions()->Actions())
            if (action->isEnabled()) {
                // A later update can enable the same command again, so it is disabled each time
                // but recorded once. The list holds only commands that were enabled, so those that
                // were disabled for other reasons do not get into it.
                action->setEnabled(false);
                if (!m_disabledActions.contains(action))
                    m_disabledActions.append(action);
            }
    });
}

// Collects distinct boxes by address, so a box counts once however many of its rows are selected.
// With box A and two rows of box B selected and the menu opened on B, the result is 2.
int TfmVDBD::SelectedBoxCount() const
{
    std::vector<const TvDBDFloatObject*> boxes;
    // Null is let through to here because `PopupBox` may find no box.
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
    // The menu can open on a box that is not selected; it is counted because the drop and remove
    // commands select it before they run.
    add(PopupBox());
    return int(boxes.size());
}

// Works in three independent parts. A menu on a row runs the first two, because `PopupBox` climbs
// from the row to its box. Table and view captions are both set whatever the box is, so either
// menu can be shown afterwards.
void TfmVDBD::UpdatePopupCaptions()
{
    const auto quoted = [](const QString& name) { return '"' + name + '"'; };
    if (TvDBDBaseTable* box = PopupBox()) {
        // At least 1 here, since the box of the menu is counted itself; the plural captions
        // therefore start at 2.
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
        // Setting the check mark from code does not emit `triggered`, so the box is not changed by
        // showing its state.
        bbHideSubitems->setChecked(box->HideSubItems());
    }
    if (auto* row = dynamic_cast<TvDBDTableAttribute*>(dm.PopupObject.Get())) {
        // Counts the selected rows without adding the row of the menu. It can be 0 when that row
        // is not selected, which is why the caption with the row's name covers 0 as well as 1.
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

// Climbs from the object under the menu through its parents to the nearest table or view box, so a
// click on a column finds the table it stands in. Gives null when there is no pop-up object or
// none of its parents is a box, as can be with a relation.
TvDBDBaseTable* TfmVDBD::PopupBox() const
{
    TvDBDFloatObject* object = dm.PopupObject;
    while (object && !dynamic_cast<TvDBDBaseTable*>(object))
        object = object->Parent();
    // The loop ends on a box or on null, so the unchecked cast holds in both cases.
    return static_cast<TvDBDBaseTable*>(object);
}

} // namespace quillon
