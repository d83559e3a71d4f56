#pragma once

// The query model of one builder page: the tables of the FROM clause with their columns, the expressions, and the join
// conditions between tables. A TQBSelectParser owns one tree of these; every item knows its parser, which gives it the
// quoting rules, the script format and the name comparison. Conditions and clause lists are in conditions.h.

#include "dataset/field_def.h"

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TQBSelectParser;
class TQBCollection;
class TQBCriterias;
class TQBTableDef;
class TQBTableDefs;

/// The direction of a procedure parameter; an output column of a query is ptOutput.
enum class TParamType { ptUnknown = 0, ptInput = 1, ptOutput = 2, ptInputOutput = 3, ptResult = 4 };

/// What the name of an expression is.
enum TQBItemKind : quint8 {
    qikNone = 0,
    qikFunction = 1,
    qikField = 2,
    qikInteger = 3,
    qikFloat = 4,
    qikString = 5,
    qikExpression = 6,
    qikParameter = 7,
};

enum TQBJoinKind : quint8 { qjkInner = 0, qjkLeft = 1, qjkRight = 2, qjkFull = 3 };

/// One entry of a collection; it knows its collection and, through it, its parser.
class TQBCollectionItem {
public:
    virtual ~TQBCollectionItem() = default;

    TQBSelectParser* GetParser() const;
    virtual void SetParser(TQBSelectParser* parser) { Parser = parser; }
    virtual QString QuoteIdent(const QString& text) const;
    bool SameName(const QString& a, const QString& b) const;
    QString FormatFunctionName(const QString& text) const;
    QString FormatKeyword(const QString& text) const;
    int Index() const;
    void Assign(const TQBCollectionItem& source) { Parser = source.Parser; }

    TQBSelectParser* Parser = nullptr;
    TQBCollection* Collection = nullptr;
};

/// An owning list of items that share a parser.
class TQBCollection {
public:
    using TFactory = std::function<std::unique_ptr<TQBCollectionItem>()>;

    explicit TQBCollection(TFactory factory) : m_factory(std::move(factory)) {}
    virtual ~TQBCollection();
    TQBCollection(const TQBCollection&) = delete;
    TQBCollection& operator=(const TQBCollection&) = delete;

    virtual void SetParser(TQBSelectParser* parser);
    virtual bool SameName(const QString& a, const QString& b) const;
    QString FormatFunctionName(const QString& text) const;
    QString FormatKeyword(const QString& text) const;
    QString QuoteIdent(const QString& text) const;

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TQBCollectionItem* Item(int index) const { return m_items[size_t(index)].get(); }
    TQBCollectionItem* AddItem() { return InsertItem(Count()); }
    TQBCollectionItem* InsertItem(int index);
    virtual void Delete(int index);
    virtual void Clear();
    int IndexOf(const TQBCollectionItem* item) const;
    /// Moves the item out of the list and gives it to the caller.
    std::unique_ptr<TQBCollectionItem> Take(int index);
    /// Puts an item that another list gave up at the index.
    void Put(int index, std::unique_ptr<TQBCollectionItem> item);
    /// Moves every item of the other list to the end of this one.
    void MoveAllFrom(TQBCollection& source);

    TQBSelectParser* Parser = nullptr;

protected:
    /// Called after an item has joined the list.
    virtual void Added(TQBCollectionItem* /*item*/) {}
    std::vector<std::unique_ptr<TQBCollectionItem>> m_items;
    TFactory m_factory;
};

class TQBFunctionDefs;

/// One expression: a column reference, a literal, a parameter, a function call or any other text.
class TQBFunctionDef : public TQBCollectionItem {
public:
    TQBFunctionDef();
    ~TQBFunctionDef() override;

    virtual QString GetName() const { return Name; }
    virtual QString GetSQL() const;
    virtual void SetName(const QString& text) { Name = text; }
    virtual void SetKind(TQBItemKind kind) { Kind = kind; }
    virtual void Clear();
    void SetParser(TQBSelectParser* parser) override;
    void Assign(const TQBFunctionDef& source);

    bool IsSubquery = false;
    QString Name;
    std::unique_ptr<TQBFunctionDefs> Args;
    TQBItemKind Kind = qikNone;
    bool OuterJoinSign = false;
    /// The column was written without a qualifier, and is written back so.
    bool Unqualified = false;
    TQBSelectParser* SubqueryParser = nullptr;
};

/// A list of expressions: the arguments of a call, or the right-hand operands of a condition.
class TQBFunctionDefs : public TQBCollection {
public:
    explicit TQBFunctionDefs(TQBCollectionItem* owner, TFactory factory = nullptr);

