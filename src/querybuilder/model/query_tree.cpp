#include "querybuilder/model/query_tree.h"

#include "foundation/text.h"

namespace quillon {

TQBQueryTree::TQBQueryTree(TParserFactory factory) : m_factory(std::move(factory))
{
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
    auto page = std::make_unique<TPage>();
    page->Name = name;
    page->Parser = m_factory(this);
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
    m_roots = 1;
    NewPage(QStringLiteral("Query 1"));
}

QString TQBQueryTree::ChildName(TPage& parent)
{
    QString base = parent.Name;
    if (const qsizetype suffix = base.indexOf(QStringLiteral(" [union")); suffix >= 0)
        base.truncate(suffix);
    return base.trimmed() + u'.' + QString::number(++parent.Children);
}

void TQBQueryTree::SetSQL(const QString& text)
{
    Clear();
    TQBSelectParser& main = Main();
    main.Scanner->PositionOffset = 0;
    main.Scanner->LineOffset = 0;
    main.Scanner->ColumnOffset = 0;
    try {
        ParsePage(main, text);
    } catch (const EQBParserError&) {
        main.Valid = false; // also when a union part failed
        throw;
    }
}

void TQBQueryTree::ParsePage(TQBSelectParser& page, const QString& text)
{
    page.SetSQL(text);
    TQBSelectParser* last = &page;
    while (last->State == qpsUnion) {
        TPage& previous = *m_byParser.value(last);
        const TQBSQLScanner& scanner = *last->Scanner;
        const qsizetype start = scanner.TokenStart;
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
        next.Parent = owner->Parent;
        next.UnionOf = &previous;
        previous.UnionNext = &next;
        next.Parser->Scanner->PositionOffset = scanner.PositionOffset + int(start);
        next.Parser->Scanner->LineOffset = scanner.TokenLine - 1;
        next.Parser->Scanner->ColumnOffset = scanner.TokenColumn - 1;
        next.Parser->SetSQL(scanner.Text.mid(start));
        last = next.Parser.get();
    }
}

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
        if (!alias.isEmpty())
            page->Name = alias;
    }
}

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
        if (!page->Alias.isEmpty()
            && (page->Alias.compare(name, Qt::CaseInsensitive) == 0
                || Main().Scanner->QuoteName(page->Alias).compare(name, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

} // namespace quillon
