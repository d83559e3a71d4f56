/*
 * Builds a row of widgets for each field of a level and keeps widgets and record in step both
 * ways. Changes in the data arrive in Follow, which calls Load for the rows whose value differs
 * from what they show; changes by the user arrive in Edited or NullBoxClicked, which put the
 * dataset into edit mode and set the field. The flag m_updating keeps each direction from setting
 * off the other. A text that cannot be converted stays in its editor, marked Invalid, until
 * PostEditors converts it again and lets the error out. One index serves m_rows, the level's
 * columns and the dataset's fields, so all three must have the same order.
 */
#include "datagrid/frame/form_view.h"

#include "controls/editors/date_edit.h"
#include "datagrid/frame/form_editors.h"
#include "datagrid/frame/parts.h"
#include "datagrid/grid/view.h"
#include "metadata/columns/column.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace quillon {
namespace {

enum { NameColumn, TypeColumn, NullColumn, EditorColumn };

// A memo is big whatever its size; a text field is big from 80 characters on, so a size of 79
// still counts as a plain string. The answer picks the word wrap option, the height and the place
// of the editor.
bool IsBigText(const TFieldDef& field)
{
    constexpr int BigSize = 80;
    return field.IsMemo() || (field.Family() == FieldFamily::Text && field.Size >= BigSize);
}

/// What a field takes when its "Null" box is cleared; nothing where no value is neutral (a timestamp, an interval, a
/// GUID, raw bytes), so that the field stays NULL.
TValue NeutralValue(const TFieldDef& field)
{
    using enum TFieldType;
    switch (field.DataType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftWideMemo:
    case ftMemo:
    case ftOraClob:
        return "";
    case ftBlob:
    case ftOraBlob:
        return QByteArray("");
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return 0;
    case ftFMTBcd:
        return field.Convert("0");
    case ftBoolean:
        return false;
    default:
        return {};
    }
}

/// The values that an integer field holds; nothing for another field.
std::optional<std::pair<qint64, qint64>> IntegerRange(TFieldType type)
{
    using enum TFieldType;
    using Limits = std::numeric_limits<qint64>;
    // The limits are widened to qint64 so that one pair type serves all: ftWord gives 0 to 65535,
    // ftSmallint -32768 to 32767.
    switch (type) {
    case ftSmallint:
        return std::pair{qint64(std::numeric_limits<qint16>::min()), qint64(std::numeric_limits<qint16>::max())};
    case ftWord:
        return std::pair{qint64(0), qint64(std::numeric_limits<quint16>::max())};
    case ftInteger:
    case ftAutoInc:
        return std::pair{qint64(std::numeric_limits<qint32>::min()), qint64(std::numeric_limits<qint32>::max())};
    case ftLargeint:
        return std::pair{Limits::min(), Limits::max()};
    default:
        return std::nullopt;
    }
}

/// A number of a given precision takes its digits, a sign and a point; but a longer text that the editor holds, such as
/// a stored value beyond the precision, is never cut.
void LimitLength(QLineEdit& edit, const TFieldDef& field, const QString& text)
{
    // A precision of 10 allows 12 characters. A stored text of 15 raises the limit to 15, because
    // setMaxLength would otherwise cut it. Edited calls this again after each change, so the limit
    // sinks back towards 12 as the text gets shorter.
    if (field.DataType == TFieldType::ftFMTBcd && field.Precision > 0)
        edit.setMaxLength(std::max<qsizetype>(field.Precision + 2, text.size()));
}

QLabel* PlainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFormView::TFormView(TBaseDataFrame& frame, TGridLevel& level) : m_frame(frame), m_level(&level)
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(EditorColumn, 1);
    for (const TField& field : level.Data()->Fields())
        AddFormViewField(field, *grid);
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    grid->setRowStretch(grid->rowCount(), 1);
    setFocusProxy(m_rows.empty() ? nullptr : m_rows.front().Editor);
    connect(&level, &TGridLevel::DataChanged, this, Guarded([this](DataChange change) { Follow(change); }));
    // This handler catches nothing: the EConvertError of an invalid text has to leave PostEditors
    // for the post to be refused.
    connect(&level, &TGridLevel::PostEditorRequested, this, [this] { PostEditors(); });
    // The rows are still empty here; DataChange::Fields makes Follow load every one of them.
    Follow(DataChange::Fields);
}