    virtual QString GetSQL() const;
    virtual QString GetSubquerySQL() const;
    TQBFunctionDef* Items(int index) const { return static_cast<TQBFunctionDef*>(Item(index)); }
    TQBFunctionDef* Add() { return static_cast<TQBFunctionDef*>(AddItem()); }
    void Assign(const TQBFunctionDefs& source);
    void Clear() override;

    QString FunctionWord;
    TQBCollectionItem* Owner = nullptr;
    bool IsSubquery = false;
    TQBSelectParser* SubqueryParser = nullptr;
};

/// One column of a table: an output column of a SELECT, a column of an INSERT or UPDATE, or a procedure parameter.
class TQBFieldDef : public TQBFunctionDef {
public:
    TQBFieldDef();
    ~TQBFieldDef() override;

    QString GetName() const override;
    QString GetSQL() const override;
    void SetName(const QString& text) override;
    void SetKind(TQBItemKind kind) override;
    void Clear() override;
    void SetParser(TQBSelectParser* parser) override;
    virtual QString MakeUniqueAlias(const QString& base, bool force) const;
    void Assign(const TQBFieldDef& source);

    const QString& GetAlias() const { return m_alias; }
    void SetAlias(const QString& alias);
    QString GetTableAlias() const;
    QString QuoteAlias(const QString& text) const;
    QString GetSQLNoAlias() const;
    int GetOrder() const { return m_order; }
    void SetOrder(int order);
    bool IsParameter() const { return ParamType == TParamType::ptInput || ParamType == TParamType::ptInputOutput; }
    TQBTableDef* Table() const;
    TQBTableDefs* TableList() const;

    TParamType ParamType = TParamType::ptOutput;
    TFieldType DataType = TFieldType::ftUnknown;
    QVariant Value;
    QString ValueText;
    bool IsCase = false;
    std::unique_ptr<TQBCriterias> WhenList;
    std::unique_ptr<TQBFunctionDefs> ThenList;

private:
    friend class TQBTableDefs;
    friend class TQBFieldDefs;
    friend class TQBTableDef;
    QString m_alias;
    int m_order = 0;
};

/// The columns of one table; its owner is the TQBTableDef.
class TQBFieldDefs : public TQBFunctionDefs {
public:
    explicit TQBFieldDefs(TQBCollectionItem* owner);

    QString GetSQL() const override;
    TQBFieldDef* Items(int index) const { return static_cast<TQBFieldDef*>(Item(index)); }
    TQBFieldDef* Add() { return static_cast<TQBFieldDef*>(AddItem()); }
    TQBFieldDef* Insert(int index) { return static_cast<TQBFieldDef*>(InsertItem(index)); }
    void Delete(int index) override;
    void Clear() override;
    TQBFieldDef* FindByAlias(const QString& text) const;
    TQBFieldDef* FindByName(const QString& text) const;
    void Assign(const TQBFieldDefs& source);

protected:
    void Added(TQBCollectionItem* item) override;
};

/// One table, view, derived table or procedure of the FROM clause, or the target table of INSERT, UPDATE and DELETE.
class TQBTableDef : public TQBCollectionItem {
public:
    TQBTableDef();
    ~TQBTableDef() override;

    virtual QString GetSQL() const;
    virtual QString GetParamsSQL() const;
    void SetParser(TQBSelectParser* parser) override;
    void Assign(const TQBTableDef& source);

    void SetName(const QString& text);
    void SetAlias(const QString& text);
    bool IsEmpty() const { return Name.trimmed().isEmpty() && Alias.trimmed().isEmpty(); }
    QString QuoteAlias(const QString& text) const;
    QString GetSuffix() const;
    void SetSuffix(const QStringList& lines) { SuffixLines = lines; }
    /// The alias, or the name when there is no alias.
    QString Reference() const { return Alias.isEmpty() ? Name : Alias; }
    /// Moves the columns of the placeholder table that the field names hold into this table.
    void AdoptFields(const QStringList& fieldNames);

    QString Alias;
    std::unique_ptr<TQBFieldDefs> Fields;
    QString Name;
    /// 0 a table or view, 1 a procedure or table function whose Fields are its parameters.
    quint8 Kind = 0;
    /// The table is a derived table, whose query is the builder page of its alias.
    bool IsDerived = false;
    QStringList SuffixLines;
};

/// The tables of one query, in FROM order.
class TQBTableDefs : public TQBCollection {
public:
    TQBTableDefs();
    ~TQBTableDefs() override;

    virtual QString GetSQL() const;
    virtual void AddJoinText(QString& text, const QString& tableText, const QString& joinWords,
                             const QString& conditions) const;

    TQBTableDef* Items(int index) const { return static_cast<TQBTableDef*>(Item(index)); }
    TQBTableDef* Add() { return static_cast<TQBTableDef*>(AddItem()); }
    /// Removes a table from the query, with the columns, orders and conditions that refer to it.
    void Delete(int index) override;
    void Clear() override;
    /// Moves a table to an earlier place, keeping the alias index.
    void MoveEarlier(int from, int to);
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

