/*
 * Leads the user from a source object to the statement that creates its copy, and runs that
 * statement on the target database. Each page feeds the next: the source database fills the kinds,
 * a kind fills the objects, and the chosen object, kept in m_source, decides the target, the
 * proposed name and the sub-objects on offer. Two flags, m_definitionStale and m_detailsChanged,
 * record that the statement no longer fits the choices, and it is built when the last page is
 * entered with either set. DuplicateObjectTo drives it all: preselect, show, then update the
 * explorer.
 */
#include "compare/duplicate/duplicate_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/kit.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "metadata/indexes/index.h"
#include "metadata/materialized_views/materialized_view.h"
#include "metadata/security/user.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "server/class_factory.h"
#include "server/database_lists.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "sqleditor/frames/edit_frame.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace quillon {
namespace {

using DetailGroup = TDuplicateDetail::Group;

constexpr int NameColumn = 0;
/// The old name of a row, and the group of a top-level row.
constexpr int OriginalNameRole = Qt::UserRole;
// Set on the heading rows only; the rows beneath them carry the original name instead.
constexpr int GroupRole = Qt::UserRole + 1;

QString GroupCaption(DetailGroup group)
{
    switch (group) {
    case DetailGroup::Indexes:
        return Tr("Indices");
    case DetailGroup::Keys:
        return Tr("Primary/Unique Keys");
    case DetailGroup::ForeignKeys:
        return Tr("Foreign Keys");
    case DetailGroup::Checks:
        return Tr("Checks");
    case DetailGroup::Triggers:
        return Tr("Triggers");
    }
    return {};
}

/// A check that only says a column is NOT NULL.
bool IsNotNullCheck(const QString& condition)
{
    // With blanks and quotes gone, "NAME" IS NOT NULL reads NAMEISNOTNULL. Taking off the 9
    // letters of the ending leaves NAME, a plain identifier, so it counts. From A > 0 AND B IS NOT
    // NULL the rest is A>0ANDB, whose > keeps it a real check.
    QString text = condition;
    text.remove(QRegularExpression(R"([\s"])"));
    return text.endsWith("ISNOTNULL", Qt::CaseInsensitive) && !text.chopped(9).isEmpty()
           && !text.chopped(9).contains(QRegularExpression(R"([^\w$#])"));
}

// The suffix follows the case of the name: EMP gets _NEW, while emp and Emp get _new.
QString SuffixFor(const QString& name)
{
    return name == name.toUpper() ? "_NEW" : "_new";
}

} // namespace

// Offers sub-objects for tables only; anything else, a view included, gives an empty list, which
// later hides the details page.
std::vector<TDuplicateDetail> DuplicateDetailsOf(TOraCollectionItemBase& item)
{
    std::vector<TDuplicateDetail> details;
    auto* table = dynamic_cast<TOraTable*>(&item);
    if (!table)
        return details;
    // Gathered first, because an index with the name of a constraint in the table's own schema is
    // taken to belong to that constraint. It is not offered as an index of its own, while one of
    // the same name in another schema is.
    QSet<QString> constraintNames;
    for (TOraTableConstraint& constraint : table->GetConstraints())
        constraintNames.insert(constraint.GetName());
    // The new name is a first proposal that the user can edit in the tree: EMP_IDX starts as
    // EMP_IDX_NEW.
    const auto add = [&](DetailGroup group, const QString& name) { details.push_back({group, name, name + "_NEW"}); };
    for (TOraIndex& index : table->GetIndexes())
        if (!(index.NameSpace() == table->NameSpace() && constraintNames.contains(index.GetName())))
            add(DetailGroup::Indexes, index.GetName());
    for (TOraTableConstraint& constraint : table->GetConstraints()) {
        switch (constraint.GetConstraintType()) {
        case ConstraintKind::PrimaryKey:
        case ConstraintKind::Unique:
            add(DetailGroup::Keys, constraint.GetName());
            break;
        case ConstraintKind::ForeignKey:
            add(DetailGroup::ForeignKeys, constraint.GetName());
            break;
        case ConstraintKind::Check:
            if (!IsNotNullCheck(constraint.GetProperties().SearchCondition))
                add(DetailGroup::Checks, constraint.GetName());
            break;
        default:
            break;
        }
    }
    for (TOraTableTrigger& trigger : table->GetTriggers())
        add(DetailGroup::Triggers, trigger.GetName());
    // Brings the rows of one group together in the order of the enum. The sort is stable, so
    // within a group the order of the metadata stays.
    std::stable_sort(details.begin(), details.end(),
                     [](const auto& a, const auto& b) { return int(a.Kind) < int(b.Kind); });
    return details;
}

