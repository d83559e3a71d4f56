/*
 * Runs the widget that lies over a cell while it is edited. The constructor chooses between a line
 * edit and a memo once, and m_multiLine records the choice; Text and Replace cast the widget by
 * that flag, so the two must agree. The column turns the value into text on the way in and back in
 * Value. Buttons, keys, wheel and calendar all change the text itself, so their changes reach
 * OnChange just as typing does.
 */
#include "datagrid/grid/cell_editor.h"

#include "controls/icons.h"
#include "foundation/errors.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace quillon {

TCellEditor::TCellEditor(QWidget* viewport, const TGridColumn& column, const TBaseGridOptions& options,
                         const TValue& value)
    : m_column(column), m_options(options)
{
    const QString text = column.EditText(value);
    // A line edit cannot hold line breaks, so a value that has one gets a memo whatever the
    // column's editor is. It then has no spin buttons or calendar.
    m_multiLine = column.Editor == CellEditor::Memo || text.contains(u'\n');
    // The memo keeps paragraphs, not the kind of line end. One CRLF in the value makes Text()
    // write them all as CRLF.
    m_usesCrLf = text.contains("\r\n");
    if (m_multiLine)
        MakeMemo(viewport);
    else
        MakeLine(viewport);
    m_widget->setObjectName("edCell");
    // OnChange is still empty here, so filling the editor is not reported as a change.
    Replace(text);
    // Read back from the widget, not copied from the value, so that whatever the widget itself
    // alters in the text does not count as an edit in Modified().
    m_initialText = Text();
    // An empty text is NULL, shown as the cell showed it.
    if (value.IsNull())
        m_widget->setProperty("placeholderText", *options.NullText);
    if (auto* line = qobject_cast<QLineEdit*>(m_widget); line && options.GridColAutoSelect)
        line->selectAll();
}

TCellEditor::~TCellEditor()
{
    // The pointer is null when the viewport has already deleted its children.
    if (!m_widget)
        return;
    // It may be handling the key that ends the editing.
    m_widget->disconnect();
    // The widget lives on until the event loop deletes it; without its name, a search for the cell
    // editor no longer finds it.
    m_widget->setObjectName({});
    m_widget->hide();
    m_widget->deleteLater();
}

void TCellEditor::MakeMemo(QWidget* viewport)
{
    auto* memo = new QPlainTextEdit(viewport);
    memo->setLineWrapMode(m_options.GridColMemoWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (m_options.GridColHideSelection) {
        // A line editor drops its selection when it loses the focus; a memo keeps it but does not show it.
        QPalette colours = memo->palette();
        colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Inactive, QPalette::Text));
        memo->setPalette(colours);
    }
    // OnChange is looked up at each signal, so it can be set after construction.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this] { OnChange ? OnChange() : void(); });
    m_widget = memo;
}

void TCellEditor::MakeLine(QWidget* viewport)
{
    auto* line = new QLineEdit(viewport);
    line->setFrame(false);
    line->setAlignment(m_column.Editor == CellEditor::Number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignVCenter);
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { OnChange ? OnChange() : void(); });
    if (m_column.Editor == CellEditor::Date) {
        const QAction* calendar = line->addAction(Icon("view-calendar"), QLineEdit::TrailingPosition);
        QObject::connect(calendar, &QAction::triggered, line, [this] { PickDate(); });
    }
    if (m_column.Field.DataType == TFieldType::ftFMTBcd && m_column.Field.Precision > 0)
        line->setMaxLength(m_column.Field.Precision + 2); // room for the sign and the point
    m_widget = line;
    if (m_column.Editor == CellEditor::Number)
        AddSpinButtons(*line);
}

