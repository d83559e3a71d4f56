#include "datagrid/frame/form_view.h"

#include "datagrid/frame/parts.h"
#include "datagrid/grid/view.h"
#include "metadata/columns/column.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace quillon {
namespace {

enum { NameColumn, TypeColumn, NullColumn, EditorColumn };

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
    grid->setRowStretch(grid->rowCount(), 1);
    setFocusProxy(m_rows.empty() ? nullptr : m_rows.front().Editor);
    connect(&level, &TGridLevel::DataChanged, this, Guarded([this](DataChange change) { Follow(change); }));
    connect(&level, &TGridLevel::PostEditorRequested, this, [this] { PostEditors(); });
    Follow(DataChange::Fields);
}

bool TFormView::Fits(const TGridLevel& level) const
{
    return m_level == &level
           && std::equal(m_rows.begin(), m_rows.end(), level.Columns().begin(), level.Columns().end(),
                         [](const TFieldRow& row, const TGridColumn& column) {
                             return row.Field.FieldName == column.Field.FieldName
                                    && row.Field.DataType == column.Field.DataType;
                         });
}

void TFormView::AddFormViewField(const TField& field, QGridLayout& grid)
{
    const int index = field.Index(), line = grid.rowCount();
    TFieldRow row{field, new QCheckBox(GetLocalizedText("sNull", "Null")), CreateFormViewControl(field)};
    QLabel* name = PlainLabel(field.FieldName);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    grid.addWidget(name, line, NameColumn);
    if (const TOraFieldBase* column = m_level->IsTopLevel() ? m_frame.FindColumn(field.FieldName) : nullptr) {
        QLabel* type = PlainLabel(column->GetDataTypeText());
        type->setEnabled(false);
        grid.addWidget(type, line, TypeColumn);
    }
    grid.addWidget(row.NullBox, line, NullColumn);
    if (IsBigText(field) && m_level->Options().FVBigMemo)
        grid.addWidget(row.Editor, line + 1, NameColumn, 1, -1);
    else
        grid.addWidget(row.Editor, line, EditorColumn);

    row.NullBox->setObjectName("chNull" + field.FieldName);
    row.Editor->setObjectName("ed" + field.FieldName);
    row.Editor->installEventFilter(this);
    row.Editor->setContextMenuPolicy(Qt::ActionsContextMenu);
    row.Editor->addActions({m_frame.aCopyFormView, m_frame.aPasteFormView});
    connect(row.NullBox, &QCheckBox::clicked, this,
            Guarded([this, index](bool checked) { NullBoxClicked(index, checked); }));
    m_rows.push_back(row);
}

bool TFormView::WrapsOtherwise() const
{
    if (!m_level)
        return false;
    const TBaseGridOptions& options = m_level->Options();
    return std::ranges::any_of(m_rows, [&options](const TFieldRow& row) {
        const auto* memo = qobject_cast<const QPlainTextEdit*>(row.Editor);
        const bool wrap = IsBigText(row.Field) ? *options.FormColMemoWordWrap : *options.FormColStringWordWrap;
        return memo && (memo->lineWrapMode() != QPlainTextEdit::NoWrap) != wrap;
    });
}

QWidget* TFormView::CreateFormViewControl(const TField& field)
{
    const TBaseGridOptions& options = m_level->Options();
    const auto edited = Guarded([this, index = field.Index()] { Edited(index); });
    if (field.Family() == FieldFamily::Text || field.IsMemo()) {
        auto* memo = new QPlainTextEdit;
        const bool big = IsBigText(field);
        const int lines = big && options.FVBigMemo ? std::max(*options.FVMemoLines, 1) : 1;
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + int(2 * memo->document()->documentMargin())
                             + 2 * memo->frameWidth() + 1);
        const bool wrap = big ? *options.FormColMemoWordWrap : *options.FormColStringWordWrap;
        memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        if (lines == 1) {
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        memo->setTabChangesFocus(true);
        connect(memo, &QPlainTextEdit::textChanged, this, edited);
        return memo;
    }
    constexpr int ValueCharacters = 42;
    auto* edit = new QLineEdit;
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u'0') * ValueCharacters);
    connect(edit, &QLineEdit::textChanged, this, edited);
    if (IsBlobField(field)) {
        connect(edit->addAction(m_frame.aEditBlob->icon(), QLineEdit::TrailingPosition), &QAction::triggered, this,
                Guarded([this, index = field.Index()] {
                    m_level->FocusedColumn = index;
                    m_frame.aEditBlob->Execute();
                }));
    }
    return edit;
}

