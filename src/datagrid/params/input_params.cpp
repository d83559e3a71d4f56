/*
 * Shows one row per bind variable and turns what is typed into values and types. A row is filled
 * from its variable by SetValue, or from a remembered run by SetText, and Store writes it back
 * when OK is clicked. The type box decides which editor is visible and how the row is stored,
 * while the Null box overrides the value but not the type. AskVariablesWithHistory and
 * AskQueryVariables open the dialog, or skip it when there is nothing to ask.
 */
#include "datagrid/params/input_params.h"

#include "controls/core/widget_tree.h"

namespace quillon {

TInputParamFrame::TInputParamFrame(const TOracleVariable& variable, QWidget* parent)
    : TLocalizedFrame(parent), VariableName(variable.Name)
{
    Lay(this, Row{laName, chNull, cbType, Grow{edNumber}, Grow{edString}, Grow{edDateTime}});
    // Keeps Qt from reading a name as rich text.
    laName->setTextFormat(Qt::PlainText);
    // The first character is cut for display only. VariableName keeps it, because the lookups
    // compare the full name.
    laName->setText(VariableName.mid(1));
    for (QWidget* editor : std::initializer_list<QWidget*>{edNumber, edString, edDateTime})
        editor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    using enum OracleType;
    // The type is chosen before the value is set, because a NULL or a text leaves a string row as
    // it is. An NClob becomes a Unicode string even if National is false; types in neither list
    // stay at Number, the first entry.
    if (QList{String, RowId, Raw, Char, Clob, NClob}.contains(variable.Type))
        cbType->setCurrentIndex(variable.National || variable.Type == NClob ? UnicodeString : AnsiString);
    else if (QList{Date, Timestamp, TimestampTZ, TimestampLTZ}.contains(variable.Type))
        cbType->setCurrentIndex(DateTime);
    SetValue(variable.Value);
    // Called by hand, since the type was set before the handler below was connected.
    ShowEditor();
    WhenChanged(cbType, [this] { ShowEditor(); });
    WhenChanged({edNumber, edString, edDateTime}, [this] { chNull->setChecked(false); });
    // Typing the number that is there already changes no value.
    When(edNumber->findChild<QLineEdit*>(), &QLineEdit::textEdited, [this](const QString& text) {
        chNull->setChecked(false);
        m_numberHasFraction = HasDecimalSeparator(text);
    });
}

bool TInputParamFrame::IsString() const
{
    // Both string types share one editor and differ only in the National flag that Store sets.
    return cbType->currentIndex() == AnsiString || cbType->currentIndex() == UnicodeString;
}

void TInputParamFrame::ShowEditor()
{
    edNumber->setVisible(cbType->currentIndex() == Number);
    edString->setVisible(IsString());
    edDateTime->setVisible(cbType->currentIndex() == DateTime);
    // Asks isHidden and not isVisible, which is false for every editor until the dialog itself is
    // on screen.
    setFocusProxy(IsString() ? edString : edNumber->isHidden() ? edDateTime : static_cast<QWidget*>(edNumber));
}

bool TInputParamFrame::HasDecimalSeparator(const QString& text) const
{
    // The separator is that of the editor's locale, so "2,5" has a fraction where the comma is the
    // decimal point.
    return text.contains(edNumber->locale().decimalPoint());
}

void TInputParamFrame::SetValue(const TValue& value)
{
    // An empty value is NULL, and leaves the row's type and editors as they are.
    const QString* text = value.GetIf<QString>();
    if (value.IsNull() || (text && text->isEmpty())) {
        chNull->setChecked(true);
        return;
    }
    if (value.IsNumber() || value.GetIf<bool>()) {
        cbType->setCurrentIndex(Number);
        edNumber->SetValue(value.ToDecimal());
        m_numberHasFraction = HasDecimalSeparator(edNumber->text());
    } else if (value.GetIf<TTimestamp>()) {
        cbType->setCurrentIndex(DateTime);
        edDateTime->SetValue(value.ToDateTime());
    } else {
        // A text keeps the row's string type, and turns a number or date row into an Ansi string.
        cbType->setCurrentIndex(IsString() ? cbType->currentIndex() : AnsiString);
        edString->setText(value.ToString());
    }
    // Needed although the editors clear the box when they change: setting the value that is
    // already there sends no signal.
    chNull->setChecked(false);
}

void TInputParamFrame::SetText(const QString& text)
{
    // In a string row "007" stays "007", while a number row makes it 7. The number is tried before
    // the date, so "12" turns a date row into a number row. A text that is neither goes in as a
    // string.
    const auto number = IsString() ? std::nullopt : TDecimal::Parse(text);
    const auto moment = IsString() ? std::nullopt : TTimestamp::Parse(text);
    SetValue(number ? TValue(*number) : moment ? TValue(*moment) : TValue(text));
}

// The type can come back wider than it went in: a Char or Clob is stored as String, a Date as
// Timestamp.
void TInputParamFrame::Store(TOracleVariable& variable) const
{
    const bool isNumber = cbType->currentIndex() == Number;
    if (chNull->isChecked())
        variable.Value = {};
    else
        variable.Value = IsString() ? TValue(edString->text())
                         : isNumber ? TValue(edNumber->Value())
                                    : edDateTime->Value();
    // A NULL keeps the type of its row, so that a text or date can come out of the variable. A number written with
    // the decimal separator is a floating one even when its fraction is zero; both kinds carry the number exactly.
    variable.Type = IsString()                                                ? OracleType::String
                    : !isNumber                                               ? OracleType::Timestamp
                    : m_numberHasFraction || variable.Value.GetIf<TDecimal>() ? OracleType::Float
                                                                              : OracleType::Integer;
    variable.National = cbType->currentIndex() == UnicodeString;
}

TfmOraInputParams::TfmOraInputParams(TOracleVariables& variables, const TParamsHistory& history)
{
    constexpr int MostRowsInSight = 12, WidthInCharacters = 75;
    SetCaption("Input Parameters ");
    SetHelpContext(this, 5515);
    std::vector<TLayoutItem> rows;
    int nameWidth = 0;
    for (int index = 0; const TOracleVariable& variable : variables) {
        // The index also counts the variables that are skipped. If the first of three is a cursor,
        // the rows are InputParamsFrame1 and InputParamsFrame2.
        const QString name = Format("InputParamsFrame%d", index++);
        if (variable.Name == FunctionResultVariable || variable.Type == OracleType::Cursor)
            continue;
        m_rows += MakeControl<TInputParamFrame>(this, name, variable);
        rows.push_back(m_rows.back());
        nameWidth = std::max(nameWidth, m_rows.back()->laName->sizeHint().width());
    }
    // All labels get the width of the longest name, so that the editors line up.
    for (TInputParamFrame* row : m_rows)
        row->laName->setMinimumWidth(nameWidth);
    // Twelve rows are laid out directly; from the thirteenth on they scroll.
    Lay(paParameters, m_rows.size() > MostRowsInSight ? TLayoutItem(Scrolled{Column(rows)}) : Column(rows));
    Lay(this, Column{paHistory, paParameters, frmOkCancel});
    paParameters->setMinimumWidth(fontMetrics().averageCharWidth() * WidthInCharacters);
    if (!m_rows.isEmpty())
        m_rows.front()->setFocus();

    paHistory->setVisible(history.Count() > 0);
    paHistory->Fill(history);
    paHistory->OnSetValue = [this](const TParamValue& value) { SetParamValue(value); };
    // The variables are held by reference, so they must outlive the dialog and keep their names
    // while it is open. Until OK they are not touched.
    WhenClicked(frmOkCancel->buOK, [this, &variables] {
        for (const TInputParamFrame* row : m_rows)
            row->Store(*variables.Find(row->VariableName));
    });
}

void TfmOraInputParams::SetParamValue(const TParamValue& value)
{
    for (TInputParamFrame* row : m_rows) {
        // A remembered value whose variable has no row here is ignored. NULL goes through
        // SetValue, so the row keeps its type.
        if (row->VariableName == *value.ParamName)
            value.IsNull ? row->SetValue({}) : row->SetText(value.ParamValue);
    }
}

bool AskVariablesWithHistory(TOracleVariables& variables, const TParamsHistory& history)
{
    // The same test as in the dialog's constructor. The two must change together, or an empty
    // dialog could come up.
    const bool any = std::any_of(variables.begin(), variables.end(), [](const TOracleVariable& variable) {
        return variable.Name != FunctionResultVariable && variable.Type != OracleType::Cursor;
    });
    return !any || RunDialog<TfmOraInputParams>(variables, history);
}

bool AskQueryVariables(TOracleVariables& variables)
{
    // With an empty history the dialog hides its history panel.
    return AskVariablesWithHistory(variables, {});
}

} // namespace quillon