// A free name is answered unchanged. Otherwise numbers are tried from 1: with EMP_NEW and EMP_NEW1
// both taken, the answer is EMP_NEW2. The names are refreshed first if they have expired, so that
// the search runs on current ones.
QString MakeUniqueObjectName(TOraCollectionBase& collection, const QString& name, const QString& schema)
{
    collection.RefreshNamesIfExpired();
    if (!collection.FindItem(name, schema))
        return name;
    for (int number = 1;; ++number)
        if (const QString candidate = name + QString::number(number); !collection.FindItem(candidate, schema))
            return candidate;
}

// Lays out the pages, fills the two database lists and connects the signals last. That order
// matters: the entries added while filling raise none of the handlers.
TfmOraDuplicateWizard::TfmOraDuplicateWizard(QWidget* parent) : TfmWizard(parent), EditFrame(new TEditFrame(this))
{
    EditFrame->setObjectName("EditFrame");
    m_digitsOnly = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    setWindowTitle(Tr("Duplicate Object Wizard"));
    wipWizard->SetCaption(Tr("Duplicate Object"));
    laWelcome->setText(Tr("Welcome to the Duplicate Object Wizard!") + CrLf
                       + Tr("This wizard allows you to create a new database object with the same properties as one "
                            "of the existing objects has."));
    laWill->setText(Tr("This wizard will request the source object, the name of the new object, generate the SQL "
                       "statement for creating the new object, and execute this statement."));
    SetInfoComment(0, Tr("Select the source database"));
    Lay(tsBegin, Column{laWelcome, laWill, Form{{laSourceDB, cbSourceDB}}, Stretch{}});
    Lay(AddStep(tsSourceObjects, Tr("Select the object to duplicate")),
        Column{Form{{laObjects, cbObjects}, {laSchemas, ccbSchemas}}, tpObjType, Grow{lvDupl}});
    Lay(cgTableOptions, Column{chCopyData, chIncludeGrants});
    Lay(AddStep(tsNewObjectParam, Tr("Select the target database and the new object name")),
        Column{Form{{laTargetDB, cbTargetDB}, {laNameSpace, cbNameSpace}, {laName, edName}}, cgTableOptions,
               Stretch{}});
    Lay(AddStep(tsObjectDetails, Tr("Specify object details")), Column{Grow{tlDetails}});
    SetInfoComment(tsFinish->PageIndex(),
                   Tr("Modify the new object definition and click the \"Run\" button to create the object"));
    laReady->setText(Tr("Click \"Run\" to create the object."));
    Lay(tsFinish, Column{laReady, Row{cbCloseWizard, cbOpenObject, Stretch{}}, tpObjectDefinition, Grow{EditFrame}});
    for (QCheckBox* check : {cbCloseWizard, cbOpenObject, chIncludeGrants})
        check->setChecked(true);
    cbSourceDB->setMaxVisibleItems(14);
    ccbSchemas->setMaxVisibleItems(14);
    SetHelpContext(this, 5200);
    for (const auto& [page, topic] :
         {std::pair{tsBegin, 5210}, {tsSourceObjects, 5220}, {tsNewObjectParam, 5230}, {tsFinish, 5240}})
        SetHelpContext(page, topic);
    for (TAction* style : {bbIcons, bbList})
        style->setCheckable(true);
    // The action group makes the two view styles exclude each other, so checking one in
    // SetIconView unchecks the other.
    auto* styles = new QActionGroup(this);
    styles->addAction(bbIcons);
    styles->addAction(bbList);
    lvDupl->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvDupl->addActions({bbIcons, bbList});
    lvDupl->setResizeMode(QListView::Adjust);
    WhenExecuted(bbIcons, [this] { SetIconView(true); });
    WhenExecuted(bbList, [this] { SetIconView(false); });
    SetIconView(GetOraAppSettings().GetToolOptions().SelectObjectViewStyle);
    tlDetails->setHeaderHidden(true);
    tlDetails->setColumnCount(1);
    tlDetails->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::SelectedClicked);

    // The connected databases, sorted by alias where the explorer sorts them so.
    for (const TOraDatabase* database : FillDatabaseList({.OnlyConnected = true})) {
        // The entry keeps the alias and not the pointer. SourceDatabase() and TargetDatabase()
        // look the alias up again at each call, so no database pointer is held between pages.
        cbSourceDB->addItem(database->Alias, database->Alias.Get());
        cbTargetDB->addItem(database->Alias, database->Alias.Get());
    }
    // Marks the statement for rebuilding and refreshes the buttons, as an empty name must disable
    // Next at once.
    const auto stale = [this] {
        m_definitionStale = true;
        UpdateButtons();
    };
    // Forgetting the chosen object is what makes aNextExecute list the kinds and objects again
    // when the first page is left.
    connect(cbSourceDB, &QComboBox::currentIndexChanged, this, [this] {
        m_source = {};
        m_definitionStale = true;
    });
    connect(cbObjects, &QComboBox::currentIndexChanged, this, [this] { FillObjects(); });
    connect(ccbSchemas, &QComboBox::currentIndexChanged, this, [this] { FillObjects(); });
    connect(lvDupl, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(lvDupl, &QListWidget::itemDoubleClicked, this, [this] {
        if (CanGoNext())
            aNextExecute();
    });
    connect(cbTargetDB, &QComboBox::currentIndexChanged, this, [this] { TargetChanged(); });
    // Another schema can make the name free or taken, so the proposal is worked out again,
    // replacing what stands in the name field.
    connect(cbNameSpace, &QComboBox::currentIndexChanged, this, [this, stale] {
        stale();
        ProposeNewName();
    });
    connect(edName, &QLineEdit::textChanged, this, stale);
    connect(chCopyData, &QCheckBox::toggled, this, stale);
    connect(chIncludeGrants, &QCheckBox::toggled, this, stale);
    connect(tlDetails, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { DetailChanged(item, column); });
}

