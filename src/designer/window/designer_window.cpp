/*
 * Builds the designer window around one diagram model shown by two views, Main and Navigator, with
 * Host answering the model from the current database. The constructor sets options, views, layout,
 * bars and menus, then connects the model and the commands, and calls NewDiagram last. A change of
 * database and the closing of the window both ask LeaveDiagram first, and a refusal leaves the
 * diagram in place. One event filter serves the search box and both viewports: it ends the search,
 * takes dropped objects, and lets the navigator steer the main view. The destructor ends the
 * compile thread before it takes the views apart.
 */
#include "designer/window/designer_window.h"

#include "controls/bars/bar_links.h"
#include "controls/bars/bar_manager.h"
#include "controls/core/guard.h"
#include "designer/model/designer_options.h"
#include "designer/model/environment_options.h"
#include "designer/window/compile_thread.h"
#include "foundation/escapes.h"
#include "foundation/localized_text.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace quillon {
namespace {

constexpr int HelpContext = 9120;
/// The window's settings and bars are stored under this name.
const QString StorageSection = QStringLiteral("VisualDD_50");

} // namespace

TfmVDBD::TfmVDBD() : frmWaiting(CreateFrame<TWaitingFrame>(true, Main))
{
    SetHelpContext(this, HelpContext);
    SetObjectName(GetLocalizedText("sVisualDD", "Visual Database Designer"));
    dm.Options().SetStandardIcons();
    AssignFromEnvironment(dm.Options(), GetOraAppSettings().GetVDDOptions());
    dm.Options().SetHideSelection(true);
    // Each enumerator is a bit position, so a further kind joins the set as 1 shifted by it, not
    // by its plain value. The shift binds tighter than the bar, so no brackets are needed.
    dm.StoredStyleTypes =
        1 << vdbdPage | 1 << vdbdRelation | 1 << vdbdTable | 1 << vdbdSelected | 1 << vdbdField | 1 << vdbdComment;
    // Only the pointers are handed over here; the menus get their items further down.
    dm.TablePopupMenu = pmTable;
    dm.FieldPopupMenu = pmField;
    dm.RelationPopupMenu = pmRelation;
    dm.VirtualRelationPopupMenu = pmVirtualRelation;
    dm.ViewPopupMenu = pmView;
    dm.PagePopupMenu = pmPage;

    // The views share the model but each has a zoom of its own. The lower limit of 10 here is also
    // the first entry of the zoom lists below.
    Main->SetZoomMin(10);
    Main->SetModel(&dm);
    Navigator->SetZoomMax(50);
    Navigator->SetModel(&dm);
    Navigator->DefZoom = 20;
    Navigator->setMinimumHeight(140);
    // Kept so that the event filter can tell the navigator's events by comparing pointers.
    m_navigatorViewport = Navigator->viewport();
    tcPages->setShape(QTabBar::RoundedSouth);
    tcPages->setDocumentMode(true);
    // Each tab as wide as its name, so that the strip beside them takes the pop-up for no page.
    tcPages->setExpanding(false);
    tcPages->setMovable(true);
    // Under this policy Qt only emits a signal for the request, so the menu appears only if a
    // handler connected to that signal shows it.
    tcPages->setContextMenuPolicy(Qt::CustomContextMenu);
    tlErrors->SetColumns({{"tcErrors", "Errors"}});
    tlErrors->SetReadOnly(true);
    tlErrors->SetPopupMenu(pmErrors);
    tlObjects->SetColumns({{"tcObject", "Objects"}});
    // The object list's rows can be dropped onto either view of the diagram.
    for (TvDBDesignWindow* view : {Main, Navigator}) {
        // Mouse and drag events arrive at the viewport and not at the view around it, so both the
        // drop flag and the filter belong there.
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
        m_dropTargets.push_back(view->viewport());
    }
    // The tool bar's and the page menu's lists of zooms, which show the same.
    for (QComboBox* zooms : {bcbZoom, bcbMenuZoom}) {
        // The last entry is words, not a percentage, so whoever reads the text of these boxes has
        // to treat it apart from the numbers.
        zooms->addItems({"10%", "25%", "50%", "75%", "100%", "200%", "500%", "750%", "1000%", "Fit model"});
        zooms->setCurrentText("100%");
        zooms->setMinimumContentsLength(6);
    }

    Lay(paClient, Flush{Column{Grow{Panes{spErrors, {Grow{Column{Grow{Main}, tcPages}}, tlErrors}}}, StatusBar}});
    spErrors->SetControl(tlErrors, 0);
    StatusBar->SetPanels({210, 80, 200, 100});
    StatusBar->SetPanelControl(spProgress, sbProgress);
    StatusBar->SetPanelControl(spSearch, teIncSearch);
    // Both controls already sit in their status bar panels and stay hidden until they are needed.
    sbProgress->hide();
    teIncSearch->hide();
    // Lets the event filter see Escape and the loss of focus, which both end the search.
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
    // The position is worked out anew for each action, because each insertion moves aDefaultSize
    // on by one. With aDefaultSize at 3, Undo goes in at 3 and Redo at 4, so the listed order is
    // kept in front of it.
    for (QAction* action : {aUndo, aRedo, aRefresh, aPrintSetup, aPrintPage, aPrintAll, aPrintPreview})
        AddNavItem(ngGeneral, action, int(ngGeneral->Items().indexOf(ngGeneral->ItemOf(aDefaultSize))));
    AddNavItem(ngGeneral, aShowPageOptions);
    // Save drops Save As down.
    auto* saveMenu = new QMenu(buSave);
    saveMenu->addAction(aSaveAs);
    buSave->setDefaultAction(aSaveDiagram);
    buSave->setMenu(saveMenu);
    buSave->setPopupMode(QToolButton::MenuButtonPopup);
    buSave->setAutoRaise(true);
    // After the database list: Undo and Redo, the files, the picture and the search, zoom, printing, the work with
    // the database, and what sets the page up.
    const auto addGroup = [this](std::initializer_list<TBarItem> items) {
        // The exchange hands over true for the first item and false for the rest, so only the
        // first one opens a group: for Undo and Redo that is Undo. The index is asked for at each
        // insertion, as the links before it grow.
        bool first = true;
        for (const TBarItem& item : items)
            ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), item, std::exchange(first, false));
    };
    addGroup({aUndo, aRedo});
    addGroup({aNewDiagram, aOpenDiagram, TBarItem(buSave)});
    addGroup({aSaveAsImage, bbIncSearch});
    addGroup({bbZoomIn, bbZoomOut, sbZoomSelected, bbZoomAll});
    addGroup({aPrintSetup});
    addGroup({aPrintPage, aPrintPreview});
    addGroup({aArrangeObjects, aExtract, aReverseEngineer, aCompile});
    addGroup({aShowPageOptions, aRefresh, TBarItem(bcbZoom)});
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
    // Accepts up to four digits, so sizes outside the list can be typed. An empty text and zero
    // pass as well, and code that reads the size has to expect them.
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
    // Here the font items and the virtual relation tool stay on their bars and menus but never show. The fonts and
    // virtual relations that a diagram file carries are still drawn, and a virtual relation keeps its pop-up.
    for (TBarItem hidden : {TBarItem(cbFontName), TBarItem(cbFontSize), TBarItem(bbBold), TBarItem(bbItalic),
                            TBarItem(bbUnderline), TBarItem(sbAddVirtualRel)})
        hidden.Action->setVisible(false);

    LinksOf(pmPages).Add({aNewPage, aDeletePage, aDeleteAll, aRenamePage});
    LinksOf(pmObjectList).Add({aLocateObject, aAddNewObjects});
    // The controller keeps the window's own items at the top of the menu and adds its kinds, tree mode and orders.
    m_objectList = std::make_unique<TObjectListController>(*tlObjects, *pmObjectList);
    LinksOf(pmErrors).Add({aClearErrors, NewGroup, aCopyMessage, aCopyAllMessages});
    LinksOf(pmTable).Add({aEditTable, aNewTable, aDropTable, NewGroup, aSelectFields, bbHideSubitems, aRemoveTable,
                          NewGroup, aApplyStyleToObjects});
    LinksOf(pmField).Add({aEditField, aNewField, aDropField, NewGroup, aEditTable, aNewTable, aDropTable, NewGroup,
                          aSelectFields, bbHideSubitems, aRemoveTable, NewGroup, aApplyStyleToObjects});
    LinksOf(pmRelation).Add({aEditFK, aDropFK, NewGroup, aApplyStyleToObjects});
    LinksOf(pmVirtualRelation).Add({aEditVirtualRelation, aDropVirtualRelation, NewGroup, aApplyStyleToObjects});
    LinksOf(pmView).Add({aEditView, aNewView, aDropView, NewGroup, aHideView});
    // The captions are worked out when one of these menus is about to open, so they fit the state
    // of that moment and need no updating in between.
    for (QMenu* menu : {pmTable, pmField, pmRelation, pmView, pmVirtualRelation})
        When(menu, &QMenu::aboutToShow, [this] { UpdatePopupCaptions(); });
    LinksOf(pmCreate).Add({sbAddNo, sbAddTable, sbAddView, sbAddIdRel, sbAddVirtualRel, sbAddComment});
    LinksOf(pmZoom).Add({bbZoomIn, bbZoomOut, sbZoomSelected, bbZoomAll, NewGroup, TBarItem(bcbMenuZoom)});
    LinksOf(pmGrid).Add({bbDrawGrid, bbSnapToGrid});
    LinksOf(pmStyle).Add({bbPKFirst, bbDrawEntriesIcons, bbDrawAttriIcons, bbShowOnlyNames, bbDrawFKNames});
    LinksOf(pmPage).Add({aSelectAll, aSelectHeaders, aSelectAllFields, NewGroup, pmZoom, pmCreate, pmGrid, pmStyle,
                         NewGroup, aReverseEngineer, aExtract, NewGroup, aShowPageOptions});

    ConnectModel();
    ConnectCommands();
    // Comes after both connections, so that events raised while the diagram is set up already find
    // their handlers.
    NewDiagram();
}

