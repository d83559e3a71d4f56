/*
 * Shows one table in a window of pages, with a tree of its parts beside them and commands that act
 * on both. Each page has a loader that runs when the page is shown. The list pages read again only
 * on a refresh or when their mark in m_stale is set, and change notifications set those marks and
 * refill the tree. The rows come from a query that can outlast a visit to their page, so
 * m_dataLoading, m_dataLoadedInBackground and m_pendingCommand carry its state between the loader,
 * the callback and the queued commands. While that query runs, changes of table or database are
 * refused. Free functions at the end open the window from elsewhere and hand it a command for the
 * rows.
 */
#include "editors/tables/table_editor.h"

#include "controls/core/busy_cursor.h"
#include "controls/icons.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "editors/columns/field_dialog.h"
#include "editors/framework/action_captions.h"
#include "editors/tables/table_routes.h"
#include "foundation/captions.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "server/duplicate_field.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/windows/host_list_window.h"
#include "shell/windows/object_window.h"
#include "shell/windows/windows_manager.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace quillon {
namespace {

// Topics after FieldsHelp count up from 5432, so KeysHelp is 5433 and PartitionsHelp 5439. A topic
// inserted in the middle shifts all that follow it.
enum HelpTopic {
    WindowHelp = 5430,
    FieldsHelp = 5432,
    KeysHelp,
    ForeignKeysHelp,
    ChecksHelp,
    IndicesHelp,
    TriggersHelp,
    DataHelp,
    PartitionsHelp
};

TOraTableEditorOptions& EditorOptions()
{
    return GetOraAppSettings().GetToolOptions().TableEditor;
}

/// The folders of the tree, in their order, with the kind of their items.
struct TExplorerFolder {
    ObjectKind Kind;
    CollectionKind Collection;
};
constexpr TExplorerFolder ExplorerFolders[]{
    {ObjectKind::Field, CollectionKind::Fields},           {ObjectKind::Key, CollectionKind::Keys},
    {ObjectKind::ForeignKey, CollectionKind::ForeignKeys}, {ObjectKind::Check, CollectionKind::Checks},
    {ObjectKind::Index, CollectionKind::Indexes},          {ObjectKind::Trigger, CollectionKind::Triggers},
};

// Gives the text of the tree's second column. The kind must match the item, because a reference
// dynamic_cast throws on a mismatch. Keys take the default branch and show no detail.
QString ExplorerDetail(TOraCollectionItemBase& item, CollectionKind kind)
{
    switch (kind) {
    case CollectionKind::Fields:
        return dynamic_cast<TOraFieldBase&>(item).GetDataTypeText();
    case CollectionKind::ForeignKeys:
        return dynamic_cast<TOraConstraintBase&>(item).GetProperties().ReferencedTableName;
    case CollectionKind::Checks:
        return ShortConditionText(dynamic_cast<TOraConstraintBase&>(item).GetProperties().SearchCondition);
    case CollectionKind::Indexes:
        return '(' + dynamic_cast<TOraIndex&>(item).GetFields().GetQuotedNameList() + ')';
    case CollectionKind::Triggers:
        return dynamic_cast<TOraTriggerBase&>(item).GetProperties().GetTimingText().toLower();
    default:
        return {};
    }
}

// Keeps constraints of other types out of a constraint folder, so a check never appears among the
// keys. Primary and unique keys share one folder. Items that are not constraints, such as indexes,
// pass unfiltered.
bool IsListedInFolder(TOraCollectionItemBase& item, CollectionKind folder)
{
    auto* constraint = dynamic_cast<TOraConstraintBase*>(&item);
    if (!constraint)
        return true;
    const ConstraintKind kind = constraint->GetConstraintType();
    switch (folder) {
    case CollectionKind::Keys:
        return kind == ConstraintKind::PrimaryKey || kind == ConstraintKind::Unique;
    case CollectionKind::ForeignKeys:
        return kind == ConstraintKind::ForeignKey;
    case CollectionKind::Checks:
        return kind == ConstraintKind::Check;
    default:
        return true;
    }
}

} // namespace

