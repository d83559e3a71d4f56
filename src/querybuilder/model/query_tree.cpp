/*
 * Keeps the pages of a query builder as one tree: the main query at the front, its union parts
 * linked in a chain, and subqueries and derived tables hanging below the page that uses them. Text
 * goes in through SetSQL, where each parser stops at a UNION and the rest is handed to a new page;
 * it comes out through GetSQL, which joins the parts again. The pages own their parsers, while
 * parsers and conditions refer to one another by plain pointers, so a page may be freed only after
 * the remaining models have dropped it. A lookup from parser to page, the page names and the child
 * counters must stay in step with the page list.
 */
#include "querybuilder/model/query_tree.h"

#include "foundation/text.h"
#include "querybuilder/model/conditions.h"

#include <QSet>

namespace quillon {

TQBQueryTree::TQBQueryTree(TParserFactory factory) : m_factory(std::move(factory))
{
    // Without a factory of its own the tree makes standard parsers. This has to be settled before
    // Clear, which already calls the factory for the first page.
    if (!m_factory)
        m_factory = [](IQBPageHost* host) { return TQBSelectParser::Create(host); };
    Clear();
}

TQBQueryTree::~TQBQueryTree()
{
    // Later pages may be referred to by earlier ones; they go first.
    while (!m_pages.empty())
        m_pages.pop_back();
}

TQBQueryTree::TPage& TQBQueryTree::NewPage(const QString& name)
{
    // The page lives on the heap, so references and pointers to it stay good when m_pages grows;
    // Parent, UnionOf, UnionNext and m_byParser all rely on that.
    auto page = std::make_unique<TPage>();
    page->Name = name;
    page->Parser = m_factory(this);
    // The script format and the error handler are taken as they stand at this moment, so both
    // should be set on the tree before pages are made.
    page->Parser->SetScriptFormat(ScriptFormat);
    if (OnParserErrorW)
        page->Parser->OnParseErrorW = OnParserErrorW;
    TPage& result = *page;
    m_byParser.insert(page->Parser.get(), page.get());
    m_pages.push_back(std::move(page));
    return result;
}

void TQBQueryTree::Clear()
{
    while (!m_pages.empty())
        m_pages.pop_back();
    m_byParser.clear();
    // The tree is never left without a page: Clear makes "Query 1" at once and counts it as the
    // first root. The front page is the main query, which other methods read without checking for
    // an empty list.
    m_roots = 1;
    NewPage(QStringLiteral("Query 1"));
}

// Uses up a number with each call, since it raises the parent's counter. A parent "Query 2 [union
// all]" without children gives "Query 2.1", because the union suffix is cut before the number is
// added.
QString TQBQueryTree::ChildName(TPage& parent)
{
    QString base = parent.Name;
    if (const qsizetype suffix = base.indexOf(QStringLiteral(" [union")); suffix >= 0)
        base.truncate(suffix);
    return base.trimmed() + u'.' + QString::number(++parent.Children);
}

void TQBQueryTree::SetSQL(const QString& text)
{
    // All former pages are destroyed here, so pointers to their parsers or models end with this
    // call. The offsets below are zero because the main text starts where the whole text starts.
    Clear();
    TQBSelectParser& main = Main();
    main.Scanner->PositionOffset = 0;
    main.Scanner->LineOffset = 0;
    main.Scanner->ColumnOffset = 0;
    try {
        ParsePage(main, text);
    } catch (const EQBParserError&) {
        // The pages read before the error stay in the tree, and the caller gets the same
        // exception.
        main.Valid = false; // also when a union part failed
        throw;
    }
}

void TQBQueryTree::ParsePage(TQBSelectParser& page, const QString& text)
{
    page.SetSQL(text);
    TQBSelectParser* last = &page;
    // Each pass makes one page for the text after a UNION. For "A UNION B UNION C" the first
    // parser stops with B as its current token, the second page gets "B UNION C" and stops at C,
    // and the third ends the loop.
    while (last->State == qpsUnion) {
        TPage& previous = *m_byParser.value(last);
        const TQBSQLScanner& scanner = *last->Scanner;
        const qsizetype start = scanner.TokenStart;
        // The walk back through UnionOf finds the first page of the chain, whose Parent decides
        // the name: parts of the main query are numbered as roots with a suffix, parts of a
        // subquery as further children of the same parent.
        TPage* owner = &previous;
        while (owner->UnionOf)
            owner = owner->UnionOf;
        QString name;
        if (!owner->Parent)
            name = QStringLiteral("Query %1 [union%2]").arg(++m_roots).arg(last->UnionAll ? u" all"_qs : QString());
        else
            name = ChildName(*owner->Parent);
        TPage& next = NewPage(name);
        next.IsUnion = true;
        next.UnionAll = last->UnionAll;
        // Union parts are siblings and not children of one another, so walking up from a part
        // leads directly to the page that uses the whole union.
        next.Parent = owner->Parent;
        next.UnionOf = &previous;
        previous.UnionNext = &next;
        // Positions add up along the chain, so that they count from the start of the full text. If
        // the second part starts at 20, and the third at 15 within the second part's text, the
        // third page gets the offset 35.
        next.Parser->Scanner->PositionOffset = scanner.PositionOffset + int(start);
        next.Parser->Scanner->LineOffset = scanner.TokenLine - 1;
        next.Parser->Scanner->ColumnOffset = scanner.TokenColumn - 1;
        next.Parser->SetSQL(scanner.Text.mid(start));
        last = next.Parser.get();
    }
}

namespace {

using TPageSet = QSet<const TQBSelectParser*>;

// Holds only references to the scanner and both names, so it must not outlive them. Arguments,
// operands and condition groups are followed to any depth.
struct TRenaming {
    TQBSQLScanner& Scanner;
    const QString& Old;
    const QString& New;

