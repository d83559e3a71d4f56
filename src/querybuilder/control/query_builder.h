#pragma once

// The visual query builder control: the pages of one statement (the main query, its union parts, its subqueries and
// derived tables) in a tree at the left and as tabs at the right, each a TCustomQueryBuilder over the page's model,
// with the statement kind above them. It adds, names, renumbers and deletes pages, shares its settings with every
// page, and keeps the statement with its layout in a query diagram file. Lives on the GUI thread; the host windows
// place it on their forms.

#include "querybuilder/control/diagram_file.h"
#include "querybuilder/control/query_page.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {

class TRegistryKey;

class TFullQueryBuilder : public QWidget {
    Q_OBJECT
public:
    /// Without a factory the pages have generic parsers. The control starts with the page "Query 1".
    explicit TFullQueryBuilder(TQBQueryTree::TParserFactory factory = {}, QWidget* parent = nullptr);
    ~TFullQueryBuilder() override;

    TQBQueryTree& Tree() { return m_tree; }

    /// The statement combo offers "Select" only.
    void SetOnlySelect(bool value);
    bool OnlySelect() const { return m_tree.OnlySelectMode; }
    /// New union parts start as UNION ALL.
    void SetUnionAllByDefault(bool value) { m_tree.UnionAllByDefault = value; }
    bool UnionAllByDefault() const { return m_tree.UnionAllByDefault; }
    /// The tree menu offers derived tables ("Add subquery").
    void SetAllowFromSubqueries(bool value) { m_allowFromSubqueries = value; }
    bool AllowFromSubqueries() const { return m_allowFromSubqueries; }
    /// Without icons the tree and the tabs show names only.
    void SetUseIcons(bool value);
    bool UseIcons() const { return m_useIcons; }
    void SetCheckLinkFieldsType(bool value);
    /// Answers the columns of a table, or of a derived table's text.
    void SetOnGetTableFields(TQBDiagram::TGetTableFields handler);

    /// The look that every page is painted in.
    void SetPalette(const TQBPalette& palette);
    const TQBPalette& Palette() const { return m_palette; }
    void SetStyle(const TQBStyle& style);
    const TQBStyle& Style() const { return m_style; }
    /// The options of every page; qboClearTabsOnTypeChange empties the conditions when the statement kind changes.
    void SetOptions(const TQBOptions& options);
    const TQBOptions& Options() const { return m_options; }
    /// The clause tabs that the pages may show.
    void SetVisibleTabs(const TQBVisibleTabs& tabs);
    const TQBVisibleTabs& VisibleTabs() const { return m_visibleTabs; }
    /// Asked before the user adds or removes a table or a link on any page; false refuses.
    void SetOnAddRemoveTable(std::function<bool(const TQBTable&, TQBAction)> handler);
    void SetOnAddRemoveLink(std::function<bool(const TQBLink&, TQBAction)> handler);
    /// Asks the value of a procedure's parameter on any page in place of the pages' own dialog.
    void SetOnEnterProcParameter(TQBEnterParameter handler);
    /// Told of a text that cannot be read: message, token, line and position in the whole text.
    void SetOnParserError(TQBParserErrorEventW handler) { m_tree.OnParserErrorW = std::move(handler); }

    /// Where the control keeps its statement and layout between runs: read by Loaded, written when it goes.
    using TStorage = TQBStorage;
    TStorage Storage;
    /// Reads the layout that Storage names; the host calls it once the control is set up.
    void Loaded();

    /// Reads the whole statement and draws every page again; each box keeps its place and size. EQBParserError and
    /// EError leave the main page empty.
    void SetSQL(const QString& text);
    QString GetSQL() const { return m_tree.GetSQL(); }

    int PageCount() const { return int(m_pages.size()); }
    TCustomQueryBuilder* Page(int index) const { return m_pages[size_t(index)]; }
    /// The page of a name, without regard to case; null when none has it.
    TCustomQueryBuilder* PageByName(const QString& name) const;
    /// The page of the selected node.
    TCustomQueryBuilder* CurrentPage() const;

