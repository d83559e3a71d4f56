/*
 * Builds Qt layouts from nested TLayoutItem values. Arrangements are made from the inside out:
 * each one creates its layout or widget at once and takes over traits of its items, such as
 * Compact and FirstControl, which the next one out reads to attach labels and set stretch factors.
 * Lay puts the result into a container, whose column then owns the layouts; Group, Scrolled,
 * Padded and AsWidget call it for the containers within.
 */
#include "controls/forms/layout.h"

#include "controls/forms/base_form.h"
#include "controls/panels/page_control.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>

#include <algorithm>

namespace quillon {
namespace {

constexpr int NameLength = 40;
constexpr int FallbackSpacing = 6;

int Metric(QStyle::PixelMetric metric)
{
    return QApplication::style()->pixelMetric(metric);
}

/// Gives a label or group without a name one for the language files.
QString NameFromText(const char* prefix, const QString& text)
{
    // With the prefix "label", "Sc&hema name" gives "labelSchemaName": the ampersand is dropped
    // without ending the word, while the space makes the next letter a capital. The limit on the
    // length counts the prefix too.
    QString name = prefix;
    bool wordStart = true;
    for (const QChar character : text) {
        if (character.isLetterOrNumber())
            name += std::exchange(wordStart, false) ? character.toUpper() : character;
        else if (character != '&')
            wordStart = true;
    }
    return name.left(NameLength);
}

/// Hides and disables a label with its control.
class TLabelFollower : public QObject {
public:
    TLabelFollower(QLabel* label, QWidget* control) : QObject(label), m_label(label)
    {
        control->installEventFilter(this);
        // Only the control's own state counts: WA_ForceDisabled is not set when just a parent is
        // disabled. A control not shown yet is hidden as well, so the second flag tells a call of
        // hide() from that.
        label->setEnabled(!control->testAttribute(Qt::WA_ForceDisabled));
        if (control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            label->hide();
    }

    // The ToParent events tell of the control's own hiding and showing, not of a page around it,
    // so switching pages leaves the label alone. A label without a parent would open as a window.
    bool eventFilter(QObject* control, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_label->setEnabled(static_cast<QWidget*>(control)->isEnabled());
        else if (event->type() == QEvent::HideToParent)
            m_label->hide();
        else if (event->type() == QEvent::ShowToParent && m_label->parentWidget())
            m_label->show();
        return false;
    }

private:
    QLabel* m_label;
};

void AttachLabels(const std::vector<TLayoutItem>& items)
{
    // Only neighbours are paired: in {label, edit, spin box} the label belongs to the edit. An
    // arrangement after the label offers its first control. Labels passed in as widgets get a
    // buddy but no follower.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(items[i].Widget);
        QWidget* control = items[i + 1].FirstControl;
        if (!label || !control || label->wordWrap())
            continue;
        label->setBuddy(control);
        if (items[i].IsTextLabel)
            new TLabelFollower(label, control);
    }
}

// The whole is compact only if every item is, and the first control found wins. A share is not
// handed up; it counts only within the arrangement that holds the item.
void TakeTraits(TLayoutItem& whole, const std::vector<TLayoutItem>& items)
{
    for (const TLayoutItem& item : items) {
        whole.Compact &= item.Compact;
        if (!whole.FirstControl)
            whole.FirstControl = item.FirstControl;
    }
}

bool HasShares(const std::vector<TLayoutItem>& items)
{
    return std::ranges::any_of(items, [](const TLayoutItem& item) { return item.Share > 0; });
}

void AddTo(QBoxLayout& box, const TLayoutItem& item, int share)
{
    if (item.Widget)
        box.addWidget(item.Widget, share);
    else if (item.Layout)
        box.addLayout(item.Layout, share);
    else if (share > 0)
        box.addStretch(share);
    else if (item.Space > 0)
        box.addSpacing(item.Space);
}

void AddTo(QVBoxLayout& column, const TLayoutItem& item)
{
    AddTo(column, item, item.Share);
    // Keeping to the top is for columns in which nothing asks for the room.
    if (item.Share > 0)
        column.setAlignment({});
}

QVBoxLayout* NewColumn()
{
    auto* column = new QVBoxLayout;
    // The alignment doubles as a mark: AddTo clears it when an item has a share, and
    // FillsContainer reads it.
    column->setAlignment(Qt::AlignTop);
    return column;
}

QWidget* AsWidget(const TLayoutItem& item)
{
    if (item.Widget)
        return item.Widget;
    auto* panel = new QWidget;
    Lay(panel, item);
    return panel;
}

bool GrowsInHeight(const TLayoutItem& item)
{
    return item.Widget ? item.Widget->sizePolicy().expandingDirections() & Qt::Vertical
                       : item.Layout && item.Layout->expandingDirections() & Qt::Vertical;
}

/// A column with a share in it, or a lone frame or panel.
bool FillsContainer(const TLayoutItem& content)
{
    if (content.Layout)
        return qobject_cast<QVBoxLayout*>(content.Layout) && !content.Layout->alignment();
    return content.Widget && content.Widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred
           && !qobject_cast<QGroupBox*>(content.Widget) && !qobject_cast<QLabel*>(content.Widget);
}

bool HasMargins(const QWidget* container, TLayoutItem::Margins margins)
{
    if (margins != TLayoutItem::Margins::Usual)
        return margins == TLayoutItem::Margins::Always;
    return dynamic_cast<const TKeshBaseForm*>(container) || qobject_cast<const TTabSheet*>(container)
           || qobject_cast<const QGroupBox*>(container);
}

} // namespace

TLayoutItem::TLayoutItem(QWidget* widget) : Widget(widget)
{
    const auto* label = qobject_cast<QLabel*>(widget);
    FirstControl = label ? nullptr : widget;
    Compact = label ? !label->wordWrap()
                    : !widget || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
                          || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
}

TLayoutItem::TLayoutItem(const QString& label)
{
    // An empty text makes no label, so {"", edit} leaves the first column of a Form empty in that
    // row.
    if (label.isEmpty())
        return;
    Widget = new QLabel(label);
    Widget->setObjectName(NameFromText("label", label));
    static_cast<QLabel*>(Widget)->setTextFormat(Qt::PlainText);
    IsTextLabel = true;
}

Row::Row(const std::vector<TLayoutItem>& items)
{
    auto* row = new QHBoxLayout;
    Layout = row;
    TakeTraits(*this, items);
    AttachLabels(items);
    // Explicit shares replace the default of 1 for each item that is not compact: {button, edit}
    // gets 0 and 1, but {button, edit, Grow{memo, 2}} gets 0, 0 and 2. Compact items alone are
    // kept to the left by a final stretch.
    const bool hasShares = HasShares(items);
    for (const TLayoutItem& item : items)
        AddTo(*row, item, hasShares ? item.Share : int(!item.Compact));
    if (hasShares)
        Compact = false;
    else if (Compact)
        row->addStretch();
}

Column::Column(const std::vector<TLayoutItem>& items)
{
    QVBoxLayout* column = NewColumn();
    Layout = column;
    TakeTraits(*this, items);
    AttachLabels(items);
    for (const TLayoutItem& item : items)
        AddTo(*column, item);
}

Form::Form(const std::vector<Cells>& rows)
{
    auto* grid = new QGridLayout;
    grid->setAlignment(Qt::AlignTop);
    Layout = grid;
    int columns = 0;
    for (const Cells& cells : rows)
        columns = std::max(columns, int(cells.size()));

    bool stretched = false;
    for (int row = 0; row < int(rows.size()); ++row) {
        const Cells& cells = rows[row];
        TakeTraits(*this, cells);
        AttachLabels(cells);
        const bool tall = std::ranges::any_of(cells, GrowsInHeight);
        for (int column = 0; column < int(cells.size()); ++column) {
            const TLayoutItem& cell = cells[column];
            // With four columns, the last cell of a two-cell row starts in column 1 and spans 4 -
            // 1 = 3, so its stretch goes to column 1 + 3 - 1 = 3, the last one.
            const int span = column + 1 == int(cells.size()) ? columns - column : 1;
            if (cell.Widget)
                grid->addWidget(cell.Widget, row, column, 1, span,
                                tall && cell.IsTextLabel ? Qt::AlignTop : Qt::Alignment());
            else if (cell.Layout)
                grid->addLayout(cell.Layout, row, column, 1, span);
            if (!cell.Compact || cell.Share > 0) {
                grid->setColumnStretch(column + span - 1, 1);
                stretched = true;
            }
        }
    }
    // Spin boxes and buttons are as wide as their column, which lines them up, unless an edit has widened it.
    for (int i = 0; i < grid->count(); ++i) {
        // This needs a second pass, as a later row may still make a column stretch. Items were
        // added at their own indexes, so the position found leads back to the cell in rows.
        int row = 0, column = 0, rowSpan = 0, span = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &span);
        const QWidget* widget = grid->itemAt(i)->widget();
        if (widget && rows[row][column].Compact && rows[row][column].Share == 0 && !qobject_cast<const QLabel*>(widget)
            && grid->columnStretch(column + span - 1) > 0)
            grid->itemAt(i)->setAlignment(Qt::AlignLeft);
    }
    // Otherwise the columns would share out the spare width. The empty column after the last,
    // index 2 in a two-column form, takes it instead.
    if (!stretched)
        grid->setColumnStretch(columns, 1);
}

