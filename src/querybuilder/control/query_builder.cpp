/*
 * Keeps a tree of query models and a row of page widgets in step. Commands change the tree first
 * and then call Sync, which matches widgets to models, refills the tabs and the tree view and
 * selects a page. After Sync, m_pages has the order of the tree's pages, so an index from the tree
 * also finds the widget. While the code itself moves the views, m_filling mutes their selection
 * handlers. Diagrams hold on to the models, so they are cleared before the tree discards any.
 */
#include "querybuilder/control/query_builder.h"

#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "querybuilder/control/question.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillon {
namespace {

/// The pictures of a query (a grid) and of a nested subquery (a grid in brackets), drawn in the palette's colours.
QIcon PageIcon(bool subquery, const QPalette& palette)
{
    QPixmap pixmap = ScaledPicture(QSize(16, 16));
    QPainter painter(&pixmap);
    const QRect grid = subquery ? QRect(4, 3, 8, 10) : QRect(1, 2, 13, 11);
    painter.fillRect(grid, palette.color(QPalette::Base));
    // The highlighted band is three rows high: for the query grid the bottom moves by -11 + 3 =
    // -8, which leaves rows 2 to 4.
    painter.fillRect(grid.adjusted(0, 0, 0, -grid.height() + 3), palette.color(QPalette::Highlight));
    painter.setPen(palette.color(QPalette::Text));
    painter.drawRect(grid);
    // The query grid gets lines at rows 8 and 11. The subquery grid gets one, at row 9, because
    // its next step, 12, equals grid.bottom() and ends the loop.
    for (int y = grid.top() + 6; y < grid.bottom(); y += 3)
        painter.drawLine(grid.left(), y, grid.right(), y);
    painter.drawLine(grid.center().x(), grid.top() + 3, grid.center().x(), grid.bottom());
    if (subquery) {
        // QPainter counts angles in sixteenths of a degree, counterclockwise from three o'clock: a
        // half turn from 90 degrees is the left bracket, one from 270 degrees the right.
        painter.drawArc(QRect(0, 1, 6, 14), 90 * 16, 180 * 16);
        painter.drawArc(QRect(10, 1, 6, 14), 270 * 16, 180 * 16);
    }
    return QIcon(pixmap);
}

// The order must follow TQBStatementKind, because an index into this array is cast to the kind and
// the kind is used as an index into the combo's list.
const char* const StatementWords[] = {"Select", "Insert", "Update", "Delete"};

} // namespace

// The tree view is created as a child of the splitter, so m_splitter has to stay declared before
// m_treeView in the class. The combo and the tabs start without a parent and get one when the
// column layout takes them in.
TFullQueryBuilder::TFullQueryBuilder(TQBQueryTree::TParserFactory factory, QWidget* parent)
    : QWidget(parent),
      m_tree(std::move(factory)),
      m_splitter(new QSplitter(Qt::Horizontal, this)),
      m_treeView(new QTreeWidget(m_splitter)),
      m_statement(new QComboBox),
      m_tabs(new QTabWidget)
{
    resize(500, 300);
    m_palette = TQBPalette::Defaults(palette());
    m_treeView->setObjectName("tvQueries");
    m_treeView->setHeaderHidden(true);
    m_treeView->setRootIsDecorated(true);
    m_treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_statement->setObjectName("cbStatementKind");
    m_tabs->setObjectName("QueryPageCtrl");
    m_tabs->setDocumentMode(true);
    auto* right = new QWidget(m_splitter);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_statement);
    column->addWidget(m_tabs, 1);
    m_splitter->setHandleWidth(6);
    // Index 1 is the right column: it takes the extra width when the control grows, while the tree
    // keeps its own.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({150, 350});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    // The item is null when the tree view loses its last node. A name that no page bears gives a
    // null page, which Select ignores.
    connect(m_treeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && item)
            Select(PageByName(item->text(0)));
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_filling && index >= 0)
            Select(static_cast<TCustomQueryBuilder*>(m_tabs->widget(index)));
    });
    connect(m_treeView, &QWidget::customContextMenuRequested, this, [this](QPoint point) {
        QTreeWidgetItem* item = m_treeView->itemAt(point);
        if (!item)
            return;
        // Moving the current node also shows its page through the handler above, so the menu's
        // commands act on the node that was clicked.
        m_treeView->setCurrentItem(item);
        if (std::unique_ptr<QMenu> menu = TreeMenu(item->text(0)); menu && !menu->isEmpty())
            menu->exec(m_treeView->viewport()->mapToGlobal(point));
    });
    // Qt emits activated for a user's choice only, so refilling the combo in FillStatementKinds
    // does not come back here.
    connect(m_statement, &QComboBox::activated, this, [this](int index) {
        const QString text = m_statement->itemText(index);
        for (int kind = 0; kind < 4; ++kind) {
            if (text.compare(Tr(StatementWords[kind]), Qt::CaseInsensitive) == 0) {
                SetStatementKind(TQBStatementKind(kind));
                return;
            }
        }
        SetStatementKind(qskSelect);
    });
    // Makes the widget of the starting page. Sync falls back on m_pages.front(), so the tree must
    // have at least one page whenever it runs.
    Sync();
}

