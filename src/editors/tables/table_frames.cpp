/*
 * Fills the lists of a table's or view's columns, indexes, constraints and triggers, and runs the
 * commands on their rows. Each frame declares its columns in the constructor and returns the
 * matching cells from GetRowValues in the same order; the name comes before them in column 0, so
 * the first declared column has index 1. The constraint frames and the trigger frame share one
 * base that switches items on and off through SetItemEnabled. That base also has a new-table mode,
 * in which the constraint lists edit a table object in memory instead of what the server has.
 * Command states are worked out in FrameActionsUpdate from the rows and cached flags.
 */
#include "editors/tables/table_frames.h"

#include "controls/icons.h"
#include "editors/columns/field_dialog.h"
#include "editors/framework/action_captions.h"
#include "editors/tables/table_routes.h"
#include "foundation/captions.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "server/duplicate_field.h"
#include "server/server.h"
#include "shell/windows/child_window.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillon {
namespace {

constexpr int ColumnsWidth = 160;
constexpr int TypeWidth = 120;
constexpr int FlagWidth = 60;
constexpr qsizetype ShortStart = 20;
constexpr qsizetype ShortEnd = 32;

// Gives the kind of object whose window encloses the frame, or None when the frame sits in no such
// window. Callers compare it with Views, so a frame without a window is treated like one on a
// table.
CollectionKind HostKind(const QObject* frame)
{
    const auto* host = FindEnclosing<TfmBaseChild>(frame);
    return host ? host->GetObjectKind() : CollectionKind::None;
}

// The cast is to a reference, so an item that is no constraint throws std::bad_cast instead of
// giving null. Use it only on items of a constraint list.
TOraConstraintBase& AsConstraint(TOraCollectionItemBase& item)
{
    return dynamic_cast<TOraConstraintBase&>(item);
}

// Names are quoted one by one before they are joined, so a comma inside a quoted name cannot be
// taken for the separator. Columns A and B give "A, B"; an empty collection gives an empty text.
QString ColumnList(TOraCollectionBase& columns)
{
    QStringList names;
    for (const TOraCollectionItemBase& column : columns)
        names << QuoteQualifiedName(column.GetName());
    return names.join(", ");
}

} // namespace

// The text is trimmed and put on one line before it is shortened, so the two lengths apply to what
// the cell shows and not to line breaks or outer blanks.
QString ShortConditionText(const QString& condition)
{
    return ShortenWithEllipsis(JoinLinesWithBlanks(condition.trimmed()), ShortStart, ShortEnd);
}

// Columns

TFieldsFrame::TFieldsFrame(QWidget* parent) : TSubObjFrame(parent)
{
    SetColumns({{"tlObjectsType", "Field Type", TypeWidth},
                {"tlObjectsNotNull", "Not Null", FlagWidth, Cell::Check},
                {"tlObjectsDefault", "Default Value", TypeWidth}});
    tlObjects->Column(0).SetCaption("Field Name");
    tlObjects->SetReadOnly(true);
    aDuplicate->setText("Duplicate Field");
    aReorder->setText("Re&order Fields");
    layout()->addWidget(frmObjectType);
    // Writes one line for each row in the order of the list. The last line gets a line break too,
    // and an empty list puts an empty text on the clipboard.
    WhenExecuted(aCopyToClipboard, [this] {
        QString text;
        for (const TTreeNode* row : tlObjects->Nodes())
            text += row->Text() + CrLf;
        QGuiApplication::clipboard()->setText(text);
    });
}

void TFieldsFrame::DuplicateFocusedItem()
{
    // The server's duplicate of a column, rather than the wizard of whole objects.
    if (TOraCollectionItemBase* field = FindFocusedItem()) {
        DuplicateField(*field);
        ReloadList(true);
    }
}

QList<QAction*> TFieldsFrame::MenuCommands() const
{
    QList<QAction*> commands = TSubObjFrame::MenuCommands();
    commands << nullptr << aCopyToClipboard;
    return commands;
}

void TFieldsFrame::NewItem()
{
    if (ShowAddFieldDialog(ParentKey()))
        ReloadList(true);
}