TfmTableView::TfmTableView()
{
    AddListPage(tsFields, frmFields, Stale::Fields);
    AddListPage(tsPrimaryUnique, frmKeys, Stale::Keys);
    AddListPage(tsForeignKeys, frmForeignKeys, Stale::ForeignKeys);
    AddListPage(tsChecks, frmChecks, Stale::Checks);
    AddListPage(tsIndices, frmIndices, Stale::Indices);
    AddListPage(tsTriggers, frmTriggers, Stale::Triggers);
    // Partitions have no mark in m_stale, so each load of this page reads them again.
    Lay(AddLoadedPage(tsPartitions, [this] { FillPartitionsPage(); }), frmPartitions);
    SetPageCommands(tsPartitions, frmPartitions->Commands());
    SetNavCaption(frmPartitions->aAddPartition, Tr("New partition"));
    SetNavCaption(frmPartitions->aAddSubpartition, Tr("New subpartition"));
    // The rows take the place that the description page holds at this moment, so the index must be
    // read before the page is added.
    Pages->AddPage(tsData, tsDescription->PageIndex());
    PageLoaders[tsData] = [this] { LoadDataPage(); };
    SetPageCommands(tsData, {aCommitTransaction, aRollbackTransaction, aExportData, aExportAsSQL, aImportData});
    for (const auto& [page, topic] : {std::pair{tsFields, FieldsHelp},
                                      {tsPrimaryUnique, KeysHelp},
                                      {tsForeignKeys, ForeignKeysHelp},
                                      {tsChecks, ChecksHelp},
                                      {tsIndices, IndicesHelp},
                                      {tsTriggers, TriggersHelp},
                                      {tsData, DataHelp},
                                      {tsPartitions, PartitionsHelp}})
        SetHelpContext(page, topic);
    SetHelpContext(this, WindowHelp);
    SetHelpContext(tlExplorerTree, WindowHelp);

    aCompile->setVisible(false);
    // A route may be unset, and its command is then hidden because there would be nothing to call.
    // ObjectActionsUpdate later narrows the visibility of some of these commands further.
    aTableProperties->setVisible(bool(routes::tables::ShowTableProperties));
    aTruncate->setVisible(bool(routes::tables::TruncateTable));
    aGrantsOnTable->setVisible(bool(routes::tables::ShowGrantManager));
    aAddRestorePoint->setVisible(bool(routes::tables::AddRestorePoint));
    aTableEditorOptions->setVisible(bool(routes::tables::ShowTableEditorOptions));
    AddCommands(ngGeneral, {aTableProperties, aSaveDesc, aGrantsOnTable, aTableEditorOptions});
    AddCommands(ngTools, {aTruncate, aAddRestorePoint});

    // The rows

    WhenExecuted(aCommitTransaction, [this] { FinishTransaction(true); });
    WhenExecuted(aRollbackTransaction, [this] { FinishTransaction(false); });
    WhenExecuted(aExportData, [this] { RunDataCommand(TableDataCommand::ExportData); });
    WhenExecuted(aExportAsSQL, [this] { RunDataCommand(TableDataCommand::ExportAsScript); });
    WhenExecuted(aImportData, [this] { RunDataCommand(TableDataCommand::ImportData); });
    WhenExecuted(aTableProperties, [this] { routes::tables::ShowTableProperties(GetExplorerObject()); });
    WhenExecuted(aTruncate, [this] { routes::tables::TruncateTable(GetExplorerObject()); });
    WhenExecuted(aGrantsOnTable, [this] { routes::tables::ShowGrantManager(GetExplorerObject()); });
    WhenExecuted(aAddRestorePoint, [this] { routes::tables::AddRestorePoint(GetDatabase()); });
    WhenExecuted(aTableEditorOptions, [] { routes::tables::ShowTableEditorOptions(); });

    // Leaving a page with an edited description asks first, and a page being rebuilt is not left.
    Pages->OnPageChanging.Subscribe(this, [this](TTabSheet*, bool& allow) {
        // The order of the tests matters: the question about the description comes last, so it is
        // not put to the user when the change is already refused, during a rebuild or while the
        // window is loading.
        allow = allow && !m_rebuilding && (IsLoading() || AskSaveDescription());
    });

    // The tree of parts

    tlExplorerTree->SetPopupMenu(pmExplorer);
    for (QAction* action : {aNewSubObject, aEditSubObject, aDropSubObject, aDuplicateSubObject})
        pmExplorer->addAction(action);
    When(pmExplorer, &QMenu::aboutToShow, [this] { UpdateExplorerCommands(); });
    // Folders are at level 0 and are not opened for editing; only the parts below them are.
    When(tlExplorerTree, &TTreeList::NodeActivated, [this](TTreeNode* node) {
        if (node && node->Level() > 0) {
            UpdateExplorerCommands();
            EditSubObjects();
        }
    });
    When(tlExplorerTree, &TTreeList::SelectionChanged, [this] {
        // Only items of one kind are chosen together, and no folder among them.
        const TTreeNode::List selected = tlExplorerTree->SelectedNodes();
        // A single selected node is always acceptable, even a folder. Returning here also ends the
        // second pass when the filter below leaves one node or none.
        if (selected.size() < 2)
            return;
        // The focused part decides the kind; without one, the first part chosen does.
        const TTreeNode* focused = tlExplorerTree->FocusedNode();
        const auto first = std::ranges::find_if(selected, [](const TTreeNode* node) { return node->Level() > 0; });
        // With two fields and an index selected and the index focused, the folder is that of the
        // indexes and only the index stays. If nothing but folders is selected, the result is null
        // and the selection is emptied.
        const TTreeNode* folder = focused && focused->Level() > 0 ? focused->Parent()
                                  : first != selected.end()       ? (*first)->Parent()
                                                                  : nullptr;
        TTreeNode::List kept;
        for (TTreeNode* node : selected) {
            if (node->Level() > 0 && node->Parent() == folder)
                kept.push_back(node);
        }
        // The selection is set only when something was filtered out. Setting it may raise this
        // signal again, and that second pass finds nothing more to remove.
        if (kept.size() != selected.size())
            tlExplorerTree->SetSelectedNodes(kept);
    });
    WhenExecuted(aNewSubObject, [this] { NewSubObject(); });
    WhenExecuted(aEditSubObject, [this] { EditSubObjects(); });
    WhenExecuted(aDropSubObject, [this] { DropSubObjects(); });
    WhenExecuted(aDuplicateSubObject, [this] {
        // The field is looked up by the node's text, so the command does nothing if the table no
        // longer has a column of that name.
        if (TTreeNode* node = tlExplorerTree->FocusedNode())
            if (TOraTable* table = FindTable())
                if (TOraTableField* field = table->GetFields().FindItem(node->Text()))
                    DuplicateField(*field);
    });
}

