/*
 * Compares two Oracle databases kind by kind and writes the scripts that carry the differences
 * from one side to the other. TOraDatabaseComparer builds the options and the root item, the root
 * adds one collection per top-level kind, and those collections pair objects and make items that
 * add their own sub-collections. What sets one kind apart from another comes mostly from its
 * TOraCompareKind, so the item methods branch on its flags and functions. Items put drop, alter
 * and create scripts in Scripts[direction], marked with a phase and a stage, and the root emits
 * them in dependency order. That order rests on type numbers, which the kind table, the root's
 * list and the dependency code must share.
 */
#include "compare/oracle/ora_compare.h"

#include "compare/oracle/compare_consts.h"
#include "compare/oracle/compare_kinds.h"
#include "foundation/ini_file.h"
#include "metadata/columns/column.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/indexes/index.h"
#include "metadata/operators/index_type.h"
#include "metadata/operators/operator.h"
#include "metadata/queues/queue.h"
#include "metadata/queues/queue_table.h"
#include "metadata/resources/consumer_group.h"
#include "metadata/resources/resource_plan.h"
#include "metadata/scheduler/chain.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/window.h"
#include "metadata/schemas/schema.h"
#include "metadata/security/user.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/types/object_type.h"
#include "metadata/units/package.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// False for anything that is not a constraint, so callers may pass any object. FindSpecialMatch
// relies on this: a true result is what permits its static_cast to TOraConstraintBase.
bool HasGeneratedName(TMetaObject& object)
{
    auto* constraint = dynamic_cast<TOraConstraintBase*>(&object);
    return constraint && constraint->GetProperties().GeneratedName;
}

/// The NOT NULL of a column, which the column's own Not Null compares.
bool IsNotNullCheck(TMetaObject& object)
{
    auto* constraint = dynamic_cast<TOraConstraintBase*>(&object);
    if (!constraint || constraint->GetProperties().ConstraintType != ConstraintKind::Check)
        return false;
    // Anchored at both ends, so only a condition that is nothing but one column's test matches.
    // "NAME" IS NOT NULL is caught, while "A" IS NOT NULL AND "B" > 0 stays a check constraint to
    // be compared in its own right.
    static const QRegularExpression notNull(R"(^\s*("[^"]+"|\w+)\s+IS\s+NOT\s+NULL\s*$)",
                                            QRegularExpression::CaseInsensitiveOption);
    return notNull.match(constraint->GetProperties().SearchCondition.Get()).hasMatch();
}

/// What a constraint stands for when the server named it: its kind, columns and condition.
QString ConstraintDefinition(TOraConstraintBase& constraint)
{
    // Columns keep their order, so a key on A,B does not equal one on B,A. A foreign key on A,B to
    // table T of HR ends in |A,B||HR.T, and a check constraint that refers to no table ends in a
    // lone dot. Nothing else enters the text, so constraints that differ only in other properties
    // still pair and can then be compared.
    const TOraConstraintProperties& properties = constraint.GetProperties();
    QStringList names;
    for (const TMetaNamedItem& column : constraint.GetFields())
        names += column.GetName();
    return QString::number(static_cast<int>(properties.ConstraintType.Get())) + "|" + names.join(",") + "|"
           + properties.SearchCondition.Get().trimmed() + "|" + properties.ReferencedOwner.Get() + "."
           + properties.ReferencedTableName.Get();
}

// The list takes ownership of the new collection; the reference returned is the same object in its
// own type. The collection's item factory captures the kind by reference, so the kind must outlive
// the collection. Pass rows of the kind table, never a temporary.
TOraCompareItemsCollection& AddKindCollection(TgvnCompareCollectionsList& list, const TOraCompareKind& kind,
                                              TMetaNamedItemCollection* side0, TMetaNamedItemCollection* side1)
{
    auto collection = std::make_unique<TOraCompareItemsCollection>(kind, list.Owner());
    return static_cast<TOraCompareItemsCollection&>(list.AddCollection(std::move(collection), side0, side1));
}

// The unchecked cast holds because TOraDatabaseComparer::CreateDatabaseItem gives the root a
// TnewOraCompareOptions. A root built with plain options would break each caller.
TnewOraCompareOptions& OraOptions(TgvnCompareItem& item)
{
    return static_cast<TnewOraCompareOptions&>(item.GetDatabaseItem().Options());
}

} // namespace

// Options.

void TnewOraCompareOptions::Assign(const TgvnCompareOptions& source)
{
    // The Oracle fields are copied only when the source has them; from a plain TgvnCompareOptions
    // the current values stay as they are.
    TgvnCompareOptions::Assign(source);
    if (const auto* oracle = dynamic_cast<const TnewOraCompareOptions*>(&source)) {
        CompareInvalid = oracle->CompareInvalid;
        DropObjectsWithData = oracle->DropObjectsWithData;
    }
}

void TnewOraCompareOptions::LoadFromStorage(const TIniFile& storage, const QString& section)
{
    TgvnCompareOptions::LoadFromStorage(storage, section);
    // DropObjectsWithData is neither read here nor written by SaveToStorage. It is a choice for
    // one run, set by the driver in CreateDatabaseItem, so a stored setting cannot bring the loss
    // of data into a later run.
    CompareInvalid = storage.ReadBool(section, "CompareInvalid", false);
}

void TnewOraCompareOptions::SaveToStorage(TIniFile& storage, const QString& section) const
{
    TgvnCompareOptions::SaveToStorage(storage, section);
    storage.WriteBool(section, "CompareInvalid", CompareInvalid);
}

// Items.

bool TOraCompareItem::IsSystemObject()
{
    return TgvnCompareItem::IsSystemObject();
}