TOraDatabase* TfmOraDuplicateWizard::SourceDatabase() const
{
    const QString alias = cbSourceDB->currentData().toString();
    return alias.isEmpty() ? nullptr : dmGlobal().GetDatabases().FindByAlias(alias);
}

TOraDatabase* TfmOraDuplicateWizard::TargetDatabase() const
{
    const QString alias = cbTargetDB->currentData().toString();
    return alias.isEmpty() ? nullptr : dmGlobal().GetDatabases().FindByAlias(alias);
}

// Also writes the style to the application's options, so the next wizard opens with it.
void TfmOraDuplicateWizard::SetIconView(bool icons)
{
    (icons ? bbIcons : bbList)->setChecked(true);
    lvDupl->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    lvDupl->setIconSize(icons ? QSize(32, 32) : QSize(16, 16));
    lvDupl->setWordWrap(icons);
    // Rows of one line are all as high, so that a list of thousands is laid out without measuring each; icons with
    // their names wrapped are measured one by one.
    lvDupl->setUniformItemSizes(!icons);
    GetOraAppSettings().GetToolOptions().SelectObjectViewStyle = icons;
}

// Gives None while the list of kinds is empty, which the callers must expect.
ObjectKind TfmOraDuplicateWizard::ChosenKind() const
{
    return cbObjects->currentIndex() < 0 ? ObjectKind::None : static_cast<ObjectKind>(cbObjects->currentData().toInt());
}

