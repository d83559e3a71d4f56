/*
 * Holds the fixed tables of spreadsheet number formats and errors, and converts column numbers to
 * letters and back. Errors are looked up in the one table of the header, by code with a fallback
 * and by text without one. Column letters are a number in base 26 whose digits run from 1 to 26
 * with no zero, which is why both conversions shift each digit by one.
 */
#include "foundation/spreadsheet.h"

#include <algorithm>

namespace quillon {
namespace {

constexpr int LetterCount = 26;
constexpr int MostColumnLetters = 3;

constexpr TSpreadsheetFormat BuiltInFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "($#,##0_);($#,##0)"},
    {6, "($#,##0_);[Red]($#,##0)"},
    {7, "($#,##0.00_);($#,##0.00)"},
    {8, "($#,##0.00_);[Red]($#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "(#,##0_);(#,##0)"},
    {38, "(#,##0_);[Red](#,##0)"},
    {39, "(#,##0.00_);(#,##0.00)"},
    {40, "(#,##0.00_);[Red](#,##0.00)"},
    {41, R"(_(* #,##0_);_(* (#,##0);_(* "-"_);_(@_))"},
    {42, R"(_($* #,##0_);_($* (#,##0);_($* "-"_);_(@_))"},
    {43, R"(_(* #,##0.00_);_(* (#,##0.00);_(* "-"??_);_(@_))"},
    {44, R"(_($* #,##0.00_);_($* (#,##0.00);_($* "-"??_);_(@_))"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

} // namespace

std::span<const TSpreadsheetFormat> SpreadsheetBuiltInFormats()
{
    return BuiltInFormats;
}

QString SpreadsheetErrorText(int code)
{
    const auto found = std::ranges::find(SpreadsheetErrorTexts, code, &TSpreadsheetError::Code);
    return (found != SpreadsheetErrorTexts.end() ? *found : SpreadsheetErrorTexts.front()).Text;
}

std::optional<quint8> SpreadsheetErrorCode(QStringView text)
{
    // Case counts here: "#n/a" has no code.
    for (const TSpreadsheetError& error : SpreadsheetErrorTexts)
        if (text == QLatin1String(error.Text))
            return error.Code;
    return std::nullopt;
}

QString ColumnNumberToLetters(int number)
{
    QString letters;
    // Taking one off first maps the digits 1 to 26 to A to Z. 28 gives 27 % 26 = 1, "B", and goes
    // on with 27 / 26 = 1, "A": "AB".
    for (; number > 0; number = (number - 1) / LetterCount)
        letters.prepend(QChar(u'A' + (number - 1) % LetterCount));
    return letters;
}

int ColumnLettersToNumber(QStringView letters)
{
    // Three letters reach at most 18278, "ZZZ", so the sum below cannot overflow.
    if (letters.size() > MostColumnLetters)
        return 0;
    int number = 0;
    for (const QChar letter : letters) {
        // Characters before the letters give a negative place; those between the two cases, such
        // as '_', give 26 or more.
        const int place = letter.unicode() - (letter >= u'a' ? u'a' : u'A');
        if (place < 0 || place >= LetterCount)
            return 0;
        number = number * LetterCount + place + 1;
    }
    return number;
}

} // namespace quillon
