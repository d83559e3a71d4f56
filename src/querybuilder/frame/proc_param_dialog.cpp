/*
 * Asks for one parameter value with an editor chosen by the parameter's field type. A table gives
 * each editor kind four functions that make the editor, show a value, read it back and report
 * edits, so the dialog itself handles a plain QWidget. The check boxes and the editor exclude each
 * other: ticking a box clears the other box and the editor, and an edit clears both boxes.
 * `m_updating` marks changes made by code, so that they don't set off these rules again. The
 * answer is written back only when the dialog closes with OK.
 */
#include "querybuilder/frame/proc_param_dialog.h"

#include "controls/editors/date_edit.h"
#include "controls/editors/decimal_edit.h"
#include "controls/editors/spin_edit.h"
#include "controls/forms/layout.h"
#include "querybuilder/control/diagram.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimeEdit>

#include <functional>

namespace quillon {
namespace {

// Decimal places of the currency editor.
constexpr int CurrencyScale = 4;

/// How one kind of editor is made, shows a value and gives it back; `Changed` reports the user's edits.
struct TParamEditor {
    // The functions of one row belong together: the other three cast the widget to the class that
    // this one makes.
    std::function<QWidget*(QWidget* parent)> Create;
    std::function<void(QWidget& editor, const QVariant& value)> Show;
    std::function<QVariant(const QWidget& editor)> Read;
    std::function<void(QWidget& editor, const std::function<void()>& changed)> Changed;
};

// The cast is unchecked, so `Editor` must be the class that the row's `Create` makes. The editor
// is also the context of the connection, which therefore ends with it, and `changed` is copied
// because it is called long after this function returns.
template <class Editor, class Signal>
void OnSignal(QWidget& editor, Signal signal, const std::function<void()>& changed)
{
    QObject::connect(static_cast<Editor*>(&editor), signal, &editor, [changed] { changed(); });
}

TParamEditor DecimalEditor(int scale)
{
    return {[scale](QWidget* parent) {
                auto* edit = new TDecimalEdit(parent);
                // The plain decimal kind passes -1 and so keeps the control's own scale.
                if (scale >= 0)
                    edit->SetScale(scale);
                return edit;
            },
            [](QWidget& editor, const QVariant& value) {
                // A text that is not a number leaves the editor as it is.
                if (const std::optional<TDecimal> number = TDecimal::Parse(value.toString()))
                    static_cast<TDecimalEdit&>(editor).SetValue(*number);
            },
            // Kept as its digits, so that the value reaches the statement exactly.
            [](const QWidget& editor) { return QVariant(static_cast<const TDecimalEdit&>(editor).Value().ToString()); },
            [](QWidget& editor, const std::function<void()>& changed) {
                OnSignal<TDecimalEdit>(editor, &TDecimalEdit::ValueChanged, changed);
            }};
}

TParamEditor DateEditor(bool withTime)
{
    return {[withTime](QWidget* parent) {
                auto* edit = new TDateEdit(parent);
                edit->SetShowTime(withTime);
                return edit;
            },
            [](QWidget& editor, const QVariant& value) {
                // The editor holds what a clock on the wall shows, as UTC.
                const QDateTime moment = value.toDateTime();
                // The digits are taken over and only labelled as UTC, without a conversion: 14:30
                // local time is shown as 14:30.
                static_cast<TDateEdit&>(editor).SetValue(QDateTime(moment.date(), moment.time(), Qt::UTC));
            },
            [withTime](const QWidget& editor) {
                const QDateTime moment = static_cast<const TDateEdit&>(editor).Value();
                // An empty editor reads as a null string, which is a valid variant, so it means
                // NULL and not "Undefined".
                if (!moment.isValid())
                    return QVariant(QMetaType::fromType<QString>());
                // 5 March 2024, 14:30 becomes "2024-03-05 14:30:00" with the time and "2024-03-05"
                // without it.
                return withTime ? QVariant(moment.toString(u"yyyy-MM-dd HH:mm:ss"_qs))
                                : QVariant(moment.date().toString(Qt::ISODate));
            },
            [](QWidget& editor, const std::function<void()>& changed) {
                OnSignal<TDateEdit>(editor, &TDateEdit::ValueChanged, changed);
            }};
}

const TParamEditor& EditorOf(ParamEditorKind kind)
{
    // Built on the first call and shared by all dialogs, so a row must not keep anything that
    // belongs to one dialog.
    static const std::map<ParamEditorKind, TParamEditor> editors{
        {ParamEditorKind::Integer,
         {[](QWidget* parent) { return new TSpinEdit(std::numeric_limits<qint64>::min(), TSpinEdit::Largest, parent); },
          [](QWidget& editor, const QVariant& value) {
              // The conversion gives 0 for a text that is not a whole number: " 42 " shows 42, but
              // "1.5" shows 0.
              static_cast<TSpinEdit&>(editor).SetValue(value.toString().trimmed().toLongLong());
          },
          [](const QWidget& editor) { return QVariant(qlonglong(static_cast<const TSpinEdit&>(editor).Value())); },
          [](QWidget& editor, const std::function<void()>& changed) {
              OnSignal<TSpinEdit>(editor, &TSpinEdit::ValueChanged, changed);
          }}},
        {ParamEditorKind::Boolean,
         {[](QWidget* parent) { return new QCheckBox(parent); },
          [](QWidget& editor, const QVariant& value) {
              const int type = value.typeId();
              // Only the number and bool types listed here can tick the box: 1 and true do, while
              // 2 and the text "1" leave it unticked.
              const bool isNumber = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                                    || type == QMetaType::ULongLong || type == QMetaType::UChar
                                    || type == QMetaType::Char || type == QMetaType::Bool;
              static_cast<QCheckBox&>(editor).setChecked(isNumber && value.toLongLong() == 1);
          },
          [](const QWidget& editor) { return QVariant(static_cast<const QCheckBox&>(editor).isChecked()); },
          [](QWidget& editor, const std::function<void()>& changed) {
              OnSignal<QCheckBox>(editor, &QCheckBox::toggled, changed);
          }}},
        {ParamEditorKind::Decimal, DecimalEditor(-1)},
        {ParamEditorKind::Currency, DecimalEditor(CurrencyScale)},
        {ParamEditorKind::Date, DateEditor(false)},
        {ParamEditorKind::DateTime, DateEditor(true)},
        {ParamEditorKind::Time,
         {[](QWidget* parent) {
              auto* edit = new QTimeEdit(parent);
              edit->setDisplayFormat(u"HH:mm:ss"_qs);
              return edit;
          },
          [](QWidget& editor, const QVariant& value) {
              // A value with a date gives its time part. A bare time such as "14:30:00", the form
              // that this editor gives back, is no valid date and time and is read by `toTime`.
              const QTime time = value.toDateTime().isValid() ? value.toDateTime().time() : value.toTime();
              if (time.isValid())
                  static_cast<QTimeEdit&>(editor).setTime(time);
          },
          [](const QWidget& editor) {
              return QVariant(static_cast<const QTimeEdit&>(editor).time().toString(u"HH:mm:ss"_qs));
          },
          [](QWidget& editor, const std::function<void()>& changed) {
              OnSignal<QTimeEdit>(editor, &QTimeEdit::timeChanged, changed);
          }}},
        {ParamEditorKind::Text,
         {[](QWidget* parent) { return new QLineEdit(parent); },
          [](QWidget& editor, const QVariant& value) { static_cast<QLineEdit&>(editor).setText(value.toString()); },
          [](const QWidget& editor) { return QVariant(static_cast<const QLineEdit&>(editor).text()); },
          [](QWidget& editor, const std::function<void()>& changed) {
              // `textEdited` reports only the user's typing and not `setText`, so showing a value
              // raises no signal here.
              OnSignal<QLineEdit>(editor, &QLineEdit::textEdited, changed);
          }}},
    };
    // `at` throws for a kind without a row, so a new `ParamEditorKind` needs one in the table
    // above.
    return editors.at(kind);
}

} // namespace

ParamEditorKind ParamEditorKindOf(TFieldType type)
{
    static const std::map<TFieldType, ParamEditorKind> kinds{
        {TFieldType::ftSmallint, ParamEditorKind::Integer},
        {TFieldType::ftInteger, ParamEditorKind::Integer},
        {TFieldType::ftWord, ParamEditorKind::Integer},
        {TFieldType::ftAutoInc, ParamEditorKind::Integer},
        {TFieldType::ftLargeint, ParamEditorKind::Integer},
        {TFieldType::ftBoolean, ParamEditorKind::Boolean},
        {TFieldType::ftFloat, ParamEditorKind::Decimal},
        {TFieldType::ftBCD, ParamEditorKind::Decimal},
        {TFieldType::ftFMTBcd, ParamEditorKind::Decimal},
        {TFieldType::ftCurrency, ParamEditorKind::Currency},
        {TFieldType::ftDate, ParamEditorKind::Date},
        {TFieldType::ftTime, ParamEditorKind::Time},
        {TFieldType::ftDateTime, ParamEditorKind::DateTime},
        {TFieldType::ftTimeStamp, ParamEditorKind::DateTime},
        {TFieldType::ftOraTimeStamp, ParamEditorKind::DateTime},
    };
    const auto found = kinds.find(type);
    // A type that the table does not list is edited as plain text.
    return found == kinds.end() ? ParamEditorKind::Text : found->second;
}

// Keeps a reference to the caller's variant, which must outlive the dialog, and writes to it only
// in `FormCloseQuery`.
TfmSQLBuilderProcParam::TfmSQLBuilderProcParam(const TQBListItem& parameter, QVariant& value)
    : m_value(value), m_kind(ParamEditorKindOf(parameter.DataType))
{
    SetCaption("Edit parameter value");
    // Held to the end of the constructor. Without it, showing the first value could reach
    // `EditorChanged` and untick the box that was just set for an undefined or null value.
    const QScopedValueRollback updating(m_updating, true);
    laName->setText(parameter.Name);
    QFont bold = laName->font();
    bold.setBold(true);
    laName->setFont(bold);
    const TParamEditor& kind = EditorOf(m_kind);
    m_editor = kind.Create(this);
    m_editor->setObjectName("edValue");
    m_editor->setMinimumWidth(290);
    laValue->setBuddy(m_editor);
    kind.Changed(*m_editor, [this] { EditorChanged(); });
    Lay(this, Column{Form{{laParamName, laName}, {laValue, m_editor.data()}}, Row{cbUndefined, cbNull, Stretch{}},
                     Stretch{}, Row{Stretch{}, buOK, buCancel}});
    // An invalid variant also counts as null in Qt, so the second test asks for validity too.
    // Otherwise both boxes would be ticked for an undefined value.
    cbUndefined->setChecked(!value.isValid());
    cbNull->setChecked(value.isValid() && value.isNull());
    ShowValue(value);
    // Either box clears the other and the editor.
    for (const auto& [box, other] : {std::pair{cbUndefined, cbNull}, std::pair{cbNull, cbUndefined}}) {
        When(box, &QCheckBox::toggled, [this, other](bool on) {
            // Unticking a box does nothing more: the other box and the editor stay as they are.
            if (m_updating || !on)
                return;
            // Clearing the editor may report a change, and `EditorChanged` would then untick the
            // box that the user has just ticked.
            const QScopedValueRollback guard(m_updating, true);
            other->setChecked(false);
            ClearEditor();
        });
    }
}

void TfmSQLBuilderProcParam::ShowValue(const QVariant& value)
{
    const QScopedValueRollback updating(m_updating, true);
    // An empty string is treated like no value, so the editor is cleared and not asked to show it.
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        ClearEditor();
    else
        EditorOf(m_kind).Show(*m_editor, value);
}

void TfmSQLBuilderProcParam::ClearEditor()
{
    const QScopedValueRollback updating(m_updating, true);
    // QTimeEdit is itself a QAbstractSpinBox, so the spin box branch leaves it out, and it is set
    // to midnight in its own branch.
    if (auto* box = qobject_cast<QCheckBox*>(m_editor.data()))
        box->setChecked(false);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(m_editor.data()); spin && !qobject_cast<QTimeEdit*>(spin))
        spin->clear();
    else if (auto* time = qobject_cast<QTimeEdit*>(m_editor.data()))
        time->setTime(QTime(0, 0));
    else if (auto* date = qobject_cast<TDateEdit*>(m_editor.data()))
        date->SetValue({});
    else if (auto* line = qobject_cast<QLineEdit*>(m_editor.data()))
        line->clear();
}