void TOraCompareItem::ChangeSchemaReferences(TMetaNamedItem& object, const QString&, const QString& newSchema)
{
    // An index names the owner of its table in a property of its own, which does not follow when
    // the object moves to another schema. A table passes the change on to its indexes, since their
    // scripts may be written along with it. The new schema is set whatever the old one was.
    if (auto* index = dynamic_cast<TOraIndex*>(&object)) {
        index->GetProperties().TableOwner = newSchema;
    } else if (auto* table = dynamic_cast<TOraTable*>(&object)) {
        for (TMetaNamedItem& item : table->GetIndexes())
            static_cast<TOraIndex&>(item).GetProperties().TableOwner = newSchema;
    }
}

void TOraCompareItem::CreateSubCollections()
{
    TgvnCompareItem::CreateSubCollections();
    // The rights of a user that one side cannot read are not compared either.
    if (!Object(0) || !Object(1) || (m_kind.ReadsCatalog && !BothReadCatalog()))
        return;
    for (const TOraCompareKind::TSubKind& sub : m_kind.SubKinds) {
        // A sub-kind without a row in the kind table is passed over here, unlike in the root,
        // where each listed type must have one.
        const TOraCompareKind* kind = FindOraCompareKind(sub.ObjectType);
        if (kind)
            AddKindCollection(*SubCollections(), *kind, sub.Collection(*Object(0)), sub.Collection(*Object(1)));
    }
}

bool TOraCompareItem::MustRecreate(int)
{
    // One differing property that the kind lists in RecreatedBy is enough, however many others
    // could be altered in place.
    for (const int id : DiffIds) {
        if (std::find(m_kind.RecreatedBy.begin(), m_kind.RecreatedBy.end(), id) != m_kind.RecreatedBy.end())
            return true;
    }
    return false;
}

bool TOraCompareItem::ComparesProperty(int propertyId) const
{
    return TgvnCompareItem::ComparesProperty(propertyId) || m_kind.Properties.contains(propertyId);
}

// Tells whether a drop would lose rows or column values, by asking the live database that the
// object belongs to. A column counts only when its parent is a table and some row has a value in
// it, so a column that is null throughout may go. ROWNUM = 1 ends the query at the first row
// found. Each call may cost a query, so test cheaper conditions first.
bool TOraCompareItem::HoldsData(TMetaObject& object)
{
    auto* item = dynamic_cast<TOraCollectionItemBase*>(&object);
    // An object that is still new has no counterpart on the server to query, so it holds nothing.
    if (!item || item->IsWithinNew())
        return false;
    TOraDatabase& database = item->GetDatabase();
    // A queue table holds its messages in the table of its name.
    if (dynamic_cast<TOraTable*>(item) || dynamic_cast<TOraQueueTable*>(item))
        return !database.QueryText(FormatSQL("SELECT 1 FROM %s WHERE ROWNUM = 1", item->GetQualifiedName())).isEmpty();
    if (auto* field = dynamic_cast<TOraFieldBase*>(item)) {
        auto* table = dynamic_cast<TOraTable*>(field->GetParent());
        return table
               && !database
                       .QueryText(FormatSQL("SELECT 1 FROM %s WHERE %s IS NOT NULL AND ROWNUM = 1",
                                            table->GetQualifiedName(), QuoteQualifiedName(field->GetName())))
                       .isEmpty();
    }
    return false;
}

/// Whether a body goes with the drop of its specification, which the same script makes: the source has none.
template <class Specifications>
bool GoesWithSpecification(TOraCollectionItemBase& body, TgvnCompareItem& item, int direction)
{
    // With no loaded specification beside it in the destination, nothing else would take the body
    // away, and it needs a drop of its own.
    auto& destination = body.GetDatabase().Get<Specifications>();
    if (!destination.FindLoadedItem(body.GetName(), body.NameSpace()))
        return false;
    TgvnCompareOptions& options = item.GetDatabaseItem().Options();
    // In a schema-to-schema run the two sides use different schemas, so the source is searched
    // under its own. With source schema DEV and a body QA.P, the specification looked for in the
    // source is DEV.P; otherwise it is QA.P.
    const QString schema = options.IsSchemaToSchema() ? options.GetSchema(direction) : body.NameSpace();
    auto* source = static_cast<TOraDatabase*>(item.GetDatabaseItem().Object(direction));
    return !source->Get<Specifications>().FindLoadedItem(body.GetName(), schema);
}

// The tests run from the general to the costly: kinds without scripts, bodies that go with their
// specification, rights that are revoked instead of dropped, and last the query for data. That
// query is made only if the kind can hold data and the user has not agreed to lose it.
void TOraCompareItem::AddDropScript(TMetaObject& object, int direction)
{
    if (!m_kind.Scripted)
        return;
    // 21 and 24 are the bodies of packages and of object types, the same numbers that
    // LoadDependencies gives them. Where the source still has the specification, only the body is
    // to go, and the code below scripts its drop.
    if (auto* body = dynamic_cast<TOraCollectionItemBase*>(&object)) {
        // The server drops a body with its specification, and a drop of the body after that would fail.
        if ((m_kind.ObjectType == 21 && GoesWithSpecification<TOraPackages>(*body, *this, direction))
            || (m_kind.ObjectType == 24 && GoesWithSpecification<TOraObjectTypes>(*body, *this, direction)))
            return;
    }
    if (m_kind.Revoke) {
        Scripts[direction]->AddScript(m_kind.Revoke(object), ScriptKind::Drop, 1, GetDropStage());
        return;
    }
    AddSubObjectScripts(object, direction, ScriptKind::Drop);
    if (m_kind.HoldsData && !OraOptions(*this).DropObjectsWithData && HoldsData(object)) {
        // Left out, and said so: the script must not destroy data that nobody chose to give up.
        Scripts[direction]->AddScript(
            QString("-- %1 holds data and is not dropped").arg(GetDatabaseItem().GetObjectPath(object)),
            ScriptKind::Drop, 0, 0);
        return;
    }
    TgvnCompareItem::AddDropScript(object, direction);
}