// Takes the first pages as a user would, by setting the lists and calling aNextExecute. A database
// that is not in the list falls back to the first entry. With an empty object key it stops after
// the databases, on the first page. Errors from reading the object go to the caller.
void TfmOraDuplicateWizard::Preselect(TOraDatabase* source, TOraDatabase* target, const TObjectKey& object)
{
    if (source)
        cbSourceDB->setCurrentIndex(std::max(0, cbSourceDB->findData(source->Alias.Get())));
    // Without a target of its own the copy goes to the source database.
    if (target || source)
        cbTargetDB->setCurrentIndex(std::max(0, cbTargetDB->findData((target ? target : source)->Alias.Get())));
    if (object.IsEmpty() || !SourceDatabase())
        return;
    aNextExecute();
    // The first page has listed the first kind's objects; they are listed again only for another kind.
    const int kind = cbObjects->findData(static_cast<int>(object.Kind));
    if ((kind >= 0 && kind != cbObjects->currentIndex()) || ccbSchemas->currentIndex() != 0) {
        // With both lists silent, changing kind and schema does not fill the objects twice; the
        // one call below does it after both are set.
        const QSignalBlocker kinds(cbObjects), schemas(ccbSchemas);
        cbObjects->setCurrentIndex(std::max(kind, 0));
        ccbSchemas->setCurrentIndex(0);
        FillObjects();
    }
    // An object that is no longer listed leaves the wizard on the objects page.
    for (int row = 0; row < lvDupl->count(); ++row) {
        // Rows are matched by full name, schema included, since two schemas can hold objects of
        // one name. The second step then leaves the objects page.
        if (lvDupl->item(row)->data(Qt::UserRole).toString() == object.GetFullName()) {
            lvDupl->setCurrentRow(row);
            aNextExecute();
            return;
        }
    }
}

// Row 0 holds a text that stands for no particular schema, so readers of the list test for an
// index above 0. Signals are blocked, and callers refresh what depends on the list themselves.
void TfmOraDuplicateWizard::FillSchemas(QComboBox& combo, TOraDatabase* database, const QString& first)
{
    const QSignalBlocker blocker(&combo);
    combo.clear();
    combo.addItem(first);
    if (database)
        combo.addItems(database->Get<TOraUsers>().GetNameList());
    combo.setCurrentIndex(0);
}

// Needs a source database, which aNextExecute has checked before it calls this.
void TfmOraDuplicateWizard::FillKinds()
{
    {
        // Blocked so that the objects are listed once, at the end, when the schemas are filled
        // too.
        const QSignalBlocker blocker(cbObjects);
        cbObjects->clear();
        const QList<ObjectKind> kinds = Server().CollectChildKinds(*SourceDatabase());
        // A kind is offered only if the server can duplicate it and this database has a collection
        // for it.
        for (const ObjectKind kind : kinds)
            if (Server().CanDuplicateKind(kind) && SourceDatabase()->GetCollection(ObjectKindToCollectionKind(kind)))
                cbObjects->addItem(GetObjectTypePluralCaption(ObjectKindToCollectionKind(kind)),
                                   static_cast<int>(kind));
        cbObjects->setCurrentIndex(0);
        cbObjects->setMaxVisibleItems(std::min<int>(int(kinds.size()), 21));
    }
    FillSchemas(*ccbSchemas, SourceDatabase(), GetLocalizedText("sNone", "(none)"));
    FillObjects();
}

// Runs for each change of kind or schema filter. With no database, kind or collection the list
// simply stays empty.
void TfmOraDuplicateWizard::FillObjects()
{
    lvDupl->clear();
    if (ChosenKind() != ObjectKind::None)
        tpObjType->setText(" " + GetObjectTypePluralCaption(ObjectKindToCollectionKind(ChosenKind())));
    TOraDatabase* database = SourceDatabase();
    TOraCollectionBase* collection =
        database ? database->GetCollection(ObjectKindToCollectionKind(ChosenKind())) : nullptr;
    if (!collection)
        return;
    // Names that were read once are used again here, so changing the filter does not ask the
    // server each time.
    if (!collection->IsNamesRefreshed())
        collection->RefreshNames();
    // Row 0 is the "(none)" entry and means no filter: the objects of every schema are listed.
    const QString schema = ccbSchemas->currentIndex() > 0 ? ccbSchemas->currentText() : QString();
    const QIcon icon = KindIcon(ChosenKind());
    for (TOraCollectionItemBase& item : *collection) {
        if (!schema.isEmpty() && item.NameSpace() != schema)
            continue;
        const QString fullName = JoinNameParts(item.NameSpace(), item.GetName());
        // Made whole before it joins the list, which then tells its view once.
        auto* row = new QListWidgetItem(icon, fullName);
        // The full name serves Preselect; the bare name and the schema are kept apart for
        // LeaveObjectsPage, which need not split the text.
        row->setData(Qt::UserRole, fullName);
        row->setData(Qt::UserRole + 1, item.GetName());
        row->setData(Qt::UserRole + 2, item.NameSpace());
        lvDupl->addItem(row);
    }
    // Marks the first object so that Next is available at once.
    if (lvDupl->count() > 0)
        lvDupl->setCurrentRow(0);
}