TfmTableView::~TfmTableView() = default;

void TfmTableView::FormCreate()
{
    TObjectEditor::FormCreate();
    Pages->SetActivePageSilently(tsFields);
    SetExplorerVisible(EditorOptions().ShowObjExplorer);
}

void TfmTableView::ApplyOptions()
{
    TObjectEditor::ApplyOptions();
    SetExplorerVisible(EditorOptions().ShowObjExplorer);
    if (m_data)
        m_data->ApplyOptions();
}

int TfmTableView::GetInitialPageIndex() const
{
    return EditorOptions().OpenFieldsTab ? tsFields->PageIndex() : -1;
}

// Returns null without a database, or when the edited object is not a table; callers must test the
// result before using it.
TOraTable* TfmTableView::FindTable() const
{
    return GetManagerDatabase() ? dynamic_cast<TOraTable*>(GetEditedObject()) : nullptr;
}

// Pages

void TfmTableView::AddListPage(TTabSheet* page, TSubObjFrame* frame, Stale stale)
{
    AddSubObjectPage(page, frame);
    SetPageCommands(page, {frame->aNew, frame->aEdit, frame->aDrop});
    SetPageCommandsInSentenceCase(page);
    // A list is read again only when it is stale or the window is refreshed; a mere visit shows what is known.
    PageLoaders[page] = [this, frame, stale] {
        // A table that does not exist yet has no parts to read.
        if (!IsExistingObject())
            return;
        // While the list is filled, OnPageChanging refuses to leave the page. The rollback
        // restores the old value on every exit, including an exception, so the window cannot stay
        // locked on one page.
        const QScopedValueRollback rebuilding(m_rebuilding, true);
        // remove both tests and clears the mark, so one change leads to one reload and later
        // visits use what is known. During a refresh the list is read whatever the mark says.
        const bool reload = IsRefreshing() || m_stale.remove(stale);
        frame->LoadFrame(GetExplorerObject(), reload);
        if (frame == frmFields) {
            // The key pictures cost a query, which a mere visit does not repeat.
            if (reload || std::exchange(m_keyColumnsUnmarked, false))
                frmFields->MarkKeyColumns();
            UpdateFieldsCaption();
        }
    };
    // A command run in a list also changes what the tree shows, so that kind is invalidated and
    // the tree filled again.
    frame->OnAfterAction.Subscribe(this,
                                   [this, frame](QAction*) { RefreshExplorerKinds({frame->GetSubObjectKind()}); });
}

// Counts the rows in the list, so it has to run after LoadFrame. An empty list of columns gives
// the tab its other caption.
void TfmTableView::UpdateFieldsCaption()
{
    tsFields->SetCaption(frmFields->tlObjects->Count() == 0 ? GetLocalizedText("sObjectType", "Object Type")
                                                            : Tr("&Fields"));
}

void TfmTableView::LoadItem(TOraTable& /*table*/)
{
    // The window has no form of the table's own values: each tab reads what it shows, and UpdateTabs follows its kind.
}

void TfmTableView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    tsObject->SetTabVisible(false);
    // Without an existing table the default TTableKind decides which tabs are visible.
    const TOraTable* table = IsExistingObject() ? FindTable() : nullptr;
    const TTableKind kind = table ? table->TableKind : TTableKind{};
    using enum TableStructure;
    const bool external = kind.Structure == External;
    const bool clustered = kind.Structure == Clustered;
    const bool temporary = kind.Structure == Temporary;
    // The conditions add up. A temporary table that is not nested loses indexes and foreign keys
    // but keeps triggers, checks, keys, fields and data; a nested one loses triggers, fields and
    // data whatever its structure.
    tsPartitions->SetTabVisible(kind.Partitioned && !clustered);
    tsTriggers->SetTabVisible(!external && !clustered && !kind.Nested);
    tsIndices->SetTabVisible(!external && !clustered && !temporary);
    tsForeignKeys->SetTabVisible(!external && !clustered && !temporary);
    tsChecks->SetTabVisible(!external && !clustered);
    tsPrimaryUnique->SetTabVisible(!external && !clustered);
    tsFields->SetTabVisible(!kind.Nested);
    tsData->SetTabVisible(!kind.Nested);
    tsDescription->SetTabVisible(GetManagerDatabase() != nullptr);
}

void TfmTableView::RefreshContents()
{
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    // If this flag stayed set, LoadDataPage would take the rows as freshly loaded and skip reading
    // them. During a run it is left alone, as LoadDataPage then handles it.
    if (!IsDataBusy())
        m_dataLoadedInBackground = false;
    TObjectEditor::RefreshContents();
}

