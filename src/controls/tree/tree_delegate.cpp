/*
 * Paints, measures and edits the cells of a TTreeList. ApplyStyle joins the model's data with what
 * OnGetCellStyle adds, and painting, size hints and mouse hits start from it, so that they agree
 * on where things are. Check boxes and cell buttons answer the mouse in editorEvent without an
 * editor. Other cells go through createEditor and setEditorData to setModelData, which passes a
 * value to the list if it differs from the one that the editor started with.
 */
#include "controls/tree/tree_delegate.h"

#include "controls/editors/button_edit.h"
#include "controls/editors/spin_edit.h"
#include "controls/icons.h"
#include "controls/tree/tree_list.h"
#include "foundation/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

namespace quillon {
namespace {

constexpr int RowPadding = 6;
constexpr int SuffixGap = 8;
constexpr int ButtonWidth = 22;
constexpr qreal SuffixOpacity = 0.6;
constexpr int HintLength = 2000;
/// The dynamic property of an editor that holds the value it started with.
constexpr char InitialValue[] = "initialValue";
// Opened marks an editor that has received its first value, Searching a combo box whose next
// choice comes from typing.
constexpr char Opened[] = "opened";
constexpr char Searching[] = "searching";

Cell TypeOf(const TTreeList& list, const QModelIndex& index)
{
    // A list without declared columns has no column to ask, so its cells count as labels.
    return list.Columns().empty() ? Cell::Label : list.Column(index.column()).Type;
}

QRect ButtonRect(const QRect& cell)
{
    return cell.adjusted(cell.width() - ButtonWidth, 0, 0, 0);
}

QVariant ValueOf(const QWidget& editor)
{
    // The USER property is the one that Qt's own delegate reads and writes, so an editor from
    // OnCreateEditor works here as well.
    return editor.metaObject()->userProperty().read(&editor);
}

void DrawSuffix(QPainter& painter, const QStyleOptionViewItem& option, const QString& suffix, const QColor& color)
{
    QRect rect = option.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    // The suffix starts behind the cell's text and gets what is left of the width; with no room
    // left it is not drawn.
    rect.setLeft(rect.left() + option.fontMetrics.horizontalAdvance(option.text) + SuffixGap);
    if (rect.width() <= 0)
        return;
    painter.save();
    painter.setOpacity(SuffixOpacity);
    painter.setFont(option.widget->font());
    painter.setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // A colour of its own is drawn at full strength, but not on a selected row, where it might not
    // stand out from the highlight.
    if (color.isValid() && !(option.state & QStyle::State_Selected)) {
        painter.setOpacity(1);
        painter.setPen(color);
    }
    painter.drawText(rect, Qt::AlignVCenter, painter.fontMetrics().elidedText(suffix, Qt::ElideRight, rect.width()));
    painter.restore();
}

void DrawMark(QPainter& painter, const QStyleOptionViewItem& option, int start, int length)
{
    const QStyle* style = option.widget->style();
    const QRect cell = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    // The style indents the text by this margin. The marked part is painted over that text, so it
    // must begin at the same pixel.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QString marked = option.text.mid(start, length);
    // For "Customer" with start 4 and length 3 the box begins after the width of "Cust" and is as
    // wide as "ome".
    const QRect rect(cell.left() + margin + option.fontMetrics.horizontalAdvance(option.text.left(start)),
                     cell.top() + 1, option.fontMetrics.horizontalAdvance(marked), cell.height() - 2);
    painter.save();
    // Keeps a mark in a narrow column from running into the next cell.
    painter.setClipRect(cell);
    painter.fillRect(rect, option.palette.base());
    painter.setFont(option.font);
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawText(rect, Qt::AlignVCenter, marked);
    painter.restore();
}

void DrawCheckBox(QPainter& painter, QStyleOptionViewItem option, const QRect& rect, bool enabled)
{
    // Indexed by Qt::CheckState, so the order must stay unchecked, partially checked, checked.
    constexpr QStyle::StateFlag States[] = {QStyle::State_Off, QStyle::State_NoChange, QStyle::State_On};
    option.rect = rect;
    option.state = (option.state & ~QStyle::State_HasFocus) | States[option.checkState];
    if (!enabled)
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.widget->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter, option.widget);
}

} // namespace

