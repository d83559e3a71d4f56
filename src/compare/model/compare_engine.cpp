/*
 * Compares the objects of two metadata databases and turns the differences into one script that
 * makes one side match the other. TDatabaseComparer::Execute drives the run: collections pair
 * objects into items, items collect script fragments per direction, the dependency calculator
 * orders the items and the root item emits the fragments. A direction is the index of the source
 * side, so direction 0 reads side 0 and scripts changes for side 1, written as 1 - direction.
 * Fragments must exist before the items are ordered, and the order before the final script is
 * built. Items reach the shared options by climbing through their collections to the root item.
 */
#include "compare/model/compare_engine.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/meta_database.h"
#include "metadata/model/meta_collection.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace quillon {

// Scripts.

void TgvnItemScriptList::AddScript(const QString& text, ScriptKind kind, int phase, int stage)
{
    InsertScript(Count(), text, kind, phase, stage);
}

// Text that is blank after trimming is ignored, so callers can pass on whatever DDL an object
// returned. The index is clamped to the list: with three fragments, -1 inserts at the front and 9
// at the end.
void TgvnItemScriptList::InsertScript(int index, const QString& text, ScriptKind kind, int phase, int stage)
{
    if (text.trimmed().isEmpty())
        return;
    auto script = std::make_unique<TgvnItemScript>();
    script->Text = text;
    script->Owner = &m_owner;
    script->Kind = kind;
    script->Phase = phase;
    script->Stage = stage;
    m_scripts.insert(m_scripts.begin() + std::clamp(index, 0, Count()), std::move(script));
    // Each phase sets one bit, so phase 2 sets the value 4; EmitPhase asks HasPhase before it
    // scans a list. The phase must be non-negative and smaller than the bit width of the mask.
    m_phases |= 1u << phase;
}

// Takes ownership and returns a reference to the heap object, which stays valid when the list
// grows. Either metadata collection may be null; loading and pairing then skip that side.
TgvnCompareItemsCollection&
TgvnCompareCollectionsList::AddCollection(std::unique_ptr<TgvnCompareItemsCollection> collection,
                                          TMetaNamedItemCollection* side0, TMetaNamedItemCollection* side1)
{
    collection->SetMetaCollections(side0, side1);
    return *m_collections.emplace_back(std::move(collection));
}

// Items.

TgvnCompareItem::TgvnCompareItem(TgvnCompareItemsCollection* collection) : m_collection(collection)
{
    // One list per direction, so scripting both directions keeps their fragments apart.
    Scripts[0] = std::make_unique<TgvnItemScriptList>(*this);
    Scripts[1] = std::make_unique<TgvnItemScriptList>(*this);
}

TgvnCompareItem::~TgvnCompareItem() = default;

// Null has two meanings here: the side holds no object, or its object is not a named one. Callers
// that dereference the result must have ruled out both.
TMetaNamedItem* TgvnCompareItem::NamedObject(int side) const
{
    return dynamic_cast<TMetaNamedItem*>(Object(side));
}

void TgvnCompareItem::SetObject(int side, TMetaObject* object)
{
    m_objects[side] = Handle<TMetaObject>(object);
}

// Climbs from the item to its collection's owner item until it meets the root, then caches the
// answer at each level passed. The root must be recognised by its type, because its own collection
// is null and the climb could not go on from there.
TgvnDatabaseItem& TgvnCompareItem::GetDatabaseItem()
{
    if (!m_databaseItem) {
        if (auto* root = dynamic_cast<TgvnDatabaseItem*>(this))
            m_databaseItem = root;
        else
            m_databaseItem = &m_collection->OwnerItem().GetDatabaseItem();
    }
    return *m_databaseItem;
}

TgvnCompareOptionsCollection* TgvnCompareItem::KindOption()
{
    return m_collection ? m_collection->KindOption() : nullptr;
}

QString TgvnCompareItem::GetObjectDDL(int side)
{
    TMetaObject* object = Object(side);
    return object ? object->GetCreateDDL() : QString();
}

// The drop phase is derived from the create phase so that objects built early go late: create
// phase 0 drops in phase 2, create phase 1 drops in phase 0, and other values drop in phase 1.
void TgvnCompareItem::AddDropScript(TMetaObject& object, int direction)
{
    // The drop entry is scripted apart from the object's pending changes, which stay as they are.
    const int phase = GetCreatePhase() == 0 ? 2 : GetCreatePhase() == 1 ? 0 : 1;
    Scripts[direction]->AddScript(object.ReplaceWith(), ScriptKind::Drop, phase, GetDropStage());
}

// The text is built from the changes pending on the object, so this has to run after the
// properties were copied to it and before DiscardChanges. An object without DDL to offer adds no
// fragment.
void TgvnCompareItem::AddAlterScript(TMetaObject& object, int direction)
{
    Scripts[direction]->AddScript(object.BuildAlterDDL(), ScriptKind::Alter, 1, GetAlterStage());
}

void TgvnCompareItem::AddCreateScript(TMetaObject& object, int direction)
{
    Scripts[direction]->AddScript(object.BuildAlterDDL(), ScriptKind::Create, GetCreatePhase(), GetCreateStage());
}

// Scripts a creation by adding a temporary object to the destination collection, filling it from
// the source and asking it for its DDL. The temporary lives only as long as this call, so the
// destination metadata does not keep an object that the server lacks.
void TgvnCompareItem::AddCopyScript(TMetaNamedItemCollection& destination, TMetaNamedItem& source,
                                    const QString& schema, int direction)
{
    TMetaNamedItem& copy = NewObject(destination);
    // The scope guard goes through this handle rather than the reference, and frees the copy only
    // if the handle still yields an object. It also runs when Assign or the DDL building throws.
    const Handle<TMetaNamedItem> held(&copy);
    const auto free = qScopeGuard([&] {
        if (TMetaNamedItem* item = held.Get())
            item->Free();
    });
    copy.Assign(source);
    const int type = m_collection ? m_collection->ObjectType : 0;
    // Fields are left out because they get no schema of their own here. For other types the copy
    // moves to the destination schema, and references to the opposite schema are rewritten too:
    // with source dev and target prod, a schema of prod gives dev as the old one, and a schema of
    // dev gives prod.
    if (!schema.isEmpty() && type != compare::TypeFields && type != compare::TypeViewFields) {
        const TgvnCompareOptions& options = GetDatabaseItem().Options();
        const QString oldSchema = schema != options.SourceSchema ? options.SourceSchema : options.TargetSchema;
        copy.SetNameSpace(schema);
        ChangeSchemaReferences(copy, oldSchema, schema);
    }
    AddCreateScript(copy, direction);
}