// Reads the visible page at once if it is marked; the other marked pages wait until they are
// shown. An unsaved description holds the reload back, and the mark stays for a later visit.
void TfmTableView::RebuildStaleActivePage()
{
    const std::pair<TTabSheet*, Stale> pages[]{{tsFields, Stale::Fields},           {tsPrimaryUnique, Stale::Keys},
                                               {tsForeignKeys, Stale::ForeignKeys}, {tsChecks, Stale::Checks},
                                               {tsIndices, Stale::Indices},         {tsTriggers, Stale::Triggers}};
    for (const auto& [page, stale] : pages) {
        if (page == Pages->ActivePage() && m_stale.contains(stale) && IsDescriptionSaved())
            LoadActivePage();
    }
}

// The lists of those parts are read again when they are next shown, however recently they were read; the tree at once.
void TfmTableView::RefreshExplorerKinds(const QList<CollectionKind>& kinds)
{
    if (TOraTable* table = FindTable()) {
        // Invalidating makes the next reader fetch the parts again. Kinds for which the table has
        // no collection are skipped.
        for (CollectionKind kind : kinds)
            if (TOraCollectionBase* items = table->GetSubCollection(kind))
                items->Invalidate();
    }
    // A hidden tree is not filled now; its items are read when it is next filled.
    if (IsExplorerVisible())
        RefreshExplorer();
}

// Notifications

CollectionKind TfmTableView::ChangedPartKind(const TObjectChange& change) const
{
    using enum CollectionKind;
    const CollectionKind kind = change.Kind();
    // A change reported on the table carries the part in SubKind, and counts only if it names this
    // table.
    if (kind == Tables)
        return change.Names(GetObjectKey()) ? change.SubKind : None;
    const bool part = kind == Fields || kind == Indexes || kind == Triggers || TOraConstraintsBase::HoldsKind(kind);
    // Another window's part counts only when it belongs to this table.
    TOraTable* table = part ? FindTable() : nullptr;
    TOraCollectionBase* items = table ? table->GetSubCollection(kind) : nullptr;
    const QString& name = change.Object.Name;
    // A part is recognised by finding its name in this table's own collection, first alone and
    // then with the table's namespace.
    return items && (items->FindItem(name) || items->FindItem(name, table->NameSpace())) ? kind : None;
}

void TfmTableView::ObjectChanged(const TObjectChange& change)
{
    using enum CollectionKind;
    // Ties a changed kind of part to the list pages that must be read again and the tree folders
    // to refill.
    struct TPartChange {
        CollectionKind Kind;
        QList<Stale> Pages;
        QList<CollectionKind> Folders;
    };
    // Keys, foreign keys, checks and indexes can all name columns, so a changed field touches all
    // of them. A changed key also touches the indexes, since Oracle can enforce a key through an
    // index.
    static const TPartChange Effects[]{
        {Indexes, {Stale::Indices}, {Indexes}},
        {Fields,
         {Stale::Fields, Stale::Keys, Stale::ForeignKeys, Stale::Checks, Stale::Indices},
         {Fields, Indexes, Checks, Keys, ForeignKeys}},
        {ForeignKeys, {Stale::ForeignKeys}, {ForeignKeys}},
        {Triggers, {Stale::Triggers}, {Triggers}},
        {Checks, {Stale::Checks}, {Checks}},
        {Keys, {Stale::Keys, Stale::Indices}, {Keys, Indexes}},
        {UniqueKeys, {Stale::Keys, Stale::Indices}, {Keys, Indexes}},
    };
    const CollectionKind changed = ChangedPartKind(change);
    // None has no entry here, so a change to the table itself, or to something outside it, ends at
    // the end of the array and is left to the base class.
    const auto effect = std::ranges::find(Effects, changed, &TPartChange::Kind);
    if (effect == std::end(Effects)) {
        // The table itself: it is read again, unless its rows are on their way.
        if (!(change.Kind() == Tables && IsDataBusy()))
            TObjectEditor::ObjectChanged(change);
        return;
    }
    // The marks come first because RebuildStaleActivePage looks for them, and the collections are
    // invalidated before it so that the page does not reload from old data.
    for (const Stale page : effect->Pages)
        m_stale.insert(page);
    RefreshExplorerKinds(effect->Folders);
    RebuildStaleActivePage();
    // The dependencies page has no mark of its own, so it is simply loaded again if it is the one
    // on view.
    if (Pages->ActivePage() == tsDependencies)
        LoadActivePage();
}

void TfmTableView::SetObjectKey(const TObjectKey& object)
{
    // A request is ignored while rows are loading, as the running query belongs to the current
    // table, and also when the table does not change.
    if (IsDataBusy() || object == GetObjectKey())
        return;
    TObjectEditor::SetObjectKey(object);
    // Rows loaded in the background and the marks both belong to the previous table. The key
    // pictures must be drawn anew for the next one.
    m_dataLoadedInBackground = false;
    m_stale.clear();
    m_keyColumnsUnmarked = true;
}