// The body runs before the members and child widgets are destroyed, so the diagrams can still be
// read for the layout. If Loaded never ran, nothing is written, and a stored layout is not
// replaced by one that was never read in.
TFullQueryBuilder::~TFullQueryBuilder()
{
    if (m_loaded)
        SaveStorage(Storage, LayoutOwner());
}

void TFullQueryBuilder::Loaded()
{
    m_loaded = true;
    LoadStorage(Storage, LayoutOwner());
}

void TFullQueryBuilder::SetPalette(const TQBPalette& palette)
{
    m_palette = palette;
    for (TCustomQueryBuilder* page : m_pages)
        page->SetPalette(palette);
}

void TFullQueryBuilder::SetStyle(const TQBStyle& style)
{
    m_style = style;
    for (TCustomQueryBuilder* page : m_pages)
        page->SetStyle(style);
    // OldStyleLook decides whether the tree and the tabs are visible, and that is worked out in
    // Sync.
    Sync();
}

// The handler is kept in a member besides being copied to the present pages, because NewPage
// passes it on to pages made later.
void TFullQueryBuilder::SetOnAddRemoveTable(std::function<bool(const TQBTable&, TQBAction)> handler)
{
    m_addRemoveTable = std::move(handler);
    for (TCustomQueryBuilder* page : m_pages)
        page->Diagram().OnAddRemoveTable = m_addRemoveTable;
}

void TFullQueryBuilder::SetOnAddRemoveLink(std::function<bool(const TQBLink&, TQBAction)> handler)
{
    m_addRemoveLink = std::move(handler);
    for (TCustomQueryBuilder* page : m_pages)
        page->Diagram().OnAddRemoveLink = m_addRemoveLink;
}

void TFullQueryBuilder::SetOnEnterProcParameter(TQBEnterParameter handler)
{
    m_enterParameter = std::move(handler);
    for (TCustomQueryBuilder* page : m_pages) {
        if (m_enterParameter)
            page->WorkArea()->OnEnterProcParameter = m_enterParameter;
    }
}