// Falls back from the full name to the plain name for unnamed object types, and to a localized
// placeholder when the side has no object, so the result is meant for display and not for lookup.
QString TgvnCompareItem::GetObjectName(int side)
{
    if (TMetaNamedItem* object = NamedObject(side))
        return object->GetFullName();
    if (TMetaObject* object = Object(side))
        return object->GetName();
    return GetLocalizedText("sMissed", "Missed");
}

bool TgvnCompareItem::IsSystemObject()
{
    return (Object(0) && Object(0)->GetStateFlag()) || (Object(1) && Object(1)->GetStateFlag());
}

// Puts a warning comment before the item's own fragments, provided that one of them creates or
// drops something; lists with nothing but alterations stay unmarked.
void TgvnCompareItem::MarkCircularDependency(int direction)
{
    TgvnItemScriptList& scripts = *Scripts[direction];
    for (int index = 0; index < scripts.Count(); ++index) {
        if (scripts[index].Kind == ScriptKind::Create || scripts[index].Kind == ScriptKind::Drop) {
            // The warning copies kind and phase from the fragment that was first, so
            // FirstScriptKind still gives the same answer and the warning is emitted in the same
            // phase. Its stage is 0, so it is not held back. The return matters, since the
            // insertion has shifted the indexes of the loop.
            scripts.InsertScript(0, "-- !!! The object has a circular dependency. Need correction script" + CrLf,
                                 scripts[0].Kind, scripts[0].Phase, 0);
            return;
        }
    }
}

TMetaNamedItem& TgvnCompareItem::NewObject(TMetaNamedItemCollection& collection)
{
    return collection.AddNewItem();
}

// An existing list is emptied rather than replaced, so references to the list itself stay valid
// while references to its collections do not.
void TgvnCompareItem::CreateSubCollections()
{
    if (!m_subCollections)
        m_subCollections = std::make_unique<TgvnCompareCollectionsList>(*this);
    else
        m_subCollections->Clear();
}

// One routine serves three modes so that showing, comparing and copying a property stay together.
// Show puts the value in result, Compare puts "T" there for equal and nothing for different, and
// Copy writes to target and leaves result empty. A null source ends the call with an empty result.
void TgvnCompareItem::CompareProperty(PropertyMode mode, TMetaObject* source, QString& result, int propertyId,
                                      TMetaObject* target)
{
    result.clear();
    if (!source)
        return;
    auto* sourceItem = dynamic_cast<TMetaNamedItem*>(source);
    auto* targetItem = dynamic_cast<TMetaNamedItem*>(target);
    const auto equal = [&](bool same) { result = same ? "T" : ""; };
    switch (propertyId) {
    // Line ends are normalised for the comparison only, so "a\r\nb" equals "a\nb", while Copy
    // passes the source text on unchanged.
    case compare::PropertyComment:
        if (mode == PropertyMode::Show)
            result = source->GetComment();
        else if (mode == PropertyMode::Compare && target)
            equal(QString(source->GetComment()).replace(CrLf, "\n")
                  == QString(target->GetComment()).replace(CrLf, "\n"));
        else if (mode == PropertyMode::Copy && target)
            target->SetComment(source->GetComment());
        break;
    // When case does not matter, Copy also skips names that differ only in case: Orders over
    // orders causes no rename, whereas with CaseSensitive set it does.
    case compare::PropertyName: {
        const bool caseSensitive = GetDatabaseItem().Options().CaseSensitive;
        if (mode == PropertyMode::Show)
            result = source->GetName();
        else if (mode == PropertyMode::Compare && target)
            equal(caseSensitive ? source->GetName() == target->GetName()
                                : source->GetName().toLower() == target->GetName().toLower());
        else if (mode == PropertyMode::Copy && targetItem
                 && (caseSensitive || source->GetName().toLower() != target->GetName().toLower()))
            targetItem->SetName(source->GetName());
        break;
    }
    case compare::PropertySchema:
        if (mode == PropertyMode::Show)
            result = sourceItem ? sourceItem->NameSpace() : QString();
        else if (mode == PropertyMode::Compare && sourceItem && targetItem)
            equal(sourceItem->NameSpace() == targetItem->NameSpace());
        else if (mode == PropertyMode::Copy && sourceItem && targetItem)
            targetItem->SetNameSpace(sourceItem->NameSpace());
        break;
    default:
        break;
    }
}

// Has to agree with the switch in CompareProperty. An id accepted here but not handled there would
// leave the result empty, which IsPropertyEqual reads as a difference.
bool TgvnCompareItem::ComparesProperty(int propertyId) const
{
    return propertyId == compare::PropertyComment || propertyId == compare::PropertyName
           || propertyId == compare::PropertySchema;
}

// A missing object on either side counts as unequal. Otherwise an empty result from Compare mode
// means different.
bool TgvnCompareItem::IsPropertyEqual(int propertyId)
{
    if (!Object(0) || !Object(1))
        return false;
    QString result;
    CompareProperty(PropertyMode::Compare, Object(0), result, propertyId, Object(1));
    return !result.isEmpty();
}

// Writes from the source side, Object(direction), into the opposite object as a pending change;
// nothing is scripted until AddAlterScript reads it.
void TgvnCompareItem::CopyProperty(int propertyId, int direction)
{
    QString result;
    CompareProperty(PropertyMode::Copy, Object(direction), result, propertyId, Object(1 - direction));
}

// An empty list reports Create, so callers that need to tell "no scripts" from "creates" must ask
// HasScripts as well.
ScriptKind TgvnCompareItem::FirstScriptKind(int direction) const
{
    return Scripts[direction]->IsEmpty() ? ScriptKind::Create : (*Scripts[direction])[0].Kind;
}

