/*
 * Shows one toolbar at a time as two lists, its buttons and the commands that could be added, and
 * writes each edit straight to the bar manager. The edits share one path: Change takes the bar's
 * named links, lets a small function alter them, hands them to the manager and rebuilds both lists
 * through ShowBar. This relies on row n of the button list being link n of NamedLinksOf.
 * BaseActionsUpdate enables the buttons so that an edit starts from a row it can work on.
 */
#include "controls/bars/customize_dialog.h"

#include "controls/dialogs/message_form.h"
#include "foundation/captions.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace quillon {
namespace {

constexpr QSize RowIconSize(16, 16);
constexpr int NameRole = Qt::UserRole;
constexpr int BeginGroupRole = Qt::UserRole + 1;

/// Draws a line above each button that begins a group.
class TGroupLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The first row gets no line, as there is nothing above it to be set apart from.
        if (index.row() > 0 && index.data(BeginGroupRole).toBool())
            painter->fillRect(QRect(option.rect.topLeft(), QSize(option.rect.width(), 1)), option.palette.dark());
    }
};

QListWidgetItem* AddRow(QListWidget& list, const QAction& item)
{
    // A transparent picture keeps the captions of items without an icon in line with the others.
    QPixmap blank(RowIconSize);
    blank.fill(Qt::transparent);
    const QString caption = RemoveTrailingDots(StripHotkey(item.text()));
    // Giving the list as parent appends the row and makes the list its owner.
    auto* row = new QListWidgetItem(item.icon().isNull() ? QIcon(blank) : item.icon(),
                                    caption.isEmpty() ? Tr("Input field") : caption, &list);
    row->setData(NameRole, BarItemName(&item));
    return row;
}

} // namespace

TfmCustomizeBars::TfmCustomizeBars(TBarManager& manager) : m_manager(manager)
{
    SetCaption(GetLocalizedText("sSBarCUSTOMIZINGFORM", "Customize Toolbars"));
    SetDefaultSize(560, 380);
    Lay(this,
        Column{
            Row{GetLocalizedText("sSBarTOOLBARS&ars:", "&Toolbar"), cbBar, chVisible},
            Row{Column{GetLocalizedText("sSBarCOMMANDS", "&Commands"), lbCommands},
                Column{Gap{fontMetrics().height() * 3 / 2}, buAdd, buRemove, Gap{}, buUp, buDown, Gap{}, chBeginGroup},
                Column{"&Buttons", lbButtons}},
            Row{buReset, Stretch{}, buClose},
        });
    chVisible->setText(GetLocalizedText("sSBarVISIBLE", "&Visible"));
    buUp->setText(GetLocalizedText("sSBarMOVEUP", "Move &Up"));
    buDown->setText(GetLocalizedText("sSBarMOVEDOWN", "Move &Down"));
    chBeginGroup->setText(GetLocalizedText("sSBarCP_BEGINAGROUP", "Begin a &group"));
    buReset->setText(GetLocalizedText("sSBarRESETTOOLBAR", "Re&set Toolbar"));
    buClose->setText(GetLocalizedText("sSBarCLOSE", "Close"));
    lbCommands->setIconSize(RowIconSize);
    lbButtons->setIconSize(RowIconSize);
    lbButtons->setItemDelegate(new TGroupLineDelegate(lbButtons));

    // The first entry added makes the combo box select index 0, so CurrentBar is valid by the time
    // ShowBar runs. The signals are connected only afterwards, so filling the box does not rebuild
    // the lists.
    for (TBar* bar : manager.Bars()) {
        if (bar->AllowCustomizing) {
            m_bars.append(bar);
            cbBar->addItem(bar->Caption());
        }
    }
    Localizer.Exclude(cbBar);
    ShowBar();

    When(cbBar, &QComboBox::currentIndexChanged, [this] { ShowBar(); });
    When(lbCommands, &QListWidget::itemDoubleClicked, [this] { AddCommand(); });
    When(lbButtons, &QListWidget::itemDoubleClicked, [this] { RemoveCommand(); });
    WhenClicked(chVisible, [this] { CurrentBar().setVisible(chVisible->isChecked()); });
    WhenClicked(buAdd, [this] { AddCommand(); });
    WhenClicked(buRemove, [this] { RemoveCommand(); });
    WhenClicked(buUp, [this] { Move(-1); });
    WhenClicked(buDown, [this] { Move(1); });
    WhenClicked(chBeginGroup, [this] {
        Change([](TNamedLinks& links, int row) {
            links[row].BeginGroup = !links[row].BeginGroup;
            return row;
        });
    });
    WhenClicked(buReset, [this] {
        if (!ConfirmYesNo(FormatLocalizedText("sSBarWANTTORESETTOOLBAR",
                                              "Are you sure you want to reset the changes made to the '%s' toolbar?",
                                              StripHotkey(CurrentBar().Caption()))))
            return;
        m_manager.ResetBar(CurrentBar());
        ShowBar();
    });
    TMessageForm::OnFormCreated(*this);
}