// Checks that the window can work with the new database before the base class takes it over. Each
// refusal throws EAbort before that call, so the previous database stays in place.
void TfmTableView::SetManagerDatabase(TOraDatabase* database)
{
    TOraDatabase* previous = GetManagerDatabase();
    // Clearing the database, setting the same one again and opening the window skip these checks.
    if (!database || database == previous || Opening)
        return TObjectEditor::SetManagerDatabase(database);
    if (IsDataBusy()) {
        QApplication::beep();
        throw EAbort();
    }
    if (!EnsureDatabaseActive(database))
        throw EAbort();
    auto& tables = database->Get<TOraTables>().EnsureNamesRefreshed();
    if (tables.Count() == 0) {
        // With a previous database the window can go on as it was; without one it has nothing to
        // show and closes.
        if (previous) {
            ShowInformationBox(GetLocalizedText("sDatabaseWoTablesPrev",
                                                "The database has no tables. Previous database will be applied!"));
        } else {
            ShowInformationBox(
                GetLocalizedText("sDatabaseWoTablesClose", "The database has no tables. The editor will be closed!"));
            // The close is queued so that the window is not closed while this call is still
            // running in it.
            QMetaObject::invokeMethod(
                this, [this] { Shell()->close(); }, Qt::QueuedConnection);
        }
        throw EAbort();
    }
    // A window on EMP stays on EMP if the new database has a table of that name and owner;
    // otherwise it moves to the first table in the list. The list is known not to be empty here.
    // The key changes before the database does, so that the base class starts from a table that
    // exists there.
    const TExplorerObject current = GetExplorerObject();
    if (!tables.FindItem(current.Name, current.Owner))
        ChangeObjectKeySilently(TObjectKey::Of(tables.GetItem(0)));
    TObjectEditor::SetManagerDatabase(database);
    m_dataLoadedInBackground = false;
    m_stale.clear();
}

bool TfmTableView::CanSelectOtherObject() const
{
    return !IsDataBusy() && TObjectEditor::CanSelectOtherObject();
}

void TfmTableView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    tsDescription->SetTabVisible(GetManagerDatabase() != nullptr);
    // The flag starts as false for each database, so if the lookup fails and its error is ignored,
    // the command stays hidden.
    m_hasRestorePoints = false;
    if (GetManagerDatabase() && routes::tables::AddRestorePoint && *GetDatabase().ServerVersion > 81700)
        IgnoringErrors([this] {
            m_hasRestorePoints = GetDatabase().FindObjectByType("DBMS_FLASHBACK", "SYS", "PACKAGE") != nullptr;
        });
    // A database without restore points never shows the command.
    aAddRestorePoint->setVisible(m_hasRestorePoints);
    // Several partitions are dropped or merged at once only from release 12 on.
    frmPartitions->SetMultiSelect(GetManagerDatabase() && *GetDatabase().ServerVersion > Oracle12c);
}

// The explorer tree

void TfmTableView::FillExplorerTree()
{
    TOraTable* table = FindTable();
    if (!table)
        return;
    // Reading the table and its collections can query the server, so the busy cursor stays up
    // until the tree is filled.
    const TBusyCursor busy(true);
    table->RefreshUnlessRecent();
    for (const TExplorerFolder& folder : ExplorerFolders) {
        TTreeNode* group = tlExplorerTree->Add({GetKindCaption(folder.Kind), QString()}, folder.Kind);
        group->SetImage(KindIcon(folder.Kind));
        // The folder node is added before this, so a kind without a collection still shows as an
        // empty folder.
        TOraCollectionBase* items = Server().GetSubObjectCollection(*table, folder.Collection);
        if (!items)
            continue;
        for (TOraCollectionItemBase& item : items->EnsureRefreshed()) {
            // Parts that were added but not yet saved are left out, as are constraints that belong
            // to another folder.
            if (item.IsNew() || !IsListedInFolder(item, folder.Collection))
                continue;
            TExplorerObject object = TExplorerObject::CreateFromItem(item);
            // A unique key stands in the folder of the keys but carries its own kind, so it opens
            // as a unique key. ExplorerKind still reports the kind of the folder.
            ObjectKind kind = folder.Kind;
            if (folder.Collection == CollectionKind::Keys
                && dynamic_cast<TOraConstraintBase&>(item).GetConstraintType() == ConstraintKind::Unique)
                kind = ObjectKind::UniqueKey;
            // The node carries its own copy of the object, which EditSubObjects and DropSubObjects
            // read back.
            group->Add({item.GetName(), ExplorerDetail(item, folder.Collection)}, kind, object);
        }
    }
}

QList<TTreeNode*> TfmTableView::SelectedExplorerItems() const
{
    // Only parts of the kind that the commands act on, whatever else is chosen.
    const ObjectKind kind = ExplorerKind();
    QList<TTreeNode*> items;
    for (TTreeNode* node : tlExplorerTree->SelectedNodes())
        if (node->Level() > 0 && node->Parent()->Kind() == kind)
            items << node;
    // When no suitable part is selected, the focused one stands in. With the focus on a folder the
    // result is empty.
    if (items.isEmpty() && tlExplorerTree->FocusedNode() && tlExplorerTree->FocusedNode()->Level() > 0)
        items << tlExplorerTree->FocusedNode();
    return items;
}

// With several nodes selected the first decides, otherwise the focused one. A folder gives its own
// kind, so a new part can be created in an empty folder.
ObjectKind TfmTableView::ExplorerKind() const
{
    const TTreeNode::List selected = tlExplorerTree->SelectedNodes();
    const TTreeNode* node = selected.size() > 1 ? selected.front() : tlExplorerTree->FocusedNode();
    if (!node)
        return ObjectKind::None;
    const TTreeNode* folder = node->Level() == 0 ? node : node->Parent();
    return folder->Kind();
}