// Scripts one pair of objects: differing properties are copied to the destination as pending
// changes, the DDL is generated from these, and then they are discarded. Both sides must hold an
// object, because the destination is dereferenced without a check; BuildDirectionScripts calls it
// for such pairs only.
void TgvnCompareItem::BuildScripts(int direction)
{
    if (IsExcluded())
        return;
    BeforeCompare(direction);
    TgvnCompareOptions& options = GetDatabaseItem().Options();
    const QString schema = options.IsSchemaToSchema() ? options.GetSchema(1 - direction) : QString();
    DiffIds.clear();
    TMetaObject* destination = Object(1 - direction);
    // Changes already pending would otherwise mix into both the comparison and the generated DDL.
    destination->DiscardChanges();
    Result = CompareResult::Equal;
    bool changed = false;
    TgvnCompareOptionsCollection* kind = KindOption();
    if (kind) {
        for (const TgvnCompareOption& option : kind->Options) {
            if (!option.Enabled || !ComparesProperty(option.PropertyId) || IsPropertyEqual(option.PropertyId))
                continue;
            Result = CompareResult::Different;
            DiffIds.push_back(option.PropertyId);
            // A CompareOnly option marks the item as different and records the property id, but
            // copies nothing. If all differences are of this kind, changed stays false and no
            // alter or recreate script follows.
            if (!option.CompareOnly) {
                CopyProperty(option.PropertyId, direction);
                changed = true;
            }
        }
    }
    AfterCompare();
    if (changed) {
        // kind cannot be null here, since changed is set only inside the branch that checked it.
        // This also means that m_collection is set, because KindOption returns null without it.
        if (kind->GenerateAlterScripts) {
            // The drop is added before the create, so FirstScriptKind reports Drop for a recreated
            // object, and the calculator then judges it by the dependencies of the destination
            // side.
            if (MustRecreate(direction)) {
                AddDropScript(*destination, direction);
                if (TMetaNamedItemCollection* collection = m_collection->GetDestMetaCollection(direction))
                    AddCopyScript(*collection, *NamedObject(direction), schema, direction);
            } else {
                AddAlterScript(*destination, direction);
            }
        }
        // The object's own undo holds the values it had, so the destination ends as it began.
        destination->DiscardChanges();
    }
    // Differences among sub-objects count for the owner too: a pair whose own properties match
    // becomes Different as soon as one sub-collection reports a changed or one-sided item.
    if (m_subCollections) {
        for (const auto& collection : *m_subCollections) {
            if (!CanCompareSubCollection(*collection) || !collection->IsKindEnabled())
                continue;
            collection->BuildDirectionScripts(direction);
            if (collection->DifferentCount || collection->OnlyInSide0Count || collection->OnlyInSide1Count)
                Result = CompareResult::Different;
        }
    }
}

// Collections.

TgvnCompareItemsCollection::TgvnCompareItemsCollection(TItemFactory createItem, TgvnCompareItem& ownerItem)
    : m_createItem(std::move(createItem)), m_ownerItem(ownerItem)
{
}

TgvnDatabaseItem& TgvnCompareItemsCollection::GetDatabaseItem() const
{
    return m_ownerItem.GetDatabaseItem();
}

TgvnCompareOptionsCollection* TgvnCompareItemsCollection::KindOption() const
{
    return GetDatabaseItem().Options().FindOption(ObjectType);
}

// A type without an entry in the options counts as disabled.
bool TgvnCompareItemsCollection::IsKindEnabled() const
{
    const TgvnCompareOptionsCollection* option = KindOption();
    return option && option->IsEnabled();
}

void TgvnCompareItemsCollection::SetMetaCollections(TMetaNamedItemCollection* side0, TMetaNamedItemCollection* side1)
{
    m_metaCollections[0] = Handle<TMetaNamedItemCollection>(side0);
    m_metaCollections[1] = Handle<TMetaNamedItemCollection>(side1);
}

// True for an empty collection as well, which is why BuildItemScripts passes over collections
// without items. The const_cast is needed because IsItemExcluded is not a const method.
bool TgvnCompareItemsCollection::AreAllExcluded() const
{
    return std::all_of(m_items.begin(), m_items.end(), [this](const auto& item) {
        return const_cast<TgvnCompareItemsCollection*>(this)->IsItemExcluded(*item);
    });
}

int TgvnCompareItemsCollection::CountObjects() const
{
    int count = 0;
    for (const auto& item : m_items) {
        if (!item->IsExcluded())
            count += item->GetObjectCount();
    }
    return count;
}

void TgvnCompareItemsCollection::Reset()
{
    m_items.clear();
    OnlyInSide0Count = OnlyInSide1Count = DifferentCount = 0;
}

bool TgvnCompareItemsCollection::IsObjectIncluded(TMetaNamedItem& object)
{
    return !object.GetStateFlag();
}

// Filtering is needed when the options list names for this type or define a filter. If neither
// holds and no schema is compared, LoadSide can keep the loaded objects as they are.
bool TgvnCompareItemsCollection::NeedsFiltering() const
{
    const TgvnCompareOptionsCollection* option = KindOption();
    return option && (!option->Items.isEmpty() || option->HasFilter());
}

// Collections that are not refreshable are used with the contents they already have.
void TgvnCompareItemsCollection::RefreshCollection(TMetaNamedItemCollection& collection)
{
    if (auto* refreshable = dynamic_cast<TRefreshableMetaCollection*>(&collection))
        refreshable->Refresh();
}

// The side that lacks an object gets null. The objects are set before CreateSubCollections, so
// they are available while the sub-collections are made. The returned reference outlasts later
// additions because the list stores pointers.
TgvnCompareItem& TgvnCompareItemsCollection::AddItem(TMetaNamedItem* side0, TMetaNamedItem* side1)
{
    std::unique_ptr<TgvnCompareItem> item = m_createItem(*this);
    item->SetObject(0, side0);
    item->SetObject(1, side1);
    if (item->HasSubCollections())
        item->CreateSubCollections();
    return *m_items.emplace_back(std::move(item));
}

// Reset runs before the check for the type, so disabling a type and comparing again also removes
// the items of the earlier run. Both sides must be loaded before pairing starts.
void TgvnCompareItemsCollection::Compare()
{
    Reset();
    if (!IsKindEnabled())
        return;
    LoadSide(0);
    LoadSide(1);
    Pair();
}

// Collects the survivors first and hands them over in one call, so the collection does not change
// while it is iterated. If nothing was left out, it is not touched at all.
void TgvnCompareItemsCollection::LeaveOut(int side, const std::function<bool(TMetaNamedItem&)>& leftOut)
{
    TMetaNamedItemCollection* collection = GetMetaCollection(side);
    if (!collection)
        return;
    std::vector<TMetaItem*> kept;
    kept.reserve(collection->Count());
    for (TMetaNamedItem& object : *collection) {
        if (!leftOut(object))
            kept.push_back(&object);
    }
    if (static_cast<int>(kept.size()) != collection->Count())
        collection->KeepOnly(kept);
}

// Refreshes one side's metadata and then removes the objects that should not take part. The
// refresh comes first, because filtering shortens the loaded collection and a later refresh could
// bring the removed objects back.
void TgvnCompareItemsCollection::LoadSide(int side)
{
    TgvnCompareOptions& options = GetDatabaseItem().Options();
    const QString schema = options.IsSchemaToSchema() ? options.GetSchema(side) : QString();
    TMetaNamedItemCollection* collection = GetMetaCollection(side);
    if (!collection)
        return;
    RefreshCollection(*collection);
    if (!NeedsFiltering() && schema.isEmpty())
        return;
    const TgvnCompareOptionsCollection* option = KindOption();
    LeaveOut(side, [&](TMetaNamedItem& object) {
        if (object.GetStateFlag() || !IsComparableObject(&object))
            return true;
        // With schema sales, a table whose namespace is sales stays, and so does the schema object
        // that is itself named sales; objects of other schemas are left out.
        const bool schemaItem = IsSchemaItem(object);
        if (!schema.isEmpty()
            && !((object.NameSpace() == schema && !schemaItem) || (schemaItem && object.GetName() == schema)))
            return true;
        if (option && option->HasFilter() && !option->MatchesFilter(object))
            return true;
        return option && option->IsExcludedName(object.GetName(), object.NameSpace());
    });
}