void TfmSQLBuilderProcParam::EditorChanged()
{
    if (m_updating)
        return;
    const QScopedValueRollback updating(m_updating, true);
    // A value entered by the user replaces both "Undefined" and "Null", so neither may stay
    // ticked.
    cbUndefined->setChecked(false);
    cbNull->setChecked(false);
}

QVariant TfmSQLBuilderProcParam::EditorValue() const
{
    return EditorOf(m_kind).Read(*m_editor);
}

void TfmSQLBuilderProcParam::FormShow()
{
    TfmDialog::FormShow();
    if (m_editor->isEnabled())
        m_editor->setFocus();
}

bool TfmSQLBuilderProcParam::FormCloseQuery()
{
    // Any result but OK leaves the caller's value as it was.
    if (GetModalResult() != ModalResult::Ok)
        return TfmDialog::FormCloseQuery();
    // The boxes go before the editor, whose content counts only when neither is ticked. "Null"
    // gives a string variant without a value, which is valid and so stays apart from "Undefined".
    if (cbUndefined->isChecked())
        m_value = QVariant();
    else if (cbNull->isChecked())
        m_value = QVariant(QMetaType::fromType<QString>());
    else
        m_value = EditorValue();
    return TfmDialog::FormCloseQuery();
}

bool ShowProcParamDialog(const TQBListItem& parameter, QVariant& value)
{
    // The dialog stores its answer before the base class decides about closing, so it works on a
    // copy, and the caller's value changes only on OK.
    QVariant answer = value;
    if (!RunDialog<TfmSQLBuilderProcParam>(parameter, answer))
        return false;
    value = answer;
    return true;
}

} // namespace quillon