// Kinds without a Grant function are altered by the base class. A right cannot be altered, so it
// is granted again with the source's values, after a revoke where the kind sets RevokedOnChange;
// such a kind must supply Revoke, which is called without a test.
void TOraCompareItem::AddAlterScript(TMetaObject& object, int direction)
{
    if (!m_kind.Scripted)
        return;
    if (!m_kind.Grant) {
        TgvnCompareItem::AddAlterScript(object, direction);
        return;
    }
    // Whether a role is a default role is said by the user, not by a grant.
    const bool regranted = std::any_of(DiffIds.begin(), DiffIds.end(),
                                       [this](int id) { return id != 544 && m_kind.Properties.contains(id); });
    if (regranted) {
        // The object holds the source's values while this runs, and its revoke names only the right and the grantee.
        if (m_kind.RevokedOnChange)
            Scripts[direction]->AddScript(m_kind.Revoke(object), ScriptKind::Alter, 1, GetAlterStage());
        Scripts[direction]->AddScript(m_kind.Grant(object), ScriptKind::Alter, 1, GetAlterStage());
    }
    AddDefaultRoles(object, direction, regranted);
}

// Scripts the parts of an object that its own statement does not cover, as the kind says
// separately for drops and for creates. Drops get phase 0, apart from the phase 1 scripts that
// AddOrderedScripts sorts, while creates share the phase of the object itself.
void TOraCompareItem::AddSubObjectScripts(TMetaObject& object, int direction, ScriptKind kind)
{
    if (!(kind == ScriptKind::Drop ? m_kind.DropsSubObjects : m_kind.CreatesSubObjects))
        return;
    const int phase = kind == ScriptKind::Drop ? 0 : GetCreatePhase();
    for (const TOraCompareKind::TSubKind& sub : m_kind.SubKinds) {
        TMetaNamedItemCollection* collection = sub.Collection(object);
        // The object has no collection of this sub-kind, which is no error.
        if (!collection)
            continue;
        for (TMetaNamedItem& item : *collection) {
            Scripts[direction]->AddScript(kind == ScriptKind::Drop ? item.ReplaceWith() : item.GetCreateDDL(), kind,
                                          phase, kind == ScriptKind::Drop ? GetDropStage() : GetCreateStage());
        }
    }
}

// CreateSubCollections and CompareProperty both ask this, so a pair whose properties are not
// compared gets no sub-collections either. One side without the privileges is enough for false,
// because what it cannot read would otherwise look like something missing.
bool TOraCompareItem::BothReadCatalog()
{
    TgvnDatabaseItem& root = GetDatabaseItem();
    for (const int side : {0, 1}) {
        auto* database = dynamic_cast<TOraDatabase*>(root.Object(side));
        if (!database || !database->HasCatalogPrivileges)
            return false;
    }
    return true;
}

// Writes the ALTER USER that sets the default roles of a grant's user. The user's name comes from
// the object being scripted, the list of roles from the source user in Object(direction). A role
// granted to another role has no user as parent and ends here without a script.
void TOraCompareItem::AddDefaultRoles(TMetaObject& object, int direction, bool granted)
{
    auto* grant = dynamic_cast<TOraRoleGrant*>(&object);
    auto* source = dynamic_cast<TOraRoleGrant*>(Object(direction));
    auto* user = grant ? dynamic_cast<TOraUser*>(grant->GetParent()) : nullptr;
    auto* sourceUser = source ? dynamic_cast<TOraUser*>(source->GetParent()) : nullptr;
    if (!user || !sourceUser)
        return;
    // A role that is granted becomes a default role; the list is set after every grant of the script.
    const bool changed = std::find(DiffIds.begin(), DiffIds.end(), 544) != DiffIds.end();
    // If the default role property is the same on both sides, a statement is needed only after a
    // grant whose source role is not a default role, because the grant has just made it one. A
    // granted role that is a default role in the source is already right, and without a grant
    // nothing has changed.
    if (!changed && (!granted || source->DefaultRole))
        return;
    const QString statement = QString("ALTER USER %1 DEFAULT ROLE %2;")
                                  .arg(user->GetQualifiedName(), sourceUser->GetRoleGrants().GetDefaultRolesText());
    // One statement sets the whole list, however many of the user's grants call for it.
    for (int index = 0; index < Collection()->Count(); ++index) {
        const TgvnItemScriptList& scripts = *Collection()->Item(index).Scripts[direction];
        for (int at = 0; at < scripts.Count(); ++at) {
            if (scripts[at].Text == statement)
                return;
        }
    }
    // Phase 2 puts the list behind the grants, which AddAlterScript writes in phase 1. A default
    // role must have been granted to the user before the statement can name it.
    Scripts[direction]->AddScript(statement, ScriptKind::Alter, 2, 0);
}

void TOraCompareItem::AddCreateScript(TMetaObject& object, int direction)
{
    if (!m_kind.Scripted)
        return;
    if (!m_kind.Grant) {
        // PrepareCreate may change the object for the time its statement is written and hand back
        // a function that restores it. The undo must run straight after the base class has made
        // the script, before the sub-objects are scripted and before anything else reads the
        // object. An empty undo means there is nothing to restore.
        std::function<void()> undo;
        if (m_kind.PrepareCreate)
            undo = m_kind.PrepareCreate(object, *static_cast<TOraDatabase*>(GetDatabaseItem().Object(direction)));
        TgvnCompareItem::AddCreateScript(object, direction);
        if (undo)
            undo();
        AddSubObjectScripts(object, direction, ScriptKind::Create);
        return;
    }
    Scripts[direction]->AddScript(m_kind.Grant(object), ScriptKind::Create, GetCreatePhase(), GetCreateStage());
    // A new grant always passes true, as the server makes the role a default role even where the
    // source says otherwise.
    AddDefaultRoles(object, direction, true);
}