QString TfmOraDuplicateWizard::ChosenSchema() const
{
    return cbNameSpace->isEnabled() && cbNameSpace->currentIndex() > 0 ? cbNameSpace->currentText() : QString();
}

// Empty for kinds that live in no schema. Otherwise it is the chosen schema, or for the "< Default
// >" row the user of the target connection: connected as HR, the copy goes to HR.
QString TfmOraDuplicateWizard::TargetSchema() const
{
    if (!cbNameSpace->isEnabled())
        return {};
    const QString chosen = ChosenSchema();
    const TOraDatabase* target = TargetDatabase();
    return !chosen.isEmpty() ? chosen : target ? target->GetCurrentUserName() : QString();
}

// Looks in the target, in the collection of the source's kind and in the target schema. Without a
// database or such a collection the answer is false.
bool TfmOraDuplicateWizard::NameExists(const QString& name) const
{
    TOraDatabase* target = TargetDatabase();
    TOraCollectionBase* collection =
        target ? target->GetCollection(ObjectKindToCollectionKind(m_source.Kind)) : nullptr;
    if (!collection)
        return false;
    collection->RefreshNamesIfExpired();
    return collection->FindItem(name, TargetSchema()) != nullptr;
}

// Takes over the marked object and prepares the pages that follow. m_source must be set before
// TargetChanged and FillDetails, because both work from it.
void TfmOraDuplicateWizard::LeaveObjectsPage()
{
    QListWidgetItem* row = lvDupl->currentItem();
    if (!row)
        return;
    TObjectKey chosen(SourceDatabase(), ChosenKind(), row->data(Qt::UserRole + 1).toString(),
                      row->data(Qt::UserRole + 2).toString());
    // Compared before m_source is overwritten. Going back and choosing the same object again keeps
    // the target schema and the name that was typed.
    const bool changed = !(chosen == m_source);
    m_source = chosen;
    // An index or a trigger is copied beside itself, onto its own table.
    const bool subObject = Server().GetParentKind(m_source.Kind) != ObjectKind::None;
    // Both database lists were filled in one loop, so the same index means the same database in
    // each.
    if (subObject)
        cbTargetDB->setCurrentIndex(cbSourceDB->currentIndex());
    cbTargetDB->setEnabled(!subObject);
    laTargetDB->setEnabled(!subObject);
    if (changed) {
        m_definitionStale = true;
        TargetChanged();
    }
    cgTableOptions->setVisible(m_source.Kind == ObjectKind::Table);
    // A role's copy is seldom edited at once: its editor does not open by itself.
    if (m_source.Kind == ObjectKind::Role)
        cbOpenObject->setChecked(false);
    edName->setValidator(m_source.Kind == ObjectKind::RedoLogGroup ? m_digitsOnly : nullptr);
    // Comes before GoNext for two reasons: it decides whether the details page is visible, and
    // when the object has gone it throws while the wizard is still on this page.
    FillDetails();
    GoNext();
}

// Called for a new target and for a new source object, since either can change the schemas,
// whether a schema applies at all, and the name to propose.
void TfmOraDuplicateWizard::TargetChanged()
{
    TOraDatabase* target = TargetDatabase();
    FillSchemas(*cbNameSpace, target, GetLocalizedText("sDefaultBr", "< Default >"));
    TOraCollectionBase* collection =
        target ? target->GetCollection(ObjectKindToCollectionKind(m_source.Kind)) : nullptr;
    const bool schemaKind = collection && collection->GetItemKind().IsSchemaLevel;
    cbNameSpace->setEnabled(schemaKind);
    laNameSpace->setEnabled(schemaKind);
    // Proposes the owner of the source. Where the target has no such user, findText gives -1 and
    // the list stays on the default row.
    if (schemaKind)
        cbNameSpace->setCurrentIndex(std::max(0, cbNameSpace->findText(m_source.Owner)));
    m_definitionStale = true;
    // The line that sets the schema proposes a name through its signal only if the index really
    // changes, so the proposal is made here in any case.
    ProposeNewName();
}