void TFieldsFrame::EditFocusedItem()
{
    // An empty name means that no column is focused, so no dialog opens. The list is read again
    // only when the dialog reports a change.
    QString name = FocusedObject().Name;
    if (!name.isEmpty() && ShowEditFieldDialog(ParentKey(), name))
        ReloadList(true);
}

void TFieldsFrame::FrameCreate()
{
    TSubObjFrame::FrameCreate();
    // Only the owner of the table sees the commands that change columns. The visibility of Rename
    // set here is provisional: FrameActionsUpdate sets it again with the server version taken into
    // account.
    const bool editable = IsTableOwner();
    for (TAction* action : {aNew, aEdit, aDrop, aDuplicate})
        action->setVisible(editable);
    aRename->setVisible(editable);
    aReorder->setVisible(false);
}

CollectionKind TFieldsFrame::OwnerKind() const
{
    return HostKind(this);
}

bool TFieldsFrame::IsObjectTable() const
{
    // The meta object is looked up only when the parent has a database. A null result, or a parent
    // that is no table, such as a view, comes out of the cast as null and counts as no object
    // table.
    auto* table = dynamic_cast<TOraTable*>(ParentObject().Database() ? ParentObject().FindMetaObject() : nullptr);
    return table && table->TableKind.ObjectTable;
}

QVariantList TFieldsFrame::GetRowValues(TOraCollectionItemBase& item)
{
    auto& field = dynamic_cast<TOraFieldBase&>(item);
    const QString defaultValue = *field.DefaultValue;
    // A column without a default and one whose default is the word NULL show the same localized
    // text, so the cell is never blank. A default that spans several lines is joined into one for
    // the cell.
    const bool none = defaultValue.trimmed().isEmpty() || SameText(defaultValue.trimmed(), "NULL");
    return {field.GetDataTypeText(), !field.Nullable,
            none ? GetLocalizedText("sNull", "Null") : JoinLinesWithBlanks(defaultValue.trimmed())};
}

// The primary key icon wins when a column is also flagged unique. A column with neither flag keeps
// the image the row already has, which is why MarkKeyColumns clears it first.
void TFieldsFrame::RowAdded(TTreeNode& row, TOraCollectionItemBase& item)
{
    const auto& field = dynamic_cast<TOraFieldBase&>(item);
    if (field.PrimaryKey)
        row.SetImage(KindIcon(ObjectKind::Key));
    else if (field.Unique)
        row.SetImage(KindIcon(ObjectKind::UniqueKey));
}

// Sets the key icons on rows that are already listed, without reading the list again. Does nothing
// when there is no collection of columns.
void TFieldsFrame::MarkKeyColumns()
{
    auto* fields = dynamic_cast<TOraFieldsBase*>(GetCollection());
    if (!fields)
        return;
    // The flags must be loaded before the loop, because RowAdded reads them from the columns.
    fields->LoadSingleColumnKeyFlags();
    for (TTreeNode* row : tlObjects->Nodes()) {
        // Rows are matched to columns by name. A row whose column is no longer in the collection
        // is left as it is.
        if (TOraFieldBase* field = fields->FindItem(row->DataAs<TExplorerObject>()->Name)) {
            // Without this, a column that lost its key would keep the old icon, since RowAdded
            // sets an image only for key columns.
            row->SetImage(QIcon());
            RowAdded(*row, *field);
        }
    }
}

void TFieldsFrame::ListFilled()
{
    // Kept in a field so that FrameActionsUpdate need not look the table up each time it runs. It
    // is as fresh as the last filling of the list.
    m_objectTable = IsObjectTable();
    // Column 3 is the default value, after the name, the type and Not Null. It is hidden for
    // views.
    tlObjects->Column(3).SetVisible(OwnerKind() != CollectionKind::Views);
}

