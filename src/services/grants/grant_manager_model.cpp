/*
 * Keeps the grants of one grantee as rows of cell states while they are edited, and writes them
 * back on request. The Fill methods build the rows from the grantee, dropping earlier ones with
 * their edits. The Set methods change rows and raise the modified flags, and Collect turns the
 * rows into grants, system privileges and role grants of the grantee. Object grants are merged one
 * by one, while privileges and roles are replaced as whole lists, and only after one of them was
 * changed.
 */
#include "services/grants/grant_manager_model.h"

#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/security/grantee.h"

namespace quillon {
namespace {

// A privilege's number is at once its bit in a TOraPrivileges and its index in a row's Cells, so
// one loop up to this count serves both.
constexpr int PrivilegeCount = int(OraObjectPrivilegeNames.size());

TOraPrivileges One(Privilege privilege)
{
    return TOraPrivileges{privilege};
}

/// A grant found for a row, and the column entry it fills.
void SetRowFromGrant(TGrantObjectRow& row, const TOraGrant& grant)
{
    // A grant names one column or, with an empty name, the whole object. ColumnEntry adds the
    // entry when the row has none yet.
    TColumnGrantEntry* entry = grant.ColumnName.isEmpty() ? nullptr : &row.ColumnEntry(grant.ColumnName);
    for (int bit = 0; bit < PrivilegeCount; ++bit) {
        const auto privilege = Privilege(bit);
        const GrantKind kind = grant.KindOf(privilege);
        if (kind == GrantKind::None)
            continue;
        if (entry) {
            TOraPrivileges& set = kind == GrantKind::Granted ? entry->Privileges : entry->GrantablePrivileges;
            // The loaded sets keep what the grant held at the start. Edits leave them alone, which
            // lets StateOf tell a revoked privilege from one that was never there.
            TOraPrivileges& loaded =
                kind == GrantKind::Granted ? entry->LoadedPrivileges : entry->LoadedGrantablePrivileges;
            set = set | One(privilege);
            loaded = loaded | One(privilege);
        } else {
            row.Cells[bit] = kind == GrantKind::Granted ? CellState::Granted : CellState::WithGrantOption;
        }
    }
}

/// Puts one unit of a row, the object or one column, into the grantee's grant.
void CollectUnit(TOraGrantee& grantee, TOraCollectionItemBase& object, const QString& column, TOraPrivileges privileges,
                 TOraPrivileges grantable)
{
    TOraGrant* grant = grantee.GetGrants().Find(object, column);
    if (!grant) {
        // Nothing is created for a unit without privileges. A grant that already exists is kept
        // and gets empty sets instead, which is how a full revoke reaches the grantee.
        if (privileges.IsEmpty() && grantable.IsEmpty())
            return;
        grant = &grantee.GetGrants().FindOrAdd(grantee, object, column);
    }
    grant->Grantee = &grantee;
    // A privilege in both sets is stored only as grantable, so the two sets of a grant never
    // overlap.
    grant->SetPrivileges(privileges - grantable);
    grant->SetGrantablePrivileges(grantable);
}

} // namespace

// FillObjects walks this list, so its order is the order of the rows by kind, and a kind that is
// not listed gets no rows.
const std::vector<TGrantObjectKind>& GrantObjectKinds()
{
    static const std::vector<TGrantObjectKind> value{
        {ObjectKind::Table, "sTables", "Tables", 1},
        {ObjectKind::View, "sViews", "Views", 2},
        {ObjectKind::Sequence, "sSequences", "Sequences", 3},
        {ObjectKind::Procedure, "sProcedures", "Procedures", 4},
        {ObjectKind::Function, "sFunctions", "Functions", 5},
        {ObjectKind::Package, "sPackages", "Packages", 6},
        {ObjectKind::MaterializedView, "sMaterializedViews", "Materialized Views", 7},
        {ObjectKind::Directory, "sDirectories", "Directories", 9},
        {ObjectKind::Library, "sLibraries", "Libraries", 8},
        {ObjectKind::ObjectType, "sObjectTypes", "Object Types", 11},
        {ObjectKind::ArrayType, "sArrayTypes", "Array Types", 10},
        {ObjectKind::Operator, "sOperators", "Operators", 12},
        {ObjectKind::IndexType, "sIndexTypes", "Index Types", 13},
    };
    return value;
}

TOraPrivileges GrantablePrivilegesOf(TOraDatabase& database, ObjectKind kind)
{
    // No particular kind means every privilege: with 3 names, (1 << 3) - 1 is 7, the bits 0 to 2.
    // The shift is done in int, so the count has to stay below 31.
    if (kind == ObjectKind::None)
        return TOraPrivileges::FromBits((1 << PrivilegeCount) - 1);
    const TOraCollectionBase* collection = database.GetCollection(ObjectKindToCollectionKind(kind));
    return collection ? collection->GetItemKind().Privileges : TOraPrivileges();
}

// The cycle is Granted, WithGrantOption, Revoked and Granted again; without the option the middle
// step is left out. It never leads back to Empty, but Collect treats Empty and Revoked alike, as
// not held.
CellState NextCellState(CellState state, bool optionAllowed)
{
    switch (state) {
    case CellState::Empty:
    case CellState::Revoked:
        return CellState::Granted;
    case CellState::Granted:
        return optionAllowed ? CellState::WithGrantOption : CellState::Revoked;
    case CellState::WithGrantOption:
        return CellState::Revoked;
    }
    return CellState::Empty;
}

CellState TColumnGrantEntry::StateOf(Privilege privilege) const
{
    // The grant option is asked first because it includes the plain privilege. A privilege that
    // was loaded but is now in neither current set shows as Revoked.
    if (GrantablePrivileges.Has(privilege))
        return CellState::WithGrantOption;
    if (Privileges.Has(privilege))
        return CellState::Granted;
    return (LoadedPrivileges | LoadedGrantablePrivileges).Has(privilege) ? CellState::Revoked : CellState::Empty;
}

// The loaded sets count as well, so a column privilege still counts after it was revoked in the
// editor.
bool TColumnGrantEntry::Mentions(Privilege privilege) const
{
    return (Privileges | GrantablePrivileges | LoadedPrivileges | LoadedGrantablePrivileges).Has(privilege);
}

CellState TGrantObjectRow::DisplayState(Privilege privilege) const
{
    // A state of the object itself wins, even Revoked. Only an empty cell of a privilege that
    // columns can have is summed up from them.
    if (Cell(privilege) != CellState::Empty || !ColumnPrivileges.Has(privilege))
        return Cell(privilege);
    CellState shown = CellState::Empty;
    for (const TColumnGrantEntry& entry : Columns) {
        const CellState state = entry.StateOf(privilege);
        // The strongest state wins whatever the order of the columns: Granted replaces only Empty,
        // and WithGrantOption replaces anything, so Granted, WithGrantOption, Granted gives
        // WithGrantOption. Revoked columns do not show.
        if (state == CellState::WithGrantOption || (state == CellState::Granted && shown == CellState::Empty))
            shown = state;
    }
    return shown;
}

bool TGrantObjectRow::HasColumnGrants(Privilege privilege) const
{
    return std::any_of(Columns.begin(), Columns.end(),
                       [&](const TColumnGrantEntry& entry) { return entry.Mentions(privilege); });
}

TColumnGrantEntry* TGrantObjectRow::FindColumn(const QString& name)
{
    const auto found = std::find_if(Columns.begin(), Columns.end(),
                                    [&](const TColumnGrantEntry& entry) { return entry.Name == name; });
    return found == Columns.end() ? nullptr : &*found;
}

// Asking for an unknown column changes the row, as it adds an entry without privileges; use
// FindColumn where nothing may be added.
TColumnGrantEntry& TGrantObjectRow::ColumnEntry(const QString& name)
{
    if (TColumnGrantEntry* entry = FindColumn(name))
        return *entry;
    return Columns.emplace_back(TColumnGrantEntry{.Name = name});
}

// False without a grantee as well.
bool TGrantManagerModel::GranteeIsRole() const
{
    return m_grantee && m_grantee->GetKind().Collection == CollectionKind::Roles;
}

void TGrantManagerModel::FillObjects(TOraDatabase& database, const TGrantObjectFilter& filter)
{
    m_rows.clear();
    m_modified = false;
    if (!m_grantee)
        return;
    m_grantee->LoadObjectGrants();
    // One pass over the grants, so that each object finds its own at once.
    QHash<const TOraCollectionItemBase*, std::vector<const TOraGrant*>> grantsOf;
    for (const TOraGrant& grant : m_grantee->GetGrants()) {
        // Grants without a known object cannot be matched to a row and are passed over.
        if (grant.GrantedObject)
            grantsOf[grant.GrantedObject.Get()].push_back(&grant);
    }
    const QString prefix = filter.NamePrefix.toUpper();
    for (const TGrantObjectKind& kind : GrantObjectKinds()) {
        if (filter.Kind != ObjectKind::None && filter.Kind != kind.Kind)
            continue;
        TOraCollectionBase* collection = database.GetCollection(ObjectKindToCollectionKind(kind.Kind));
        if (!collection)
            continue;
        collection->RefreshNamesIfExpired();
        const TOraPrivileges applicable = collection->GetItemKind().Privileges;
        for (TOraCollectionItemBase& object : *collection) {
            // Schema and name prefix count only while the filter is active; Kind and GrantedOnly
            // apply in any case. The prefix ignores case, so "emp" finds "EMPLOYEES", but the
            // schema has to match exactly.
            if (filter.IsActive()
                && (object.NameSpace() != filter.Schema
                    || (!prefix.isEmpty() && !object.GetName().toUpper().startsWith(prefix))))
                continue;
            const auto grants = grantsOf.constFind(&object);
            if (grants == grantsOf.cend() && filter.GrantedOnly)
                continue;
            TGrantObjectRow& row = m_rows.emplace_back(TGrantObjectRow{
                .Object = &object,
                .Kind = kind.Kind,
                .Text = filter.IsActive() ? object.GetName() : object.GetFullName(),
                .Applicable = applicable,
            });
            if (grants != grantsOf.cend()) {
                // One object can have several grants, its own and those of single columns; all of
                // them go into the same row.
                for (const TOraGrant* grant : *grants)
                    SetRowFromGrant(row, *grant);
            }
        }
    }
}

// The given names decide the rows and their order. They have to cover what the grantee holds,
// because Collect rebuilds the grantee's list from these rows alone.
void TGrantManagerModel::FillSystemPrivileges(const QStringList& names)
{
    m_sysPrivileges.clear();
    m_rightsChanged = false;
    if (!m_grantee)
        return;
    QHash<QString, bool> held;
    for (const TOraSysPrivilege& privilege : m_grantee->GetSysPrivileges())
        held[privilege.GetName()] = privilege.AdminOption;
    for (const QString& name : names) {
        const auto found = held.constFind(name);
        m_sysPrivileges.push_back({name, found == held.cend() ? CellState::Empty
                                         : *found             ? CellState::WithGrantOption
                                                              : CellState::Granted});
    }
}

void TGrantManagerModel::FillRoles(TOraDatabase& database)
{
    m_roles.clear();
    m_rightsChanged = false;
    TOraCollectionBase* roles = database.GetCollection(CollectionKind::Roles);
    if (!m_grantee || !roles)
        return;
    QHash<QString, const TOraRoleGrant*> held;
    for (const TOraRoleGrant& role : m_grantee->GetRoleGrants())
        held[role.GetName()] = &role;
    for (const TOraCollectionItemBase& role : *roles) {
        // A role cannot be granted to itself, so it gets no row.
        if (GranteeIsRole() && role.GetName() == m_grantee->GetName())
            continue;
        // Gives null for a role that the grantee does not hold, which the states below rely on.
        const TOraRoleGrant* grant = held.value(role.GetName());
        m_roles.push_back({role.GetName(),
                           !grant               ? CellState::Empty
                           : grant->AdminOption ? CellState::WithGrantOption
                                                : CellState::Granted,
                           grant && !GranteeIsRole() && grant->DefaultRole});
    }
}

bool TGrantManagerModel::SetCell(TGrantObjectRow& row, Privilege privilege, CellState state)
{
    // Oracle does not allow object privileges to be granted to a role with the grant option. A
    // refused change leaves the row and the modified flag as they were.
    if (!row.Applicable.Has(privilege) || (state == CellState::WithGrantOption && GranteeIsRole()))
        return false;
    row.Cells[std::size_t(privilege)] = state;
    m_modified = true;
    return true;
}

// Cells that SetCell refuses are skipped without notice; for a role, WithGrantOption therefore
// changes nothing in the row.
void TGrantManagerModel::SetRow(TGrantObjectRow& row, CellState state)
{
    for (const Privilege privilege : row.Applicable.Members())
        SetCell(row, privilege, state);
}

bool TGrantManagerModel::SetColumnCell(TGrantObjectRow& row, const QString& column, Privilege privilege,
                                       CellState state)
{
    // All checks come before ColumnEntry, so a refused change does not leave an empty entry
    // behind.
    if (!ColumnPrivileges.Has(privilege) || !row.Applicable.Has(privilege)
        || (state == CellState::WithGrantOption && GranteeIsRole()))
        return false;
    TColumnGrantEntry& entry = row.ColumnEntry(column);
    // The privilege is first taken out of both sets and then put into one at most. Empty and
    // Revoked both end here; the untouched loaded sets decide which of the two StateOf reports.
    entry.Privileges = entry.Privileges - One(privilege);
    entry.GrantablePrivileges = entry.GrantablePrivileges - One(privilege);
    if (state == CellState::Granted)
        entry.Privileges = entry.Privileges | One(privilege);
    else if (state == CellState::WithGrantOption)
        entry.GrantablePrivileges = entry.GrantablePrivileges | One(privilege);
    m_modified = true;
    return true;
}

void TGrantManagerModel::SetRight(TGrantRightRow& row, CellState state)
{
    row.Granted = state;
    // Both flags are needed: Collect looks only at m_rightsChanged when it decides whether to
    // rewrite privileges and roles.
    m_rightsChanged = m_modified = true;
}

void TGrantManagerModel::SetDefaultRole(TGrantRightRow& row, bool isDefault)
{
    // Default roles belong to users, so for a role the call does nothing. The mark may be set on a
    // role that is not held; Collect then leaves it out along with the role.
    if (GranteeIsRole())
        return;
    row.DefaultRole = isDefault;
    m_rightsChanged = m_modified = true;
}

// Writes into the grantee object only and leaves the modified flags as they are.
void TGrantManagerModel::Collect()
{
    if (!m_grantee)
        return;
    for (TGrantObjectRow& row : m_rows) {
        TOraCollectionItemBase* object = row.Object;
        if (!object)
            continue;
        // Each column is a unit of its own beside the object, with its own grant, so the object's
        // cells below do not include what its columns hold.
        for (const TColumnGrantEntry& entry : row.Columns)
            CollectUnit(*m_grantee, *object, entry.Name, entry.Privileges, entry.GrantablePrivileges);
        TOraPrivileges privileges;
        TOraPrivileges grantable;
        for (int bit = 0; bit < PrivilegeCount; ++bit) {
            if (row.Cells[bit] == CellState::Granted)
                privileges = privileges | One(Privilege(bit));
            else if (row.Cells[bit] == CellState::WithGrantOption)
                grantable = grantable | One(Privilege(bit));
        }
        // Privileges that the kind does not have were painted over and are never written.
        CollectUnit(*m_grantee, *object, {}, privileges & row.Applicable, grantable & row.Applicable);
    }
    const auto held = [](const TGrantRightRow& row) {
        return row.Granted == CellState::Granted || row.Granted == CellState::WithGrantOption;
    };
    // Past this point both lists are replaced, even if only one was edited. FillSystemPrivileges
    // and FillRoles therefore both have to run before the first edit; run later, either one would
    // also clear the flag and the edit would not be written.
    if (!m_rightsChanged)
        return;
    {
        // The list is built apart and assigned in one go, so a privilege that is no longer held
        // disappears simply by not being added.
        TOraSysPrivileges list(*m_grantee);
        for (const TGrantRightRow& row : m_sysPrivileges) {
            if (held(row))
                list.AddNewItem(row.Name).AdminOption = row.Granted == CellState::WithGrantOption;
        }
        m_grantee->AssignSysPrivileges(list);
    }
    {
        TOraRoleGrants list(*m_grantee);
        for (const TGrantRightRow& row : m_roles) {
            if (!held(row))
                continue;
            TOraRoleGrant& grant = list.AddNewItem(row.Name);
            grant.AdminOption = row.Granted == CellState::WithGrantOption;
            grant.DefaultRole = row.DefaultRole;
        }
        m_grantee->AssignRoleGrants(list);
    }
}

} // namespace quillon