TfmVDBD::~TfmVDBD()
{
    // A running compile is told to stop and waited for; its end reaches this window no more.
    if (m_compileThread)
        m_compileThread->OnTerminate = nullptr;
    m_compileThread.reset();
    // The design windows go before the model they show, and tell this window nothing on their way.
    teIncSearch->removeEventFilter(this);
    // The navigator's viewport is one of these targets, so its paint and mouse events stop coming
    // here too.
    for (QWidget* target : m_dropTargets)
        target->removeEventFilter(this);
    delete Main;
    delete Navigator;
}

void TfmVDBD::FormActivate()
{
    TfmBaseDBDependTool::FormActivate();
    // A failure while looking for new objects must not keep the window from being activated.
    IgnoringErrors([this] { TakeNewObjects(); });
}

void TfmVDBD::FormShow()
{
    TfmBaseDBDependTool::FormShow();
    // The diagram as it stands once the base class has shown the window is the state kept as
    // saved.
    m_savedSnapshot = Snapshot();
}

void TfmVDBD::SetModifiedFlag(bool modified)
{
    // Setting the same value again does nothing, so SetModified is called only when the state
    // really changes.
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
    // The window list gets the file name without its folders, while the caption shows m_fileName
    // as it stands.
    const QString file =
        m_fileName.isEmpty() ? GetLocalizedText("sUntitled", "Untitled") : QFileInfo(m_fileName).fileName();
    return GetLocalizedText("sVisualDDShort", "VDBD") + Format(" [%s]", file);
}