void TFieldsFrame::FrameActionsUpdate()
{
    TSubObjFrame::FrameActionsUpdate();
    // A column is duplicated by the server's operation, which needs no wizard.
    aDuplicate->setEnabled(tlObjects->FocusedNode() != nullptr);
    // Renaming a column is offered to the owner from Oracle 10g on. While the parent has no
    // database there is no version to ask, and ownership alone decides.
    const bool rename = IsTableOwner() && (!ParentObject().Database() || *GetDatabase().ServerVersion >= Oracle10g);
    aRename->setVisible(rename);
    if (!IsTableOwner() || !ParentObject().Database())
        return;
    if (m_objectTable) {
        // isHidden tells whether the frame itself is hidden, not whether it is on screen. So an
        // inactive tab does not count as hidden, and the type is loaded once rather than at each
        // update.
        if (frmObjectType->isHidden())
            if (auto* table = dynamic_cast<TOraTable*>(ParentObject().FindMetaObject()))
                ShowObjectType(*table);
        // The columns of an object table come from its type, so none of the column commands
        // applies. This must follow the lines above that enable Duplicate, or it would stay
        // enabled.
        for (TAction* action : {aNew, aEdit, aDrop, aRename, aReorder, aDuplicate})
            action->setEnabled(false);
    } else if (!frmObjectType->isHidden()) {
        // The frame now shows a table that is not an object table, so the change made by
        // ShowObjectType is undone and the column list returns.
        frmObjectType->hide();
        SetListVisible(true);
    }
}

// Puts the object type, with its controls disabled, in the place of the column list.
// FrameActionsUpdate calls it when the type is not yet shown and reverses it when the frame moves
// on to an ordinary table.
void TFieldsFrame::ShowObjectType(TOraTable& table)
{
    const TOraTableProperties& values = table.GetProperties();
    frmObjectType->BindDatabase(&GetDatabase());
    frmObjectType->SelectType(values.ObjectTypeOwner, values.ObjectTypeName);
    frmObjectType->DisableAll();
    SetListVisible(false);
    frmObjectType->show();
}

// Indexes

TIndicesFrame::TIndicesFrame(QWidget* parent) : TSubObjFrame(parent)
{
    SetColumns({{"tlObjectsColumns", "Columns", ColumnsWidth}, {"tlObjectsType", "Index Type", TypeWidth}});
    tlObjects->Column(0).SetCaption("Index Name");
    aDuplicate->setText("Duplicate Index");
    aDuplicate->setVisible(true);
}

QVariantList TIndicesFrame::GetRowValues(TOraCollectionItemBase& item)
{
    auto& index = dynamic_cast<TOraIndex&>(item);
    return {ColumnList(index.GetFields()), *index.GetProperties().IndexType};
}

// Switching constraints and triggers

TConstraintsFrame::TConstraintsFrame(QWidget* parent) : TSubObjFrame(parent)
{
    aEnable->setEnabled(false);
    aDisable->setEnabled(false);
    // The captions of these two are built in UpdateActionCaptions from the focused item's name, so
    // the localizer must not replace them with a fixed text.
    for (const QObject* named : std::initializer_list<QObject*>{aEnable, aDisable})
        Localizer.Exclude(named);
    // SetItemEnabled is virtual, so the same handlers serve constraints and, through the override
    // in TTriggersFrame, triggers.
    WhenCommand(aEnable, [this] { ChangeFocusedItem([this](auto& item) { SetItemEnabled(item, true); }); });
    WhenCommand(aDisable, [this] { ChangeFocusedItem([this](auto& item) { SetItemEnabled(item, false); }); });
    WhenCommand(aEnableAll, [this] { SwitchAll(true); });
    WhenCommand(aDisableAll, [this] { SwitchAll(false); });
}

QList<QAction*> TConstraintsFrame::MenuCommands() const
{
    QList<QAction*> commands = TSubObjFrame::MenuCommands();
    commands << nullptr << aEnable << aDisable << aEnableAll << aDisableAll;
    return commands;
}

CollectionKind TConstraintsFrame::OwnerKind() const
{
    return HostKind(this);
}

// Constraints and triggers on a view cannot be switched from here; FrameActionsUpdate then hides
// all four switching commands.
bool TConstraintsFrame::CanSwitch() const
{
    return OwnerKind() != CollectionKind::Views;
}

void TConstraintsFrame::SetItemEnabled(TOraCollectionItemBase& item, bool enabled) const
{
    // Changes only the object in memory. The caller turns the change into a statement, as
    // SwitchAll does with BuildAlterDDL.
    TOraConstraintProperties& values = AsConstraint(item).GetProperties();
    values.Enabled = enabled;
}

