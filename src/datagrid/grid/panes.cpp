/*
 * Builds the widgets around the grid's views and keeps them in step with the levels. TDataGrid
 * holds the root level and its tabs, TLevelTabs holds a pane for each detail of its master, and
 * TGridPane stacks group box, view, filter bar and navigator. The user's actions go to the level,
 * whose LookChanged and DetailsChanged signals bring bars and tabs up to date. Panes refer to
 * their level, so they have to go before it does.
 */
#include "datagrid/grid/panes.h"

#include "controls/core/guard.h"
#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "datagrid/grid/card_view.h"
#include "datagrid/grid/navigator.h"
#include "datagrid/grid/table_view.h"
#include "foundation/captions.h"
#include "foundation/localized_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

namespace quillon {
namespace {

TGridView* MakeView(TGridLevel& level, std::optional<TRow> masterKey)
{
    if (level.Kind() == GridViewKind::Card)
        return new TGridCardView(level, std::move(masterKey));
    return new TGridTableView(level, std::move(masterKey));
}

void CollectLevels(const TGridLevel& master, QList<TGridLevel*>& levels)
{
    for (const auto& detail : master.Details()) {
        levels += detail.get();
        CollectLevels(*detail, levels);
    }
}

} // namespace

TGridPane::TGridPane(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent)
    : QWidget(parent),
      m_level(level),
      m_groupBox(new QToolBar),
      m_view(MakeView(level, std::move(masterKey))),
      m_filterBar(new QWidget),
      m_filterActive(new QCheckBox),
      m_navigator(new TGridNavigator)
{
    m_groupBox->setObjectName("GroupByBox");
    m_groupBox->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_groupBox->setIconSize(m_navigator->iconSize());
    m_navigator->SetLevel(&level);

    auto* clear = new QToolButton;
    clear->setIcon(Icon("dialog-close"));
    clear->setToolTip(Tr("Clear the filter"));
    clear->setAutoRaise(true);
    m_filterActive->setObjectName("chFilterActive");
    // The width of the text is ignored, so a long filter cannot widen the pane.
    m_filterActive->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* filterLine = new QHBoxLayout(m_filterBar);
    filterLine->setContentsMargins({});
    filterLine->addWidget(clear);
    filterLine->addWidget(m_filterActive, 1);
    connect(clear, &QToolButton::clicked, this, Guarded([this] { m_level.SetFilter({}); }));
    connect(m_filterActive, &QCheckBox::clicked, this, Guarded([this](bool active) {
                // The click has already flipped the box. It is put back so that it still shows the
                // filter's real state should SetFilter fail; UpdateBars sets it when the level
                // reports a new look. setChecked does not emit clicked, so neither call leads back
                // here.
                m_filterActive->setChecked(!active);
                m_level.SetFilter({m_level.Filter().Columns, active});
            }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    // The bool serves as the stretch factor: 1 for the view, which takes the spare height, and 0
    // for the bars.
    for (QWidget* part : std::initializer_list<QWidget*>{m_groupBox, m_view, m_filterBar, m_navigator})
        layout->addWidget(part, part == m_view);
    setFocusProxy(m_view);
    connect(&level, &TGridLevel::LookChanged, this, &TGridPane::UpdateBars);
    UpdateBars();
}

void TGridPane::UpdateBars()
{
    const TBaseGridOptions& options = m_level.Options();
    const bool top = m_level.IsTopLevel();
    // Existing grouping keeps the box visible even when the options hide it, so columns can still
    // be removed there.
    m_groupBox->setVisible(
        m_level.Kind() == GridViewKind::Table && m_level.AllowGrouping
        && (!m_level.Grouping().isEmpty() || (top ? options.RootGroupByBox : options.DetailGroupByBox)));
    m_navigator->setVisible(top ? options.RootNavigator : options.DetailNavigator);
    m_filterBar->setVisible(!m_level.Filter().IsEmpty());
    m_filterActive->setChecked(m_level.Filter().Active);
    m_filterActive->setText(EscapeHotkeys(m_level.Filter().Text()));
    UpdateGroupBox();
}

void TGridPane::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // A stored string begins with a slash and never equals an empty one, so this forces a
        // rebuild in the new language.
        m_shownGrouping.clear();
        UpdateGroupBox();
        m_view->viewport()->update();
    }
}

void TGridPane::UpdateGroupBox()
{
    QStringList captions;
    for (const TSortKey& key : m_level.Grouping())
        captions += m_level.Columns()[key.Column].Caption;
    // Rebuilds only when the captions differ. The slash tells "no grouping" from "nothing built
    // yet", so the first call still adds the prompt.
    if (std::exchange(m_shownGrouping, u'/' + captions.join(u'\n')) == u'/' + captions.join(u'\n'))
        return;
    for (QAction* action : m_groupBox->actions()) {
        m_groupBox->removeAction(action);
        // This may run inside the triggered signal of one of these actions, so that action must
        // outlive the call.
        action->deleteLater();
    }
    for (qsizetype place = 0; place < captions.size(); ++place) {
        QAction* action =
            m_groupBox->addAction(Icon("dialog-close"), EscapeHotkeys(captions[place]), this, Guarded([this, place] {
                                      QList<TSortKey> keys = m_level.Grouping();
                                      keys.removeAt(place);
                                      m_level.SetGrouping(keys);
                                  }));
        action->setToolTip(Tr("Remove From Grouping"));
    }
    if (captions.isEmpty()) {
        auto* hint =
            new QLabel(GetLocalizedText("sTV_GroupPrompt", "Drag a column header here to group by that column"));
        hint->setEnabled(false);
        hint->setMargin(3);
        hint->setMinimumWidth(1);
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_groupBox->addWidget(hint);
    }
}

TLevelTabs::TLevelTabs(TGridLevel& master, int masterRow, QWidget* parent)
    : QTabWidget(parent), m_master(master), m_masterRow(masterRow)
{
    // The root's tabs hold the top levels and follow DetailsChanged; tabs under a master row are
    // not connected to it here.
    const bool isRoot = !master.Master();
    setDocumentMode(isRoot);
    setTabBarAutoHide(isRoot || master.Options().HideDetailTabsForOne);
    setTabPosition(isRoot || master.Options().DetailTabsOnTop ? North : West);
    if (isRoot)
        connect(&master, &TGridLevel::DetailsChanged, this, &TLevelTabs::UpdatePanes);
    UpdatePanes();
}

// Walks levels and panes side by side and keeps the panes that still fit. With panes A, B, C and
// level B gone, A stays, B is deleted at index 1, and C, which moves there, fits.
void TLevelTabs::UpdatePanes()
{
    const int current = currentIndex();
    int index = 0;
    for (const auto& level : m_master.Details()) {
        const auto fits = [&] {
            const TGridView& view = static_cast<TGridPane*>(widget(index))->View();
            return &view.Level() == level.get()
                   && (level->Kind() == GridViewKind::Card) == bool(dynamic_cast<const TGridCardView*>(&view));
        };
        while (index < count() && !fits())
            delete widget(index);
        if (index == count()) {
            // A top level has no master row, so its view gets no key and is not limited to detail
            // rows.
            auto* pane =
                new TGridPane(*level, m_master.Master() ? std::optional(level->MasterKey(m_masterRow)) : std::nullopt);
            addTab(pane, QString());
            if (auto* grid = FindEnclosing<TDataGrid>(this))
                grid->Adopt(pane->View());
        }
        setTabText(index++, EscapeHotkeys(level->Caption()));
    }
    while (index < count())
        delete widget(index);
    // Qt ignores an index that is out of range, such as the -1 of tabs that were empty before.
    setCurrentIndex(current);
}

TGridView* TLevelTabs::CurrentView() const
{
    return currentWidget() ? &static_cast<TGridPane*>(currentWidget())->View() : nullptr;
}

void TLevelTabs::Retire()
{
    // Each editor is posted under its own error report, so one failure does not keep the others
    // from posting.
    for (TGridView* view : findChildren<TGridView*>())
        RunReportingErrors([view] { view->PostEditor(); });
    hide();
    // Its views must not outlive a level that is deleted meanwhile.
    connect(&m_master, &TGridLevel::DetailsChanged, this, [this] { delete this; });
    // If DetailsChanged comes first, the destructor also drops this pending request, so nothing is
    // deleted twice.
    deleteLater();
}

TDataGrid::TDataGrid(QWidget* parent) : QWidget(parent), m_tabs(std::make_unique<TLevelTabs>(m_root, -1, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_tabs.get());
    connect(m_tabs.get(), &QTabWidget::currentChanged, this, [this] {
        // Forgets the view of the tab that was left; FocusedView then falls back on the new tab's.
        m_focusedView.clear();
        setFocusProxy(m_tabs->CurrentView());
        emit FocusMoved();
    });
}

TDataGrid::~TDataGrid()
{
    // Removing panes while the tabs are destroyed can emit currentChanged, whose handler would use
    // members of a half destroyed grid.
    m_tabs->disconnect(this);
}

QList<TGridLevel*> TDataGrid::Levels()
{
    QList<TGridLevel*> levels;
    CollectLevels(m_root, levels);
    return levels;
}

void TDataGrid::ApplyOptions(const TBaseGridOptions& options)
{
    // Stored first, because the levels read their options from the context.
    m_context.Options = options;
    for (TGridLevel* level : Levels()) {
        level->UpdateColumns();
        emit level->DetailsChanged();
    }
}

void TDataGrid::Adopt(TGridView& view)
{
    connect(&view, &TGridView::FocusMoved, this, [this, &view] {
        m_focusedView = &view;
        emit FocusMoved();
    });
}

TGridView* TDataGrid::FocusedView() const
{
    // A view on another tab or in retired tabs is hidden and no longer counts. Without tabs the
    // result is null.
    return m_focusedView && m_focusedView->isVisibleTo(this) ? m_focusedView.get() : m_tabs->CurrentView();
}

TGridLevel* TDataGrid::FocusedLevel() const
{
    return FocusedView() ? &FocusedView()->Level() : nullptr;
}

TGridView* TDataGrid::ViewOf(const TGridLevel& level) const
{
    // Looks through the top tabs only, so a deeper level, which may have views under several
    // master rows, gives null.
    for (int index = 0; index < m_tabs->count(); ++index) {
        if (TGridView& view = static_cast<TGridPane*>(m_tabs->widget(index))->View(); &view.Level() == &level)
            return &view;
    }
    return nullptr;
}

void TDataGrid::SwitchTab(int distance)
{
    if (auto* tabs = FindEnclosing<TLevelTabs>(FocusedView())) {
        // Adding the count keeps the sum from going negative: with 3 tabs, index 0 and distance -1
        // give 2.
        tabs->setCurrentIndex((tabs->currentIndex() + distance + tabs->count()) % tabs->count());
        tabs->CurrentView()->setFocus();
    }
}

void TDataGrid::PostEditor()
{
    for (TGridLevel* level : Levels())
        emit level->PostEditorRequested();
}

void TDataGrid::CancelEditors()
{
    // The search is recursive, so it also reaches views in nested tabs.
    for (TGridView* view : findChildren<TGridView*>())
        view->CancelEditor();
}

} // namespace quillon