// The columns of an object table come from its object type, so they cannot be added, changed or
// dropped here.
bool TfmTableView::IsProtectedExplorerField() const
{
    const TOraTable* table = FindTable();
    return ExplorerKind() == ObjectKind::Field && table && table->TableKind.ObjectTable;
}

void TfmTableView::UpdateExplorerCommands()
{
    const ObjectKind kind = ExplorerKind();
    const QList<TTreeNode*> items = SelectedExplorerItems();
    const bool protectedField = IsProtectedExplorerField();
    const bool focused = tlExplorerTree->FocusedNode() != nullptr;
    // Several parts count as one target only if the server allows that kind to be edited together.
    // Three selected parts of another kind leave many false, and Edit and Drop are then disabled.
    const bool many = items.size() > 1 && Server().IsMultiEditKind(kind);
    aNewSubObject->setEnabled(focused && !protectedField);
    aNewSubObject->setText('&' + GetObjectActionCaption(ObjectAction::New, kind));
    const bool editable = !protectedField && (items.size() == 1 || many);
    // An ampersand in a name would otherwise be taken as the mark of a shortcut key in the menu.
    const QString name = items.size() == 1 ? EscapeHotkeys(items.first()->Text()) : QString();
    aEditSubObject->setEnabled(editable);
    aDropSubObject->setEnabled(editable);
    aEditSubObject->setText(
        '&'
        + (many ? FormatLocalizedText("sEditSelObjects", "Edit %d Selected Objects", int(items.size()))
                : GetObjectActionCaption(ObjectAction::Edit, kind, editable ? name : QString())));
    aDropSubObject->setText(
        '&'
        + (many ? FormatLocalizedText("sDropSelObjects", "Drop %d Selected Objects", int(items.size()))
                : GetObjectActionCaption(ObjectAction::Drop, kind, editable ? name : QString())));
    aDuplicateSubObject->setVisible(editable && kind == ObjectKind::Field);
    aDuplicateSubObject->setText(GetObjectActionCaption(ObjectAction::Duplicate, kind, name));
    // Must follow the setEnabled calls above: a command that cannot run is hidden, not shown grey.
    for (QAction* action : {aNewSubObject, aEditSubObject, aDropSubObject})
        action->setVisible(action->isEnabled());
    for (auto [action, what] : {std::pair{aNewSubObject, KindAction::New},
                                {aEditSubObject, KindAction::Edit},
                                {aDropSubObject, KindAction::Drop}})
        action->setIcon(KindIcon(kind, what));
}

void TfmTableView::NewSubObject()
{
    const ObjectKind kind = ExplorerKind();
    const TExplorerObject table = GetExplorerObject();
    // Fields have a dialog of their own, and the tree is refreshed only if it reports that a field
    // was added. Other kinds are created through the class factory with this table as parent.
    if (kind == ObjectKind::Field) {
        if (ShowAddFieldDialog(table))
            RefreshExplorerKinds({CollectionKind::Fields});
        return;
    }
    ClassFactory().CreateObject(kind, {.Database = GetDatabase(), .Schema = table.Owner, .Parent = table});
}

void TfmTableView::EditSubObjects()
{
    // Each window that opens may fill the tree again, so the parts are taken first.
    QList<TExplorerObject> objects;
    for (const TTreeNode* node : SelectedExplorerItems())
        objects << *node->DataAs<TExplorerObject>();
    // A kind that cannot be edited together opens only its first selected part.
    if (objects.size() > 1 && !Server().IsMultiEditKind(ExplorerKind()))
        objects = objects.mid(0, 1);
    for (const TExplorerObject& object : objects) {
        if (object.Kind == ObjectKind::Field) {
            QString name = object.Name;
            if (ShowEditFieldDialog(GetObjectKey(), name))
                RefreshExplorerKinds({CollectionKind::Fields});
        } else {
            ClassFactory().OpenEditor(object);
        }
    }
}