void TfmCustomizeBars::ShowBar()
{
    TBar& bar = CurrentBar();
    chVisible->setChecked(bar.Visible());
    chVisible->setEnabled(bar.AllowClose);

    lbButtons->clear();
    for (const TBarLink& link : bar.Links().All()) {
        // The same test as in NamedLinksOf; if the two differed, edits would hit the wrong link.
        if (!link.Item || BarItemName(link.Item).isEmpty())
            continue;
        // Rows and links keep the same numbers, so what the program has hidden is listed but not shown.
        QListWidgetItem* row = AddRow(*lbButtons, *link.Item);
        row->setData(BeginGroupRole, link.BeginGroup);
        row->setHidden(!link.Visible || !link.Item->isVisible());
    }

    lbCommands->clear();
    for (QAction* item : m_manager.AvailableItems()) {
        // A control can only be in one place.
        const bool placedControl = item->inherits("QWidgetAction") && !item->associatedObjects().isEmpty();
        if (item->isVisible() && !bar.Links().Contains(item) && !placedControl)
            AddRow(*lbCommands, *item);
    }
    // Sorting is harmless here, because commands are looked up by the name in their row and not by
    // position.
    lbCommands->sortItems();
}

/// The edit answers the row to select afterwards.
void TfmCustomizeBars::Change(const std::function<int(TNamedLinks&, int)>& edit)
{
    TNamedLinks links = NamedLinksOf(CurrentBar());
    // The edit runs while the lists still hold their rows, so it may read the current command or
    // look at neighbouring buttons.
    const int row = edit(links, lbButtons->currentRow());
    // Noted now because ShowBar clears both lists and with them the selection.
    const int command = lbCommands->currentRow();
    m_manager.CustomizeBar(CurrentBar(), links);
    ShowBar();
    // After the last of four buttons is removed, row 3 becomes row 2. An emptied list gives -1,
    // which selects nothing.
    lbButtons->setCurrentRow(std::min(row, lbButtons->count() - 1));
    lbCommands->setCurrentRow(std::min(command, lbCommands->count() - 1));
}

void TfmCustomizeBars::AddCommand()
{
    Change([this](TNamedLinks& links, int row) {
        // The new button goes right after the selected one, or to the end when none is selected.
        const int place = row < 0 ? int(links.size()) : row + 1;
        links.insert(place, {lbCommands->currentItem()->data(NameRole).toString()});
        return place;
    });
}

void TfmCustomizeBars::RemoveCommand()
{
    Change([](TNamedLinks& links, int row) {
        // A group outlives its first button: when B is removed from A, B (begins a group), C, the
        // mark passes to C. If B was the last button, the mark goes with it.
        if (links.takeAt(row).BeginGroup && row < links.size())
            links[row].BeginGroup = true;
        return row;
    });
}

void TfmCustomizeBars::Move(int step)
{
    Change([this, step](TNamedLinks& links, int row) {
        int other = row + step;
        // Hidden buttons are stepped over, since a swap with one would look as if nothing had
        // happened. With row 1 hidden, moving row 2 up goes from 1 on to 0. The search stops at
        // the end of the list, even on a hidden row.
        while (lbButtons->item(other + step) && lbButtons->item(other)->isHidden())
            other += step;
        // Only the items trade places and the group marks stay at their positions: moving C up in
        // A, B (begins a group), C gives A, C (begins a group), B.
        std::swap(links[row].Item, links[other].Item);
        return other;
    });
}

void TfmCustomizeBars::BaseActionsUpdate()
{
    const QListWidgetItem* button = lbButtons->currentItem();
    buAdd->setEnabled(lbCommands->currentItem() != nullptr);
    buRemove->setEnabled(button != nullptr);
    // Move counts on a neighbour in the chosen direction, so the first row cannot go up, nor the
    // last one down.
    buUp->setEnabled(lbButtons->currentRow() > 0);
    buDown->setEnabled(button && lbButtons->currentRow() + 1 < lbButtons->count());
    // The first button has no group before it to be separated from.
    chBeginGroup->setEnabled(lbButtons->currentRow() > 0);
    chBeginGroup->setChecked(button && button->data(BeginGroupRole).toBool());
}

} // namespace quillon
