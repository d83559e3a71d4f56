/*
 * Holds the model of a query as nested collections and writes it back as SQL. A table owns its
 * fields, a field its arguments, and each item reaches the shared parser through itself or its
 * collection. Adding an item sets its owner first and then calls Added, where the table list
 * numbers the fields across all tables and records their aliases. Removing a field has to undo
 * this before the field is destroyed. GetSQL works from the outside in: each item asks its nested
 * lists for their text and climbs back through the owners to find the qualifier of a column.
 */
#include "querybuilder/model/query_model.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "querybuilder/model/select_parser.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <optional>

#include <algorithm>

namespace quillon {

namespace {

// Removes each double quote, not just an enclosing pair, so that "A"."B" becomes A.B.
QString WithoutQuotes(QString text)
{
    text.remove(u'"');
    return text;
}

// Cuts at the first period: A.B.C gives B.C, and text without a period comes back whole.
QString AfterPeriod(const QString& text)
{
    const qsizetype period = text.indexOf(u'.');
    return period < 0 ? text : text.mid(period + 1);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Text helpers

QString NormalizeText(const QString& text, QChar identQuote)
{
    // Folds line breaks and runs of blanks into one blank, but leaves quoted text as it is. A
    // doubled quote inside a literal closes and at once reopens it, which keeps the content
    // intact.
    QString result;
    result.reserve(text.size());
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (!quote.isNull()) {
            result += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == identQuote) {
            quote = c;
            result += c;
            continue;
        }
        if (c == u'\r' || c == u'\n')
            c = u' ';
        // Drops a blank at the start or after another one; since line breaks have just become
        // blanks, a break followed by an indent also shrinks to one blank.
        if (c == u' ' && (result.isEmpty() || result.back() == u' '))
            continue;
        result += c;
    }
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

bool HoldsCallOf(const QString& text, const QStringList& words)
{
    // Finds a word of the list that is followed by a bracket, with or without blanks between them,
    // outside quotes. For SUM the text SUM (X) matches, while MYSUM(X) and 'SUM(' do not.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // A word can start only at a letter with no letter, digit or underscore before it,
        // otherwise the tail of a longer name would match.
        if (!c.isLetter() || (i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == u'_')))
            continue;
        qsizetype end = i;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_' || text[end] == u'$'))
            ++end;
        qsizetype next = end;
        while (next < text.size() && text[next] == u' ')
            ++next;
        if (next < text.size() && text[next] == u'(') {
            const QStringView word = QStringView(text).mid(i, end - i);
            if (std::any_of(words.begin(), words.end(),
                            [word](const QString& w) { return word.compare(w, Qt::CaseInsensitive) == 0; }))
                return true;
        }
        // The loop adds one, so it goes on with the character right after the word.
        i = end - 1;
    }
    return false;
}

bool HasOperatorChar(const QString& text)
{
    // Looks at the characters alone and does not regard quotes, so a minus inside a string literal
    // counts too.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return QStringView(QStringLiteral("+-*/|,(")).contains(c);
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBCollectionItem, TQBCollection

TQBSelectParser* TQBCollectionItem::GetParser() const
{
    // A parser set on the item itself goes before that of its collection; a detached item without
    // either gives null, which the callers below test.
    return Parser ? Parser : Collection ? Collection->Parser : nullptr;
}

QString TQBCollectionItem::QuoteIdent(const QString& text) const
{
    const TQBSelectParser* parser = GetParser();
    return parser ? parser->Scanner->QuoteName(text) : text;
}

// Without a collection there are no rules for case and quotes, so the texts have to be equal.
bool TQBCollectionItem::SameName(const QString& a, const QString& b) const
{
    return Collection ? Collection->SameName(a, b) : a == b;
}

QString TQBCollectionItem::FormatFunctionName(const QString& text) const
{
    const TQBSelectParser* parser = GetParser();
    return parser ? parser->FormatFunctionName(text) : text;
}

QString TQBCollectionItem::FormatKeyword(const QString& text) const
{
    const TQBSelectParser* parser = GetParser();
    return parser ? parser->FormatKeyword(text) : text;
}

int TQBCollectionItem::Index() const
{
    return Collection ? Collection->IndexOf(this) : -1;
}

TQBCollection::~TQBCollection() = default;

void TQBCollection::SetParser(TQBSelectParser* parser)
{
    Parser = parser;
    for (const auto& item : m_items)
        item->SetParser(parser);
}

// Equal text is the same name; text that differs only in case is too, if the parser ignores case.
// Without a parser names count as case-sensitive.
bool TQBCollection::SameName(const QString& a, const QString& b) const
{
    if (a == b)
        return true;
    const bool exact = !Parser || Parser->GetCaseSensitiveNames();
    if (!exact && a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    // With a quote on either side the quotes are dropped and case counts: "Id" is the same as Id,
    // but not the same as ID.
    if (!a.contains(u'"') && !b.contains(u'"'))
        return false;
    return WithoutQuotes(a) == WithoutQuotes(b);
}

QString TQBCollection::FormatFunctionName(const QString& text) const
{
    return Parser ? Parser->FormatFunctionName(text) : text;
}

QString TQBCollection::FormatKeyword(const QString& text) const
{
    return Parser ? Parser->FormatKeyword(text) : text;
}

QString TQBCollection::QuoteIdent(const QString& text) const
{
    return Parser ? Parser->Scanner->QuoteName(text) : text;
}

// Any index is accepted, as it is clamped to the list. The pointer returned stays valid when the
// list grows, because the items are held by pointer.
TQBCollectionItem* TQBCollection::InsertItem(int index)
{
    std::unique_ptr<TQBCollectionItem> item = m_factory();
    TQBCollectionItem* raw = item.get();
    raw->Collection = this;
    raw->SetParser(Parser);
    m_items.insert(m_items.begin() + std::clamp(index, 0, Count()), std::move(item));
    // Called last, because Added reads the owner and the position of the item, which have to be in
    // place.
    Added(raw);
    return raw;
}

// The index has to be valid. No bookkeeping happens here; field and table lists have their own
// Delete for that.
void TQBCollection::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
}

void TQBCollection::Clear()
{
    m_items.clear();
}

int TQBCollection::IndexOf(const TQBCollectionItem* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item)
            return int(i);
    }
    return -1;
}

// Hands the item over to the caller without adjusting any counts or indexes, so a caller such as
// AdoptFields has to settle them itself.
std::unique_ptr<TQBCollectionItem> TQBCollection::Take(int index)
{
    std::unique_ptr<TQBCollectionItem> item = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    return item;
}

// Takes ownership of the item and runs Added as for a new one. Unlike InsertItem it leaves the
// item's parser as it is.
void TQBCollection::Put(int index, std::unique_ptr<TQBCollectionItem> item)
{
    TQBCollectionItem* raw = item.get();
    raw->Collection = this;
    m_items.insert(m_items.begin() + std::clamp(index, 0, Count()), std::move(item));
    Added(raw);
}

