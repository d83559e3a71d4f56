/*
 * Lays the diagram of one statement above its clause tabs and keeps both in step with one page of
 * the query tree. A change made in the diagram or on a tab goes into the model first; the handlers
 * then read the panels from the model again and emit SQLChanged. Undo works on whole states, the
 * statement's text plus the layout: Record pushes the state that stood before, and Restore draws a
 * kept one again through Draw. Wherever the model is replaced or emptied, the diagram is cleared
 * before it. While m_restoring is set, the diagram's change callback records nothing.
 */
#include "querybuilder/control/query_page.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

TCustomQueryBuilder::TCustomQueryBuilder(TQBQueryTree& tree, QWidget* parent)
    : TCustomQueryBuilder(tree, tree.Main(), parent)
{
}

// The work area and the panels are built on m_diagram, so it must stay declared ahead of them in
// the class: members are initialized in the order of their declaration. The widgets get no parent
// here; the splitter and the tab widget take them over when they are added.
TCustomQueryBuilder::TCustomQueryBuilder(TQBQueryTree& tree, TQBSelectParser& page, QWidget* parent)
    : QWidget(parent),
      m_tree(&tree),
      m_parser(&page),
      m_diagram(page),
      m_workArea(new TQBWorkArea(m_diagram)),
      m_tabs(new QTabWidget),
      m_where(new TQBCriterionPanel(m_diagram, false)),
      m_select(new TQBSelectPanel(m_diagram)),
      m_having(new TQBCriterionPanel(m_diagram, true)),
      m_order(new TQBOrderPanel(m_diagram)),
      m_data(new TQBDataPanel(m_diagram))
{
    QueryName = tree.PageCaption(page);
    m_workArea->setObjectName("waDiagram");
    m_tabs->setObjectName("PageCtrl");
    // RefreshActiveTab addresses the tabs by number, so the order of these five calls must match
    // the columns of its table and the values of TQBVisibleTab.
    m_tabs->addTab(m_where, Tr("Criteria"));
    m_tabs->addTab(m_select, Tr("Selection"));
    m_tabs->addTab(m_having, Tr("Grouping criteria"));
    m_tabs->addTab(m_order, Tr("Sorting"));
    m_tabs->addTab(m_data, Tr("Data"));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_workArea);
    splitter->addWidget(m_tabs);
    // Only the diagram has a stretch factor, so extra height goes to it and the tabs keep theirs.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({300, 200});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    connect(m_workArea, &TQBWorkArea::ModelChanged, this, [this] {
        // If OnChanged has already recorded this change, Record finds the same text and layout and
        // adds no second step.
        Record();
        // A removed table takes its columns and conditions along, which any tab may show.
        RefreshPanels();
        emit SQLChanged();
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // An open field tree holds the page on its tab: the tree closes and its editor stays. A tab that the
        // statement no longer shows is left all the same.
        if (index != m_shownTab && m_shownTab >= 0 && m_tabs->isTabVisible(m_shownTab) && !LeaveTabAllowed()) {
            // Without the blocker, going back would run this handler again as if the user had
            // chosen the old tab.
            const QSignalBlocker blocker(m_tabs);
            m_tabs->setCurrentIndex(m_shownTab);
            return;
        }
        m_shownTab = index;
        // A panel left behind writes its open editor.
        for (TQBCriterionPanel* panel : {m_where, m_having}) {
            if (panel != m_tabs->currentWidget() && panel->Editor())
                panel->CloseEditor(true);
        }
        RefreshActiveTab();
    });
    // RenameAlias also refuses for other reasons, so a second lookup decides whether the message
    // about a taken alias is due.
    connect(m_workArea, &TQBWorkArea::AliasEdited, this, [this](const QString& aliasOrName, const QString& alias) {
        // The box keeps its alias; a taken one is told.
        if (!RenameAlias(aliasOrName, alias) && m_diagram.FindTable(alias.trimmed()))
            ShowErrorBox(Tr("Table with alias") + u' ' + alias.trimmed() + u' ' + Tr("already exists"));
    });
    connect(m_workArea, &TQBWorkArea::ShowQuery, this, &TCustomQueryBuilder::ShowQuery);
    connect(m_select, &TQBSelectPanel::Changed, this, [this] { PanelChanged(); });
    connect(m_order, &TQBOrderPanel::Changed, this, [this] { PanelChanged(); });
    connect(m_select, &TQBSelectPanel::ShowQuery, this, &TCustomQueryBuilder::ShowQuery);
    connect(m_select, &TQBSelectPanel::DeleteQuery, this, &TCustomQueryBuilder::DeleteQuery);
    connect(m_data, &TQBDataPanel::Changed, this, [this] { PanelChanged(); });
    connect(m_data, &TQBDataPanel::ShowQuery, this, &TCustomQueryBuilder::ShowQuery);
    connect(m_data, &TQBDataPanel::AddSourceQuery, this, &TCustomQueryBuilder::AddSourceQuery);
    connect(m_data, &TQBDataPanel::DeleteQuery, this, &TCustomQueryBuilder::DeleteQuery);
    connect(m_select, &TQBSelectPanel::InsertQuery, this, [this] {
        // Nothing enters the model until the receiver of the signal calls the function handed to
        // it with the new subquery page.
        emit AddSubquery([this](TQBSelectParser& subquery) {
            // A column of the table of loose expressions, named by the alias the model gives it.
            TQBFieldDef* field = m_parser->Tables->Placeholder(true)->Fields->Add();
            field->IsSubquery = true;
            field->SubqueryParser = &subquery;
            field->Kind = qikExpression;
            field->SetAlias(field->MakeUniqueAlias(QStringLiteral("FIELD"), true));
            // The name is derived from the alias, so the alias has to be set first; the alias
            // FIELD1, say, gives the name _FIELD1.
            field->Name = u'_' + field->GetAlias();
        });
    });
    for (TQBCriterionPanel* panel : {m_where, m_having}) {
        connect(panel, &TQBCriterionPanel::InsertQuery, this, [this](TQBCriterion* criterion) {
            // The function keeps the bare pointer to the condition, so it has to be called while
            // that condition still stands in the model.
            emit AddSubquery([criterion](TQBSelectParser& subquery) {
                // The subquery stands in place of the operands the condition had, so they go
                // first.
                criterion->Operands->Clear();
                criterion->Operands->IsSubquery = true;
                criterion->Operands->SubqueryParser = &subquery;
            });
        });
    }
    for (TQBCriterionPanel* panel : {m_where, m_having}) {
        connect(panel, &TQBCriterionPanel::Changed, this, [this] { PanelChanged(); });
        connect(panel, &TQBCriterionPanel::ShowQuery, this, &TCustomQueryBuilder::ShowQuery);
        connect(panel, &TQBCriterionPanel::DeleteQuery, this, &TCustomQueryBuilder::DeleteQuery);
    }
    connect(m_workArea, &TQBWorkArea::LayoutChanged, this, &TCustomQueryBuilder::Record);
    // Every change of the model through the diagram is a step of its own.
    m_diagram.OnChanged = [this] {
        // A state being drawn passes through half-built stages. Recording those would put them on
        // the undo stack and empty m_redo in the middle of an Undo.
        if (!m_restoring)
            Record();
    };
    auto* undo = new QAction(this);
    undo->setShortcut(QKeySequence::Undo);
    // The shortcut works while the focus is in this page or a child of it, so pages in one window
    // do not compete for the same key.
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QAction::triggered, this, &TCustomQueryBuilder::Undo);
    auto* redo = new QAction(this);
    redo->setShortcut(QKeySequence::Redo);
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(redo, &QAction::triggered, this, &TCustomQueryBuilder::Redo);
    addAction(undo);
    addAction(redo);
    // The first Record pushes m_current, so it must hold the starting state by now; otherwise the
    // first Undo would lead to an empty one.
    m_current = State();
    RefreshActiveTab();
}