// Makes a widget with all shared settings and connections, but does not bind it; that is left to
// Sync. The widget has no parent until Sync adds it to the tabs. A new shared setting must be
// applied here as well as in its setter, or later pages will lack it.
TCustomQueryBuilder* TFullQueryBuilder::NewPage(TQBSelectParser& parser)
{
    auto* page = new TCustomQueryBuilder(m_tree, parser);
    page->SetCheckLinkFieldsType(m_checkLinkFieldsType);
    page->SetOnGetTableFields(m_getTableFields);
    page->SetPalette(m_palette);
    page->SetStyle(m_style);
    page->SetOptions(m_options);
    page->SetVisibleTabs(m_visibleTabs);
    page->Diagram().OnAddRemoveTable = m_addRemoveTable;
    page->Diagram().OnAddRemoveLink = m_addRemoveLink;
    // Without a handler the page's own way of asking is left in place; assigning the empty
    // function would overwrite it.
    if (m_enterParameter)
        page->WorkArea()->OnEnterProcParameter = m_enterParameter;
    page->OnSetWholeSQL = [this](const QString& text) { SetSQL(text); };
    connect(page, &TCustomQueryBuilder::SQLChanged, this, [this, page] { PageChanged(*page); });
    connect(page, &TCustomQueryBuilder::ShowQuery, this, &TFullQueryBuilder::ShowQuery);
    connect(page, &TCustomQueryBuilder::AddSourceQuery, this, [this, page] { AddSourceQuery(*page); });
    // DeleteQuery ends on the first page, so the page that asked is shown again by the name it had
    // before. If no page bears that name any more, ShowQuery changes nothing.
    connect(page, &TCustomQueryBuilder::DeleteQuery, this, [this, page](const QString& name) {
        const QString self = page->QueryName;
        if (DeleteQuery(name))
            ShowQuery(self);
    });
    connect(page, &TCustomQueryBuilder::AddSubquery, this,
            [this, page](const std::function<void(TQBSelectParser&)>& attach) { AddSubquery(*page, attach); });
    // Emitted once the settings and connections are in place, but before Sync binds the page, so
    // what the host sets here is there for the first drawing.
    emit PageCreated(page);
    return page;
}

void TFullQueryBuilder::Sync(bool redraw)
{
    // The former widgets wait in this list. Each one that is used again has its slot set to null,
    // so what is left at the end belongs to no page.
    std::vector<TCustomQueryBuilder*> old = std::move(m_pages);
    m_pages.clear();
    std::exception_ptr fault;
    for (int i = 0; i < m_tree.PageCount(); ++i) {
        TQBSelectParser& parser = *m_tree.Page(i).Parser;
        // A new model may stand where a freed one stood, so after a reading the address tells nothing.
        auto found = redraw ? old.end() : std::find_if(old.begin(), old.end(), [&](TCustomQueryBuilder* page) {
            return page && &page->Parser() == &parser;
        });
        // The name is tried second, so a page that the tree has renamed is still found by its
        // model and keeps its widget. On a redraw the name is the only match.
        if (found == old.end()) {
            found = std::find_if(old.begin(), old.end(), [&](TCustomQueryBuilder* page) {
                return page && page->QueryName.compare(m_tree.Page(i).Name, Qt::CaseInsensitive) == 0;
            });
        }
        TCustomQueryBuilder* page = nullptr;
        // A page whose text draws only in part keeps what it drew; the control stays whole and tells of the first
        // such fault once every page has its widget.
        const auto bind = [&] {
            try {
                page->Bind(parser, redraw);
            } catch (...) {
                if (!fault)
                    fault = std::current_exception();
            }
        };
        if (found != old.end()) {
            page = *found;
            *found = nullptr;
            // A page found by its own model keeps its drawing; one found by name stands over
            // another model and has to be bound to it.
            if (redraw || &page->Parser() != &parser)
                bind();
            page->QueryName = m_tree.Page(i).Name;
        } else {
            page = NewPage(parser);
            if (parser.Tables->Count() > 0)
                bind();
        }
        m_pages.push_back(page);
    }
    // Read before FillTree empties the tree view. The node's old text is looked up among the new
    // pages; when none bears it, the result is null and the first page is shown below.
    TCustomQueryBuilder* current = CurrentPage();
    m_filling = true;
    // removeTab takes a page out without deleting it, so the same widgets can be added again in
    // their new order. Both steps change the current tab, hence the flag.
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (TCustomQueryBuilder* page : old) {
        // A page that is gone may be the one whose handler runs now; it goes once that has returned.
        if (page)
            page->deleteLater();
    }
    for (TCustomQueryBuilder* page : m_pages) {
        // A change of the tree may have detached entries of any page.
        page->RefreshPanels();
        // The result is used unchecked: by now every page must refer to a parser that belongs to
        // the tree.
        const TQBQueryTree::TPage& model = *m_tree.PageOf(page->Parser());
        // A derived table has a parent too, yet gets the plain grid, as do the main query and the
        // union parts, which have no parent.
        const bool subquery = model.Parent && !model.IsDerived;
        m_tabs->addTab(page, m_useIcons ? PageIcon(subquery, palette()) : QIcon(), page->QueryName);
    }
    m_filling = false;
    // The old-style look shows the tree and the tabs only once there are several pages.
    const bool single = m_style.OldStyleLook && m_pages.size() < 2;
    m_treeView->setVisible(!single);
    m_tabs->tabBar()->setVisible(!single);
    FillTree();
    const bool kept = std::find(m_pages.begin(), m_pages.end(), current) != m_pages.end();
    // Select looks the node up by name, so the tree view must have been filled before this.
    Select(kept ? current : m_pages.front());
    FillStatementKinds();
    if (fault)
        std::rethrow_exception(fault);
}

