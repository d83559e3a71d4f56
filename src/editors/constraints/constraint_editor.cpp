/*
 * Moves a constraint of a table or view between editor controls and its properties, for primary
 * and unique keys, foreign keys and checks. The common form holds the state, storage and
 * exceptions controls, a class in the middle adds the list of key columns, and the final forms add
 * what their kind needs; their loading, storing and validating overrides call the base first. The
 * table name ties the parts together: choosing a schema or table refills the key columns, and the
 * parent found by that name supplies the collection for the constraint. An existing constraint
 * keeps its definition: storing writes only its state.
 */
#include "editors/constraints/constraint_editor.h"

#include "controls/icons.h"
#include "foundation/text.h"
#include "metadata/columns/field_info.h"
#include "metadata/core/sql_format.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/explorer_interface.h"
#include "server/server.h"

#include <QRegularExpression>

namespace quillon {
namespace {

enum HelpTopic { StorageHelp = 28, OptionsHelp = 5493 };
// These values are passed to SetItemIndex and compared with ItemIndex, so they must follow the
// order of the entries in the radio group.
enum StatusChoice { StatusDisabled = 0, StatusEnabled = 1 };
enum ValidationChoice { NoValidate = 0, Validate = 1 };

// Tries tables before views. Oracle keeps both in one namespace per schema, so a name cannot stand
// for one of each. Callers take null to mean that nothing was found.
TOraCollectionItemBase* FindTableOrView(TOraDatabase& database, const QString& schema, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    if (TOraCollectionItemBase* table = database.FindObject(CollectionKind::Tables, name, schema))
        return table;
    return database.FindObject(CollectionKind::Views, name, schema);
}

// Refills the list and keeps the current choice if it is still there. Signals are blocked
// meanwhile, so a caller must itself refresh whatever depends on the combo.
void FillTableCombo(TImageComboBox& combo, TOraDatabase& database, const QString& schema, bool withViews)
{
    // Read before clear(), which empties the current text.
    const QString current = combo.currentText();
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const QString& name : database.Get<TOraTables>().GetNameList(schema))
        combo.Add(name, ObjectKind::Table);
    if (withViews)
        for (const QString& name : database.Get<TOraViews>().GetNameList(schema))
            combo.Add(name, ObjectKind::View);
    if (!current.isEmpty())
        combo.SelectText(current);
}

void FillSchemaCombo(TImageComboBox& combo, TOraDatabase& database)
{
    const QString current = combo.currentText();
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const QString& name : Server().GetSchemaNames(&database))
        combo.Add(name, ObjectKind::Schema);
    // On the first fill there is no earlier choice to find, so the current schema of the database
    // is selected instead.
    if (!combo.SelectText(current))
        combo.SelectText(Server().GetCurrentSchema(&database));
}

// Lets a loaded constraint show its stored owner or table even when the filled list lacks it. An
// empty text leaves the selection as it is.
void SelectOrAdd(TImageComboBox& combo, const QString& text, ObjectKind kind)
{
    if (!text.isEmpty() && !combo.SelectText(text)) {
        combo.Add(text, kind);
        combo.SelectText(text);
    }
}

QStringList ColumnNames(TOraCollectionBase& columns)
{
    QStringList names;
    for (const TOraCollectionItemBase& column : columns)
        names << column.GetName();
    return names;
}

// Replaces the whole content of the collection. The order of `names` is kept, since the order of
// columns is part of a key's definition.
template <class Columns>
void StoreColumns(Columns& columns, const QStringList& names, const QString& owner)
{
    // Deleting from the end leaves the positions of the remaining items unchanged.
    while (columns.Count() > 0)
        columns.DeleteItem(columns.Count() - 1);
    for (const QString& name : names) {
        // Only the branch for the given collection type is compiled, so the type does not need the
        // method that the other branch calls.
        if constexpr (std::is_same_v<Columns, TOraConstraintFields>)
            columns.AddColumn(name, owner);
        else
            columns.AddNewItem(name, owner);
    }
}

} // namespace