void TOraCompareItem::CompareProperty(PropertyMode mode, TMetaObject* source, QString& result, int propertyId,
                                      TMetaObject* target)
{
    // The base class answers first, for the properties common to all items, and the code below
    // overrules it for those in the kind's table. In Compare mode a result of T means equal and an
    // empty one means different.
    TgvnCompareItem::CompareProperty(mode, source, result, propertyId, target);
    if (m_kind.ReadsCatalog && !BothReadCatalog()) {
        // What one side cannot read is not compared: the pair differs in everything, and nothing is copied.
        result.clear();
        return;
    }
    // For these pairs the kind's own access to the name is skipped. Two generated names count as
    // equal, so SYS_C001 against SYS_C002 is no difference. Two primary keys of which at least one
    // was named by a user keep the base class's result, so a changed key name can still show.
    if (propertyId == compare::PropertyName && m_kind.PairsPrimaryKeys && source && target
        && ((HasGeneratedName(*source) && HasGeneratedName(*target))
            || (IsPrimaryKeyConstraint(*source) && IsPrimaryKeyConstraint(*target)))) {
        // Paired whatever their names: a generated name is not carried over, a key's name is renamed.
        if (mode == PropertyMode::Compare && HasGeneratedName(*source) && HasGeneratedName(*target))
            result = "T";
        return;
    }
    // A property that the kind does not list keeps what the base class put in result. So does one
    // without a source object, since Show, Equal and Copy all read the source.
    const auto found = m_kind.Properties.find(propertyId);
    if (found == m_kind.Properties.end() || !source)
        return;
    const TOraPropertyAccess& access = found->second;
    switch (mode) {
    case PropertyMode::Show:
        result = propertyId == 414 ? QString() : access.Show(*source); // a password is never shown
        break;
    case PropertyMode::Compare:
        // A second test of the name counts only where it finds them equal.
        if (target && access.Equal(*source, *target))
            result = "T";
        else if (propertyId != compare::PropertyName)
            result.clear();
        break;
    case PropertyMode::Copy:
        if (target)
            access.Copy(*source, *target);
        break;
    }
}

// Collections.

TOraCompareItemsCollection::TOraCompareItemsCollection(const TOraCompareKind& kind, TgvnCompareItem& ownerItem)
    : TgvnCompareItemsCollection(
        [&kind](TgvnCompareItemsCollection& collection) { return std::make_unique<TOraCompareItem>(collection, kind); },
        ownerItem),
      m_kind(kind)
{
    ObjectType = kind.ObjectType;
}

bool TOraCompareItemsCollection::IsObjectIncluded(TMetaNamedItem& object)
{
    if (dynamic_cast<TOraUser*>(&object))
        return true;
    if (!OraOptions(OwnerItem()).CompareInvalid)
        return true;
    auto* item = dynamic_cast<TOraCollectionItemBase*>(&object);
    return !item || item->IsValid;
}

// Says whether an object takes part in the comparison at all. A missing side passes, so an object
// that exists on one side only is judged by the side that has it.
bool TOraCompareItemsCollection::IsComparableObject(TMetaNamedItem* object)
{
    if (!object)
        return true;
    if (m_kind.LeavesOutGeneratedNames) {
        if (auto* index = dynamic_cast<TOraIndex*>(object)) {
            // The index of a key is made with the key, and a generated name differs from server to server.
            if (object->GetStateFlag() || object->GetName().startsWith("SYS_"))
                return false;
            // Only an index of a table can belong to a key. If the primary key names PK_EMP as its
            // index, the index PK_EMP is left out here and the constraint alone speaks for both.
            if (auto* table = dynamic_cast<TOraTable*>(index->GetParent())) {
                for (TMetaNamedItem& item : table->GetConstraints()) {
                    const TOraConstraintProperties& key = static_cast<TOraConstraintBase&>(item).GetProperties();
                    if ((key.ConstraintType == ConstraintKind::PrimaryKey
                         || key.ConstraintType == ConstraintKind::Unique)
                        && key.IndexName.Get() == object->GetName())
                        return false;
                }
            }
        }
    }
    if (m_kind.PairsPrimaryKeys && IsNotNullCheck(*object))
        return false;
    return !m_kind.LeavesOut || !m_kind.LeavesOut(*object);
}

bool TOraCompareItemsCollection::NeedsFiltering() const
{
    return TgvnCompareItemsCollection::NeedsFiltering() || !OraOptions(OwnerItem()).CompareInvalid;
}

bool TOraCompareItemsCollection::IsSchemaItem(TMetaNamedItem& object)
{
    return dynamic_cast<TOraSchema*>(&object) != nullptr;
}

// Pairs constraints whose names do not say that they belong together; for other kinds, and for
// constraints that users named, it returns null. Primary keys come first because a table has at
// most one, so they match whatever they are called. Constraints with generated names match the
// first candidate with the same ConstraintDefinition, and NOT NULL checks are not offered, as
// IsComparableObject leaves them out as well.
TMetaNamedItem* TOraCompareItemsCollection::FindSpecialMatch(TMetaNamedItem& object, TMetaNamedItemCollection& other,
                                                             const QString&)
{
    if (!m_kind.PairsPrimaryKeys)
        return nullptr;
    if (IsPrimaryKeyConstraint(object)) {
        for (TMetaNamedItem& candidate : other) {
            if (IsPrimaryKeyConstraint(candidate))
                return &candidate;
        }
        return nullptr;
    }
    // A name that the server made differs between databases: such constraints pair by what they are.
    if (!HasGeneratedName(object))
        return nullptr;
    const QString definition = ConstraintDefinition(static_cast<TOraConstraintBase&>(object));
    for (TMetaNamedItem& candidate : other) {
        if (HasGeneratedName(candidate) && !IsNotNullCheck(candidate)
            && ConstraintDefinition(static_cast<TOraConstraintBase&>(candidate)) == definition)
            return &candidate;
    }
    return nullptr;
}

