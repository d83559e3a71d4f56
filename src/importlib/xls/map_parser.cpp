/*
 * Reads map texts such as "[Orders]A2-COLFINISH;B5;", looking one character ahead. TMapText holds
 * the prepared text and the reading position; the Read functions move that position forward while
 * they fill a TMapRange. ParseMap hands a finished range to the row before it reads the next. The
 * functions for single items use the same class and insist that nothing follows the item.
 */
#include "importlib/xls/map_parser.h"

#include "foundation/format.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "importlib/xls/map_row.h"
#include "importlib/xls/xls_file.h"

#include <climits>

namespace quillon {
namespace {

using Way = TMapRange::Way;

constexpr QStringView NotInSheetNames = u":\\/?*[]";
const QString AnyKeyword = QStringLiteral("COLSTART, COLFINISH, ROWSTART or ROWFINISH");
constexpr const char* LetterExpected = "Letter expected but %s found (position %d)";
constexpr const char* NumberExpected = "Number expected but %s found (position %d)";

bool IsLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Treats the letters as digits of base 26 with A as 1, so "AB" gives 1 * 26 + 2 = 28. The cap at
// each step keeps a long word from overflowing, and an empty text gives 0.
int ColumnOf(const QString& letters)
{
    qint64 number = 0;
    for (const QChar letter : letters)
        number = std::min<qint64>(number * 26 + letter.unicode() - u'A' + 1, INT_MAX);
    return int(number);
}

int CheckCol(int col)
{
    if (col < 1 || col > XlsColumnCount)
        throw EError(Format("Column %d is out of range [%s..%s]", col, "A", ColumnNumberToLetters(XlsColumnCount)));
    return col;
}

int CheckRow(int row)
{
    if (row < 1 || row > XlsRowCount)
        throw EError(Format("Row %d is out of range [%d..%d]", row, 1, XlsRowCount));
    return row;
}

/// A map text, trimmed, in upper case and closed by ";", with a reading position.
class TMapText {
public:
    // The closing ";" lets the readers look at the character behind an item without testing for
    // the end. An empty text gets none, so it is at its end from the start.
    explicit TMapText(const QString& text, bool keepsCase = false) : m_text(TrimText(text))
    {
        for (QChar& c : m_text)
            c = !keepsCase && c >= u'a' && c <= u'z' ? c.toUpper() : c;
        if (!m_text.isEmpty() && !m_text.endsWith(u';'))
            m_text += u';';
    }

    bool AtEnd() const { return m_at >= m_text.size(); }
    /// Any character, as in a sheet name.
    QChar Raw() const { return AtEnd() ? u';' : m_text[m_at]; }

    // Throws at a character that has no place outside a sheet name. Positions in messages count
    // from 1 in the trimmed text.
    QChar Peek() const
    {
        if (!IsLetter(Raw()) && !IsDigit(Raw()) && !QStringView(u";-[]:").contains(Raw()))
            throw EError(Format("The %s symbol at position %d is unknown", Raw(), m_at + 1));
        return Raw();
    }

    bool Accept(QChar c) { return Raw() == c && ++m_at; }

    void Expect(QChar c)
    {
        if (!Accept(c))
            ThrowUnexpected();
    }

    QString Take(bool (*belongs)(QChar))
    {
        const qsizetype start = m_at;
        while (belongs(Peek()))
            ++m_at;
        return m_text.sliced(start, m_at - start);
    }

    QString TakeLetters()
    {
        if (!IsLetter(Peek()))
            ThrowExpected(LetterExpected);
        return Take(IsLetter);
    }

    // Goes through double so that a long run of digits becomes INT_MAX, which CheckRow then
    // refuses. Without digits the result is 0.
    int TakeNumber() { return int(std::min<double>(Take(IsDigit).toDouble(), INT_MAX)); }