// Tries numbers upwards from `start` and returns the first free name, so gaps are filled: with
// base ORDERS_K, start 1 and ORDERS_K1 and ORDERS_K3 taken, the result is ORDERS_K2. The
// comparison is case-sensitive, so `base` must be spelled as the dictionary spells it.
QString MakeUniqueConstraintName(const QString& base, const QString& schema, TOraDatabase& database, int start)
{
    // Oracle wants constraint names unique within a schema, not within a table, so the names from
    // all tables of the owner are read.
    const QStringList rows = database.QueryTexts(
        FormatSQL("SELECT CONSTRAINT_NAME FROM SYS.%s_CONSTRAINTS WHERE OWNER IN ('%s') ORDER BY OWNER, TABLE_NAME, "
                  "CONSTRAINT_NAME",
                  database.GetDictionaryPrefix(), schema));
    const QSet<QString> taken(rows.begin(), rows.end());
    for (int number = start;; ++number) {
        const QString name = base + QString::number(number);
        if (!taken.contains(name))
            return name;
    }
}

// The common form

TfmConstraintView::TfmConstraintView(ConstraintKind kind) : m_type(kind)
{
    Lay(AddPropertiesPage(tsStorage), Column{frmStorage, Stretch{}});
    Lay(AddPropertiesPage(tsOptions),
        Column{Row{rgStatus, rgValidation}, Row{Group{"", Column{chDeferrable, rgDeferrable}}, rgRely}, gbExceptions,
               Stretch{}});
    Lay(gbExceptions, Form{{"Sc&hema", cbExcSchema}, {"&Table or view", cbExcTable}});
    SetHelpContext(tsStorage, StorageHelp);
    SetHelpContext(tsOptions, OptionsHelp);
    cbTable->setMaxVisibleItems(14);
    for (QWidget* hidden : std::initializer_list<QWidget*>{frmStorage->cbPCTUsed, frmStorage->chCache,
                                                           frmStorage->gbDegree, frmStorage->chRowDepend})
        hidden->hide();
    rgStatus->SetItemIndex(StatusEnabled);
    rgValidation->SetItemIndex(Validate);
    rgDeferrable->SetItemIndex(0);
    rgRely->SetItemIndex(0);
    // These three start disabled; UpdateStateControls enables them according to whether the
    // constraint exists and whether it belongs to a table.
    chDeferrable->setEnabled(false);
    rgDeferrable->setEnabled(false);
    rgRely->setEnabled(false);
    aPrint->setVisible(false);

    WatchEdits(
        {cbTable, chSystemNamed, rgStatus, rgValidation, chDeferrable, rgDeferrable, rgRely, cbExcSchema, cbExcTable});
    frmStorage->OnChanged.Subscribe(this, [this] { SetModified(true); });
    // An existing constraint ignores the schema combo, because its table list holds just its own
    // parent. For a new one the tables are refilled first, as TableChanged looks up the parent by
    // the name selected there.
    WhenChanged(cbSchema, [this] {
        if (IsExistingObject())
            return;
        FillTables();
        TableChanged();
        RenewProposedName();
    });
    WhenChanged(cbTable, [this] {
        // Remembered first: FillTables selects this name again after a refill, and GetTableName
        // falls back to it.
        m_tableName = cbTable->currentText();
        TableChanged();
        RenewProposedName();
    });
    WhenChanged(cbExcSchema, [this] { FillExceptionTables(); });
    // Each of these gates other controls: Deferrable the initial mode and RELY, validation the
    // exceptions table, and system naming the name field.
    WhenChanged({chDeferrable, rgValidation, chSystemNamed}, [this] { UpdateStateControls(); });
}

// Primary and unique keys live in one collection, so both fall to the default branch.
CollectionKind TfmConstraintView::GetObjectKind() const
{
    switch (m_type) {
    case ConstraintKind::ForeignKey:
        return CollectionKind::ForeignKeys;
    case ConstraintKind::Check:
        return CollectionKind::Checks;
    default:
        return CollectionKind::Keys;
    }
}