void TFullQueryBuilder::FillTree()
{
    // The flag is a plain bool, not a count. FillTree and Select both leave it false, so code that
    // calls them inside its own muted stretch must set it again.
    m_filling = true;
    m_treeView->clear();
    // A std::function lets the lambda call itself by name. The walk starts with a null parent,
    // whose children become the top-level nodes, and goes down one level per call.
    const std::function<void(const TQBQueryTree::TPage*, QTreeWidgetItem*)> add = [&](const TQBQueryTree::TPage* parent,
                                                                                      QTreeWidgetItem* node) {
        for (const TQBQueryTree::TPage* page : m_tree.ChildPages(parent)) {
            auto* item = node ? new QTreeWidgetItem(node) : new QTreeWidgetItem(m_treeView);
            item->setText(0, page->Name);
            if (m_useIcons)
                item->setIcon(0, PageIcon(page->Parent && !page->IsDerived, palette()));
            add(page, item);
        }
    };
    add(nullptr, nullptr);
    m_treeView->expandAll();
    m_filling = false;
}

// Moves the tabs and the tree view together. With the flag set, neither change calls back into
// Select through the handlers.
void TFullQueryBuilder::Select(TCustomQueryBuilder* page)
{
    if (!page)
        return;
    m_filling = true;
    m_tabs->setCurrentWidget(page);
    // MatchFixedString ignores case, as PageByName does, and MatchRecursive reaches the nodes
    // below the top level.
    const QList<QTreeWidgetItem*> found =
        m_treeView->findItems(page->QueryName, Qt::MatchFixedString | Qt::MatchRecursive);
    if (!found.isEmpty())
        m_treeView->setCurrentItem(found.front());
    m_filling = false;
}

TCustomQueryBuilder* TFullQueryBuilder::PageByName(const QString& name) const
{
    for (TCustomQueryBuilder* page : m_pages) {
        if (page->QueryName.compare(name, Qt::CaseInsensitive) == 0)
            return page;
    }
    return nullptr;
}

// The tree view, not the tab widget, decides which page is current. Before the tree is first
// filled there is no node, and the answer is null.
TCustomQueryBuilder* TFullQueryBuilder::CurrentPage() const
{
    const QTreeWidgetItem* item = m_treeView->currentItem();
    return item ? PageByName(item->text(0)) : nullptr;
}

void TFullQueryBuilder::SetUseIcons(bool value)
{
    m_useIcons = value;
    Sync();
}

void TFullQueryBuilder::SetOnlySelect(bool value)
{
    m_tree.OnlySelectMode = value;
    FillStatementKinds();
}