void TCellEditor::AddSpinButtons(QLineEdit& line)
{
    using enum TcxSpinEditButtonsPosition;
    const TcxSpinEditButtonsPosition place = m_options.GridColSpinButtonPos;
    const auto button = [&](const char* name, const char* icon, bool down, bool large) {
        // The action belongs to the line edit and goes with it. The increment is read from the
        // options at the click, so the options must outlive the editor.
        auto* action = new QAction(Icon(icon), {}, &line);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, &line, [this, down, large] {
            StepBy(large ? *m_options.GridColSpinLargeInc : *m_options.GridColSpinInc, down);
        });
        return action;
    };
    // These are only created here; the order in which they are added below decides where they
    // stand.
    QAction* up = button("acSpinUp", "go-up", false, false);
    QAction* down = button("acSpinDown", "go-down", true, false);
    const bool fast = m_options.GridColSpinFastButtons;
    // The line edit puts each later button of a side nearer to the text: the large steps come first, outermost.
    if (place == sbpVert) {
        if (fast) {
            line.addAction(button("acSpinFastDown", "arrow-down-double", true, true), QLineEdit::LeadingPosition);
            line.addAction(button("acSpinFastUp", "arrow-up-double", false, true), QLineEdit::LeadingPosition);
        }
        // One above the other, at the right end.
        auto* pair = new QWidget(&line);
        auto* column = new QVBoxLayout(pair);
        column->setContentsMargins({});
        column->setSpacing(0);
        for (QAction* action : {up, down}) {
            auto* half = new QToolButton(pair);
            half->setDefaultAction(action);
            // A click on a button leaves the keyboard focus in the text.
            half->setFocusPolicy(Qt::NoFocus);
            half->setAutoRaise(true);
            // Expanding in height, the two halves share the height that Place gives the pair.
            half->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            column->addWidget(half);
        }
        const int width = line.fontMetrics().height();
        pair->setFixedWidth(width);
        // The pair is no action of the line edit, which therefore keeps no room for it: without
        // this margin the text would run underneath.
        line.setTextMargins(0, 0, width, 0);
        m_spinPair = pair;
        return;
    }
    // Up stands at the right in either layout; only the down buttons change sides.
    const auto downSide = place == sbpHorzLeftRight ? QLineEdit::LeadingPosition : QLineEdit::TrailingPosition;
    if (fast) {
        line.addAction(button("acSpinFastUp", "arrow-up-double", false, true), QLineEdit::TrailingPosition);
        if (place == sbpHorzLeftRight)
            line.addAction(button("acSpinFastDown", "arrow-down-double", true, true), downSide);
    }
    line.addAction(up, QLineEdit::TrailingPosition);
    line.addAction(down, downSide);
    // With both directions at the right, the large down step is added last. From the text outwards
    // the order is then large down, down, up, large up.
    if (fast && place == sbpHorzRight)
        line.addAction(button("acSpinFastDown", "arrow-down-double", true, true), downSide);
}

void TCellEditor::PickDate()
{
    auto* menu = new QMenu(m_widget);
    // The calendar belongs to the menu through its action, so closing the menu frees them all.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget;
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar);
    menu->addAction(action);

    // An empty or unreadable text opens the calendar at today.
    const TTimestamp current = TTimestamp::Parse(Text()).value_or(QDate::currentDate());
    calendar->setSelectedDate(current.Date);
    // With the widget as context, the connection ends with it. The lambda holds the line edit and
    // the menu, not this editor.
    QObject::connect(calendar, &QCalendarWidget::clicked, m_widget,
                     [line = static_cast<QLineEdit*>(m_widget.get()), menu, current](QDate date) {
                         // Only the day changes: a text for 14:30 on the 5th becomes 14:30 on the
                         // 9th.
                         TTimestamp picked = current;
                         picked.Date = date;
                         line->setText(picked.ToString());
                         menu->close();
                     });
    // popup() returns at once, so the choice arrives later through the clicked signal.
    menu->popup(m_widget->mapToGlobal(m_widget->rect().bottomLeft()));
}