// Takes no undo step itself; recording is left to the diagram's OnChanged.
void TCustomQueryBuilder::PanelChanged()
{
    // A tick may have changed on the diagram, and an edit of one tab may take away what another shows.
    m_workArea->viewport()->update();
    RefreshPanels();
    emit SQLChanged();
}

void TCustomQueryBuilder::SetPalette(const TQBPalette& palette)
{
    m_workArea->Palette = palette;
    m_where->Palette = palette;
    m_having->Palette = palette;
    m_select->Palette = palette;
    m_select->Refresh();
    // These are scroll areas, whose contents are painted on the viewport, so updating the widget
    // itself would not repaint them.
    m_workArea->viewport()->update();
    m_where->viewport()->update();
    m_having->viewport()->update();
}

void TCustomQueryBuilder::SetStyle(const TQBStyle& style)
{
    m_workArea->Style = style;
    m_where->ButtonStyle = style.ButtonStyle;
    m_having->ButtonStyle = style.ButtonStyle;
    m_workArea->viewport()->update();
    m_where->viewport()->update();
    m_having->viewport()->update();
}

void TCustomQueryBuilder::SetOptions(const TQBOptions& options)
{
    m_workArea->Options = options;
    m_where->RowSelect = options.Contains(TQBOption::qboRowSelect);
    m_having->RowSelect = m_where->RowSelect;
    m_workArea->viewport()->update();
    m_where->viewport()->update();
    m_having->viewport()->update();
}