void TFullQueryBuilder::SetCheckLinkFieldsType(bool value)
{
    m_checkLinkFieldsType = value;
    for (TCustomQueryBuilder* page : m_pages)
        page->SetCheckLinkFieldsType(value);
}

void TFullQueryBuilder::SetOnGetTableFields(TQBDiagram::TGetTableFields handler)
{
    m_getTableFields = std::move(handler);
    for (TCustomQueryBuilder* page : m_pages)
        page->SetOnGetTableFields(m_getTableFields);
    // The member is read at each call, so the tree uses the handler of the moment. A missing
    // handler or a refused lookup gives an empty list.
    m_tree.OnTableColumns = [this](const QString& table) {
        std::vector<TQBFieldInfo> fields;
        QStringList columns;
        if (m_getTableFields && m_getTableFields(table, fields)) {
            for (const TQBFieldInfo& field : fields) {
                // Parameters come in the same list as the columns and are left out, so just the
                // columns are returned.
                if (!field.IsParameter())
                    columns += field.Name;
            }
        }
        return columns;
    };
}

void TFullQueryBuilder::SetSQL(const QString& text)
{
    // The boxes let go of the models, remembering their places, before the tree makes its pages anew.
    for (TCustomQueryBuilder* page : m_pages)
        page->Diagram().Clear();
    try {
        m_tree.SetSQL(text);
        Sync(true);
    } catch (...) {
        // A text that cannot be read, or whose tables cannot be drawn as it names them, leaves one empty page.
        m_tree.Clear();
        Sync(true);
        // Passed on only after the pages match the emptied tree, so the caller that handles the
        // error finds widgets and models in step.
        throw;
    }
}

TCustomQueryBuilder* TFullQueryBuilder::ShowAddedPage(const TQBQueryTree::TPage& model)
{
    Sync();
    // The index fits m_pages only because Sync has just rebuilt it in the tree's order. The page
    // is selected before the signals, so a listener already finds it as the current one.
    TCustomQueryBuilder* page = m_pages[size_t(m_tree.IndexOfPage(&model))];
    Select(page);
    emit QueryAdded(page);
    emit SQLChanged();
    return page;
}

TCustomQueryBuilder* TFullQueryBuilder::AddUnion()
{
    TQBQueryTree::TPage& model = m_tree.AddUnion();
    return ShowAddedPage(model);
}

TCustomQueryBuilder* TFullQueryBuilder::AddDerivedQuery(const QString& alias)
{
    TCustomQueryBuilder* current = CurrentPage();
    if (!current)
        return nullptr;
    QString name = alias;
    if (name.isEmpty() && !InputQueryText(Tr("Input query alias"), Tr("Input query alias"), name))
        return nullptr;
    TQBQueryTree::TPage* model = m_tree.AddDerived(*m_tree.PageOf(current->Parser()), name);
    if (!model)
        return nullptr;
    // Sync finds this page by its unchanged model and would leave its drawing alone, so the owner
    // is drawn again here.
    current->Bind(current->Parser());
    return ShowAddedPage(*model);
}

TCustomQueryBuilder* TFullQueryBuilder::AddSourceQuery(TCustomQueryBuilder& target)
{
    // The lambda runs before AddSubquery returns, so the reference to target stays valid. Clear
    // has to come first, or it could undo the link that is set after it.
    return AddSubquery(target, [&target](TQBSelectParser& subquery) {
        TQBValuesItems& values = *target.Parser().Values;
        values.Clear();
        values.IsSubquery = true;
        values.SubqueryParser = &subquery;
    });
}

TCustomQueryBuilder* TFullQueryBuilder::AddSubquery(TCustomQueryBuilder& target,
                                                    const std::function<void(TQBSelectParser&)>& attach)
{
    const TQBQueryTree::TPage* owner = m_tree.PageOf(target.Parser());
    if (!owner)
        return nullptr;
    TQBQueryTree::TPage& model = m_tree.AddSubquery(*owner);
    // Attached before Sync and the signals, so the panels and any listener that reads the
    // statement find the subquery already in its place.
    attach(*model.Parser);
    return ShowAddedPage(model);
}