void TfmOraDuplicateWizard::ProposeNewName()
{
    if (m_source.IsEmpty())
        return;
    // Only a copy into the same schema of the same database gets the _NEW suffix. HR.EMP copied
    // within HR is proposed as EMP_NEW. In another schema it keeps EMP if that is free, and
    // becomes EMP1 if it is taken.
    const bool beside = TargetDatabase() == SourceDatabase() && (TargetSchema() == m_source.Owner);
    const QString suffix = beside ? SuffixFor(m_source.Name) : QString();
    TOraDatabase* target = TargetDatabase();
    TOraCollectionBase* collection =
        target ? target->GetCollection(ObjectKindToCollectionKind(m_source.Kind)) : nullptr;
    if (!collection)
        edName->setText(m_source.Name);
    else if (m_source.Kind == ObjectKind::RedoLogGroup)
        // A group is named by its number: the first that no group uses.
        edName->setText(collection->MakeFreshName({}));
    else if (NameExists(m_source.Name))
        edName->setText(MakeUniqueObjectName(*collection, m_source.Name + suffix, TargetSchema()));
    else
        edName->setText(m_source.Name);
    // Without quoting of lower case names the server reads the name in upper case, and the proposal says so.
    if (m_source.Kind != ObjectKind::RedoLogGroup && !GetOraAppSettings().GetEnvPreferences().QuoteLowCaseIdentifiers)
        edName->setText(edName->text().toUpper());
}

// Builds the tree anew each time the objects page is left, with every row ticked and under its
// proposed name.
void TfmOraDuplicateWizard::FillDetails()
{
    // Without this each row made below would raise itemChanged and go through DetailChanged.
    const QSignalBlocker blocker(tlDetails);
    tlDetails->clear();
    std::vector<TDuplicateDetail> details;
    // A table or a view is read again for its sub-objects; one that has gone since it was listed is an error.
    if (m_source.Kind == ObjectKind::Table || m_source.Kind == ObjectKind::View) {
        TOraCollectionItemBase* item = m_source.FindMetaObject();
        if (!item)
            throw EError(FormatLocalizedText("sObjectNotFoundInDatabase", "Object '%s' not found in database '%s'",
                                             m_source.Name, SourceDatabase()->Alias.Get()));
        item->RefreshIfExpired();
        details = DuplicateDetailsOf(*item);
    }
    std::map<DetailGroup, QTreeWidgetItem*> groups;
    for (const TDuplicateDetail& detail : details) {
        QTreeWidgetItem*& group = groups[detail.Kind];
        // The reference points into the map, so the heading made for the first row of a group is
        // found again for the rest, and a group without rows gets no heading.
        if (!group) {
            group = new QTreeWidgetItem(tlDetails, {GroupCaption(detail.Kind)});
            group->setData(NameColumn, GroupRole, int(detail.Kind));
            // With the automatic third state the heading follows its rows, and ticking or clearing
            // it does the same to all of them.
            group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            group->setCheckState(NameColumn, Qt::Checked);
            QFont font = group->font(NameColumn);
            font.setBold(true);
            group->setFont(NameColumn, font);
        }
        auto* row = new QTreeWidgetItem(group, {detail.NewName});
        // The shown text is the new name, which the user may edit, so the old name needs a place
        // of its own: Request() pairs the two.
        row->setData(NameColumn, OriginalNameRole, detail.Name);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        row->setCheckState(NameColumn, Qt::Checked);
    }
    tlDetails->expandAll();
    // With nothing to choose the page is skipped, and Request() reads its visibility as a sign
    // that a table has no sub-objects.
    tsObjectDetails->SetTabVisible(!groups.empty());
    // The signals were blocked, so the flag is set by hand. It makes the statement be built again
    // even when the same object was chosen.
    m_detailsChanged = true;
}

void TfmOraDuplicateWizard::DetailChanged(QTreeWidgetItem*, int)
{
    // A rename counts as much as a tick: the definition is built again.
    m_detailsChanged = true;
    m_definitionStale = true;
}