void TCellEditor::Place(const QRect& cell)
{
    constexpr int MemoLines = 6;
    constexpr int MemoCharacters = 40;
    QRect place = cell;
    if (m_multiLine) {
        const QFontMetrics metrics = m_widget->fontMetrics();
        const QSize room = m_widget->parentWidget()->size();
        // A memo grows beyond a small cell to about 40 characters by 6 lines, but not beyond the
        // viewport.
        place.setSize(cell.size()
                          .expandedTo({metrics.averageCharWidth() * MemoCharacters, metrics.height() * MemoLines})
                          .boundedTo(room));
        // Moves the memo left or up by just what sticks out. In a viewport 800 wide, a memo at 600
        // with width 300 ends at 899, so it moves by 799 - 899 = -100, to 500. One that fits moves
        // by 0.
        place.translate(std::min(room.width() - 1 - place.right(), 0), std::min(room.height() - 1 - place.bottom(), 0));
    }
    m_widget->setGeometry(place);
    // These coordinates are relative to the line edit, the pair's parent, not to the viewport.
    if (m_spinPair)
        m_spinPair->setGeometry(place.width() - m_spinPair->width(), 0, m_spinPair->width(), place.height());
}

QString TCellEditor::Text() const
{
    if (!m_multiLine)
        return static_cast<QLineEdit*>(m_widget.get())->text();
    // Plain text would turn no-break spaces into blanks.
    return static_cast<QPlainTextEdit*>(m_widget.get())
        ->document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, m_usesCrLf ? "\r\n" : "\n");
}

void TCellEditor::Replace(const QString& text)
{
    if (!m_multiLine) {
        auto* line = static_cast<QLineEdit*>(m_widget.get());
        // The limit is for typing: a value that is given whole is never cut.
        line->setMaxLength(std::max<int>(line->maxLength(), text.size()));
        return line->setText(text);
    }
    auto* memo = static_cast<QPlainTextEdit*>(m_widget.get());
    memo->setPlainText(text);
    // setPlainText leaves the cursor at the start, whereas setText on a line edit puts it at the
    // end.
    memo->moveCursor(QTextCursor::End);
}

TValue TCellEditor::Value() const
{
    return m_column.ValueOfText(Text());
}

bool TCellEditor::Steps(const QKeyEvent& key) const
{
    const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_PageUp
                       || key.key() == Qt::Key_PageDown;
    // Ctrl must match the option exactly: with UseCtrlInc only Ctrl+Up steps, without it only Up
    // without Ctrl does. Takes asks the same question, so a key that steps is also kept from the
    // grid.
    return arrow && !m_multiLine && m_column.Editor == CellEditor::Number
           && key.modifiers().testFlag(Qt::ControlModifier) == m_options.UseCtrlInc;
}

bool TCellEditor::Step(const QKeyEvent& key)
{
    if (!Steps(key))
        return false;
    const bool down = key.key() == Qt::Key_Down || key.key() == Qt::Key_PageDown;
    StepBy(key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown ? *m_options.GridColSpinLargeInc
                                                                        : *m_options.GridColSpinInc,
           down);
    return true;
}

bool TCellEditor::Step(const QWheelEvent& wheel)
{
    // Cut to whole notches: an angle of 240 makes two steps up, -120 one step down.
    const int notches = wheel.angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (m_multiLine || m_column.Editor != CellEditor::Number || wheel.modifiers() != Qt::NoModifier)
        return false;
    for (int i = 0; i < std::abs(notches); ++i)
        StepBy(m_options.GridColSpinInc, notches < 0);
    return true;
}

void TCellEditor::StepBy(double increment, bool down)
{
    try {
        const TDecimal step = TDecimal::FromDouble(increment);
        // Replace comes last, so when the text does not convert, the exception leaves it as typed.
        Replace(m_column.EditText(Value().ToDecimal() + (down ? -step : step)));
    } catch (const EConvertError&) {
        // What is typed is no number yet.
    }
}

// Keys refused here are left to the grid. In a single line, Up and Down are refused unless they
// step a number, while Left and Right stay with the text.
bool TCellEditor::Takes(const QKeyEvent& key) const
{
    switch (key.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Tab:
        return m_multiLine && m_options.GridColMemoWantTabs;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter is refused even where the memo takes returns, so there is still a way to end
        // the editing with Enter.
        return m_multiLine && m_options.GridColMemoWantReturns && !key.modifiers().testFlag(Qt::ControlModifier);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return m_multiLine || Steps(key);
    default:
        return true;
    }
}

} // namespace quillon