bool TFullQueryBuilder::DeleteQuery(const QString& name)
{
    const TQBQueryTree::TPage* model = m_tree.FindPage(name);
    if (!model)
        return false;
    // Taken before the deletion, while the model and its index still hold; afterwards the model
    // pointer must not be used.
    TCustomQueryBuilder* parent = model->Parent ? m_pages[size_t(m_tree.IndexOfPage(model->Parent))] : nullptr;
    // The boxes of the pages that go let go of their models first.
    for (TCustomQueryBuilder* page : m_pages) {
        const TQBQueryTree::TPage* owner = m_tree.PageOf(page->Parser());
        // A page goes when the deleted query is the page itself or stands anywhere above it. With
        // Query 3 under Query 2, deleting Query 2 is met on the second step up from Query 3.
        for (const TQBQueryTree::TPage* up = owner; up; up = up->Parent) {
            if (up == model) {
                page->Diagram().Clear();
                break;
            }
        }
    }
    if (!m_tree.DeleteQuery(name))
        return false;
    // The parent keeps its model, so Sync would not redraw it; binding it here brings its diagram
    // in line with the changed model.
    if (parent)
        parent->Bind(parent->Parser());
    // Leaves the deleted page's node before Sync reads the current page from the tree view.
    Select(m_pages.front());
    Sync();
    emit SQLChanged();
    return true;
}

void TFullQueryBuilder::SetUnionAll(const QString& name, bool all)
{
    if (const TQBQueryTree::TPage* model = m_tree.FindPage(name)) {
        m_tree.SetUnionAll(*model, all);
        Sync();
        emit SQLChanged();
    }
}

void TFullQueryBuilder::ShowQuery(const QString& name)
{
    Select(PageByName(name));
}

void TFullQueryBuilder::ClearQueries()
{
    for (TCustomQueryBuilder* page : m_pages)
        page->Diagram().Clear();
    m_tree.Clear();
    Sync(true);
    // Follows Sync because it reaches for the first page. It emits SQLChanged only if the kind
    // really changes.
    SetStatementKind(qskSelect);
}

// Unions and derived tables shut each other out: this refuses while there is a union, and TreeMenu
// offers no union while there is a derived table. An unknown name gives false.
bool TFullQueryBuilder::CanAddSubquery(const QString& name) const
{
    if (m_tree.HasUnion() || !m_allowFromSubqueries)
        return false;
    const TQBQueryTree::TPage* model = m_tree.FindPage(name);
    return model && m_tree.IndexOfPage(model) == 0;
}

std::unique_ptr<QMenu> TFullQueryBuilder::TreeMenu(const QString& name)
{
    const TQBQueryTree::TPage* model = m_tree.FindPage(name);
    if (!model)
        return nullptr;
    ShowQuery(name);
    // The returned pointer owns the menu although the control is its parent; a QObject that is
    // deleted leaves its parent's list, so it is not freed twice. The caller must release it
    // before the control goes.
    auto menu = std::make_unique<QMenu>(this);
    // On a plain SELECT the main page is root and first: it offers a union, and a subquery if
    // allowed, but no deletion. A second union part is root but not first: it offers another
    // union, its own deletion and Union All.
    const bool root = !model->Parent;
    const bool first = m_tree.IndexOfPage(model) == 0;
    const bool select = m_tree.Main().StatementKind == qskSelect;
    const auto addSubquery = [this, &menu] {
        menu->addAction(Tr("Add subquery"), this, [this] { AddDerivedQuery(); })->setObjectName("actAddSubquery");
    };
    if (root && select && !m_tree.HasDerived())
        menu->addAction(Tr("Add union"), this, [this] { AddUnion(); })->setObjectName("actAddUnion");
    if (root && select && CanAddSubquery(name))
        addSubquery();
    if (!first) {
        // The action keeps a copy of the name, not the model pointer, since the tree may have
        // dropped the model by the time the action is triggered.
        const QString page = model->Name;
        menu->addAction(root ? Tr("Delete union") : Tr("Delete subquery"), this,
                        [this, page] {
                            if (QBConfirmYesNo(Tr("Are you sure you want to delete query?")))
                                DeleteQuery(page);
                        })
            ->setObjectName("actDeleteQuery");
        if (CanAddSubquery(name))
            addSubquery();
    }
    if (root && !first && !m_tree.HasDerived()) {
        menu->addSeparator();
        QAction* all = menu->addAction(Tr("Union All"));
        all->setObjectName("actUnionAll");
        all->setCheckable(true);
        // Set before the signal is connected, so showing the present state does not call
        // SetUnionAll.
        all->setChecked(model->UnionAll);
        const QString page = model->Name;
        connect(all, &QAction::toggled, this, [this, page](bool checked) { SetUnionAll(page, checked); });
    }
    return menu;
}

