#pragma once

// The condition trees of WHERE, HAVING and CASE, the lists of ORDER BY, GROUP BY and VALUES, and the table of
// comparison operators that the parser recognises and the criteria grids offer.

#include "querybuilder/model/query_model.h"

namespace quillon {

/// How the members of a condition list are combined.
enum TQBGroupKind : quint8 { qgkAll = 0, qgkAny = 1, qgkNone = 2, qgkNotAll = 3, qgkNot = 4 };

/// Whether a text is one complete string literal in apostrophes, its inner apostrophes doubled.
bool IsOneStringLiteral(const QString& text);

/// "All", "Any", "None", "Not all", "Not"; empty for any other value.
QString GroupKindCaption(int kind);

class TQBCriterions;

/// One predicate (left expression, operator, operands) or, when it has children, a bracketed group.
class TQBCriterion : public TQBCollectionItem {
public:
    TQBCriterion();
    ~TQBCriterion() override;

    virtual QString GetSQL() const;
    void SetParser(TQBSelectParser* parser) override;
    QString QuoteIdent(const QString& text) const override;
    void Assign(const TQBCriterion& source);
    bool IsGroup() const;

    std::unique_ptr<TQBCriterions> Children;
    QString Operator;
    std::unique_ptr<TQBFunctionDefs> Operands;
    std::unique_ptr<TQBFunctionDef> Left;
    /// -1 for an ordinary entry; 0, 1, 2 (NOT, AND, OR) only while the parser builds the tree.
    int PostfixKind = -1;
};

/// Criteria joined by one logical connective.
class TQBCriterions : public TQBCollection {
public:
    TQBCriterions(const void* owner, TQBSelectParser* parser);

    virtual QString GetSQL() const;
    TQBCriterion* Items(int index) const { return static_cast<TQBCriterion*>(Item(index)); }
    TQBCriterion* Add() { return static_cast<TQBCriterion*>(AddItem()); }
    void Assign(const TQBCriterions& source);
    /// Moves the items of the other list to the end of this one.
    void TakeAll(TQBCriterions& source);

    TQBGroupKind GroupKind = qgkAll;
    const void* Owner = nullptr;

protected:
    bool m_ownerIsCriterion = false;
    friend class TQBCriterion;
};

class TQBWhereItems : public TQBCriterions {
public:
    explicit TQBWhereItems(TQBSelectParser* parser);
    QString GetSQL() const override;
    /// The list's text without the WHERE keyword.
    QString ListSQL() const { return TQBCriterions::GetSQL(); }
};

class TQBHavingItems : public TQBCriterions {
public:
    explicit TQBHavingItems(TQBSelectParser* parser);
    QString GetSQL() const override;
};

/// The WHEN conditions of a CASE column, one list a branch; an ELSE branch is an empty list.
class TQBCriterias {
public:
    explicit TQBCriterias(TQBSelectParser* parser) : Parser(parser) {}

    TQBCriterions* Add();
    void Clear() { m_lists.clear(); }
    int Count() const { return int(m_lists.size()); }
    TQBCriterions* Items(int index) const { return m_lists[size_t(index)].get(); }
    void Assign(const TQBCriterias& source);
    void SetParser(TQBSelectParser* parser);

    TQBSelectParser* Parser = nullptr;

private:
    std::vector<std::unique_ptr<TQBCriterions>> m_lists;
};

/// The entries of ORDER BY as texts, each with its direction.
class TQBOrderByItems {
public:
    explicit TQBOrderByItems(TQBSelectParser* parser) : Parser(parser) {}

    virtual ~TQBOrderByItems() = default;
    virtual QString GetSQL() const;
    int Add(const QString& text) { return AddEntry(text, false); }
    int AddEntry(const QString& text, bool descending);
    void Delete(int index);
    void Clear();
    int Count() const { return int(Entries.size()); }
    int IndexOf(const QString& text) const { return int(Entries.indexOf(text)); }
    bool IsDescending(int index) const { return index >= 0 && index < Descending.size() && Descending[index]; }
    void Assign(const TQBOrderByItems& source);

    TQBSelectParser* Parser = nullptr;
    QStringList Entries;
    QList<bool> Descending;
};

/// The entries of GROUP BY as texts.
class TQBGroupByItems {
public:
    explicit TQBGroupByItems(TQBSelectParser* parser) : Parser(parser) {}

    virtual ~TQBGroupByItems() = default;
    /// Rebuilds the list from the select list when the query mixes aggregates with other columns, then writes it.
    virtual QString GetSQL();
    void Clear() { Entries.clear(); }

    TQBSelectParser* Parser = nullptr;
    QStringList Entries;
};

/// The VALUES of an INSERT, written from the columns' value texts; or the query an INSERT or a SELECT takes its rows
/// from.
class TQBValuesItems {
public:
    explicit TQBValuesItems(TQBSelectParser* parser) : Parser(parser) {}

    virtual ~TQBValuesItems() = default;
    virtual QString GetSQL();
    void Clear()
    {
        Entries.clear();
        IsSubquery = false;
        SubqueryParser = nullptr;
        DefaultValues = false;
    }

    TQBSelectParser* Parser = nullptr;
    QStringList Entries;
    bool IsSubquery = false;
    TQBSelectParser* SubqueryParser = nullptr;
    /// The statement was read as DEFAULT VALUES: while it has no columns it is written so again, not as NULLs.
    bool DefaultValues = false;
};

/// One comparison operator.
struct TQBOperator {
    QString Caption;
    int Count = 1;
    QString Name;
    QString Relate;
    QString Prefix;
    QString Postfix;
    bool CommaList = false;
    QStringList Synonyms;
};

class TQBOperators {
public:
    void Add(TQBOperator op) { m_items.push_back(std::move(op)); }
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const TQBOperator& Items(int index) const { return m_items[size_t(index)]; }
    const TQBOperator* FindByCaption(const QString& text) const;
    const TQBOperator* FindByName(const QString& text) const;
    /// The operator that a text read so far begins or completes; partial tells whether the text is only a beginning.
    const TQBOperator* MatchPrefix(const QString& text, bool& partial) const;

private:
    std::vector<TQBOperator> m_items;
};

} // namespace quillon
