/*
 * Fills, reads and links the controls that the scheduler's editors share. `TfmSchedulerObject`
 * supplies the owner box, the name rule and the "(none)" lists, and the free functions move
 * argument rows in and out of a tree list. `TProcedureChoice` joins the boxes for kind, schema,
 * name and member into a chain, where a choice in one refills what depends on it with what
 * `TStoredProcedureTarget` finds in the database's metadata collections. It connects no signals
 * itself, so its owner has to call `SchemaChanged`, `NameChanged` and `SubnameChanged` when the
 * matching box changes.
 */
#include "editors/scheduler/scheduler_editor.h"

#include "foundation/localized_text.h"
#include "metadata/core/data_types.h"
#include "metadata/database/database.h"
#include "metadata/units/package.h"
#include "metadata/units/routine.h"
#include "server/server.h"

#include <QLabel>

namespace quillon {
namespace {

// Indexes of the argument columns, in the order in which `SetArgumentColumns` declares them and
// `FillArgumentRows` writes them. All three have to change together, or `ArgumentRows` reads a
// value from the wrong column.
enum ArgumentColumn { ColName, ColType, ColValue };

} // namespace

TfmSchedulerObject::TfmSchedulerObject(const QString& caption, const QString& nameWord, int helpContext,
                                       bool showsOwner)
    : m_nameWord(nameWord), m_showsOwner(showsOwner)
{
    tsObject->SetCaption(caption);
    SetHelpContext(tsObject, helpContext);
    if (QLabel* label = LabelOf(cbSchema))
        label->setText(GetLocalizedText("sOwner", "Owner"));
}

QString TfmSchedulerObject::NoneText()
{
    return GetLocalizedText("sNone", "(none)");
}

// Signals are blocked so that a refill is not taken for a choice by the user. A `chosen` that is
// not among the names gives -1 from `findText`, which `std::max` turns into row 0, "(none)".
void TfmSchedulerObject::FillWithNone(QComboBox& combo, const QStringList& names, const QString& chosen)
{
    const QSignalBlocker blocker(combo);
    combo.clear();
    combo.addItem(NoneText());
    combo.addItems(names);
    combo.setCurrentIndex(chosen.isEmpty() ? 0 : std::max(combo.findText(chosen), 0));
}

// Goes by the row and not by the text, so the translation of "(none)" does not matter: row 0 and
// no selection (-1) both give an empty string. The box must therefore have been filled by
// `FillWithNone`; in a list without that first row, the first name would read as nothing.
QString TfmSchedulerObject::Chosen(const QComboBox& combo)
{
    return combo.currentIndex() > 0 ? combo.currentText().trimmed() : QString();
}

// The name is normalized before the base class compiles, so that everything built from it there
// sees the final form. A disabled name box is left as it is.
bool TfmSchedulerObject::CompileObject()
{
    // The server keeps the name in upper case, and the scripts quote it as it stands.
    if (edName->isEnabled())
        edName->setText(edName->text().trimmed().toUpper());
    return TfmDBObject::CompileObject();
}

void TfmSchedulerObject::InitNewObject(const TNewObjectRequest& request)
{
    // A new object is made in the schema of the user who runs its script, which the box shows.
    const QSignalBlocker blocker(cbSchema);
    SelectSchema(request.Database.GetCurrentUserName());
}

// The base class goes first, so the two settings below have the last word over whatever it
// decides.
void TfmSchedulerObject::UpdateTabs()
{
    TfmDBObject::UpdateTabs();
    SetEnabledWithLabels({cbSchema}, false);
    tsPermissions->SetTabVisible(false);
}

void TfmSchedulerObject::ShowOwner(const TOraSchedulerItem& item)
{
    const QSignalBlocker blocker(cbSchema);
    SelectSchema(item.SchedulerOwner);
}

// Lists the new parents and parts nowhere, since only those already named by the server can be
// opened. The names of the parts are refreshed parent by parent, hence the busy cursor. A parent
// row is added without an object and a part row with one.
void TfmSchedulerObject::FillPartList(TOraCollectionBase& parents,
                                      const std::function<TOraCollectionBase&(TOraCollectionItemBase& parent)>& parts)
{
    const TBusyCursor busy(true);
    TTreeList& tree = tlcObject->Tree();
    const TUpdateLock lock(tree);
    tree.Clear();
    const TObjectKey current = GetObjectKey();
    for (TOraCollectionItemBase& parent : parents.EnsureNamesRefreshed()) {
        if (parent.IsNew())
            continue;
        const auto parentObject = TExplorerObject::CreateFromItem(parent);
        TTreeNode* parentNode = tree.Add({parentObject.Name}, parentObject.Kind);
        for (TOraCollectionItemBase& part : parts(parent).EnsureNamesRefreshed()) {
            if (part.IsNew())
                continue;
            const auto object = TExplorerObject::CreateFromItem(part);
            TTreeNode* node = parentNode->Add({object.Name}, object.Kind, object);
            // The part now being edited becomes the current row, and the selector shows its bare
            // name.
            if (object.Key().IsSameObject(current)) {
                tlcObject->SetCurrentNode(node);
                tlcObject->setItemText(0, GetObjectName());
            }
        }
    }
}

// "HR.PKG.RUN" has its first dot at 2 + 0, so it gives "HR" and "PKG.RUN": later dots stay in the
// second part. "RUN" gives an empty first part and "RUN", and so does ".RUN".
std::pair<QString, QString> SplitAtFirstDot(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? std::pair(QString(), text.trimmed())
                   : std::pair(text.left(dot).trimmed(), text.mid(dot + 1).trimmed());
}

// Arguments

void SetArgumentColumns(TTreeList& list, const QString& valueCaption)
{
    // The choice of types comes from the built-in list for Oracle 10g, whatever server the editor
    // is connected to.
    QStringList types;
    for (const OraDataType type : OraBuiltInTypeList(Oracle10g))
        types << FormatOraDataType(type);
    list.SetColumns({{"tlcArgName", "Name", 0, Cell::Text, {}, {}, true},
                     {"tlcArgType", "Data type", 140, Cell::Combo, types},
                     {"tlcArgValue", valueCaption, 0, Cell::Text}});
    list.SetGridLines(true);
}

// Texts are taken as they stand, neither trimmed nor checked, so a row left blank by the user is
// returned too.
QList<TArgumentRow> ArgumentRows(const TTreeList& list)
{
    QList<TArgumentRow> rows;
    for (const TTreeNode* row : list.Nodes())
        rows.append({row->Text(ColName), row->Text(ColType), row->Text(ColValue)});
    return rows;
}

// Replaces what the list held; an empty `rows` just clears it, which `NameChanged` relies on.
void FillArgumentRows(TTreeList& list, const QList<TArgumentRow>& rows)
{
    const TUpdateLock lock(list);
    list.Clear();
    for (const TArgumentRow& row : rows)
        list.Root().Add({row.Name, row.Type, row.Value});
}

// No schema means no units, rather than those of all schemas. The casts give the two collection
// types the common base that the conditional operator needs.
QStringList TStoredProcedureTarget::Units(const QString& schema, bool packages) const
{
    if (schema.isEmpty())
        return {};
    TOraCollectionBase& units = packages ? static_cast<TOraCollectionBase&>(Database.Get<TOraPackages>())
                                         : static_cast<TOraCollectionBase&>(Database.Get<TOraProcedures>());
    return units.EnsureNamesRefreshed().GetNameList(schema);
}

// Overloads share a name and appear once, at the place of the first: RUN, RUN, STOP gives RUN,
// STOP. A package that is not found gives an empty list.
QStringList TStoredProcedureTarget::PackageProcedures(const QString& schema, const QString& package) const
{
    QStringList names;
    if (auto* unit = Database.Get<TOraPackages>().FindItem(package, schema)) {
        for (const TOraPackageProcedure& procedure : unit->GetProcedures()) {
            if (!names.contains(procedure.GetName()))
                names << procedure.GetName();
        }
    }
    return names;
}

namespace {

// A template, so that the arguments of standalone and of packaged procedures go through the same
// code. The declared default becomes the starting value of the row.
template <class Arguments>
QList<TArgumentRow> RowsOf(Arguments& arguments)
{
    QList<TArgumentRow> rows;
    for (auto& argument : arguments)
        rows.append({argument.GetName(), argument.DataType, argument.DefaultValue});
    return rows;
}

} // namespace

// A name that is not found gives no rows, the same result as a procedure without arguments.
QList<TArgumentRow> TStoredProcedureTarget::ProcedureArguments(const QString& schema, const QString& procedure) const
{
    TOraProcedure* routine = Database.Get<TOraProcedures>().FindItem(procedure, schema);
    return routine ? RowsOf(routine->GetArguments()) : QList<TArgumentRow>();
}

QList<TArgumentRow> TStoredProcedureTarget::PackageProcedureArguments(const QString& schema, const QString& package,
                                                                      const QString& member) const
{
    TOraPackage* unit = Database.Get<TOraPackages>().FindItem(package, schema);
    if (!unit)
        return {};
    TOraPackageProcedures& procedures = unit->GetProcedures();
    // Refreshed before the search, because `last` points into this collection and must not outlive
    // a reload of it.
    procedures.Refresh();
    TOraPackageProcedure* last = nullptr;
    // The loop runs to the end on purpose: with three overloads of RUN, `last` ends on the third.
    // The box of members shows one row for them all, so one has to stand for the rest.
    for (TOraPackageProcedure& procedure : procedures) {
        if (procedure.GetName() == member)
            last = &procedure;
    }
    return last ? RowsOf(last->GetArguments()) : QList<TArgumentRow>();
}

// Choosing a stored procedure

void TProcedureChoice::FillSchemas(TOraDatabase& database, bool withNone)
{
    // Ends with nothing selected, so a schema already shown is lost. Fill the box before calling
    // `Show`, not after.
    const QSignalBlocker blocker(m_schema);
    m_schema.clear();
    if (withNone)
        m_schema.addItem(TfmSchedulerObject::NoneText());
    m_schema.addItems(Server().GetSchemaNames(&database));
    m_schema.setCurrentIndex(-1);
}

// Compares the text, unlike `Chosen`, because "(none)" is in this box only when `FillSchemas` was
// asked for it; without it, row 0 is a real schema.
QString TProcedureChoice::Schema() const
{
    const QString schema = m_schema.currentText().trimmed();
    return schema == TfmSchedulerObject::NoneText() ? QString() : schema;
}

// Also serves a change of kind, since `IsPackage` decides which names are offered. Members belong
// to the former name, so they are cleared with it.
void TProcedureChoice::SchemaChanged(TOraDatabase& database)
{
    const QSignalBlocker blocker(m_name);
    m_name.clear();
    m_name.addItems(TStoredProcedureTarget{database}.Units(Schema(), IsPackage()));
    m_name.setCurrentIndex(-1);
    const QSignalBlocker subBlocker(m_subname);
    m_subname.clear();
}

void TProcedureChoice::NameChanged(TOraDatabase& database)
{
    const QString name = m_name.currentText().trimmed();
    if (IsPackage()) {
        const QSignalBlocker blocker(m_subname);
        m_subname.clear();
        m_subname.addItems(TStoredProcedureTarget{database}.PackageProcedures(Schema(), name));
        m_subname.setCurrentIndex(-1);
        // A package alone has no arguments; the rows come once `SubnameChanged` knows the member.
        FillArgumentRows(m_arguments, {});
    } else {
        FillArgumentRows(m_arguments, TStoredProcedureTarget{database}.ProcedureArguments(Schema(), name));
    }
    // For a package this text names just the package until a member is chosen. The callback is
    // optional, and calling an empty `std::function` would throw.
    if (SetBody)
        SetBody(JoinNameParts(Schema(), name));
}

// Completes the choice of a package member: rows first, then the body. Without a schema the name
// is joined from two parts, so no empty part is passed.
void TProcedureChoice::SubnameChanged(TOraDatabase& database)
{
    const QString package = m_name.currentText().trimmed();
    const QString member = m_subname.currentText().trimmed();
    FillArgumentRows(m_arguments,
                     TStoredProcedureTarget{database}.PackageProcedureArguments(Schema(), package, member));
    if (SetBody)
        SetBody(Schema().isEmpty() ? JoinNameParts(package, member) : JoinNameParts(Schema(), package, member));
}

// The order matters. `SchemaChanged` reads the kind and the schema and empties the name and member
// boxes, so those two are set before it and the others after. HR, PKG, RUN selects the kind
// Package and fills all three boxes; HR, RUN and no third part selects Procedure and leaves the
// member box empty.
void TProcedureChoice::Show(TOraDatabase& database, const TNameParts& parts)
{
    // What is stored is shown even where the lists no longer hold it.
    const auto show = [](QComboBox& combo, const QString& text) {
        const QSignalBlocker blocker(combo);
        if (!text.isEmpty() && combo.findText(text) < 0)
            combo.addItem(text);
        // An empty part leaves nothing selected; any other text is found by now, having been added
        // above if it was missing.
        combo.setCurrentIndex(text.isEmpty() ? -1 : combo.findText(text));
    };
    {
        const QSignalBlocker blocker(m_kind);
        m_kind.setCurrentIndex(parts.Third.isEmpty() ? Procedure : Package);
    }
    show(m_schema, parts.First);
    SchemaChanged(database);
    show(m_name, parts.Second);
    if (!parts.Third.isEmpty()) {
        m_subname.addItems(TStoredProcedureTarget{database}.PackageProcedures(parts.First, parts.Second));
        show(m_subname, parts.Third);
    }
}

} // namespace quillon
