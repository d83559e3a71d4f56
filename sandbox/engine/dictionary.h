#pragma once

#include "sandbox/engine/table.h"

#include <map>
#include <unordered_map>

namespace quillon::sandbox {

class TStore;

/// Some or all columns of a row of the dictionary; as a condition, the values that they must have.
class TFields {
public:
    using TField = std::pair<std::string, TValue>;

    TFields() = default;
    TFields(std::initializer_list<TField> fields) : m_fields(fields) {}

    /// NULL for a column that is not there.
    const TValue& operator[](std::string_view column) const;
    std::string Text(std::string_view column) const { return (*this)[column].ToString(); }
    void Set(const std::string& column, TValue value);
    /// These fields together with others, which win.
    TFields With(const TFields& others) const;

    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }
    bool empty() const { return m_fields.empty(); }

private:
    std::vector<TField> m_fields;
};

/// The data dictionary: the only record of what a database holds. A view that is declared with columns is a table of
/// SQLite under its DBA_ name, and is written directly, outside all transactions.
class TDictionary {
public:
    explicit TDictionary(TStore& store) : m_store(store) {}

    /// Columns that are not given get their declared defaults.
    void Insert(const std::string& view, const TFields& row);
    /// Leaves out of `changes` the columns that the view lacks, so that one list can serve several views.
    void Update(const std::string& view, const TFields& where, const TFields& changes);
    void Delete(const std::string& view, const TFields& where);
    std::vector<TFields> Select(const std::string& view, const TFields& where, const std::string& orderBy = {});
    std::optional<TFields> Find(const std::string& view, const TFields& where);
    bool Has(const std::string& view, const TFields& where);
    /// Those of the fields that the view has a column for.
    TFields KnownTo(const std::string& view, const TFields& fields);

    /// A number that no object or constraint has had.
    std::int64_t NextNumber();

    /// Carries out a DECLARE VIEW statement, given what stands between those words and the sample rows.
    TTablePointer Declare(const std::string& declaration);
    /// The view that is declared under exactly this name, or null.
    TTablePointer FindView(const std::string& name);
    /// The views whose rows belong to objects of a type, and so go and are renamed with them.
    const std::vector<TTablePointer>& ViewsOf(const std::string& objectType);

    /// Prepares an empty store.
    void Initialize();

private:
    TStore& m_store;
    std::unordered_map<std::string, TTablePointer> m_views;
    std::map<std::string, std::vector<TTablePointer>> m_viewsOfType;
};

} // namespace quillon::sandbox