// Collects the choices of all pages into one value for the statement builder and changes nothing
// in the wizard.
TDuplicateRequest TfmOraDuplicateWizard::Request() const
{
    TDuplicateRequest request;
    request.Kind = ObjectKindToCollectionKind(m_source.Kind);
    request.SourceFullName = m_source.GetFullName();
    request.NewName = edName->text().trimmed();
    request.NewSchema = TargetSchema();
    request.IncludeGrants = chIncludeGrants->isChecked();
    // The tick may remain from a table chosen earlier, while the box is hidden for other kinds, so
    // the kind is tested too.
    request.CopyData = m_source.Kind == ObjectKind::Table && chCopyData->isChecked();
    request.SameDatabase = TargetDatabase() == SourceDatabase();
    if (m_source.Kind == ObjectKind::Table && !tsObjectDetails->TabVisible()) {
        // Nothing to choose: the table has no sub-objects.
        return request;
    }
    for (int index = 0; index < tlDetails->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* group = tlDetails->topLevelItem(index);
        const auto kind = static_cast<DetailGroup>(group->data(NameColumn, GroupRole).toInt());
        // Primary and unique keys, foreign keys and checks share one map, as all of them are
        // constraints.
        QHash<QString, QString>& renames = kind == DetailGroup::Indexes    ? request.IndexRenames
                                           : kind == DetailGroup::Triggers ? request.TriggerRenames
                                                                           : request.ConstraintRenames;
        for (int child = 0; child < group->childCount(); ++child) {
            const QTreeWidgetItem* row = group->child(child);
            // A row without a tick does not enter its map; a ticked row maps its old name to the
            // new one, even if the two are equal.
            if (row->checkState(NameColumn) == Qt::Checked)
                renames.insert(row->data(NameColumn, OriginalNameRole).toString(), row->text(NameColumn).trimmed());
        }
    }
    return request;
}

// Replaces the whole text of the editor, including changes made by hand.
void TfmOraDuplicateWizard::BuildDefinition()
{
    QStringList lostValues;
    EditFrame->SetEditorText(BuildDuplicateDefinition(*SourceDatabase(), Request(), &lostValues));
    // Cleared only after the build, so a build that throws is tried again. With both flags down,
    // stepping back to the name page and forward again without a change keeps the text that the
    // user edited.
    m_definitionStale = false;
    m_detailsChanged = false;
    if (!lostValues.isEmpty())
        ShowMessageBox(FormatLocalizedText("sDuplicateLostValues",
                                           "Some values of %s could not be written and were replaced by marker texts",
                                           lostValues.join(", ")),
                       MessageType::Warning, MessageButton::Ok);
}

// Each page has its own least condition: a database, a marked object, or a name with a target.
// Blanks alone are no name. The remaining pages always let the user go on.
bool TfmOraDuplicateWizard::CanGoNext() const
{
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return SourceDatabase() != nullptr;
    if (page == tsSourceObjects)
        return lvDupl->currentItem() != nullptr;
    if (page == tsNewObjectParam)
        return !edName->text().trimmed().isEmpty() && TargetDatabase();
    return true;
}

void TfmOraDuplicateWizard::BaseActionsUpdate()
{
    TfmWizard::BaseActionsUpdate();
    // From the page alone: a Next that was refused comes back once the page is complete again.
    aNext->setEnabled(CanGoNext());
}

// Does the work that belongs to leaving the active page and then moves on. Preselect and a double
// click on an object call it too, so the button's state cannot be relied on here.
void TfmOraDuplicateWizard::aNextExecute()
{
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        if (!SourceDatabase())
            return;
        // Returning to the first page and going on with the same database keeps the listed objects
        // and the marked row. The lists are filled again only for another database or while no
        // object has been taken over.
        if (m_source.IsEmpty() || m_source.Database() != SourceDatabase()) {
            FillKinds();
            EditFrame->SetDatabaseItem(SourceDatabase());
        }
        GoNext();
        return;
    }
    if (page == tsSourceObjects) {
        LeaveObjectsPage();
        return;
    }
    // Stops before a statement is built for a name that is taken. The user stays on the page and
    // can type another.
    if (page == tsNewObjectParam && NameExists(edName->text().trimmed())) {
        ShowInformationBox(FormatLocalizedText("sObjAlreadyExists", "Object '%s' already exists!", edName->text()));
        return;
    }
    const int next = GetNextVisiblePage();
    // The next visible page is the last one either from the details page or, when that is hidden,
    // straight from the name page. Testing the target of the step covers both.
    if (next == tsFinish->PageIndex() && (m_definitionStale || m_detailsChanged)) {
        BuildDefinition();
        // The warning comes with each new build of the statement for a materialized view that
        // names a cluster, not with each visit to the page.
        if (auto* view = dynamic_cast<TOraMaterializedView*>(m_source.FindMetaObject());
            view && !view->GetProperties().ClusterName.Get().trimmed().isEmpty())
            ShowMessageBox(GetLocalizedText("sClusterFieldsWarning",
                                            "For creating clustered object you must define cluster fields manually."),
                           MessageType::Warning, MessageButton::Ok);
    }
    GoNext();
}