    TQBTableDef* FindByAlias(const QString& text) const;
    TQBTableDef* FindByName(const QString& text) const;
    /// The table without name and alias that holds the columns whose table is not known; made when missing.
    TQBTableDef* Placeholder(bool create);
    int FieldCount() const { return m_fieldCount; }
    TQBFieldDef* FieldByOrder(int order) const;
    /// All columns of all tables by their Order.
    std::vector<TQBFieldDef*> FieldsByOrder() const;
    QString UniqueAlias(const QString& base, bool force) const;
    bool AliasExists(const QString& text) const;
    void EnsureUniqueAliases();
    void RemoveDanglingJoins();
    void TableAliasChanged(TQBTableDef* table, const QString& newAlias);
    /// Tells the list that a table's alias changes.
    void TableAliasChanging(const TQBTableDef* table, const QString& oldAlias, const QString& newAlias);
    bool HasProcedure() const;

private:
    friend class TQBFieldDef;
    friend class TQBFieldDefs;
    friend class TQBTableDef;
    static QString AliasKey(const QString& alias);
    void FieldAdded(TQBFieldDef* field);
    void FieldRemoved(TQBFieldDef* field);
    void AliasChanged(TQBFieldDef* field, const QString& oldAlias);
    QString JoinTreeSQL(const std::vector<TQBTableDef*>& group) const;
    void Added(TQBCollectionItem* item) override;
    void IndexTable(TQBTableDef* table) const;

    int m_fieldCount = 0;
    /// The first table of each alias, by its key; rebuilt when tables or aliases changed.
    mutable QHash<QString, TQBTableDef*> m_tableIndex;
    /// The same by the alias without its schema, for the dialects that match such references.
    mutable QHash<QString, TQBTableDef*> m_shortIndex;
    mutable bool m_tableIndexStale = true;
    /// The tables from the first that the index holds; those added after it are indexed when a lookup comes.
    mutable int m_indexedCount = 0;
    int m_updating = 0;
    bool m_clearing = false;
    QMultiHash<QString, TQBFieldDef*> m_aliases;
    /// For each base of UniqueAlias the number it gave last; the numbers below it are taken while no alias went.
    mutable QHash<QString, int> m_aliasNumbers;
};

/// One comparison between a column of one table and a column of another.
class TQBJoinDef : public TQBCollectionItem {
public:
    virtual QString GetSQL() const;
    void Assign(const TQBJoinDef& source);
    void SetLeftTableRef(const QString& text);
    void SetRightTableRef(const QString& text);
    /// Resolves the table references; throws when one names no table of the query.
    void Bind();
    /// The text of one operand as the generic join condition writes it.
    QString OperandSQL(bool left) const;

    QString Operator = QStringLiteral("=");
    TQBJoinKind JoinKind = qjkInner;
    QString LeftTableRef;
    QString RightTableRef;
    QString LeftField;
    QString RightField;
    TQBTableDef* LeftTable = nullptr;
    TQBTableDef* RightTable = nullptr;
    QString MasterRef;
    TQBTableDef* MasterTable = nullptr;
    bool Added = false;
    bool DedupSkip = false;
    bool DedupKeep = false;
    bool Extra = false;
    bool FieldsAsText = false;
    bool Reversed = false;
    QString LeftSuffix;
    QString RightSuffix;
    bool LeftIsExpression = false;
    bool RightIsExpression = false;
};

/// The join conditions of one query.
class TQBJoinDefs : public TQBCollection {
public:
    explicit TQBJoinDefs(TQBSelectParser* parser, TFactory factory = nullptr);

    TQBJoinDef* Items(int index) const { return static_cast<TQBJoinDef*>(Item(index)); }
    TQBJoinDef* Add();
    void BindAll();
    void DeleteForTable(const QString& alias);
    int IndexOfTable(const QString& alias) const;
    TQBJoinDef* Find(const QString& leftRef, const QString& leftField, const QString& rightRef,
                     const QString& rightField) const;
    void RemoveDuplicates(TQBJoinDef* join);
    void Assign(const TQBJoinDefs& source);
};

/// Every CR LF and line feed a blank, runs of blanks one blank, no trailing blank; texts in quotes stay as they are.
QString NormalizeText(const QString& text, QChar identQuote = u'"');

/// Whether a text holds a call of one of the words, such as SUM( or COUNT ( outside quotes.
bool HoldsCallOf(const QString& text, const QStringList& words);

/// Whether a text, trimmed, holds one of + - * / | , ( and so is an expression rather than a name.
bool HasOperatorChar(const QString& text);

} // namespace quillon