void TFormView::Follow(DataChange change)
{
    const TDataSet* data = m_level->Data();
    setEnabled(data && Fits(*m_level));
    if (m_updating || !isEnabled())
        return;
    const bool sameEdit = data->IsEditing() && (change == DataChange::Record || change == DataChange::RowsAppended);
    for (int index = 0; index < std::ssize(m_rows); ++index) {
        if (m_rows[index].Shown != data->Field(index).Value() || (m_rows[index].Invalid && !sameEdit)
            || change == DataChange::Fields)
            Load(index);
    }
}

void TFormView::Load(int index)
{
    const QScopedValueRollback updating(m_updating, true);
    TFieldRow& row = m_rows[index];
    const TField& field = m_level->Data()->Field(index);
    const TGridColumn& column = m_level->Columns()[index];
    const bool editable = m_level->CanEdit() && !field.ReadOnly;
    const bool blob = field.Family() == FieldFamily::Blob;
    const QString text = blob ? column.DisplayText(field.Value()) : column.EditText(field.Value());
    row.Shown = field.Value();
    row.Invalid = false;
    row.UsesCrLf = text.contains("\r\n");
    ShowNull(row, field.IsNull());
    row.NullBox->setEnabled(editable);
    row.Editor->setProperty("readOnly", !editable || blob);
    row.Editor->setProperty(qobject_cast<QLineEdit*>(row.Editor) ? "text" : "plainText", text);
}

QString TFormView::EditorText(int index) const
{
    const TFieldRow& row = m_rows[index];
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(row.Editor))
        return memo->document()->toRawText().replace(QChar::ParagraphSeparator, row.UsesCrLf ? "\r\n" : "\n");
    return static_cast<QLineEdit*>(row.Editor)->text();
}

void TFormView::Edited(int index)
{
    if (m_updating || !m_level || !m_level->Data())
        return;
    const QScopedValueRollback updating(m_updating, true);
    TFieldRow& row = m_rows[index];
    TField& field = m_level->Data()->Field(index);
    m_level->Data()->Edit();
    try {
        field.SetValue(m_level->Columns()[index].ValueOfText(EditorText(index)));
        row.Invalid = false;
    } catch (const EConvertError&) {
        row.Invalid = true;
    }
    row.Shown = field.Value();
    ShowNull(row, field.IsNull() && !row.Invalid);
}

void TFormView::ShowNull(TFieldRow& row, bool isNull) const
{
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
    m_rows[index].NullBox->setChecked(field.IsNull());
    m_level->Data()->Edit();
    field.SetValue(checked ? TValue() : NeutralValue(field));
    Load(index);
}

void TFormView::PostEditors()
{
    for (int index = 0; isEnabled() && index < std::ssize(m_rows); ++index) {
        if (m_rows[index].Invalid) {
            m_rows[index].Editor->setFocus();
            m_level->Data()->Field(index).SetValue(m_level->Columns()[index].ValueOfText(EditorText(index)));
        }
    }
}

bool TFormView::eventFilter(QObject* watched, QEvent* event)
{
    for (int index = 0; event->type() == QEvent::FocusIn && m_level && index < std::ssize(m_rows); ++index) {
        if (m_rows[index].Editor == watched)
            m_level->FocusedColumn = index;
    }
    return false;
}

void TFormView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() & Qt::ControlModifier)
        RunReportingErrors([this] { m_frame.PostChanges(); });
    else
        QWidget::keyPressEvent(event);
}

} // namespace quillon