TTreeDelegate::TTreeDelegate(TTreeList& list) : QStyledItemDelegate(&list), m_list(list) {}

TCellStyle TTreeDelegate::ApplyStyle(QStyleOptionViewItem& option, const QModelIndex& index) const
{
    initStyleOption(&option, index);
    // The style starts with the model's text and icon, so a handler needs to set just what it
    // wants to change.
    TCellStyle style{option.text, option.icon};
    if (m_list.OnGetCellStyle)
        m_list.OnGetCellStyle(*TTreeList::NodeOf(index), index.column(), style);
    // Rows have one line.
    option.text = QString(style.Text).replace(QChar::LineSeparator, ' ').remove('\r');
    option.icon = style.Image;
    // The flag must follow the image, as the handler may add an icon to a cell that had none or
    // take one away.
    option.features.setFlag(QStyleOptionViewItem::HasDecoration, !style.Image.isNull());
    option.decorationSize = m_list.iconSize();
    option.font.setBold(style.Bold || option.font.bold());
    option.font.setItalic(style.Italic || option.font.italic());
    option.font.setStrikeOut(style.StrikeOut);
    // The metrics do not follow the font by themselves, and the suffix, the mark and the size hint
    // are measured with them.
    option.fontMetrics = QFontMetrics(option.font);
    if (style.Color.isValid())
        option.palette.setColor(QPalette::Text, style.Color);
    if (style.Background.isValid())
        option.backgroundBrush = style.Background;
    // The result keeps the text with its line breaks for the tool tip, and the suffix and mark,
    // for which the option has no place.
    return style;
}

QRect TTreeDelegate::CheckBoxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rect = m_list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &m_list);
    if (TypeOf(m_list, index) != Cell::Check)
        return rect;
    // In a check column the box stands in the middle of the cell; elsewhere it keeps the style's
    // place beside the text.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, rect.size(), option.rect);
}

bool TTreeDelegate::HasButton(const QModelIndex& index) const
{
    // A read-only column keeps its button, as the handler may still show something; otherwise the
    // cell must be editable.
    return TypeOf(m_list, index) == Cell::Button && m_list.Column(index.column()).OnButtonClick
           && (m_list.Column(index.column()).ReadOnly || m_list.CanEdit(*TTreeList::NodeOf(index), index.column()));
}

/// The cell's background, then a bar as long as its number (0 to 100) with the number on it.
void TTreeDelegate::DrawBar(QPainter& painter, const QStyleOptionViewItem& cell) const
{
    // Drawn without the text, which the bar shows itself, so that selection and background colour
    // still appear around it.
    QStyleOptionViewItem background = cell;
    background.text.clear();
    m_list.style()->drawControl(QStyle::CE_ItemViewItem, &background, &painter, &m_list);
    bool ok = false;
    // A decimal comma is accepted: "45,7" fills 45, "120" fills 100, and a text that is no number
    // leaves the bar empty.
    const double value = QString(cell.text).replace(u',', u'.').toDouble(&ok);
    QStyleOptionProgressBar bar;
    bar.initFrom(&m_list);
    bar.state |= QStyle::State_Horizontal;
    bar.rect = cell.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = ok ? int(std::clamp(value, 0.0, 100.0)) : 0;
    bar.text = cell.text;
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    m_list.style()->drawControl(QStyle::CE_ProgressBar, &bar, &painter, &m_list);
}

void TTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    const TCellStyle style = ApplyStyle(cell, index);
    const bool centredCheck = TypeOf(m_list, index) == Cell::Check && cell.features & cell.HasCheckIndicator;
    // Taken before the flag is cleared, as the style gives no size for a check box that the cell
    // does not have. With the flag off, the style does not draw a second box beside the text.
    const QRect checkRect = centredCheck ? CheckBoxRect(cell, index) : QRect();
    if (centredCheck)
        cell.features.setFlag(cell.HasCheckIndicator, false);
    if (HasButton(index)) {
        const QRect button = ButtonRect(cell.rect);
        // The background is drawn over the full width before the cell is shortened, so it reaches
        // under the button while the text ends before it.
        m_list.style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, &m_list);
        Icon("ellipsis")
            .paint(painter, QStyle::alignedRect(cell.direction, Qt::AlignCenter, m_list.iconSize(), button),
                   Qt::AlignCenter, cell.state & QStyle::State_Selected ? QIcon::Selected : QIcon::Normal);
        cell.rect.setRight(button.left() - 1);
    }
    if (TypeOf(m_list, index) == Cell::Bar) {
        DrawBar(*painter, cell);
        return;
    }
    m_list.style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &m_list);
    if (centredCheck)
        DrawCheckBox(*painter, cell, checkRect, m_list.CanEdit(*TTreeList::NodeOf(index), index.column()));
    // Suffix and mark come last, as the style's drawing would cover them.
    if (!style.Suffix.isEmpty())
        DrawSuffix(*painter, cell, style.Suffix, style.SuffixColor);
    if (style.MarkLength > 0)
        DrawMark(*painter, cell, style.MarkStart, style.MarkLength);
}

QSize TTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    const QString suffix = ApplyStyle(cell, index).Suffix;
    const int width = m_list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, {}, &m_list).width()
                      + (suffix.isEmpty() ? 0 : SuffixGap + cell.fontMetrics.horizontalAdvance(suffix));
    // Rows are as high as the taller of text and icon, plus the padding: 16 and 20 pixels give 26.
    return {width, std::max(cell.fontMetrics.height(), m_list.iconSize().height()) + RowPadding};
}

QWidget* TTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const TTreeNode& node = *TTreeList::NodeOf(index);
    const Cell type = TypeOf(m_list, index);
    // Null keeps the view from opening an editor. Check boxes are toggled in editorEvent instead.
    if (type == Cell::Label || type == Cell::Check || type == Cell::Bar || !m_list.CanEdit(node, index.column()))
        return nullptr;
    const TTreeColumn& column = m_list.Column(index.column());
    if (QWidget* own = column.OnCreateEditor ? column.OnCreateEditor(node, parent) : nullptr) {
        // Without a filled background the cell's own text could show through the editor.
        own->setAutoFillBackground(true);
        return own;
    }
    if (type == Cell::Combo || type == Cell::EditCombo)
        return CreateComboEditor(node, index.column(), parent);
    if (type == Cell::Integer)
        return new TSpinEdit(column.Minimum, column.Maximum, parent);
    QLineEdit* edit = type == Cell::Button ? new TButtonEdit(parent) : new QLineEdit(parent);
    // QLineEdit stops at 32767 characters by default and would cut a longer value.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // The persistent index follows its cell if rows come or go before the queued call, and
    // ClickButton checks that it is still there.
    if (type == Cell::Button) {
        // Queued, as the editor is closed and freed before the handler runs.
        connect(
            static_cast<TButtonEdit*>(edit), &TButtonEdit::ButtonClicked, this,
            [this, cell = QPersistentModelIndex(index)] { ClickButton(cell); }, Qt::QueuedConnection);
    }
    return edit;
}

QWidget* TTreeDelegate::CreateComboEditor(const TTreeNode& node, int column, QWidget* parent) const
{
    const TTreeColumn& source = m_list.Column(column);
    // The column's fixed items stand unless OnGetItems supplies others for this row.
    QStringList items = source.Items;
    if (source.OnGetItems)
        RunReportingErrors([&] { items = source.OnGetItems(node); });
    auto* combo = new QComboBox(parent);
    combo->setEditable(source.Type == Cell::EditCombo);
    // A typed text is a value for this cell, not a new item of the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Else a value that is not among the items would be shown as the first item.
    combo->setCurrentIndex(-1);
    // createEditor is const, but emitting commitData needs a delegate that is not.
    auto* self = const_cast<TTreeDelegate*>(this);
    // A choice is stored at once and does not wait for the editor to close.
    connect(combo, &QComboBox::activated, self, [self, combo] {
        if (!combo->property(Searching).toBool())
            emit self->commitData(combo);
    });
    return combo;
}