// Appends the items of the other list and gives each the owner and parser of this one. Added runs
// after each append, since it may read Count.
void TQBCollection::MoveAllFrom(TQBCollection& source)
{
    m_items.reserve(m_items.size() + source.m_items.size());
    for (auto& item : source.m_items) {
        TQBCollectionItem* raw = item.get();
        raw->Collection = this;
        raw->SetParser(Parser);
        m_items.push_back(std::move(item));
        Added(raw);
    }
    // After the moves the source holds null pointers, so it has to be emptied before anybody walks
    // it.
    source.m_items.clear();
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBFunctionDef, TQBFunctionDefs

TQBFunctionDef::TQBFunctionDef() : Args(std::make_unique<TQBFunctionDefs>(this)) {}

TQBFunctionDef::~TQBFunctionDef() = default;

void TQBFunctionDef::Clear()
{
    Name.clear();
    Kind = qikNone;
    Args->Clear();
}

void TQBFunctionDef::SetParser(TQBSelectParser* parser)
{
    TQBCollectionItem::SetParser(parser);
    // The arguments have a parser of their own to pass on to items added later, so it has to
    // change along with that of the item.
    Args->SetParser(parser);
}

// The arguments are copied item by item, but SubqueryParser is copied as a pointer, so both items
// refer to the same page.
void TQBFunctionDef::Assign(const TQBFunctionDef& source)
{
    TQBCollectionItem::Assign(source);
    Args->Assign(*source.Args);
    Kind = source.Kind;
    Name = source.Name;
    OuterJoinSign = source.OuterJoinSign;
    Unqualified = source.Unqualified;
    IsSubquery = source.IsSubquery;
    SubqueryParser = source.SubqueryParser;
}

// Tries the forms in a fixed order: nothing for an empty name, then a subquery, a call with
// arguments, and last a form that depends on Kind.
QString TQBFunctionDef::GetSQL() const
{
    if (GetName().trimmed().isEmpty())
        return {};
    const TQBSelectParser* parser = GetParser();
    if (IsSubquery && SubqueryParser && !SubqueryParser->PageDeleted && parser) {
        const QString text = parser->SubqueryText(SubqueryParser);
        // An empty page gives no text at all instead of a pair of empty brackets.
        return text.isEmpty() ? QString() : u'(' + text + u')';
    }
    if (!Args->IsEmpty())
        return FormatFunctionName(Name) % u'(' % Args->GetSQL() % u')';
    switch (Kind) {
    case qikFunction:
        return FormatFunctionName(Name) + (parser && !parser->EmptyParensForFunctions() ? QString() : u"()"_qs);
    case qikField: {
        const QString column = Name == QStringLiteral("*") ? Name : QuoteIdent(Name);
        // A column that is marked as unqualified or brings its own qualifier gets no second one.
        if (Unqualified || (parser && !parser->Scanner->SplitQualifier(Name).first.isEmpty()))
            return column;
        // The table that owns the column, found through the lists of arguments.
        const TQBCollectionItem* item = this;
        const TQBTableDef* table = nullptr;
        // Climbs from list to owner until a field list leads to a table. For NAME in UPPER(NAME)
        // the list belongs to UPPER, whose own list belongs to a table with alias C, which gives
        // C.NAME. The field list is tested first, because it is a function list as well.
        while (item && !table) {
            if (const auto* fields = dynamic_cast<const TQBFieldDefs*>(item->Collection))
                table = dynamic_cast<const TQBTableDef*>(fields->Owner);
            else if (const auto* list = dynamic_cast<const TQBFunctionDefs*>(item->Collection))
                item = list->Owner;
            else
                item = nullptr;
        }
        if (!table)
            return column;
        QString qualifier = table->Alias.isEmpty() ? table->Name : table->Alias;
        if (qualifier.isEmpty())
            return column;
        // An alias equal to the table name is quoted like a name even when aliases are not quoted,
        // so that it matches what FROM writes.
        if (parser && (parser->Scanner->GetQuoteAliases() || qualifier == table->Name))
            qualifier = QuoteIdent(qualifier);
        return qualifier % u'.' % column;
    }
    case qikString:
        // The content keeps its quotes doubled as they were read, so it is enclosed without doubling again.
        return u'\'' + Name + u'\'';
    case qikParameter:
        return u':' + Name;
    default:
        return Name;
    }
}

// Owner is the item the list belongs to, the link by which GetSQL climbs to the table. Without a
// factory the list makes plain TQBFunctionDef items; TQBFieldDefs passes one for fields.
TQBFunctionDefs::TQBFunctionDefs(TQBCollectionItem* owner, TFactory factory)
    : TQBCollection(factory ? std::move(factory) : [] { return std::make_unique<TQBFunctionDef>(); }), Owner(owner)
{
}

QString TQBFunctionDefs::GetSQL() const
{
    // A list that stands for a subquery ignores its items and writes the page in brackets, behind
    // FunctionWord if there is one. A missing, deleted or empty page gives nothing.
    if (IsSubquery) {
        if (!SubqueryParser || SubqueryParser->PageDeleted || !Parser)
            return {};
        const QString text = Parser->SubqueryText(SubqueryParser);
        if (text.isEmpty())
            return {};
        const QString word = FormatFunctionName(FunctionWord);
        return (word.isEmpty() ? QString() : word + u' ') + u'(' + text + u')';
    }
    // Most lists hold one expression, which is the text itself.
    QString text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += u", ";
        text += Items(i)->GetSQL();
        if (Items(i)->OuterJoinSign)
            text += u" (+)";
    }
    return text;
}

QString TQBFunctionDefs::GetSubquerySQL() const
{
    if (!IsSubquery || !SubqueryParser || !Parser)
        return {};
    return u'(' + Parser->SubqueryText(SubqueryParser) + u')';
}

void TQBFunctionDefs::Assign(const TQBFunctionDefs& source)
{
    // The list is emptied first, so the source must not be this same list.
    Clear();
    // The parser of the source comes along. TQBFieldDef::Assign sets its own one again after
    // copying ThenList for this reason.
    Parser = source.Parser;
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
    FunctionWord = source.FunctionWord;
    IsSubquery = source.IsSubquery;
    SubqueryParser = source.SubqueryParser;
}