// The combo can be empty, for example before its list is filled; the remembered name then stands
// in for it.
QString TfmConstraintView::GetTableName() const
{
    return cbTable->currentText().isEmpty() ? m_tableName : cbTable->currentText();
}

// An existing constraint knows its parent, so no search by name is needed. A new one is looked up
// by schema and table name, and the result is null without a database or a matching table or view.
TOraCollectionItemBase* TfmConstraintView::FindParent() const
{
    if (IsExistingObject())
        if (TOraCollectionItemBase* item = GetEditedObject())
            return item->GetParent();
    return GetManagerDatabase() ? FindTableOrView(GetDatabase(), GetSchemaName(), GetTableName()) : nullptr;
}

TOraCollectionBase& TfmConstraintView::GetTargetCollection() const
{
    TOraCollectionItemBase* parent = FindParent();
    TOraCollectionBase* constraints = parent ? parent->GetSubCollection(GetObjectKind()) : nullptr;
    // Thrown both when the parent is not found and when it has no collection of this kind, so
    // callers always get a usable reference.
    if (!constraints)
        throw EError(FormatLocalizedText("sTableNotFound", "Table '%s' not found.", GetTableName()));
    return *constraints;
}

// An empty result means that no name can be proposed yet. Otherwise each call queries the server
// for the names in use.
QString TfmConstraintView::ProposeName() const
{
    if (!GetManagerDatabase() || GetTableName().isEmpty())
        return {};
    return MakeUniqueConstraintName(GetTableName() + NameSuffix(), GetSchemaName(), GetDatabase());
}

void TfmConstraintView::FillTables()
{
    // Oracle accepts no check constraints on views, so views are listed only for the other kinds.
    if (GetManagerDatabase())
        FillTableCombo(*cbTable, GetDatabase(), GetSchemaName(), m_type != ConstraintKind::Check);
    if (!m_tableName.isEmpty())
        cbTable->SelectText(m_tableName);
}

// Rows that break the constraint go into a table only when one is chosen, so the list starts with none.
void TfmConstraintView::FillExceptionTables()
{
    if (!GetManagerDatabase())
        return;
    const QString current = cbExcTable->currentText();
    FillTableCombo(*cbExcTable, GetDatabase(), cbExcSchema->currentText(), false);
    // The blocker inside FillTableCombo ended with that call, so the insertion and selection here
    // need their own.
    const QSignalBlocker quiet(cbExcTable);
    cbExcTable->insertItem(0, QString());
    // findText gives -1 for a table that the new schema lacks; max turns this into 0, the empty
    // row, which means no exceptions table.
    cbExcTable->setCurrentIndex(std::max(0, cbExcTable->findText(current)));
}

void TfmConstraintView::FillColumns(TExtraDualList& list, TOraCollectionItemBase* parent) const
{
    const TUpdateLock lock(list);
    // Cleared before the parent is checked, so that an unknown table leaves an empty list and not
    // the columns of the previous one.
    list.Clear();
    TOraCollectionBase* fields = parent ? parent->GetSubCollection(CollectionKind::Fields) : nullptr;
    if (!fields)
        return;
    fields->RefreshUnlessRecent();
    for (const TOraCollectionItemBase& field : fields->EnsureRefreshed())
        list.AddAvailableItem(field.GetName(), ObjectKind::Field);
}

void TfmConstraintView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    if (!GetManagerDatabase())
        return;
    frmStorage->SetDatabase(&GetDatabase());
    // The current visibility is part of the condition, so this can hide the tab but never brings
    // back one that is already hidden.
    tsStorage->SetTabVisible(tsStorage->TabVisible() && GetDatabase().ShowStorageParameters);
    // The schema must be selected before the tables are filled, because FillExceptionTables reads
    // it from this combo.
    FillSchemaCombo(*cbExcSchema, GetDatabase());
    FillExceptionTables();
}