// Looks on searchedSide for the partner of an object from the other side. The steps are tried in
// order: the OnMatch callback, FindSpecialMatch, then lookup by name. Null means that there is no
// partner, while EAbort means that the object is to be ignored.
TMetaNamedItem* TgvnCompareItemsCollection::FindCounterpart(TMetaNamedItem& object, int searchedSide)
{
    TgvnCompareOptions& options = GetDatabaseItem().Options();
    // In a schema comparison the namespace is replaced by that of the searched side: with source
    // dev and target prod, dev.orders is sought on side 1 as orders in prod.
    const QString mapped = searchedSide == 1 ? options.TargetSchema : options.SourceSchema;
    const QString nameSpace = options.IsSchemaToSchema() ? mapped : object.NameSpace();
    const TgvnCompareOptionsCollection* option = KindOption();
    const int parent = option ? option->ParentType : 0;
    // Types that sit directly in the database or under a schema are looked up with their
    // namespace. Types under another parent are looked up without it first, and the lookup is
    // repeated with it if that finds nothing.
    const QString key = parent == 0 || parent == compare::TypeSchemas ? nameSpace : QString();
    TMetaNamedItemCollection* other = GetMetaCollection(searchedSide);
    if (OnMatch) {
        bool accept = false;
        bool useDefault = false;
        TMetaNamedItem* answer = OnMatch(object, other, searchedSide, accept, useDefault);
        if (!accept)
            throw EAbort(); // caught by Pair: the object gets no item
        // The callback's answer is final here, even when it is null; the normal search below runs
        // only if the callback asked for it through useDefault.
        if (!useDefault)
            return answer;
    }
    if (!other)
        return nullptr;
    if (TMetaNamedItem* special = FindSpecialMatch(object, *other, mapped))
        return special;
    TMetaNamedItem* found = other->FindLoadedItem(object.GetName(), key);
    if (!found && key != nameSpace)
        found = other->FindLoadedItem(object.GetName(), nameSpace);
    return found;
}

// Appends items to the collection without clearing it, so a repeated run needs Reset first. It
// yields an item for each side 0 object, with or without partner, then for the side 1 objects
// nobody claimed, and finally pairs the sub-collections the same way.
void TgvnCompareItemsCollection::Pair()
{
    const TgvnCompareOptionsCollection* option = KindOption();
    if (!option || !option->IsEnabled())
        return;
    // The filter is applied here as well as in LoadSide because Pair is also reached without
    // loading, from CompareCollections and for sub-collections.
    if (option->HasFilter()) {
        for (const int side : {0, 1})
            LeaveOut(side, [&](TMetaNamedItem& object) { return !option->MatchesFilter(object); });
    }
    QSet<const TMetaNamedItem*> paired;
    if (TMetaNamedItemCollection* side0 = GetMetaCollection(0)) {
        for (TMetaNamedItem& object : *side0) {
            TMetaNamedItem* counterpart = nullptr;
            try {
                counterpart = FindCounterpart(object, 1);
            } catch (const EAbort&) {
                continue;
            }
            if (counterpart)
                paired.insert(counterpart);
            TgvnCompareItem& item = AddItem(&object, counterpart);
            // The item is kept but marked, so it remains in the collection while script building
            // can pass over it.
            if (!IsObjectIncluded(object))
                item.Excluded = true;
        }
    }
    if (TMetaNamedItemCollection* side1 = GetMetaCollection(1)) {
        for (TMetaNamedItem& object : *side1) {
            if (paired.contains(&object))
                continue;
            try {
                // The search is also made from side 1, so an object that finds a partner on side 0
                // gets no one-sided item, even though the first pass did not pair it. This asks
                // the OnMatch callback again, now with side 0 as the searched side.
                if (FindCounterpart(object, 0))
                    continue;
            } catch (const EAbort&) {
                continue;
            }
            TgvnCompareItem& item = AddItem(nullptr, &object);
            if (!IsObjectIncluded(object))
                item.Excluded = true;
        }
    }
    // One-sided items pass a null pointer to IsComparableObject, so implementations must accept
    // null and return true for it if such items are to be kept.
    for (const auto& item : m_items) {
        if (item->IsSystemObject() || !IsComparableObject(item->NamedObject(0))
            || !IsComparableObject(item->NamedObject(1)))
            item->Excluded = true;
    }
    for (const auto& item : m_items) {
        if (TgvnCompareCollectionsList* subs = item->SubCollections()) {
            for (const auto& sub : *subs) {
                // The callback is handed down before each nested call, so it decides matches at
                // every depth.
                sub->OnMatch = OnMatch;
                sub->Pair();
            }
        }
    }
}

void TgvnCompareItemsCollection::BuildScripts()
{
    // Without a fixed direction both are scripted in turn. The fragments are kept apart, but
    // results and counters are shared, so they describe direction 1 afterwards.
    if (DirectionSet) {
        BuildDirectionScripts(Direction);
    } else {
        BuildDirectionScripts(0);
        BuildDirectionScripts(1);
    }
}

// Classifies each item that is not excluded and adds its scripts. Which side an object is missing
// from sets the result, while the direction decides what follows from it: an object only on side 0
// is created for direction 0 and dropped for direction 1.
void TgvnCompareItemsCollection::BuildDirectionScripts(int direction)
{
    OnlyInSide0Count = OnlyInSide1Count = DifferentCount = 0;
    TgvnCompareOptions& options = GetDatabaseItem().Options();
    const QString schema = options.IsSchemaToSchema() ? options.GetSchema(1 - direction) : QString();
    const TgvnCompareOptionsCollection* option = KindOption();
    for (const auto& owned : m_items) {
        TgvnCompareItem& item = *owned;
        if (IsItemExcluded(item))
            continue;
        TMetaObject* source = item.Object(direction);
        TMetaObject* destination = item.Object(1 - direction);
        if (item.Object(0) && !item.Object(1)) {
            item.Result = CompareResult::OnlyInSide0;
            ++OnlyInSide0Count;
        } else if (!item.Object(0) && item.Object(1)) {
            item.Result = CompareResult::OnlyInSide1;
            ++OnlyInSide1Count;
        } else if (item.Object(0) && item.Object(1)) {
            // A pair can end as Equal, so it is counted only after its properties and
            // sub-collections have been compared.
            item.BuildScripts(direction);
            if (item.Result == CompareResult::Different)
                ++DifferentCount;
        }
        if (destination && !source && option && option->GenerateDropScripts)
            item.AddDropScript(*destination, direction);
        if (source && !destination && option && option->GenerateCreateScripts) {
            if (TMetaNamedItemCollection* collection = GetDestMetaCollection(direction))
                item.AddCopyScript(*collection, *item.NamedObject(direction), schema, direction);
        }
        item.AfterScript(direction);
    }
}