void TQBFunctionDefs::Clear()
{
    TQBCollection::Clear();
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBFieldDef, TQBFieldDefs

TQBFieldDef::TQBFieldDef()
    : WhenList(std::make_unique<TQBCriterias>(nullptr)), ThenList(std::make_unique<TQBFunctionDefs>(this))
{
}

TQBFieldDef::~TQBFieldDef() = default;

// Null for a field whose list does not belong to a table.
TQBTableDef* TQBFieldDef::Table() const
{
    const auto* fields = dynamic_cast<const TQBFieldDefs*>(Collection);
    return fields ? dynamic_cast<TQBTableDef*>(fields->Owner) : nullptr;
}

// Null also when the table is in no list, as with the local one that ParseTableReference fills.
// Such a field takes no part in the shared numbering and the alias index.
TQBTableDefs* TQBFieldDef::TableList() const
{
    const TQBTableDef* table = Table();
    return table ? dynamic_cast<TQBTableDefs*>(table->Collection) : nullptr;
}

QString TQBFieldDef::GetName() const
{
    // A CASE has no column name of its own, so it goes by its alias.
    return IsCase ? m_alias : Name;
}

void TQBFieldDef::SetName(const QString& text)
{
    Name = text;
}

// The new alias is stored before the call, because AliasChanged reads it from the field and gets
// the old one as an argument.
void TQBFieldDef::SetAlias(const QString& alias)
{
    if (alias == m_alias)
        return;
    const QString old = m_alias;
    m_alias = alias;
    if (TQBTableDefs* tables = TableList())
        tables->AliasChanged(this, old);
}

// An alias that differs from the name is kept. Otherwise an item that is no plain column gets a
// numbered one, such as FIELD_1, since its text cannot serve as a name.
void TQBFieldDef::SetKind(TQBItemKind kind)
{
    Kind = kind;
    const QString name = GetName();
    if (!m_alias.isEmpty() && m_alias != name && !name.isEmpty())
        return;
    if (kind != qikNone && kind != qikField)
        SetAlias(MakeUniqueAlias(QStringLiteral("FIELD_"), true));
}

void TQBFieldDef::Clear()
{
    TQBFunctionDef::Clear();
    // The name is empty by now, so the alias goes too; for a CASE GetName returns the alias
    // itself, which therefore stays.
    SetAlias(GetName());
}

void TQBFieldDef::SetParser(TQBSelectParser* parser)
{
    TQBFunctionDef::SetParser(parser);
    WhenList->SetParser(parser);
    ThenList->SetParser(parser);
}

// Without a table list there is nothing to compare with, so a forced alias is just the base with a
// 1.
QString TQBFieldDef::MakeUniqueAlias(const QString& base, bool force) const
{
    if (const TQBTableDefs* tables = TableList())
        return tables->UniqueAlias(base, force);
    return force ? base + u'1' : base;
}

void TQBFieldDef::Assign(const TQBFieldDef& source)
{
    TQBFunctionDef::Assign(source);
    // Goes through SetAlias, so that the index of the table list follows. The place in the select
    // list is not copied; the field keeps its own.
    SetAlias(source.m_alias);
    ParamType = source.ParamType;
    DataType = source.DataType;
    Value = source.Value;
    ValueText = source.ValueText;
    WhenList->Assign(*source.WhenList);
    WhenList->SetParser(GetParser());
    ThenList->Assign(*source.ThenList);
    ThenList->SetParser(GetParser());
    IsCase = source.IsCase;
}

QString TQBFieldDef::GetTableAlias() const
{
    const TQBTableDef* table = Table();
    return table ? table->Alias : QString();
}

QString TQBFieldDef::QuoteAlias(const QString& text) const
{
    const TQBSelectParser* parser = GetParser();
    return parser && parser->Scanner->GetQuoteAliases() ? QuoteIdent(text) : text;
}

QString TQBFieldDef::GetSQLNoAlias() const
{
    if (IsCase) {
        QString text = GetSQL();
        const QString as = u' ' + FormatKeyword(QStringLiteral("AS")) + u' ';
        // The text of a CASE is cut at the last AS, because an earlier one may belong to a CAST
        // inside it.
        const qsizetype end = text.lastIndexOf(as);
        if (!m_alias.isEmpty() && end > 0)
            text.truncate(end);
        return NormalizeText(text);
    }
    return TQBFunctionDef::GetSQL().trimmed();
}

// Moves the field to another place in the select list, which runs across all tables, and shifts
// the fields between. A place outside the list is ignored.
void TQBFieldDef::SetOrder(int order)
{
    TQBTableDefs* tables = TableList();
    if (!tables) {
        m_order = Index();
        return;
    }
    if (order < 0 || order >= tables->FieldCount() || order == m_order)
        return;
    // Moving from 1 to 3 turns the fields at 2 and 3 into 1 and 2; moving from 3 to 1 turns those
    // at 1 and 2 into 2 and 3. So each place stays taken exactly once.
    for (TQBFieldDef* other : tables->FieldsByOrder()) {
        if (other == this)
            continue;
        if (order > m_order && other->m_order > m_order && other->m_order <= order)
            --other->m_order;
        else if (order < m_order && other->m_order >= order && other->m_order < m_order)
            ++other->m_order;
    }
    // Set after the loop, which compares with the old place.
    m_order = order;
}

// The text depends on the statement: a bare column for an INSERT, an assignment for an UPDATE,
// nothing for a DELETE, and the expression with its alias for a SELECT.
QString TQBFieldDef::GetSQL() const
{
    const TQBSelectParser* parser = GetParser();
    const QString e = TQBFunctionDef::GetSQL().trimmed();
    if (parser && parser->StatementKind != qskSelect) {
        if (Name.trimmed().isEmpty())
            return {};
        switch (parser->StatementKind) {
        case qskInsert:
            return QuoteIdent(Name);
        case qskUpdate:
            // An empty ValueText stands for NULL, as ParseDmlColumnList stores it.
            return QuoteIdent(Name) + QStringLiteral(" = ")
                   + (ValueText.isEmpty() ? FormatKeyword(QStringLiteral("NULL")) : ValueText);
        default:
            return {};
        }
    }
    // Built only for a field that has an alias to write.
    const auto as = [this]() -> QString { return u' ' % FormatKeyword(QStringLiteral("AS")) % u' '; };
    if (IsCase) {
        QString text = FormatKeyword(QStringLiteral("CASE")) + u' ' + e;
        // Conditions and results belong together by position. An entry whose condition is empty is
        // written as the ELSE branch.
        for (int i = 0; i < WhenList->Count(); ++i) {
            const QString condition = WhenList->Items(i)->GetSQL();
            text += CrLf + QStringLiteral("    ");
            if (!condition.isEmpty())
                text += FormatKeyword(QStringLiteral("WHEN")) + u' ' + condition + u' ' + QStringLiteral("     ")
                        + FormatKeyword(QStringLiteral("THEN")) + u' ';
            else
                text += FormatKeyword(QStringLiteral("ELSE")) + u' ';
            if (i < ThenList->Count())
                text += ThenList->Items(i)->GetSQL();
        }
        text += CrLf + QStringLiteral("  ") + FormatKeyword(QStringLiteral("END"));
        if (!m_alias.isEmpty())
            text += as() + QuoteAlias(m_alias);
        return text;
    }
    if (e.isEmpty())
        return {};
    const Qt::CaseSensitivity sensitivity =
        parser && parser->GetCaseSensitiveNames() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The alias is written only where it differs from the name, so NAME AS NAME is shortened to
    // NAME; case counts only if the parser's names are case-sensitive.
    if (!m_alias.isEmpty() && m_alias.compare(GetName(), sensitivity) != 0)
        return e % as() % QuoteAlias(m_alias);
    if (m_alias.isEmpty() && parser && parser->IsSubqueryPage() && Kind == qikField && Name != QStringLiteral("*")) {
        // A subquery's columns need names, so that the query around it can refer to them.
        auto* self = const_cast<TQBFieldDef*>(this);
        // Writing the text changes the field here, and later calls find the alias set. If ID is
        // free, the alias equals the name and nothing is added; if ID is taken, the column becomes
        // ID AS ID1.
        self->SetAlias(MakeUniqueAlias(GetName(), false));
        if (m_alias.compare(GetName(), sensitivity) != 0)
            return e + as() + QuoteAlias(m_alias);
    }
    return e;
}

TQBFieldDefs::TQBFieldDefs(TQBCollectionItem* owner)
    : TQBFunctionDefs(owner, [] { return std::make_unique<TQBFieldDef>(); })
{
}

// A field in a table of the list is numbered across all tables; elsewhere its number is its place
// in its own list.
void TQBFieldDefs::Added(TQBCollectionItem* item)
{
    auto* field = static_cast<TQBFieldDef*>(item);
    const auto* table = dynamic_cast<const TQBTableDef*>(Owner);
    if (auto* tables = table ? dynamic_cast<TQBTableDefs*>(table->Collection) : nullptr)
        tables->FieldAdded(field);
    else
        field->m_order = Count() - 1;
}

// Also drops the ORDER BY entry that names the field by its alias, which would otherwise refer to
// nothing.
void TQBFieldDefs::Delete(int index)
{
    TQBFieldDef* field = Items(index);
    if (TQBTableDefs* tables = field->TableList()) {
        // Has to run while the field still exists, since it reads the field's number and alias.
        tables->FieldRemoved(field);
        if (TQBSelectParser* parser = tables->Parser) {
            const int entry = parser->OrderBy->IndexOf(field->GetAlias());
            if (!field->GetAlias().isEmpty() && entry >= 0)
                parser->OrderBy->Delete(entry);
        }
    } else {
        // Outside a table list the later fields move up by one place here.
        for (int i = index + 1; i < Count(); ++i)
            Items(i)->m_order = std::max(0, Items(i)->m_order - 1);
    }
    TQBCollection::Delete(index);
}

void TQBFieldDefs::Clear()
{
    // Deletes one by one, so that each field leaves the numbering, the alias index and the ORDER
    // BY list.
    while (!IsEmpty())
        Delete(Count() - 1);
}

QString TQBFieldDefs::GetSQL() const
{
    QStringList parts;
    for (int i = 0; i < Count(); ++i) {
        const TQBFieldDef* field = Items(i);
        // Parameters share the field list of a procedure, but GetParamsSQL writes them behind its
        // name, so the select list passes over them.
        if (field->GetName().trimmed().isEmpty() || field->IsParameter())
            continue;
        const QString text = field->GetSQL();
        if (!text.isEmpty())
            parts += QStringLiteral("  ") + text;
    }
    return parts.join(QStringLiteral(",") + CrLf);
}

TQBFieldDef* TQBFieldDefs::FindByAlias(const QString& text) const
{
    // Goes through the list in order, so the first field wins when several have the same alias.
    for (int i = 0; i < Count(); ++i) {
        if (SameName(Items(i)->GetAlias(), text))
            return Items(i);
    }
    return nullptr;
}

TQBFieldDef* TQBFieldDefs::FindByName(const QString& text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (SameName(Items(i)->GetName(), text))
            return Items(i);
    }
    return nullptr;
}