bool TTreeDelegate::eventFilter(QObject* object, QEvent* event)
{
    // A closed list searches its items as keys are typed and tells each step as a choice. Those steps are not taken,
    // as an owner that changes the grid with each value would end the search at its first letter; the value found is
    // taken when the editor closes.
    auto* combo = qobject_cast<QComboBox*>(object);
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
    // An open list, an editable box and keys without a printable character do not start such a
    // search, so their choices are taken as usual.
    if (combo && key && !combo->isEditable() && !combo->view()->isVisible() && !key->text().isEmpty()
        && key->text()[0].isPrint()) {
        combo->setProperty(Searching, true);
        // The filter runs before the box sees the key. The timer fires once that key has been
        // dealt with, and with the box as its context it does not outlive it.
        QTimer::singleShot(0, combo, [combo] { combo->setProperty(Searching, false); });
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void TTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The view calls this again when the cell's data changes under an open editor; selecting
    // everything then would make the next key wipe out what was typed.
    const bool opening = !editor->property(Opened).toBool();
    if (const QVariant shown =
            m_list.OnGetEditValue ? m_list.OnGetEditValue(*TTreeList::NodeOf(index), index.column()) : QVariant();
        shown.isValid())
        editor->metaObject()->userProperty().write(editor, shown);
    else
        QStyledItemDelegate::setEditorData(editor, index);
    // Read back from the editor, not from the model. A plain combo box that lacks the cell's value
    // shows an empty text; the empty text is then the initial value, and closing the box leaves
    // the cell alone.
    editor->setProperty(InitialValue, ValueOf(*editor));
    editor->setProperty(Opened, true);
    // As with a text, a key that opens a number replaces it; the view does that only for its own spin boxes.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor); spin && opening)
        spin->selectAll();
}

void TTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // An editor may not be able to show the cell's value, so one that was only opened must not store anything.
    const QVariant value = ValueOf(*editor);
    if (value == editor->property(InitialValue))
        return;
    // Moves the comparison on, so a choice already stored by commitData is not posted a second
    // time when the editor closes.
    editor->setProperty(InitialValue, value);
    m_list.PostValue(*TTreeList::NodeOf(index), index.column(), value);
}

void TTreeDelegate::ClickButton(const QModelIndex& index) const
{
    // Posting the open editor can change the rows, which would leave a plain index pointing at the
    // wrong cell.
    const QPersistentModelIndex cell(index);
    // The handler must find the value that was being typed already in the node.
    m_list.PostEditor();
    if (cell.isValid() && HasButton(cell))
        RunReportingErrors([&] { m_list.Column(cell.column()).OnButtonClick(*TTreeList::NodeOf(cell)); });
}

bool TTreeDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    // A press is left to the view, which selects the row with it. Key events, which also come
    // here, fail the cast.
    if (!mouse || mouse->button() != Qt::LeftButton || event->type() == QEvent::MouseButtonPress)
        return false;
    QStyleOptionViewItem cell = option;
    ApplyStyle(cell, index);
    const bool released = event->type() == QEvent::MouseButtonRelease;
    if (cell.features & cell.HasCheckIndicator && CheckBoxRect(cell, index).contains(mouse->pos())) {
        // Only the release toggles. The double-click event is swallowed, so two quick clicks
        // toggle twice and open no editor.
        if (released)
            m_list.ToggleCheck(*TTreeList::NodeOf(index), index.column());
        return true;
    }
    if (HasButton(index) && ButtonRect(cell.rect).contains(mouse->pos())) {
        // The same button is handled by ButtonClicked while the cell has an editor open.
        if (released)
            ClickButton(index);
        return true;
    }
    return false;
}

bool TTreeDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    QString hint = m_list.OnGetHint ? m_list.OnGetHint(*TTreeList::NodeOf(index), index.column()) : QString();
    // Without a hint from the owner, a cell that is too narrow shows its whole text, cut at
    // HintLength characters. If the hint stays empty, showText hides a tool tip that is still up.
    if (hint.isEmpty() && sizeHint(option, index).width() > option.rect.width()) {
        QStyleOptionViewItem cell = option;
        hint = ApplyStyle(cell, index).Text.left(HintLength);
    }
    // Names and comments come from the database and must not be taken for markup.
    QToolTip::showText(event->globalPos(), hint.isEmpty() ? hint : Qt::convertFromPlainText(hint), view->viewport(),
                       option.rect);
    return true;
}

} // namespace quillon
