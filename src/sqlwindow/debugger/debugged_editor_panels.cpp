/*
 * Builds the debugger's panels and handles what is done in them: unit tabs, breakpoints, watches
 * and value hints. SetUpPanels wires the controls to the methods once, before a run. m_pages tells
 * which unit a tab shows, and CurrentPage is what gives a bare line number its unit. The rows of
 * tlBreakpoint are the lasting record of the breakpoints: ReapplyBreakpoints sets them again in
 * the debugger of a new run, and RefreshBreakpointRows redraws the editor's marks from them. Call
 * stack rows, links and dropped objects reach a unit through OpenUnitPage, which reuses its tab or
 * fetches its source.
 */
#include "foundation/captions.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "sqleditor/editor_globals.h"
#include "sqlwindow/debugger/debugged_editor.h"

#include <QDropEvent>
#include <QToolTip>

namespace quillon {
namespace {

constexpr int QuickWatchDelayMs = 600;
constexpr int DefaultDebugHeight = 150;
constexpr int WatchValueColumn = 1;

/// The dictionary's word for the units that can be stepped through.
const std::map<ObjectKind, QString>& SourceTypes()
{
    // Both kinds of trigger share one word. A kind that is absent, such as ObjectKind::Package,
    // counts as having no source, so OpenUnitOfObject turns it into PackageBody first.
    static const std::map<ObjectKind, QString> value{
        {ObjectKind::Procedure, "PROCEDURE"},      {ObjectKind::Function, "FUNCTION"},
        {ObjectKind::Trigger, "TRIGGER"},          {ObjectKind::DatabaseTrigger, "TRIGGER"},
        {ObjectKind::PackageBody, "PACKAGE BODY"}, {ObjectKind::ObjectTypeBody, "TYPE BODY"},
        {ObjectKind::ObjectType, "TYPE"},
    };
    return value;
}

/// The id and the text of a unit as the server compiled it, so that the lines are those at which it stops.
std::pair<qint64, QString> FindUnitSource(TOraDatabase& database, ObjectKind kind, const QString& name,
                                          const QString& owner)
{
    if (!SourceTypes().contains(kind))
        return {};
    // The rows are joined in line order with nothing between them, since a TEXT value brings its
    // own line end. No rows leave the id 0 and the text empty, which OpenUnitPage takes for a
    // missing unit.
    TOracleQuery query(
        database.GetSession(),
        "SELECT O.OBJECT_ID, S.TEXT FROM SYS.ALL_OBJECTS O, SYS.ALL_SOURCE S WHERE O.OWNER = :OWNER AND "
        "O.OBJECT_NAME = :NAME AND O.OBJECT_TYPE = :KIND AND S.OWNER = O.OWNER AND S.NAME = O.OBJECT_NAME "
        "AND S.TYPE = O.OBJECT_TYPE ORDER BY S.LINE");
    query.Bind("OWNER", owner).Bind("NAME", name).Bind("KIND", SourceTypes().at(kind));
    std::pair<qint64, QString> unit;
    for (query.Execute(); !query.Eof(); query.Next()) {
        unit.first = query.Field(0).ToInteger();
        unit.second += query.Field(1).ToString();
    }
    return unit;
}

// Takes the first object of the dragged data, or else the focused node of the tree that the drag
// started from. The pointer is borrowed from the drag, so it is for use during the event only;
// null means that no object is dragged.
const TExplorerObject* DraggedObject(const QDropEvent& event)
{
    if (const auto* data = dynamic_cast<const TObjectMimeData*>(event.mimeData()); data && !data->Objects.isEmpty())
        return &data->Objects.first();
    const TTreeList* list = TTreeList::SourceOf(event);
    return list && list->FocusedNode() ? list->FocusedNode()->DataAs<TExplorerObject>() : nullptr;
}

} // namespace

void TfmDebuggedSQLditor::SetUpPanels()
{
    for (const auto& [dock, list] :
         {std::pair(dpCallStack, tlCallStack), {dpWatches, tlWatches}, {dpBreakpoint, tlBreakpoint}})
        dock->setWidget(list);
    // The layout hands back the item that held the editor.
    delete paEditor->layout()->replaceWidget(frmEdit, mwEditorDocks);
    // Only after the replacement: this call takes the editor out of paEditor's layout, where
    // replaceWidget has to find it.
    mwEditorDocks->setCentralWidget(frmEdit);
    // The order has to be that of TPanel, as DockMenu picks a menu by it; two swapped panels would
    // get each other's menu.
    m_docks = new TDebugDocks(*mwEditorDocks, *dsDebug, {dpWatches, dpCallStack, dpBreakpoint});
    tlCallStack->SetPopupMenu(pmCallStack);
    LinksOf(pmCallStack).Add(m_docks->DockMenu(TDebugDocks::CallStack));
    Lay(pcMessage->AddPage(tsDebugInfo), Flush{Grow{dsDebug}});
    tsDebugInfo->SetTabVisible(false);
    When(tlCallStack, &TTreeList::NodeActivated, [this](TTreeNode* row) { GoToPlace(row); });

    tlBreakpoint->SetColumns(
        {{"tcLine", "Line", 55}, {"tcStatus", "Status", 65}, {"tcOwner", "Owner"}, {"tcName", "Name"}});
    tlBreakpoint->SetPopupMenu(pmBreakpoints);
    LinksOf(pmBreakpoints)
        .Add({aEnableBreakpoint, aDeleteBreakpoint, NewGroup, m_docks->DockMenu(TDebugDocks::Breakpoints)});
    When(tlBreakpoint, &TTreeList::NodeActivated, [this](TTreeNode* row) { GoToPlace(row); });
    When(pmBreakpoints, &QMenu::aboutToShow, [this] {
        const TTreeNode* row = tlBreakpoint->FocusedNode();
        aEnableBreakpoint->setText(row && row->DataAs<TPlace>()->Active
                                       ? GetLocalizedText("sDisableBreakpoint", "Disable breakpoint")
                                       : GetLocalizedText("sEnableBreakpoint", "Enable breakpoint"));
    });
    WhenExecuted(aToggleBreakpoint, [this] { ToggleBreakpoint(Memo().CaretY() + 1); });
    WhenExecuted(aEnableBreakpoint, [this] { ToggleBreakpointEnabled(*tlBreakpoint->NodeAtCursorOrFocused()); });
    WhenExecuted(aDeleteBreakpoint, [this] { DeleteBreakpoint(*tlBreakpoint->NodeAtCursorOrFocused()); });
    EnableWhen(aToggleBreakpoint, [this] { return IsPaused(); });
    EnableWhen({aEnableBreakpoint, aDeleteBreakpoint}, [this] { return IsPaused() && tlBreakpoint->FocusedNode(); });
    Memo().OnGutterClick.Subscribe(this, [this](memo::Band band, int line, bool doubleClick) {
        if (band != memo::BreakpointBand || doubleClick || !IsPaused())
            return;
        Memo().SetCaret(0, line);
        ToggleBreakpoint(line + 1);
    });
    // The editor's own commands would pass the rows by, and take the debugger's keys.
    Memo().OnCheckCommand = [allowed = Memo().OnCheckCommand](EditorCommand command) {
        return command != EditorCommand::ToggleBreakpoint && command != EditorCommand::BreakpointEnabled
               && (!allowed || allowed(command));
    };
    frmEdit->OnObjectLink.Subscribe(this, [this](const QString& name, TDocPos) { OpenUnitByQualifiedName(name); });

    tlWatches->SetColumns({{"tcWathName", "Watch name", 0, Cell::Text}, {"tcValue", "Value", 0, Cell::Text}});
    tlWatches->SetPopupMenu(pmWatches);
    tlWatches->Add({QString(), QString()});
    tlWatches->installEventFilter(this);
    tlWatches->setAcceptDrops(true);
    tlWatches->OnDragOver = [this](const QDropEvent& event, TTreeNode*) {
        return event.source() == &Memo() && Memo().HaveSelection();
    };
    tlWatches->OnDrop = [this](const QDropEvent&, TTreeNode*) {
        tlWatches->PostValue(*tlWatches->Nodes().back(), 0, Memo().SelText());
    };
    LinksOf(pmWatches).Add({aClearWatches, aDeleteWatch, NewGroup, m_docks->DockMenu(TDebugDocks::Watches)});
    When(tlWatches, &TTreeList::Edited, [this](TTreeNode* row, int column) { WatchEdited(*row, column); });
    WhenExecuted(aClearWatches, [this] {
        // The empty row stays, since OnDrop and WatchEdited count on it being the last.
        tlWatches->Root().DeleteChildrenIf([](const TTreeNode& row) { return !row.Text().isEmpty(); });
    });
    WhenExecuted(aDeleteWatch, [this] {
        // The row that the menu was opened on, or the one that the key was pressed in.
        if (TTreeNode* row = tlWatches->NodeAtCursorOrFocused(); row && !row->Text().isEmpty())
            row->Delete();
    });
    EnableWhen({aClearWatches, aDeleteWatch}, [this] {
        return IsPaused() && tlWatches->Count() > 1 && tlWatches->FocusedNode()
               && !tlWatches->FocusedNode()->Text().isEmpty();
    });

    tiQuickWatch->setSingleShot(true);
    tiQuickWatch->setInterval(QuickWatchDelayMs);
    When(tiQuickWatch, &QTimer::timeout, [this] { ShowQuickWatch(); });
}

bool TfmDebuggedSQLditor::eventFilter(QObject* watched, QEvent* event)
{
    if (IsDestroying() || !IsDebugging())
        return TfmThreadedSQLEditor::eventFilter(watched, event);
    if (watched == tlWatches && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        return aDeleteWatch->Execute();
    if (watched != Memo().viewport())
        return TfmThreadedSQLEditor::eventFilter(watched, event);

    if (event->type() == QEvent::MouseMove) {
        m_quickWatchPoint = static_cast<QMouseEvent*>(event)->pos();
        // A move restarts the timer, so ShowQuickWatch runs once the mouse has rested for 600 ms.
        tiQuickWatch->start();
    } else if (event->type() == QEvent::Leave) {
        tiQuickWatch->stop();
    } else if (event->type() == QEvent::ToolTip) {
        return true;
    } else if (event->type() == QEvent::ContextMenu) {
        const auto* click = static_cast<QContextMenuEvent*>(event);
        TTreeNode* row = FindBreakpointRow(Memo().PointToCaret(click->pos()).y() + 1);
        if (row && click->x() < Memo().BandWidth(memo::BreakpointBand)) {
            // The menu takes its caption and its enabled state from the focused row. Outside the
            // band, or on a line without a breakpoint, the event goes on to the base class.
            tlBreakpoint->SetFocusedNode(row);
            pmBreakpoints->popup(click->globalPos());
            return true;
        }
    } else if (auto* drop = dynamic_cast<QDropEvent*>(event); drop && DraggedObject(*drop)) {
        // Enter and move events are drop events in Qt as well, so they are accepted here too; the
        // unit is opened by the drop alone.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop)
            RunReportingErrors([&] { OpenUnitOfObject(*DraggedObject(*drop)); });
        return true;
    }
    return TfmThreadedSQLEditor::eventFilter(watched, event);
}

void TfmDebuggedSQLditor::RestoreDockLayout()
{
    m_savedMessageHeight = spMessage->ControlSize();
    bool restored = false;
    IgnoringErrors([this, &restored] {
        if (!LocateFormStorage())
            return;
        // The page's side tabs, "Messages" and "Debug Info", must both fit, whatever the font and scale.
        const int tabs = pcMessage->tabBar()->sizeHint().height()
                         + 2 * pcMessage->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // With a stored height of 150 and tabs that need 180, the pane gets 180.
        spMessage->SetControlSize(std::max(FormStorage.ReadInteger("dsDebugHeight", DefaultDebugHeight), tabs));
        restored = m_docks->Restore(
            [this](const QString& key, int defaultValue) { return FormStorage.ReadInteger(key, defaultValue); });
    });
    if (!restored)
        m_docks->DockDefault();
}

void TfmDebuggedSQLditor::SaveDockLayout()
{
    IgnoringErrors([this] {
        if (!LocateFormStorage())
            return;
        FormStorage.WriteInteger("dsDebugHeight", spMessage->ControlSize());
        m_docks->Save(
            [this](const QString& key, int defaultValue) { return FormStorage.ReadInteger(key, defaultValue); },
            [this](const QString& key, int value) { FormStorage.WriteInteger(key, value); });
    });
    // After the height was written, or the height for the queries would be stored as the
    // debugger's.
    spMessage->SetControlSize(m_savedMessageHeight);
}

// Pages

void TfmDebuggedSQLditor::AddDebugPage(const TDebugPage& page, const QString& caption, const QString& source)
{
    TEditorQuery query;
    query.Name = EscapeHotkeys(caption);
    query.Text = source;
    query.Kind = page.Kind;
    // Registered before the tab is selected: for a tab that m_pages lacks, CurrentPage gives
    // UnitID 0, which is the block's.
    m_pages[query.Tab.Id] = page;
    DebugTabs->append(query);
    SelectTab(query.Tab.Id);
}

bool TfmDebuggedSQLditor::OpenUnitPage(TDebugPage page)
{
    for (const auto& [tabId, open] : m_pages.asKeyValueRange()) {
        // Compared by owner and name, as an object from the explorer or a link comes without an
        // id. The kind keeps an object type and its body apart; the block has no name, and its
        // kind is not compared.
        if (open.Name == page.Name && open.Owner == page.Owner && (page.Name.isEmpty() || open.Kind == page.Kind)) {
            SelectTab(tabId);
            return true;
        }
    }
    QString source;
    // The id goes into this method's own copy of the page, so a caller gets it from CurrentPage
    // after the tab is open.
    std::tie(page.UnitID, source) = FindUnitSource(*GetManagerDatabase(), page.Kind, page.Name, page.Owner);
    if (!source.trimmed().isEmpty())
        AddDebugPage(page, Format("%s.%s", page.Owner, page.Name), source);
    return !source.trimmed().isEmpty();
}

void TfmDebuggedSQLditor::OpenUnitOfObject(const TExplorerObject& object)
{
    const ObjectKind kind = object.Kind == ObjectKind::Package ? ObjectKind::PackageBody : object.Kind;
    if (!OpenUnitPage({.Kind = kind, .Owner = object.Owner, .Name = object.Name})) {
        ShowErrorBox(FormatLocalizedText("sNoDBObject", "%s '%s' is not found in the database.",
                                         GetKindSingularCaption(kind), object.Name));
    }
}

void TfmDebuggedSQLditor::OpenUnitByQualifiedName(const QString& name)
{
    if (!IsDebugging())
        return;
    // A name in the text, as the user typed it.
    TExplorerObject object = ParseTypedObjectName(GetManagerDatabase(), name, ObjectKind::Procedure);
    if (object.Owner.isEmpty())
        object.Owner = GetManagerDatabase()->GetCurrentUserName();
    // Tried in turn as function, package body and the kind in object. An attempt that finds no
    // source changes no tab, and only the last one reports a failure.
    if (!OpenUnitPage({.Kind = ObjectKind::Function, .Owner = object.Owner, .Name = object.Name})
        && !OpenUnitPage({.Kind = ObjectKind::PackageBody, .Owner = object.Owner, .Name = object.Name}))
        OpenUnitOfObject(object);
}

void TfmDebuggedSQLditor::GoToPlace(const TTreeNode* row)
{
    const TPlace place = *row->DataAs<TPlace>();
    if (!IsDebugging() || place.Line <= 0 || !OpenUnitPage(place.Page))
        return;
    Pages->SetActivePage(tsEdit);
    Memo().SetCaret(0, place.Line - 1);
    Memo().setFocus();
}

// Breakpoints

TTreeNode* TfmDebuggedSQLditor::FindBreakpointRow(int line) const
{
    // Limited to the unit in the current tab, as the same line number can have a breakpoint in
    // several units.
    return tlBreakpoint->FindNode([line, unit = CurrentPage().UnitID](const TTreeNode& row) {
        return row.DataAs<TPlace>()->Line == line && row.DataAs<TPlace>()->Page.UnitID == unit;
    });
}

bool TfmDebuggedSQLditor::SetServerBreakpoint(const TPlace& place)
{
    const TDebugPage& page = place.Page;
    return m_debugger->SetBreakpoint(page.UnitID, place.Line, page.Kind == ObjectKind::PackageBody, page.Name,
                                     page.Owner);
}

void TfmDebuggedSQLditor::ToggleBreakpoint(int line)
{
    if (!IsPaused())
        return;
    if (TTreeNode* row = FindBreakpointRow(line))
        return DeleteBreakpoint(*row);
    TPlace place{CurrentPage(), line};
    // A refused breakpoint still gets its row, as inactive. The status cell is left empty below
    // for RefreshBreakpointRows to fill.
    place.Active = SetServerBreakpoint(place);
    const QString name = place.Page.Name.isEmpty() ? GetLocalizedText("sBatchCaption", "( Batch )") : place.Page.Name;
    tlBreakpoint->Add({line, QString(), place.Page.Owner, name}, place.Page.Kind, place);
    RefreshBreakpointRows();
}

void TfmDebuggedSQLditor::ToggleBreakpointEnabled(TTreeNode& row)
{
    TPlace& place = *row.DataAs<TPlace>();
    // Stores the state that the debugger reports, which need not be the one asked for; place
    // refers into the row, so the row has it at once.
    place.Active = m_debugger->EnableBreakpoint(place.Page.UnitID, place.Line, !place.Active);
    RefreshBreakpointRows();
}

void TfmDebuggedSQLditor::DeleteBreakpoint(TTreeNode& row)
{
    m_debugger->DeleteBreakpoint(row.DataAs<TPlace>()->Page.UnitID, row.DataAs<TPlace>()->Line);
    row.Delete();
    RefreshBreakpointRows();
}

void TfmDebuggedSQLditor::ReapplyBreakpoints()
{
    // Each run has a new debugger, which is given the rows of earlier runs here. OpenUnitPage
    // selects the unit's tab, so CurrentPage has its present id; if it finds no source, the old id
    // stays.
    for (TTreeNode* row : tlBreakpoint->Nodes()) {
        TPlace& place = *row->DataAs<TPlace>();
        // A unit that was dropped and created again has another id.
        if (OpenUnitPage(place.Page))
            place.Page = CurrentPage();
        const bool isSet = SetServerBreakpoint(place);
        // A row that was inactive is set and then disabled, and the answer becomes its state as in
        // ToggleBreakpointEnabled. An active one skips that call, and one that could not be set
        // ends up inactive.
        place.Active = isSet && (place.Active || m_debugger->EnableBreakpoint(place.Page.UnitID, place.Line, false));
    }
    RefreshBreakpointRows();
}

void TfmDebuggedSQLditor::RefreshBreakpointRows()
{
    Memo().ClearBreakpoints();
    for (TTreeNode* row : tlBreakpoint->Nodes()) {
        const TPlace& place = *row->DataAs<TPlace>();
        row->SetValue(StatusColumn,
                      place.Active ? GetLocalizedText("sActive", "Active") : GetLocalizedText("sInactive", "Inactive"));
        if (place.Page.UnitID == CurrentPage().UnitID && place.Line <= Memo().LineCount())
            Memo().AddBreakpoint(place.Line - 1, place.Active ? BreakpointState::Set : BreakpointState::Disabled);
    }
    Memo().ShowBreakpoints();
}

// Watches

void TfmDebuggedSQLditor::WatchEdited(TTreeNode& row, int column)
{
    // RefreshWatches below reads the value back, so the cell ends up with what the debugger
    // reports and not with what was typed.
    if (column == WatchValueColumn && IsPaused())
        m_debugger->SetVariableValue(row.Text(), row.Text(WatchValueColumn));
    // The last row is always empty, for the next name.
    const TTreeNode* last = tlWatches->Nodes().back();
    // A name typed into the last row gets a new empty row below it, while another row whose name
    // was cleared is deleted. After that, row must not be used.
    if (!last->Text().isEmpty())
        tlWatches->Add({QString(), QString()});
    else if (&row != last && row.Text().trimmed().isEmpty())
        row.Delete();
    RefreshWatches();
}

void TfmDebuggedSQLditor::RefreshWatches()
{
    const QString unknown = "( " + GetLocalizedText("sUnknown", "Unknown") + " )";
    for (TTreeNode* row : tlWatches->Nodes())
        row->SetValue(WatchValueColumn,
                      IsPaused() ? m_debugger->GetVariableValue(row->Text()).value_or(unknown) : QString());
}

void TfmDebuggedSQLditor::ShowQuickWatch()
{
    if (!IsPaused())
        return;
    const auto [start, end] = Memo().WordRangeAt(Memo().PosAtPoint(m_quickWatchPoint));
    const QString word = Memo().TextRange(start, end).trimmed();
    // The hint of a word stays while the mouse is on it; the server is asked again only after a step.
    if (word == std::exchange(m_lastQuickWatchWord, word) && !word.isEmpty())
        return;
    const QString value = word.isEmpty() ? QString() : m_debugger->GetVariableValue(word).value_or(QString());
    // An empty text makes Qt hide the tooltip, which removes the hint over blank space or a word
    // without a value. Only what follows the tag is escaped, so markup characters in a value show
    // literally.
    QToolTip::showText(Memo().viewport()->mapToGlobal(m_quickWatchPoint),
                       value.isEmpty() ? QString() : "<nobr>" + Format("%s = %s", word, value).toHtmlEscaped(),
                       Memo().viewport());
}

} // namespace quillon