void TCustomQueryBuilder::SetVisibleTabs(const TQBVisibleTabs& tabs)
{
    m_visibleTabs = tabs;
    RefreshActiveTab();
}

void TCustomQueryBuilder::RefreshPanels()
{
    m_where->RefreshFromModel();
    m_having->RefreshFromModel();
    m_select->Refresh();
    m_order->Refresh();
    m_data->Refresh();
    // The statement kind may have changed along with the model, so the choice of visible tabs is
    // made again too.
    RefreshActiveTab();
}

TCustomQueryBuilder::~TCustomQueryBuilder()
{
    // Members are still alive in the destructor's body, so the layout owner can read the diagram
    // and the statement here.
    if (m_loaded)
        SaveStorage(Storage, LayoutOwner());
}

void TCustomQueryBuilder::Loaded()
{
    // Set whatever LoadStorage finds, so a first run with nothing stored still saves at the end.
    m_loaded = true;
    LoadStorage(Storage, LayoutOwner());
}

// The functions capture this page, so the owner must not outlive it; the callers here pass it as a
// temporary.
TQBLayoutOwner TCustomQueryBuilder::LayoutOwner()
{
    TQBLayoutOwner owner;
    owner.GetSQL = [this] { return GetSQL(); };
    owner.SetSQL = [this](const QString& text) { SetSQL(text); };
    // Standing alone, the page's sections and keys carry no page name.
    owner.Pages = [this] { return std::vector<TQBDiagramFilePage>{{QString(), &m_diagram}}; };
    owner.Redraw = [this] { m_workArea->DiagramChanged(); };
    return owner;
}

bool TCustomQueryBuilder::SaveToIniFile(const QString& fileName, bool includeSQL)
{
    // The qualifier is needed: the member of the same name would hide the free function.
    return quillon::SaveToIniFile(LayoutOwner(), fileName, includeSQL);
}

bool TCustomQueryBuilder::LoadFromIniFile(const QString& fileName, bool includeSQL)
{
    return quillon::LoadFromIniFile(LayoutOwner(), fileName, includeSQL);
}

bool TCustomQueryBuilder::SaveToRegistry(const TRegistryKey& key, bool includeSQL)
{
    return quillon::SaveToRegistry(LayoutOwner(), key, includeSQL);
}

bool TCustomQueryBuilder::LoadFromRegistry(const TRegistryKey& key, bool includeSQL)
{
    return quillon::LoadFromRegistry(LayoutOwner(), key, includeSQL);
}

