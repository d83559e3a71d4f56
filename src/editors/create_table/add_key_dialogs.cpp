/*
 * Two modal dialogs let the user describe a unique key or a foreign key on a constraint object
 * that belongs to a table draft. The constraint is both source and target: the constructors load
 * the controls from it, and closing with OK runs Check and then Store, which writes the entries
 * back. The foreign key dialog reuses the unique key dialog, puts its own controls into paMore and
 * extends Check and Store by calling the base versions first. The functions for a new key create
 * the constraint in the table before the dialog opens, while those for an existing key pass on the
 * one they are given.
 */
#include "editors/create_table/add_key_dialogs.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"
#include "server/prompts.h"

namespace quillon {
namespace {

constexpr int ForeignKeyHelpContext = 5452;
constexpr int RefComboRows = 14;

// Replaces the whole content, chosen names included, so callers that want a selection make it
// after this call, as the constructor and Load do.
void FillDualList(TExtraDualList& list, const QStringList& names)
{
    list.BeginUpdate();
    list.Clear();
    for (qsizetype index = 0; index < names.size(); ++index)
        list.AddAvailableItem(names[index], ObjectKind::Field, static_cast<int>(index));
    list.EndUpdate();
}

// Clears the old columns first, so that storing the same constraint again does not double them.
// The owner stays empty for the key's own columns and is the referenced schema for the referenced
// ones.
void SetKeyColumns(TOraColumnsBase& columns, const QStringList& names, const QString& owner = {})
{
    columns.ClearItems();
    for (const QString& name : names)
        columns.AddNewItem(name, owner);
}

} // namespace

TfmAddUniqueKey::TfmAddUniqueKey(TOraDatabase& database, TOraTableConstraint& constraint,
                                 const QStringList& columnNames)
    : m_database(database), m_constraint(constraint)
{
    SetCaption("Add Unique Key");
    Lay(this, Column{Form{{"&Name", edName, chSystemNamed}}, Grow{Group{gbKeyFields, Flush{dlKeyFields}}}, Grow{paMore},
                     OkCancelFrame});
    paMore->hide();
    FillDualList(*dlKeyFields, columnNames);
    edName->setText(constraint.GetName());
    chSystemNamed->setChecked(constraint.GetProperties().GeneratedName);
    for (const QString& name : constraint.GetFields().GetNames())
        dlKeyFields->SelectItemByCaption(name);
    EnableWhen({edName, LabelOf(edName)}, [this] { return !chSystemNamed->isChecked(); });
}

// A later failure overwrites an earlier one and takes the focus with it. With both the name and
// the columns missing, Check ends with the title of the key fields in m_failed and the focus in
// their list.
void TfmAddUniqueKey::Expect(bool valid, QWidget* control, const QString& caption)
{
    if (valid)
        return;
    control->setFocus();
    m_failed = caption;
}

void TfmAddUniqueKey::Check()
{
    Expect(!edName->text().trimmed().isEmpty(), edName, "Name");
    Expect(!dlKeyFields->SelectedCaptions().isEmpty(), &dlKeyFields->Selected(), gbKeyFields->title());
}

void TfmAddUniqueKey::Store()
{
    m_constraint.SetName(edName->text().trimmed());
    TOraConstraintProperties& properties = m_constraint.GetProperties();
    // Editing an existing key also puts it back to enabled and validated, whatever it was before,
    // since the dialog has no control for either.
    properties.Enabled = true;
    properties.Validated = true;
    properties.GeneratedName = chSystemNamed->isChecked();
    SetKeyColumns(m_constraint.GetFields(), dlKeyFields->SelectedCaptions());
}

bool TfmAddUniqueKey::FormCloseQuery()
{
    // A result other than OK closes the dialog with the constraint untouched.
    if (GetModalResult() != ModalResult::Ok)
        return true;
    m_failed.clear();
    Check();
    // clear() leaves a null string and the captions are not null, so null means that no check
    // failed. Otherwise the error leaves this method as an exception, and Store is not reached
    // with incomplete entries.
    if (!m_failed.isNull())
        RaiseInvalidInputError(m_failed);
    Store();
    return true;
}

TfmAddFKModal::TfmAddFKModal(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames)
    : TfmAddUniqueKey(database, constraint, columnNames)
{
    SetCaption("Add Foreign Key");
    SetHelpContext(this, ForeignKeyHelpContext);
    // The referenced side goes between the key fields and the buttons.
    Lay(paMore, Flush{Column{Grow{Group{gbRefFields, Column{Form{{"Sch&ema", cbRefSchema}, {"T&able", cbRefTable}},
                                                            Grow{Flush{dlRefFields}}}}},
                             rgDeleteRule}});
    paMore->show();
    rgDeleteRule->SetColumns(3);
    rgDeleteRule->SetItemIndex(0);
    for (QComboBox* combo : {cbRefSchema, cbRefTable})
        combo->setMaxVisibleItems(RefComboRows);
    for (const QString& schema : database.Get<TOraSchemas>().GetNameList())
        cbRefSchema->addItem(KindIcon(ObjectKind::Schema), schema);
    cbRefSchema->setCurrentIndex(-1);
    // Both handlers have to be connected before Load runs, because Load sets the combos and relies
    // on them to fill the tables and then the columns.
    WhenChanged(cbRefSchema, [this] { FillTables(); });
    WhenChanged(cbRefTable, [this] { FillReferencedFields(); });
    Load();
}

void TfmAddFKModal::Load()
{
    // The order is schema, table, columns, as each choice fills the next list. A schema or table
    // that is not found gives index -1, which leaves its combo without a choice.
    const TOraConstraintProperties& properties = m_constraint.GetProperties();
    if (!properties.ReferencedTableName->isEmpty()) {
        cbRefSchema->setCurrentIndex(cbRefSchema->findText(properties.ReferencedOwner));
        cbRefTable->setCurrentIndex(cbRefTable->findText(properties.ReferencedTableName));
        for (const QString& name : m_constraint.GetReferencedFields().GetNames())
            dlRefFields->SelectItemByCaption(name);
    }
    rgDeleteRule->SetItemIndex(static_cast<int>(*properties.DeleteRule));
}

void TfmAddFKModal::FillTables()
{
    // Adding the first item to an empty combo selects it, which would load the columns of a table
    // nobody chose. As the blocked handler does not run, the old referenced columns are cleared by
    // hand below.
    const QSignalBlocker blocker(cbRefTable);
    cbRefTable->clear();
    for (const QString& name : m_database.Get<TOraTables>().GetNameList(cbRefSchema->currentText()))
        cbRefTable->addItem(KindIcon(ObjectKind::Table), name);
    cbRefTable->setCurrentIndex(-1);
    dlRefFields->Clear();
}

void TfmAddFKModal::FillReferencedFields()
{
    TOraTable* table = m_database.Get<TOraTables>().FindItem(cbRefTable->currentText(), cbRefSchema->currentText());
    if (!table)
        return;
    table->RefreshUnlessRecent();
    QStringList names;
    for (const TOraTableField& field : table->GetFields())
        names += field.GetName();
    FillDualList(*dlRefFields, names);
}

void TfmAddFKModal::Check()
{
    // The referenced fields are checked last, so they are what the message names when several
    // entries are missing.
    TfmAddUniqueKey::Check();
    Expect(!dlRefFields->SelectedCaptions().isEmpty(), &dlRefFields->Selected(), gbRefFields->title());
}

void TfmAddFKModal::Store()
{
    TfmAddUniqueKey::Store();
    TOraConstraintProperties& properties = m_constraint.GetProperties();
    properties.ReferencedOwner = cbRefSchema->currentText();
    properties.ReferencedTableName = cbRefTable->currentText();
    SetKeyColumns(m_constraint.GetReferencedFields(), dlRefFields->SelectedCaptions(), cbRefSchema->currentText());
    // The button position serves as the enum value, 1 for "Set Null" for instance, so the captions
    // and OnDelete must keep the same order. No choice at all, -1, counts as 0.
    properties.DeleteRule = static_cast<OnDelete>(std::max(0, rgDeleteRule->ItemIndex()));
}

namespace {

TOraTableConstraint& NewConstraint(TOraTable& table, const QString& name, ConstraintKind kind)
{
    // The constraint goes into the schema of its table and gets its kind before a dialog sees it.
    TOraTableConstraint& constraint = table.GetConstraints().AddNewItem(name, table.NameSpace());
    constraint.GetProperties().ConstraintType = kind;
    return constraint;
}

} // namespace

bool ShowAddForeignKeyDialog(TOraDatabase& database, const QString& name, TOraTable& table,
                             TOraTableConstraint*& constraint, const QStringList& columnNames)
{
    constraint = &NewConstraint(table, name, ConstraintKind::ForeignKey);
    return RunDialog<TfmAddFKModal>(database, *constraint, columnNames);
}

bool ShowEditForeignKeyDialog(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames)
{
    return RunDialog<TfmAddFKModal>(database, constraint, columnNames);
}

bool ShowAddUniqueKeyDialog(TOraDatabase& database, const QString& name, TOraTable& table,
                            TOraTableConstraint*& constraint, const QStringList& columnNames)
{
    constraint = &NewConstraint(table, name, ConstraintKind::Unique);
    return RunDialog<TfmAddUniqueKey>(database, *constraint, columnNames);
}

bool ShowEditUniqueKeyDialog(TOraDatabase& database, TOraTableConstraint& constraint, const QStringList& columnNames)
{
    return RunDialog<TfmAddUniqueKey>(database, constraint, columnNames);
}

} // namespace quillon