void TfmConstraintView::InitNewObject(const TNewObjectRequest& request)
{
    // Set before the schema is selected, because the handler of the schema combo refills the
    // tables and selects this name again.
    m_tableName = request.Parent.Name;
    // The owner of the parent counts only when the request names no schema itself.
    if (request.Schema.isEmpty() && !request.Parent.Owner.isEmpty())
        SelectSchema(request.Parent.Owner);
    FillTables();
    cbTable->SelectText(m_tableName);
    m_onTable = GetDatabase().FindObject(CollectionKind::Tables, m_tableName, GetSchemaName()) != nullptr;
    // A check that checks nothing is not what anyone asks for; a view's constraints are declarations only.
    rgStatus->SetItemIndex(m_onTable ? StatusEnabled : StatusDisabled);
    rgValidation->SetItemIndex(m_onTable ? Validate : NoValidate);
    // Called explicitly because FillTables may already have selected the table, and selecting it
    // again then changes nothing that a handler could react to.
    TableChanged();
}

void TfmConstraintView::LoadItem(TOraConstraintBase& constraint)
{
    const TOraConstraintProperties& values = constraint.GetProperties();
    TOraCollectionItemBase* parent = constraint.GetParent();
    m_onTable = dynamic_cast<TOraTable*>(parent) != nullptr;
    // An unknown kind keeps the one given to the constructor. Otherwise the loaded kind replaces
    // it, and GetObjectKind follows.
    m_type = values.ConstraintType == ConstraintKind::Unknown ? m_type : *values.ConstraintType;
    m_tableName = parent ? parent->GetName() : QString(values.TableName);
    {
        // The list is reduced to the parent alone, which cannot be changed here. Without the
        // blocker, the selection would run the handler that refills columns and renews the
        // proposed name.
        const QSignalBlocker quiet(cbTable);
        cbTable->clear();
        cbTable->Add(m_tableName, m_onTable ? ObjectKind::Table : ObjectKind::View);
        cbTable->SelectText(m_tableName);
    }
    chSystemNamed->setChecked(values.GeneratedName);
    frmStorage->SetTablespace(values.IndexTablespace);
    frmStorage->LoadFromAttributes(values.PhysicalAttributes);
    frmStorage->LoadFromParallel(values.ParallelParameters);
    SelectOrAdd(*cbExcSchema, values.ExceptionsTableOwner, ObjectKind::Schema);
    SelectOrAdd(*cbExcTable, values.ExceptionsTable, ObjectKind::Table);
    rgStatus->SetItemIndex(values.Enabled ? StatusEnabled : StatusDisabled);
    rgValidation->SetItemIndex(values.Validated ? Validate : NoValidate);
    rgRely->SetItemIndex(values.Rely ? 1 : 0);
    chDeferrable->setChecked(m_onTable && values.Deferrable);
    // Set after chDeferrable, whose handler can put this group back to its first entry when the
    // constraint is not an existing one.
    rgDeferrable->SetItemIndex(values.Deferred ? 1 : 0);
}

// Of an existing constraint only the state may change; the rest is stored for a new one alone.
void TfmConstraintView::StoreItem(TOraConstraintBase& constraint)
{
    TOraConstraintProperties& values = constraint.GetProperties();
    if (constraint.IsNew()) {
        values.ConstraintType = m_type;
        values.GeneratedName = chSystemNamed->isChecked();
        values.IndexTablespace = frmStorage->GetTablespace();
        frmStorage->SaveToAttributes(values.PhysicalAttributes);
        frmStorage->SaveToParallel(values.ParallelParameters);
        // isHidden asks only whether the group itself was hidden. isVisible would also be false
        // while another tab is in front, and the chosen table would then be lost.
        if (!gbExceptions->isHidden() && gbExceptions->isEnabled() && !cbExcTable->currentText().isEmpty()) {
            values.ExceptionsTableOwner = cbExcSchema->currentText();
            values.ExceptionsTable = cbExcTable->currentText();
        }
        values.Deferrable = chDeferrable->isChecked();
        // Initially deferred makes sense only for a deferrable constraint, so the second entry
        // counts only while the box is checked.
        values.Deferred = chDeferrable->isChecked() && rgDeferrable->ItemIndex() == 1;
    }
    values.Enabled = rgStatus->ItemIndex() == StatusEnabled;
    values.Validated = rgValidation->ItemIndex() == Validate;
    values.Rely = rgRely->ItemIndex() == 1;
    // RELY is included when its value changed, which covers turning it off on an existing
    // constraint: from true to false counts as a change. A new constraint also includes it
    // whenever it is chosen.
    constraint.IncludeRely = values.Rely.IsChanged() || (constraint.IsNew() && *values.Rely);
}