bool TFormView::Fits(const TGridLevel& level) const
{
    // The QPointer is null once the level is gone, so the form then fits no level. The
    // four-iterator std::equal also compares the lengths, so an added or removed column is noticed
    // as well as a moved, renamed or retyped one.
    return m_level == &level
           && std::equal(m_rows.begin(), m_rows.end(), level.Columns().begin(), level.Columns().end(),
                         [](const TFieldRow& row, const TGridColumn& column) {
                             return row.Field.FieldName == column.Field.FieldName
                                    && row.Field.DataType == column.Field.DataType;
                         });
}

void TFormView::AddFormViewField(const TField& field, QGridLayout& grid)
{
    // The row count lies past the last row in use. A big memo takes line + 1 too, so the next
    // field then starts two rows further down.
    const int index = field.Index(), line = grid.rowCount();
    TFieldRow row{field};
    const auto [editor, fullWidth] = CreateFormViewControl(field, row.Kind);
    row.Editor = editor;
    if (field.DataType != TFieldType::ftBoolean) {
        row.NullBox = new QCheckBox(GetLocalizedText("sNull", "Null"));
        row.NullBox->setObjectName("chNull" + field.FieldName);
        // The signal is clicked, not toggled: ShowNull calls setChecked, which must not count as a
        // wish of the user.
        connect(row.NullBox, &QCheckBox::clicked, this,
                Guarded([this, index](bool checked) { NullBoxClicked(index, checked); }));
        QLabel* name = PlainLabel(field.FieldName);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        grid.addWidget(name, line, NameColumn);
        // The frame's columns are looked up by name for the top level only; rows of deeper levels
        // show no type.
        if (const TOraFieldBase* column = m_level->IsTopLevel() ? m_frame.FindColumn(field.FieldName) : nullptr) {
            QLabel* type = PlainLabel(column->GetDataTypeText());
            type->setEnabled(false);
            grid.addWidget(type, line, TypeColumn);
        }
        grid.addWidget(row.NullBox, line, NullColumn);
    }
    constexpr int EditorWidth = 150;
    if (!fullWidth)
        editor->setFixedWidth(std::max(EditorWidth, editor->minimumSizeHint().width()));
    // A big memo goes below its name, type and "Null" box and spans all columns; other editors
    // stay on the same line.
    if (IsBigText(field) && m_level->Options().FVBigMemo)
        grid.addWidget(editor, line + 1, NameColumn, 1, -1);
    else
        grid.addWidget(editor, line, EditorColumn, fullWidth ? Qt::Alignment() : Qt::AlignLeft);

    editor->setObjectName("ed" + field.FieldName);
    // Lets eventFilter see when the editor gets the focus.
    editor->installEventFilter(this);
    editor->setContextMenuPolicy(Qt::ActionsContextMenu);
    editor->addActions({m_frame.aCopyFormView, m_frame.aPasteFormView});
    // The handlers above captured field.Index() and use it as a position in m_rows, so rows must
    // be added in field order, with none left out.
    m_rows.push_back(row);
}

bool TFormView::WrapsOtherwise() const
{
    if (!m_level)
        return false;
    const TBaseGridOptions& options = m_level->Options();
    // Only memos can wrap, but plain strings are shown in memos too, so each row is held against
    // the option for its own size of text.
    return std::ranges::any_of(m_rows, [&options](const TFieldRow& row) {
        const auto* memo = qobject_cast<const QPlainTextEdit*>(row.Editor);
        const bool wrap = IsBigText(row.Field) ? *options.FormColMemoWordWrap : *options.FormColStringWordWrap;
        return memo && (memo->lineWrapMode() != QPlainTextEdit::NoWrap) != wrap;
    });
}