    QString TakeSheetName(QChar end)
    {
        const qsizetype start = m_at;
        // A "]" in first place does not end the name but reaches the check below, so "[]" is
        // reported as an illegal character, not read as an empty name. A ";" is allowed inside
        // brackets, so after a missing "]" the scan can run to the end of the text.
        for (; !AtEnd() && (Raw() != end || (m_at == start && end == u']')); ++m_at)
            if (NotInSheetNames.contains(Raw()))
                throw EError(Format("Illegal char %s in sheet name at position %d", Raw(), m_at + 1));
        if (AtEnd())
            throw EError("Unexpected end of range");
        return m_text.sliced(start, m_at - start);
    }

    [[noreturn]] void ThrowUnexpected() const
    {
        throw EError(Format("The symbol %s at position %d is unexpected", Peek(), m_at + 1));
    }

    /// The message has the symbol found and its position.
    [[noreturn]] void ThrowExpected(const char* message) const
    {
        const QString found = Peek() == u';' ? QString("end of range") : QString(Peek());
        throw EError(Format(message, found, m_at + 1));
    }

    // For a text of one item.

    void RequireText(const char* otherwise) const
    {
        if (AtEnd())
            throw EError(otherwise);
    }

    /// The item has been read; a further one is too much.
    void RequireEnd(const char* otherwise)
    {
        Expect(u';');
        if (!AtEnd())
            throw EError(otherwise);
    }

private:
    QString m_text;
    qsizetype m_at = 0;
};

struct TKeyword {
    bool IsColumn;
    bool IsStart;
};

/// The expected keywords are also what the message lists.
TKeyword KeywordOf(const QString& token, const QString& expected)
{
    // Turns the wording of the message into the list of accepted words, so "ROWSTART or ROWFINISH"
    // refuses COLSTART.
    if (!QString(expected).replace(" or ", ", ").split(", ").contains(token))
        throw EError(Format("Expect %s but %s found", expected, token));
    return {token.startsWith("COL"), token.endsWith("START")};
}

void ReadSheetPrefix(TMapText& text, TMapRange& range)
{
    if (text.Accept(u':')) {
        // TakeNumber would read "[:]" as sheet 0, so a digit is demanded first.
        if (!IsDigit(text.Peek()))
            text.ThrowUnexpected();
        range.SheetKind = TMapRange::SheetBy::Number;
        range.SheetNumber = text.TakeNumber();
    } else {
        range.SheetKind = TMapRange::SheetBy::Name;
        range.SheetName = text.TakeSheetName(u']');
    }
    text.Expect(u']');
}

// Completes a range whose second part is a keyword. The line it runs along gets one number at both
// ends and the far end stays open: "A2-COLFINISH" gives Col1 = Col2 = 1, Row1 = 2 and Row2 = 0. A
// START keyword leads back to the beginning, hence Descending.
void CloseWithKeyword(TMapText& text, TMapRange& range, const QString& token, const QString& expected)
{
    text.Expect(u';');
    const TKeyword end = KeywordOf(token, expected);
    (end.IsColumn ? range.Col2 : range.Row2) = end.IsColumn ? range.Col1 : range.Row1;
    range.Direction = end.IsStart ? Way::Descending : Way::Ascending;
}

/// Reads what follows the "-" behind a cell, or behind the given keyword.
void ReadSecondPart(TMapText& text, TMapRange& range, std::optional<TKeyword> start)
{
    const QString letters = text.TakeLetters();
    if (!IsDigit(text.Peek()))
        return CloseWithKeyword(text, range, letters, AnyKeyword);
    range.Col2 = CheckCol(ColumnOf(letters));
    const int row = text.TakeNumber();
    text.Expect(u';');
    range.Row2 = CheckRow(row);
    // "COLSTART-A9" knows just its last cell: column 1 is copied to Col1, Row1 stays open and the
    // range ascends. With COLFINISH in front it starts at the bottom and descends to A9.
    if (start) {
        (start->IsColumn ? range.Col1 : range.Row1) = start->IsColumn ? range.Col2 : range.Row2;
        range.Direction = start->IsStart ? Way::Ascending : Way::Descending;
    } else if (range.RangeType() == TMapRange::Shape::Unknown) {
        const QString cells = Format("%s%d-%s%d", ColumnNumberToLetters(range.Col1), range.Row1, letters, range.Row2);
        throw EError(Format("Range %s is fail. It must be COL or ROW", cells));
    }
    range.NormalizeDirection();
}

TMapRange ReadRange(TMapText& text)
{
    TMapRange range;
    while (text.Accept(u'['))
        ReadSheetPrefix(text, range);
    if (text.Peek() == u';')
        throw EError("Unexpected end of range");
    // A leading number stands for a row, as in "5-ROWFINISH". With no column known, both column
    // ends stay open and a COL keyword is refused.
    if (IsDigit(text.Peek())) {
        const int row = text.TakeNumber();
        text.Expect(u'-');
        range.Row1 = CheckRow(row);
        CloseWithKeyword(text, range, text.TakeLetters(), "ROWSTART or ROWFINISH");
        return range;
    }
    if (!IsLetter(text.Peek()))
        text.ThrowUnexpected();

    const QString letters = text.TakeLetters();
    if (IsDigit(text.Peek())) {
        range.Col1 = CheckCol(ColumnOf(letters));
        const int row = text.TakeNumber();
        const bool isOneCell = text.Accept(u';');
        if (!isOneCell)
            text.Expect(u'-');
        range.Row1 = CheckRow(row);
        if (isOneCell)
            std::tie(range.Col2, range.Row2) = std::pair(range.Col1, range.Row1);
        else
            ReadSecondPart(text, range, std::nullopt);
        return range;
    }
    text.Expect(u'-');
    // Letters alone are a column or a keyword. ColumnOf drives a word as long as COLSTART up to
    // its cap, far beyond the last column, so the size tells the two apart.
    if (ColumnOf(letters) <= XlsColumnCount) {
        range.Col1 = ColumnOf(letters);
        CloseWithKeyword(text, range, text.TakeLetters(), "COLSTART or COLFINISH");
    } else {
        ReadSecondPart(text, range, KeywordOf(letters, AnyKeyword));
    }
    return range;
}

int ParseNumber(const QString& source, const char* isEmpty, const char* isTooLong)
{
    TMapText text(source);
    text.RequireText(isEmpty);
    // TakeNumber gives 0 for "0" and for no digits alike, so their presence is noted beforehand.
    // The number is not held to a range here; ParseRow adds that check.
    const bool hasDigits = IsDigit(text.Peek());
    const int number = text.TakeNumber();
    if (!hasDigits || text.Peek() != u';')
        text.ThrowExpected(NumberExpected);
    text.RequireEnd(isTooLong);
    return number;
}

} // namespace

void ParseMap(const QString& source, TMapRow& row)
{
    for (TMapText text(source); !text.AtEnd();)
        row.AddRange(ReadRange(text));
}

QPoint ParseCell(const QString& source)
{
    TMapText text(source);
    text.RequireText("Cell is empty");
    if (!IsLetter(text.Peek()))
        text.ThrowUnexpected();
    const QString letters = text.TakeLetters();
    if (!IsDigit(text.Peek()))
        text.ThrowExpected(NumberExpected);
    // "C5" gives x = 3 and y = 5. The braces evaluate from left to right, so a bad column is
    // reported before the row is read; the range of the row is checked last, behind surplus text.
    const QPoint cell{CheckCol(ColumnOf(letters)), text.TakeNumber()};
    text.RequireEnd("So long cell definition");
    CheckRow(cell.y());
    return cell;
}

int ParseCol(const QString& source)
{
    TMapText text(source);
    text.RequireText("Col is empty");
    const QString letters = text.TakeLetters();
    if (text.Peek() != u';')
        text.ThrowExpected(LetterExpected);
    text.RequireEnd("So long col definition");
    return CheckCol(ColumnOf(letters));
}

int ParseRow(const QString& text)
{
    return CheckRow(ParseNumber(text, "Row is empty", "So long row definition"));
}

int ParseSheetNumber(const QString& text)
{
    return ParseNumber(text, "Sheet is empty", "So long sheet definition");
}

QString ParseSheetName(const QString& source)
{
    TMapText text(source, true);
    text.RequireText("Sheet is empty");
    const QString name = text.TakeSheetName(u';');
    text.RequireEnd("So long sheet definition");
    return name;
}

} // namespace quillon
