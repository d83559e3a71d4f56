/*
 * Shows two lists side by side and moves items between them by buttons, activation, drag and drop,
 * or caption. All these ways end in MoveItems, which builds a new row in the other list and only
 * strikes the old one from its side's Ranks. The old row stays in its list until the outermost
 * EndUpdate, where Settle deletes such rows together and Changed is emitted once. Until then
 * Ranks, not the list, tells which items are present.
 */
#include "controls/panels/dual_list.h"

#include "controls/icons.h"
#include "foundation/localized_text.h"

#include <QBoxLayout>
#include <QDropEvent>
#include <QToolButton>

namespace quillon {
namespace {

struct TMoveButton {
    const char* Name;
    const char* Caption;
    const char* IconName;
    // True to move from the available list to the selected one, false for the way back.
    bool Adds;
    bool All;
};

// The order is that of m_buttons, and so of the captions that ButtonCaptions returns and
// SetButtonCaptions takes.
constexpr TMoveButton MoveButtons[] = {
    {"buAddAll", "Add all", "arrow-right-double", true, true},
    {"buAddSelected", "Add selected", "arrow-right", true, false},
    {"buRemoveSelected", "Remove selected", "arrow-left", false, false},
    {"buRemoveAll", "Remove all", "arrow-left-double", false, true},
};

// Skips rows that have moved away but are not deleted yet, so the captions are right in the middle
// of an update too.
QStringList CaptionsOf(const TTreeList& list, const QHash<const TTreeNode*, int>& present)
{
    QStringList captions;
    for (const TTreeNode* node : list.Nodes()) {
        if (present.contains(node))
            captions.append(node->Text());
    }
    return captions;
}

} // namespace

TExtraDualList::TExtraDualList(QWidget* parent)
    : QWidget(parent),
      m_available(CreateList("tlAvailable", Tr("Available"))),
      m_selected(CreateList("tlSelected", Tr("Selected")))
{
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (size_t index = 0; const TMoveButton& spec : MoveButtons) {
        QToolButton* button = m_buttons[index++] = new QToolButton(this);
        button->setObjectName(spec.Name);
        button->setIcon(Icon(spec.IconName));
        button->setToolTip(Tr(spec.Caption));
        button->setAccessibleName(button->toolTip());
        button->setMinimumSize(30, 26);
        // The capture refers to the entry of MoveButtons itself, which lasts as long as the
        // program, and not to the loop's variable.
        connect(button, &QToolButton::clicked, this, [this, &spec] {
            TTreeList& from = spec.Adds ? *m_available : *m_selected;
            spec.All ? MoveItems(from, from.Nodes()) : MoveHighlighted(from);
        });
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_available, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_selected, 1);
    // Both lists are created before the buttons, so without this the Tab key would reach the
    // selected list ahead of them.
    setTabOrder(m_buttons.back(), m_selected);
    setFocusProxy(m_available);

    m_selected->SetRowsMovable(true);
    // Reordering by hand does not pass through MoveItems, so EndUpdate would not report it.
    connect(m_selected, &TTreeList::NodesMoved, this, &TExtraDualList::Changed);
    UpdateButtons();
}

TTreeList* TExtraDualList::CreateList(const QString& name, const QString& caption)
{
    auto* list = new TTreeList(this);
    list->setObjectName(name);
    list->SetColumns({{{}, caption}});
    list->SetMultiSelect(true);
    list->setDragEnabled(true);
    // Opposite is called at the time of the drag, because the other list does not exist yet when
    // the first one is created.
    list->OnDragOver = [this, list](const QDropEvent& event, TTreeNode*) {
        return !m_readOnly && event.source() == &Opposite(*list);
    };
    // What moves is the highlighted rows of the other list; the row under the pointer plays no
    // part.
    list->OnDrop = [this, list](const QDropEvent&, TTreeNode*) { MoveHighlighted(Opposite(*list)); };
    connect(list, &TTreeList::NodeActivated, this, [this, list] { MoveHighlighted(*list); });
    connect(list, &TTreeList::SelectionChanged, this, &TExtraDualList::UpdateButtons);
    return list;
}

QStringList TExtraDualList::ButtonCaptions() const
{
    QStringList captions;
    for (const QToolButton* button : m_buttons)
        captions.append(button->toolTip());
    return captions;
}

void TExtraDualList::SetButtonCaptions(const QStringList& captions)
{
    // Buttons beyond the end of the list keep their captions: two captions change only the two
    // adding buttons.
    for (int index = 0; QToolButton * button : m_buttons)
        button->setToolTip(captions.value(index++, button->toolTip()));
}

void TExtraDualList::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_selected->SetReadOnly(readOnly);
    UpdateButtons();
}

TTreeNode* TExtraDualList::AddAvailableItem(const QString& caption, ObjectKind kind, std::any data)
{
    // Both lists draw ranks from one counter, and an item keeps its rank when it moves, so that it
    // can return to its old place.
    return AddItem(*m_available, {caption}, kind, std::move(data), m_nextRank++);
}

TTreeNode* TExtraDualList::AddSelectedItem(const QString& caption, ObjectKind kind, std::any data)
{
    return AddItem(*m_selected, {caption}, kind, std::move(data), m_nextRank++);
}

TTreeNode* TExtraDualList::AddItem(TTreeList& list, QVariantList values, ObjectKind kind, std::any data, int rank)
{
    // Filling has to come before SetReadOnly(true); after it, callers get null.
    if (m_readOnly)
        return nullptr;
    TTreeNode* node = list.Add(std::move(values), kind, std::move(data));
    // MoveItems finds this entry by the node's text again, so the text must not change while the
    // item is listed.
    SideOf(list).ByCaption.insert(node->Text(), node);
    SideOf(list).Ranks.insert(node, rank);
    if (m_updates == 0)
        UpdateButtons();
    return node;
}

