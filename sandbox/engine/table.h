#pragma once

#include "sandbox/sql/syntax.h"

#include <numeric>

namespace quillon::sandbox {

struct TObjectName {
    std::string ToString() const { return Owner + "." + Name; }
    auto operator<=>(const TObjectName&) const = default;

    std::string Owner;
    std::string Name;
};

/// A server's release as one number: 12.1 is 1201.
constexpr int Release(int major, int minor = 0)
{
    return major * 100 + minor;
}

struct TColumn {
    std::string Name;
    TType Type;
    /// Its name in SQLite.
    std::string Storage;
    bool Nullable = true;
    /// Also the expression of a virtual column, which is stored like any other.
    std::optional<TExpression> Default;
    bool DefaultOnNull = false;
    bool Virtual = false;
    bool AlwaysIdentity = false;
    /// The first release that has this column of the dictionary.
    int Since = 0;
};

/// An enabled constraint, or a unique index.
struct TConstraint {
    enum class Form { Unique, Foreign, Check };

    Form Kind = Form::Unique;
    TObjectName Name;
    std::vector<std::size_t> Columns;
    std::optional<TExpression> Condition;
    /// Of a foreign key.
    TObjectName ParentTable;
    TNames ParentColumns;
    std::string DeleteRule;
};

/// What the engine needs to know of a table, a view or a view of the dictionary; see TCatalog.
struct TTable : TObjectName {
    std::optional<std::size_t> FindColumn(std::string_view name) const
    {
        const auto found =
            std::find_if(Columns.begin(), Columns.end(), [name](const TColumn& column) { return column.Name == name; });
        return found == Columns.end() ? std::nullopt : std::optional<std::size_t>(found - Columns.begin());
    }
    /// Throws ORA-00904.
    std::size_t ColumnIndex(std::string_view name, std::size_t offset = 0) const
    {
        if (const auto index = FindColumn(name))
            return *index;
        throw EServerError(Ora::InvalidIdentifier, {Quoted(name)}, offset);
    }
    std::vector<std::size_t> ColumnIndexes(const TNames& names) const
    {
        std::vector<std::size_t> indexes;
        for (const std::string& name : names)
            indexes.push_back(ColumnIndex(name));
        return indexes;
    }
    std::vector<std::size_t> AllColumns() const
    {
        std::vector<std::size_t> indexes(Columns.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        return indexes;
    }

    std::vector<TColumn> Columns;
    /// Of a view.
    std::optional<TQuery> Query;
    /// The table of SQLite; empty for a view.
    std::string Storage;

    /// The number of a user's table, whose rows belong to transactions; 0 for anything else.
    std::int64_t Id = 0;
    std::vector<TConstraint> Constraints;
    /// Of an object table: the type whose objects are its rows.
    std::optional<TObjectName> RowType;
    /// The tables that have an enabled foreign key to this one.
    std::vector<TObjectName> Children;

    bool InDictionary = false;
    /// The columns of a dictionary view that name the object that a row tells of, and that object's possible types.
    std::string OwnerColumn;
    std::string NameColumn;
    TNames ObjectTypes;
    /// Other columns by which its rows are often looked up.
    TNames SearchColumns;
    bool HasAllForms = false;
    /// May be read without catalog rights, whatever its name.
    bool Public = false;
    int Since = 0;
};

using TTablePointer = std::shared_ptr<const TTable>;

} // namespace quillon::sandbox