    QString Text(const QString& text) const { return ReplaceQualifier(Scanner, text, Old, New); }
    void Item(TQBFunctionDef& item) const
    {
        // A string literal holds its content, which is no name.
        if (item.Kind != qikString && item.Name.contains(u'.'))
            item.Name = Text(item.Name);
        if (item.Args)
            List(*item.Args);
    }
    void List(TQBFunctionDefs& list) const
    {
        for (int i = 0; i < list.Count(); ++i)
            Item(*static_cast<TQBFunctionDef*>(list.Item(i)));
    }
    void Conditions(TQBCriterions& list) const
    {
        for (int i = 0; i < list.Count(); ++i) {
            TQBCriterion& entry = *list.Items(i);
            Conditions(*entry.Children);
            if (entry.Left)
                Item(*entry.Left);
            if (entry.Operands)
                List(*entry.Operands);
        }
    }
};

/// Renames a qualifier in what a page's model holds as text: expressions, conditions, CASE branches, the GROUP BY
/// and ORDER BY entries.
void RenameQualifierInModel(TQBSelectParser& page, const QString& oldName, const QString& newName)
{
    // Join conditions are not touched here; RenameAlias changes their table references itself.
    const TRenaming renaming{*page.Scanner, oldName, newName};
    for (int t = 0; t < page.Tables->Count(); ++t) {
        TQBTableDef& table = *page.Tables->Items(t);
        for (int f = 0; f < table.Fields->Count(); ++f) {
            TQBFieldDef& field = *table.Fields->Items(f);
            renaming.Item(field);
            if (field.WhenList) {
                for (int w = 0; w < field.WhenList->Count(); ++w)
                    renaming.Conditions(*field.WhenList->Items(w));
            }
            if (field.ThenList)
                renaming.List(*field.ThenList);
        }
    }
    renaming.Conditions(*page.Where);
    renaming.Conditions(*page.Having);
    for (QString& entry : page.OrderBy->Entries)
        entry = renaming.Text(entry);
    for (QString& entry : page.GroupBy->Entries)
        entry = renaming.Text(entry);
}

// Declared ahead because the two overloads call each other: an expression looks into its
// arguments, and a list into its expressions.
bool RefersTo(const TQBFunctionDefs& list, const TPageSet& pages);

bool RefersTo(const TQBFunctionDef& item, const TPageSet& pages)
{
    return (item.IsSubquery && pages.contains(item.SubqueryParser)) || (item.Args && RefersTo(*item.Args, pages));
}

bool RefersTo(const TQBFunctionDefs& list, const TPageSet& pages)
{
    if (list.IsSubquery && pages.contains(list.SubqueryParser))
        return true;
    for (int i = 0; i < list.Count(); ++i) {
        if (RefersTo(*static_cast<const TQBFunctionDef*>(list.Item(i)), pages))
            return true;
    }
    return false;
}

/// Removes the conditions of a list, at any depth, that refer to one of the pages.
void DetachConditions(TQBCriterions& list, const TPageSet& pages)
{
    // Runs backwards, so that deleting an entry does not shift those still to be visited. A group
    // goes as well once it holds nothing, which keeps empty parentheses out of the conditions.
    for (int i = list.Count() - 1; i >= 0; --i) {
        TQBCriterion& entry = *list.Items(i);
        if (entry.IsGroup()) {
            DetachConditions(*entry.Children, pages);
            if (entry.Children->IsEmpty())
                list.Delete(i);
        } else if ((entry.Left && RefersTo(*entry.Left, pages))
                   || (entry.Operands && RefersTo(*entry.Operands, pages))) {
            list.Delete(i);
        }
    }
}

/// The number at the end of a name, after its last period or after "Query ".
QString NameBase(const QString& name)
{
    // "Query 2 [union all]" gives "Query 2"; a name without a bracketed suffix is only trimmed.
    const qsizetype suffix = name.indexOf(QStringLiteral(" ["));
    return (suffix >= 0 ? name.first(suffix) : name).trimmed();
}

} // namespace

std::optional<QString> TQBQueryTree::RenameAlias(TQBSelectParser& page, const QString& oldAlias,
                                                 const QString& newAlias)
{
    // Gives nothing back when the table is not found, the new alias is blank, or another table
    // already answers to it; in these cases the model is unchanged. An alias that counts as the
    // same name also changes nothing, but returns the current SQL.
    TQBTableDefs& tables = *page.Tables;
    TQBTableDef* table = tables.FindByAlias(oldAlias);
    const QString alias = newAlias.trimmed();
    if (!table || alias.isEmpty())
        return std::nullopt;
    if (tables.SameName(alias, oldAlias))
        return GetSQL();
    if (tables.FindByAlias(alias))
        return std::nullopt;
    // Must be copied before SetAlias, since the joins and expressions still hold the old
    // reference. A table without an alias is referred to by its name.
    const QString old = table->Alias.isEmpty() ? table->Name : table->Alias;
    table->SetAlias(alias);
    TQBJoinDefs& joins = *page.Joins;
    for (int j = 0; j < joins.Count(); ++j) {
        TQBJoinDef& join = *joins.Items(j);
        if (tables.SameName(join.LeftTableRef, old))
            join.SetLeftTableRef(alias);
        if (tables.SameName(join.RightTableRef, old))
            join.SetRightTableRef(alias);
    }
    // The page and the subqueries below it that do not name a table of their own so.
    const TPage* owner = m_byParser.value(&page);
    // Other parts of the same union share the page's Parent and are not below it, so their own
    // tables of that name are left alone. A subquery that has a table called the old name means
    // that one, and is skipped.
    for (const auto& other : m_pages) {
        bool below = other.get() == owner;
        for (const TPage* up = other->Parent; up && !below; up = up->Parent) {
            if (up == owner)
                below = true;
        }
        if (!below || (other.get() != owner && other->Parser->Tables->FindByAlias(old)))
            continue;
        RenameQualifierInModel(*other->Parser, old, alias);
    }
    return GetSQL();
}

// Only the name before the first period of a chain counts: in "a.b.c" the "a" can be replaced, but
// not "b". With the old name "o", the text "o.id + o.qty" has both qualifiers replaced, and
// everything between them is copied as it stands.
QString ReplaceQualifier(TQBSQLScanner& scanner, const QString& text, const QString& oldName, const QString& newName)
{
    // The page's own scanner reads the text, so that the dialect's quotes and literals count; it is put back after.
    const QString before = scanner.Text;
    // The state is taken before SetText gives the scanner another text, and put back after the
    // former text has returned, because its positions belong to that text.
    const TQBSQLScanner::TState state = scanner.SaveState();
    scanner.SetText(text);
    const QString replacement = scanner.QuoteName(newName);
    QString result;
    qsizetype copied = 0;
    struct TToken {
        qsizetype Start = 0;
        qsizetype End = 0;
        QString Text;
        bool Quoted = false;
    };
    std::optional<TToken> previous;
    bool periodBefore = false;
    // An empty token ends the text only when it has no quote; an empty quoted text such as '' must
    // not stop the loop.
    for (QString token = scanner.FirstToken(); !token.isEmpty() || !scanner.TokenQuote.isNull();
         token = scanner.NextToken()) {
        const TToken current{scanner.TokenStart, scanner.Position - 1, token, !scanner.TokenQuote.isNull()};
        const bool period = !current.Quoted && current.Text == u'.';
        // A qualifier is a name before a period, and not itself after one; blanks may stand around the period.
        if (previous && period && !periodBefore) {
            // A quoted name has to match exactly, an unquoted one in any case.
            const bool same = previous->Quoted ? previous->Text == oldName
                                               : previous->Text.compare(oldName, Qt::CaseInsensitive) == 0;
            // A string literal before a period is no qualifier, even when its content equals the
            // old name; the character at its start tells the two kinds of quotes apart.
            const bool literal = previous->Quoted && !scanner.IsIdentQuote(text[previous->Start]);
            if (same && !literal) {
                result += QStringView(text).sliced(copied, previous->Start - copied);
                result += replacement;
                copied = previous->End;
            }
        }
        // Set before previous moves on, so in the next pass it says whether the token before
        // previous was a period.
        periodBefore = previous && !previous->Quoted && previous->Text == u'.';
        previous = current;
    }
    result += QStringView(text).sliced(copied);
    scanner.SetText(before);
    scanner.RestoreState(state);
    return result;
}

TQBQueryTree::TPage* TQBQueryTree::FindPage(const QString& name) const
{
    for (const auto& page : m_pages) {
        if (page->Name.compare(name, Qt::CaseInsensitive) == 0)
            return page.get();
    }
    return nullptr;
}

int TQBQueryTree::IndexOfPage(const TPage* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].get() == page)
            return int(i);
    }
    return -1;
}