void TQBFieldDefs::Assign(const TQBFieldDefs& source)
{
    // Unlike TQBFunctionDefs::Assign this keeps the list's own parser. The source has to be
    // another list, because this one is emptied first.
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
    FunctionWord = source.FunctionWord;
    IsSubquery = source.IsSubquery;
    SubqueryParser = source.SubqueryParser;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBTableDef

TQBTableDef::TQBTableDef() : Fields(std::make_unique<TQBFieldDefs>(this)) {}

TQBTableDef::~TQBTableDef() = default;

void TQBTableDef::SetParser(TQBSelectParser* parser)
{
    TQBCollectionItem::SetParser(parser);
    Fields->SetParser(parser);
}

void TQBTableDef::Assign(const TQBTableDef& source)
{
    TQBCollectionItem::Assign(source);
    // Alias and Name are set directly, without telling the index of the table list. MergeTable
    // does this on a table it has just appended, which FindByAlias indexes at its next call.
    Alias = source.Alias;
    Name = source.Name;
    Kind = source.Kind;
    IsDerived = source.IsDerived;
    SuffixLines = source.SuffixLines;
    Fields->Assign(*source.Fields);
    Fields->SetParser(GetParser());
}

void TQBTableDef::SetName(const QString& text)
{
    if (text == Name)
        return;
    // An alias that merely repeats the name, or is empty, follows the new name; one chosen
    // separately stays. The index is told before the change, as it needs the old alias.
    if (Alias == Name || Alias.isEmpty()) {
        if (auto* tables = dynamic_cast<TQBTableDefs*>(Collection))
            tables->TableAliasChanging(this, Alias, text);
        Alias = text;
    }
    Name = text;
}

// Carries the new alias into the joins, the ORDER BY entries and the index, in each case before
// Alias itself changes, because the old value is what they are compared with.
void TQBTableDef::SetAlias(const QString& text)
{
    if (text == Alias)
        return;
    if (auto* tables = dynamic_cast<TQBTableDefs*>(Collection))
        tables->TableAliasChanged(this, text);
    if (TQBSelectParser* parser = GetParser(); parser && !Alias.isEmpty()) {
        TQBOrderByItems& orders = *parser->OrderBy;
        const auto* tables = dynamic_cast<TQBTableDefs*>(Collection);
        // Whether another table has the same alias, asked only when an order names it.
        std::optional<bool> shared;
        // If another table has the old alias too, an entry such as A.NAME may mean that table, so
        // it is left alone. Otherwise a change from A to B turns it into B.NAME.
        const auto isShared = [&] {
            for (int i = 0; tables && i < tables->Count(); ++i) {
                if (tables->Items(i) != this && tables->SameName(tables->Items(i)->Alias, Alias))
                    return true;
            }
            return false;
        };
        for (QString& entry : orders.Entries) {
            const auto [qualifier, column] = parser->Scanner->SplitQualifier(entry);
            if (column.isEmpty() || !SameName(qualifier, Alias))
                continue;
            if (!shared)
                shared = isShared();
            if (*shared)
                continue;
            // An alias taken away leaves the table named by its name.
            entry = (text.isEmpty() ? Name : QuoteAlias(text)) + u'.' + column;
        }
    }
    if (auto* tables = dynamic_cast<TQBTableDefs*>(Collection))
        tables->TableAliasChanging(this, Alias, text);
    Alias = text;
}

QString TQBTableDef::QuoteAlias(const QString& text) const
{
    const TQBSelectParser* parser = GetParser();
    return parser && parser->Scanner->GetQuoteAliases() ? QuoteIdent(text) : text;
}

QString TQBTableDef::GetSuffix() const
{
    QString text = SuffixLines.join(CrLf);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Writes the arguments of a procedure from Value, as ParseProcedureParams has set it: a named
// parameter, NULL or a literal in the form its data type asks for.
QString TQBTableDef::GetParamsSQL() const
{
    const TQBSelectParser* parser = GetParser();
    QStringList values;
    for (int i = 0; i < Fields->Count(); ++i) {
        const TQBFieldDef* field = Fields->Items(i);
        if (!field->IsParameter())
            continue;
        const QVariant& value = field->Value;
        const auto quote = [parser](const QString& text) {
            return parser ? parser->Scanner->QuoteString(text) : QuoteStringLiteral(text);
        };
        // Has to come before the test for null, because an invalid variant counts as null too, and
        // a named parameter would be written as NULL.
        if (!value.isValid()) {
            values += u':' + field->GetName();
        } else if (value.isNull()) {
            values += FormatKeyword(QStringLiteral("NULL"));
        } else {
            switch (FamilyOf(field->DataType)) {
            case FieldFamily::Boolean:
                values += parser ? parser->Scanner->GetBooleanText(value.toBool()) : value.toString();
                break;
            case FieldFamily::Text:
            case FieldFamily::Memo:
            case FieldFamily::Bytes:
            case FieldFamily::Blob:
                values += quote(value.toString());
                break;
            case FieldFamily::DateTime:
                values += quote(value.toString());
                break;
            default:
                values += value.toString();
            }
        }
    }
    // Without arguments the empty brackets are left out only if a parser says that a procedure
    // does not need them.
    if (values.isEmpty())
        return parser && !parser->ProcedureNeedsBrackets() ? QString() : u"()"_qs;
    return u'(' + values.join(QStringLiteral(", ")) + u')';
}

QString TQBTableDef::GetSQL() const
{
    const TQBSelectParser* parser = GetParser();
    QString text;
    if (IsDerived && parser && parser->Builder) {
        // A derived table is its page's text as the page writes it, line breaks and all.
        if (const TQBSelectParser* page = parser->Builder->DerivedPage(*parser, Alias))
            text = u'(' + parser->Builder->PageSQL(*page) + u')';
    }
    // Also reached by a derived table when the builder has no page for its alias; its name is
    // written then.
    if (text.isEmpty()) {
        text = QuoteIdent(Name);
        if (Kind == 1)
            text += GetParamsSQL();
    }
    // A derived table has the same name and alias, so the comparison alone would drop the alias it
    // needs.
    if ((!Alias.isEmpty() && Alias != Name) || IsDerived)
        text += (parser ? parser->FormatKeyword(parser->GetAliasSeparator()) : u" "_qs) + QuoteAlias(Alias);
    const QString suffix = GetSuffix();
    return suffix.isEmpty() ? text : text + u' ' + suffix;
}

// Takes over from the placeholder the columns whose names this table is known to have. Calls and
// other expressions stay where they are.
void TQBTableDef::AdoptFields(const QStringList& fieldNames)
{
    auto* tables = dynamic_cast<TQBTableDefs*>(Collection);
    TQBTableDef* placeholder = tables ? tables->Placeholder(false) : nullptr;
    if (!placeholder || placeholder == this)
        return;
    // Runs backwards, since Take removes entries from the list it walks.
    for (int i = placeholder->Fields->Count() - 1; i >= 0; --i) {
        TQBFieldDef* field = placeholder->Fields->Items(i);
        if ((field->Kind != qikNone && field->Kind != qikField)
            || !std::any_of(fieldNames.begin(), fieldNames.end(),
                            [&](const QString& name) { return SameName(name, field->GetName()); }))
            continue;
        // The column goes before the first field with a higher number, so the table's fields stay
        // sorted by their place in the select list.
        int at = Fields->Count();
        for (int j = 0; j < Fields->Count(); ++j) {
            if (Fields->Items(j)->GetOrder() > field->GetOrder()) {
                at = j;
                break;
            }
        }
        // The column moves with its place in the select list.
        tables->m_aliases.remove(TQBTableDefs::AliasKey(field->GetAlias()), field);
        tables->m_aliasNumbers.clear();
        std::unique_ptr<TQBCollectionItem> item = placeholder->Fields->Take(i);
        const int order = field->GetOrder();
        // Put runs Added, which counts the field again and gives it the last number. With 5 fields
        // and place 2 the count falls to 4, Added sets place 4 and count 5, and the line after Put
        // restores place 2.
        --tables->m_fieldCount;
        Fields->Put(at, std::move(item));
        field->m_order = order;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBTableDefs

TQBTableDefs::TQBTableDefs() : TQBCollection([] { return std::make_unique<TQBTableDef>(); }) {}

TQBTableDefs::~TQBTableDefs()
{
    // Set before the items go, so that FieldRemoved does no renumbering in a list that is being
    // taken apart.
    m_clearing = true;
    m_items.clear();
}

QString TQBTableDefs::AliasKey(const QString& alias)
{
    // A coarse key for the hashes: names that differ only in case or quotes share it. A hit
    // therefore has to be confirmed with SameName.
    return UpperCase(WithoutQuotes(alias));
}

void TQBTableDefs::FieldAdded(TQBFieldDef* field)
{
    // A new field goes to the end of the select list, whichever table it is in.
    field->m_order = m_fieldCount++;
    if (!field->m_alias.isEmpty())
        m_aliases.insert(AliasKey(field->m_alias), field);
}

// Closes the gap in the numbering over all tables, so the numbers keep running from 0 without
// holes.
void TQBTableDefs::FieldRemoved(TQBFieldDef* field)
{
    if (m_clearing)
        return;
    for (int t = 0; t < Count(); ++t) {
        const TQBFieldDefs& fields = *Items(t)->Fields;
        for (int i = 0; i < fields.Count(); ++i) {
            if (fields.Items(i)->m_order > field->m_order)
                --fields.Items(i)->m_order;
        }
    }
    --m_fieldCount;
    if (!field->m_alias.isEmpty()) {
        m_aliases.remove(AliasKey(field->m_alias), field);
        // The removed alias may free a lower number, so UniqueAlias has to start counting afresh.
        m_aliasNumbers.clear();
    }
}

// Called after the field has its new alias, so the old key comes from the argument and the new one
// from the field.
void TQBTableDefs::AliasChanged(TQBFieldDef* field, const QString& oldAlias)
{
    if (!oldAlias.isEmpty()) {
        m_aliases.remove(AliasKey(oldAlias), field);
        m_aliasNumbers.clear();
    }
    if (!field->m_alias.isEmpty())
        m_aliases.insert(AliasKey(field->m_alias), field);
}

void TQBTableDefs::Added(TQBCollectionItem* item)
{
    // A table at the end is picked up by FindByAlias, which goes on from m_indexedCount. Anywhere
    // else it shifts the tables behind it, so the index has to be rebuilt.
    if (item != m_items.back().get())
        m_tableIndexStale = true;
}

// Keeps both indexes in step with a rename, one by the full alias, one by the part after the first
// period. A key held by another table stays with that table. A stale index needs no care, as it is
// rebuilt anyway.
void TQBTableDefs::TableAliasChanging(const TQBTableDef* table, const QString& oldAlias, const QString& newAlias)
{
    if (m_tableIndexStale)
        return;
    const QString oldKey = AliasKey(oldAlias);
    if (m_tableIndex.value(oldKey) == table)
        m_tableIndex.remove(oldKey);
    const QString oldShortKey = AliasKey(AfterPeriod(oldAlias));
    if (m_shortIndex.value(oldShortKey) == table)
        m_shortIndex.remove(oldShortKey);
    const QString newKey = AliasKey(newAlias);
    if (!m_tableIndex.contains(newKey))
        m_tableIndex.insert(newKey, const_cast<TQBTableDef*>(table));
    const QString newShortKey = AliasKey(AfterPeriod(newAlias));
    if (!m_shortIndex.contains(newShortKey))
        m_shortIndex.insert(newShortKey, const_cast<TQBTableDef*>(table));
}

void TQBTableDefs::Clear()
{
    // Makes the next lookup drop the index, whose pointers lead to the tables destroyed here.
    m_tableIndexStale = true;
    m_clearing = true;
    m_items.clear();
    m_clearing = false;
    m_aliases.clear();
    m_aliasNumbers.clear();
    m_fieldCount = 0;
}

void TQBTableDefs::EndUpdate()
{
    // Only the outermost end of nested updates makes the aliases unique, and a surplus call does
    // nothing.
    if (m_updating > 0 && --m_updating == 0)
        EnsureUniqueAliases();
}

// Removes the table together with what depends on it. Its fields go first, while it is still in
// the list and their numbers can be taken out.
void TQBTableDefs::Delete(int index)
{
    TQBTableDef* table = Items(index);
    while (!table->Fields->IsEmpty())
        table->Fields->Delete(table->Fields->Count() - 1);
    const QString reference = table->Reference();
    std::unique_ptr<TQBCollectionItem> removed = Take(index);
    // Take leaves the index untouched, and RemoveDanglingJoins looks tables up by alias, so the
    // index has to be marked before that call.
    m_tableIndexStale = true;
    RemoveDanglingJoins();
    TQBSelectParser* parser = Parser;
    if (!parser || reference.isEmpty())
        return;
    // What refers to the table goes with it: a column, an order or a condition that names it as a qualifier.
    const QString qualifier = parser->Scanner->QuoteName(reference);
    const Qt::CaseSensitivity sensitivity = parser->GetCaseSensitiveNames() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Looks for the qualifier with its period outside string literals and only at the start of a
    // name. For C it finds C.ID, but not ABC.ID, as a letter stands before that C.
    const auto refersTo = [&](const QString& text) {
        QChar quote;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'\'') {
                quote = c;
                continue;
            }
            if (QStringView(text).mid(i).startsWith(qualifier + u'.', sensitivity)) {
                const QChar before = i > 0 ? text[i - 1] : QChar(u' ');
                if (!(before.isLetterOrNumber() || before == u'_' || before == u'$' || before == u'.'
                      || before == u'"'))
                    return true;
            }
            // A double quote opens quoted text only after the comparison, because the qualifier
            // may itself begin with one.
            if (c == u'"')
                quote = c;
        }
        return false;
    };
    for (int t = 0; t < Count(); ++t) {
        TQBFieldDefs& fields = *Items(t)->Fields;
        // Runs backwards, so that a deletion does not shift the fields still to be tested.
        for (int i = fields.Count() - 1; i >= 0; --i) {
            if (refersTo(fields.Items(i)->GetSQL()))
                fields.Delete(i);
        }
    }
    for (int i = parser->OrderBy->Count() - 1; i >= 0; --i) {
        if (refersTo(parser->OrderBy->Entries[i]))
            parser->OrderBy->Delete(i);
    }
    for (TQBCriterions* list :
         {static_cast<TQBCriterions*>(parser->Where.get()), static_cast<TQBCriterions*>(parser->Having.get())}) {
        for (int i = list->Count() - 1; i >= 0; --i) {
            const TQBCriterion* criterion = list->Items(i);
            // For a condition with a subquery only the left side is searched, so a qualifier
            // inside the subquery does not remove it.
            const QString text = criterion->Operands->IsSubquery ? criterion->Left->GetSQL() : criterion->GetSQL();
            if (refersTo(text))
                list->Delete(i);
        }
    }
}

// Moves one table forward and keeps the others in order: A, B, C, D from 3 to 1 gives A, D, B, C.
// The index is mended in place, which saves a rebuild for each table that FROM puts in order.
void TQBTableDefs::MoveEarlier(int from, int to)
{
    TQBTableDef* table = Items(from);
    const bool indexed = !m_tableIndexStale && to < m_indexedCount;
    const bool wasIndexed = from < m_indexedCount;
    std::rotate(m_items.begin() + to, m_items.begin() + from, m_items.begin() + from + 1);
    // With the target place behind the indexed part no indexed table has moved, and a stale index
    // is rebuilt later.
    if (!indexed)
        return;
    // The table now comes before those between its places: of a key they share, it is the first.
    for (QHash<QString, TQBTableDef*>* index : {&m_tableIndex, &m_shortIndex}) {
        const QString key = AliasKey(index == &m_tableIndex ? table->Alias : AfterPeriod(table->Alias));
        TQBTableDef* first = index->value(key);
        if (!first || (first != table && IndexOf(first) > to))
            index->insert(key, table);
    }
    // A table that was not indexed yet pushes the last indexed one out of the indexed part; that one stays indexed.
    if (!wasIndexed)
        ++m_indexedCount;
}

// The first table keeps a key, so a lookup gives the same one as a walk from the front of the
// list.
void TQBTableDefs::IndexTable(TQBTableDef* table) const
{
    const QString key = AliasKey(table->Alias);
    if (!m_tableIndex.contains(key))
        m_tableIndex.insert(key, table);
    const QString shortKey = AliasKey(AfterPeriod(table->Alias));
    if (!m_shortIndex.contains(shortKey))
        m_shortIndex.insert(shortKey, table);
}

TQBTableDef* TQBTableDefs::FindByAlias(const QString& text) const
{
    // By the indexes; one by one only when an index gives a table of another case.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The index is brought up to date on demand: dropped if stale, then extended by the tables
        // added since the last lookup.
        if (m_tableIndexStale) {
            m_tableIndex.clear();
            m_shortIndex.clear();
            m_indexedCount = 0;
            m_tableIndexStale = false;
        }
        for (; m_indexedCount < Count(); ++m_indexedCount)
            IndexTable(Items(m_indexedCount));
        TQBTableDef* candidate = m_tableIndex.value(AliasKey(text));
        if (!candidate)
            break;
        // The key ignores case, so the hit may be a table of another spelling: with case-sensitive
        // names ABC and abc share a key. The first miss causes a rebuild, the second a walk
        // through the list.
        if (candidate->Collection == this && SameName(candidate->Alias, text))
            return candidate;
        m_tableIndexStale = true;
        if (attempt == 1) {
            for (int i = 0; i < Count(); ++i) {
                if (SameName(Items(i)->Alias, text))
                    return Items(i);
            }
        }
    }
    if (!Parser || !Parser->MatchUnqualifiedAliases())
        return nullptr;
    // A reference that names no alias is tried against the aliases without their schema.
    const QString part = AfterPeriod(text);
    // If both sides have a schema, they must agree in full: S1.T does not match S2.T. A bare T
    // matches either of them.
    const auto match = [&](TQBTableDef* table) -> TQBTableDef* {
        const QString& alias = table->Alias;
        if (text.contains(u'.') && alias.contains(u'.')) {
            const bool equal =
                Parser->GetCaseSensitiveNames() ? text == alias : text.compare(alias, Qt::CaseInsensitive) == 0;
            return equal ? table : nullptr;
        }
        return table;
    };
    TQBTableDef* candidate = m_shortIndex.value(AliasKey(part));
    if (!candidate)
        return nullptr;
    if (candidate->Collection == this && SameName(AfterPeriod(candidate->Alias), part))
        return match(candidate);
    for (int i = 0; i < Count(); ++i) {
        if (SameName(AfterPeriod(Items(i)->Alias), part))
            return match(Items(i));
    }
    return nullptr;
}

TQBTableDef* TQBTableDefs::FindByName(const QString& text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (SameName(Items(i)->Name, text))
            return Items(i);
    }
    return nullptr;
}