void TfmConstraintView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    Require(!GetTableName().isEmpty(), cbTable);
}

void TfmConstraintView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool existing = IsExistingObject();
    // As in DatabaseChanged, the tab can only be narrowed here. Storage belongs to the index
    // behind a key, and constraints on views have none.
    tsStorage->SetTabVisible(tsStorage->TabVisible() && m_onTable
                             && (!GetManagerDatabase() || GetDatabase().ShowStorageParameters));
    tsPermissions->SetTabVisible(false);
    tsDescription->SetTabVisible(false);
    cbSchema->setEnabled(!existing);
    edName->setEnabled(!existing && !chSystemNamed->isChecked());
    cbTable->setEnabled(!existing);
    chSystemNamed->setEnabled(!existing);
    frmStorage->setEnabled(!existing);
    gbExceptions->setVisible(m_onTable && !existing);
    // Oracle allows view constraints only as disabled and not validated, so their state stays as
    // InitNewObject or LoadItem set it.
    rgStatus->setEnabled(m_onTable);
    rgValidation->setEnabled(m_onTable);
    UpdateStateControls();
}

// Can be called at any time, since it derives everything from the current controls. For a new
// constraint on a table, checking Deferrable enables the initial mode; clearing it disables that
// group and returns it to entry 0.
void TfmConstraintView::UpdateStateControls()
{
    const bool existing = IsExistingObject();
    // Must come before the next line, which reads this enabled state.
    chDeferrable->setEnabled(m_onTable && !existing);
    rgDeferrable->setEnabled(chDeferrable->isEnabled() && chDeferrable->isChecked());
    if (!existing && !rgDeferrable->isEnabled())
        rgDeferrable->SetItemIndex(0);
    // For an existing constraint RELY can always be changed. For a new one it needs Deferrable,
    // and a condition with IS NOT NULL rules it out.
    rgRely->setEnabled(existing || (chDeferrable->isChecked() && !IsNotNullCheck()));
    // Offending rows are found only while existing data is validated, so without validation an
    // exceptions table has no use.
    gbExceptions->setEnabled(rgValidation->ItemIndex() == Validate);
    if (!existing)
        edName->setEnabled(!chSystemNamed->isChecked());
}

void TfmConstraintView::AfterObjectApplied(TOraCollectionItemBase& item)
{
    // The explorer goes to the table or view that owns the constraint, not to the constraint
    // itself.
    if (TOraCollectionItemBase* parent = item.GetParent())
        Explorer().LocateObject(TExplorerObject::CreateFromItem(*parent));
}

// Keys and foreign keys

TfmKeyFieldsView::TfmKeyFieldsView(ConstraintKind kind) : TfmConstraintView(kind)
{
    Lay(gbKeyFields, Flush{dlKeyFields});
    WatchEdits({dlKeyFields});
}

void TfmKeyFieldsView::TableChanged()
{
    // FillColumns clears the list, so columns chosen for the previous table are dropped.
    FillColumns(*dlKeyFields, FindParent());
}

