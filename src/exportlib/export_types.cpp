/*
 * Maps dataset field types to export column types, names those types, and supplies the text of
 * numbered messages. A message is first asked of the host's callback in the shared ZundelLocale()
 * object, then looked up in the English table and passed through Tr.
 */
#include "exportlib/export_types.h"

#include "foundation/localized_text.h"

namespace quillon {
namespace {

using enum ExportMessage;

// The "%s" places are returned unfilled, for the caller to format. A new ExportMessage needs an
// entry here, or ZundelLoadStr gives an empty string unless the host supplies the text.
constexpr std::pair<ExportMessage, const char*> EnglishTexts[] = {
    {SourceNotAssigned, "Export source (%s) is not assigned"},
    {WrongSheet, "Sheet %s define with error: %s"},
    {SourceClosed, "Export source (%s) is closed"},
    {SourceEmpty, "Export source (%s) is empty"},
    {NoFileName, "Result file name not present"},
    {NoAccessApplication, "You need install and register the MS Access application"},
    {NoDirectory, "Directory \"%s\" not found and cannot be created"},
    {NoBorder, "None"},
    {DefaultSheetName, "Sheet1"},
    {DefaultTableName, "Table1"},
    {TooManyRows, "Export is aborted. The number of lines in the Excel sheet cannot exceed 65536."},
    {AccessNotCreated, "The error while creating Access database. Probably the data provider is not installed."},
    {TooManyColumns, "Export is aborted. The number of columns in the Excel sheet cannot exceed 255."},
};

} // namespace

TZundelColType FieldTypeToColType(TFieldType type)
{
    using enum TFieldType;
    using enum TZundelColType;
    switch (type) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftOraClob:
    case ftGuid:
    case ftFixedWideChar:
    case ftWideMemo:
        return ectString;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return ectInteger;
    case ftLargeint:
        return ectBigint;
    case ftBoolean:
        return ectBoolean;
    case ftFloat:
        return ectFloat;
    case ftCurrency:
        return ectCurrency;
    case ftBCD:
    case ftFMTBcd:
        return ectNumeric;
    case ftDate:
        return ectDate;
    case ftTime:
        return ectTime;
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
        return ectDateTime;
    // Field types without a case of their own, such as a newly added one, end up here and do not
    // fail.
    default:
        return ectUnknown;
    }
}

QString ColTypeName(TZundelColType type)
{
    // Indexed by the ordinal of TZundelColType, so the order must match the enumeration: ectBigint
    // is 1 and shares "Integer" with ectInteger, and ectNumeric is 10, after "Unknown".
    static constexpr const char* Names[] = {"Integer",  "Integer", "Float",   "Currency", "Date",   "Time",
                                            "DateTime", "String",  "Boolean", "Unknown",  "Numeric"};
    return Names[static_cast<int>(type)];
}

TZundelLocale& ZundelLocale()
{
    // Built on the first call and shared by the whole process, so a callback set here applies to
    // each export.
    static TZundelLocale locale;
    return locale;
}

QString ZundelLoadStr(ExportMessage id)
{
    const auto& localize = ZundelLocale().OnLocalize;
    // For NoBorder the callback receives 34272. With no callback set, or an empty answer, the
    // lookup goes on to "None" in the table.
    if (const QString text = localize ? localize(static_cast<int>(id)) : QString(); !text.isEmpty())
        return text;
    const auto found = std::ranges::find(EnglishTexts, id, &std::pair<ExportMessage, const char*>::first);
    return found == std::end(EnglishTexts) ? QString() : Tr(found->second);
}

} // namespace quillon