// Picks the widget by the field's type and connects its change signal to Edited. The kind stays
// Holds::Text unless a case sets it, and EditorValue relies on it for its static casts, so a new
// kind of editor must set it here and be handled there.
std::pair<QWidget*, bool> TFormView::CreateFormViewControl(const TField& field, Holds& kind)
{
    const TBaseGridOptions& options = m_level->Options();
    const int index = field.Index();
    const auto edited = Guarded([this, index] { Edited(index); });
    if (field.Family() == FieldFamily::Text || field.IsMemo()) {
        auto* memo = new QPlainTextEdit;
        const bool big = IsBigText(field);
        const int lines = big && options.FVBigMemo ? std::max(*options.FVMemoLines, 1) : 1;
        // The height fits whole lines: with a line spacing of 17, 3 lines, a document margin of 4
        // and a frame of 1 it is 51 + 8 + 2 + 1 = 62.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + int(2 * memo->document()->documentMargin())
                             + 2 * memo->frameWidth() + 1);
        const bool wrap = big ? *options.FormColMemoWordWrap : *options.FormColStringWordWrap;
        memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // In a single line, scroll bars would cover the text itself.
        if (lines == 1) {
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // Tab moves on to the next editor, as it does in the other fields, and puts no tab
        // character into the text.
        memo->setTabChangesFocus(true);
        connect(memo, &QPlainTextEdit::textChanged, this, edited);
        return {memo, true};
    }
    using enum TFieldType;
    switch (field.DataType) {
    case ftBoolean: {
        kind = Holds::State;
        auto* box = new TFieldCheckBox(field.FieldName);
        box->MayBeNull = !field.Required;
        // A 10 point font gives 14 + 10 = 24 pixels. A font set in pixels reports a point size of
        // -1 and gives 9, and then the size hint decides.
        const int height = int(std::lround(box->font().pointSizeF() * 11 / 8)) + 10;
        box->setMinimumHeight(std::max(height, box->sizeHint().height()));
        connect(box, &QCheckBox::clicked, this, edited);
        return {box, true};
    }
    case ftDate:
    case ftDateTime: {
        kind = Holds::Date;
        auto* date = new TDateEdit;
        date->SetShowTime(field.DataType == ftDateTime);
        connect(date, &TDateEdit::ValueChanged, this, edited);
        return {date, false};
    }
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat:
    case ftBCD:
    case ftCurrency: {
        auto* spin = new TNumberSpinEdit;
        if (field.DataType == ftCurrency) {
            const TFormatSettings& format = TFormatSettings::System();
            // Placements 1 and 3 put the symbol after the number, 0 and 2 before it.
            spin->SetSymbol(format.CurrencyString, format.CurrencyPlacement % 2 == 1);
        } else {
            // Only fields without a currency symbol get a Step; without one, stepBy does nothing.
            spin->Step = [this, index](const QString& text, int steps) { return SteppedText(index, text, steps); };
        }
        connect(spin, &TNumberSpinEdit::TextChanged, this, edited);
        return {spin, false};
    }
    default:
        break;
    }
    auto* edit = new QLineEdit;
    connect(edit, &QLineEdit::textChanged, this, edited);
    if (IsBlobField(field)) {
        connect(edit->addAction(m_frame.aEditBlob->icon(), QLineEdit::TrailingPosition), &QAction::triggered, this,
                Guarded([this, index] {
                    // Execute takes no argument that names the field, so the column is focused
                    // first.
                    m_level->FocusedColumn = index;
                    m_frame.aEditBlob->Execute();
                }));
    }
    return {edit, field.DataType == ftGuid};
}

/// The value so many whole steps on, within the range of the field's type; the text itself where it is no number.
QString TFormView::SteppedText(int index, const QString& text, int steps) const
{
    const TGridColumn& column = m_level->Columns()[index];
    try {
        // The sum is formed as a TDecimal and clamped before it is converted, so a step past the
        // end of a 64-bit range cannot overflow. A smallint of 32767 stepped up by 1 becomes 32768
        // and is clamped back to 32767.
        TDecimal number = column.ValueOfText(text).ToDecimal() + TDecimal(steps);
        if (const auto range = IntegerRange(column.Field.DataType))
            number = std::clamp(number, TDecimal(range->first), TDecimal(range->second));
        return column.EditText(column.Field.Convert(TValue(number)));
    } catch (const EConvertError&) {
        return text;
    }
}