QString TfmVDBD::GetFormStorageSection() const
{
    const TOraDatabase* database = GetManagerDatabase();
    // The settings are kept for each database: an alias that the encoding leaves as ORCL gives
    // ORCL\DBTools\VisualDD_50. Without a database or an object name the section is empty.
    return database && !GetObjectName().isEmpty()
               ? EncodeRegistryKeyName(database->Alias) + "\\DBTools\\" + StorageSection
               : QString();
}

QString TfmVDBD::GetBarsStorageKey() const
{
    // No alias goes into this key, so the bars are laid out alike for every database, unlike the
    // settings above.
    return Server().GetBarsRegistryKey() + "\\" + StorageSection;
}

void TfmVDBD::ApplyOptions()
{
    TfmBaseDBDependTool::ApplyOptions();
    // The colours stand on a tool bar, so they go where the tool bars are not shown.
    TBarItem(paColours).Action->setVisible(GetOraAppSettings().GetWindowsOptions().BarType != TEnvBarType::qubtNav);
    // New pages start from these; the pages there keep their own.
    AssignFromEnvironment(dm.Options(), GetOraAppSettings().GetVDDOptions());
    Main->viewport()->update();
}

void TfmVDBD::SetManagerDatabase(TOraDatabase* database)
{
    // Setting the current database again must not ask about the diagram or clear it.
    if (database == GetManagerDatabase())
        return;
    // Asked first: Cancel keeps the diagram with the database it was drawn from.
    if (!LeaveDiagram({}))
        return;
    TfmBaseDBDependTool::SetManagerDatabase(database);
    // The host takes what the base class now holds rather than the argument, and gets it before
    // NewDiagram, so that questions from the model go to the new database.
    Host.SetDatabase(GetManagerDatabase());
    NewDiagram();
    ngDatabase->SetCaption(GetLocalizedText("sDatabase", "Database"));
}