// The root.

void TgvnSortedItems::Add(TgvnCompareItem& item)
{
    // Taken before the insertion, so it is the position the item is about to get. If two items
    // hold the same object on one side, the later position replaces the earlier one.
    const int index = Count();
    m_items.push_back(&item);
    for (const int side : {0, 1}) {
        if (const TMetaObject* object = item.Object(side))
            m_byObject[side].insert(object, index);
    }
}

int TgvnSortedItems::IndexOfObject(int side, const TMetaObject* object) const
{
    return m_byObject[side].value(object, -1);
}

void TgvnSortedItems::Clear()
{
    m_items.clear();
    m_byObject[0].clear();
    m_byObject[1].clear();
}

// The root has no collection, which makes KindOption return null for it and ends the climb in
// GetDatabaseItem. The options are referenced, not copied, so they must outlive the item.
TgvnDatabaseItem::TgvnDatabaseItem(TMetaDatabase& side0, TgvnCompareOptions& options, TMetaDatabase& side1)
    : TgvnCompareItem(nullptr), m_options(&options)
{
    SetObject(0, &side0);
    SetObject(1, &side1);
}

// Returns the names only when they tell the sides apart; two databases with the same name give an
// empty string for both.
QString TgvnDatabaseItem::GetObjectName(int side)
{
    const QString name0 = Object(0) ? Object(0)->GetName() : QString();
    const QString name1 = Object(1) ? Object(1)->GetName() : QString();
    return name0 != name1 ? (side == 0 ? name0 : name1) : QString();
}

int TgvnDatabaseItem::GetObjectCount()
{
    int count = 0;
    if (SubCollections()) {
        for (const auto& collection : *SubCollections())
            count += collection->CountObjects();
    }
    return count;
}

// An object whose owner database is not the one on side 0 is looked up on side 1. Null means that
// no item of the sorted list holds it.
TgvnCompareItem* TgvnDatabaseItem::FindItemByObject(const TgvnSortedItems& sorted, TMetaObject& object)
{
    const int side = object.GetOwnerDatabase() != Object(0) ? 1 : 0;
    const int index = sorted.IndexOfObject(side, &object);
    return index < 0 ? nullptr : &sorted.Items(index);
}

// Walks up the owners until it meets either database and prepends each name. Only an object owned
// directly by the database gets its namespace, so a column id of table orders in schema sales has
// the parts sales, orders and id, without the schema being repeated.
QString TgvnDatabaseItem::GetObjectPath(TMetaObject& object)
{
    QStringList parts;
    for (TMetaObject* at = &object; at && at != Object(0) && at != Object(1); at = at->GetOwnerObject()) {
        const auto* named = dynamic_cast<TMetaNamedItem*>(at);
        parts.prepend(named && at->GetOwnerObject() == at->GetOwnerDatabase()
                          ? QuoteQualifiedName(named->GetName(), named->NameSpace())
                          : QuoteQualifiedName(at->GetName()));
    }
    return parts.join(".");
}

QString TgvnDatabaseItem::GetSideCaption(int side)
{
    QString caption = GetObjectName(side);
    if (const QString schema = m_options->GetSchema(side); !schema.isEmpty())
        caption += "." + schema;
    return caption;
}

// Compares the collections in list order; an empty filter means all types.
void TgvnDatabaseItem::CompareAll(const std::vector<int>& typeFilter,
                                  const std::function<void(const QString&)>& progress)
{
    if (SubCollections()) {
        for (const auto& collection : *SubCollections()) {
            // Disabled types are emptied even if the type filter does not name them. Enabled types
            // outside the filter keep their items from an earlier comparison.
            if (!collection->IsKindEnabled()) {
                collection->Reset();
                continue;
            }
            if (!typeFilter.empty()
                && std::find(typeFilter.begin(), typeFilter.end(), collection->ObjectType) == typeFilter.end())
                continue;
            collection->Reset();
            if (progress)
                progress(FormatLocalizedText("sAnalyzingObjects", "Analyzing objects: %s",
                                             GetObjectInfo(collection->ObjectType).Text())
                         + "... ");
            collection->Compare();
        }
    }
    AfterCompareAll();
}

// Fills the fragment lists of the items and must follow the comparison. The callback is raised
// only for collections that are going to be scripted.
void TgvnDatabaseItem::BuildItemScripts(const std::vector<int>& typeFilter)
{
    if (!SubCollections())
        return;
    for (const auto& collection : *SubCollections()) {
        if (!typeFilter.empty()
            && std::find(typeFilter.begin(), typeFilter.end(), collection->ObjectType) == typeFilter.end())
            continue;
        if (!collection->IsKindEnabled() || collection->AreAllExcluded())
            continue;
        if (OnCollectionScript)
            OnCollectionScript(collection->ObjectType);
        collection->BuildScripts();
    }
}

// Lists each item directly before its sub-items, depth first. Excluded items are included too;
// those of disabled types are not.
void TgvnDatabaseItem::CollectItems(const TgvnCompareCollectionsList& collections, TgvnSortedItems& sorted)
{
    for (const auto& collection : collections) {
        if (!collection->IsKindEnabled())
            continue;
        for (int index = 0; index < collection->Count(); ++index) {
            TgvnCompareItem& item = collection->Item(index);
            sorted.Add(item);
            if (item.SubCollections())
                CollectItems(*item.SubCollections(), sorted);
        }
    }
}

