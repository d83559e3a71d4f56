/*
 * Checks a sparse grid of cells that hold a text and an object, and the conversions of column
 * letters, error texts and setting characters. The grid tests change a store and compare its whole
 * content as one string from Dump, so a stray or lost cell shows as well as a wrong one. The store
 * counts columns and rows from 0, the dump from 1.
 */
#include "foundation/cell_store.h"

#include "foundation/errors.h"
#include "foundation/setting_chars.h"
#include "foundation/spreadsheet.h"
#include "support/testing.h"

namespace quillon {
namespace {

// Cells come row by row and by column within a row, whatever order they were set in; (5, 0) prints
// as F1.
QString Dump(const TCellStore& cells)
{
    QStringList parts;
    cells.VisitAll([&](int col, int row, const QString& text) {
        parts << ColumnNumberToLetters(col + 1) + QString::number(row + 1) + '=' + text;
    });
    return parts.join(' ');
}

TEST(CellStore, KeepsOnlyCellsWithContent)
{
    TCellStore cells;
    cells.SetCellText(3, 1'000'000, "far");
    cells.SetCellText(5, 0, "b");
    cells.SetCellText(1, 0, "a");
    cells.SetCellObject(1, 0, &cells);
    EXPECT_EQ(Dump(cells), "B1=a F1=b D1000001=far");
    // B1 stays with an empty text because it still has its object; F1 has neither and goes.
    cells.SetCellText(1, 0, "");
    cells.SetCellText(5, 0, "");
    EXPECT_EQ(Dump(cells), "B1= D1000001=far");
    EXPECT_EQ(cells.CellObject(1, 0), &cells);
    EXPECT_THROW(cells.CellText(-1, 0), EError);
    // A row without cells has no list to ask about the column.
    EXPECT_EQ(cells.CellText(-1, 5), "");
    EXPECT_THROW(cells.CellText(0, -1), EError);
    EXPECT_THROW(cells.SetCellText(-1, 5, "x"), EError);
}

TEST(CellStore, MovesAndDeletesUnderItsViews)
{
    TCellStore cells;
    // The arguments are the last indexes, not counts: the row then takes a third text at 2 and
    // refuses a fourth with -1.
    cells.Cover(2, 2);
    auto top = cells.RowStrings(0);
    top.AssignFrom({"a", "b"});
    EXPECT_EQ(top.AppendText("c"), 2);
    EXPECT_EQ(top.AppendText("d"), -1);
    cells.SetCellText(0, 2, "z");
    // The columns between shift left: a b c becomes b c a, and z goes along from A3 to C3.
    cells.MoveColumn(0, 2);
    EXPECT_EQ(Dump(cells), "A1=b B1=c C1=a C3=z");
    cells.MoveRow(2, 0);
    // The view is bound to the row's index, not its content, so it now shows the row moved to the
    // top.
    EXPECT_EQ(top.TextAt(2), "z");
    // A move from or to a place before the first is refused and leaves every cell where it was.
    const QString before = Dump(cells);
    for (const auto& move : {std::pair{-1, 1}, {1, -1}}) {
        EXPECT_THROW(cells.MoveColumn(move.first, move.second), EError);
        EXPECT_THROW(cells.MoveRow(move.first, move.second), EError);
    }
    EXPECT_EQ(Dump(cells), before);
    cells.DeleteRow(0);
    cells.ColStrings(1).RemoveAll();
    EXPECT_EQ(Dump(cells), "A1=b C1=a");
    EXPECT_EQ(cells.RowCount, 2);
}

TEST(Spreadsheet, ColumnLettersGoBothWays)
{
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384.
    for (const auto& [letters, number] : {std::pair{"A", 1}, {"Z", 26}, {"AZ", 52}, {"ZZ", 702}, {"XFD", 16384}}) {
        EXPECT_EQ(ColumnNumberToLetters(number), letters);
        EXPECT_EQ(ColumnLettersToNumber(QString(letters).toLower()), number);
    }
    for (const QString wrong : {"", "ABCD", "A1", "["})
        EXPECT_EQ(ColumnLettersToNumber(wrong), 0) << wrong;
}

TEST(Spreadsheet, ErrorCodesAndTheirTextsGoBothWays)
{
    for (const auto& [code, text] : {std::pair{0, "#NULL!"},
                                     {7, "#DIV/0!"},
                                     {15, "#VALUE!"},
                                     {23, "#REF!"},
                                     {29, "#NAME?"},
                                     {36, "#NUM!"},
                                     {42, "#N/A"}}) {
        EXPECT_EQ(SpreadsheetErrorText(code), text);
        EXPECT_EQ(SpreadsheetErrorCode(QString(text)), code);
    }
    // A code that no error has reads as the first of them; a text that is none has no code.
    EXPECT_EQ(SpreadsheetErrorText(99), "#NULL!");
    EXPECT_EQ(SpreadsheetErrorCode(u"#n/a"), std::nullopt);
}

TEST(SettingChars, InvisibleCharactersAreWrittenAsCodes)
{
    EXPECT_EQ(CharToSettingText(u';') + CharToSettingText(u' ') + CharToSettingText({}), ";#32#0");
    EXPECT_EQ(SettingTextToChar(u"#59"), u';');
    // A "#" without a number gives the null character, not the default; the default is for other
    // text longer than one character.
    EXPECT_EQ(SettingTextToChar(u"#x", u','), QChar());
    EXPECT_EQ(SettingTextToChar(u"ab", u','), u',');
}

} // namespace
} // namespace quillon