// All the drops go into one script of the table, and so into one compile.
void TfmTableView::DropSubObjects()
{
    TOraTable* table = FindTable();
    const QList<TTreeNode*> items = SelectedExplorerItems();
    if (!table || items.isEmpty())
        return;
    const ObjectKind kind = ExplorerKind();
    // The tree may be filled again while the question is open.
    QList<TExplorerObject> objects;
    for (const TTreeNode* node : items)
        objects << *node->DataAs<TExplorerObject>();
    if (!ConfirmObjectDrop(kind, objects.size() > 1, objects.first().Name))
        return;
    // The kind is that of the folder, so unique keys are dropped through the same collection as
    // primary keys.
    const CollectionKind collectionKind = ObjectKindToCollectionKind(kind);
    int dropped = 0;
    const bool applied = RunReportingErrors([&] {
        for (const TExplorerObject& object : objects) {
            // The collection is fetched and each part found by name again for every object,
            // because the list may have changed while the question was open and positions shift. A
            // part that has gone meanwhile is skipped.
            TOraCollectionBase* list = Server().GetSubObjectCollection(*table, collectionKind);
            if (!list)
                continue;
            list->RefreshUnlessRecent();
            TOraCollectionItemBase* item = list->FindItem(object.Name);
            if (!item)
                continue;
            // A window still open on the part is closed before the part is removed from under it.
            if (TfmBaseChild* editor = FindOpenDBChildWindow(object.Key()))
                editor->Shell()->close();
            list->DeleteItem(item->Index(), true);
            ++dropped;
        }
        // DeleteItem only records the drop; this call sends all of them. If every part had already
        // gone, nothing is sent.
        if (dropped > 0)
            table->ApplyChanges();
    });
    // Drops left pending after a failure would otherwise go out with the next change applied to
    // this table.
    if (!applied)
        table->DiscardChanges();
    Explorer().ScheduleObjectRefresh({.Object = GetObjectKey(), .SubKind = collectionKind});
    Explorer().LocateObject(GetExplorerObject());
    if (applied && dropped > 0) {
        // The objects were copied earlier, so this does not depend on tree nodes that may be gone.
        // Parts skipped above lose their node as well.
        for (const TExplorerObject& object : objects)
            Explorer().RemoveObjectNode(object);
    }
    // Dropping one part can take others with it, as a column takes its indexes, so all lists are
    // marked. This must happen before LoadActivePage, which reads the marks.
    for (const Stale page :
         {Stale::Fields, Stale::Keys, Stale::ForeignKeys, Stale::Checks, Stale::Indices, Stale::Triggers})
        m_stale.insert(page);
    RefreshExplorerKinds({collectionKind});
    LoadActivePage();
}

// The rows

bool TfmTableView::IsDataBusy() const
{
    return m_dataLoading || (m_data && m_data->IsBusy());
}

bool TfmTableView::IsDataUsable() const
{
    return m_data && !IsDataBusy();
}

// Gives up the frame with the rows, ending its transaction first. A busy frame is kept, so a
// caller that needs it gone must check m_data afterwards. The member is cleared before the
// release, so nothing called from there finds the old frame.
void TfmTableView::ReleaseData()
{
    if (!m_data || m_data->IsBusy())
        return;
    m_data->FinishTransactionOnClose();
    std::exchange(m_data, nullptr)->Release();
}

void TfmTableView::LoadDataPage()
{
    // A running query is not started twice. The user is now looking at the page, so the rows no
    // longer count as loaded in the background.
    if (IsDataBusy()) {
        m_dataLoadedInBackground = false;
        return;
    }
    // Rows that arrived while another page was open are shown as they are, once. The flag is
    // cleared here, so the next visit reads them again.
    if (std::exchange(m_dataLoadedInBackground, false) && m_data)
        return;
    const TOraTable* table = FindTable();
    if (!table)
        return;
    ReleaseData();
    // ReleaseData leaves a busy frame in place, and a second one must not be created beside it.
    if (m_data)
        return;
    m_data = CreateFrame<TOraDataFrame>(tsData);
    m_data->setObjectName("frmData");
    Lay(tsData, Flush{m_data});
    m_data->SetDatabase(&GetDatabase());
    // The rows of an object table have no ROWID of their own, and cannot be edited.
    m_data->SetTable(TObjectKey::Of(*table));
    // Set before the query is opened, because the callback may come before the call returns. The
    // check at the end of this method relies on it to tell whether the end was already handled.
    m_dataLoading = true;
    try {
        m_data->OpenQueryWithCallbacks(
            {}, [this, data = QPointer<TOraDataFrame>(m_data)](bool cancelled, const QString& error) {
                // The pointer taken at the start tells whether the frame is still the current one;
                // an answer from a frame that was since replaced is ignored.
                if (data != m_data)
                    return;
                if (cancelled) {
                    m_dataLoading = false;
                    // If the run was cancelled from another page, returning to the rows shows what
                    // has arrived and does not start the query again.
                    m_dataLoadedInBackground = Pages->ActivePage() != tsData;
                    return;
                }
                DataLoaded(error);
            });
    } catch (...) {
        // A failed start must not leave the window busy. A frame without a result is dropped, so
        // the next visit begins with a new one.
        m_dataLoading = false;
        if (m_data && !m_data->ReturnsRows())
            std::exchange(m_data, nullptr)->Release();
        throw;
    }
    // A run that ended at once, or one that never went to a worker, calls nothing back.
    if (m_data && !m_data->IsRunning() && m_dataLoading)
        DataLoaded({});
}

// Handles the end of a load, whether the callback reports it or LoadDataPage finds that the run is
// already over.
void TfmTableView::DataLoaded(const QString& errorText)
{
    m_dataLoading = false;
    if (Pages->ActivePage() != tsData)
        m_dataLoadedInBackground = true;
    if (!errorText.isEmpty())
        ShowErrorBox(errorText);
    // A frame without a result set is of no use to the page, and dropping it makes the next visit
    // query again.
    if (m_data && !m_data->ReturnsRows()) {
        std::exchange(m_data, nullptr)->Release();
        m_dataLoadedInBackground = false;
    }
    // The command is taken out before it runs, so it runs once at most. If the load brought no
    // rows, it is dropped and does not wait for a later load.
    const std::optional<TableDataCommand> command = std::exchange(m_pendingCommand, std::nullopt);
    if (command && m_data && m_data->ReturnsRows())
        RunDataCommand(*command);
}