// The placeholder is the table with neither name nor alias, which holds columns not yet assigned.
// Null is returned if there is none and none may be made.
TQBTableDef* TQBTableDefs::Placeholder(bool create)
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Alias.isEmpty() && Items(i)->Name.isEmpty())
            return Items(i);
    }
    return create ? Add() : nullptr;
}

TQBFieldDef* TQBTableDefs::FieldByOrder(int order) const
{
    for (int t = 0; t < Count(); ++t) {
        const TQBFieldDefs& fields = *Items(t)->Fields;
        for (int i = 0; i < fields.Count(); ++i) {
            if (fields.Items(i)->GetOrder() == order)
                return fields.Items(i);
        }
    }
    return nullptr;
}

std::vector<TQBFieldDef*> TQBTableDefs::FieldsByOrder() const
{
    std::vector<TQBFieldDef*> fields;
    fields.reserve(size_t(m_fieldCount));
    for (int t = 0; t < Count(); ++t) {
        const TQBFieldDefs& list = *Items(t)->Fields;
        for (int i = 0; i < list.Count(); ++i)
            fields.push_back(list.Items(i));
    }
    // Fields are gathered table by table and then sorted by their place, which restores the select
    // list as written.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TQBFieldDef* a, const TQBFieldDef* b) { return a->GetOrder() < b->GetOrder(); });
    return fields;
}