void TExtraDualList::Clear()
{
    const TUpdateLock lock(*this);
    for (TTreeList* list : {m_available, m_selected}) {
        // Emptied before the rows are deleted, so that no side refers to a deleted node and a
        // MoveItems under way skips the rest.
        SideOf(*list) = {};
        list->Clear();
    }
    m_nextRank = 0;
}

void TExtraDualList::BeginUpdate()
{
    ++m_updates;
    m_available->BeginUpdate();
    m_selected->BeginUpdate();
}

void TExtraDualList::EndUpdate()
{
    const bool outermost = --m_updates == 0;
    if (outermost && m_moved)
        Settle();
    // Reset before Changed is emitted, so that a handler that moves items starts a round of its
    // own. An inner EndUpdate leaves the flag for the outermost one.
    const bool changed = outermost && std::exchange(m_moved, false);
    m_available->EndUpdate();
    m_selected->EndUpdate();
    if (outermost)
        UpdateButtons();
    if (changed)
        emit Changed();
}

/// Takes out the rows that have moved, all at once, and gives those that came back their old places.
void TExtraDualList::Settle()
{
    for (TTreeList* list : {m_available, m_selected}) {
        const auto& ranks = SideOf(*list).Ranks;
        // A row that left has lost its rank but is still counted: five rows with three ranks mean
        // two to delete.
        if (ranks.size() != list->Count()) {
            list->clearSelection();
            list->Root().DeleteChildrenIf([&](const TTreeNode& node) { return !ranks.contains(&node); });
        }
    }
    // Sorting comes after the deletion, when each remaining row has a rank. The selected list
    // keeps its order of arrival or the user's own.
    if (std::exchange(m_returned, false)) {
        const auto& ranks = m_availableSide.Ranks;
        m_available->Root().SortChildren([&](const TTreeNode& a, const TTreeNode& b) { return ranks[&a] < ranks[&b]; });
    }
}

bool TExtraDualList::SelectItemByCaption(const QString& caption)
{
    return MoveByCaption(*m_available, caption);
}

bool TExtraDualList::DeselectItemByCaption(const QString& caption)
{
    return MoveByCaption(*m_selected, caption);
}

bool TExtraDualList::MoveByCaption(TTreeList& from, const QString& caption)
{
    const QList<TTreeNode*> nodes = SideOf(from).ByCaption.values(caption);
    if (m_readOnly || nodes.isEmpty())
        return false;
    // The hash gives the newest first.
    MoveItems(from, {nodes.last()});
    return true;
}

void TExtraDualList::SelectAll()
{
    MoveItems(*m_available, m_available->Nodes());
}

void TExtraDualList::DeselectAll()
{
    MoveItems(*m_selected, m_selected->Nodes());
}

void TExtraDualList::MoveItems(TTreeList& from, const TTreeNode::List& nodes)
{
    const TUpdateLock lock(*this);
    TSide& side = SideOf(from);
    for (TTreeNode* node : nodes) {
        // A handler may have moved the item already, or cleared the lists.
        if (m_readOnly || !side.Ranks.contains(node))
            continue;
        const QString caption = node->Text();
        side.ByCaption.remove(caption, node);
        // The new node takes over values, kind, data and rank. Pointers to the old one end with
        // the update, which is why the signals pass the new one.
        TTreeNode* moved = AddItem(Opposite(from), node->Values(), node->Kind(), node->Data, side.Ranks.take(node));
        moved->SetImage(node->OwnImage());
        m_moved = true;
        m_returned |= &from == m_selected;
        emit(&from == m_available ? ItemAdded(caption, moved) : ItemRemoved(caption, moved));
    }
}

/// The focus goes to the row that takes the place of the first moved one, so that a key can be pressed again and again.
void TExtraDualList::MoveHighlighted(TTreeList& from)
{
    const TTreeNode::List nodes = from.SelectedNodes();
    if (nodes.empty() || m_readOnly)
        return;
    // Read before the move, which may delete the nodes. With rows 2 and 3 of five moved, three
    // remain and the focus goes to min(2, 2), the former row 4.
    const int row = nodes.front()->Index();
    MoveItems(from, nodes);
    from.SetFocusedNode(from.Node(std::min(row, from.Count() - 1)));
}

QStringList TExtraDualList::AvailableCaptions() const
{
    return CaptionsOf(*m_available, m_availableSide.Ranks);
}

QStringList TExtraDualList::SelectedCaptions() const
{
    return CaptionsOf(*m_selected, m_selectedSide.Ranks);
}

void TExtraDualList::SetSelectedCaptions(const QStringList& captions)
{
    // The order counts in this comparison. Captions found in neither list are passed over below,
    // and the whole exchange emits Changed once.
    if (captions == SelectedCaptions())
        return;
    const TUpdateLock lock(*this);
    DeselectAll();
    for (const QString& caption : captions)
        SelectItemByCaption(caption);
}

void TExtraDualList::UpdateButtons()
{
    for (size_t index = 0; const TMoveButton& spec : MoveButtons) {
        const TTreeList& from = spec.Adds ? *m_available : *m_selected;
        m_buttons[index++]->setEnabled(!m_readOnly && (spec.All ? from.Count() : from.SelectionCount()) > 0);
    }
}

} // namespace quillon