QStringList TFullQueryBuilder::StatementKinds() const
{
    QStringList kinds{Tr(StatementWords[0])};
    if (m_tree.OnlySelectMode)
        return kinds;
    const TQBSelectParser& main = m_tree.Main();
    int named = 0;
    bool procedure = false;
    for (int i = 0; i < main.Tables->Count(); ++i) {
        const TQBTableDef& table = *main.Tables->Items(i);
        if (table.Name.isEmpty())
            continue;
        // The counter is zero only at the first named table, so that table alone decides whether
        // the source is a procedure.
        if (named++ == 0)
            procedure = table.Kind == 1;
    }
    // One table with one subquery page has one top-level query, one name and two pages, so all
    // four kinds are offered. Two joined tables make named 2 and leave just Select. A statement
    // without tables passes too, with named 0.
    if (m_tree.ChildPages(nullptr).size() < 2 && !procedure && named <= 1 && m_tree.PageCount() <= 2) {
        for (int kind = 1; kind < 4; ++kind)
            kinds += Tr(StatementWords[kind]);
    }
    return kinds;
}

void TFullQueryBuilder::FillStatementKinds()
{
    const QStringList kinds = StatementKinds();
    m_statement->clear();
    m_statement->addItems(kinds);
    const int kind = int(m_tree.Main().StatementKind);
    // With only Select in the list, an Update statement has kind 2, and 2 < 1 fails, so the combo
    // stands at index 0 while the model keeps its kind.
    m_statement->setCurrentIndex(kind < kinds.size() ? kind : 0);
    m_statement->setEnabled(!m_tree.HasDerived() || m_tree.PageCount() < 2);
}

void TFullQueryBuilder::SetOptions(const TQBOptions& options)
{
    m_options = options;
    for (TCustomQueryBuilder* page : m_pages)
        page->SetOptions(m_options);
}

void TFullQueryBuilder::SetVisibleTabs(const TQBVisibleTabs& tabs)
{
    m_visibleTabs = tabs;
    for (TCustomQueryBuilder* page : m_pages)
        page->SetVisibleTabs(m_visibleTabs);
}

void TFullQueryBuilder::SetStatementKind(TQBStatementKind kind)
{
    TQBSelectParser& main = m_tree.Main();
    // Choosing the present kind again must neither empty the conditions nor report a change.
    if (main.StatementKind != kind) {
        if (m_options.Contains(TQBOption::qboClearTabsOnTypeChange))
            main.Where->Clear();
        main.StatementKind = kind;
        // The kind belongs to the main model, which the first page shows, so no other page is
        // refreshed.
        m_pages.front()->RefreshActiveTab();
        emit SQLChanged();
    }
    // Runs without a change as well, to put the combo back in step with the model after any
    // choice.
    FillStatementKinds();
}

