/*
 * Shows a list of texts as radio buttons, check boxes or a tree list with ticks, and exposes the
 * choice as an index, a bit mask or the ticked texts. TButtonGroupBox gives each button its item's
 * index as the QButtonGroup id; SetItems, Button and the masks of TCheckGroup rely on these ids
 * running from 0 without gaps. Listeners learn of a new choice through Changed.
 */
#include "controls/editors/choice_groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSet>

namespace quillon {
namespace {

// Bit 63 is the sign bit; leaving it out keeps the masks built here from going negative, and items
// from index 63 on have no bit.
constexpr int MaskBits = 63;

bool HasBit(qint64 mask, int bit)
{
    return bit < MaskBits && (mask >> bit & 1) != 0;
}

// Items 0 and 2 ticked give 1 | 4 = 5.
qint64 MaskOf(int count, const std::function<bool(int)>& checked)
{
    qint64 mask = 0;
    for (int bit = 0; bit < std::min(count, MaskBits); ++bit)
        mask |= qint64(checked(bit)) << bit;
    return mask;
}

} // namespace

TButtonGroupBox::TButtonGroupBox(const QString& title, bool exclusive, QWidget* parent)
    : QGroupBox(title.trimmed(), parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(exclusive);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Choosing another radio button toggles two of them, the old one off and the new one on;
        // skipping the first leaves one Changed per choice.
        if (checked || !m_group->exclusive())
            emit Changed();
    });
}

int TButtonGroupBox::Count() const
{
    return int(m_group->buttons().size());
}

QAbstractButton* TButtonGroupBox::Button(int index) const
{
    return m_group->button(index);
}

QStringList TButtonGroupBox::Items() const
{
    QStringList items;
    for (const QAbstractButton* button : m_group->buttons())
        items.append(button->text());
    return items;
}

void TButtonGroupBox::SetItems(const QStringList& items)
{
    // Deleting a button also takes it out of the group, so Count() falls. Removing from the end
    // keeps the ids without gaps.
    while (Count() > items.size())
        delete Button(Count() - 1);
    while (Count() < items.size()) {
        QAbstractButton* button =
            m_group->exclusive() ? new QRadioButton(this) : static_cast<QAbstractButton*>(new QCheckBox(this));
        // The first radio button is ticked before it joins the group, so this sends no Changed.
        // Adding items later leaves the present choice alone.
        button->setChecked(m_group->exclusive() && Count() == 0);
        m_group->addButton(button, Count());
    }
    for (int index = 0; index < Count(); ++index)
        Button(index)->setText(items[index]);
    Arrange();
}

void TButtonGroupBox::SetColumns(int columns)
{
    m_columns = std::max(columns, 1);
    Arrange();
}

void TButtonGroupBox::Arrange()
{
    // A widget accepts a new layout only once the old one is gone; the buttons belong to the box
    // and survive.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setAlignment(Qt::AlignTop);
    // Rounded up: 5 items in 2 columns give 3 rows, and item 3 lands in row 0 of column 1. Without
    // items rows is 0, but then the loop never divides by it.
    const int rows = (Count() + m_columns - 1) / m_columns;
    for (int index = 0; index < Count(); ++index)
        grid->addWidget(Button(index), index % rows, index / rows);
}

TRadioGroup::TRadioGroup(QWidget* parent) : TRadioGroup({}, {}, parent) {}

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : TButtonGroupBox(title, true, parent)
{
    SetItems(items);
}

int TRadioGroup::ItemIndex() const
{
    return Group().checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = Button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* chosen = Group().checkedButton()) {
        // An exclusive group does not let go of its last choice.
        Group().setExclusive(false);
        // As the group is not exclusive at this moment, the base class reports the clearing as
        // Changed.
        chosen->setChecked(false);
        Group().setExclusive(true);
    }
}

TCheckGroup::TCheckGroup(QWidget* parent) : TCheckGroup({}, {}, parent) {}

TCheckGroup::TCheckGroup(const QString& title, const QStringList& items, QWidget* parent)
    : TButtonGroupBox(title, false, parent)
{
    SetItems(items);
}

bool TCheckGroup::Checked(int index) const
{
    return Button(index) && Button(index)->isChecked();
}

void TCheckGroup::SetChecked(int index, bool checked)
{
    if (QAbstractButton* button = Button(index))
        button->setChecked(checked);
}

qint64 TCheckGroup::Mask() const
{
    return MaskOf(Count(), [this](int index) { return Checked(index); });
}

void TCheckGroup::SetMask(qint64 mask)
{
    if (mask == Mask())
        return;
    {
        // Silences the Changed of each single button. Its scope must end before the emit below,
        // which it would swallow too.
        const QSignalBlocker blocker(this);
        for (int index = 0; index < Count(); ++index)
            SetChecked(index, HasBit(mask, index));
    }
    emit Changed();
}

TCheckList::TCheckList(QWidget* parent) : TCheckList({}, parent) {}

TCheckList::TCheckList(const QStringList& items, QWidget* parent) : TTreeList(parent)
{
    SetCheckBoxes(CheckBoxes::Independent);
    SetItems(items);
    connect(this, &TTreeList::NodeChecked, this, &TCheckList::Changed);
}

void TCheckList::SetItems(const QStringList& items)
{
    const TUpdateLock lock(*this);
    Clear();
    for (const QString& item : items)
        Add({item});
}

QStringList TCheckList::CheckedItems() const
{
    QStringList items;
    for (const TTreeNode* node : CheckedNodes())
        items.append(node->Text());
    return items;
}

void TCheckList::SetCheckedItems(const QStringList& items)
{
    const QSet<QString> wanted(items.begin(), items.end());
    // Items that share a text are ticked together, and texts without an item are ignored.
    CheckWhere([&](const TTreeNode& node) { return wanted.contains(node.Text()); });
}

void TCheckList::SetAllChecked(bool checked)
{
    CheckWhere([&](const TTreeNode&) { return checked; });
}

qint64 TCheckList::Mask() const
{
    return MaskOf(Count(), [this](int index) { return Node(index)->Checked(); });
}

void TCheckList::SetMask(qint64 mask)
{
    CheckWhere([&](const TTreeNode& node) { return HasBit(mask, node.Index()); });
}

void TCheckList::CheckWhere(const TTreeNode::Predicate& checked)
{
    const TUpdateLock lock(*this);
    const TTreeNode::List before = CheckedNodes();
    for (TTreeNode* node : Nodes())
        node->SetChecked(checked(*node));
    // The nodes themselves stay, so comparing the lists of ticked nodes shows whether a tick has
    // moved; setting the same state again emits nothing here.
    if (CheckedNodes() != before)
        emit Changed();
}

} // namespace quillon