void TfmTableView::QueueDataCommand(TableDataCommand command)
{
    // Only one command can wait, so a new one replaces the one before it.
    m_pendingCommand.reset();
    // Switching pages loads the rows through the page's loader. If the page is already active
    // nothing would start that, so it is loaded directly.
    if (Pages->ActivePage() != tsData)
        Pages->SetActivePage(tsData);
    else if (!m_data)
        LoadDataPage();
    // The page change may have been refused, for example over an unsaved description, or the load
    // may have failed; the command is then given up.
    if (!m_data)
        return;
    // While the rows are on their way the command waits for DataLoaded; otherwise it runs at once.
    if (IsDataBusy())
        m_pendingCommand = command;
    else
        RunDataCommand(command);
}

void TfmTableView::RunDataCommand(TableDataCommand command)
{
    if (m_data)
        ExecuteDataCommand(*m_data, command);
}

void TfmTableView::FinishTransaction(bool commit)
{
    // Without a usable frame or an open transaction there is nothing to end, and no question is
    // asked.
    if (!IsDataUsable() || !m_data->IsInTransaction())
        return;
    if (!ConfirmTransactionEnd(commit))
        return;
    commit ? m_data->Commit() : m_data->Rollback();
    if (Pages->ActivePage() == tsData) {
        // Left set, the flag would make LoadDataPage return without reading the rows again. When
        // another page is open the frame is released, so the next visit reads them.
        m_dataLoadedInBackground = false;
        LoadDataPage();
    } else {
        ReleaseData();
    }
}

void TfmTableView::ObjectActionsUpdate()
{
    TObjectEditor::ObjectActionsUpdate();
    const bool usable = IsDataUsable();
    // The test of usable comes first because it implies that m_data is not null; this and the next
    // line rely on that.
    const bool open = usable && m_data->ReturnsRows();
    const bool inTransaction = usable && m_data->ChangesPosted;
    aCommitTransaction->setEnabled(inTransaction);
    aRollbackTransaction->setEnabled(inTransaction);
    for (TAction* action : {aExportData, aExportAsSQL, aImportData})
        action->setEnabled(open);
    // The grid knows whether its rows can be changed.
    aImportData->setEnabled(open && m_data->aImportData->isEnabled());
    aExportAsSQL->setVisible(bool(routes::StartExportAsSQLScript));
    aTruncate->setEnabled(open);
    // Truncate needs both its route and open rows, so it stays hidden until the data page has
    // loaded.
    aTruncate->setVisible(routes::tables::TruncateTable && open);
    aAddRestorePoint->setEnabled(open && m_hasRestorePoints);
    aTableProperties->setVisible(routes::tables::ShowTableProperties && GetManagerDatabase()
                                 && GetDatabase().ShowStorageParameters);
    // The group is shown on the data page alone, and only if at least one of its commands is
    // visible; on other pages the update is not even called.
    ngTools->setVisible(Pages->ActivePage() == tsData && UpdateNavBarGroupActions(ngTools) > 0);
    if (Pages->ActivePage() == tsData)
        ngObject->SetCaption(GetLocalizedText("sDataManagement", "Data Management"));
    aSaveDesc->setEnabled(!IsDescriptionSaved());
}

// While the rows load, the window stays unless the user agrees to stop the run.
bool TfmTableView::FormCloseQuery()
{
    if (m_data && IsDataBusy()) {
        // Brings the loading rows into view before the user is asked about stopping them.
        Pages->SetActivePage(tsData);
        if (!m_data->CancelRun(true))
            return false;
        // Cleared here without waiting for the callback, so that IsDataBusy no longer reports this
        // load once the run has been stopped.
        m_dataLoading = false;
    }
    return TObjectEditor::FormCloseQuery();
}

void TfmTableView::FormClose(CloseAction& action)
{
    TObjectEditor::FormClose(action);
    // Releasing the frame also ends a transaction that is still open in it.
    ReleaseData();
}

// Partitions

void TfmTableView::FillPartitionsPage()
{
    frmPartitions->Fill(GetExplorerObject());
}

// Opening

TfmTableView* ShowTableEditor(const QString& name, const QString& schema, TOraDatabase* database)
{
    if (!database)
        return nullptr;
    auto* table = dynamic_cast<TOraTable*>(database->FindObject(CollectionKind::Tables, name, schema));
    if (!table)
        return nullptr;
    Server().CheckUnicodeName(*table);
    return ShowEditor<TfmTableView>(TExplorerObject::CreateFromItem(*table));
}

void ExecuteDataCommand(TOraDataFrame& data, TableDataCommand command)
{
    switch (command) {
    case TableDataCommand::ExportData:
        data.ExportData();
        break;
    case TableDataCommand::ExportAsScript:
        data.ExportAsInsertScript();
        break;
    case TableDataCommand::ImportData:
        // Import runs through the frame's own action, the same one whose enabled state
        // ObjectActionsUpdate copies.
        data.aImportData->Execute();
        break;
    }
}

// Opens the table's window and leaves the command there, to run when its rows have loaded. Nothing
// happens if the table cannot be found.
void RunTableDataCommand(const TExplorerObject& table, TableDataCommand command)
{
    if (TfmTableView* editor = ShowTableEditor(table.Name, table.Owner, table.Database()))
        editor->QueueDataCommand(command);
}

} // namespace quillon