void TFormView::Follow(DataChange change)
{
    const TDataSet* data = m_level->Data();
    // A form that no longer matches its columns is disabled and loads nothing, since its indexes
    // could point at other fields.
    setEnabled(data && Fits(*m_level));
    if (m_updating || !isEnabled())
        return;
    // While the same record is being edited, these two changes leave an invalid text in its editor
    // for the user to correct. Any other change, or the end of the edit, reloads the row and drops
    // that text.
    const bool sameEdit = data->IsEditing() && (change == DataChange::Record || change == DataChange::RowsAppended);
    for (int index = 0; index < std::ssize(m_rows); ++index) {
        // Shown is empty before the first load and so differs from every value, NULL included.
        if (m_rows[index].Shown != data->Field(index).Value() || (m_rows[index].Invalid && !sameEdit)
            || change == DataChange::Fields)
            Load(index);
    }
}

void TFormView::Load(int index)
{
    // Filling the editors emits the same change signals as typing; the flag makes Edited ignore
    // them.
    const QScopedValueRollback updating(m_updating, true);
    TFieldRow& row = m_rows[index];
    const TField& field = m_level->Data()->Field(index);
    const TGridColumn& column = m_level->Columns()[index];
    const bool editable = m_level->CanEdit() && !field.ReadOnly;
    const bool blob = field.Family() == FieldFamily::Blob;
    row.Shown = field.Value();
    row.Invalid = false;
    ShowNull(row, field.IsNull());
    if (row.NullBox)
        row.NullBox->setEnabled(editable);
    // This is a real property of the text and number editors and a dynamic one on the check box,
    // which reads it itself. A blob shows only its display text, which must not be written back as
    // the value.
    row.Editor->setProperty("readOnly", !editable || blob);
    if (auto* box = qobject_cast<QCheckBox*>(row.Editor); box && row.Kind == Holds::State) {
        box->setCheckState(field.IsNull()           ? Qt::PartiallyChecked
                           : field.Value().ToBool() ? Qt::Checked
                                                    : Qt::Unchecked);
        return;
    }
    if (auto* date = qobject_cast<TDateEdit*>(row.Editor); date && row.Kind == Holds::Date) {
        date->SetValue(field.Value().ToDateTime());
        return;
    }
    const QString text = blob ? column.DisplayText(field.Value()) : column.EditText(field.Value());
    // The memo keeps lines as paragraphs and forgets how they were separated. The flag lets
    // EditorText turn "a\r\nb" back into the same text; once edited, a text with mixed breaks gets
    // "\r\n" throughout.
    row.UsesCrLf = text.contains("\r\n");
    if (auto* memo = qobject_cast<QPlainTextEdit*>(row.Editor))
        memo->setPlainText(text);
    else if (auto* spin = qobject_cast<TNumberSpinEdit*>(row.Editor))
        spin->SetText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(row.Editor)) {
        // The limit comes first, as setText cuts the text to the limit in force, which may stem
        // from a shorter value of the record before.
        LimitLength(*edit, field, text);
        edit->setText(text);
    }
}

QString TFormView::EditorText(int index) const
{
    const TFieldRow& row = m_rows[index];
    // The raw text keeps non-breaking spaces, which toPlainText would turn into ordinary ones; in
    // return, paragraph separators must be replaced here.
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(row.Editor))
        return memo->document()->toRawText().replace(QChar::ParagraphSeparator, row.UsesCrLf ? "\r\n" : "\n");
    if (const auto* spin = qobject_cast<TNumberSpinEdit*>(row.Editor))
        return spin->Text();
    return static_cast<QLineEdit*>(row.Editor)->text();
}

