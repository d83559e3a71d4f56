#pragma once

// The pages of one statement, without widgets: the main query, the queries joined to it by UNION, the subqueries of
// its select list and conditions, and its derived tables, each a page with a parser of its own. It takes a text apart
// into pages and puts it together again; the visual builder shows these pages. Lives on the GUI thread.

#include "querybuilder/model/select_parser.h"

#include <QHash>

namespace quillon {

/// The text with every qualifier "old." turned into "new.": only whole names outside string literals and comments, and
/// not the last part of a dotted name such as S.OLD.C.
QString ReplaceQualifier(TQBSQLScanner& scanner, const QString& text, const QString& oldName, const QString& newName);

class TQBQueryTree : public IQBPageHost {
public:
    using TParserFactory = std::function<std::unique_ptr<TQBSelectParser>(IQBPageHost* host)>;

    struct TPage {
        QString Name;
        QString Alias;
        bool IsUnion = false;
        bool UnionAll = false;
        bool IsDerived = false;
        /// The page whose text holds this one as a subquery or derived table; none for the main page and its unions.
        TPage* Parent = nullptr;
        /// The page that this one follows after UNION.
        TPage* UnionOf = nullptr;
        TPage* UnionNext = nullptr;
        std::unique_ptr<TQBSelectParser> Parser;
        int Children = 0;
    };

    /// Without a factory the pages have generic parsers.
    explicit TQBQueryTree(TParserFactory factory = {});
    ~TQBQueryTree() override;
    TQBQueryTree(const TQBQueryTree&) = delete;
    TQBQueryTree& operator=(const TQBQueryTree&) = delete;

    /// Replaces all pages by the parse of the text; EQBParserError leaves it, positions counted in the whole text.
    void SetSQL(const QString& text);
    /// The whole statement: the main page with its union parts, subqueries and derived tables.
    QString GetSQL() const;
    /// Empties the tree to the main page "Query 1".
    void Clear();

    /// A query joined to the main query by UNION: "Query 2 [union all]", or "[union]" without UnionAllByDefault.
    TPage& AddUnion();
    /// A nested subquery under a page, for a select-list column or a condition: "Query 1.1".
    TPage& AddSubquery(const TPage& parent);
    /// A derived table under a page, named by its alias; the parent's model gains the table. Nothing when the alias is
    /// blank or already names a page.
    TPage* AddDerived(const TPage& parent, const QString& alias);
    /// Deletes a page with the pages under it and renumbers those that follow it. What refers to a deleted page (a
    /// select-list column, a condition, an INSERT source, the derived table of the parent) is detached first. The
    /// main page and unknown names are refused.
    bool DeleteQuery(const QString& name);
    /// Joins a union part by UNION ALL or by UNION; its name follows.
    void SetUnionAll(const TPage& page, bool all);
    /// Gives a table of a page another alias and answers the whole statement as it then reads: the table, its joins
    /// and every qualifier "old." in any clause follow, but not a text in quotes or a name that merely ends so. The
    /// tree itself is not read again. Nothing when the page has no such table or the new alias is taken.
    std::optional<QString> RenameAlias(TQBSelectParser& page, const QString& oldAlias, const QString& newAlias);
    /// The page of a name, without regard to case.
    TPage* FindPage(const QString& name) const;
    int IndexOfPage(const TPage* page) const;
    /// The pages whose parent is the given one (none for the roots), in page order.
    std::vector<TPage*> ChildPages(const TPage* parent) const;
    bool HasUnion() const;
    bool HasDerived() const;

    TQBSelectParser& Main() const { return *m_pages.front()->Parser; }
    int PageCount() const { return int(m_pages.size()); }
    const TPage& Page(int index) const { return *m_pages[size_t(index)]; }
    const TPage* PageOf(const TQBSelectParser& parser) const { return m_byParser.value(&parser); }

    bool OnlySelectMode = false;
    bool UnionAllByDefault = true;
    /// Copied into the parser of every page.
    TQBScriptFormat ScriptFormat;
    TQBParserErrorEventW OnParserErrorW;
    QStringList ExtraAggregates;
    /// Answers `TableColumns`.
    std::function<QStringList(const QString& table)> OnTableColumns;

    // IQBPageHost
    TQBSelectParser* AddPage(TQBSelectParser& parent, bool derived) override;
    void ParsePage(TQBSelectParser& page, const QString& text) override;
    QString PageSQL(const TQBSelectParser& page) const override;
    QString PageCaption(const TQBSelectParser& page) const override;
    void SetPageAlias(TQBSelectParser& page, const QString& alias) override;
    const TQBSelectParser* DerivedPage(const TQBSelectParser& parent, const QString& alias) const override;
    bool OnlySelect() const override { return OnlySelectMode; }
    bool IsMainPage(const TQBSelectParser& page) const override;
    bool IsQueryPageName(const QString& name) const override;
    QStringList Aggregates() const override { return ExtraAggregates; }
    std::unique_ptr<TQBSelectParser> CreateParser() const override { return m_factory(nullptr); }
    QStringList TableColumns(const QString& table) const override
    {
        return OnTableColumns ? OnTableColumns(table) : QStringList();
    }

private:
    TPage& NewPage(const QString& name);
    QString ChildName(TPage& parent);
    /// Gives the pages the names of their places again, after one was deleted; derived tables keep theirs.
    void Renumber();

    TParserFactory m_factory;
    std::vector<std::unique_ptr<TPage>> m_pages;
    QHash<const TQBSelectParser*, TPage*> m_byParser;
    int m_roots = 0;
};

} // namespace quillon
