#pragma once

#include "controls/editors/date_edit.h"
#include "controls/editors/decimal_edit.h"
#include "datagrid/params/params_history.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

/// The row of one bind variable.
class TInputParamFrame : public TLocalizedFrame {
public:
    explicit TInputParamFrame(const TOracleVariable& variable, QWidget* parent = nullptr);

    void SetValue(const TValue& value);
    /// A remembered text. In a row of a string type it stays a text.
    void SetText(const QString& text);
    void Store(TOracleVariable& variable) const;

    const QString VariableName;
    CONTROL(QLabel, laName);

private:
    enum Type { Number, AnsiString, UnicodeString, DateTime };

    bool IsString() const;
    bool HasDecimalSeparator(const QString& text) const;
    void ShowEditor();

    /// The number as last typed or loaded was written with the decimal separator.
    bool m_numberHasFraction = false;

    CONTROL(QCheckBox, chNull, "Null");
    CONTROL(QComboBox, cbType, QStringList{"Number", "Ansi string", "Unicode string", "Date/time"});
    CONTROL(TDecimalEdit, edNumber);
    CONTROL(QLineEdit, edString);
    CONTROL(TDateEdit, edDateTime);
};

/// Asks for the values of bind variables, and writes them back on OK.
class TfmOraInputParams : public TfmDialog {
public:
    TfmOraInputParams(TOracleVariables& variables, const TParamsHistory& history);

    void SetParamValue(const TParamValue& value);

private:
    QList<TInputParamFrame*> m_rows;

    CONTROL(TfrmParametersHistory, paHistory);
    CONTROL(QWidget, paParameters);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// True on OK, and at once when there is nothing to ask for. The remembered runs are offered; the caller adds this one.
bool AskVariablesWithHistory(TOracleVariables& variables, const TParamsHistory& history);
bool AskQueryVariables(TOracleVariables& variables);

} // namespace quillon