bool TQBTableDefs::AliasExists(const QString& text) const
{
    // Several fields may share a key, so each of them is compared with the rules for names.
    const auto range = m_aliases.equal_range(AliasKey(text));
    return std::any_of(range.first, range.second,
                       [&](const TQBFieldDef* field) { return SameName(field->m_alias, text); });
}

// Returns the base itself if it is free and no number is forced, otherwise the base with the first
// free number from the remembered one on.
QString TQBTableDefs::UniqueAlias(const QString& base, bool force) const
{
    const QString start = Parser && Parser->LowerCaseNames() ? base.toLower() : base;
    QString result = start;
    int number = 0;
    if (force || AliasExists(result)) {
        // Starts one below the number last given out, so that one is tried again first, as its
        // caller may not have used it. With FIELD_1 and FIELD_2 taken and nothing remembered, 1
        // and 2 fail and FIELD_3 is returned; the next call begins at 3.
        number = std::max(0, m_aliasNumbers.value(start) - 1);
        do
            result = start + QString::number(++number);
        while (AliasExists(result));
        m_aliasNumbers.insert(start, number);
    }
    return result;
}

// Gives a new alias to a field whose name is already the alias of another field in the same table.
// With ID AS CODE followed by CODE, the second field is renamed to CODE1.
void TQBTableDefs::EnsureUniqueAliases()
{
    for (int t = 0; t < Count(); ++t) {
        TQBFieldDefs& fields = *Items(t)->Fields;
        QHash<QString, TQBFieldDef*> first;
        for (int i = 0; i < fields.Count(); ++i) {
            const QString key = AliasKey(fields.Items(i)->GetAlias());
            if (!key.isEmpty() && !first.contains(key))
                first.insert(key, fields.Items(i));
        }
        for (int i = 0; i < fields.Count(); ++i) {
            TQBFieldDef* field = fields.Items(i);
            TQBFieldDef* holder = first.value(AliasKey(field->GetName()));
            if (!holder || holder == field || !SameName(holder->GetAlias(), field->GetName()))
                continue;
            field->SetAlias(field->Kind == qikField ? UniqueAlias(field->GetName(), true)
                                                    : UniqueAlias(QStringLiteral("FIELD_"), true));
            // The new alias counts for the fields that follow.
            first.insert(AliasKey(field->GetAlias()), field);
        }
    }
}