void TOraCompareItemsCollection::RefreshCollection(TMetaNamedItemCollection& collection)
{
    // Oracle collections know whether they are up to date and read only when needed.
    // RefreshCompareDatabase has to invalidate them first if a fresh read is wanted.
    if (auto* oracle = dynamic_cast<TOraCollectionBase*>(&collection)) {
        oracle->EnsureRefreshed();
    } else
        TgvnCompareItemsCollection::RefreshCollection(collection);
}

// The root.

TOraDatabaseItem::TOraDatabaseItem(TOraDatabase& source, TgvnCompareOptions& options, TOraDatabase& target)
    : TgvnDatabaseItem(source, options, target)
{
    // These options are set on the two databases themselves, not on copies, so they also hold for
    // statements that the databases write outside the compare.
    for (TOraDatabase* database : {&source, &target}) {
        database->DDLOptions.UseCreateOrReplace = false;
        database->DDLOptions.TableWithoutSubobjects = false;
    }
}

QString TOraDatabaseItem::GetObjectName(int side)
{
    return Object(side) ? Object(side)->GetName() : QString();
}

// Both databases must be present, as neither side is tested for null. Sub-kinds such as indexes
// (4) or jobs (159) are not in the list, because the items of their parent kind add them.
void TOraDatabaseItem::CreateSubCollections()
{
    TgvnCompareItem::CreateSubCollections();
    auto* source = static_cast<TOraDatabase*>(Object(0));
    auto* target = static_cast<TOraDatabase*>(Object(1));
    // The order in which the kinds are compared, logged and scripted where nothing else orders their objects.
    static const int order[] = {49, 2,  7,  8,  9,  11, 20, 21, 43, 22, 23, 34,  38,  25,  26,  24,  27,  28, 29,
                                31, 46, 32, 12, 35, 52, 13, 14, 17, 15, 16, 155, 156, 157, 158, 161, 162, 163};
    for (const int type : order) {
        // The pointer is used without a test, so a number added to the list needs a row in the
        // kind table first.
        const TOraCompareKind& kind = *FindOraCompareKind(type);
        AddKindCollection(*SubCollections(), kind, source->GetCollection(kind.Collection),
                          target->GetCollection(kind.Collection));
    }
}

// Emits the phase 1, stage 0 scripts: first all that are not drops, along the calculator's order,
// then the drops against it. If table B refers to table A, the order is A, B; A is made before B,
// and B is dropped before A. Scripts of other phases and stages are passed over here. The sorted
// list handed in is not used, only the calculator's.
void TOraDatabaseItem::AddOrderedScripts(int direction, const TgvnSortedItems&, TgvnDepsCalculator& calculator)
{
    const TgvnSortedItems& ordered = calculator.GetOrderedItems(direction);
    const auto emitScripts = [&](TgvnCompareItem& item, bool drops) {
        TgvnItemScriptList& scripts = *item.Scripts[direction];
        for (int at = 0; at < scripts.Count(); ++at) {
            TgvnItemScript& script = scripts[at];
            if (script.Phase == 1 && script.Stage == 0 && (script.Kind == ScriptKind::Drop) == drops)
                Emit(script, direction);
        }
    };
    for (int index = 0; index < ordered.Count(); ++index)
        emitScripts(ordered.Items(index), false);
    // Walks from the last item to the first: with three items it visits 2, 1 and 0, and with none
    // the body does not run.
    for (int index = ordered.Count(); index-- > 0;)
        emitScripts(ordered.Items(index), true);
}

std::unique_ptr<TgvnDepsCalculator> TOraDatabaseItem::CreateDepsCalculator()
{
    return std::make_unique<TOraDepsCalculator>(*this);
}

void TOraDatabaseItem::BeforeFinalScript(int direction, const TgvnSortedItems& all)
{
    TgvnDatabaseItem::BeforeFinalScript(direction, all);
    // Stage 1 scripts are skipped by AddOrderedScripts and go out here, after whatever the base
    // class emits before the final script.
    EmitStage(direction, 1);
}

// Collects the schema names of both sides, each once, with the source's first. HR and APP against
// APP and QA give HR, APP, QA. The list is cleared at the start so that a second run does not keep
// names of the first.
void TOraDatabaseItem::PrepareCompare()
{
    SchemaNames.clear();
    for (const int side : {0, 1}) {
        auto& schemas = static_cast<TOraDatabase*>(Object(side))->Get<TOraSchemas>();
        schemas.RefreshNamesIfExpired();
        for (const QString& name : schemas.GetNameList()) {
            if (!SchemaNames.contains(name))
                SchemaNames += name;
        }
    }
}