void TfmKeyFieldsView::LoadItem(TOraConstraintBase& constraint)
{
    TfmConstraintView::LoadItem(constraint);
    FillColumns(*dlKeyFields, constraint.GetParent());
    // The list must be filled by now, because the key columns are selected from among its items,
    // in the order of the constraint.
    dlKeyFields->SetSelectedCaptions(ColumnNames(constraint.GetFields()));
}

void TfmKeyFieldsView::StoreItem(TOraConstraintBase& constraint)
{
    TfmConstraintView::StoreItem(constraint);
    if (constraint.IsNew())
        StoreColumns(constraint.GetFields(), dlKeyFields->SelectedCaptions(), GetSchemaName());
}

// Keys

TfmPKView::TfmPKView() : TfmKeyFieldsView(ConstraintKind::PrimaryKey)
{
    // One form serves both kinds of key; chUnique tells them apart.
    tsObject->SetCaption("&Primary/Unique Key");
    Lay(paObject, Column{Form{{"&Table or View", cbTable}}, chSystemNamed, Grow{gbKeyFields}, chUnique});
    WhenChanged(chUnique, [this] { SetModified(true); });
}

void TfmPKView::LoadItem(TOraConstraintBase& constraint)
{
    TfmKeyFieldsView::LoadItem(constraint);
    chUnique->setChecked(constraint.GetConstraintType() == ConstraintKind::Unique);
}

void TfmPKView::StoreItem(TOraConstraintBase& constraint)
{
    TfmKeyFieldsView::StoreItem(constraint);
    if (!constraint.IsNew())
        return;
    // Overrides the type that the common form stored from m_type, because the checkbox has the
    // final say for a new key.
    constraint.GetProperties().ConstraintType =
        chUnique->isChecked() ? ConstraintKind::Unique : ConstraintKind::PrimaryKey;
}

void TfmPKView::ValidateForm()
{
    TfmKeyFieldsView::ValidateForm();
    // The group is disabled for an existing key, whose columns are not stored, so an empty
    // selection is accepted there.
    Require(!gbKeyFields->isEnabled() || !dlKeyFields->SelectedCaptions().isEmpty(), dlKeyFields, gbKeyFields->title());
    if (!gbKeyFields->isEnabled())
        return;
    TOraCollectionItemBase* parent = FindParent();
    TOraCollectionBase* fields = parent ? parent->GetSubCollection(CollectionKind::Fields) : nullptr;
    // Without a list of fields the column types cannot be checked, and the form passes.
    if (!fields)
        return;
    for (const QString& name : dlKeyFields->SelectedCaptions()) {
        const auto* column = dynamic_cast<const TOraColumnBase*>(fields->FindItem(name));
        // A name that is not found, or is no column with a data type, counts as having no problem.
        if (const QString problem = column ? KeyColumnTypeProblem(name, column->DataType) : QString();
            !problem.isEmpty()) {
            // Focus moves first, because the throw ends the validation at the first unsuitable
            // column.
            dlKeyFields->setFocus();
            throw EError(problem);
        }
    }
}

void TfmPKView::UpdateTabs()
{
    TfmKeyFieldsView::UpdateTabs();
    gbKeyFields->setEnabled(!IsExistingObject());
    chUnique->setVisible(!IsExistingObject());
}

// Foreign keys

TfmFKView::TfmFKView() : TfmKeyFieldsView(ConstraintKind::ForeignKey)
{
    tsObject->SetCaption("&Foreign Key");
    Lay(gbRefFields, Column{Form{{"Sch&ema", cbRefSchema}, {"T&able", cbRefTable}}, Grow{dlRefFields}});
    Lay(paObject, Column{Form{{"&Table or View", cbTable}}, chSystemNamed,
                         Grow{Row{Grow{gbKeyFields}, Grow{gbRefFields}}}, rgDeleteRule});
    // A foreign key creates no index of its own, so there are no storage parameters to edit.
    tsStorage->SetTabVisible(false);
    rgDeleteRule->SetItemIndex(0);
    WatchEdits({dlRefFields, rgDeleteRule, cbRefSchema, cbRefTable});
    WhenChanged(cbRefSchema, [this] { FillReferencedTables(); });
    WhenChanged(cbRefTable, [this] { FillColumns(*dlRefFields, FindReferencedTable()); });
}