// A null parent gives the roots, which are the main query and its union parts, in page order.
std::vector<TQBQueryTree::TPage*> TQBQueryTree::ChildPages(const TPage* parent) const
{
    std::vector<TPage*> children;
    for (const auto& page : m_pages) {
        if (page->Parent == parent)
            children.push_back(page.get());
    }
    return children;
}

bool TQBQueryTree::HasUnion() const
{
    // Skips the main page, which the list always has.
    return std::any_of(m_pages.begin() + 1, m_pages.end(), [](const auto& page) { return page->IsUnion; });
}

bool TQBQueryTree::HasDerived() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const auto& page) { return page->IsDerived; });
}

TQBQueryTree::TPage& TQBQueryTree::AddUnion()
{
    // The new part goes to the end of the main query's chain, never into the union of a subquery.
    TPage* last = m_pages.front().get();
    while (last->UnionNext)
        last = last->UnionNext;
    TPage& page = NewPage(QStringLiteral("Query %1 [union%2]")
                              .arg(++m_roots)
                              .arg(UnionAllByDefault ? QStringLiteral(" all") : QString()));
    page.IsUnion = true;
    page.UnionAll = UnionAllByDefault;
    page.Parser->UnionAll = UnionAllByDefault;
    page.UnionOf = last;
    last->UnionNext = &page;
    return page;
}