void TQBTableDefs::RemoveDanglingJoins()
{
    if (!Parser)
        return;
    TQBJoinDefs& joins = *Parser->Joins;
    // A reference may hold either an alias or a plain table name, so both are tried before a join
    // counts as dangling.
    const auto known = [this](const QString& ref) { return FindByAlias(ref) || FindByName(ref); };
    for (int i = joins.Count() - 1; i >= 0; --i) {
        if (!known(joins.Items(i)->LeftTableRef) || !known(joins.Items(i)->RightTableRef))
            joins.Delete(i);
    }
}

// Joins are matched by the table they are bound to, not by text, so a join to another table of the
// same alias keeps its reference.
void TQBTableDefs::TableAliasChanged(TQBTableDef* table, const QString& newAlias)
{
    if (!Parser)
        return;
    TQBJoinDefs& joins = *Parser->Joins;
    for (int i = 0; i < joins.Count(); ++i) {
        if (joins.Items(i)->LeftTable == table)
            joins.Items(i)->SetLeftTableRef(newAlias);
        if (joins.Items(i)->RightTable == table)
            joins.Items(i)->SetRightTableRef(newAlias);
    }
}

bool TQBTableDefs::HasProcedure() const
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Kind == 1)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBJoinDef, TQBJoinDefs