void TConstraintsFrame::UpdateActionCaptions()
{
    TSubObjFrame::UpdateActionCaptions();
    // A quoted name may contain an ampersand, which Qt would otherwise read as the mark of a
    // hotkey and leave out of the caption.
    const QString name = EscapeHotkeys(GetFocusedName());
    aEnable->setText(GetEnableDisableCaption(GetSubObjectKind(), name, true));
    aDisable->setText(GetEnableDisableCaption(GetSubObjectKind(), name, false));
}

// The new-table mode

void TConstraintsFrame::SetNewTable(TOraTable* table, TOraDatabase* database)
{
    m_newTable = table;
    m_newTableDatabase = database;
    const TUpdateLock lock(*tlObjects);
    tlObjects->Clear();
    if (!table)
        return;
    HideDescriptions();
    for (TOraCollectionItemBase& item : table->GetConstraints()) {
        // The new table holds constraints of all kinds in one collection; each frame picks its own
        // through IsListed.
        if (IsListed(item)) {
            TTreeNode* row = tlObjects->Add({}, CollectionKindToObjectKind(GetSubObjectKind()),
                                            TExplorerObject::CreateFromItem(item));
            ShowNewTableRow(*row, AsConstraint(item));
        }
    }
}

TOraCollectionBase* TConstraintsFrame::GetCollection() const
{
    if (m_newTableMode)
        return m_newTable ? &m_newTable->GetConstraints() : nullptr;
    return TSubObjFrame::GetCollection();
}

// Rewrites a row from its constraint after it was listed, added or edited. The cells are the name,
// the values of GetRowValues and an empty text for the description column at the end.
void TConstraintsFrame::ShowNewTableRow(TTreeNode& row, TOraConstraintBase& constraint)
{
    QVariantList values = GetRowValues(constraint);
    values.prepend(constraint.GetName());
    values.append(QString());
    row.SetValues(values);
    // The dialog may have renamed the constraint. EditFocusedItem finds it again by the name
    // stored in the row, so the stored object must be updated together with the cells.
    TExplorerObject object = *row.DataAs<TExplorerObject>();
    object.Name = constraint.GetName();
    row.Data = object;
    RowAdded(row, constraint);
}

// In the new-table mode the row is added first and the dialog opened after it; the row is taken
// away again when the dialog is not accepted.
void TConstraintsFrame::NewItem()
{
    if (!m_newTableMode)
        return TSubObjFrame::NewItem();
    if (!m_newTable || !m_newTableDatabase)
        return;
    // Numbered by the row, unless a key that stays after a deletion already has that name.
    QString name;
    // With two rows the first try is number 3; if a constraint of that name exists, 4 is tried,
    // and so on. The empty name only makes the loop run once before there is a name to look up.
    for (int number = tlObjects->Count() + 1; name.isEmpty() || m_newTable->GetConstraints().FindItem(name); ++number)
        name = Format(NewRowName(), number);
    TTreeNode* row =
        tlObjects->Add({name}, CollectionKindToObjectKind(GetSubObjectKind()),
                       TExplorerObject(m_newTableDatabase, CollectionKindToObjectKind(GetSubObjectKind()), name));
    TOraConstraintBase* constraint = nullptr;
    bool accepted = false;
    try {
        accepted = RunConstraintDialog(constraint, name, true);
    } catch (...) {
        // An exception from the dialog is treated like a cancel, so that the clean-up below still
        // runs.
        accepted = false;
    }
    if (accepted && constraint) {
        ShowNewTableRow(*row, *constraint);
        tlObjects->SetFocusedNode(row);
        return;
    }
    // The dialog may have created the constraint in the table before it was cancelled or failed.
    // It is deleted, or it would stay in the table without a row.
    if (constraint)
        constraint->GetOwnerCollection().DeleteItem(constraint->Index());
    row->Delete();
}