// The parent has to be a page of this tree; the search by index gives the changeable page behind
// the const reference.
TQBQueryTree::TPage& TQBQueryTree::AddSubquery(const TPage& parent)
{
    TPage& owner = *m_pages[size_t(IndexOfPage(&parent))];
    TPage& page = NewPage(ChildName(owner));
    page.Parent = &owner;
    return page;
}

// Returns null when the alias is blank or a page already has that name, compared without case.
// Otherwise it makes both halves of a derived table, the page and the table in the parent's FROM
// clause, which find each other by alias.
TQBQueryTree::TPage* TQBQueryTree::AddDerived(const TPage& parent, const QString& alias)
{
    const QString name = alias.trimmed();
    if (name.isEmpty() || FindPage(name))
        return nullptr;
    TPage& owner = *m_pages[size_t(IndexOfPage(&parent))];
    // The page is named by its alias but still takes a number, just as Renumber counts it.
    ++owner.Children;
    TPage& page = NewPage(name);
    page.Parent = &owner;
    page.IsDerived = true;
    page.Alias = name;
    TQBTableDef* table = owner.Parser->Tables->Add();
    table->Name = name;
    table->Alias = name;
    table->IsDerived = true;
    return &page;
}

void TQBQueryTree::SetUnionAll(const TPage& page, bool all)
{
    TPage& target = *m_pages[size_t(IndexOfPage(&page))];
    if (!target.IsUnion)
        return;
    target.UnionAll = all;
    target.Parser->UnionAll = all;
    // Only root parts show the kind of union in their name, so "Query 2 [union]" becomes "Query 2
    // [union all]", while a part below a parent keeps its name.
    if (!target.Parent)
        target.Name =
            NameBase(target.Name) + QStringLiteral(" [union%1]").arg(all ? QStringLiteral(" all") : QString());
}

