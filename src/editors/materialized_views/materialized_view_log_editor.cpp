/*
 * Edits the log that records changes to a master table. Picking a schema refills the list of
 * master tables, and the table selected there sets the object name, the log table name and the
 * filter columns on offer. The hidden edName carries the master table's name, which validation
 * uses to look for a log that exists already. For an existing log LoadItem fills the controls,
 * UpdateTabs locks what can no longer change, and StoreItem writes the form back.
 */
#include "editors/materialized_views/materialized_view_log_editor.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/versions.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/tables/table.h"

#include <QSet>

namespace quillon {
namespace {

constexpr int StorageHelp = 28;
// The index in rgStorage at which the storage frame is enabled and its values are stored.
constexpr int DefineStorage = 1;
// Used both to build a log table's name and to recognize one: master table ORDERS gives
// MLOG$_ORDERS.
const QString LogTablePrefix = QStringLiteral("MLOG$_");

} // namespace

TfmMaterializedViewLogView::TfmMaterializedViewLogView()
{
    tsObject->SetCaption("&Materialized View Log");
    // The master table box takes its place on screen, but the field still holds the object name.
    edName->hide();
    if (QLabel* label = LabelOf(cbSchema))
        label->setText(Tr("S&chema "));
    frmFilterColumns->SetLeftCaption("Available");
    frmFilterColumns->SetRightCaption("Selected");
    Lay(paObject,
        Column{Form{{"&Master table", cbMasterTable}, {"&Log table name", edLogTable}},
               Row{rgLogging, rgCache, gbNewValues, Stretch{}},
               Row{Column{chWithObjectID, chWithRowID, chWithPrimaryKey, chWithSeq, chWithFilterColumns, Stretch{}},
                   Grow{frmFilterColumns}}});
    Lay(AddPropertiesPage(tsStorage), Column{rgStorage, Scrolled{frmPhysicalAttr}});
    SetHelpContext(tsStorage, StorageHelp);
    // In the logging and cache groups index 0 means on, so a new log starts without logging and
    // with cache. These defaults are set before edits are watched, so they do not count as
    // changes.
    rgLogging->SetItemIndex(1);
    rgCache->SetItemIndex(0);
    gbNewValues->SetItemIndex(0);
    rgStorage->SetItemIndex(0);
    // A log has no parallel degree of its own, nor row dependencies, compression or a cache box beside "Cache".
    for (QWidget* unused : std::initializer_list<QWidget*>{frmPhysicalAttr->gbDegree, frmPhysicalAttr->chRowDepend,
                                                           frmPhysicalAttr->gbCompession, frmPhysicalAttr->chCache})
        unused->hide();

    frmPhysicalAttr->OnChanged.Subscribe(this, [this] { SetModified(true); });
    WatchEdits({rgLogging, rgCache, chWithObjectID, chWithRowID, chWithPrimaryKey, chWithFilterColumns, chWithSeq,
                gbNewValues, rgStorage, frmFilterColumns, cbMasterTable});
    WhenChanged(cbSchema, [this] {
        if (!IsExistingObject())
            FillMasterTables();
    });
    WhenChanged(cbMasterTable, [this] { MasterTableChanged(); });
    WhenChanged(chWithFilterColumns, [this] { UpdateFilterControls(); });
    WhenChanged(rgStorage, [this] { UpdateStorageControls(); });
    // The list has to match the box from the start, before the first change of the box calls this.
    UpdateFilterControls();
}

// Also false when there is no database, so callers need no check of their own.
bool TfmMaterializedViewLogView::Since9i() const
{
    return GetManagerDatabase() && GetDatabase().ServerVersion >= Oracle9i;
}

void TfmMaterializedViewLogView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    // The frame is told even when the database is null; the steps after the return need a real
    // one.
    frmPhysicalAttr->SetDatabase(database);
    if (!database)
        return;
    const bool since9i = Since9i();
    for (QWidget* control : std::initializer_list<QWidget*>{gbNewValues, chWithObjectID, chWithSeq})
        control->setEnabled(since9i);
    tsStorage->SetTabVisible(database->ShowStorageParameters);
    FillMasterTables();
}

void TfmMaterializedViewLogView::FillMasterTables()
{
    if (!GetManagerDatabase())
        return;
    const QString schema = GetSchemaName();
    QStringList tables = GetDatabase().Get<TOraTables>().EnsureNamesRefreshed().GetNameList(schema);
    if (!IsExistingObject()) {
        // A table takes one log, and a log table takes none.
        const QStringList logged =
            GetDatabase().Get<TOraMaterializedViewLogs>().EnsureNamesRefreshed().GetNameList(schema);
        // Logs are listed under their master table's name, so both lists compare directly. With
        // tables ITEMS, ORDERS and MLOG$_ORDERS and a log on ORDERS, only ITEMS remains.
        const QSet<QString> taken(logged.begin(), logged.end());
        tables.removeIf(
            [&](const QString& table) { return taken.contains(table) || table.startsWith(LogTablePrefix); });
    }
    {
        // Refilling the box would otherwise run MasterTableChanged on passing states. With signals
        // blocked, the one call after this block has to be made by hand.
        const QSignalBlocker blocker(cbMasterTable);
        cbMasterTable->clear();
        cbMasterTable->addItems(tables);
        cbMasterTable->setCurrentIndex(tables.isEmpty() ? -1 : 0);
    }
    MasterTableChanged();
}

