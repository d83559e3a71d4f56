#pragma once

#include "sandbox/engine/translator.h"

namespace quillon::sandbox {

/// Translates one SELECT, clause by clause. Where Oracle does things in an order that SQLite has no words for (ROWNUM
/// before ORDER BY, a hierarchy), the clauses so far become a subquery from which the rest selects.
class TSelectTranslator {
public:
    TSelectTranslator(TTranslator& translator, const TQuery& query, TScope* outer);

    /// `withRowid`: a hidden last field ROWID, when the SELECT reads one table without grouping them. `rowidsAsKeys`:
    /// the ROWIDs of tables in the select list as their rows' keys (TRelation::RowidKeys).
    TRelation Translate(bool keyed, bool withRowid = false, bool rowidsAsKeys = false);

    /// " WHERE ..." of those conditions that do not bound ROWNUM; the others make `limit`.
    static std::string Where(TTranslator& translator, const std::vector<const TExpression*>& conditions, TScope& scope,
                             std::string& limit);
    static std::vector<const TExpression*> Conjuncts(const std::optional<TExpression>& condition);

private:
    void Joins();
    std::string JoinCondition(const TFromItem& item);
    void OuterJoins();
    void Hierarchy();
    void NumberRows();
    /// Gives all columns of the sources as a select list, and makes the scope read them from `alias`.
    static std::string Flatten(TScope& scope, const std::string& alias);
    std::vector<TField> SelectList();
    TSql OrderKey(const TExpression& key, const std::vector<TField>& fields);
    bool Mentions(const std::function<bool(const TExpression&)>& test) const;

    TTranslator& m_translator;
    const TQuery& m_query;
    TScope m_scope;
    std::string m_from;
    /// Those of the WHERE clause that are not yet placed.
    std::vector<const TExpression*> m_conditions;
    std::string m_where;
    std::string m_limit;
};

/// The position in the select list that a key of ORDER BY stands for, if any.
std::optional<std::size_t> OrderPosition(const TExpression& key, const std::vector<TField>& fields);

} // namespace quillon::sandbox