bool TQBQueryTree::DeleteQuery(const QString& name)
{
    TPage* page = FindPage(name);
    if (!page || page == m_pages.front().get())
        return false;
    // The page and every page under it, at any depth.
    QSet<const TPage*> doomed{page};
    // Passes repeat until one adds nothing, so grandchildren are found wherever they stand in the
    // list. Union parts of a doomed subquery's sibling chain are caught only through their Parent,
    // not through the union links.
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& other : m_pages) {
            if (other->Parent && doomed.contains(other->Parent) && !doomed.contains(other.get())) {
                doomed.insert(other.get());
                grown = true;
            }
        }
    }
    TPageSet parsers;
    for (const TPage* gone : doomed)
        parsers.insert(gone->Parser.get());
    // What the pages that stay hold of them goes first, so that nothing refers to a freed model.
    for (const auto& other : m_pages) {
        if (doomed.contains(other.get()))
            continue;
        TQBSelectParser& parser = *other->Parser;
        for (int t = parser.Tables->Count() - 1; t >= 0; --t) {
            TQBTableDef& table = *parser.Tables->Items(t);
            // The parent also loses the table that stood for the deleted derived page. After the
            // deletion the reference to the table is dead, so the loop must go on at once.
            if (table.IsDerived && page->IsDerived && page->Parent == other.get()
                && parser.Tables->SameName(table.Alias, page->Alias)) {
                parser.Tables->Delete(t);
                continue;
            }
            for (int f = table.Fields->Count() - 1; f >= 0; --f) {
                if (RefersTo(*table.Fields->Items(f), parsers))
                    table.Fields->Delete(f);
            }
        }
        DetachConditions(*parser.Where, parsers);
        DetachConditions(*parser.Having, parsers);
        if (parser.Values->IsSubquery && parsers.contains(parser.Values->SubqueryParser))
            parser.Values->Clear();
    }
    // Closes the gap in the chain: when B leaves A, B, C, then A and C point to each other and C
    // stays in the query.
    if (page->UnionOf)
        page->UnionOf->UnionNext = page->UnionNext;
    if (page->UnionNext)
        page->UnionNext->UnionOf = page->UnionOf;
    for (auto it = m_pages.end(); it != m_pages.begin();) {
        --it;
        if (doomed.contains(it->get())) {
            (*it)->Parser->PageDeleted = true;
            // The lookup entry goes while the parser still exists, since the key is read through
            // the page that the next line frees.
            m_byParser.remove((*it)->Parser.get());
            it = m_pages.erase(it);
        }
    }
    Renumber();
    return true;
}

