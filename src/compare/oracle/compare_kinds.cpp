/*
 * Builds the table by which two Oracle databases are compared, one entry per object type, and
 * registers the same types and property ids as the options of a run. An entry maps each property
 * id to an access of three functions: Show gives the text to display, Equal compares two objects,
 * and Copy carries the source's value to the destination. The helpers at the top make such
 * accesses from member pointers or from texts, and MakeKinds joins them with the sub-collections,
 * the ids whose difference makes an object again, and the grant and revoke statements.
 * OraCompareKinds builds the table on first use and keeps it. TnewOraCompareOptions decides which
 * ids take part and in what order; the two tables meet through nothing but these numbers, so a new
 * property has to be entered in both.
 */
#include "compare/oracle/compare_kinds.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/clusters/cluster.h"
#include "metadata/columns/column.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/dimensions/dimension.h"
#include "metadata/external/database_link.h"
#include "metadata/external/directory.h"
#include "metadata/external/library.h"
#include "metadata/indexes/index.h"
#include "metadata/java/java.h"
#include "metadata/materialized_views/materialized_view.h"
#include "metadata/materialized_views/materialized_view_log.h"
#include "metadata/operators/index_type.h"
#include "metadata/operators/operator.h"
#include "metadata/queues/queue.h"
#include "metadata/queues/queue_table.h"
#include "metadata/resources/consumer_group.h"
#include "metadata/resources/resource_plan.h"
#include "metadata/scheduler/chain.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/program.h"
#include "metadata/scheduler/schedule.h"
#include "metadata/scheduler/scheduler_script.h"
#include "metadata/scheduler/window.h"
#include "metadata/security/context.h"
#include "metadata/security/profile.h"
#include "metadata/security/role.h"
#include "metadata/security/user.h"
#include "metadata/sequences/sequence.h"
#include "metadata/storage/tablespace.h"
#include "metadata/synonyms/synonym.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/types/array_type.h"
#include "metadata/units/routine.h"
#include "metadata/views/view.h"

#include <QDateTime>