    /// A query joined to the others by UNION; it becomes the current page.
    TCustomQueryBuilder* AddUnion();
    /// A derived table under the current page, asked for its alias unless one is given; null when the answer is
    /// empty, cancelled or names a page already.
    TCustomQueryBuilder* AddDerivedQuery(const QString& alias = {});
    /// A nested subquery page under a page, bound by attach to what holds it (a column, a condition's values).
    TCustomQueryBuilder* AddSubquery(TCustomQueryBuilder& target,
                                     const std::function<void(TQBSelectParser& subquery)>& attach);
    /// A query page under a page whose INSERT takes its rows from it ("Data from query").
    TCustomQueryBuilder* AddSourceQuery(TCustomQueryBuilder& target);
    /// Deletes a page with the pages under it, without asking; the main page is refused.
    bool DeleteQuery(const QString& name);
    /// Makes a union part UNION ALL or UNION.
    void SetUnionAll(const QString& name, bool all);
    /// Selects the node and shows the page of a name.
    void ShowQuery(const QString& name);
    /// Back to one empty page "Query 1".
    void ClearQueries();
    /// Whether a derived table may be added under the page of a name.
    bool CanAddSubquery(const QString& name) const;
    /// The menu of the node of a page, made anew as the right mouse button does it.
    std::unique_ptr<QMenu> TreeMenu(const QString& name);

    /// "Select", and "Insert", "Update", "Delete" while the statement allows them.
    QStringList StatementKinds() const;
    void SetStatementKind(TQBStatementKind kind);

    /// The query diagram file: the statement (when asked) with every page's layout. False when it fails, leaving
    /// the file as it was.
    bool SaveToIniFile(const QString& fileName, bool includeSQL = true);
    bool LoadFromIniFile(const QString& fileName, bool includeSQL = true);

    /// The registry form of the same, under a key of the settings store.
    bool SaveToRegistry(const TRegistryKey& key, bool includeSQL = true);
    bool LoadFromRegistry(const TRegistryKey& key, bool includeSQL = true);

    QTreeWidget* QueryTree() const { return m_treeView; }
    QTabWidget* PageControl() const { return m_tabs; }
    QComboBox* StatementCombo() const { return m_statement; }

signals:
    /// The statement changed through one of the pages or the tree.
    void SQLChanged();
    /// A page was added by a command.
    void QueryAdded(TCustomQueryBuilder* page);
    /// A page's widget was made, for whatever reason; the host gives it what the control does not.
    void PageCreated(TCustomQueryBuilder* page);

private:
    /// Makes the pages again, shows the one of the model and tells of it.
    TCustomQueryBuilder* ShowAddedPage(const TQBQueryTree::TPage& model);
    TCustomQueryBuilder* NewPage(TQBSelectParser& parser);
    /// Gives every page of the tree its widget, reusing a page's widget by its model or else by its name, and
    /// rebuilds the tree view, the tabs and the statement kinds. After the tree read a text all models are new, and
    /// the widgets are matched by name and drawn again.
    void Sync(bool redraw = false);
    void FillTree();
    void FillStatementKinds();
    /// Draws a derived table's box in its parent again after its page changed.
    void RefreshDerivedTable(TCustomQueryBuilder& page);
    void PageChanged(TCustomQueryBuilder& page);
    void Select(TCustomQueryBuilder* page);
    std::vector<TQBDiagramFilePage> FilePages() const;
    /// The statement and the pages that the stores keep.
    TQBLayoutOwner LayoutOwner();

    TQBQueryTree m_tree;
    std::vector<TCustomQueryBuilder*> m_pages;
    TQBDiagram::TGetTableFields m_getTableFields;
    std::function<bool(const TQBTable&, TQBAction)> m_addRemoveTable;
    std::function<bool(const TQBLink&, TQBAction)> m_addRemoveLink;
    TQBEnterParameter m_enterParameter;
    /// Whether Loaded has run, after which the layout is written back when the control goes.
    bool m_loaded = false;
    bool m_checkLinkFieldsType = true;
    bool m_allowFromSubqueries = false;
    bool m_useIcons = true;
    TQBPalette m_palette;
    TQBStyle m_style;
    TQBOptions m_options{TQBOption::qboRowSelect, TQBOption::qboClearTabsOnTypeChange};
    TQBVisibleTabs m_visibleTabs = TQBVisibleTabs::All();
    bool m_filling = false;
    QSplitter* m_splitter;
    QTreeWidget* m_treeView;
    QComboBox* m_statement;
    QTabWidget* m_tabs;
};

} // namespace quillon