// Reads again what a compare needs from one database. Objects of schemas are read in full in each
// run; users, tablespaces, profiles and roles are read in full only with serverTypes, and
// otherwise just their names. The step callback may be empty; it gets the caption before the read,
// so that progress shows what is under way.
void RefreshCompareDatabase(TOraDatabase& database, bool serverTypes,
                            const std::function<void(const QString& caption)>& step)
{
    struct TRefreshed {
        const char* Caption;
        CollectionKind Kind;
    };
    static const TRefreshed schemaKinds[] = {
        {"Tables", CollectionKind::Tables},
        {"Views", CollectionKind::Views},
        {"Clusters", CollectionKind::Clusters},
        {"Database And Schema Triggers", CollectionKind::DatabaseTriggers},
        {"Synonyms", CollectionKind::Synonyms},
        {"Sequences", CollectionKind::Sequences},
        {"Procedures", CollectionKind::Procedures},
        {"Functions", CollectionKind::Functions},
        {"Packages", CollectionKind::Packages},
        {"Package Bodies", CollectionKind::PackageBodies},
        {"Materialized View Logs", CollectionKind::MaterializedViewLogs},
        {"Materialized Views", CollectionKind::MaterializedViews},
        {"Contexts", CollectionKind::Contexts},
        {"Directories", CollectionKind::Directories},
        {"Database Links", CollectionKind::DatabaseLinks},
        {"Index Types", CollectionKind::IndexTypes},
        {"Array Types", CollectionKind::ArrayTypes},
        {"Object Types", CollectionKind::ObjectTypes},
        {"Object Type Bodies", CollectionKind::ObjectTypeBodies},
        {"Dimensions", CollectionKind::Dimensions},
        {"Queues", CollectionKind::Queues},
        {"Queue Tables", CollectionKind::QueueTables},
        {"Java Sources", CollectionKind::JavaSources},
    };
    // Operators and Libraries must stay the first two rows, because a run without server types
    // picks them by position.
    static const TRefreshed serverKinds[] = {
        {"Operators", CollectionKind::Operators},
        {"Libraries", CollectionKind::Libraries},
        {"Users", CollectionKind::Users},
        {"Tablespaces", CollectionKind::Tablespaces},
    };
    // Readable only through the DBA views of the dictionary.
    static const TRefreshed catalogKinds[] = {
        {"Profiles", CollectionKind::Profiles},
        {"Roles", CollectionKind::Roles},
        {"Resource Plans", CollectionKind::ResourcePlans},
        {"Consumer Groups", CollectionKind::ConsumerGroups},
    };
    static const TRefreshed schedulerKinds[] = {
        {"Schedule Schedules", CollectionKind::SchedulerSchedules},
        {"Schedule Programs", CollectionKind::SchedulerPrograms},
        {"Schedule Chains", CollectionKind::SchedulerChains},
        {"Schedule Job Classes", CollectionKind::SchedulerJobClasses},
        {"Schedule Window Groups", CollectionKind::SchedulerWindowGroups},
    };
    const auto refresh = [&](const TRefreshed& refreshed) {
        if (step)
            step(refreshed.Caption);
        // A kind that the database has no collection for is skipped, though its caption has been
        // announced. Without Invalidate, EnsureRefreshed could leave a list from an earlier run in
        // place.
        if (TOraCollectionBase* collection = database.GetCollection(refreshed.Kind)) {
            collection->Invalidate();
            collection->EnsureRefreshed();
        }
    };
    const auto refreshNames = [&](CollectionKind kind) {
        if (TOraCollectionBase* collection = database.GetCollection(kind))
            collection->RefreshNamesIfExpired();
    };
    // Schemas are compared by name in every run.
    refreshNames(CollectionKind::Schemas);
    for (const TRefreshed& refreshed : schemaKinds)
        refresh(refreshed);
    if (!serverTypes) {
        // Operators and libraries are objects of schemas and compared in any run, so their lists are read again as
        // well: a list read before the schemas were restricted would hold others.
        refresh(serverKinds[0]);
        refresh(serverKinds[1]);
        for (const CollectionKind kind :
             {CollectionKind::Users, CollectionKind::Tablespaces, CollectionKind::Profiles, CollectionKind::Roles})
            refreshNames(kind);
        return;
    }
    refreshNames(CollectionKind::Users);
    database.LoadAllGrants();
    for (const TRefreshed& refreshed : serverKinds)
        refresh(refreshed);
    if (database.HasCatalogPrivileges) {
        for (const TRefreshed& refreshed : catalogKinds)
            refresh(refreshed);
    }
    // On an older server the scheduler kinds are not read here. AddKindDependencies takes only
    // refreshed collections, so it passes over those that were never loaded.
    if (database.ServerVersion >= 100001) {
        for (const TRefreshed& refreshed : schedulerKinds)
            refresh(refreshed);
    }
}

// Turns a connect descriptor into a short caption; text without an equals sign, such as a plain
// alias, gives an empty string, and the caller falls back to the base caption.
// (DESCRIPTION=(ADDRESS=(HOST=db1))(CONNECT_DATA=(SERVICE_NAME=orcl))) becomes "orcl on db1". With
// several hosts the last one is shown.
QString DescriptorCaption(const QString& databaseName)
{
    QString text = databaseName.trimmed();
    text.remove(' ');
    // Dropping the opening of nested groups leaves one equals sign per piece, the one before a
    // value. (ADDRESS=(HOST=db1) turns into (ADDRESSHOST=db1, and splitting at its first equals
    // sign yields db1. This is also why the keys are searched with contains and not compared
    // whole.
    text.remove("=(");
    QString host;
    QString service;
    bool descriptor = false;
    for (const QString& element : text.split(')')) {
        const qsizetype equals = element.indexOf('=');
        if (equals < 0)
            continue;
        descriptor = true;
        const QString value = element.mid(equals + 1);
        if (element.contains("HOST"))
            host = value;
        if (element.contains("SERVICE_NAME"))
            service = value;
    }
    return descriptor ? service + " on " + host : QString();
}

QString TOraDatabaseItem::GetSideCaption(int side)
{
    const QString caption = DescriptorCaption(GetObjectName(side));
    if (caption.isEmpty())
        return TgvnDatabaseItem::GetSideCaption(side);
    const QString schema = Options().GetSchema(side);
    return schema.isEmpty() ? caption : caption + "." + schema;
}

// Dependencies.