namespace quillon {
namespace {

// What each type registers, in the order in which its properties are compared, and which are compare-only.
struct TRegistration {
    // The number that the kinds table holds as ObjectType; each type registered below has an entry
    // there under the same number.
    int Type;
    // May name ids that have no access in the kinds table. The id 1 is such a case: it is
    // PropertyComment, one of the ids that the engine itself knows.
    std::vector<int> Properties;
    // A subset of Properties: each id that is listed here for a type also stands in that type's
    // Properties. An id that was only named here would not be among the properties to compare.
    std::vector<int> CompareOnly;
};

// Property access.

template <class T>
QString ValueText(const T& value)
{
    // The order of the tests matters. A bool is an integral type too, so it has to be caught
    // before the integral branch, or true would show as 1 instead of the localized Yes. An
    // enumeration falls to its number, so a value of 2 shows as "2"; use Words where it should
    // read as a word. A type that no branch knows, such as a list of structures, still compiles
    // and shows the fixed complex-value text.
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return YesNoText(value);
    else if constexpr (std::is_integral_v<T>)
        return QString::number(value);
    else if constexpr (std::is_enum_v<T>)
        return QString::number(static_cast<int>(value));
    else if constexpr (std::is_same_v<T, QStringList>)
        return ToCommaText(value);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.toString(Qt::ISODate);
    else
        return GetLocalizedText("sComplexValue", "Complex Value");
}

/// The object that declares a member: the item itself, or its details.
template <class Host>
Host* HostOf(TMetaObject& object)
{
    // The choice is made at compile time from where the member is declared. A Host derived from
    // TOraCollectionItemBase is the object itself, as with TOraDatabaseLink; another Host, such as
    // TOraTableProperties, is looked for in what FindProperties returns. Callers have to test the
    // result, because an object of another type gives null.
    if constexpr (std::is_base_of_v<TOraCollectionItemBase, Host>) {
        return dynamic_cast<Host*>(&object);
    } else {
        // Two casts are needed here: one to reach the item, one to see whether its details are of
        // the wanted class. A null from FindProperties stays null, since a dynamic cast of a null
        // pointer gives null.
        auto* item = dynamic_cast<TOraCollectionItemBase*>(&object);
        return item ? dynamic_cast<Host*>(item->FindProperties()) : nullptr;
    }
}

// The basic access, on which most of the others build. The three functions capture the member
// pointer by value, so they depend on no object and can live as long as the kinds table.
// Member(&Table::Tablespace), for instance, finds the table's details in each object it is given
// and then reads, compares or sets that one property there. An object without the host shows an
// empty text and is left alone by Copy.
template <class Host, class T>
TOraPropertyAccess Member(Property<T> Host::*member)
{
    return {
        .Show =
            [member](TMetaObject& object) {
                Host* host = HostOf<Host>(object);
                return host ? ValueText((host->*member).Get()) : QString();
            },
        .Equal =
            [member](TMetaObject& left, TMetaObject& right) {
                Host* one = HostOf<Host>(left);
                Host* other = HostOf<Host>(right);
                // A missing host on either side counts as a difference, even when both sides lack
                // it. This is stricter than the accesses that compare texts, where two empty texts
                // are equal.
                return one && other && (one->*member).Get() == (other->*member).Get();
            },
        .Copy =
            [member](TMetaObject& source, TMetaObject& target) {
                Host* from = HostOf<Host>(source);
                Host* to = HostOf<Host>(target);
                // Both hosts are needed before anything is written; with one missing the copy
                // silently does nothing.
                if (from && to)
                    (to->*member).Set((from->*member).Get());
            },
    };
}

/// An enumeration or flag shown by the word of its value.
template <class Host, class T>
TOraPropertyAccess Words(Property<T> Host::*member, QStringList words)
{
    // Equal and Copy stay those of Member, so the comparison works on the value itself and a wrong
    // or missing word can change nothing but the display.
    TOraPropertyAccess access = Member(member);
    access.Show = [member, words = std::move(words)](TMetaObject& object) {
        Host* host = HostOf<Host>(object);
        // The value is the index into the words, so their order has to follow the numbering of the
        // enumeration, and a flag takes the word for false first. The range is checked because
        // indexing a list outside its bounds is undefined. With the five organization words a
        // value of 2 shows "Index", a value of 7 shows "7", and an object without the host shows
        // "-1".
        const int index = host ? static_cast<int>((host->*member).Get()) : -1;
        return index >= 0 && index < words.size() ? words[index] : QString::number(index);
    };
    return access;
}

/// An access that is shown by another text than its value's.
TOraPropertyAccess ShownAs(TOraPropertyAccess access, std::function<QString(TMetaObject&)> show)
{
    // The access is a copy of the caller's, so replacing its Show leaves the one it was made from
    // unchanged. What is compared and what is copied stay as they were, which is why two objects
    // can show the same text and still differ.
    access.Show = std::move(show);
    return access;
}

/// A text of a host, for a value that is shown by it.
template <class Host>
std::function<QString(TMetaObject&)> TextOf(std::function<QString(Host&)> text)
{
    // Host cannot be deduced from a lambda or a method pointer, so callers name it, as in
    // TextOf<Field>. A pointer to a method without arguments also fits, because std::function
    // calls it on the host. The text function can rely on getting an existing host; the null case
    // ends here with an empty text.
    return [text = std::move(text)](TMetaObject& object) {
        Host* host = HostOf<Host>(object);
        return host ? text(*host) : QString();
    };
}

/// The drop options of a table or index, written into the object without recording a change: they only shape its
/// drop statement. A table's are shown as a complex value, an index's by its FORCE.
template <class Item>
TOraPropertyAccess DropParameters()
{
    // Reduces the drop options to two flags that compare as a pair. A table gives
    // CascadeConstraints and Purge; an index has just Force, and its second flag is a constant
    // false, so it never makes a difference. Tables with {true, false} and {true, true} are
    // therefore unequal. An object that is not an Item gives no value, and two such objects
    // compare equal.
    const auto state = [](TMetaObject& object) -> std::optional<std::pair<bool, bool>> {
        auto* item = dynamic_cast<Item*>(&object);
        if (!item)
            return std::nullopt;
        // The branch has to be taken at compile time: each instantiation reads only the flags of
        // its own Item, and the members named in the other branch are not looked up for it.
        if constexpr (std::is_same_v<Item, TOraIndex>)
            return std::pair{item->DropParameters.Force, false};
        else
            return std::pair{item->DropParameters.CascadeConstraints, item->DropParameters.Purge};
    };
    return {
        .Show =
            [state](TMetaObject& object) {
                // Read only in the index instantiation; the one for tables returns a fixed text,
                // hence the attribute against the unused-variable warning.
                [[maybe_unused]] const auto flags = state(object);
                if constexpr (std::is_same_v<Item, TOraIndex>)
                    return flags && flags->first ? QString("Force") : QString("Not Forced");
                else
                    return GetLocalizedText("sComplexValue", "Complex Value");
            },
        .Equal = [state](TMetaObject& left, TMetaObject& right) { return state(left) == state(right); },
        .Copy =
            [](TMetaObject& source, TMetaObject& target) {
                auto* from = dynamic_cast<Item*>(&source);
                auto* to = dynamic_cast<Item*>(&target);
                if (from && to)
                    to->DropParameters = from->DropParameters;
            },
    };
}

/// A value that is only compared: its copy is left to a drop and create.
TOraPropertyAccess Compared(std::function<QString(TMetaObject&)> text)
{
    // The text is both what is shown and what is compared, so everything that should count as a
    // difference has to be in it; ShownAs can put a shorter text on top. Two objects for which the
    // text function finds nothing give empty texts and are equal. Copy is a function that does
    // nothing rather than an empty std::function, because calling an empty one throws.
    return {.Show = text,
            .Equal = [text](TMetaObject& left, TMetaObject& right) { return text(left) == text(right); },
            .Copy = [](TMetaObject&, TMetaObject&) {}};
}

/// The wide source text of a program unit.
TOraPropertyAccess SourceText()
{
    // The source is reached through GetSource and SetSource and not through a Property member, so
    // Member cannot make this access. The texts are compared exactly as GetSource returns them: a
    // different letter case or one more blank is a difference. As with Member, a side without
    // source details makes the pair unequal.
    return {
        .Show =
            [](TMetaObject& object) {
                auto* properties = HostOf<TOraSourceProperties>(object);
                return properties ? properties->GetSource() : QString();
            },
        .Equal =
            [](TMetaObject& left, TMetaObject& right) {
                auto* one = HostOf<TOraSourceProperties>(left);
                auto* other = HostOf<TOraSourceProperties>(right);
                return one && other && one->GetSource() == other->GetSource();
            },
        .Copy =
            [](TMetaObject& source, TMetaObject& target) {
                auto* from = HostOf<TOraSourceProperties>(source);
                auto* to = HostOf<TOraSourceProperties>(target);
                if (from && to)
                    to->SetSource(from->GetSource());
            },
    };
}

// The names go into the list in the order of the collection, so the position of a column counts
// wherever this text is compared: keys on (A, B) and on (B, A) differ. An empty collection gives
// the quoted form of an empty list. Collections of items and plain ranges of columns both fit, as
// long as their elements convert to TMetaNamedItem.
template <class Columns>
QString NamesOf(Columns& columns)
{
    QStringList names;
    for (const TMetaNamedItem& column : columns)
        names += column.GetName();
    return QuoteNameList(names);
}

// The text carries the column names and their order, nothing else about the columns. Since Copy
// does nothing, id 25 has to stay in the RecreatedBy list of the constraint kinds; otherwise a
// changed key would be found but never carried over.
TOraPropertyAccess ConstraintFields()
{
    return Compared([](TMetaObject& object) {
        auto* constraint = dynamic_cast<TOraConstraintBase*>(&object);
        return constraint ? NamesOf(constraint->GetFields()) : QString();
    });
}

// Uses two texts on purpose. The compared one starts with the qualified name of the referenced
// table, the shown one has just the columns. Two foreign keys on a column ID, one to DEPT and one
// to EMP, both show ID and yet are different.
TOraPropertyAccess ReferencedFields()
{
    // Shown by its columns; the table they belong to is compared with them.
    return ShownAs(Compared([](TMetaObject& object) {
                       auto* constraint = dynamic_cast<TOraConstraintBase*>(&object);
                       if (!constraint)
                           return QString();
                       // Read only after the null test above, because the properties are taken by
                       // reference and there is no empty value to fall back on.
                       const TOraConstraintProperties& properties = constraint->GetProperties();
                       return QuoteQualifiedName(properties.ReferencedTableName, properties.ReferencedOwner) + " "
                              + NamesOf(constraint->GetReferencedFields());
                   }),
                   [](TMetaObject& object) {
                       auto* constraint = dynamic_cast<TOraConstraintBase*>(&object);
                       return constraint ? NamesOf(constraint->GetReferencedFields()) : QString();
                   });
}

// Compares the indexed columns by name and order. Nothing is copied, so the index kind lists id 25
// in RecreatedBy, and another column list makes the index again.
TOraPropertyAccess IndexFields()
{
    return Compared([](TMetaObject& object) {
        auto* index = dynamic_cast<TOraIndex*>(&object);
        return index ? NamesOf(index->GetFields()) : QString();
    });
}

// Ties an owner's collection to the type number of its members. The returned pointer leads into
// the owner and is valid only as long as the owner keeps that collection; an object of another
// class gives null, which the caller has to expect. The number must have an entry of its own in
// the kinds table, since that entry holds the properties by which the members are compared.
template <class Owner, class Collection>
TOraCompareKind::TSubKind Sub(int type, Collection& (Owner::*get)())
{
    return {type, [get](TMetaObject& object) -> TMetaNamedItemCollection* {
                auto* owner = dynamic_cast<Owner*>(&object);
                return owner ? &(owner->*get)() : nullptr;
            }};
}

/// The object grants that a user or role holds, each named by its object and column.
std::map<QString, TOraGrant*> GrantsByObject(TOraGrants& grants)
{
    // A map keeps the grants sorted by key, so texts made from it do not depend on the order in
    // which the grants were read. The pointers still belong to the collection. Should two grants
    // share a key, the later one replaces the earlier.
    std::map<QString, TOraGrant*> named;
    for (TOraGrant& grant : grants) {
        // Grants without an object, or with neither a privilege nor a grantable one, are left out.
        // That matters after a copy, which empties superfluous grants instead of removing them:
        // they no longer count as present. A column name keeps a grant on one column apart from
        // that on the whole object; without a column the key just ends in the dot.
        if (grant.GrantedObject && (grant.Privileges() | grant.GrantablePrivileges()) != TOraPrivileges{})
            named[grant.GrantedObject->GetQualifiedName() + "." + grant.ColumnName] = &grant;
    }
    return named;
}

/// Object grants (users and roles): compared by object, privileges and grant option; a copy sets the destination's
/// grants to the source's, so that the grantee's change script revokes and grants the difference.
TOraPropertyAccess ObjectGrants()
{
    const auto grantsOf = [](TMetaObject& object) -> TOraGrants* {
        auto* grantee = dynamic_cast<TOraGrantee*>(&object);
        return grantee ? &grantee->GetGrants() : nullptr;
    };
    // The grant statements, in key order, serve as the compared value: object, privileges and
    // grant option all show up in them, so one text comparison covers all three. A grantee without
    // grants and an object that is no grantee both give an empty text.
    const auto text = [grantsOf](TMetaObject& object) {
        TOraGrants* grants = grantsOf(object);
        QStringList lines;
        if (grants) {
            for (const auto& [name, grant] : GrantsByObject(*grants))
                lines += grant->GetGrantStatement();
        }
        return lines.join(CrLf);
    };
    return {
        .Show = text,
        .Equal = [text](TMetaObject& left, TMetaObject& right) { return text(left) == text(right); },
        .Copy =
            [grantsOf](TMetaObject& source, TMetaObject& target) {
                TOraGrants* from = grantsOf(source);
                TOraGrants* to = grantsOf(target);
                if (!from || !to)
                    return;
                // A non-null result of grantsOf has already shown that the target is a grantee.
                // The static cast relies on a grantee being a collection item as well.
                auto& grantee = static_cast<TOraCollectionItemBase&>(target);
                // Starts as all grants of the destination and shrinks as the source's are matched;
                // what is left at the end is what the source lacks. It is taken before grants are
                // added, so the new ones are not in it and are not emptied. With a source of A and
                // B and a destination of A and C, A is updated, B is added and C is emptied.
                std::map<QString, TOraGrant*> present = GrantsByObject(*to);
                for (const auto& [name, grant] : GrantsByObject(*from)) {
                    const auto found = present.find(name);
                    if (found != present.end()) {
                        found->second->SetPrivileges(grant->Privileges());
                        found->second->SetGrantablePrivileges(grant->GrantablePrivileges());
                        // Taking the match out of the map is what protects it from the last loop,
                        // which empties everything still there.
                        present.erase(found);
                        continue;
                    }
                    TOraGrant& added = to->Add();
                    added.Assign(*grant);
                    // Set after Assign, so that the new grant ends up with the destination's
                    // grantee whatever Assign brought along from the source's grant. The name is
                    // cleared for the same reason, which leaves the handle to tell the grantee.
                    // The grantee is then marked as altered explicitly.
                    added.Grantee = Handle<TOraCollectionItemBase>(&grantee);
                    added.GranteeName.clear();
                    grantee.AddModification(Change::Alter);
                }
                // The grants that the source lacks are emptied and not taken out of the
                // collection, so the objects stay there with no privileges left, and
                // GrantsByObject passes over them from then on.
                for (const auto& [name, grant] : present) {
                    grant->SetPrivileges({});
                    grant->SetGrantablePrivileges({});
                }
            },
    };
}

/// The resource limits of a profile: equal when every resource has the same limit; a copy sets each of the source's
/// limits on the destination and gives the resources that the source leaves out their default.
TOraPropertyAccess ProfileLimits()
{
    // One line per resource, made of its name, a blank and its limit. The limit is compared as
    // text, so two spellings of the same limit are different.
    const auto text = [](TMetaObject& object) {
        auto* profile = dynamic_cast<TOraProfile*>(&object);
        QStringList limits;
        if (profile) {
            for (const TMetaNamedItem& item : profile->GetResourceLimits())
                limits += item.GetName() + " " + static_cast<const TOraProfileProperty&>(item).Limit.Get();
        }
        // Sorted because the two databases may list their resources in different orders, which is
        // no difference between the profiles.
        limits.sort();
        return limits.join(CrLf);
    };
    return {.Show = text,
            .Equal = [text](TMetaObject& left, TMetaObject& right) { return text(left) == text(right); },
            .Copy =
                [](TMetaObject& source, TMetaObject& target) {
                    auto* from = dynamic_cast<TOraProfile*>(&source);
                    auto* to = dynamic_cast<TOraProfile*>(&target);
                    if (!from || !to)
                        return;
                    TOraProfileProperties& limits = to->GetResourceLimits();
                    // First pass, over the destination: a resource that the source does not have
                    // goes back to DEFAULT. With IDLE_TIME 30 here and no IDLE_TIME in the source,
                    // the limit becomes DEFAULT. One that is DEFAULT already is not set again.
                    for (TMetaNamedItem& item : limits) {
                        const TOraProfileProperty* wanted = from->GetResourceLimits().FindLoadedItem(item.GetName());
                        if (!wanted && static_cast<TOraProfileProperty&>(item).Limit.Get() != "DEFAULT")
                            limits.SetLimit(static_cast<TOraProfileProperty&>(item).ResourceKind(), "DEFAULT");
                    }
                    // Second pass, over the source: a limit is set only where the destination has
                    // none or another one. A source limit of 10 against 5 or against nothing is
                    // written, 10 against 10 is left untouched.
                    for (TMetaNamedItem& item : from->GetResourceLimits()) {
                        auto& limit = static_cast<TOraProfileProperty&>(item);
                        const TOraProfileProperty* present = limits.FindLoadedItem(limit.GetName());
                        if (!present || present->Limit.Get() != limit.Limit.Get())
                            limits.SetLimit(limit.ResourceKind(), limit.Limit);
                    }
                }};
}

/// A group of values that writes one clause (physical attributes, parallel parameters, storage, files): equal when
/// every value of the group is, copied whole.
template <class Host, class Group>
TOraPropertyAccess Clause(Group Host::*member)
{
    // The member is a plain group with Equals and Assign of its own, not a Property, which is why
    // Member does not fit. The shown text is the same for all objects, so the display cannot tell
    // two clauses apart; the difference has to come from Equal.
    return {
        .Show = [](TMetaObject&) { return GetLocalizedText("sComplexValue", "Complex Value"); },
        .Equal =
            [member](TMetaObject& left, TMetaObject& right) {
                Host* one = HostOf<Host>(left);
                Host* other = HostOf<Host>(right);
                return one && other && (one->*member).Equals(other->*member);
            },
        .Copy =
            [member](TMetaObject& source, TMetaObject& target) {
                Host* from = HostOf<Host>(source);
                Host* to = HostOf<Host>(target);
                if (from && to)
                    (to->*member).Assign(from->*member);
            },
    };
}

/// The parts that an owner's ALTER adds and drops (dimension levels and hierarchies, operator bindings), named in
/// their owner: equal when the clauses of both lists are. A copy flags the destination's parts that the source lacks
/// to be dropped, gives a part of another clause the source's values, and appends the parts that the destination
/// lacks; the destination's undo takes all of that back.
template <class Owner, class Parts, class Part = std::remove_reference_t<decltype(*std::declval<Parts&>().begin())>>
TOraPropertyAccess ReplaceableParts(Parts& (Owner::*get)(), std::function<QString(Part&)> clause)
{
    // Parts that are marked to be dropped are left out of the text, so an owner is compared by the
    // parts it will have afterwards. The clauses are joined in the order of the collection and are
    // not sorted, so the order of the parts counts too.
    const auto text = [get, clause](TMetaObject& object) {
        auto* owner = dynamic_cast<Owner*>(&object);
        QStringList clauses;
        if (owner) {
            for (Part& part : (owner->*get)()) {
                if (!part.ToDrop)
                    clauses += part.GetName() + " " + clause(part);
            }
        }
        return clauses.join(CrLf);
    };
    return {
        .Show = [](TMetaObject&) { return GetLocalizedText("sComplexValue", "Complex Value"); },
        .Equal = [text](TMetaObject& left, TMetaObject& right) { return text(left) == text(right); },
        .Copy =
            [get, clause](TMetaObject& source, TMetaObject& target) {
                auto* from = dynamic_cast<Owner*>(&source);
                auto* to = dynamic_cast<Owner*>(&target);
                if (!from || !to)
                    return;
                Parts& wanted = (from->*get)();
                Parts& present = (to->*get)();
                // A part that is missing from the source is marked and stays in the collection,
                // because the owner's ALTER still has to name it in order to drop it.
                for (Part& part : present) {
                    if (!wanted.FindLoadedItem(part.GetName()))
                        part.ToDrop = true;
                }
                for (Part& part : wanted) {
                    // Parts are matched by name. One whose clause is already the same is not
                    // assigned again, so it is not touched without need. With L1 and a changed L2
                    // in the source, and L2 and L3 in the destination, L3 is marked to be dropped,
                    // L2 takes the source's values and L1 is appended.
                    if (Part* found = present.FindLoadedItem(part.GetName())) {
                        if (clause(*found) != clause(part))
                            found->Assign(part);
                    } else {
                        present.AddNewItem().Assign(part);
                    }
                }
            },
    };
}

/// The proxies of a user: their names (359) or the roles that each may activate (360). Both copy the whole list.
TOraPropertyAccess UserProxies(bool roles)
{
    // Two property ids read the same Proxies member and differ in what they tell. For a proxy APP
    // with the roles R1 and R2, id 359 gives APP and id 360 gives APP (R1, R2). A change in the
    // roles alone is therefore a difference for 360 but not for 359. As both copy the whole list,
    // copying one of them brings the other along.
    const auto text = [roles](TMetaObject& object) {
        auto* user = HostOf<TOraUserProperties>(object);
        QStringList parts;
        if (user) {
            for (const TOraUserProxy& proxy : user->Proxies.Get())
                parts += roles ? proxy.Name + " (" + proxy.Roles.join(", ") + ")" : proxy.Name;
        }
        return roles ? parts.join(", ") : ToCommaText(parts);
    };
    return {.Show = text,
            .Equal = [text](TMetaObject& left, TMetaObject& right) { return text(left) == text(right); },
            .Copy = Member(&TOraUserProperties::Proxies).Copy};
}

/// A statement of a right, asked of the right itself.
template <class Right, class... Args>
std::function<QString(TMetaObject&)> RightStatement(QString (Right::*statement)(Args...) const,
                                                    std::decay_t<Args>... arguments)
{
    // The arguments are captured by value and passed to each call. Their types come from the
    // method's signature alone, because a decayed type is not deduced; a caller simply writes
    // false or true after the method. An object that is not such a right gives an empty statement.
    return [=](TMetaObject& object) {
        auto* right = dynamic_cast<Right*>(&object);
        return right ? (right->*statement)(arguments...) : QString();
    };
}

/// Whether a granted role is a default role of its user; a role's grants have none.
TOraPropertyAccess DefaultRole()
{
    // Three states are needed: default role, not a default role, and not a role grant at all. Two
    // objects without a state are equal, while one without a state differs from a grant whose flag
    // is false, although both are shown as "False".
    const auto state = [](TMetaObject& object) -> std::optional<bool> {
        auto* grant = dynamic_cast<TOraRoleGrant*>(&object);
        return grant ? std::optional(grant->GetState().DefaultRole) : std::nullopt;
    };
    return {.Show = [state](TMetaObject& object) { return state(object).value_or(false) ? "True" : "False"; },
            .Equal = [state](TMetaObject& left, TMetaObject& right) { return state(left) == state(right); },
            .Copy = Member(&TOraRoleGrant::DefaultRole).Copy};
}

/// An index type names its operators by their signatures, which are read from the operators of its own database: the
/// source's operators that the destination lacks yet are lent to it while the creation is written.
std::function<void()> LendOperators(TMetaObject& object, TOraDatabase& source)
{
    // The returned function takes the loan back, so the caller has to keep it and run it once the
    // creation is written; otherwise the lent operators stay among the destination's. For an
    // object that is no index type the result is an empty function, and calling that throws, so it
    // has to be tested first.
    auto* type = dynamic_cast<TOraIndexType*>(&object);
    if (!type)
        return {};
    auto& present = type->GetDatabase().Get<TOraOperators>();
    // Handles and not plain pointers, because the loan is taken back later and a lent operator may
    // be gone by then; the null test in the returned function belongs to this.
    std::vector<Handle<TMetaNamedItem>> lent;
    for (const TOraSupportedBinding& binding : type->GetProperties().Operators.Get()) {
        // An operator that the destination already has is not lent. It also stays out of the list,
        // so taking back the loan frees the copies made here and not the destination's own
        // operators.
        if (present.FindItem(binding.Operator, binding.Owner))
            continue;
        // An operator that the source lacks as well is passed over without an error; the index
        // type is then written with what can be found.
        if (TOraOperator* wanted = source.Get<TOraOperators>().FindItem(binding.Operator, binding.Owner)) {
            TOraOperator& copy = present.AddNewItem();
            copy.Assign(*wanted);
            lent.emplace_back(&copy);
        }
    }
    return [lent = std::move(lent)] {
        for (const Handle<TMetaNamedItem>& held : lent) {
            if (TMetaNamedItem* item = held.Get())
                item->Free();
        }
    };
}

/// A table that holds the messages of a queue table, or that the server keeps for one: the queue table is compared,
/// and made and dropped by its own statements.
bool IsQueueStorage(TMetaNamedItem& object)
{
    auto* table = dynamic_cast<TOraTable*>(&object);
    if (!table)
        return false;
    // Tested first because the name alone decides it: Oracle itself gives this prefix to the
    // tables that it keeps beside a queue table. No queue tables need to have been read for this.
    if (table->GetName().startsWith("AQ$_"))
        return true;
    // The table that holds the messages has the name of its queue table, so it is recognized by
    // looking that name up in its own schema. The lookup counts only when the queue tables have
    // been refreshed; until then such a table is taken for an ordinary one, so they have to be
    // read before tables are tested.
    TOraCollectionBase* queueTables = table->GetDatabase().GetCollection(CollectionKind::QueueTables);
    return queueTables && queueTables->IsRefreshed()
           && queueTables->FindLoadedItem(table->GetName(), table->NameSpace());
}

/// The long Java name of a Java source, where it has been read: it shows the name, and two names that it tells
/// equal are equal; the short names are made by each server.
TOraPropertyAccess JavaLongName()
{
    // Copy is still that of Member; display and comparison are replaced. Where no long name has
    // been read, the object's own name is shown.
    TOraPropertyAccess access = Member(&TOraJavaProperties::LongName);
    access.Show = [](TMetaObject& object) {
        auto* java = HostOf<TOraJavaProperties>(object);
        return java && !java->LongName->isEmpty() ? java->LongName.Get() : object.GetName();
    };
    // Only the left name is tested for being empty, which is enough: if the right one is empty, it
    // cannot equal a left one that is not. Two names that have not been read are not taken as
    // equal, because that would say nothing about the sources.
    access.Equal = [](TMetaObject& left, TMetaObject& right) {
        auto* one = HostOf<TOraJavaProperties>(left);
        auto* other = HostOf<TOraJavaProperties>(right);
        return one && other && !one->LongName->isEmpty() && one->LongName.Get() == other->LongName.Get();
    };
    return access;
}

/// The uniqueness of an index with its bitmap kind, which the dictionary tells apart in the index type.
TOraPropertyAccess IndexUniquenessType()
{
    // Folds two members into one code: 3 for an index type that starts with BITMAP, otherwise the
    // number of the uniqueness. A bitmap index and a non-unique one thus differ even if their
    // uniqueness is the same. Objects without index details give -1. Copy carries the uniqueness
    // alone; the index kind registers id 276 as compare-only.
    const auto code = [](TMetaObject& object) {
        auto* index = HostOf<TOraIndexProperties>(object);
        if (!index)
            return -1;
        return index->IndexType->startsWith("BITMAP") ? 3 : static_cast<int>(index->Uniqueness.Get());
    };
    return {.Show =
                [code](TMetaObject& object) {
                    static const QStringList words{"None", "Unique", "Non Unique", "Bitmap"};
                    // Uses value and not the index operator, because the code can be -1 for an
                    // object that is no index; value then gives an empty text. The words follow
                    // the codes: 0 to 2 are the uniqueness values, 3 is the bitmap kind added
                    // above.
                    return words.value(code(object));
                },
            .Equal = [code](TMetaObject& left, TMetaObject& right) { return code(left) == code(right); },
            .Copy = Member(&TOraIndexProperties::Uniqueness).Copy};
}

/// The key columns of a cluster, shown by their names: equal when each column of the one has a column of its name in
/// the other with its length, scale and precision, and both have as many.
TOraPropertyAccess ClusterKey()
{
    const auto columns = [](TMetaObject& object) -> TOraClusterFields* {
        auto* cluster = dynamic_cast<TOraCluster*>(&object);
        return cluster ? &cluster->GetFields() : nullptr;
    };
    return {.Show =
                [columns](TMetaObject& object) {
                    TOraClusterFields* fields = columns(object);
                    return fields ? NamesOf(*fields) : QString();
                },
            .Equal =
                [columns](TMetaObject& left, TMetaObject& right) {
                    TOraClusterFields* one = columns(left);
                    TOraClusterFields* other = columns(right);
                    // Equal counts are what make the one-way search below sufficient: if as many
                    // columns exist on both sides and each of the one is found in the other, none
                    // can be left over. Without it, a key of DEPTNO would match a key of DEPTNO
                    // and LOC. A side that is no cluster makes the pair unequal.
                    if (!one || !other || one->Count() != other->Count())
                        return false;
                    for (TMetaNamedItem& item : *one) {
                        auto& column = static_cast<TOraFieldBase&>(item);
                        // Looked up by name and not by position, so the same columns in another
                        // order still match here, unlike in the accesses that compare the text of
                        // NamesOf.
                        auto* match = static_cast<TOraFieldBase*>(other->FindLoadedItem(column.GetName()));
                        if (!match || match->Length.Get() != column.Length.Get()
                            || match->Scale.Get() != column.Scale.Get()
                            || match->Precision.Get() != column.Precision.Get())
                            return false;
                    }
                    return true;
                },
            .Copy = [](TMetaObject&, TMetaObject&) {}};
}

/// The threshold of an index-organized table's index; a copy of none gives the server's default.
TOraPropertyAccess PercentThreshold()
{
    // Only Copy differs from Member. The threshold is kept as a text: an empty one is written as
    // "50", while "30" goes over unchanged.
    TOraPropertyAccess access = Member(&TOraIndexProperties::PctThreshold);
    access.Copy = [](TMetaObject& source, TMetaObject& target) {
        auto* from = HostOf<TOraIndexProperties>(source);
        auto* to = HostOf<TOraIndexProperties>(target);
        if (from && to)
            to->PctThreshold = from->PctThreshold->isEmpty() ? QString("50") : from->PctThreshold.Get();
    };
    return access;
}

/// A set of trigger events, shown by the words of its members, each followed by a blank.
template <class Value>
TOraPropertyAccess EventSet(Property<Value> TOraTriggerPropertiesBase::*member, QStringList words)
{
    // The value is a set of bits, and the bit at position n stands for the word at position n, so
    // the words must keep the order of the flags. For the DML events Insert, Delete and Update a
    // value of 5 has the bits 1 and 4, which shows "Insert Update " with the trailing blank. Bits
    // beyond the last word are not shown, though they still count in the comparison, which works
    // on the whole value.
    return ShownAs(Member(member), [member, words = std::move(words)](TMetaObject& object) {
        auto* trigger = HostOf<TOraTriggerPropertiesBase>(object);
        const int events = trigger ? static_cast<int>((trigger->*member).Get()) : 0;
        QString text;
        for (int bit = 0; bit < words.size(); ++bit) {
            if (events & (1 << bit))
                text += words[bit] + " ";
        }
        return text;
    });
}

/// A value that is compared by its code and shown by the dictionary's text of it.
template <class Value>
TOraPropertyAccess CodeShownBy(Property<Value> TOraTriggerPropertiesBase::*member,
                               Property<QString> TOraTriggerPropertiesBase::*text)
{
    // Two triggers with the same code are equal even if their dictionary texts differ. Copy sets
    // the code and does not write the text member.
    return ShownAs(Member(member), TextOf<TOraTriggerPropertiesBase>(
                                       [text](TOraTriggerPropertiesBase& trigger) { return (trigger.*text).Get(); }));
}

// Shared by the three trigger kinds. Its keys are the ids of triggerProperties in the constructor
// below, apart from the comment's id 1, so an id that is added or taken out here has to be changed
// there as well. The word lists follow the numbering of their enumerations and flags; a word
// inserted in the middle would shift the display of all that come after it.
std::map<int, TOraPropertyAccess> TriggerAccess()
{
    using P = TOraTriggerPropertiesBase;
    return {{292, Words(&P::Status, {"Undefined", "Enabled", "Disabled", "Error"})},
            {39, Member(&P::TriggerBody)},
            {86, CodeShownBy(&P::ActionType, &P::ActionTypeText)},
            {293, Member(&P::WhenClause)},
            {294, Member(&P::ParentName)},
            {295, Member(&P::OldName)},
            {296, Member(&P::NewName)},
            {297, Member(&P::NestedTableColumn)},
            {298, Member(&P::TableName)},
            {299, CodeShownBy(&P::BaseObjectType, &P::BaseObjectTypeText)},
            {171, EventSet(&P::DatabaseEvents,
                           {"Servererror", "Logon", "Logoff", "Startup", "Shutdown", "Suspend", "DBRoleChange"})},
            {300, EventSet(&P::DDLEvents, {"Alter", "Analyze", "AssociateStatistics", "Audit", "Comment", "Create",
                                           "DisassociateStatistics", "Drop", "Grant", "NoAudit", "Rename", "Revoke",
                                           "Truncate", "DDL"})},
            {301, EventSet(&P::DMLEvents, {"Insert", "Delete", "Update"})},
            {2, CodeShownBy(&P::TriggerType, &P::TriggerTypeText)}};
}

// Entries use designated initializers, which must follow the order of the struct's declaration;
// what is left out keeps its default. An entry without a Collection is a sub-kind and is reached
// through the SubKinds of its owner. A property id has one caption for all kinds that use it, but
// its access is made per kind: 256 is a worded flag for tables and a plain value for windows.
std::vector<TOraCompareKind> MakeKinds()
{
    using Table = TOraTableProperties;
    using Field = TOraFieldBase;
    using Key = TOraConstraintProperties;
    using Index = TOraIndexProperties;
    using View = TOraViewProperties;
    using Sequence = TOraSequenceProperties;
    using Synonym = TOraSynonymProperties;
    using Routine = TOraRoutineProperties;
    using User = TOraUserProperties;
    // The position of a word is the value of the enumeration. These lists serve several kinds, the
    // organization for tables and materialized views, the compression also for indexes, the
    // identification for users and roles, so a change here shows in all of them.
    const QStringList organizationWords{"None", "Heap", "Index", "External", "Cluster"};
    const QStringList compressionWords{"None", "Compress", "Nocompress"};
    const QStringList identificationWords{"Pwd", "External", "Global", "No Ident", "Application"};
    // The database item compares the kinds in an order of its own; the sub-kinds follow their owners.
    std::vector<TOraCompareKind> kinds;
    // Compared by name; the description is only compared.
    kinds.push_back({.ObjectType = 49, .Collection = CollectionKind::Schemas, .Scripted = false});
    // A difference in the object type name, the organization, the temporary or the partitioned
    // flag (246, 247, 57, 255) makes the table again; the rest is left to its ALTER. HoldsData
    // marks that a drop loses rows, which matters most for exactly these ids. Columns,
    // constraints, indexes and triggers are compared as sub-kinds by their own entries further
    // down.
    kinds.push_back({.ObjectType = 2,
                     .Collection = CollectionKind::Tables,
                     .Properties = {{246, Member(&Table::ObjectTypeName)},
                                    {247, Words(&Table::Organization, organizationWords)},
                                    {42, Member(&Table::Tablespace)},
                                    {248, Member(&Table::ClusterOwner)},
                                    {249, Member(&Table::ClusterName)},
                                    {253, Member(&Table::Logging)},
                                    {252, Words(&Table::Compression, compressionWords)},
                                    {254, Member(&Table::BackedUp)},
                                    {255, Member(&Table::Partitioned)},
                                    {57, Member(&Table::Temporary)},
                                    {256, Words(&Table::SessionDuration, {"Transaction", "Session"})},
                                    {257, Words(&Table::OnCommitPreserve, {"Delete", "Preserve"})},
                                    {258, Member(&Table::RowMovement)},
                                    {250, Compared([](TMetaObject& object) {
                                         // The columns that tie the table to its cluster are
                                         // compared as one list of names, so their order counts;
                                         // nothing is copied for them.
                                         auto* table = HostOf<Table>(object);
                                         return table ? NamesOf(table->ClusterColumns) : QString();
                                     })},
                                    {242, Clause(&Table::PhysicalAttributes)},
                                    {245, Clause(&Table::ParallelParameters)},
                                    {261, DropParameters<TOraTable>()}},
                     .RecreatedBy = {246, 247, 57, 255},
                     .SubKinds = {Sub(3, &TOraTable::GetFields), Sub(53, &TOraTable::GetConstraints),
                                  Sub(4, &TOraTable::GetIndexes), Sub(5, &TOraTable::GetTriggers)},
                     .LeavesOut = IsQueueStorage,
                     .HoldsData = true});
    // Columns are altered in place, as no id is listed to make one again, and HoldsData is set
    // because dropping a column loses its values. Id 28 is shown the other way round than it is
    // stored: a column whose Nullable is true shows No. Comparison and copy still use the stored
    // flag, so only the display is turned.
    kinds.push_back(
        {.ObjectType = 3,
         .Properties = {{190, ShownAs(Member(&Field::UserDefinedType), TextOf<Field>([](Field& field) {
                                          return QString(field.UserDefinedType ? "User Defined" : "Standard");
                                      }))},
                        {28, ShownAs(Member(&Field::Nullable),
                                     TextOf<Field>([](Field& field) { return YesNoText(!field.Nullable); }))},
                        {160, Member(&Field::DefaultValue)},
                        {11, Member(&Field::Precision)},
                        {96, Member(&Field::Scale)},
                        {26, Member(&Field::Length)},
                        {314, Member(&Field::DataTypeName)},
                        {315, Member(&Field::TypeOwner)},
                        {767, Member(&Field::Virtual)},
                        {768, Member(&Field::DefaultOnNull)},
                        {769, Member(&Field::GeneratedAlways)},
                        {770, Member(&Field::IdentityOptions)},
                        {112, Member(&Field::Identity)}},
         .HoldsData = true});
    // One set of accesses for the constraints of tables (53) and of views (54). Ids 47, 25, 264
    // and 270 compare texts and have a Copy that does nothing; the others carry their value over.
    const std::map<int, TOraPropertyAccess> keyAccess{
        {47, ReferencedFields()},
        {25, ConstraintFields()},
        {262, Words(&Key::ConstraintType, {"Unknown", "Check", "Primary Key", "Unique Key", "Referential Integrity",
                                           "View With Check Option", "View With ReadOnly"})},
        {42, Member(&Key::IndexTablespace)},
        {263, Member(&Key::Invalid)},
        {264, Compared([](TMetaObject& object) {
             // A primary key's index is named by the server with the key; only other keys tell it.
             auto* properties = HostOf<Key>(object);
             // The condition covers both tests before the question mark: missing details and a
             // primary key each give an empty text. Two primary keys are therefore equal here
             // whatever their indexes are called, while two unique keys with different index names
             // are not.
             return !properties || IsPrimaryKeyConstraint(object) ? QString() : properties->IndexName.Get();
         })},
        {265, Member(&Key::Rely)},
        {266, Member(&Key::Bad)},
        {267, Member(&Key::GeneratedName)},
        {268, Member(&Key::Validated)},
        {269, Member(&Key::Deferred)},
        {49, Member(&Key::Deferrable)},
        {29, Words(&Key::DeleteRule, {"None", "SetNull", "Cascade"})},
        {270, ShownAs(Compared([](TMetaObject& object) {
                          // Compared without the white space around it, but shown as it is stored.
                          // " SAL > 0" and "SAL > 0" are equal; a blank inside the condition still
                          // makes a difference.
                          auto* properties = HostOf<Key>(object);
                          return properties ? properties->SearchCondition.Get().trimmed() : QString();
                      }),
                      TextOf<Key>([](Key& key) { return key.SearchCondition.Get(); }))},
        {273, Member(&Key::ReferencedTableName)},
        {274, Member(&Key::ReferencedConstraintName)},
        {271, Clause(&Key::PhysicalAttributes)},
        {272, Clause(&Key::ParallelParameters)},
        {90, Member(&Key::Enabled)}};
    // What defines a constraint: its columns and the referenced ones, its type, delete rule and
    // condition, the table and constraint it refers to, and how it can be deferred. A difference
    // in one of these makes the constraint again. Ids 47, 25 and 270 need to be here for a further
    // reason: their Copy does nothing, so an ALTER would have nothing to write. States such as
    // Enabled (90) or Validated (268) are not in the list.
    const std::vector<int> keyStructure{47, 25, 262, 29, 270, 273, 274, 49, 269};
    kinds.push_back({.ObjectType = 53, .Properties = keyAccess, .RecreatedBy = keyStructure, .PairsPrimaryKeys = true});
    kinds.push_back({.ObjectType = 54, .Properties = keyAccess, .RecreatedBy = keyStructure});
    // Uniqueness appears twice. Id 276 also tells the bitmap kind and is registered as
    // compare-only, while id 13 carries the plain value and makes the index again. The column list
    // (25) has to be in RecreatedBy because its access copies nothing. Sort option, reverse,
    // partitioning, the index type name, its parameters and the temporary flag are the other ids
    // that are not altered in place.
    kinds.push_back({.ObjectType = 4,
                     .Properties = {{276, IndexUniquenessType()},
                                    {13, Words(&Index::Uniqueness, {"", "UNIQUE", "NONUNIQUE"})},
                                    {275, Words(&Index::SortOption, {"None", "Sort", "No Sort"})},
                                    {277, Member(&Index::Reverse)},
                                    {278, Member(&Index::PrefixLength)},
                                    {280, PercentThreshold()},
                                    {255, Member(&Index::Partitioned)},
                                    {253, Member(&Index::Logging)},
                                    {282, Member(&Index::IncludeColumn)},
                                    {242, Clause(&Index::PhysicalAttributes)},
                                    {245, Clause(&Index::ParallelParameters)},
                                    {284, Member(&Index::FunctionIndexStatus)},
                                    {256, Member(&Index::Duration)},
                                    {285, Member(&Index::IndexTypeName)},
                                    {286, Member(&Index::DomainIndexStatus)},
                                    {287, Member(&Index::Parameters)},
                                    {288, Member(&Index::DomainIndexOpStatus)},
                                    {252, Words(&Index::Compression, compressionWords)},
                                    {25, IndexFields()},
                                    {57, Member(&Index::Temporary)},
                                    {291, Member(&Index::Secondary)},
                                    {281, Member(&Index::JoinIndex)},
                                    {267, Member(&Index::Generated)},
                                    {261, DropParameters<TOraIndex>()}},
                     .RecreatedBy = {13, 275, 277, 255, 285, 287, 25, 57},
                     .LeavesOutGeneratedNames = true});
    // The three trigger kinds compare the same properties and differ in where their objects come
    // from: 5 hangs under tables, 63 under views, and 11 has a collection of its own for database
    // triggers. They keep separate numbers so that each can be switched and filtered by its own
    // options.
    kinds.push_back({.ObjectType = 5, .Properties = TriggerAccess()});
    kinds.push_back({.ObjectType = 63, .Properties = TriggerAccess()});
    kinds.push_back({.ObjectType = 11, .Collection = CollectionKind::DatabaseTriggers, .Properties = TriggerAccess()});
    // The constraints and triggers of a view use the types 54 and 63, not the 53 and 5 of tables,
    // so their options can be set apart from those of tables. Force, read only and the check
    // option are not among the ids that make the view again.
    kinds.push_back({.ObjectType = 7,
                     .Collection = CollectionKind::Views,
                     .Properties = {{364, Member(&View::CheckOptionConstraintName)},
                                    {363, Member(&View::ReadOnly)},
                                    {120, Member(&View::WithCheckOption)},
                                    {326, Member(&View::Force)},
                                    {304, Member(&View::QueryText)},
                                    {2, Words(&View::ViewType, {"Simple", "Object"})}},
                     // Its columns follow its query, so another query is a view made again.
                     .RecreatedBy = {304, 2},
                     .SubKinds = {Sub(54, &TOraView::GetConstraints), Sub(63, &TOraView::GetTriggers)}});
    // The base set for packages. Procedures and functions start from a copy of it, so a change
    // here reaches all three kinds.
    const std::map<int, TOraPropertyAccess> routineAccess{
        {304, SourceText()},
        {305, Words(&Routine::AuthIdKind, {"None", "Current User", "Definer"})},
        {306, Member(&TOraSourceProperties::Wrapped)}};
    // The arguments of a unit are those of its source, which its copy carries.
    auto unitAccess = routineAccess;
    // Added to the copy and not to the base, because packages do not compare arguments; the
    // constructor registers id 89 for the types 8 and 9 alone. The access only compares, as the
    // source text already brings the arguments.
    unitAccess.emplace(89, Compared([](TMetaObject& object) {
                           auto* routine = dynamic_cast<TOraRoutine*>(&object);
                           return routine ? routine->GetArgumentsText() : QString();
                       }));
    kinds.push_back({.ObjectType = 8, .Collection = CollectionKind::Procedures, .Properties = unitAccess});
    kinds.push_back({.ObjectType = 9, .Collection = CollectionKind::Functions, .Properties = unitAccess});
    kinds.push_back({.ObjectType = 20, .Collection = CollectionKind::Packages, .Properties = routineAccess});
    // A body is compared in its wide text whether or not it is wrapped, so that no character is lost to a code page.
    kinds.push_back({.ObjectType = 21,
                     .Collection = CollectionKind::PackageBodies,
                     .Properties = {{304, SourceText()}, {306, Member(&TOraSourceProperties::Wrapped)}}});
    // The accesses of LastNumber (310) and MinValue (54) could copy. It is the compare-only list
    // of the registration that keeps them from being carried over, so that two sequences which
    // have merely advanced to 100 and 250 are shown as different without a statement for it.
    // Taking 310 out of that list would change this.
    kinds.push_back({.ObjectType = 43,
                     .Collection = CollectionKind::Sequences,
                     // The dictionary keeps no start apart from the last number, which is only compared.
                     .Properties = {{310, Member(&Sequence::LastNumber)},
                                    {311, Member(&Sequence::CacheSize)},
                                    {312, Member(&Sequence::Order)},
                                    {313, Member(&Sequence::Cycle)},
                                    {53, Member(&Sequence::IncrementBy)},
                                    {55, Member(&Sequence::MaxValue)},
                                    {54, Member(&Sequence::MinValue)}}});
    kinds.push_back({.ObjectType = 38,
                     .Collection = CollectionKind::Synonyms,
                     .Properties = {{324, Member(&Synonym::TargetOwner)},
                                    {323, Member(&Synonym::IsPublic)},
                                    {322, Member(&Synonym::DBLink)},
                                    {303, Member(&Synonym::TargetName)}}});
    // The resolver has two ids: 327 is the value that is copied, 328 is its text, which is
    // registered as compare-only and has no effect on a copy. The members come from three classes,
    // the Java details, the source details and the object itself, and HostOf finds the right one
    // for each.
    kinds.push_back({.ObjectType = 29,
                     .Collection = CollectionKind::JavaSources,
                     // Its name is also its long Java name, which either side may answer by.
                     .Properties = {{119, JavaLongName()},
                                    {327, Member(&TOraJavaProperties::Resolver)},
                                    {328, Compared(TextOf<TOraJavaProperties>(&TOraJavaProperties::GetResolverText))},
                                    {39, Member(&TOraJavaSourceProperties::Source)},
                                    {326, Member(&TOraJavaObject::Force)}}});
    using Cluster = TOraClusterProperties;
    // Single table, hash expression, key size and key columns make the cluster again, while the
    // storage clauses, the cache flag and the tablespace are altered. Instances (320) and hash
    // keys (318) are registered as compare-only, so a difference in them is shown and gives no
    // statement.
    kinds.push_back({.ObjectType = 22,
                     .Collection = CollectionKind::Clusters,
                     .Properties = {{321, Member(&Cluster::SingleTable)},
                                    {244, Member(&Cluster::Cache)},
                                    {242, Clause(&Cluster::PhysicalAttributes)},
                                    {245, Clause(&Cluster::ParallelParameters)},
                                    {320, Member(&Cluster::Instances)},
                                    {319, Member(&Cluster::HashExpression)},
                                    {318, Member(&Cluster::HashKeys)},
                                    {316, Member(&Cluster::KeySize)},
                                    {42, Member(&Cluster::Tablespace)},
                                    {25, ClusterKey()}},
                     // Its tables are stored by its key, which is not altered.
                     .RecreatedBy = {321, 319, 316, 25}});
    using MView = TOraMaterializedViewProperties;
    // Uses the ids of tables where the property is the same, such as 247, 42, 248 or 253, so both
    // kinds show the same captions; the ids from 393 to 395 belong to materialized views. Query
    // rewrite, storage, logging, compression and cache are altered in place.
    kinds.push_back({.ObjectType = 23,
                     .Collection = CollectionKind::MaterializedViews,
                     .Properties = {{247, Words(&MView::Organization, organizationWords)},
                                    {42, Member(&MView::Tablespace)},
                                    {248, Member(&MView::ClusterOwner)},
                                    {249, Member(&MView::ClusterName)},
                                    {250, Compared([](TMetaObject& object) {
                                         auto* view = HostOf<MView>(object);
                                         return view ? NamesOf(view->ClusterColumns) : QString();
                                     })},
                                    {253, Member(&MView::Logging)},
                                    {252, Words(&MView::Compression, compressionWords)},
                                    {393, Member(&MView::Updatable)},
                                    {394, Words(&MView::QueryRewrite, {"None", "Disabled", "Enabled"})},
                                    {395, Member(&MView::Query)},
                                    {244, Member(&MView::Cache)},
                                    {242, Clause(&MView::PhysicalAttributes)},
                                    {245, Clause(&MView::ParallelParameters)},
                                    {271, Clause(&MView::IndexAttributes)}},
                     // Its container table follows its query.
                     .RecreatedBy = {247, 248, 249, 393, 395}});
    using Log = TOraMaterializedViewLogProperties;
    // Seven of the twelve properties make the log again. The other five, tablespace, physical
    // attributes, parallel parameters, logging and cache, concern how it is stored and are altered
    // in place.
    kinds.push_back({.ObjectType = 34,
                     .Collection = CollectionKind::MaterializedViewLogs,
                     .Properties = {{396, Member(&Log::LogTable)},
                                    {397, Words(&Log::NewValues, {"None", "Including", "Excluding"})},
                                    {398, Member(&Log::ObjectID)},
                                    {399, Member(&Log::PrimaryKey)},
                                    {400, Member(&Log::RowID)},
                                    {401, Member(&Log::Sequence)},
                                    {402, Member(&Log::FilterColumns)},
                                    {42, Member(&Log::Tablespace)},
                                    {242, Clause(&Log::PhysicalAttributes)},
                                    {245, Clause(&Log::ParallelParameters)},
                                    {253, Member(&Log::Logging)},
                                    {244, Member(&Log::Cache)}},
                     // What a log records is fixed when it is made.
                     .RecreatedBy = {396, 397, 398, 399, 400, 401, 402}});
    using IndexType = TOraIndexTypeProperties;
    // The operators are compared as a list of values and only shown as text. PrepareCreate is
    // needed because the creation names the operators by signatures that are read from the type's
    // own database: for an index type copied into a destination without those operators,
    // LendOperators puts them there while the statement is written.
    kinds.push_back(
        {.ObjectType = 31,
         .Collection = CollectionKind::IndexTypes,
         .Properties = {{381, ShownAs(Member(&IndexType::Operators), TextOf<IndexType>(&IndexType::GetOperatorsText))},
                        {379, Member(&IndexType::ImplementationName)},
                        {377, Member(&IndexType::ImplementationSchema)}},
         // Its ALTER changes only the operators.
         .RecreatedBy = {379, 377},
         .PrepareCreate = LendOperators});
    // The clause is wrapped in a std::function explicitly because the part type is deduced from
    // it; a bare method pointer would not match that parameter. ShownAs then replaces the fixed
    // complex-value text by the binding clauses, which leaves the comparison and the copy of the
    // bindings as they are.
    kinds.push_back({.ObjectType = 46,
                     .Collection = CollectionKind::Operators,
                     .Properties = {{413, ShownAs(ReplaceableParts(&TOraOperator::GetBindings,
                                                                   std::function<QString(TOraOperatorBinding&)>(
                                                                       &TOraOperatorBinding::GetBindingClause)),
                                                  [](TMetaObject& object) {
                                                      auto* op = dynamic_cast<TOraOperator*>(&object);
                                                      return op ? op->GetBindings().GetBindingClausesText() : QString();
                                                  })}}});
    // Hierarchies and levels are two separate properties, each with its own list of parts to add
    // and drop. The constructor registers them in this order too, 331 before 330.
    kinds.push_back(
        {.ObjectType = 32,
         .Collection = CollectionKind::Dimensions,
         .Properties = {
             {331, ReplaceableParts(&TOraDimension::GetHierarchies,
                                    std::function<QString(TOraDimHierarchy&)>(&TOraDimHierarchy::GetHierarchyClause))},
             {330, ReplaceableParts(&TOraDimension::GetLevels,
                                    std::function<QString(TOraDimLevel&)>([](TOraDimLevel& level) {
                                        // The attributes of a level stand in a clause of their
                                        // own, so both clauses go into the compared text. With the
                                        // level clause alone, a level that merely gained an
                                        // attribute would count as equal.
                                        return level.GetLevelClause() + " " + level.GetAttributeClause();
                                    }))}}});
    using Queue = TOraQueueProperties;
    // Only the queue table and the queue type make a queue again. Retries, delay, retention, the
    // two enabled flags and the subscribers are altered, so the queue and its messages stay.
    kinds.push_back({.ObjectType = 162,
                     .Collection = CollectionKind::Queues,
                     .Properties = {{700, Member(&Queue::QueueTable)},
                                    {701, Member(&Queue::QueueType)},
                                    {702, Member(&Queue::MaxRetries)},
                                    {703, Member(&Queue::RetryDelay)},
                                    {704, Member(&Queue::RetentionTime)},
                                    {705, Member(&Queue::EnqueueEnabled)},
                                    {706, Member(&Queue::DequeueEnabled)},
                                    {707, Member(&Queue::Subscribers)}},
                     // A queue stays in the table it was made in.
                     .RecreatedBy = {700, 701}});
    using QueueTable = TOraQueueTableProperties;
    // Only the storage of a queue table can be altered, and its drop would take its messages: what differs is shown,
    // and one that holds messages is dropped only when that is chosen.
    kinds.push_back({.ObjectType = 163,
                     .Collection = CollectionKind::QueueTables,
                     .Properties = {{708, Member(&QueueTable::RawPayload)},
                                    {709, Member(&QueueTable::PayloadTypeOwner)},
                                    {710, Member(&QueueTable::PayloadTypeName)},
                                    {711, Member(&QueueTable::Compatible)},
                                    {712, Member(&QueueTable::SortList)},
                                    {713, Member(&QueueTable::PrimaryInstance)},
                                    {714, Member(&QueueTable::SecondaryInstance)},
                                    {715, Member(&QueueTable::MultipleConsumers)},
                                    {716, Member(&QueueTable::MessageGrouping)},
                                    {717, Member(&QueueTable::Secure)}},
                     .HoldsData = true});
    // Wrapped is registered as compare-only: it says how the source is stored, and the source
    // itself is what is carried over.
    kinds.push_back({.ObjectType = 26,
                     .Collection = CollectionKind::ObjectTypes,
                     .Properties = {{306, Member(&TOraSourceProperties::Wrapped)}, {304, SourceText()}},
                     // A type's attributes are not altered here: another specification is a type made again.
                     .RecreatedBy = {304}});
    // The object identifiers of types are made by each server, so they are left out of the comparison.
    using Array = TOraArrayTypeProperties;
    // RecreatedBy repeats all the properties, so a difference in one of them makes the type again
    // and none is altered. A new property needs to be added to both lists to keep it so.
    // CollectionKind is declared on the type itself and the other members on its details; HostOf
    // handles both.
    kinds.push_back({.ObjectType = 27,
                     .Collection = CollectionKind::ArrayTypes,
                     .Properties = {{375, Member(&Array::IsRef)},
                                    {374, Member(&Array::UpperBound)},
                                    {314, Member(&Array::ElemTypeName)},
                                    {315, Member(&Array::ElemTypeOwner)},
                                    {11, Member(&Array::Precision)},
                                    {96, Member(&Array::Scale)},
                                    {26, Member(&Array::Length)},
                                    {376, Words(&Array::ArrayKind, {"Vararray", "Varying Array"})},
                                    {190, Words(&TOraArrayType::CollectionKind, {"Array", "Nested Table"})}},
                     .RecreatedBy = {375, 374, 314, 315, 11, 96, 26, 376, 190}});
    // Unlike the specification of type 26, a body is not made again for another source: the new
    // text is copied to the destination's body.
    kinds.push_back({.ObjectType = 24,
                     .Collection = CollectionKind::ObjectTypeBodies,
                     .Properties = {{306, Member(&TOraSourceProperties::Wrapped)}, {304, SourceText()}}});
    // The six stored values of a link all make it again. The qualified name (366) is derived from
    // the link, compares by its text alone and is registered as compare-only.
    kinds.push_back(
        {.ObjectType = 25,
         .Collection = CollectionKind::DatabaseLinks,
         .Properties = {{372, Member(&TOraDatabaseLink::Host)},
                        {371, Member(&TOraDatabaseLink::AuthUser)},
                        {370, Member(&TOraDatabaseLink::User)},
                        {369, Words(&TOraDatabaseLink::ConnectKind, {"Current User", "Connected User", "Fixed User"})},
                        {368, Member(&TOraDatabaseLink::Public)},
                        {367, Member(&TOraDatabaseLink::Shared)},
                        {366, Compared([](TMetaObject& object) {
                             auto* link = dynamic_cast<TOraDatabaseLink*>(&object);
                             return link ? link->GetQualifiedName() : QString();
                         })}},
         .RecreatedBy = {372, 371, 370, 369, 368, 367}});
    // No part of a library is altered: another agent or another file makes it again.
    kinds.push_back({.ObjectType = 28,
                     .Collection = CollectionKind::Libraries,
                     .Properties = {{322, Member(&TOraLibrary::Agent)}, {325, Member(&TOraLibrary::FileSpec)}},
                     .RecreatedBy = {322, 325}});
    // The using text (333) is put together from the context itself, so it is compare-only and
    // absent from RecreatedBy. Package, schema and access type are the values that make the
    // context again.
    kinds.push_back(
        {.ObjectType = 12,
         .Collection = CollectionKind::Contexts,
         .Properties = {{332, Member(&TOraContextProperties::Package)},
                        {92, Member(&TOraContextProperties::Schema)},
                        {334, Member(&TOraContextProperties::AccessType)},
                        {333, Compared(TextOf<TOraContextProperties>(&TOraContextProperties::GetUsingText))}},
         .RecreatedBy = {332, 92, 334}});
    // The path is the one property besides the comment, and another path makes the directory
    // again.
    kinds.push_back({.ObjectType = 15,
                     .Collection = CollectionKind::Directories,
                     .Properties = {{352, Member(&TOraDirectoryProperties::Path)}},
                     .RecreatedBy = {352}});
    using Tablespace = TOraTableSpaceProperties;
    // What a tablespace is made as is not altered, and its drop would take its data: such differences are shown.
    kinds.push_back(
        {.ObjectType = 16,
         .Collection = CollectionKind::Tablespaces,
         .Properties = {{342, Words(&Tablespace::ExtentManagement, {"None", "Local", "Dictionary"})},
                        {341, Member(&Tablespace::DefaultCompression)},
                        {69, Clause(&Tablespace::DefaultStorage)},
                        {340, Member(&Tablespace::MinExtentLength)},
                        {339, Words(&Tablespace::AllocationType, {"Undefined", "User", "System", "Uniform"})},
                        {338, Words(&Tablespace::FileKind, {"None", "Small File", "Big File"})},
                        {2, Words(&Tablespace::Contents, {"Permanent", "Temporary", "Undo"})},
                        {337, Words(&Tablespace::SegmentSpaceManagement, {"None", "Auto", "Manual"})},
                        {336, Member(&Tablespace::BlockSize)},
                        {335, Member(&Tablespace::ForceLogging)},
                        {253, Member(&Tablespace::Logging)},
                        {292, Words(&Tablespace::Status, {"None", "Online", "Offline", "ReadOnly"})},
                        {131, Clause(&Tablespace::Files)}},
         .ReadsCatalog = true});
    // Made ahead of the ordered statements, so that a user can name it.
    kinds.push_back({.ObjectType = 13,
                     .Collection = CollectionKind::Profiles,
                     .Properties = {{259, ProfileLimits()}},
                     .CreateStage = 1});
    // Rights are split in two. System privileges, granted roles and quotas are sub-kinds with
    // grant and revoke statements of their own, while object grants are the single property 177,
    // whose copy works through the whole list. The expiry date (357) is registered as
    // compare-only. The words of the account status follow the numbering of its enumeration.
    kinds.push_back(
        {.ObjectType = 35,
         .Collection = CollectionKind::Users,
         .Properties = {{358, Member(&User::ExternalName)},
                        {356, Words(&User::Authentication, identificationWords)},
                        {292, Words(&User::AccountStatus, {"Open", "Expired", "Expired Grace", "Locked Timed", "Locked",
                                                           "Expired Locked Timed", "Expired Grace Locked Timed",
                                                           "Expired Locked", "Expired Grace Locked"})},
                        {361, Member(&User::Profile)},
                        {414, Member(&User::Password)},
                        {357, Member(&User::ExpiryDate)},
                        {359, UserProxies(false)},
                        {360, UserProxies(true)},
                        {42, Member(&User::DefaultTablespace)},
                        {177, ObjectGrants()}},
         .SubKinds = {Sub(173, &TOraUser::GetSysPrivileges), Sub(174, &TOraUser::GetRoleGrants),
                      Sub(175, &TOraUser::GetTablespaceQuotas)},
         .ReadsCatalog = true});
    // Built like users but without tablespace quotas, so type 175 is missing from the sub-kinds.
    // The identification uses the same words as a user's authentication, yet its member is
    // declared on the role itself and not on its details.
    kinds.push_back(
        {.ObjectType = 52,
         .Collection = CollectionKind::Roles,
         .Properties = {{356, Words(&TOraRole::IdentificationKind, identificationWords)}, {177, ObjectGrants()}},
         .SubKinds = {Sub(173, &TOraRole::GetSysPrivileges), Sub(174, &TOraRole::GetRoleGrants)}});
    // The scheduler's kinds. What a kind's script cannot alter makes the object again.
    using JobClass = TOraSchedulerJobClassProperties;
    // The jobs of a class are compared under it as type 159. The logging words are shared with the
    // jobs, so id 669 reads the same for both.
    kinds.push_back({.ObjectType = 158,
                     .Collection = CollectionKind::SchedulerJobClasses,
                     .Properties = {{666, Member(&JobClass::ResourceConsumerGroup)},
                                    {667, Member(&JobClass::Service)},
                                    {668, Member(&JobClass::LogHistory)},
                                    {669, Words(&JobClass::LoggingLevel, SchedulerLoggingWords)}},
                     .SubKinds = {Sub(159, &TOraSchedulerJobClass::GetJobs)},
                     .CreatesSubObjects = true,
                     .DropsSubObjects = true});
    using Job = TOraSchedulerJobProperties;
    // The ids 694 to 697 read the same four members as 678 to 681, so one changed event queue is
    // reported under two ids and copied twice with the same value. Both groups stand in
    // RecreatedBy. What a job runs and when it runs makes it again; enabled state, priority,
    // limits and logging are altered in place.
    kinds.push_back({.ObjectType = 159,
                     .Properties = {{673, Member(&Job::ProgramOwner)},
                                    {675, Member(&Job::ProgramName)},
                                    {676, Words(&Job::JobType, {"PLSQL_BLOCK", "STORED_PROCEDURE", "CHAIN",
                                                                "EXECUTABLE", "NAMED_PROGRAM"})},
                                    {677, Member(&Job::JobAction)},
                                    {672, Member(&Job::ScheduleName)},
                                    {660, Member(&Job::StartDate)},
                                    {661, Member(&Job::EndDate)},
                                    {662, Member(&Job::RepeatInterval)},
                                    {678, Member(&Job::EventQueueOwner)},
                                    {679, Member(&Job::EventQueueName)},
                                    {680, Member(&Job::EventQueueAgent)},
                                    {681, Member(&Job::EventCondition)},
                                    {682, Member(&Job::EventRule)},
                                    {90, Member(&Job::Enabled)},
                                    {683, Member(&Job::StopOnWindowClose)},
                                    {684, Member(&Job::AutoDrop)},
                                    {685, Member(&Job::Restartable)},
                                    {686, Member(&Job::JobClassName)},
                                    {687, Member(&Job::JobPriority)},
                                    {688, Member(&Job::MaxRuns)},
                                    {689, Member(&Job::MaxFailures)},
                                    {690, Member(&Job::RetryCount)},
                                    {691, Member(&Job::MaxRunDuration)},
                                    {669, Words(&Job::LoggingLevel, SchedulerLoggingWords)},
                                    {692, ShownAs(Member(&Job::RaiseEvents), TextOf<Job>(&Job::GetRaiseEventsText))},
                                    {304, Member(&Job::Source)},
                                    {693, Member(&Job::Destination)},
                                    // The queue of an event-based job.
                                    {694, Member(&Job::EventQueueOwner)},
                                    {695, Member(&Job::EventQueueName)},
                                    {696, Member(&Job::EventQueueAgent)},
                                    {697, Member(&Job::EventCondition)}},
                     .RecreatedBy = {673, 675, 676, 677, 672, 660, 661, 662, 678, 679, 680, 681, 694, 695, 696, 697}});
    // The windows of a group are compared under it as type 160. The group itself has just two
    // properties, and neither makes it again.
    kinds.push_back({.ObjectType = 161,
                     .Collection = CollectionKind::SchedulerWindowGroups,
                     .Properties = {{670, Member(&TOraSchedulerWindowGroupProperties::NextStartDate)},
                                    {90, Member(&TOraSchedulerWindowGroupProperties::Enabled)}},
                     .SubKinds = {Sub(160, &TOraSchedulerWindowGroup::GetWindows)},
                     .CreatesSubObjects = true});
    using Window = TOraSchedulerWindowProperties;
    // The schedule of a window, by name or by its own dates and interval, makes it again. Resource
    // plan, duration, enabled and active state and priority are altered in place. Priority 0 shows
    // as HIGH and 1 as LOW.
    kinds.push_back({.ObjectType = 160,
                     .Properties = {{664, Member(&Window::ResourcePlan)},
                                    {671, Member(&Window::ScheduleOwner)},
                                    {672, Member(&Window::ScheduleName)},
                                    {660, Member(&Window::StartDate)},
                                    {661, Member(&Window::EndDate)},
                                    {662, Member(&Window::RepeatInterval)},
                                    {256, Member(&Window::Duration)},
                                    {90, Member(&Window::Enabled)},
                                    {101, Member(&Window::Active)},
                                    {674, Words(&Window::WindowPriority, {"HIGH", "LOW"})}},
                     .RecreatedBy = {671, 672, 660, 661, 662}});
    using Schedule = TOraSchedulerScheduleProperties;
    // Only the repeat interval makes a schedule again; another start or end date is altered in
    // place.
    kinds.push_back({.ObjectType = 155,
                     .Collection = CollectionKind::SchedulerSchedules,
                     .Properties = {{660, Member(&Schedule::StartDate)},
                                    {661, Member(&Schedule::EndDate)},
                                    {662, Member(&Schedule::RepeatInterval)}},
                     .RecreatedBy = {662}});
    using Program = TOraSchedulerProgramProperties;
    // Enabled is the one property that is altered in place. Type, action and arguments define what
    // the program runs, so another value there makes it again.
    kinds.push_back(
        {.ObjectType = 156,
         .Collection = CollectionKind::SchedulerPrograms,
         .Properties = {{596, ShownAs(Member(&Program::ProgramType), TextOf<Program>(&Program::GetProgramTypeText))},
                        {663, Member(&Program::ProgramAction)},
                        {90, Member(&Program::Enabled)},
                        {665, Member(&Program::Arguments)}},
         .RecreatedBy = {596, 663, 665}});
    using Chain = TOraSchedulerChainProperties;
    // The rule set, the rules and the steps make a chain again; the evaluation interval and the
    // enabled flag are altered. Rules and steps are compared as whole lists, so one changed step
    // is a difference of the entire property.
    kinds.push_back({.ObjectType = 157,
                     .Collection = CollectionKind::SchedulerChains,
                     .Properties = {{657, Member(&Chain::RuleSetOwner)},
                                    {658, Member(&Chain::RuleSetName)},
                                    {659, Member(&Chain::EvaluationInterval)},
                                    {90, Member(&Chain::Enabled)},
                                    {698, Member(&Chain::Rules)},
                                    {699, Member(&Chain::Steps)}},
                     .RecreatedBy = {657, 658, 698, 699}});
    using Plan = TOraResourcePlanProperties;
    // The constructor registers 353, 355 and 410 as compare-only, so of these four the active
    // state is the one that is carried over. Differences in the directives are shown without a
    // statement.
    kinds.push_back({.ObjectType = 17,
                     .Collection = CollectionKind::ResourcePlans,
                     .Properties = {{353, Member(&Plan::Mandatory)},
                                    {354, Member(&Plan::Active)},
                                    {355, Member(&Plan::CpuMethod)},
                                    {410, Member(&Plan::Directives)}}});
    using Group = TOraConsumerGroupProperties;
    // Users and roles are carried over, whereas the mandatory flag and the CPU method are
    // registered as compare-only.
    kinds.push_back({.ObjectType = 14,
                     .Collection = CollectionKind::ConsumerGroups,
                     .Properties = {{370, ShownAs(Member(&Group::Users), TextOf<Group>([](Group& group) {
                                                      // Only the names are shown, but the comparison works
                                                      // on the whole entries, so two groups can show the
                                                      // same users and still differ in what else an entry
                                                      // holds.
                                                      QStringList names;
                                                      for (const TOraConsumerGroupUser& user : group.Users.Get())
                                                          names += user.Name;
                                                      return names.join(", ");
                                                  }))},
                                    {411, Member(&Group::Roles)},
                                    {353, Member(&Group::Mandatory)},
                                    {355, Member(&Group::CpuMethod)}}});
    // Made once and used by both system privileges and role grants, as the member is declared on
    // their common TOraGrantedRight. Each entry gets its own copy.
    const TOraPropertyAccess adminOption = ShownAs(Member(&TOraGrantedRight::AdminOption),
                                                   TextOf<TOraGrantedRight>(&TOraGrantedRight::GetAdminOptionText));
    // RevokedOnChange is needed because Oracle cannot take the admin option away with another
    // GRANT: a right that had it must be revoked and then granted without it. Rights have no ALTER
    // of their own, so the two statements here are all that can be written for one.
    kinds.push_back({.ObjectType = 173,
                     .Properties = {{753, adminOption}},
                     .Grant = RightStatement(&TOraSysPrivilege::GetGrantStatement),
                     .Revoke = RightStatement(&TOraSysPrivilege::GetRevokeStatement),
                     .RevokedOnChange = true});
    // Adds the default-role flag to what a system privilege has. For the role grants of a role,
    // which have no such flag, id 544 stays equal as long as both sides report the same state.
    kinds.push_back({.ObjectType = 174,
                     .Properties = {{544, DefaultRole()}, {753, adminOption}},
                     .Grant = RightStatement(&TOraRoleGrant::GetGrantStatement),
                     .Revoke = RightStatement(&TOraRoleGrant::GetRevokeStatement),
                     .RevokedOnChange = true});
    // One method writes both statements, and its argument chooses: false sets the quota, true
    // takes it back. RevokedOnChange is left out, because a new quota simply replaces the old one
    // in Oracle.
    kinds.push_back({.ObjectType = 175,
                     .Properties = {{441, ShownAs(Member(&TOraUserTsQuota::MaxBytes),
                                                  TextOf<TOraUserTsQuota>(&TOraUserTsQuota::GetQuotaText))}},
                     .Grant = RightStatement(&TOraUserTsQuota::GetQuotaStatement, false),
                     .Revoke = RightStatement(&TOraUserTsQuota::GetQuotaStatement, true)});
    return kinds;
}

} // namespace

// The table is built by the first call, and C++ guarantees that this happens once even when
// several threads arrive together. It is constant and lives until the program ends, so references
// and pointers into it can be kept.
const std::vector<TOraCompareKind>& OraCompareKinds()
{
    static const std::vector<TOraCompareKind> kinds = MakeKinds();
    return kinds;
}

// Accepts any object and answers false for one that is no constraint, so callers need not test the
// type first.
bool IsPrimaryKeyConstraint(TMetaObject& object)
{
    auto* constraint = dynamic_cast<TOraConstraintBase*>(&object);
    return constraint && constraint->GetProperties().ConstraintType == ConstraintKind::PrimaryKey;
}

// A plain search, sufficient for a table of this size; each type number occurs once, so the first
// match is the only one. The pointer leads into the static table and stays valid. Null means that
// the type is not compared, and callers have to allow for it.
const TOraCompareKind* FindOraCompareKind(int objectType)
{
    for (const TOraCompareKind& kind : OraCompareKinds()) {
        if (kind.ObjectType == objectType)
            return &kind;
    }
    return nullptr;
}

// Fills a new set of options in two steps from tables that all instances share. The static tables
// hold nothing but numbers, so creating options does not build the kinds table with its functions.
TnewOraCompareOptions::TnewOraCompareOptions()
{
    // The tables are built by the first compare, not by the start of the program.
    static const std::vector<int> triggerProperties{1,   292, 39,  86,  293, 294, 295, 296,
                                                    297, 298, 299, 171, 300, 301, 2};

    // Each row gives the type, its properties in comparison order and the compare-only ones. The
    // row for type 52 registers 356 and then 177 and marks neither. In the row for type 15, id 1
    // is the comment and 352 the path. The access for a property id is found in the entry of the
    // same type above, and that is also where RecreatedBy decides whether its difference is
    // altered or makes the object again.
    static const TRegistration registrations[] = {
        {2, {1, 242, 245, 246, 247, 42, 248, 249, 250, 253, 252, 254, 255, 57, 256, 257, 261, 258}, {254}},
        {7, {1, 364, 363, 120, 326, 304, 2}, {}},
        {3, {1, 190, 28, 160, 11, 96, 26, 314, 315, 767, 768, 769, 770, 112}, {}},
        {53, {1, 47, 25, 262, 42, 263, 264, 265, 266, 267, 268, 269, 49, 29, 270, 271, 272, 273, 274, 90}, {263, 42}},
        {54, {1, 47, 25, 262, 263, 264, 265, 266, 267, 268, 269, 49, 29, 270, 271, 272, 273, 274, 90}, {263}},
        {4,
         {1,   276, 13,  275, 291, 277, 278, 242, 280, 255, 245, 253, 281,
          282, 267, 284, 256, 261, 285, 286, 287, 288, 252, 25,  57},
         {276, 267}},
        {5, triggerProperties, {}},
        {63, triggerProperties, {}},
        {8, {304, 305, 306, 89}, {306}},
        {9, {305, 306, 304, 89}, {306}},
        {11, triggerProperties, {}},
        {20, {305, 306, 304}, {306}},
        {21, {306, 304}, {306}},
        {43, {1, 309, 310, 311, 312, 313, 53, 55, 54}, {310, 54}},
        {22, {321, 244, 320, 319, 318, 316, 42, 245, 242, 25}, {320, 25, 318}},
        {23, {1, 242, 245, 247, 42, 248, 249, 250, 253, 252, 393, 394, 395, 271, 244}, {}},
        {34, {242, 245, 396, 397, 398, 399, 400, 401, 402, 42, 253, 244}, {}},
        {38, {1, 324, 323, 322, 303}, {}},
        {25, {1, 372, 371, 370, 369, 368, 367, 366}, {366}},
        {26, {1, 373, 306, 304}, {306}},
        {24, {1, 306, 304}, {306}},
        {27, {376, 375, 374, 314, 315, 11, 96, 26, 373, 190}, {}},
        {28, {322, 322, 325}, {}},
        {29, {1, 328, 327, 119, 39, 326}, {328}},
        {31, {1, 381, 379, 377}, {}},
        {46, {1, 413}, {}},
        {32, {331, 330}, {}},
        {12, {332, 92, 333, 334}, {333}},
        {35, {360, 359, 356, 358, 357, 292, 361, 414, 42, 177}, {357}},
        {52, {356, 177}, {}},
        {13, {259}, {}},
        {14, {1, 370, 411, 353, 355}, {353, 355}},
        {17, {1, 353, 354, 355, 410}, {353, 355, 410}},
        {15, {1, 352}, {}},
        {16, {342, 341, 69, 340, 339, 338, 2, 337, 336, 335, 253, 292, 131}, {340}},
        {49, {1}, {1}},
        {155, {660, 661, 662}, {}},
        {156, {596, 663, 90, 665}, {}},
        {157, {657, 658, 659, 90, 698, 699}, {}},
        {158, {666, 667, 668, 669}, {}},
        {161, {670, 90}, {}},
        {159,
         {673, 675, 676, 677, 672, 660, 661, 662, 678, 679, 680, 681, 682, 90,  683, 684,
          685, 686, 687, 688, 689, 690, 691, 669, 692, 304, 693, 694, 695, 696, 697},
         {}},
        {160, {664, 671, 672, 660, 661, 662, 256, 90, 101, 674}, {}},
        {162, {700, 701, 702, 703, 704, 705, 706, 707}, {}},
        {163, {708, 709, 710, 711, 712, 713, 714, 715, 716, 717}, {}},
        {173, {753}, {}},
        {174, {544, 753}, {}},
        {175, {441}, {}},
    };

    // The row of type 49 lists the kinds that belong to a schema. The other rows repeat the
    // SubKinds of the entries above, 158 with 159 for instance, so a new sub-kind has to be added
    // in both places. Types that stand in no row as a child, such as 13 or 16, get no parent here.
    static const std::pair<int, std::vector<int>> parentTypes[] = {
        {49, {2, 7, 8, 9, 11, 20, 21, 43, 22, 23, 34, 38, 25, 24, 26, 27, 28, 29, 31, 46, 32}},
        {2, {3, 4, 5, 53}},
        {7, {63, 54}},
        {35, {173, 174, 175}},
        {52, {173, 174}},
        {158, {159}},
        {161, {160}},
    };
    // Registration goes first, so that each child type named in the parent table already has its
    // option when the parents are set in the next loop.
    for (const TRegistration& registration : registrations)
        RegisterObjectType(registration.Type, registration.Properties, registration.CompareOnly);
    for (const auto& [parent, children] : parentTypes)
        SetParentType(parent, children);
}

} // namespace quillon
