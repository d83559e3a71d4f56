#pragma once

// What the grant manager shows and changes of one grantee, without widgets: its object privileges, by object and by
// column, its system privileges and its roles. The window draws these rows and sends each edit here; Collect() puts
// the edited state into the grantee, whose apply writes the GRANT and REVOKE statements.

#include "foundation/checked_handle.h"
#include "foundation/kinds.h"
#include "metadata/core/privileges.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace quillon {

class TOraCollectionItemBase;
class TOraDatabase;
class TOraGrantee;

/// A privilege cell: nothing, granted, granted with the grant or admin option, or a pending revoke.
enum class CellState { Empty = 0, Granted = 1, WithGrantOption = 2, Revoked = 3 };

/// The state that a double click gives a cell; a role holds no grant option.
CellState NextCellState(CellState state, bool optionAllowed);

/// The privileges of one grantee on one column of a table.
struct TColumnGrantEntry {
    QString Name;
    TOraPrivileges Privileges;
    TOraPrivileges GrantablePrivileges;
    TOraPrivileges LoadedPrivileges;
    TOraPrivileges LoadedGrantablePrivileges;

    CellState StateOf(Privilege privilege) const;
    bool Mentions(Privilege privilege) const;
};

/// One object of the object grid. The cells hold the grants on the whole object; the column entries are apart, and
/// only the displayed state of an Insert, References or Update cell joins the two.
struct TGrantObjectRow {
    Handle<TOraCollectionItemBase> Object;
    ObjectKind Kind;
    QString Text;
    TOraPrivileges Applicable;
    std::array<CellState, OraObjectPrivilegeNames.size()> Cells{};
    std::vector<TColumnGrantEntry> Columns;

    CellState Cell(Privilege privilege) const { return Cells[std::size_t(privilege)]; }
    /// The cell as drawn: the grant on the object, or else the strongest grant on one of its columns.
    CellState DisplayState(Privilege privilege) const;
    /// Whether a column entry holds or held the privilege.
    bool HasColumnGrants(Privilege privilege) const;
    TColumnGrantEntry* FindColumn(const QString& name);
    TColumnGrantEntry& ColumnEntry(const QString& name);
};

/// Which objects the object grid lists.
struct TGrantObjectFilter {
    /// None for all kinds.
    ObjectKind Kind;
    /// Empty for all schemas; with a schema, rows show the plain name.
    QString Schema;
    /// A prefix of the name, only with a schema.
    QString NamePrefix;
    bool GrantedOnly = false;

    bool IsActive() const { return !Schema.isEmpty(); }
};

/// A row of the system privileges or of the roles.
struct TGrantRightRow {
    QString Name;
    CellState Granted = CellState::Empty;
    /// Roles of a user only.
    bool DefaultRole = false;
};

/// The kinds that the grant manager lists, in the order of its rows.
struct TGrantObjectKind {
    ObjectKind Kind;
    const char* Identifier;
    const char* Caption;
    /// The place in the object-type list, after "All objects", which orders a few kinds otherwise than the rows.
    int ListPosition;
};
const std::vector<TGrantObjectKind>& GrantObjectKinds();
/// What can be granted on the objects of a kind; all fifteen for None.
TOraPrivileges GrantablePrivilegesOf(TOraDatabase& database, ObjectKind kind);

class TGrantManagerModel {
public:
    void SetGrantee(TOraGrantee* grantee) { m_grantee = grantee; }
    TOraGrantee* Grantee() const { return m_grantee; }
    bool GranteeIsRole() const;

    /// Reloads the grantee's object grants and lists the objects that pass the filter.
    void FillObjects(TOraDatabase& database, const TGrantObjectFilter& filter);
    void FillSystemPrivileges(const QStringList& names);
    void FillRoles(TOraDatabase& database);

    std::vector<TGrantObjectRow>& Rows() { return m_rows; }
    std::vector<TGrantRightRow>& SystemPrivileges() { return m_sysPrivileges; }
    std::vector<TGrantRightRow>& Roles() { return m_roles; }

    /// Sets an object cell; false where the privilege does not apply to the row's kind, or the option to a role.
    bool SetCell(TGrantObjectRow& row, Privilege privilege, CellState state);
    /// Sets every applicable cell of a row.
    void SetRow(TGrantObjectRow& row, CellState state);
    /// Sets a column's privilege in the row's column entry.
    bool SetColumnCell(TGrantObjectRow& row, const QString& column, Privilege privilege, CellState state);
    void SetRight(TGrantRightRow& row, CellState state);
    void SetDefaultRole(TGrantRightRow& row, bool isDefault);

    bool IsModified() const { return m_modified; }
    void ClearModified() { m_modified = false; }

    /// Puts the edited rows into the grantee, ready for its apply.
    void Collect();

private:
    TOraGrantee* m_grantee = nullptr;
    std::vector<TGrantObjectRow> m_rows;
    std::vector<TGrantRightRow> m_sysPrivileges;
    std::vector<TGrantRightRow> m_roles;
    bool m_rightsChanged = false;
    bool m_modified = false;
};

} // namespace quillon
