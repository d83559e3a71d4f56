/*
 * Builds the two modal dialogs that collect a dimension level or a hierarchy into a plain row. A
 * change of schema refills the table box and then the column lists; the constructors run the same
 * cascade once before they connect the signals. The hierarchy dialog keeps its links and joins as
 * data on tree nodes. GetRow rebuilds the row from those nodes, and the checks for a new link and
 * for the OK button work on that rebuilt row. The Show functions write to the caller's row only
 * after OK.
 */
#include "editors/dimensions/dimension_dialogs.h"

#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "server/server.h"

namespace quillon {
namespace {

constexpr int LevelHelpContext = 5734;
constexpr int HierarchyHelpContext = 5735;
const QString ChildOf = QStringLiteral(" CHILD OF ");

/// The word with the first number that makes a name not yet taken, such as LEVEL1.
QString FreeName(const QString& word, const QStringList& taken)
{
    int number = 1;
    // Case is ignored: with level1 and LEVEL2 taken, the loop stops at 3 and the result is LEVEL3.
    // Gaps are used, so if only LEVEL2 is taken the result is LEVEL1.
    while (taken.contains(word + QString::number(number), Qt::CaseInsensitive))
        ++number;
    return word + QString::number(number);
}

void FillSchemas(TImageComboBox& box, TOraDatabase& database, const QString& selected)
{
    box.clear();
    for (const QString& schema : Server().GetSchemaNames(&database))
        box.Add(schema, ObjectKind::Schema);
    // Signals are not blocked here. Both constructors call this before they connect the schema
    // box, and then call FillTables themselves.
    box.SelectText(selected);
}

void FillTableNames(TImageComboBox& box, TOraDatabase& database, const QString& schema)
{
    // Without this, clearing and adding could change the current table and run FillColumns for a
    // half-filled box. Both callers run FillColumns once after this function returns.
    const QSignalBlocker blocker(&box);
    box.clear();
    for (const QString& name : database.Get<TOraTables>().EnsureNamesRefreshed().GetNameList(schema))
        box.Add(name, ObjectKind::Table);
    // A combo box selects the first item added while it is empty; this takes that back, so no
    // table is chosen unasked.
    box.setCurrentIndex(-1);
}

QStringList ColumnNames(TOraDatabase& database, const QString& table, const QString& schema)
{
    QStringList names;
    // A table that is not found gives an empty list rather than an error, so the callers simply
    // show no columns.
    if (TOraTable* found = database.Get<TOraTables>().FindItem(table, schema)) {
        found->RefreshUnlessRecent();
        for (const TOraTableField& field : found->GetFields())
            names << field.GetName();
    }
    return names;
}

void FillColumnList(TExtraDualList& list, const QStringList& names)
{
    const TUpdateLock lock(list);
    list.Clear();
    for (const QString& name : names)
        list.AddAvailableItem(name, ObjectKind::Field);
}

} // namespace

// Levels

TfmAddDimLevelArgs::TfmAddDimLevelArgs(TOraDatabase& database, const QString& schema, const QStringList& takenNames)
    : m_database(database)
{
    SetCaption("Add Dimension Level");
    SetHelpContext(this, LevelHelpContext);
    frmLevelColumns->SetLeftCaption(Tr("Available Columns"));
    frmLevelColumns->SetRightCaption(Tr("Level Columns"));
    frmAttributeColumns->SetLeftCaption(Tr("Available Columns"));
    frmAttributeColumns->SetRightCaption(Tr("Attribute Columns"));
    Lay(gbLevelColumns,
        Column{Form{{"Table schema", cbSchema}, {"Table name", cbTable}}, Grow{Flush{frmLevelColumns}}});
    Lay(gbAttributeColumns, Flush{frmAttributeColumns});
    Lay(this,
        Column{Form{{" Level name ", edLevelName}}, Grow{gbLevelColumns}, Grow{gbAttributeColumns}, OkCancelFrame});
    edLevelName->setText(FreeName("LEVEL", takenNames));
    FillSchemas(*cbSchema, database, schema);
    // Reads the schema from its box, so it has to come after FillSchemas.
    FillTables();
    OkCancelFrame->buOK->setEnabled(false);
    WhenChanged(cbSchema, [this] { FillTables(); });
    WhenChanged(cbTable, [this] { FillColumns(); });
    const auto update = [this] { OkCancelFrame->buOK->setEnabled(IsComplete()); };
    // The attribute list is not watched, because IsComplete does not look at it.
    When(frmLevelColumns, &TExtraDualList::Changed, update);
    WhenChanged(edLevelName, update);
}

void TfmAddDimLevelArgs::FillTables()
{
    FillTableNames(*cbTable, m_database, cbSchema->currentText());
    FillColumns();
}

void TfmAddDimLevelArgs::FillColumns()
{
    const QStringList names = ColumnNames(m_database, cbTable->currentText(), cbSchema->currentText());
    // Both lists start from the same names, and a choice made in one does not alter the other.
    FillColumnList(*frmLevelColumns, names);
    FillColumnList(*frmAttributeColumns, names);
    // A new table replaces the columns that IsComplete counts, so the button is worked out again.
    OkCancelFrame->buOK->setEnabled(IsComplete());
}

bool TfmAddDimLevelArgs::IsComplete() const
{
    // A name of blanks counts as empty, in line with the trimming in GetRow. FormCloseQuery asks
    // this again on OK, so the disabled button is not the only guard.
    return !edLevelName->text().trimmed().isEmpty() && !frmLevelColumns->SelectedCaptions().isEmpty();
}

TDimLevelRow TfmAddDimLevelArgs::GetRow() const
{
    return {.Name = edLevelName->text().trimmed(),
            .KeyColumns = frmLevelColumns->SelectedCaptions(),
            .AttributeColumns = frmAttributeColumns->SelectedCaptions(),
            .TableOwner = cbSchema->currentText(),
            .TableName = cbTable->currentText()};
}

bool ShowAddDimLevelDialog(TDimLevelRow& row, TOraDatabase& database, const QString& schema,
                           const QStringList& takenNames)
{
    FormPtr<TfmAddDimLevelArgs> dialog = CreateForm<TfmAddDimLevelArgs>(database, schema, takenNames);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    row = dialog->GetRow();
    return true;
}

// Hierarchies

TfmAddDimHierarchy::TfmAddDimHierarchy(TOraDatabase& database, const QString& schema, const QStringList& levels,
                                       const QStringList& takenNames)
    : m_database(database)
{
    SetCaption("Add Dimension Hierarchy");
    SetHelpContext(this, HierarchyHelpContext);
    tlChildLevels->SetColumns({{"tlcChild", "Level as Child"}});
    tlParentLevels->SetColumns({{"tlcParent", "Level as Parent"}});
    tlChildParent->SetColumns({{"tlcLink", "Links Between Child and Parent Levels"}});
    tlJoins->SetColumns({{"tlcJoinColumns", "Join Key Column(s)"}, {"tlcRefLevel", "Level to Reference", 140}});
    for (TTreeList* list : {tlChildLevels, tlParentLevels, tlChildParent, tlJoins})
        list->SetReadOnly(true);
    frmJoinColumns->SetLeftCaption(Tr("Available Columns"));
    frmJoinColumns->SetRightCaption(Tr("Selected Columns"));
    Lay(gbLevels, Column{Row{Grow{tlChildLevels}, Grow{tlParentLevels}}, Row{buAddLink, buRemoveLink, Stretch{}},
                         Grow{tlChildParent}});
    Lay(gbJoins,
        Column{
            Form{{"Table schema ", cbTableSchema}, {"Table name", cbTableName}, {" Level to reference ", cbRefLevel}},
            Grow{Flush{frmJoinColumns}}, Row{buAddJoin, buRemoveJoin, Stretch{}}, Grow{tlJoins}});
    Lay(this,
        Column{Form{{"&Hierarchy name ", edDimHierarchy}}, Grow{Row{Grow{gbLevels}, Grow{gbJoins}}}, OkCancelFrame});
    edDimHierarchy->setText(FreeName("HIERARCHY", takenNames));
    for (const QString& level : levels) {
        tlChildLevels->Add({level}, ObjectKind::Dimension);
        tlParentLevels->Add({level}, ObjectKind::Dimension);
        cbRefLevel->Add(level, ObjectKind::Dimension);
    }
    // While no level is chosen the text is empty and AddJoin refuses, so a join cannot refer to
    // the first level by accident.
    cbRefLevel->setCurrentIndex(-1);
    FillSchemas(*cbTableSchema, database, schema);
    FillTables();
    // The hierarchy has no link yet, so it cannot be complete. UpdateOk or a change of the name
    // enables the button later.
    OkCancelFrame->buOK->setEnabled(false);

    WhenChanged(cbTableSchema, [this] { FillTables(); });
    WhenChanged(cbTableName, [this] { FillColumns(); });
    // Passes false, so that typing a name does not bring up the message about join levels at each
    // keystroke.
    WhenChanged(edDimHierarchy, [this] { OkCancelFrame->buOK->setEnabled(IsComplete(false)); });
    WhenClicked(buAddLink, [this] {
        const TTreeNode* child = tlChildLevels->FocusedNode();
        const TTreeNode* parent = tlParentLevels->FocusedNode();
        if (child && parent)
            AddLink(child->Text(), parent->Text());
    });
    WhenClicked(buRemoveLink, [this] {
        if (TTreeNode* link = tlChildParent->FocusedNode()) {
            link->Delete();
            // The removed link may have supplied the parent level that a join refers to; the user
            // is then told and OK is disabled.
            UpdateOk();
        }
    });
    WhenClicked(buAddJoin, [this] { AddJoin(frmJoinColumns->SelectedCaptions(), cbRefLevel->currentText()); });
    WhenClicked(buRemoveJoin, [this] {
        if (TTreeNode* join = tlJoins->FocusedNode()) {
            join->Delete();
            UpdateOk();
        }
    });
}

void TfmAddDimHierarchy::FillTables()
{
    FillTableNames(*cbTableName, m_database, cbTableSchema->currentText());
    FillColumns();
}

void TfmAddDimHierarchy::FillColumns()
{
    FillColumnList(*frmJoinColumns, ColumnNames(m_database, cbTableName->currentText(), cbTableSchema->currentText()));
}

bool TfmAddDimHierarchy::AddLink(const QString& child, const QString& parent)
{
    const TDimHierarchyRow row = GetRow();
    // One chain from the lowest level up.
    const bool continues = row.ParentLevels.isEmpty() || row.ParentLevels.last() == child;
    // With DAY CHILD OF MONTH in the list, the next child must be MONTH. MONTH to YEAR is
    // accepted, while MONTH to DAY is refused, because DAY is already a child and the chain would
    // close into a loop. An empty list accepts any two different levels.
    if (child == parent || !continues || row.ChildLevels.contains(parent))
        return false;
    // The pair travels as node data because GetRow reads the levels from there and never takes the
    // caption apart.
    tlChildParent->Add({child + ChildOf + parent}, ObjectKind::Dimension, std::pair{child, parent});
    UpdateOk();
    return true;
}

bool TfmAddDimHierarchy::AddJoin(const QStringList& columns, const QString& level)
{
    // The table only serves to pick columns: the join keeps the level and the column names, not
    // the schema or table.
    if (cbTableName->currentText().isEmpty() || cbTableSchema->currentText().isEmpty() || level.isEmpty()
        || columns.isEmpty())
        return false;
    tlJoins->Add({columns.join(u','), level}, ObjectKind::Dimension, TOraDimJoin{level, columns});
    // The join stays in the list even if its level is not a parent yet. The user is told, and OK
    // stays disabled until a link supplies that parent.
    UpdateOk();
    return true;
}

bool TfmAddDimHierarchy::IsComplete(bool tell) const
{
    const TDimHierarchyRow row = GetRow();
    // Joins are checked before the name and the links, so a wrong level is reported even while the
    // name is empty. The first wrong join ends the check, which limits a call to one message. With
    // the single link DAY to MONTH, a join to MONTH passes and one to YEAR fails.
    for (const TOraDimJoin& join : row.Joins) {
        if (!row.ParentLevels.contains(join.LevelName)) {
            if (tell)
                ShowPlainMessage(GetLocalizedText("sLevelMustBeParent",
                                                  "Join key referenced level must be amongst parents levels."));
            return false;
        }
    }
    return !row.Name.isEmpty() && !row.ChildLevels.isEmpty();
}

void TfmAddDimHierarchy::UpdateOk()
{
    OkCancelFrame->buOK->setEnabled(IsComplete(true));
}

TDimHierarchyRow TfmAddDimHierarchy::GetRow() const
{
    TDimHierarchyRow row{.Name = edDimHierarchy->text().trimmed()};
    // The same index in both lists belongs to one link: DAY to MONTH and MONTH to YEAR give the
    // children DAY, MONTH and the parents MONTH, YEAR. AddLink relies on this order when it takes
    // the last parent as the top of the chain.
    for (const TTreeNode* link : tlChildParent->Nodes()) {
        const auto& [child, parent] = *link->DataAs<std::pair<QString, QString>>();
        row.ChildLevels << child;
        row.ParentLevels << parent;
    }
    for (const TTreeNode* join : tlJoins->Nodes())
        row.Joins << *join->DataAs<TOraDimJoin>();
    return row;
}

bool ShowAddDimHierarchyDialog(TDimHierarchyRow& row, TOraDatabase& database, const QString& schema,
                               const QStringList& levels, const QStringList& takenNames)
{
    FormPtr<TfmAddDimHierarchy> dialog = CreateForm<TfmAddDimHierarchy>(database, schema, levels, takenNames);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    row = dialog->GetRow();
    return true;
}

} // namespace quillon