Group::Group(const QString& title, const TLayoutItem& content) : Group(new QGroupBox(title), content)
{
    Widget->setObjectName(NameFromText("group", title));
}

Group::Group(QWidget* box, const TLayoutItem& content) : TLayoutItem(box)
{
    if (auto* groupBox = qobject_cast<QGroupBox*>(box))
        groupBox->setTitle(groupBox->title().trimmed());
    Lay(box, content);
}

Panes::Panes(QSplitter* splitter, std::initializer_list<TLayoutItem> panes) : TLayoutItem(splitter)
{
    for (const TLayoutItem& pane : panes) {
        splitter->addWidget(AsWidget(pane));
        if (pane.Share > 0)
            splitter->setStretchFactor(splitter->count() - 1, pane.Share);
    }
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

Grow::Grow(const TLayoutItem& item, int share) : TLayoutItem(item)
{
    Share = share;
    Compact = false;
    // The layouts further out only see the policy.
    if (Widget && Widget->sizePolicy().verticalPolicy() == QSizePolicy::Preferred && !qobject_cast<QLabel*>(Widget)
        && !qobject_cast<QGroupBox*>(Widget))
        Widget->setSizePolicy(Widget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

Stretch::Stretch()
{
    Share = 1;
}

Gap::Gap(int pixels)
{
    Space = pixels;
}

Indented::Indented(const TLayoutItem& item) : TLayoutItem(Column{item})
{
    Layout->setContentsMargins(Metric(QStyle::PM_IndicatorWidth) + Metric(QStyle::PM_CheckBoxLabelSpacing), 0, 0, 0);
}

Scrolled::Scrolled(const TLayoutItem& item) : TLayoutItem(new QScrollArea)
{
    auto* area = static_cast<QScrollArea*>(Widget);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(AsWidget(item));
    // Has to follow setWidget, which turns the filling of the background on.
    area->widget()->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
}

Flush::Flush(const TLayoutItem& item) : TLayoutItem(item)
{
    Margin = Margins::None;
    if (!Layout)
        return;
    // The layouts inside would inherit the spacing.
    for (int i = 0; i < Layout->count(); ++i) {
        // Has to come before the outer spacing is set: a layout without a spacing of its own
        // answers its parent's, so it would then give 0 and be passed over. Where the style
        // answers -1, the fallback makes it 6.
        if (QLayout* inner = Layout->itemAt(i)->layout(); inner && inner->spacing() < 0)
            inner->setSpacing(std::max(Metric(QStyle::PM_LayoutHorizontalSpacing), FallbackSpacing));
    }
    Layout->setSpacing(0);
}

Padded::Padded(const TLayoutItem& item)
{
    Widget = new QWidget;
    TLayoutItem content = item;
    // The margins go to the new panel inside; the item itself then asks for none, so a container
    // around it adds no second set.
    content.Margin = Margins::Always;
    Lay(Widget, content);
    FirstControl = item.FirstControl;
    Compact = item.Compact;
    Margin = Margins::None;
}

Note::Note(const QString& text) : TLayoutItem(text)
{
    if (auto* label = static_cast<QLabel*>(Widget))
        label->setWordWrap(true);
    Compact = false;
}

Rule::Rule()
{
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Set here rather than through the base constructor, which would make the line a FirstControl
    // that a label before it could attach to.
    Widget = line;
    Compact = false;
}

void Lay(QWidget* container, const TLayoutItem& content)
{
    // A further call finds the column of the first and appends to it; the margins stay as the
    // first call chose them.
    auto* column = qobject_cast<QVBoxLayout*>(container->layout());
    if (!column) {
        column = NewColumn();
        container->setLayout(column);
        if (!HasMargins(container, content.Margin))
            column->setContentsMargins({});
    }
    AddTo(*column, content);
    // The stretch goes to the entry just added, which is the last. Dropping the top alignment lets
    // the column itself take the full height.
    if (FillsContainer(content)) {
        column->setAlignment({});
        column->setStretch(column->count() - 1, 1);
    }
}

QLabel* LabelOf(const QWidget* control)
{
    // Labels in nested layouts are still direct children of the container widget. The control must
    // have a parent. Where a label precedes a row of two controls, only the first finds it.
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

} // namespace quillon