void TfmVDBD::DatabaseChanged()
{
    // The diagram stays here, unlike in SetManagerDatabase; only the host and the object list
    // follow the database. The host goes first, so that the list is not refreshed while it still
    // has the old one.
    Host.SetDatabase(GetManagerDatabase());
    RefreshObjectList();
}

void TfmVDBD::ReloadFormSettings()
{
    // Zero is set before the base class loads the settings, so a size that the loading brings is
    // not overwritten.
    spErrors->SetControlSize(0);
    TfmBaseDBDependTool::ReloadFormSettings();
    m_objectList->ReadState(FormStorage);
}

void TfmVDBD::SaveWindowState()
{
    // Written before the base class saves, the reverse of loading, where the base class goes first
    // and the list reads its state afterwards.
    m_objectList->WriteState(FormStorage);
    TfmBaseDBDependTool::SaveWindowState();
}

bool TfmVDBD::FormCloseQuery()
{
    // The base class is asked first; when it refuses, the user gets no question about the diagram.
    if (!TfmBaseDBDependTool::FormCloseQuery())
        return false;
    if (!LeaveDiagram({}))
        return false;
    // The state that the user agreed to leave now counts as the saved one.
    m_savedSnapshot = Snapshot();
    return true;
}

bool TfmVDBD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == teIncSearch && !IsDestroying()
        && ((event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            || event->type() == QEvent::FocusOut)) {
        ShowIncrementalSearch(false);
        // Escape is used up here, so it does not act on anything else. The loss of focus goes on
        // to the search box, which has to handle it itself.
        return event->type() == QEvent::KeyPress;
    }
    const bool dragEvent =
        event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    if (dragEvent && !IsDestroying()
        && std::find(m_dropTargets.begin(), m_dropTargets.end(), watched) != m_dropTargets.end()) {
        // Qt derives the enter and move events from QDropEvent, so the one cast holds for all
        // three types.
        auto* drop = static_cast<QDropEvent*>(event);
        const bool accepted = AcceptsDrag(drop->mimeData(), drop->source());
        drop->setAccepted(accepted);
        if (accepted)
            drop->acceptProposedAction();
        if (accepted && event->type() == QEvent::Drop) {
            const TvDBDesignWindow* view = watched == Main->viewport() ? Main : Navigator;
            // The point is converted with the scaling of the view it fell on, because the
            // navigator shows the diagram at another zoom than the main view.
            AddObjects(DroppedObjects(drop->mimeData(), drop->source()),
                       view->Scaling().ToLogical(drop->position().toPoint()));
        }
        // Refused drags end here as well, so the view's own drag handling sees none of them.
        return true;
    }
    if (watched == m_navigatorViewport && !IsDestroying()) {
        // The filter is taken off while the event is sent again; otherwise the paint would come
        // back here without end. Put back afterwards, it serves the drops on this viewport too,
        // and true keeps Qt from painting the picture a second time over the frame.
        if (event->type() == QEvent::Paint) {
            // The frame of the main view goes over the picture, so the picture is painted first.
            m_navigatorViewport->removeEventFilter(this);
            QApplication::sendEvent(watched, event);
            m_navigatorViewport->installEventFilter(this);
            PaintNavigatorFrame();
            return true;
        }
        // Only when the navigator is idle or dragging; a release in its other modes does not move
        // the main view. There is no return in this branch, so the event still goes on to the base
        // class.
        if (event->type() == QEvent::MouseButtonRelease
            && (Navigator->Mode() == TvDBDesignWindow::dmIdle || Navigator->Mode() == TvDBDesignWindow::dmDrag)) {
            // The point clicked becomes the middle of the main view.
            const QPoint point = Navigator->Scaling().ToLogical(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A copy, so both axes are worked out with the same scaling even after SetXOrg has
            // moved the view.
            const TvDBDScalingSystem scaling = Main->Scaling();
            // Half the viewport is taken off to bring the point to the middle: a scaled x of 900
            // in a viewport 600 wide gives an origin of 600. Near the left edge, at 100, the
            // result is -200 and is passed on as it is.
            Main->SetXOrg(scaling.Scale(point.x()) - Main->viewport()->width() / 2);
            Main->SetYOrg(scaling.Scale(point.y()) - Main->viewport()->height() / 2);
            Main->setFocus();
        }
    }
    return TfmBaseDBDependTool::eventFilter(watched, event);
}

} // namespace quillon