void TConstraintsFrame::EditFocusedItem()
{
    if (!m_newTableMode)
        return TSubObjFrame::EditFocusedItem();
    // The row under the mouse when the command came from the list's menu or a double-click.
    TTreeNode* row = tlObjects->NodeAtCursorOrFocused();
    auto* constraint = row && m_newTable ? dynamic_cast<TOraConstraintBase*>(
                           m_newTable->GetConstraints().FindItem(row->DataAs<TExplorerObject>()->Name))
                                         : nullptr;
    if (constraint && RunConstraintDialog(constraint, constraint->GetName(), false))
        ShowNewTableRow(*row, *constraint);
}

void TConstraintsFrame::DropFocusedItem()
{
    if (!m_newTableMode)
        return TSubObjFrame::DropFocusedItem();
    TTreeNode* row = tlObjects->FocusedNode();
    if (!row)
        return;
    // The constraint goes before its row, because it is found through the focused row.
    if (TOraCollectionItemBase* constraint = FindFocusedItem())
        constraint->GetOwnerCollection().DeleteItem(constraint->Index());
    row->Delete();
}

void TConstraintsFrame::FrameActionsUpdate()
{
    // Commands that need a table on the server are hidden. The base class is not asked in this
    // mode, so New, Edit and Drop get their state here alone.
    if (m_newTableMode) {
        const bool focused = tlObjects->FocusedNode() != nullptr;
        aNew->setEnabled(m_newTable && m_newTableDatabase);
        aEdit->setEnabled(focused);
        aDrop->setEnabled(focused);
        for (TAction* action : {aEnable, aDisable, aEnableAll, aDisableAll, aRename, aDuplicate, aExportMetadata})
            action->setVisible(false);
        return;
    }
    TSubObjFrame::FrameActionsUpdate();
    // The row tells the state, so that no look-up runs while the program is at rest.
    const TTreeNode* row = tlObjects->FocusedNode();
    // Disabled is the last column that each of these frames declares, and the description follows
    // it. Keys have five columns with the name, so 5 - 2 = 3 is Disabled; triggers have eight,
    // which gives 6. A derived frame must keep Disabled last.
    const int disabledColumn = int(tlObjects->Columns().size()) - 2;
    // False without a focused row as well, which is why both commands below test the row again.
    const bool enabled = row && !row->Value(disabledColumn).toBool();
    aDisable->setEnabled(row && CanSwitch() && enabled);
    aEnable->setEnabled(row && CanSwitch() && !enabled);
    for (TAction* action : {aEnable, aDisable, aEnableAll, aDisableAll})
        action->setVisible(CanSwitch());
    // With a single row the command for the focused item does the same, so the ones for all need
    // at least two.
    aDisableAll->setEnabled(CanSwitch() && tlObjects->Count() >= 2);
    aEnableAll->setEnabled(aDisableAll->isEnabled());
}

// One script for all; when the server refuses or the user cancels, the items go back to what the server has, so that
// no pending change survives the attempt.
void TConstraintsFrame::SwitchAll(bool enable)
{
    TOraCollectionItemBase* parent = ParentObject().FindMetaObject();
    TOraCollectionBase* items = parent ? Server().GetSubObjectCollection(*parent, GetSubObjectKind()) : nullptr;
    if (!items)
        return;
    QStringList scripts;
    for (TOraCollectionItemBase& item : items->EnsureRefreshed()) {
        // An item that the server does not have yet cannot be altered there, so it adds nothing to
        // the script.
        if (item.IsNew())
            continue;
        SetItemEnabled(item, enable);
        // Only items that report a change after the switch add a statement. If none does, the
        // script stays empty, no call goes to the server and the attempt counts as done.
        if (item.HasModifications())
            scripts << item.BuildAlterDDL().trimmed();
    }
    const QString script = scripts.join(CrLf).trimmed();
    const bool done = script.isEmpty() || RunReportingErrors([&] { GetDatabase().ExecScript(script); });
    if (done) {
        for (TOraCollectionItemBase& item : *items)
            item.ClearModifications();
    } else {
        for (TOraCollectionItemBase& item : *items)
            item.DiscardChanges();
    }
    // Needed after a failure too: Oracle commits each DDL statement on its own, so those that ran
    // before the refused one stay in force. Reading the items again shows the state that really
    // resulted.
    items->Invalidate();
    ReloadList(true);
    if (done && !script.isEmpty())
        RefreshParentInExplorer();
}