// Joins the fragments of all items into FinalScripts in phase order. It relies on the order
// already calculated for this direction. Emitted flags are cleared first, so the method can be run
// again for the same items.
void TgvnDatabaseItem::BuildFinalScript(int direction, TgvnDepsCalculator& calculator)
{
    FinalScripts[direction].clear();
    TgvnSortedItems all;
    if (SubCollections())
        CollectItems(*SubCollections(), all);
    m_stagedScripts.clear();
    for (int index = 0; index < all.Count(); ++index) {
        TgvnItemScriptList& scripts = *all.Items(index).Scripts[direction];
        for (int at = 0; at < scripts.Count(); ++at) {
            scripts[at].Emitted = false;
            // Fragments with a stage other than 0 are left out of the phase passes and wait here
            // until EmitStage asks for their stage. The pointers refer to fragments owned by the
            // items.
            if (scripts[at].Stage != 0)
                m_stagedScripts.push_back(&scripts[at]);
        }
    }
    BeforeFinalScript(direction, all);
    // Drops come first, and in the reverse order of the dependencies, so that nothing is dropped while another object
    // that the server keeps it for still stands: a table that a key refers to goes after the table of the key.
    const TgvnSortedItems& ordered = calculator.GetOrderedItems(direction);
    for (int index = ordered.Count(); index-- > 0;) {
        TgvnItemScriptList& scripts = *ordered.Items(index).Scripts[direction];
        for (int at = 0; at < scripts.Count(); ++at) {
            if (scripts[at].Phase == 0 && scripts[at].Stage == 0 && scripts[at].Kind == ScriptKind::Drop)
                Emit(scripts[at], direction);
        }
    }
    // Takes the rest of phase 0 in collection order. The drops from the loop above are met again
    // here, but their Emitted flag keeps them from being written twice.
    EmitPhase(all, 0, direction);
    AddOrderedScripts(direction, all, calculator);
    EmitPhase(all, 2, direction);
    AfterFinalScript(direction, all);
}

void TgvnDatabaseItem::EmitPhase(const TgvnSortedItems& all, int phase, int direction)
{
    for (int index = 0; index < all.Count(); ++index) {
        TgvnItemScriptList& scripts = *all.Items(index).Scripts[direction];
        if (!scripts.HasPhase(phase))
            continue;
        for (int at = 0; at < scripts.Count(); ++at) {
            if (scripts[at].Phase == phase && scripts[at].Stage == 0)
                Emit(scripts[at], direction);
        }
    }
}