// Checks the new name, lets the tree rewrite the statement with it, draws that text again and puts
// the box back where it was. Every refusal comes before Draw, so a false result leaves the diagram
// as it stands.
bool TCustomQueryBuilder::RenameAlias(const QString& aliasOrName, const QString& alias)
{
    // A dot would make the alias read as a schema, so the dots go.
    const QString name = QString(alias).remove(u'.').trimmed();
    // The name must survive quoting and unquoting unchanged, or the drawn table could not be found
    // by it afterwards.
    if (name.isEmpty() || m_parser->Scanner->UnquoteName(m_parser->Scanner->QuoteName(name)) != name)
        return false;
    const TQBTable* table = m_diagram.FindTable(aliasOrName);
    // The alias the table already has counts as taken too.
    if (!table || m_diagram.FindTable(name))
        return false;
    // Copied now because Draw makes the tables anew, after which this pointer no longer holds.
    const QRect place(table->Left, table->Top, table->Width, table->Height);
    const bool expanded = table->Expanded;
    std::optional<QString> text = m_tree->RenameAlias(*m_parser, aliasOrName, name);
    if (!text)
        return false;
    // The table's own name as its alias takes the alias away; the clauses name the table by it as they would.
    if (name == table->TableName) {
        // For EMP with the alias E and the new name EMP, the alias is emptied and the statement is
        // written once more, since the first text was made while the alias was still set.
        if (TQBTableDef* model = m_parser->Tables->FindByAlias(name); model && model->Name == name) {
            model->SetAlias(QString());
            text = m_tree->GetSQL();
        }
    }
    // Layout keys are upper-case names. The renamed box has no place under its new one, so it is
    // added: the alias emp2 is stored as EMP2.
    TQBDiagram::TLayout layout = m_diagram.Layout();
    layout.Places.insert(name.toUpper(), place);
    Draw(*text);
    m_diagram.ApplyLayout(layout);
    if (TQBTable* renamed = m_diagram.FindTable(name))
        renamed->Expanded = expanded;
    m_workArea->DiagramChanged();
    Record();
    RefreshActiveTab();
    emit SQLChanged();
    return true;
}

bool TCustomQueryBuilder::LeaveTabAllowed()
{
    bool allow = true;
    // The loop goes on after a refusal, because asking a panel is also what closes its tree.
    for (TQBCriterionPanel* panel : {m_where, m_having}) {
        if (panel->HideFieldTree())
            continue;
        allow = false;
        if (QPlainTextEdit* editor = panel->Editor())
            editor->setFocus();
    }
    return allow;
}

void TCustomQueryBuilder::RefreshActiveTab()
{
    // The tabs of the statement kind: Select its conditions, columns, groups and order; Insert its values; Update
    // its conditions and values; Delete its conditions.
    const TQBStatementKind kind = m_parser->StatementKind;
    // Rows are indexed by the value of TQBStatementKind and columns by tab number, so a new kind
    // or tab needs its row or column here. The third row, for instance, leaves tabs 0 and 4,
    // Criteria and Data.
    const bool shown[][5] = {{true, true, true, true, false},
                             {false, false, false, false, true},
                             {true, false, false, false, true},
                             {true, false, false, false, false}};
    // The tabs stand in the order of TQBVisibleTab; the host may leave some out.
    const auto visible = [&](int tab) { return shown[kind][tab] && m_visibleTabs.Contains(TQBVisibleTab(tab)); };
    // Hiding the current tab moves the tab bar to a neighbour of it; the kind's first tab is the one to show then.
    const int before = m_tabs->currentIndex();
    for (int tab = 0; tab < 5; ++tab)
        m_tabs->setTabVisible(tab, visible(tab));
    // Choosing a tab runs the currentChanged handler, which calls this method again; that inner
    // pass finds its tab visible and chooses none, so it ends there. With no visible tab the index
    // is left alone.
    if (before < 0 || !visible(before)) {
        for (int tab = 0; tab < 5; ++tab) {
            if (visible(tab)) {
                m_tabs->setCurrentIndex(tab);
                break;
            }
        }
    }
    m_data->SetSourceHidden(kind != qskInsert);
    QWidget* current = m_tabs->currentWidget();
    if (current == m_where || current == m_having) {
        static_cast<TQBCriterionPanel*>(current)->RefreshFromModel();
    } else if (current == m_select) {
        m_select->Refresh();
    } else if (current == m_order) {
        m_order->Refresh();
    } else if (current == m_data) {
        m_data->Refresh();
    }
}