void TfmOraDuplicateWizard::aReadyExecute()
{
    TOraDatabase* target = TargetDatabase();
    if (pcWizard->ActivePage() != tsFinish || !target)
        return;
    // The definition is applied as a change of the target, so that it is shown, logged and run as every change is.
    const int change = target->AddSQLChange(EditFrame->smmEdit->Text());
    try {
        target->ApplyChanges();
    } catch (const std::exception& error) {
        // A cancelled run says nothing; either way the next run starts from a clean list.
        if (!dynamic_cast<const EAbort*>(&error))
            ShowErrorBox(MessageOf(error));
        target->DeleteChange(change);
        return;
    }
    // DuplicateObjectTo reads this after the dialog has closed. It is set even if the wizard stays
    // open for another run.
    Succeeded = true;
    if (cbCloseWizard->isChecked())
        SetModalResult(ModalResult::Ok);
    else
        ShowInformationBox(GetLocalizedText("sSuccessDuplicating", "New object has been successfully created "));
}

// Meant for after the dialog has closed, while the wizard and its fields still exist. It does
// nothing unless a run succeeded.
void TfmOraDuplicateWizard::AfterDuplicate()
{
    TOraDatabase* target = TargetDatabase();
    if (!Succeeded || !target)
        return;
    const CollectionKind kind = ObjectKindToCollectionKind(m_source.Kind);
    Explorer().RefreshObjectKind(kind, *target);
    const TObjectKey copy(target, m_source.Kind, edName->text().trimmed(), TargetSchema());
    if (TOraCollectionBase* collection = target->GetCollection(kind)) {
        // The collection does not know the new object until its names are read again; only then
        // can FindItem give the item for the explorer's node. If the name is not found, no node is
        // added.
        collection->RefreshNames();
        if (TOraCollectionItemBase* item = collection->FindItem(copy.Name, copy.Owner))
            Explorer().AddObjectNode(*item);
    }
    if (cbOpenObject->isChecked())
        OpenObjectEditorViaExplorer(copy);
}

// Answers whether an object was created. An error from the preselection is held back until the
// dialog has closed and is then raised, in which case AfterDuplicate is not reached.
bool DuplicateObjectTo(TOraDatabase* source, TOraDatabase* target, const TObjectKey& object)
{
    FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
    std::exception_ptr failure;
    try {
        wizard->Preselect(source, target, object);
    } catch (...) {
        // The wizard opens all the same; the caller learns of the failure afterwards.
        failure = std::current_exception();
    }
    wizard->ShowModal();
    if (failure)
        std::rethrow_exception(failure);
    wizard->AfterDuplicate();
    return wizard->Succeeded;
}

void RegisterDuplicateWizard()
{
    routes::ShowDuplicateWizard = [](const TObjectKey& object) {
        // An object key without a database is taken to mean the active one. Source and target are
        // the same here, so the wizard starts by proposing a copy beside the original.
        TOraDatabase* source = object.Database() ? object.Database() : dmGlobal().GetActiveDatabase();
        DuplicateObjectTo(source, source, object);
    };
    routes::DuplicateObjectTo = [](const TObjectKey& object, TOraDatabase& target) {
        DuplicateObjectTo(object.Database(), &target, object);
    };
    ClassFactory().RegisterCommand("aDuplObject", [] {
        TOraDatabase* active = dmGlobal().GetActiveDatabase();
        // With the empty key the wizard opens on its first page and the user chooses the object.
        // There may be no active database, which Preselect allows for.
        DuplicateObjectTo(active, active, {});
    });
}

} // namespace quillon