void TfmFKView::DatabaseChanged()
{
    TfmKeyFieldsView::DatabaseChanged();
    tsStorage->SetTabVisible(false);
    if (!GetManagerDatabase())
        return;
    FillSchemaCombo(*cbRefSchema, GetDatabase());
    // FillSchemaCombo blocks the signals of the combo, so its handler does not run and the tables
    // must be filled here.
    FillReferencedTables();
}

void TfmFKView::FillReferencedTables()
{
    if (GetManagerDatabase())
        FillTableCombo(*cbRefTable, GetDatabase(), cbRefSchema->currentText(), true);
    // Stands outside the condition on purpose of order: without a database the referenced table is
    // null, and the column list is emptied.
    FillColumns(*dlRefFields, FindReferencedTable());
}

TOraCollectionItemBase* TfmFKView::FindReferencedTable() const
{
    return GetManagerDatabase() ? FindTableOrView(GetDatabase(), cbRefSchema->currentText(), cbRefTable->currentText())
                                : nullptr;
}

// Each step refills the list that the next one selects from, so the order is schema, table,
// columns, selection. The columns of the form's own table must already be loaded, since they are
// only selected here.
void TfmFKView::PresetColumns(const QString& referencedTable, const QStringList& keyColumns,
                              const QStringList& referencedColumns)
{
    // For SALES.ORDERS the dot is at 5, which gives schema SALES and table ORDERS. For plain
    // ORDERS it is -1, and the schema of the form is used.
    const int dot = int(referencedTable.indexOf('.'));
    cbRefSchema->SelectText(dot < 0 ? GetSchemaName() : referencedTable.left(dot));
    FillReferencedTables();
    cbRefTable->SelectText(dot < 0 ? referencedTable : referencedTable.mid(dot + 1));
    FillColumns(*dlRefFields, FindReferencedTable());
    dlKeyFields->SetSelectedCaptions(keyColumns);
    dlRefFields->SetSelectedCaptions(referencedColumns);
}

void TfmFKView::LoadItem(TOraConstraintBase& constraint)
{
    TfmKeyFieldsView::LoadItem(constraint);
    const TOraConstraintProperties& values = constraint.GetProperties();
    SelectOrAdd(*cbRefSchema, values.ReferencedOwner, ObjectKind::Schema);
    FillReferencedTables();
    // Comes after the refill, which would otherwise clear an entry that was added for a table
    // missing from the list.
    SelectOrAdd(*cbRefTable, values.ReferencedTableName, ObjectKind::Table);
    FillColumns(*dlRefFields, FindReferencedTable());
    dlRefFields->SetSelectedCaptions(ColumnNames(constraint.GetReferencedFields()));
    // The delete rule is stored as the index of the radio group, here and back in StoreItem, so
    // the entries must keep the order of the OnDelete values.
    rgDeleteRule->SetItemIndex(int(*values.DeleteRule));
}

void TfmFKView::StoreItem(TOraConstraintBase& constraint)
{
    TfmKeyFieldsView::StoreItem(constraint);
    if (!constraint.IsNew())
        return;
    TOraConstraintProperties& values = constraint.GetProperties();
    values.ReferencedOwner = cbRefSchema->currentText();
    values.ReferencedTableName = cbRefTable->currentText();
    // The referenced columns belong to the referenced schema, which can differ from the schema of
    // the form.
    StoreColumns(constraint.GetReferencedFields(), dlRefFields->SelectedCaptions(), cbRefSchema->currentText());
    values.DeleteRule = OnDelete(rgDeleteRule->ItemIndex());
}