void TQBQueryTree::Renumber()
{
    // A std::function, because the lambda calls itself for each level. After the second of three
    // roots is deleted, "Query 3 [union all]" becomes "Query 2 [union all]".
    const std::function<void(TPage*)> number = [&](TPage* parent) {
        const std::vector<TPage*> children = ChildPages(parent);
        int index = 0;
        for (TPage* page : children) {
            ++index;
            // Derived pages keep their alias as name but take up an index, so numbered siblings
            // may show a gap.
            if (!page->IsDerived) {
                if (!parent) {
                    const qsizetype suffix = page->Name.indexOf(QStringLiteral(" ["));
                    page->Name =
                        QStringLiteral("Query %1").arg(index) + (suffix >= 0 ? page->Name.sliced(suffix) : QString());
                } else {
                    page->Name =
                        (parent->Parent ? parent->Name : NameBase(parent->Name)) + u'.' + QString::number(index);
                }
            }
            // Comes after the page has its new name, because the names of its children are built
            // from it.
            number(page);
        }
        // The counters end at the last index given, so the next page added continues the
        // numbering.
        if (parent)
            parent->Children = index;
        else
            m_roots = index;
    };
    number(nullptr);
}

// The page gets a numbered name at first, even when derived; SetPageAlias replaces it once the
// alias is known. A parser that is not in the tree gives null.
TQBSelectParser* TQBQueryTree::AddPage(TQBSelectParser& parent, bool derived)
{
    TPage* owner = m_byParser.value(&parent);
    if (!owner)
        return nullptr;
    TPage& page = NewPage(ChildName(*owner));
    page.Parent = owner;
    page.IsDerived = derived;
    return page.Parser.get();
}

QString TQBQueryTree::PageSQL(const TQBSelectParser& parser) const
{
    const TPage* page = m_byParser.value(&parser);
    if (!page)
        return {};
    QString text = page->Parser->GetSQL();
    // Empty parts are left out together with their keyword: if the first part is empty and two
    // more follow, the text is the second, UNION, and the third. UNION or UNION ALL is decided by
    // the page after the keyword.
    for (const TPage* next = page->UnionNext; next; next = next->UnionNext) {
        const QString part = next->Parser->GetSQL();
        if (part.isEmpty())
            continue;
        if (text.isEmpty()) {
            text = part;
            continue;
        }
        text += CrLf + Main().FormatKeyword(QStringLiteral("UNION"))
                + (next->UnionAll ? u' ' + Main().FormatKeyword(QStringLiteral("ALL")) : QString()) + CrLf + CrLf
                + part;
    }
    return text;
}

QString TQBQueryTree::GetSQL() const
{
    // Only a SELECT is written with its union parts; for other statements the main parser's text
    // is the whole result.
    if (Main().StatementKind != qskSelect)
        return Main().GetSQL();
    return PageSQL(Main());
}

QString TQBQueryTree::PageCaption(const TQBSelectParser& parser) const
{
    const TPage* page = m_byParser.value(&parser);
    return page ? page->Name : QString();
}

void TQBQueryTree::SetPageAlias(TQBSelectParser& parser, const QString& alias)
{
    if (TPage* page = m_byParser.value(&parser)) {
        page->Alias = alias;
        // An empty alias clears the stored alias but leaves the page its last name.
        if (!alias.isEmpty())
            page->Name = alias;
    }
}

// Both the parent and the alias must match, so equal aliases under different pages do not mix;
// names are compared by the parent's own rules.
const TQBSelectParser* TQBQueryTree::DerivedPage(const TQBSelectParser& parent, const QString& alias) const
{
    const TPage* owner = m_byParser.value(&parent);
    for (const auto& page : m_pages) {
        if (page->IsDerived && page->Parent == owner && parent.Tables->SameName(page->Alias, alias))
            return page->Parser.get();
    }
    return nullptr;
}

bool TQBQueryTree::IsMainPage(const TQBSelectParser& parser) const
{
    return &parser == m_pages.front()->Parser.get();
}

bool TQBQueryTree::IsQueryPageName(const QString& name) const
{
    for (const auto& page : m_pages) {
        // Pages without an alias do not count. The name may come plain or as the main page's
        // scanner quotes it, and case is ignored either way.
        if (!page->Alias.isEmpty()
            && (page->Alias.compare(name, Qt::CaseInsensitive) == 0
                || Main().Scanner->QuoteName(page->Alias).compare(name, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

} // namespace quillon