void TfmMaterializedViewLogView::MasterTableChanged()
{
    const QString table = cbMasterTable->currentText();
    if (table.isEmpty() || !GetManagerDatabase())
        return;
    edName->setText(table);
    edLogTable->setText(LogTablePrefix + table);
    // LoadItem fills the columns of an existing log, split by what the log already records, and
    // this must not overwrite them.
    if (IsExistingObject())
        return;
    const TUpdateLock lock(*frmFilterColumns);
    frmFilterColumns->Clear();
    if (TOraTable* master = GetDatabase().Get<TOraTables>().FindItem(table, GetSchemaName())) {
        for (const QString& column : master->GetFields().GetNames())
            frmFilterColumns->AddAvailableItem(column, ObjectKind::Field);
    }
    // A choice made for the previous table's columns does not carry over to this one.
    chWithFilterColumns->setChecked(false);
}

void TfmMaterializedViewLogView::UpdateFilterControls()
{
    // Disabling the list keeps its selection, which is why StoreItem tests the box as well.
    frmFilterColumns->setEnabled(chWithFilterColumns->isChecked());
}

void TfmMaterializedViewLogView::UpdateStorageControls()
{
    const bool defined = rgStorage->ItemIndex() == DefineStorage;
    const bool fresh = !IsExistingObject();
    TPhysicalAttrFrame& frame = *frmPhysicalAttr;
    frame.RestrictForExisting(!fresh);
    frame.setEnabled(defined);
    // For an existing log the frame may be enabled as a whole, yet the initial extent and the
    // tablespace stay fixed.
    frame.cbInitSizeExtent->setEnabled(defined && fresh);
    frame.cbTableSpace->setEnabled(defined && fresh);
    // Done last, so these three end up disabled whatever the calls above did with them.
    for (QWidget* never : std::initializer_list<QWidget*>{frame.cbFreeList, frame.cbGroups, frame.cbPCTUsed})
        never->setEnabled(false);
}

void TfmMaterializedViewLogView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    // Repeated after the base call, so the field stays out of sight whatever that call did with
    // it.
    edName->hide();
    const bool fresh = !IsExistingObject();
    const bool since9i = Since9i();
    cbMasterTable->setEnabled(fresh);
    rgStorage->setEnabled(fresh);
    // Without a name findChild returns the first button it meets, so just that one choice is
    // locked once the log exists.
    if (QAbstractButton* notStated = gbNewValues->findChild<QAbstractButton*>())
        notStated->setEnabled(fresh && since9i);
    if (fresh) {
        chWithRowID->setEnabled(true);
        chWithPrimaryKey->setEnabled(true);
        chWithFilterColumns->setEnabled(true);
        chWithObjectID->setEnabled(since9i);
        chWithSeq->setEnabled(since9i);
    } else if (auto* log = dynamic_cast<TOraMaterializedViewLog*>(GetEditedObject())) {
        // What the server records already cannot be taken away.
        const TOraMaterializedViewLogProperties& values = log->GetProperties();
        // A log that records row IDs but no primary key shows the row ID box locked and the
        // primary key box open, so the key can still be added.
        chWithObjectID->setEnabled(since9i && !values.ObjectID);
        chWithRowID->setEnabled(!values.RowID);
        chWithPrimaryKey->setEnabled(!values.PrimaryKey);
        chWithFilterColumns->setEnabled(values.FilterColumns->isEmpty());
        chWithSeq->setEnabled(false);
    }
    // This goes by the check mark, not by whether the box can be clicked, so a log with filter
    // columns keeps its list enabled.
    UpdateFilterControls();
    UpdateStorageControls();
}

bool TfmMaterializedViewLogView::CanCompile() const
{
    return TObjectEditor::CanCompile() && (IsExistingObject() || !cbMasterTable->currentText().isEmpty());
}

void TfmMaterializedViewLogView::ApplyItem(TOraCollectionItemBase& item)
{
    // Checked before the base call, so a log that other objects depend on is left unapplied. A new
    // log skips the lookup.
    if (!item.IsNew() && !TOraDependencies::Load(item, {}).GetUsedBy().empty()) {
        ShowPlainMessage(GetLocalizedText("sHasDependObjects", "Object has dependencies"));
        throw EAbort();
    }
    TObjectEditor::ApplyItem(item);
}

