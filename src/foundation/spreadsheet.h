#pragma once

// What the readers and the writers of spreadsheet files both know about them.

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace quillon {

/// A number format that every spreadsheet program knows by its number.
struct TSpreadsheetFormat {
    int Number;
    const char* Code;
};

/// In the order of their numbers; 23 to 36 depend on the language and are left out.
std::span<const TSpreadsheetFormat> SpreadsheetBuiltInFormats();

struct TSpreadsheetError {
    quint8 Code;
    const char* Text;
};

inline constexpr std::array<TSpreadsheetError, 7> SpreadsheetErrorTexts{
    {{0, "#NULL!"}, {7, "#DIV/0!"}, {15, "#VALUE!"}, {23, "#REF!"}, {29, "#NAME?"}, {36, "#NUM!"}, {42, "#N/A"}}};

/// "#NULL!" for an unknown code.
QString SpreadsheetErrorText(int code);
std::optional<quint8> SpreadsheetErrorCode(QStringView text);

/// What the days of a workbook that counts from 1904 lack to be day numbers.
inline constexpr int DaysFrom1900To1904 = 1462;

/// A day of a workbook that counts from 1900 as a day number. Such a workbook counts a 29 February 1900, so that its
/// days from 1 January to 28 February are one lower than the day numbers; its 29 February is taken for the 28th.
inline double SheetDayToDayNumber(double day)
{
    return day >= 1 && day < 60 ? day + 1 : day;
}

/// 1 is "A", 27 is "AA"; empty below 1.
QString ColumnNumberToLetters(int number);
/// The reverse, for one to three letters of either case; 0 for any other text.
int ColumnLettersToNumber(QStringView letters);

} // namespace quillon
