#pragma once

#include "sandbox/engine/dictionary.h"

#include <set>

namespace quillon::sandbox {

/// What a user may do, with the roles followed to their end.
struct TRights {
    bool Has(std::string_view privilege) const { return All || Privileges.contains(std::string(privilege)); }
    bool HasCatalog() const { return Has("SELECT ANY DICTIONARY") || Grantees.contains("SELECT_CATALOG_ROLE"); }

    bool All = false;
    /// The user, PUBLIC and the roles.
    std::set<std::string> Grantees;
    std::set<std::string> Privileges;
};

/// Which rows and columns of a dictionary view a name stands for.
enum class Sight { Everything, Accessible, Own };

struct TResolvedTable {
    TTablePointer Table;
    Sight Seen = Sight::Everything;
};

/// Reads definitions out of the dictionary, and remembers them until the next DDL.
class TCatalog {
public:
    TCatalog(TStore& store, TDictionary& dictionary) : m_store(store), m_dictionary(dictionary) {}

    /// A table or view by its true name, or null.
    TTablePointer FindTable(const TObjectName& name);
    /// The same by a name as a statement writes it, or a view of the dictionary; the table is null if there is none.
    TResolvedTable Resolve(const TNames& path, const std::string& schema);
    /// The name that is left when synonyms have been followed.
    TObjectName FollowSynonyms(const TNames& path, const std::string& schema);
    /// The type of the object that has this name among tables, views, sequences, synonyms and units, or "".
    std::string TypeOf(const TObjectName& name);

    const TRights& RightsOf(const std::string& user);

    /// A table gets its table of SQLite only when it is used, so that a schema can have very many.
    void PrepareStorage(const TTable& table);
    void DropStorage(const TTable& table);

    void Forget();

private:
    TTablePointer Load(const TObjectName& name);
    void LoadConstraints(TTable& table);
    TResolvedTable FindInDictionary(const std::string& name);

    TStore& m_store;
    TDictionary& m_dictionary;
    std::map<TObjectName, TTablePointer> m_tables;
    std::map<std::string, TRights> m_rights;
    std::set<std::int64_t> m_prepared;
};

/// The columns of DBA_TAB_COLS that tell a type, and the way back.
TFields DescribeType(const TType& type);
TType TypeOfColumn(const TFields& column);

/// The columns of a constraint, in order.
TNames ConstraintColumns(TDictionary& dictionary, const TObjectName& constraint);
TNames IndexColumns(TDictionary& dictionary, const TObjectName& index);

TExpression ParseExpression(const std::string& text);
TQuery ParseQuery(const std::string& text);

} // namespace quillon::sandbox