void TfmMaterializedViewLogView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(cbMasterTable, Tr("Master table"));
    // The box offered tables without a log when it was filled; this catches a log that has joined
    // the collection since. It works because edName holds the master table's name.
    if (!IsExistingObject()
        && GetDatabase().Get<TOraMaterializedViewLogs>().FindItem(edName->text(), GetSchemaName())) {
        ShowPlainMessage(
            Format(GetLocalizedText("sMatViewLogAlreadyExists", "Materialized view log on table %s already exists."),
                   edName->text()));
        throw EAbort();
    }
}

void TfmMaterializedViewLogView::LoadItem(TOraMaterializedViewLog& log)
{
    const TOraMaterializedViewLogProperties& values = log.GetProperties();
    {
        const QSignalBlocker blocker(cbMasterTable);
        // The list may lack this table, and a box that is not editable can only select an entry it
        // has, so the name is added first.
        if (cbMasterTable->findText(log.GetName()) < 0)
            cbMasterTable->addItem(log.GetName());
        cbMasterTable->setCurrentText(log.GetName());
    }
    edName->setText(log.GetName());
    // A log without a stored table name shows the one derived from its master table.
    edLogTable->setText(values.LogTable->isEmpty() ? LogTablePrefix + log.GetName() : *values.LogTable);
    rgCache->SetItemIndex(values.Cache ? 0 : 1);
    rgLogging->SetItemIndex(values.Logging ? 0 : 1);
    // The enum value serves as the button index and StoreItem casts it back, so the buttons must
    // keep the order of LogNewValues.
    gbNewValues->SetItemIndex(int(*values.NewValues));
    chWithObjectID->setChecked(values.ObjectID);
    chWithRowID->setChecked(values.RowID);
    chWithPrimaryKey->setChecked(values.PrimaryKey);
    chWithSeq->setChecked(values.Sequence);

    const QStringList filters = values.FilterColumns;
    {
        const TUpdateLock lock(*frmFilterColumns);
        frmFilterColumns->Clear();
        if (TOraTable* master = GetDatabase().Get<TOraTables>().FindItem(log.GetName(), GetSchemaName())) {
            for (const QString& column : master->GetFields().GetNames()) {
                // Columns already recorded go to the selected side alone, so none appears twice.
                if (!filters.contains(column))
                    frmFilterColumns->AddAvailableItem(column, ObjectKind::Field);
            }
        }
        // Added outside the lookup above, so the recorded columns show even when the master table
        // is not found.
        for (const QString& column : filters)
            frmFilterColumns->AddSelectedItem(column, ObjectKind::Field);
    }
    chWithFilterColumns->setChecked(!filters.isEmpty());

    // UpdateTabs locks this group for an existing log, so the choice stays here and StoreItem
    // writes the storage values back.
    rgStorage->SetItemIndex(DefineStorage);
    frmPhysicalAttr->SetTablespace(values.Tablespace);
    frmPhysicalAttr->LoadFromAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->LoadFromParallel(values.ParallelParameters);
    const bool since10g = GetDatabase().ServerVersion >= Oracle10g;
    gbNewValues->setEnabled(since10g);
    if (!since10g)
        chWithFilterColumns->setEnabled(false);
}

void TfmMaterializedViewLogView::StoreItem(TOraMaterializedViewLog& log)
{
    TOraMaterializedViewLogProperties& values = log.GetProperties();
    values.Cache = rgCache->ItemIndex() == 0;
    values.Logging = rgLogging->ItemIndex() == 0;
    values.LogTable = edLogTable->text();
    // With no button chosen the index is negative, and the maximum turns that into the first
    // value.
    values.NewValues = static_cast<LogNewValues>(std::max(gbNewValues->ItemIndex(), 0));
    values.ObjectID = chWithObjectID->isChecked();
    values.PrimaryKey = chWithPrimaryKey->isChecked();
    values.RowID = chWithRowID->isChecked();
    values.Sequence = chWithSeq->isChecked();
    const QStringList filters = frmFilterColumns->SelectedCaptions();
    // An unchecked box or an empty selection leaves the log's filter columns as they were instead
    // of clearing them.
    if (chWithFilterColumns->isChecked() && !filters.isEmpty())
        values.FilterColumns = filters;
    // When storage is not defined, the log keeps the attributes, tablespace and parallel settings
    // it already has.
    if (rgStorage->ItemIndex() == DefineStorage) {
        frmPhysicalAttr->SaveToAttributes(values.PhysicalAttributes);
        values.Tablespace = frmPhysicalAttr->GetTablespace();
        frmPhysicalAttr->SaveToParallel(values.ParallelParameters);
    }
}

} // namespace quillon