TValue TFormView::EditorValue(int index) const
{
    const TFieldRow& row = m_rows[index];
    const TFieldDef& field = m_level->Columns()[index].Field;
    switch (row.Kind) {
    case Holds::State: {
        const Qt::CheckState state = static_cast<QCheckBox*>(row.Editor)->checkState();
        return state == Qt::PartiallyChecked ? TValue() : TValue(state == Qt::Checked);
    }
    case Holds::Date:
        return field.Convert(TValue(static_cast<TDateEdit*>(row.Editor)->Value()));
    case Holds::Text:
        break;
    }
    return m_level->Columns()[index].ValueOfText(EditorText(index));
}

void TFormView::Edited(int index)
{
    // Runs on every change of an editor, so it first leaves out changes made by Load and editors
    // that are read-only.
    if (m_updating || !m_level || !m_level->Data() || m_rows[index].Editor->property("readOnly").toBool())
        return;
    // Set before Edit() and SetValue(), so that Follow does not reload the editor in the middle of
    // typing.
    const QScopedValueRollback updating(m_updating, true);
    TFieldRow& row = m_rows[index];
    TField& field = m_level->Data()->Field(index);
    m_level->Data()->Edit();
    if (auto* edit = qobject_cast<QLineEdit*>(row.Editor); edit && row.Kind == Holds::Text)
        LimitLength(*edit, field, edit->text());
    try {
        field.SetValue(EditorValue(index));
        row.Invalid = false;
    } catch (const EConvertError&) {
        // The field keeps its former value while the editor keeps the text that failed.
        row.Invalid = true;
    }
    // Records the field's value even after a failure, so that Follow does not take the row for
    // changed and overwrite the text.
    row.Shown = field.Value();
    // With "abc" typed into a NULL integer field the field is still NULL, but the box is cleared
    // because the editor is not empty.
    ShowNull(row, field.IsNull() && !row.Invalid);
}

void TFormView::ShowNull(TFieldRow& row, bool isNull) const
{
    if (!row.NullBox)
        return;
    row.NullBox->setChecked(isNull);
    QPalette palette = row.NullBox->palette();
    const QColor usual = this->palette().color(QPalette::WindowText);
    const QColor null = ColorOf(m_level->Options().NullColor, this->palette().color(QPalette::PlaceholderText));
    palette.setColor(QPalette::WindowText, isNull ? null : usual);
    row.NullBox->setPalette(palette);
}

void TFormView::NullBoxClicked(int index, bool checked)
{
    TField& field = m_level->Data()->Field(index);
    // The click has already switched the box. It goes back to the field's state first, so that it
    // still tells the truth if Edit() or SetValue() throws.
    m_rows[index].NullBox->setChecked(field.IsNull());
    m_level->Data()->Edit();
    field.SetValue(checked ? TValue() : NeutralValue(field));
    // Shows what the field really took: where there is no neutral value it stays NULL, and the box
    // is checked again. This also discards an invalid text.
    Load(index);
}

void TFormView::PostEditors()
{
    for (int index = 0; isEnabled() && index < std::ssize(m_rows); ++index) {
        if (m_rows[index].Invalid) {
            // The focus moves before the conversion, which throws again for a text that is still
            // wrong; the user then stands in the first such editor.
            m_rows[index].Editor->setFocus();
            m_level->Data()->Field(index).SetValue(EditorValue(index));
        }
    }
}

bool TFormView::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the level's focused column on the field being edited. The event is only observed:
    // false lets the editor handle it as usual.
    for (int index = 0; event->type() == QEvent::FocusIn && m_level && index < std::ssize(m_rows); ++index) {
        if (m_rows[index].Editor == watched)
            m_level->FocusedColumn = index;
    }
    return false;
}

void TFormView::keyPressEvent(QKeyEvent* event)
{
    // Key_Enter is the key on the number pad. Other keys go to the base class, so that they can
    // pass on to the parent.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() & Qt::ControlModifier)
        RunReportingErrors([this] { m_frame.PostChanges(); });
    else
        QWidget::keyPressEvent(event);
}

} // namespace quillon