void TfmFKView::ValidateForm()
{
    TfmKeyFieldsView::ValidateForm();
    Require(!dlKeyFields->SelectedCaptions().isEmpty(), dlKeyFields, gbKeyFields->title());
    Require(!dlRefFields->SelectedCaptions().isEmpty(), dlRefFields, gbRefFields->title());
}

void TfmFKView::UpdateTabs()
{
    TfmKeyFieldsView::UpdateTabs();
    tsStorage->SetTabVisible(false);
    const bool existing = IsExistingObject();
    // The columns and the delete rule are stored only for a new foreign key, so they are locked
    // for an existing one.
    for (QWidget* control : std::initializer_list<QWidget*>{gbKeyFields, gbRefFields, rgDeleteRule})
        control->setEnabled(!existing);
    rgDeleteRule->setVisible(IsTableConstraint());
}

// Checks

TfmCheckView::TfmCheckView() : TfmConstraintView(ConstraintKind::Check)
{
    tsObject->SetCaption("&Check");
    Lay(paObject, Column{Form{{"Table", cbTable}}, chSystemNamed, laSource, Grow{frmSource}});
    laSource->setBuddy(frmSource->smmEdit);
    tsStorage->SetTabVisible(false);
    frmSource->OnChange.Subscribe(this, [this] {
        SetModified(true);
        // Whether RELY is available depends on the text of the condition, so it is worked out
        // again after each edit.
        UpdateStateControls();
    });
}

void TfmCheckView::DatabaseChanged()
{
    TfmConstraintView::DatabaseChanged();
    tsStorage->SetTabVisible(false);
    frmSource->SetDatabaseItem(GetManagerDatabase());
}

// A plain text search that ignores case: `id is not null` counts, and so does a longer condition
// that contains these words.
bool TfmCheckView::IsNotNullCheck() const
{
    return frmSource->GetEditorText().contains("IS NOT NULL", Qt::CaseInsensitive);
}

void TfmCheckView::LoadItem(TOraConstraintBase& constraint)
{
    TfmConstraintView::LoadItem(constraint);
    frmSource->SetEditorText(constraint.GetProperties().SearchCondition);
}

void TfmCheckView::StoreItem(TOraConstraintBase& constraint)
{
    TfmConstraintView::StoreItem(constraint);
    if (!constraint.IsNew())
        return;
    // Trailing blanks and semicolons are cut off, because the condition becomes part of a larger
    // statement: `AGE > 0 ;` is stored as `AGE > 0`.
    static const QRegularExpression Trailing("[\\s;]+$");
    constraint.GetProperties().SearchCondition = frmSource->GetEditorText().remove(Trailing);
}

void TfmCheckView::ValidateForm()
{
    TfmConstraintView::ValidateForm();
    Require(!frmSource->GetEditorText().trimmed().isEmpty(), frmSource->smmEdit, Tr("Condition"));
}

void TfmCheckView::UpdateTabs()
{
    TfmConstraintView::UpdateTabs();
    tsStorage->SetTabVisible(false);
    // StoreItem writes the condition only for a new check, so the text of an existing one cannot
    // be edited.
    frmSource->setEnabled(!IsExistingObject());
}

// The way in with columns

void ShowNewForeignKeyEditorWithColumns(const QString& fullTableName, const QString& fullReferencedTableName,
                                        TOraDatabase& database, const QStringList& keyColumns,
                                        const QStringList& referencedColumns)
{
    const int dot = int(fullTableName.indexOf('.'));
    const QString schema = dot < 0 ? Server().GetCurrentSchema(&database) : fullTableName.left(dot);
    // Without a dot the index is -1, so mid(0) takes the whole text as the table name.
    const TExplorerObject table(&database, ObjectKind::Table, fullTableName.mid(dot + 1), schema);
    // The columns are preset only when an editor comes back, and only after it has been opened for
    // the table.
    if (auto* window = ShowNewEditor<TfmFKView>({.Database = database, .Schema = schema, .Parent = table}))
        window->PresetColumns(fullReferencedTableName, keyColumns, referencedColumns);
}

} // namespace quillon