// Cheap to call twice, since an unchanged text, places and link points add nothing. With A in
// m_current and B found now, A goes onto m_undo and B becomes current; m_redo is emptied, as its
// states followed from A and not from B.
void TCustomQueryBuilder::Record()
{
    TState now = State();
    if (now.SQL == m_current.SQL && now.Layout.Places == m_current.Layout.Places
        && now.Layout.LinkPoints == m_current.Layout.LinkPoints)
        return;
    m_undo.push_back(std::move(m_current));
    m_redo.clear();
    m_current = std::move(now);
}

void TCustomQueryBuilder::Restore(const TState& state)
{
    m_restoring = true;
    Draw(state.SQL);
    m_diagram.ApplyLayout(state.Layout);
    m_workArea->DiagramChanged();
    m_restoring = false;
    // Set directly and not through Record, so that going back does not become a step of its own.
    m_current = state;
    emit SQLChanged();
}

// With A and B on m_undo and C current, C goes to m_redo, B is taken off and drawn, and A remains.
// The state is moved into a local first because Restore takes a reference, which must outlast the
// pop.
void TCustomQueryBuilder::Undo()
{
    if (m_undo.empty())
        return;
    m_redo.push_back(std::move(m_current));
    TState state = std::move(m_undo.back());
    m_undo.pop_back();
    Restore(state);
}

// The mirror of Undo: with A on m_undo, B current and C on m_redo, it ends with A and B on m_undo
// and C current.
void TCustomQueryBuilder::Redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(std::move(m_current));
    TState state = std::move(m_redo.back());
    m_redo.pop_back();
    Restore(state);
}

void TCustomQueryBuilder::Clear()
{
    // The boxes refer to tables of the model, so they go before the model is emptied.
    m_diagram.Clear();
    m_parser->Clear();
    m_workArea->DiagramChanged();
    RefreshPanels();
    Record();
}

void TCustomQueryBuilder::SetSQL(const QString& text)
{
    // Holds back the steps in between, so that reading a text counts as one. The flag is dropped
    // on failure too, or later edits would never be recorded; m_current then still holds the last
    // recorded state.
    m_restoring = true;
    try {
        Draw(text);
    } catch (...) {
        m_restoring = false;
        throw;
    }
    m_restoring = false;
    Record();
}

void TCustomQueryBuilder::Bind(TQBSelectParser& page, bool textRead)
{
    m_diagram.Clear();
    m_parser = &page;
    m_diagram.SetParser(page);
    QueryName = m_tree->PageCaption(page);
    m_restoring = true;
    try {
        m_diagram.Build(textRead);
    } catch (...) {
        m_restoring = false;
        m_workArea->DiagramChanged();
        throw;
    }
    m_restoring = false;
    m_workArea->DiagramChanged();
    // Being bound is no step of the user's, so the new state becomes current without the old one
    // going onto m_undo.
    m_current = State();
    RefreshPanels();
}

void TCustomQueryBuilder::Draw(const QString& text)
{
    // The holder of several pages reads the text itself and calls Bind on them, so this page must
    // not build its diagram here as well.
    if (OnSetWholeSQL) {
        OnSetWholeSQL(text);
        return;
    }
    // The diagram lets go of the model's tables before the model reads the text.
    m_diagram.Clear();
    m_workArea->DiagramChanged();
    // The tree makes its pages anew, also when it refuses the text.
    try {
        m_tree->SetSQL(text);
    } catch (...) {
        // The page shown before no longer exists even when the text was refused, so both pointers
        // move to the new main page before the error goes on.
        m_parser = &m_tree->Main();
        m_diagram.SetParser(*m_parser);
        throw;
    }
    m_parser = &m_tree->Main();
    m_diagram.SetParser(*m_parser);
    try {
        m_diagram.Build(true);
    } catch (...) {
        m_workArea->DiagramChanged();
        // The model has been replaced by now although the diagram could not be built, so the
        // panels must drop the rows of the old one.
        RefreshPanels();
        throw;
    }
    m_workArea->DiagramChanged();
    RefreshPanels();
}

} // namespace quillon