void TQBJoinDef::Assign(const TQBJoinDef& source)
{
    // The bound tables are not copied here, only their references, because the copy may belong to
    // another parser; Bind looks them up there.
    TQBCollectionItem::Assign(source);
    JoinKind = source.JoinKind;
    LeftField = source.LeftField;
    RightField = source.RightField;
    LeftTableRef = source.LeftTableRef;
    RightTableRef = source.RightTableRef;
    MasterRef = source.MasterRef;
    Operator = source.Operator;
    DedupSkip = source.DedupSkip;
    DedupKeep = source.DedupKeep;
    Extra = source.Extra;
    FieldsAsText = source.FieldsAsText;
    Reversed = source.Reversed;
    LeftSuffix = source.LeftSuffix;
    RightSuffix = source.RightSuffix;
    LeftIsExpression = source.LeftIsExpression;
    RightIsExpression = source.RightIsExpression;
}

void TQBJoinDef::SetLeftTableRef(const QString& text)
{
    // The master is one of the two sides, so it follows when the side it names is renamed.
    if (MasterRef == LeftTableRef)
        MasterRef = text;
    LeftTableRef = text;
}

void TQBJoinDef::SetRightTableRef(const QString& text)
{
    if (MasterRef == RightTableRef)
        MasterRef = text;
    RightTableRef = text;
}

// Turns the references into pointers to the tables of the parser. A reference that finds no table
// throws; an empty one is passed over, and the master is looked up by alias alone.
void TQBJoinDef::Bind()
{
    const TQBSelectParser* parser = GetParser();
    if (!parser)
        return;
    const TQBTableDefs& tables = *parser->Tables;
    const auto find = [&](const QString& ref, bool byName) {
        TQBTableDef* table = tables.FindByAlias(ref);
        if (!table && byName)
            table = tables.FindByName(ref);
        if (!table)
            throw EError(Tr("Cannot bind JOIN expression"));
        return table;
    };
    if (!LeftTableRef.isEmpty())
        LeftTable = find(LeftTableRef, true);
    if (!RightTableRef.isEmpty())
        RightTable = find(RightTableRef, true);
    if (!MasterRef.isEmpty())
        MasterTable = find(MasterRef, false);
}

QString TQBJoinDef::OperandSQL(bool left) const
{
    const bool expression = left ? LeftIsExpression : RightIsExpression;
    const QString& field = left ? LeftField : RightField;
    // An expression carries its own qualifiers and is written as it stands.
    if (expression)
        return field;
    const QString& ref = left ? LeftTableRef : RightTableRef;
    const TQBTableDef* table = left ? LeftTable : RightTable;
    const QString column = field == QStringLiteral("*") ? field : QuoteIdent(field);
    // The bound table is asked before the stored reference, so the text follows its present name.
    if (table && !table->Reference().isEmpty())
        return QuoteIdent(table->Reference()) + u'.' + column;
    if (!ref.isEmpty())
        return ref + u'.' + column;
    return FieldsAsText ? field : column;
}

QString TQBJoinDef::GetSQL() const
{
    // A join that was stored with its sides swapped is written in the order it was read, so the
    // operator still fits: B.X > A.X comes back as such, though A is the left table. Each suffix
    // moves with its side.
    const bool leftFirst = !Reversed;
    QString text = u'(' + OperandSQL(leftFirst);
    const QString& firstSuffix = leftFirst ? LeftSuffix : RightSuffix;
    const QString& secondSuffix = leftFirst ? RightSuffix : LeftSuffix;
    if (!firstSuffix.isEmpty())
        text += u' ' + firstSuffix;
    text += u' ' + Operator + u' ' + OperandSQL(!leftFirst);
    if (!secondSuffix.isEmpty())
        text += u' ' + secondSuffix;
    return text + u')';
}

TQBJoinDefs::TQBJoinDefs(TQBSelectParser* parser, TFactory factory)
    : TQBCollection(factory ? std::move(factory) : [] { return std::make_unique<TQBJoinDef>(); })
{
    // The base constructor takes only the factory, so the parser is set here, before any join is
    // added.
    Parser = parser;
}

TQBJoinDef* TQBJoinDefs::Add()
{
    auto* join = static_cast<TQBJoinDef*>(AddItem());
    join->Added = true;
    return join;
}

void TQBJoinDefs::BindAll()
{
    // The first join that cannot be bound throws, which leaves those after it unbound.
    for (int i = 0; i < Count(); ++i)
        Items(i)->Bind();
}

void TQBJoinDefs::DeleteForTable(const QString& alias)
{
    // Searches anew after each deletion, since the positions have shifted.
    for (int i = IndexOfTable(alias); i >= 0; i = IndexOfTable(alias))
        Delete(i);
}

int TQBJoinDefs::IndexOfTable(const QString& alias) const
{
    for (int i = 0; i < Count(); ++i) {
        const TQBJoinDef* join = Items(i);
        // Compares with the alias of the bound tables, and exactly, so a join that is not bound
        // yet is not found.
        if ((join->LeftTable && join->LeftTable->Alias == alias)
            || (join->RightTable && join->RightTable->Alias == alias))
            return i;
    }
    return -1;
}

// The direction counts: a join of the same columns with left and right exchanged is not found.
TQBJoinDef* TQBJoinDefs::Find(const QString& leftRef, const QString& leftField, const QString& rightRef,
                              const QString& rightField) const
{
    for (int i = 0; i < Count(); ++i) {
        const TQBJoinDef* join = Items(i);
        if (SameName(join->RightField, rightField) && SameName(join->LeftField, leftField)
            && SameName(join->LeftTableRef, leftRef) && SameName(join->RightTableRef, rightRef))
            return Items(i);
    }
    return nullptr;
}

// Deletes the other joins that share the left or the right table with this one; the join itself is
// exempt.
void TQBJoinDefs::RemoveDuplicates(TQBJoinDef* join)
{
    if (!Parser || !Parser->AllowImplicitJoinTables() || join->DedupKeep)
        return;
    const auto shares = [&](const TQBJoinDef* other) {
        return other != join
               && (SameName(other->LeftTableRef, join->LeftTableRef)
                   || SameName(other->RightTableRef, join->RightTableRef));
    };
    // It is all or nothing: one sharing join with neither flag set stops the removal before
    // anything is deleted.
    for (int i = 0; i < Count(); ++i) {
        if (shares(Items(i)) && !Items(i)->DedupSkip && !Items(i)->DedupKeep)
            return;
    }
    for (int i = Count() - 1; i >= 0; --i) {
        if (shares(Items(i)))
            Delete(i);
    }
}

void TQBJoinDefs::Assign(const TQBJoinDefs& source)
{
    // The joins are replaced by copies that belong to this list and its parser; BindAll has to
    // follow before their tables can be used.
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

} // namespace quillon