namespace {

/// The bare name of a scheduler object that may be written with its owner.
QString SchedulerObjectName(const QString& name)
{
    // Takes the part after the last dot and strips the quotes: "HR"."NIGHTLY" gives NIGHTLY, and a
    // name without an owner comes back whole.
    return name.section('.', -1).remove('"');
}

/// What the dictionary's graph does not hold: the operators of index types, the tables of queues, and what the
/// resource manager and the scheduler name of each other.
void AddKindDependencies(TOraDatabase& database, TgvnDepsCalculatorItems& items)
{
    // Failed lookups and references of an object to itself are dropped here, so the callers below
    // can pass on whatever FindLoadedItem returns. The type numbers must be those that
    // GetObjectType gives for the same objects.
    const auto add = [&](TMetaObject& dependent, int dependentType, int referencedType, TMetaObject* referenced) {
        if (referenced && referenced != &dependent)
            items.AddDependency(&dependent, dependentType, referencedType, referenced);
    };
    // Only collections that have been read count. Finding dependencies must not set off reads of
    // kinds that this run left out.
    const auto loaded = [&](CollectionKind kind) -> TOraCollectionBase* {
        TOraCollectionBase* collection = database.GetCollection(kind);
        return collection && collection->IsRefreshed() ? collection : nullptr;
    };
    if (TOraCollectionBase* types = loaded(CollectionKind::IndexTypes)) {
        auto& operators = database.Get<TOraOperators>();
        for (TMetaNamedItem& item : *types) {
            for (const TOraSupportedBinding& binding :
                 static_cast<TOraIndexType&>(item).GetProperties().Operators.Get())
                add(item, 31, 46, operators.FindLoadedItem(binding.Operator, binding.Owner));
        }
    }
    if (TOraCollectionBase* queues = loaded(CollectionKind::Queues)) {
        auto& tables = database.Get<TOraQueueTables>();
        for (TMetaNamedItem& item : *queues)
            add(item, 162, 163,
                tables.FindLoadedItem(*static_cast<TOraQueue&>(item).GetProperties().QueueTable, item.NameSpace()));
    }
    if (TOraCollectionBase* plans = loaded(CollectionKind::ResourcePlans)) {
        auto& groups = database.Get<TOraConsumerGroups>();
        for (TMetaNamedItem& item : *plans) {
            for (const TOraResourcePlanDirective& directive :
                 static_cast<TOraResourcePlan&>(item).GetProperties().Directives.Get()) {
                // A directive names either another plan or a consumer group, and the flag decides
                // where the name is looked up. The two have separate numbers, 17 and 14.
                if (directive.IsSubplan)
                    add(item, 17, 17, plans->FindLoadedItem(directive.GroupOrSubplan));
                else
                    add(item, 17, 14, groups.FindLoadedItem(directive.GroupOrSubplan));
            }
        }
    }
    auto* schedules = loaded(CollectionKind::SchedulerSchedules);
    auto* programs = loaded(CollectionKind::SchedulerPrograms);
    if (TOraCollectionBase* chains = programs ? loaded(CollectionKind::SchedulerChains) : nullptr) {
        for (TMetaNamedItem& item : *chains) {
            for (const TOraSchedChainStep& step : static_cast<TOraSchedulerChain&>(item).GetProperties().Steps.Get())
                add(item, 157, 156, programs->FindLoadedItem(step.ProgramName));
        }
    }
    if (TOraCollectionBase* classes = loaded(CollectionKind::SchedulerJobClasses)) {
        auto* groups = loaded(CollectionKind::ConsumerGroups);
        auto* chains = loaded(CollectionKind::SchedulerChains);
        for (TMetaNamedItem& item : *classes) {
            auto& jobClass = static_cast<TOraSchedulerJobClass&>(item);
            if (groups)
                add(item, 158, 14, groups->FindLoadedItem(*jobClass.GetProperties().ResourceConsumerGroup));
            for (TMetaNamedItem& member : jobClass.GetJobs()) {
                const TOraSchedulerJobProperties& job = static_cast<TOraSchedulerJob&>(member).GetProperties();
                add(member, 159, 158, &item);
                // A job's program name can stand for a program or for a chain, so it is looked up
                // in both; the lookup that finds nothing adds nothing.
                if (programs && !job.ProgramName->isEmpty())
                    add(member, 159, 156, programs->FindLoadedItem(*job.ProgramName));
                if (chains && !job.ProgramName->isEmpty())
                    add(member, 159, 157, chains->FindLoadedItem(*job.ProgramName));
                if (schedules && !job.ScheduleName->isEmpty())
                    add(member, 159, 155, schedules->FindLoadedItem(SchedulerObjectName(job.ScheduleName)));
            }
        }
    }
    if (TOraCollectionBase* windowGroups = loaded(CollectionKind::SchedulerWindowGroups)) {
        auto* plans = loaded(CollectionKind::ResourcePlans);
        for (TMetaNamedItem& item : *windowGroups) {
            for (TMetaNamedItem& member : static_cast<TOraSchedulerWindowGroup&>(item).GetWindows()) {
                const TOraSchedulerWindowProperties& window = static_cast<TOraSchedulerWindow&>(member).GetProperties();
                // A window depends on its group, as a job does on its class, and also on the plan
                // and the schedule that it names.
                add(member, 160, 161, &item);
                if (plans && !window.ResourcePlan->isEmpty())
                    add(member, 160, 17, plans->FindLoadedItem(*window.ResourcePlan));
                if (schedules && !window.ScheduleName->isEmpty())
                    add(member, 160, 155, schedules->FindLoadedItem(SchedulerObjectName(window.ScheduleName)));
            }
        }
    }
}

} // namespace