// Keys

TUniqueKeysFrame::TUniqueKeysFrame(QWidget* parent) : TConstraintsFrame(parent)
{
    SetColumns({{"tlObjectPrimary", "Primary", FlagWidth, Cell::Check},
                {"tlObjectsColumns", "Columns", ColumnsWidth},
                {"tlObjectsDisabled", "Disabled", FlagWidth, Cell::Check}});
    tlObjects->Column(0).SetCaption("Key Name");
    tlObjects->SetReadOnly(true);
}

bool TUniqueKeysFrame::IsListed(TOraCollectionItemBase& item) const
{
    return AsConstraint(item).GetProperties().IsKey();
}

QVariantList TUniqueKeysFrame::GetRowValues(TOraCollectionItemBase& item)
{
    TOraConstraintBase& key = AsConstraint(item);
    return {key.GetConstraintType() == ConstraintKind::PrimaryKey, ColumnList(key.GetFields()),
            !key.GetProperties().Enabled};
}

void TUniqueKeysFrame::RowAdded(TTreeNode& row, TOraCollectionItemBase& item)
{
    const bool primary = AsConstraint(item).GetConstraintType() == ConstraintKind::PrimaryKey;
    row.SetImage(KindIcon(primary ? ObjectKind::Key : ObjectKind::UniqueKey));
}

// Column 1 is the Primary check box; it is hidden while a new table is designed.
void TUniqueKeysFrame::SetNewTableMode(bool on)
{
    TConstraintsFrame::SetNewTableMode(on);
    tlObjects->Column(1).SetVisible(!on);
}

// The constraint is passed by reference so that the dialog for a new key can hand back the one it
// created; NewItem needs it to fill the row or to delete it. The dialog for an existing key works
// on the one given.
bool TUniqueKeysFrame::RunConstraintDialog(TOraConstraintBase*& constraint, const QString& name, bool isNew)
{
    if (isNew)
        return routes::tables::ShowAddUniqueKeyDialog(this, *NewTableDatabase(), name, *NewTable(), constraint,
                                                      ColumnNames());
    return routes::tables::ShowEditUniqueKeyDialog(this, *NewTableDatabase(), *constraint, ColumnNames());
}

// Moves the primary key to the top of the list. Column 1 is the Primary check box; without a
// primary key the order stays as it is.
void TUniqueKeysFrame::ListFilled()
{
    if (TTreeNode* primary = tlObjects->FindNode([](const TTreeNode& row) { return row.Value(1).toBool(); }))
        primary->MoveTo(nullptr, 0);
}

// Foreign keys

TForeignKeysFrame::TForeignKeysFrame(QWidget* parent) : TConstraintsFrame(parent)
{
    SetColumns({{"tlObjectsColumns", "Columns", ColumnsWidth},
                {"tlObjectsFKTable", "Foreign Table", TypeWidth},
                {"tlObjectsFKColumns", "Foreign Columns", ColumnsWidth},
                {"tlObjectsOnDelete", "On Delete", TypeWidth},
                {"tlObjectsDisabled", "Disabled", FlagWidth, Cell::Check}});
    tlObjects->Column(0).SetCaption("Foreign Key Name");
    tlObjects->SetReadOnly(true);
}

void TForeignKeysFrame::FrameCreate()
{
    TConstraintsFrame::FrameCreate();
    // Column 4 is On Delete, after the name, the columns, the foreign table and its columns. It is
    // hidden for views.
    tlObjects->Column(4).SetVisible(OwnerKind() != CollectionKind::Views);
}

bool TForeignKeysFrame::RunConstraintDialog(TOraConstraintBase*& constraint, const QString& name, bool isNew)
{
    if (isNew)
        return routes::tables::ShowAddForeignKeyDialog(this, *NewTableDatabase(), name, *NewTable(), constraint,
                                                       ColumnNames());
    return routes::tables::ShowEditForeignKeyDialog(this, *NewTableDatabase(), *constraint, ColumnNames());
}

