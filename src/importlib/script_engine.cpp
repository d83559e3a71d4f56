/*
 * Runs a host's script for one value: the flag in the script gives way to the input as a literal,
 * and the outcome lands in Result and LastError.
 */
#include "importlib/script_engine.h"

#include "importlib/import_text.h"

namespace quillon {

bool TFennick3ScriptEngine::Execute()
{
    bool hasRun = true;
    try {
        // The replacement works on a copy, so Script keeps its flag for the next value. When the
        // script throws, Result keeps its former value.
        Result =
            RunScript(InputValueFlag.isEmpty() ? Script : QString(Script).replace(InputValueFlag, GetInputValueText()));
    } catch (const std::exception&) {
        hasRun = false;
    }
    LastError = GetLastError();
    return hasRun;
}

QString TFennick3ScriptEngine::GetInputValueText() const
{
    if (InputValue.isEmpty())
        return {};
    if (TFieldDef{{}, DataType}.IsNumeric()) {
        const QString number = RemoveThousandSeparators(InputValue, Settings).replace(u',', u'.');
        if (TDecimal::Parse(number))
            return number;
    }
    const bool isTime = FamilyOf(DataType) == FieldFamily::DateTime && DataType != TFieldType::ftDate;
    const auto moment = isTime ? ParseDateTime(InputValue, Settings) : std::nullopt;
    return moment ? InputValue : QuoteText(InputValue);
}

} // namespace quillon
