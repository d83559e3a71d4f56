/*
 * Two combo boxes: one for rows with pictures and data, one for colours. The first fixes its width
 * and uniform row height up front, so that neither long nor many rows cost anything, and it cuts
 * its own text to fit. `ShownText` does that cutting for both the painting and the tooltip, so the
 * two agree on when a text is too long. In the second, every choice goes through `SetValue`, which
 * keeps the value, the selected row and the picture of the last row in step.
 */
#include "controls/editors/combo_boxes.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/localized_text.h"

#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace quillon {
namespace {

constexpr int UsualCharacters = 12;
constexpr int DropDownRows = 16;
constexpr int IconGap = 4;

// The order is that of the rows: a chosen row is looked up here by its index, so nothing may be
// inserted before or between the colours in the box alone.
constexpr TColor ListedColors[] = {clBlack,     clMaroon,        clGreen,   clOlive,      clNavy,       clPurple,
                                   clTeal,      clGray,          clSilver,  clRed,        clLime,       clYellow,
                                   clBlue,      clFuchsia,       clAqua,    clWhite,      clMoneyGreen, clSkyBlue,
                                   clCream,     clMedGray,       clWindow,  clWindowText, clBtnFace,    clGrayText,
                                   clHighlight, clHighlightText, clDefault, clNone};

// An invalid colour gives an empty square with just its outline. The same pixmap is added for the
// selected state, as the style would otherwise tint the swatch in the highlighted row and falsify
// its colour.
QIcon Swatch(const QColor& color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 2));
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush());
    painter.drawRect(3, 3, 26, 26);
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

} // namespace

TImageComboBox::TImageComboBox(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(UsualCharacters);
    setMaxVisibleItems(DropDownRows);
    setInsertPolicy(NoInsert);
    // Only one row is measured for the height of all, which is what lets a long list open at once.
    // The cast relies on the list view that a combo box makes by default.
    static_cast<QListView*>(view())->setUniformItemSizes(true);
}

void TImageComboBox::Add(const QString& text, ObjectKind kind, const QVariant& data)
{
    addItem(KindIcon(kind), text, data);
}

// Without a match `findText` gives -1, which deselects the current row rather than leaving it.
bool TImageComboBox::SelectText(const QString& text)
{
    setCurrentIndex(findText(text));
    return currentIndex() >= 0;
}

bool TImageComboBox::SelectData(const QVariant& data)
{
    setCurrentIndex(findData(data));
    return currentIndex() >= 0;
}

// Sorts by a case-folded copy of each text kept under a role of its own, so "beta" comes after
// "Alpha" and the shown texts stay as they are.
void TImageComboBox::Sort()
{
    constexpr int SortKeyRole = Qt::UserRole + 1000;
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items)
        return;
    {
        // Holds back one change signal per row. It must end before the sort, whose layout signals
        // tell the view and the box that rows have moved.
        const QSignalBlocker blocker(items);
        for (int row = 0; row < count(); ++row)
            setItemData(row, itemText(row).toCaseFolded(), SortKeyRole);
    }
    items->setSortRole(SortKeyRole);
    items->sort(0);
}

// The signal comes first, so that rows added by its receivers are in the list when it is measured
// and shown.
void TImageComboBox::showPopup()
{
    emit PopupOpening();
    QComboBox::showPopup();
}

// Qt may call this with no list open, so the signal depends on the view's visibility, read before
// the base class hides it.
void TImageComboBox::hidePopup()
{
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        emit PopupClosed();
}

// With an edit field of 100 pixels and an icon of 16, the text gets 100 - 16 - 4 = 80.
QString TImageComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    int width = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    // The style draws the icon at the start of the field and the text a few pixels after it.
    if (!option.currentIcon.isNull())
        width -= option.iconSize.width() + IconGap;
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, width);
}

void TImageComboBox::paintEvent(QPaintEvent*)
{
    // As the combo box paints itself, but with a text that is cut short rather than clipped.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    } else if (!isEditable()) {
        option.currentText = ShownText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool TImageComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !isEditable() && ShownText() != currentText()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
        return true;
    }
    return QComboBox::event(event);
}

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const TColor color : ListedColors)
        addItem(Swatch(color.ToQColor()), Tr(ColorToString(color).mid(2)), color.Value);
    // This row has no data, so `findData` does not take it for a listed colour. It must stay last,
    // because `CustomRow` is counted from the end.
    addItem(Swatch({}), Tr("Custom..."));
    setMaxVisibleItems(DropDownRows);
    // `activated` comes from the user alone, also when the current row is chosen again. So the
    // last row can reopen the dialog, and `SetValue` does not end up here.
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (row != CustomRow()) {
            SetValue(ListedColors[row]);
            return;
        }
        const std::optional<QColor> chosen = PromptColor(this, m_value.ToQColor());
        // After a cancel the old value is set again, which moves the selection from the last row
        // back to the row of that colour.
        SetValue(chosen ? TColor::FromQColor(*chosen) : m_value);
    });
}

// A listed colour selects its row and empties the last swatch: clRed gives row 9. Any other
// selects the last row and paints its swatch. The signal goes out last, when the box already shows
// the new colour.
void TColorBox::SetValue(TColor color)
{
    const bool changed = std::exchange(m_value, color) != color;
    const int row = findData(color.Value);
    setItemIcon(CustomRow(), Swatch(row < 0 ? color.ToQColor() : QColor()));
    setCurrentIndex(row < 0 ? CustomRow() : row);
    if (changed)
        emit ValueChanged(color);
}

} // namespace quillon