bool TForeignKeysFrame::IsListed(TOraCollectionItemBase& item) const
{
    return AsConstraint(item).GetConstraintType() == ConstraintKind::ForeignKey;
}

QVariantList TForeignKeysFrame::GetRowValues(TOraCollectionItemBase& item)
{
    TOraConstraintBase& key = AsConstraint(item);
    const TOraConstraintProperties& values = key.GetProperties();
    const OnDelete rule = values.DeleteRule;
    // Any other rule leaves the cell empty, since only these two are written as an ON DELETE
    // clause in Oracle.
    const QString onDelete = rule == OnDelete::Cascade ? "CASCADE" : rule == OnDelete::SetNull ? "SET NULL" : "";
    return {ColumnList(key.GetFields()),
            Server().BuildQualifiedName(ObjectKind::Table, values.ReferencedOwner, values.ReferencedTableName),
            ColumnList(key.GetReferencedFields()), onDelete, !values.Enabled};
}

// Checks

TChecksFrame::TChecksFrame(QWidget* parent) : TConstraintsFrame(parent)
{
    SetColumns({{"tlObjectsDefinition", "Definition", ColumnsWidth + TypeWidth},
                {"tlObjectsDisabled", "Disabled", FlagWidth, Cell::Check}});
    tlObjects->SetReadOnly(true);
}

bool TChecksFrame::IsListed(TOraCollectionItemBase& item) const
{
    return AsConstraint(item).GetConstraintType() == ConstraintKind::Check;
}

QVariantList TChecksFrame::GetRowValues(TOraCollectionItemBase& item)
{
    const TOraConstraintProperties& values = AsConstraint(item).GetProperties();
    return {ShortConditionText(values.SearchCondition), !values.Enabled};
}

// Triggers

TTriggersFrame::TTriggersFrame(QWidget* parent) : TConstraintsFrame(parent)
{
    SetColumns({{"tlObjectsForEachRow", "For Each Row", FlagWidth + 20, Cell::Check},
                {"tlObjectsType", "Type", FlagWidth + 20},
                {"tlObjectsUpdate", "Update", FlagWidth, Cell::Check},
                {"tlObjectsInsert", "Insert", FlagWidth, Cell::Check},
                {"tlObjectsDelete", "Delete", FlagWidth, Cell::Check},
                {"tlObjectsDisabled", "Disabled", FlagWidth, Cell::Check}});
    tlObjects->SetReadOnly(true);
    aDuplicate->setText("Duplicate Trigger");
    aDuplicate->setVisible(true);
}

// A trigger keeps its state in Status and not in a constraint's Enabled flag. This override lets
// the inherited commands, SwitchAll included, work on triggers.
void TTriggersFrame::SetItemEnabled(TOraCollectionItemBase& item, bool enabled) const
{
    dynamic_cast<TOraTriggerBase&>(item).GetProperties().Status =
        enabled ? TriggerStatus::Enabled : TriggerStatus::Disabled;
}

QVariantList TTriggersFrame::GetRowValues(TOraCollectionItemBase& item)
{
    const TOraTriggerPropertiesBase& values = dynamic_cast<TOraTriggerBase&>(item).GetProperties();
    using enum TriggerTiming;
    const TriggerTiming timing = values.TriggerType;
    // Statement, row and event timings share one word, because For Each Row has a column of its
    // own: BeforeEachRow shows "Before" here. A timing not named here leaves the cell empty.
    const QString type = timing == InsteadOf                                                             ? "Instead Of"
                         : timing == BeforeStatement || timing == BeforeEachRow || timing == BeforeEvent ? "Before"
                         : timing == AfterStatement || timing == AfterEachRow || timing == AfterEvent    ? "After"
                                                                                                         : "";
    tlObjects->Column(1).SetVisible(timing != InsteadOf);
    const TDMLEvents events = values.DMLEvents;
    return {values.IsForEachRow(),
            type,
            events.testFlag(DMLEvent::Update),
            events.testFlag(DMLEvent::Insert),
            events.testFlag(DMLEvent::Delete),
            values.Status == TriggerStatus::Disabled};
}

} // namespace quillon