// Goes backwards so that an erase does not shift entries still to be visited. Matching fragments
// are thus emitted in reverse: with matches at positions 0 and 2, position 2 comes first.
void TgvnDatabaseItem::EmitStage(int direction, int stage)
{
    for (auto at = m_stagedScripts.size(); at-- > 0;) {
        if (m_stagedScripts[at]->Stage == stage) {
            Emit(*m_stagedScripts[at], direction);
            m_stagedScripts.erase(m_stagedScripts.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

// The flag makes overlapping passes harmless, as each fragment enters the final script once. The
// text is trimmed on the way, which also removes the line break at the end of the circular
// dependency warning.
void TgvnDatabaseItem::Emit(TgvnItemScript& script, int direction)
{
    if (script.Emitted)
        return;
    FinalScripts[direction].push_back({script.Text.trimmed(), script.Owner});
    script.Emitted = true;
}

// Dependencies.

void TgvnDepsCalculatorItems::AddDependency(TMetaObject* dependent, int dependentType, int referencedType,
                                            TMetaObject* referenced)
{
    // The position is filed under both ends, so the entry can be found from either object. The
    // same object may occur in many entries, which is why both indexes are multimaps.
    const int index = Count();
    m_items.push_back({dependent, referenced, dependentType, referencedType});
    m_byDependent.emplace(dependent, index);
    m_byReferenced.emplace(referenced, index);
}

// Returns one matching entry, not a particular one; callers use it to ask whether the object still
// waits for anything. The pointer is valid until the list changes.
const TgvnDepsCalculatorItem* TgvnDepsCalculatorItems::FindDependent(const TMetaObject* object) const
{
    const auto found = m_byDependent.find(object);
    return found == m_byDependent.end() ? nullptr : &m_items[found->second];
}

int TgvnDepsCalculatorItems::FindReferenced(const TMetaObject* object) const
{
    const auto found = m_byReferenced.find(object);
    return found == m_byReferenced.end() ? -1 : found->second;
}

// Removes just the pair of key and position. Erasing by key alone would also lose the other
// entries of the same object.
void TgvnDepsCalculatorItems::Forget(std::unordered_multimap<const TMetaObject*, int>& index, const TMetaObject* key,
                                     int at)
{
    auto [first, last] = index.equal_range(key);
    for (; first != last; ++first) {
        if (first->second == at) {
            index.erase(first);
            return;
        }
    }
}

// Fills the gap with the last entry instead of shifting the rest. Deleting position 1 of five
// moves entry 4 to position 1, so its index records are changed from 4 to 1. Positions obtained
// before the call may be stale afterwards.
void TgvnDepsCalculatorItems::DeleteAt(int index)
{
    const int last = Count() - 1;
    Forget(m_byDependent, m_items[index].Dependent, index);
    Forget(m_byReferenced, m_items[index].Referenced, index);
    if (index != last) {
        Forget(m_byDependent, m_items[last].Dependent, last);
        Forget(m_byReferenced, m_items[last].Referenced, last);
        m_items[index] = m_items[last];
        m_byDependent.emplace(m_items[index].Dependent, index);
        m_byReferenced.emplace(m_items[index].Referenced, index);
    }
    m_items.pop_back();
}

int TgvnDepsCalculatorItems::DeleteReferencing(const TMetaObject* object,
                                               const std::function<void(const TgvnDepsCalculatorItem&)>& before)
{
    int deleted = 0;
    // Searches again in each round, because DeleteAt can move entries. The callback sees the entry
    // just before it goes and must not change the list.
    for (int index = FindReferenced(object); index >= 0; index = FindReferenced(object)) {
        if (before)
            before(m_items[index]);
        DeleteAt(index);
        ++deleted;
    }
    return deleted;
}

// Chooses the item to take when a cycle blocks all the others. The rules go from least to most
// disruptive: no scripts, first script not a create, object on the source side, object on the
// destination side. The first rule that fits any item wins, with the last such item in the list.
TgvnCompareItem* TgvnDepsCalculator::PickCycleBreaker(const std::vector<TgvnCompareItem*>& remaining, int direction)
{
    const std::vector<std::function<bool(TgvnCompareItem&)>> rules{
        [&](TgvnCompareItem& item) { return !item.HasScripts(direction); },
        [&](TgvnCompareItem& item) { return item.FirstScriptKind(direction) != ScriptKind::Create; },
        [&](TgvnCompareItem& item) { return item.Object(direction) != nullptr; },
        [&](TgvnCompareItem& item) { return item.Object(1 - direction) != nullptr; },
    };
    for (const auto& rule : rules) {
        for (auto at = remaining.rbegin(); at != remaining.rend(); ++at) {
            if (rule(**at))
                return *at;
        }
    }
    return remaining.empty() ? nullptr : remaining.back();
}

void TgvnDepsCalculator::Calculate(int direction)
{
    // Loads the dependencies of both sides, since drops are ordered by what the destination holds
    // and other changes by what the source holds.
    TgvnDepsCalculatorItems deps0;
    TgvnDepsCalculatorItems deps1;
    LoadDependencies(deps1, 1);
    LoadDependencies(deps0, 0);
    Calculate(direction, deps0, deps1);
}

void TgvnDepsCalculator::Calculate(int direction, const TgvnDepsCalculatorItems& deps0,
                                   const TgvnDepsCalculatorItems& deps1)
{
    TgvnSortedItems all;
    if (m_databaseItem.SubCollections())
        m_databaseItem.CollectItems(*m_databaseItem.SubCollections(), all);
    Order(direction, all, direction == 0 ? deps0 : deps1, direction == 0 ? deps1 : deps0);
}

// Orders the items so that each comes after those it depends on, by repeatedly taking items with
// no open dependency and deleting the entries that point at them. The two lists are passed by
// value because they are used up on the way. Each round of the outer loop takes an item, deletes
// entries or breaks a cycle, so it ends.
void TgvnDepsCalculator::Order(int direction, const TgvnSortedItems& all, TgvnDepsCalculatorItems sourceDeps,
                               TgvnDepsCalculatorItems destDeps)
{
    const int d = direction;
    TgvnSortedItems& ordered = m_ordered[d];
    ordered.Clear();

    // An owner is released when it and every sub-item that stands for it have been taken.
    const auto standsForOwner = [this, d](TgvnCompareItem& item) {
        TMetaObject* object = item.Object(d) ? item.Object(d) : item.Object(1 - d);
        return object && GetDependencyObject(object) != object;
    };
    for (int index = 0; index < all.Count(); ++index) {
        TgvnCompareItem& item = all.Items(index);
        // Counts what must be taken before the dependents of an owner are released: 1 for the
        // owner, plus its standing sub-items if at least one sub-item has scripts. With three
        // standing sub-items, one of them scripted, the count is 4.
        item.PendingCount = 1;
        if (!item.SubCollections())
            continue;
        int standing = 0;
        bool scripted = false;
        for (const auto& collection : *item.SubCollections()) {
            if (!collection->IsKindEnabled())
                continue;
            for (int at = 0; at < collection->Count(); ++at) {
                scripted = scripted || collection->Item(at).HasScripts(d);
                standing += standsForOwner(collection->Item(at)) ? 1 : 0;
            }
        }
        if (scripted)
            item.PendingCount += standing;
    }

    std::vector<TgvnCompareItem*> remaining;
    remaining.reserve(all.Count());
    for (int index = 0; index < all.Count(); ++index)
        remaining.push_back(&all.Items(index));
    QSet<TgvnCompareItem*> taken;

    // Items without a source object, or whose first script is a drop, are judged by the object and
    // dependencies of the destination side; others use the source side.
    const auto usesDestination = [d](TgvnCompareItem& item) {
        return !item.Object(d) || item.FirstScriptKind(d) == ScriptKind::Drop;
    };
    const auto take = [&](TgvnCompareItem& item) {
        taken.insert(&item);
        // Items without scripts do not enter the result, but still count as taken, since other
        // items may be waiting for them.
        if (item.HasScripts(d))
            ordered.Add(item);
    };
    // The item that holds the object on the side of the list.
    const auto itemOf = [&](int side, const TMetaObject* object) -> TgvnCompareItem* {
        const int index = all.IndexOfObject(side, object);
        return index < 0 ? nullptr : &all.Items(index);
    };

    while (!remaining.empty()) {
        bool tookAny = false;
        std::vector<TgvnCompareItem*> hints;
        size_t cursor = 0;
        while (true) {
            TgvnCompareItem* candidate = nullptr;
            bool fromHint = false;
            // Hints are items that just lost a dependency. They are tried before the cursor moves
            // on, newest first, so a dependent tends to follow closely after what it needed.
            if (!hints.empty()) {
                candidate = hints.back();
                hints.pop_back();
                if (taken.contains(candidate))
                    continue;
                fromHint = true;
            } else {
                while (cursor < remaining.size() && taken.contains(remaining[cursor]))
                    ++cursor;
                if (cursor >= remaining.size())
                    break;
                candidate = remaining[cursor];
            }
            const bool destinationSide = usesDestination(*candidate);
            TMetaObject* object = candidate->Object(destinationSide ? 1 - d : d);
            TgvnDepsCalculatorItems& deps = destinationSide ? destDeps : sourceDeps;
            TgvnDepsCalculatorItems& otherDeps = destinationSide ? sourceDeps : destDeps;
            const int listSide = destinationSide ? 1 - d : d;
            TMetaObject* dependencyObject = GetDependencyObject(object);
            if (!fromHint)
                ++cursor;
            // Still waiting, so it is passed over for now. It comes back as a hint when another of
            // its entries is deleted, or in the next round.
            if (deps.FindDependent(dependencyObject))
                continue;
            take(*candidate);
            tookAny = true;
            // A sub-item that stands for its owner counts down the owner's pending number; any
            // other item counts down its own. Dependents are released only when that number
            // reaches 0.
            TgvnCompareItem* owner = candidate;
            if (dependencyObject != object && candidate->Collection())
                owner = &candidate->Collection()->OwnerItem();
            if (owner->PendingCount > 0)
                --owner->PendingCount;
            if (owner->PendingCount != 0)
                continue;
            deps.DeleteReferencing(dependencyObject, [&](const TgvnDepsCalculatorItem& entry) {
                TgvnCompareItem* dependent = itemOf(listSide, entry.Dependent);
                if (dependent && !taken.contains(dependent)
                    && std::find(hints.begin(), hints.end(), dependent) == hints.end())
                    hints.push_back(dependent);
            });
            // An item with objects on both sides was judged by one list only. Its entries in the
            // other list are removed as well, or items judged by that list would go on waiting for
            // something already taken.
            if (owner->Object(0) && owner->Object(1)) {
                for (const int side : {0, 1})
                    otherDeps.DeleteReferencing(GetDependencyObject(owner->Object(side)), {});
            }
        }
        std::erase_if(remaining, [&](TgvnCompareItem* item) { return taken.contains(item); });
        if (tookAny || remaining.empty())
            continue;

        // A stall: first drop the entries that keep nothing waiting for a good reason.
        bool deleted = false;
        // Removes the entries whose referenced object has no item, was already taken, or fails the
        // given test, because waiting for it would not improve the order.
        const auto prune = [&](TgvnCompareItemsCollection*, TgvnDepsCalculatorItems& deps, int side,
                               const std::function<bool(TgvnCompareItem&)>& stays) {
            for (int index = deps.Count() - 1; index >= 0; --index) {
                // One call to DeleteReferencing can remove several entries and leave the index
                // past the end. Entries only ever move to lower positions, so going downwards
                // still reaches each one not yet examined. The entry is copied because its slot
                // may be overwritten during the deletion.
                if (index >= deps.Count())
                    continue;
                const TgvnDepsCalculatorItem entry = deps[index];
                TgvnCompareItem* item = itemOf(side, entry.Referenced);
                if (item && !taken.contains(item) && stays(*item))
                    continue;
                deps.DeleteReferencing(entry.Referenced, {});
                deleted = true;
            }
        };
        // On the destination side only pending drops are worth waiting for, and on the source side
        // only items that begin with something other than a drop.
        prune(nullptr, destDeps, 1 - d,
              [&](TgvnCompareItem& item) { return item.HasScripts(d) && item.FirstScriptKind(d) == ScriptKind::Drop; });
        prune(nullptr, sourceDeps, d,
              [&](TgvnCompareItem& item) { return item.HasScripts(d) && item.FirstScriptKind(d) != ScriptKind::Drop; });
        if (deleted)
            continue;

        // Nothing could be pruned, so the remaining items wait for each other. One is marked, its
        // entries are deleted on both sides and it is taken out of turn, which lets the rest
        // continue. The list is not empty here, so a breaker is found.
        TgvnCompareItem* breaker = PickCycleBreaker(remaining, d);
        breaker->MarkCircularDependency(d);
        for (const int side : {0, 1}) {
            if (TMetaObject* object = breaker->Object(side)) {
                (side == d ? sourceDeps : destDeps).DeleteReferencing(GetDependencyObject(object), {});
            }
        }
        take(*breaker);
        std::erase(remaining, breaker);
    }
}

// The driver.

const std::vector<int>& TDatabaseComparer::ServerTypes()
{
    // Created on first use and kept for later calls.
    if (!m_serverTypes)
        m_serverTypes = CreateServerLevelTypes();
    return *m_serverTypes;
}

// Switches the types off in the options themselves, which the whole run shares. The collections
// must already exist, as the types are found through them.
void TDatabaseComparer::DisableServerTypes()
{
    const std::vector<int>& types = ServerTypes();
    for (const auto& collection : *m_databaseItem->SubCollections()) {
        if (std::find(types.begin(), types.end(), collection->ObjectType) != types.end()) {
            if (TgvnCompareOptionsCollection* option = collection->KindOption())
                option->Enabled = false;
        }
    }
}

// Runs the whole comparison for one direction and leaves the text in Script. Connections come
// after the collections are set up but before Compare, which reads the metadata.
void TDatabaseComparer::Execute()
{
    CreateDatabaseItem();
    m_databaseItem->CreateSubCollections();
    if (!CompareServerTypes)
        DisableServerTypes();
    if (OnStart)
        OnStart(m_databaseItem->SubCollections()->Count());
    Script.clear();
    // A database that is already connected is left alone and raises no event. The event comes
    // before the attempt, so a handler can still prepare the database; a failed attempt ends the
    // run with EError.
    const auto connect = [this](TMetaDatabase& database, const auto& event) {
        if (database.IsConnected())
            return;
        if (event)
            event(*this);
        if (!database.Connect())
            throw EError(QString("Could not connect to %1").arg(database.GetName()));
    };
    connect(*SourceDatabase, OnConnectSource);
    connect(*TargetDatabase, OnConnectTarget);
    Compare();
    m_options->UseDependency = true;
    if (OnCollectionScript)
        m_databaseItem->OnCollectionScript = OnCollectionScript;
    const std::unique_ptr<TgvnDepsCalculator> calculator = m_databaseItem->CreateDepsCalculator();
    if (OnBeforeItemScripts)
        OnBeforeItemScripts(*this);
    m_databaseItem->BuildItemScripts();
    if (OnAfterItemScripts)
        OnAfterItemScripts(*this);
    // Ordering looks at which items have scripts and of which kind, so it must follow
    // BuildItemScripts; BuildFinalScript then reads the order for the same direction.
    calculator->Calculate(Direction);
    m_databaseItem->BuildFinalScript(Direction, *calculator);
    m_databaseItem->AfterScriptsBuilt();
    for (const TgvnBaseScript& script : m_databaseItem->FinalScripts[Direction]) {
        if (script.Text.trimmed().isEmpty())
            continue;
        if (!Script.isEmpty())
            Script += QString();
        Script += script.Text;
    }
}

void TDatabaseComparer::Compare()
{
    // With a refresh handler or given pairs the collections are not refreshed from here: the
    // objects are paired as they stand, and neither PrepareCompare nor CompareAll runs.
    if (OnRefresh || ComparePairs) {
        if (OnRefresh)
            OnRefresh(*this);
        CompareCollections();
        return;
    }
    m_databaseItem->PrepareCompare();
    for (const auto& collection : *m_databaseItem->SubCollections()) {
        collection->OnMatch = OnMatch;
        // Fixes the direction, so BuildScripts fills one set of fragments instead of both.
        // Sub-collections need no such setting, as their owner item passes the direction on.
        collection->DirectionSet = true;
        collection->Direction = Direction;
    }
    m_databaseItem->CompareAll({}, [this](const QString& text) {
        if (OnProgressText)
            OnProgressText(*this, text);
    });
}

// Pairs what is already loaded, or only the objects given by the caller when ComparePairs is set.
// The direction is fixed for each collection as in the normal route.
void TDatabaseComparer::CompareCollections()
{
    for (const auto& collection : *m_databaseItem->SubCollections()) {
        collection->OnMatch = OnMatch;
        if (ComparePairs)
            PairGiven(*collection);
        else
            collection->Pair();
        collection->DirectionSet = true;
        collection->Direction = Direction;
    }
}

// Called once per collection, so each call picks the pairs whose object type belongs to that
// collection. The two lists match by position and must have equal length, otherwise nothing is
// paired.
void TDatabaseComparer::PairGiven(TgvnCompareItemsCollection& collection)
{
    if (PairSourceObjects.size() != PairTargetObjects.size())
        return;
    for (size_t index = 0; index < PairSourceObjects.size(); ++index) {
        TMetaNamedItem* side0 = PairSourceObjects[index];
        TMetaNamedItem* side1 = PairTargetObjects[index];
        // The type is read from the side 1 object, or from side 0 if that is null. One empty side
        // makes a one-sided item, and a pair with both sides null is skipped.
        TMetaNamedItem* probe = side1 ? side1 : side0;
        if (!probe || ClassFactory().GetObjectType(*probe) != collection.ObjectType)
            continue;
        TgvnCompareItem& item = collection.AddItem(side0, side1);
        if (item.SubCollections()) {
            // Only the top-level pairs are given by the caller; what lies beneath them is matched
            // by the normal search.
            for (const auto& sub : *item.SubCollections()) {
                sub->OnMatch = OnMatch;
                sub->Pair();
            }
        }
    }
}

} // namespace quillon