// Gathers the dependencies of one side from four sources: the dictionary's graph, bodies with
// their specifications, the kinds that the graph does not hold, and foreign keys.
// AddOrderedScripts depends on the result, so a missing pair here can put a statement ahead of the
// object it needs.
void TOraDepsCalculator::LoadDependencies(TgvnDepsCalculatorItems& items, int side)
{
    auto* database = static_cast<TOraDatabase*>(DatabaseItem().Object(side));
    const TOraComparerClassFactory factory;
    for (const TOraAllDependencies::TPair& pair : database->GetAllDependencies(false)) {
        TOraCollectionItemBase* dependent = pair.Dependent.FindMetaItem(*database);
        TOraCollectionItemBase* referenced = dependent ? pair.Referenced.FindMetaItem(*database) : nullptr;
        if (!referenced || dependent == referenced)
            continue;
        const int dependentType = factory.GetObjectType(*dependent);
        const int referencedType = factory.GetObjectType(*referenced);
        // Type 0 means a kind that the compare does not know, and a pair with such an end is left
        // out.
        if (dependentType && referencedType)
            items.AddDependency(dependent, dependentType, referencedType, referenced);
    }
    // A body goes with its specification: made after it, and dropped before it.
    const auto bodiesOf = [&]<class Bodies, class Specifications>(int bodyType, int specificationType) {
        auto& specifications = database->Get<Specifications>();
        for (TMetaNamedItem& body : database->Get<Bodies>()) {
            if (TMetaNamedItem* specification = specifications.FindLoadedItem(body.GetName(), body.NameSpace()))
                items.AddDependency(&body, bodyType, specificationType, specification);
        }
    };
    // The lambda has no argument from which its types could be deduced, so they have to be given
    // through operator(). The body's number comes first, then the specification's.
    bodiesOf.operator()<TOraPackageBodies, TOraPackages>(21, 20);
    bodiesOf.operator()<TOraObjectTypeBodies, TOraObjectTypes>(24, 26);
    AddKindDependencies(*database, items);
    // The dictionary's graph lacks the tables that a foreign key refers to; the loaded keys tell them.
    auto& tables = database->Get<TOraTables>();
    for (TMetaNamedItem& item : tables) {
        auto& table = static_cast<TOraTable&>(item);
        for (TMetaNamedItem& key : table.GetConstraints()) {
            const TOraConstraintProperties& properties = static_cast<TOraConstraintBase&>(key).GetProperties();
            if (properties.ConstraintType != ConstraintKind::ForeignKey)
                continue;
            // A table whose key refers to itself, like employees to their managers, gets no entry.
            // Two tables that refer to each other get one in each direction, so the entries can
            // form a cycle.
            TMetaNamedItem* referenced =
                tables.FindLoadedItem(properties.ReferencedTableName, properties.ReferencedOwner);
            if (referenced && referenced != &table)
                items.AddDependency(&table, 2, 2, referenced);
        }
    }
}

// Leads a part of a table to the object that the dependencies are recorded for, so that a script
// for an index is ordered by the needs of its table. A part without an owner, and any other
// object, stands for itself.
TMetaObject* TOraDepsCalculator::GetDependencyObject(TMetaObject* object)
{
    // The dependencies hold a table's triggers under the table, as its columns, indexes and keys.
    if (dynamic_cast<TOraFieldBase*>(object) || dynamic_cast<TOraIndex*>(object)
        || dynamic_cast<TOraConstraintBase*>(object) || dynamic_cast<TOraTriggerBase*>(object)) {
        if (TMetaObject* owner = object->GetOwnerObject())
            return owner;
    }
    return object;
}

// Gives the type number of an object, or 0 for one that has none. The kind table is asked first
// through the object's collection, then the short list of uncompared kinds, and the class decides
// only for sub-kinds that neither names.
int TOraComparerClassFactory::GetObjectType(const TMetaObject& object) const
{
    const auto* item = dynamic_cast<const TOraCollectionItemBase*>(&object);
    if (!item)
        return 0;
    // Kinds by the collection that holds their objects; sub-kinds by their class.
    const CollectionKind collection = item->GetKind().Collection;
    for (const TOraCompareKind& kind : OraCompareKinds()) {
        // Rows with CollectionKind::None are skipped, since otherwise the first of them would
        // claim each object whose own collection is None.
        if (kind.Collection != CollectionKind::None && kind.Collection == collection)
            return kind.ObjectType;
    }
    // Kinds that no run compares, which the dependencies still name.
    static const std::pair<CollectionKind, int> uncompared[] = {{CollectionKind::JavaClasses, 30},
                                                                {CollectionKind::JavaResources, 33},
                                                                {CollectionKind::RollbackSegments, 18},
                                                                {CollectionKind::RedoLogGroups, 19}};
    for (const auto& [kind, type] : uncompared) {
        if (collection == kind)
            return type;
    }
    if (dynamic_cast<const TOraIndex*>(item))
        return 4;
    if (dynamic_cast<const TOraSchedulerJob*>(item))
        return 159;
    if (dynamic_cast<const TOraSchedulerWindow*>(item))
        return 160;
    if (dynamic_cast<const TOraTriggerBase*>(item) || dynamic_cast<const TOraTableAndViewTrigger*>(item))
        return 5;
    return 0;
}

// The driver.

TOraDatabaseComparer::TOraDatabaseComparer()
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
}

void TOraDatabaseComparer::CreateDatabaseItem()
{
    auto options = std::make_unique<TnewOraCompareOptions>();
    options->DropObjectsWithData = DropObjectsWithData;
    // m_options owns the options, and the root item gets a reference to them, so they have to be
    // stored before the item is made and live as long as it does. Both databases must be set by
    // now and be Oracle databases, as the casts do not check.
    m_options = std::move(options);
    m_databaseItem = std::make_unique<TOraDatabaseItem>(static_cast<TOraDatabase&>(*SourceDatabase), *m_options,
                                                        static_cast<TOraDatabase&>(*TargetDatabase));
}

std::vector<int> TOraDatabaseComparer::CreateServerLevelTypes()
{
    // The numbers are those of GetObjectType. 18 and 19 are here although the root makes no
    // collection for them, and 159 and 160 are the jobs and windows that appear only under their
    // classes and groups.
    return {15, 35, 52, 18, 16, 13, 19, 17, 14, 155, 156, 157, 158, 159, 160, 161};
}

} // namespace quillon
