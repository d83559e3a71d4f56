/*
 * Implements two combo boxes whose drop-down is a widget of their own in a popup, while the box
 * itself holds a single row with the text to show. In the tree box, clicks and Enter both lead to
 * Choose(), which either toggles a branch or closes the popup, records the node and reports it.
 * The check list stays open while items are toggled, and its change signal refreshes the text
 * before it is passed on.
 */
#include "controls/editors/tree_combo_box.h"

#include "controls/editors/choice_groups.h"
#include "controls/editors/popup.h"
#include "controls/tree/tree_list.h"
#include "foundation/localized_text.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillon {
namespace {

// Multiplied by the font height: at 16 pixels the popup is 288 by 320.
constexpr QSize PopupSizeInLines(18, 20);

template <class View>
View* FillPopup(TPopup* popup)
{
    auto* view = new View(popup);
    view->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins({});
    layout->addWidget(view);
    return view;
}

} // namespace

TTreeComboBox::TTreeComboBox(QWidget* parent)
    : TImageComboBox(parent), m_popup(new TPopup(this)), m_tree(FillPopup<TTreeList>(m_popup))
{
    // The only row of the box itself is what it shows.
    addItem({});
    // A click on a branch already toggles it in Choose(); expanding on a double click as well
    // would toggle it once more.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->installEventFilter(this);
    connect(m_popup, &TPopup::Closed, this, &TImageComboBox::PopupClosed);
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& index) { Choose(TTreeList::NodeOf(index)); });
    connect(static_cast<TTreeModel*>(m_tree->model()), &TTreeModel::Deleting, this,
            [this](const TTreeNode* parent, int first, int last) {
                // Forgets the node before it is deleted, so m_current does not dangle; the text
                // stays on show.
                if (m_current && m_current->IsAmongChildren(parent, first, last))
                    m_current = nullptr;
            });
}

TTreeComboBox::~TTreeComboBox()
{
    // The popup is a child and outlives this destructor body, so a Closed emitted while it is
    // being deleted must no longer reach the half-destroyed box.
    m_popup->disconnect(this);
}

void TTreeComboBox::SetCurrentNode(TTreeNode* node)
{
    SetDisplay(node ? node->Text() : QString(), node ? node->Image() : QIcon());
    m_current = node;
}

void TTreeComboBox::SetDisplay(const QString& text, const QIcon& image)
{
    m_current = nullptr;
    setItemIcon(0, image);
    setItemText(0, text);
}

bool TTreeComboBox::IsChoice(const TTreeNode* node) const
{
    return node && (CanChoose ? CanChoose(*node) : !node->HasChildren());
}

void TTreeComboBox::Choose(TTreeNode* node)
{
    if (!IsChoice(node)) {
        if (node)
            m_tree->SetExpanded(node, !m_tree->IsExpanded(node));
        return;
    }
    // The popup is told to hide before the signal goes out; choosing the current node again just
    // closes it.
    hidePopup();
    if (node == m_current)
        return;
    SetCurrentNode(node);
    emit NodeChosen(node);
}

void TTreeComboBox::Mirror(TTreeComboBox* source)
{
    m_source = source;
    // Sharing the model shares its single row, so later texts of the source appear here without
    // further work.
    setModel(source->model());
}

void TTreeComboBox::showPopup()
{
    (m_source ? m_source.data() : this)->DropDownFrom(*this);
}

void TTreeComboBox::DropDownFrom(const QWidget& anchor)
{
    // A handler may fill the tree and set the current node here, which the focus below then picks
    // up.
    emit PopupOpening();
    m_popup->ShowAt(anchor, (PopupSizeInLines * fontMetrics().height()).expandedTo({anchor.width(), 0}));
    m_tree->SetFocusedNode(m_current);
    m_tree->setFocus();
}

void TTreeComboBox::hidePopup()
{
    m_popup->hide();
}

bool TTreeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (watched != m_tree || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return TImageComboBox::eventFilter(watched, event);
    Choose(m_tree->FocusedNode());
    return true;
}

void TTreeComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
        showPopup();
    else
        TImageComboBox::keyPressEvent(event);
}

TCheckComboBox::TCheckComboBox(QWidget* parent) : TCheckComboBox({}, parent) {}

TCheckComboBox::TCheckComboBox(const QStringList& items, QWidget* parent)
    : TImageComboBox(parent), m_popup(new TPopup(this)), m_list(FillPopup<TCheckList>(m_popup))
{
    addItem({});
    m_list->SetItems(items);
    // The whole row is the check box.
    m_list->viewport()->installEventFilter(this);
    ShowCheckedItems();
    connect(m_list, &TCheckList::Changed, this, [this] {
        ShowCheckedItems();
        emit Changed();
    });
    connect(m_popup, &TPopup::Closed, this, &TImageComboBox::PopupClosed);
}

TCheckComboBox::~TCheckComboBox()
{
    m_popup->disconnect(this);
}

qint64 TCheckComboBox::Mask() const
{
    return m_list->Mask();
}

void TCheckComboBox::SetMask(qint64 mask)
{
    m_list->SetMask(mask);
}

void TCheckComboBox::ShowCheckedItems()
{
    const QString checked = m_list->CheckedItems().join(", ");
    setItemText(0, checked.isEmpty() ? Tr("(none)") : checked);
}

void TCheckComboBox::showPopup()
{
    emit PopupOpening();
    const int rows = std::clamp(m_list->Count(), 1, maxVisibleItems());
    // An empty list has no row to measure, hence the font height as the least. With 25 items and a
    // limit of 10 visible, the popup is ten rows high.
    const int height = rows * std::max(m_list->sizeHintForRow(0), fontMetrics().height()) + 2 * m_popup->frameWidth();
    m_popup->ShowAt(*this, {std::max(width(), m_list->sizeHint().width()), height});
    m_list->setFocus();
}

bool TCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list->viewport() || event->type() != QEvent::MouseButtonRelease)
        return TImageComboBox::eventFilter(watched, event);
    if (TTreeNode* node = m_list->NodeAt(static_cast<QMouseEvent*>(event)->pos()))
        m_list->ToggleCheck(*node);
    // Swallows the release, so the view does not handle the same click a second time.
    return true;
}

void TCheckComboBox::hidePopup()
{
    m_popup->hide();
}

} // namespace quillon