// The parents are brought up to date before the signal, so a listener that reads the statement
// gets their new columns too.
void TFullQueryBuilder::PageChanged(TCustomQueryBuilder& page)
{
    RefreshDerivedTable(page);
    FillStatementKinds();
    emit SQLChanged();
}

void TFullQueryBuilder::RefreshDerivedTable(TCustomQueryBuilder& page)
{
    const TQBQueryTree::TPage* model = m_tree.PageOf(page.Parser());
    if (!model || !model->IsDerived || !model->Parent)
        return;
    TCustomQueryBuilder& parent = *m_pages[size_t(m_tree.IndexOfPage(model->Parent))];
    parent.Bind(parent.Parser());
    if (TQBTable* table = parent.Diagram().FindTable(model->Alias)) {
        // The box shows the columns that the query gives now, and the parent selects them and no others.
        table->FitRows();
        // If the query gave a and b and now gives b and c, this drops a from the parent, and the
        // next call checks b and c.
        parent.Diagram().DropUnlistedFields(*table);
        parent.Diagram().SetAllChecked(*table, true);
    }
    parent.WorkArea()->DiagramChanged();
    // The parent's own columns may have changed with this, so the same is done one level up. The
    // climb ends at a page that is not a derived table.
    RefreshDerivedTable(parent);
}

// The entries point at the live diagrams, so a list holds good only until the pages are rebuilt.
std::vector<TQBDiagramFilePage> TFullQueryBuilder::FilePages() const
{
    std::vector<TQBDiagramFilePage> pages;
    for (TCustomQueryBuilder* page : m_pages)
        pages.push_back({page->QueryName, &page->Diagram()});
    return pages;
}

// Bundles the callbacks through which the stores read and change the control. They capture this,
// so the bundle must not outlive it.
TQBLayoutOwner TFullQueryBuilder::LayoutOwner()
{
    TQBLayoutOwner owner;
    owner.GetSQL = [this] { return GetSQL(); };
    owner.SetSQL = [this](const QString& text) { SetSQL(text); };
    // Asked for anew at each call, because SetSQL can replace page widgets between two calls.
    owner.Pages = [this] { return FilePages(); };
    owner.Redraw = [this] {
        for (TCustomQueryBuilder* page : m_pages)
            page->WorkArea()->DiagramChanged();
    };
    owner.BeforeRegistrySave = [this] {
        // The pages are drawn again from their text, as a reading of the store would draw them; the boxes keep
        // their places by name, and the bend points of the links are put back as they stood.
        QHash<QString, TQBDiagram::TLayout> layouts;
        // Copied out before SetSQL clears the diagrams. The key is the page's name, since the
        // models are all new afterwards.
        for (TCustomQueryBuilder* page : m_pages)
            layouts.insert(page->QueryName, page->Diagram().Layout());
        SetSQL(GetSQL());
        for (TCustomQueryBuilder* page : m_pages) {
            // A page whose name is not among the saved ones stays as the redraw placed it.
            if (const auto found = layouts.constFind(page->QueryName); found != layouts.cend())
                page->Diagram().ApplyLayout(*found);
            page->WorkArea()->DiagramChanged();
        }
    };
    return owner;
}

bool TFullQueryBuilder::SaveToRegistry(const TRegistryKey& key, bool includeSQL)
{
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function. The other three store methods do likewise.
    return quillon::SaveToRegistry(LayoutOwner(), key, includeSQL);
}

bool TFullQueryBuilder::LoadFromRegistry(const TRegistryKey& key, bool includeSQL)
{
    return quillon::LoadFromRegistry(LayoutOwner(), key, includeSQL);
}

bool TFullQueryBuilder::SaveToIniFile(const QString& fileName, bool includeSQL)
{
    return quillon::SaveToIniFile(LayoutOwner(), fileName, includeSQL);
}

bool TFullQueryBuilder::LoadFromIniFile(const QString& fileName, bool includeSQL)
{
    return quillon::LoadFromIniFile(LayoutOwner(), fileName, includeSQL);
}

} // namespace quillon
