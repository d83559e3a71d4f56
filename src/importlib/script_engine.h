#pragma once

#include "dataset/field_def.h"
#include "foundation/checked_handle.h"
#include "foundation/format_settings.h"

namespace quillon {

struct TScriptErrorMsg {
    int Code = 0;
    int Line = 0;
    int Column = 0;
    QString Message;
    QString Source;
};

/// Computes a column's value by a script. The library has no language of its own; a host brings one in a subclass.
class TFennick3ScriptEngine : public TTrackable {
public:
    virtual ~TFennick3ScriptEngine() = default;

    QString Script;
    QString InputValue;
    /// What stands for the input in the script.
    QString InputValueFlag;
    TFieldType DataType = TFieldType::ftUnknown;
    TFormatSettings Settings = TFormatSettings::System();

    TValue Result;
    TScriptErrorMsg LastError;

    /// Runs the script with the input in place of its flag; false when that throws.
    bool Execute();

protected:
    /// The input as a literal of the field's type. What is not a number or a time as that type demands is quoted, so a
    /// source cannot bring in code.
    virtual QString GetInputValueText() const;
    virtual TValue RunScript(const QString& script) = 0;
    virtual TScriptErrorMsg GetLastError() const = 0;
    virtual QString QuoteText(const QString& text) const = 0;
};

} // namespace quillon
