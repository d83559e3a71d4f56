/*
 * Runs the plain-text, LaTeX, SQL, XML and HTML exporters over small in-memory data sets and
 * compares what they write with exact or partial expected text. Most tests share one route: set
 * options on an exporter, pass it with a data set to the fixture's Run, and check the returned
 * text or the files left in the fixture's folder. Tests that call Execute themselves set the
 * source, the file name and, where formats matter, the fixture's Formats by hand. Several tests
 * reuse one exporter for many runs, so an option set for one run stays in force until it is set
 * again. Where text comparison says too little, Python reads the output back. The tests of helpers
 * such as number patterns, script dialects and file names need no fixture and use plain TEST.
 */
#include "dataset/view_models.h"
#include "exportlib/custom_source.h"
#include "exportlib/export_formats.h"
#include "exportlib/export_text.h"
#include "exportlib/export_writer.h"
#include "exportlib/format_options.h"
#include "exportlib/markup/html_export.h"
#include "exportlib/markup/xml_export.h"
#include "exportlib/sql/sql_dialects.h"
#include "exportlib/sql/sql_export.h"
#include "exportlib/support/export_test.h"
#include "exportlib/text/ascii_export.h"
#include "exportlib/text/latex_export.h"
#include "foundation/charsets.h"
#include "foundation/number_pattern.h"
#include "platform/desktop.h"

#include <QBuffer>
#include <QImage>
#include <QScopeGuard>

namespace quillon {
namespace {

using enum TZundelASCIIType;
using enum TZundelScriptType;
using TextFormats = test::TExportTest;

// The UTF-8 byte-order mark. The CSV, fixed-width and SQL files in UTF-8 are expected to begin
// with it, while DIF, SYLK and the one-byte encodings must not, so it is added to the expected
// text case by case and not inside the fixture.
const std::string Mark = "\xEF\xBB\xBF";

TEST(MarkupText, EscapesTheFourSignsAndDropsWhatXmlCannotHold)
{
    // An apostrophe is left as it is, and so is the emoji, which takes two UTF-16 units and must
    // not be taken for two bad characters. U+0001 and U+FFFE vanish without a replacement, but
    // tab, CR and LF stay, because XML allows those three among the control characters.
    const std::pair<QString, QString> cases[] = {
        {"it's plain Жук 😀", "it's plain Жук 😀"},
        {R"(a<b & "c">)", "a&lt;b &amp; &quot;c&quot;&gt;"},
        {QString::fromUtf16(u"\u0001x\ty\r\n\uFFFEz"), "x\ty\r\nz"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeMarkup(text), escaped) << text.toStdString();
}

TEST_F(TextFormats, PlainFormatsHaveTheirExactForm)
{
    // The records are (1, Ann "A") and (2, B;C), chosen so that a quote and a semicolon meet the
    // rules of every format. CSV doubles the quotes, the fixed-width table writes both bare, and
    // SYLK doubles the semicolon but not the quote. In the table NAME is 7 wide, the length of Ann
    // "A", so the caption gets three blanks after it, and the numbers stand at the right of a
    // column 2 wide.
    const std::pair<TZundelASCIIType, std::string> cases[] = {
        {etCSV, Mark + "\"ID\";\"NAME\"\r\n1;\"Ann \"\"A\"\"\"\r\n2;\"B;C\"\r\n"},
        {etTXT, Mark + "ID NAME   \r\n 1 Ann \"A\"\r\n 2 B;C    \r\n"},
        // A quote in a DIF text is doubled, so that the text ends where it does.
        {etDIF,
         "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,3\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
         "-1,0\r\nBOT\r\n1,0\r\n\"ID\"\r\n1,0\r\n\"NAME\"\r\n-1,0\r\nBOT\r\n0,1\r\nV\r\n1,0\r\n\"Ann \"\"A\"\"\"\r\n"
         "-1,0\r\nBOT\r\n0,2\r\nV\r\n1,0\r\n\"B;C\"\r\n-1,0\r\nEOD\r\n"},
        {etSYLK,
         "ID;PVASCIIEXPORT\r\nC;X1;Y1;K\"ID\"\r\nC;X2;Y1;K\"NAME\"\r\nC;X1;Y2;K1\r\nC;X2;Y2;K\"Ann \"A\"\"\r\nC;X1;Y3;K2\r\nC;X2;Y3;K\"B;;C\"\r\nE\r\n"},
    };
    // One exporter serves all four types, so a setting or a state that leaks from one format into
    // the next shows up as a wrong text. CSVComma matters to the first case and must leave the
    // other three untouched.
    TZundel4ASCII exporter;
    exporter.CSVComma = u';';
    for (const auto& [type, expected] : cases) {
        exporter.SetExportType(type);
        EXPECT_EQ(Run(exporter, People), expected);
    }
    exporter.SetExportType(etDIF);
    exporter.AllowCaptions = false;
    // The handler aborts as soon as the first of the 25 records is out. The expected text still
    // announces 25 tuples, since that count stands ahead of the data, and still ends with EOD, so
    // an aborted file is closed properly.
    exporter.OnExportedRecord = [&](int) { exporter.Abort(); };
    EXPECT_EQ(
        Run(exporter, Numbers),
        "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,25\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n-1,0\r\nBOT\r\n0,1\r\nV\r\n-1,0\r\nEOD\r\n");
}

TEST_F(TextFormats, DifCountsItsCaptionRowAmongItsTuples)
{
    // The number after TUPLES is written before the first row, so it has to be worked out from the
    // options and the record count instead of being counted on the way. Here it is 3: one caption
    // row and two records.
    TZundel4ASCII exporter;
    exporter.SetExportType(etDIF);
    EXPECT_EQ(Run(exporter, People),
              "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,3\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
              "-1,0\r\nBOT\r\n1,0\r\n\"ID\"\r\n1,0\r\n\"NAME\"\r\n"
              "-1,0\r\nBOT\r\n0,1\r\nV\r\n1,0\r\n\"Ann \"\"A\"\"\"\r\n"
              "-1,0\r\nBOT\r\n0,2\r\nV\r\n1,0\r\n\"B;C\"\r\n-1,0\r\nEOD\r\n");
    // Skipped records are no tuples, and the current record alone is one.
    exporter.SkipRecCount = 1;
    // One caption row and the one record left after the skip make 2.
    EXPECT_THAT(Run(exporter, People), testing::HasSubstr("TUPLES\r\n0,2\r\n"));
    exporter.SkipRecCount = 0;
    // SkipRecCount is back at 0 so that this 2 can come from the current record alone plus the
    // caption row, and not from the skip of the run before.
    exporter.CurrentRecordOnly = true;
    EXPECT_THAT(Run(exporter, People), testing::HasSubstr("TUPLES\r\n0,2\r\n"));
}

TEST_F(TextFormats, TextTablesAndSeparatedValuesFollowTheirOptions)
{
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.CSVComma = u';';
    // A null QChar turns quoting off altogether. Nothing is doubled and nothing is enclosed, so
    // Ann "A" and B;C go out exactly as they are stored, the second even with the separator in it.
    exporter.CSVQuote = QChar();
    EXPECT_EQ(Run(exporter, People), Mark + "ID;NAME\r\n1;Ann \"A\"\r\n2;B;C\r\n");

    exporter.SetExportType(etTXT);
    // The change from CSV to the text table has switched the measuring of widths on; the test has
    // not set it. The widths in the next expected text rest on this.
    EXPECT_TRUE(exporter.AutoCalcColWidth);
    exporter.Title = "People";
    // With no spacing the columns touch, so IDNAME is the 2-wide ID column followed directly by
    // NAME. The title is followed by a rule of 80 dashes and one empty line before the captions.
    exporter.TXTSpacing = 0;
    EXPECT_EQ(Run(exporter, People),
              Mark + "People\r\n" + std::string(80, '-') + "\r\n\r\nIDNAME   \r\n 1Ann \"A\"\r\n 2B;C    \r\n");

    exporter.Title.clear();
    exporter.TXTSpacing = 2;
    // Now the widths come from ColumnsWidth alone. Ann "A" is cut to the 3 characters of its
    // column, but the caption NAME keeps all 4, because TrimCaptionsToDataLength is off. That
    // caption is the last on its line, so nothing after it is pushed aside.
    exporter.AutoCalcColWidth = false;
    exporter.ColumnsWidth = {"ID=2", "NAME=3"};
    exporter.TrimCaptionsToDataLength = false;
    EXPECT_EQ(Run(exporter, People), Mark + "ID  NAME\r\n 1  Ann\r\n 2  B;C\r\n");

    // A width that is given stays when the others are measured, and only a caption that is written widens its column.
    exporter.TXTSpacing = 1;
    exporter.AutoCalcColWidth = true;
    // NAME has a given width of 3 and ID has none, so measuring fills in ID only. With trimming
    // on, the caption is now cut to NAM. ID comes out 2 wide because its caption is wider than the
    // digits 1 and 2.
    exporter.ColumnsWidth = {"NAME=3"};
    exporter.TrimCaptionsToDataLength = true;
    EXPECT_EQ(Run(exporter, People), Mark + "ID NAM\r\n 1 Ann\r\n 2 B;C\r\n");
    // Without captions the ID column shrinks to 1, the width of its widest value, and NAME is
    // measured again as 7 because its given width is gone.
    exporter.ColumnsWidth.clear();
    exporter.AllowCaptions = false;
    EXPECT_EQ(Run(exporter, People), Mark + "1 Ann \"A\"\r\n2 B;C    \r\n");
}

TEST_F(TextFormats, ATextTableMeasuresItsColumnsOnlyWhenTheTypeChangesToIt)
{
    // Choosing the text table again, as each run of the export does, keeps the widths that the user fixed; coming back
    // to it from another type measures the columns anew.
    TZundel4ASCII exporter;
    // No type is chosen before this run, so it also shows that a new exporter writes the text
    // table. Switching the measuring off must survive the choice of type that happens inside the
    // run.
    exporter.AutoCalcColWidth = false;
    const std::string fixed = Run(exporter, People);
    // Unmeasured, ID is 13 wide, which is these 11 blanks and two characters, and NAME is 10 wide.
    // Had the run measured the columns, they would be 2 and 7 as in the last check below.
    const std::string pad(11, ' ');
    EXPECT_EQ(fixed, Mark + pad + "ID NAME      \r\n" + pad + " 1 Ann \"A\"   \r\n" + pad + " 2 B;C       \r\n");
    // The type is the text table already, so this is no change and must leave AutoCalcColWidth
    // false. The same call after a spell as CSV, further down, switches it on.
    exporter.SetExportType(etTXT);
    EXPECT_EQ(Run(exporter, People), fixed);
    exporter.SetExportType(etCSV);
    EXPECT_FALSE(exporter.AutoCalcColWidth);
    exporter.SetExportType(etTXT);
    EXPECT_EQ(Run(exporter, People), Mark + "ID NAME   \r\n 1 Ann \"A\"\r\n 2 B;C    \r\n");
}

TEST_F(TextFormats, SeparatedValuesHaveNoTitleAndAreReadOnce)
{
    // The title and the measuring of widths belong to the fixed-width text; a CSV file starts with its header.
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.CSVComma = u';';
    exporter.Title = "People";
    // Header lines come before the captions, so they are the first thing after the byte-order
    // mark. The title set above must appear nowhere.
    exporter.Header = {"head"};
    // Set after the type is chosen, so that it is surely on for the run. The CSV export has to
    // ignore it, and the count of fetched records shows that it does: a first pass made just to
    // measure would raise it above 0.
    exporter.AutoCalcColWidth = true;
    int fetched = 0;
    exporter.OnFetchedRecord = [&](int) { ++fetched; };
    EXPECT_EQ(Run(exporter, People), Mark + "head\r\n\"ID\";\"NAME\"\r\n1;\"Ann \"\"A\"\"\"\r\n2;\"B;C\"\r\n");
    EXPECT_EQ(fetched, 0);
}

TEST_F(TextFormats, TheNullTextIsWrittenWithoutTheBlanksAroundIt)
{
    TMemoryDataSet rows{{{"ID", ftInteger}, {"NOTE"}}, {{TValue(), "x"}}};
    // The two blanks before and the one after NULL are cut off on writing, and the result stands
    // without quotes, while the text x in the same row is quoted.
    Formats.SetNULLString("  NULL ");
    TZundel4ASCII csv;
    csv.SetExportType(etCSV);
    csv.AllowCaptions = false;
    EXPECT_EQ(Run(csv, rows), Mark + "NULL,\"x\"\r\n");
}

TEST_F(TextFormats, ANullAndATextThatReadsAsTheNullTextStayApart)
{
    // In CSV NULL is the bare null text and a value that reads the same is quoted, also where texts are left bare.
    TMemoryDataSet rows{{{"ID", ftInteger}, {"NOTE"}}, {{1, TValue()}, {2, "-"}, {TValue(), "x"}}};
    Formats.SetNULLString("-");
    TZundel4ASCII csv;
    csv.SetExportType(etCSV);
    csv.AllowCaptions = false;
    csv.CSVQuoteStrings = false;
    EXPECT_EQ(Run(csv, rows), Mark + "1,-\r\n2,\"-\"\r\n-,x\r\n");

    // A script of the ANSI dialect writes NULL as the chosen text, the other dialects as their keyword.
    TMemoryDataSet one{{{"ID", ftInteger}, {"NOTE"}}, {{1, TValue()}}};
    // The word is chosen so that it shows whether the NULL text or the dialect's own keyword was
    // used: ANSI gives VALUES(1,DEFAULT), Oracle and Postgres give VALUES(1,null) whatever the
    // formats say.
    Formats.SetNULLString("DEFAULT");
    TZundel4SQL sql;
    sql.TableName = "T";
    for (const auto& [dialect, values] :
         {std::pair{qstAnsi, "VALUES(1,DEFAULT)"}, {qstOra, "VALUES(1,null)"}, {qstPg, "VALUES(1,null)"}}) {
        sql.CustomScriptType = dialect;
        EXPECT_NE(Run(sql, one).find(values), std::string::npos) << values << '\n' << Content("out");
    }
}

TEST_F(TextFormats, CsvQuotesWhatEachOptionAsksAndClosesAnAbortedFile)
{
    // A text equal to the NULL text is quoted so that it can be told from NULL, which stays bare.
    TMemoryDataSet named{{{"ID", ftInteger}, {"NAME", ftString, 10}}, {{1, "NULL"}, {2, TValue()}, {3, "x"}}};
    Formats.SetNULLString("NULL");
    struct TCase {
        bool QuoteCaptions, QuoteStrings, Aborts;
        std::string Expected;
    };
    // Record 1 holds the text NULL and is quoted in all four cases, also when the text quoting is
    // off; record 2 is a real NULL and stays bare. The last case aborts after record 1: the file
    // then has an empty line and still gets its footer, which the other cases write straight after
    // the last record.
    const TCase cases[] = {
        {true, true, false, "\"ID\";\"NAME\"\r\n1;\"NULL\"\r\n2;NULL\r\n3;\"x\"\r\nend\r\n"},
        {false, true, false, "ID;NAME\r\n1;\"NULL\"\r\n2;NULL\r\n3;\"x\"\r\nend\r\n"},
        {true, false, false, "\"ID\";\"NAME\"\r\n1;\"NULL\"\r\n2;NULL\r\n3;x\r\nend\r\n"},
        {false, false, true, "ID;NAME\r\n1;\"NULL\"\r\n\r\nend\r\n"},
    };
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.CSVComma = u';';
    exporter.Footer = {"end"};
    for (const auto& [quoteCaptions, quoteStrings, aborts, expected] : cases) {
        exporter.CSVQuoteCaptions = quoteCaptions;
        exporter.CSVQuoteStrings = quoteStrings;
        // The handler reads the loop's own variables by reference, so it has to be set anew in
        // each round before the run. One kept from an earlier round would refer to a variable that
        // is gone.
        exporter.OnExportedRecord = [&](int) {
            if (aborts)
                exporter.Abort();
        };
        EXPECT_EQ(Run(exporter, named), Mark + expected) << quoteCaptions << quoteStrings << aborts;
    }
}

TEST_F(TextFormats, AFileOfAOneByteEncodingHasTheBytesOfItsCodePage)
{
    TMemoryDataSet names{{{"NAME", ftString, 10}}, {{QString("Caf\u00E9")}}};
    TZundel4ASCII exporter;
    exporter.AllowCaptions = false;
    exporter.SetExportType(etCSV);
    // The letter é is byte 82 in common OEM code pages and 8E in the Macintosh one, so the two
    // encodings cannot be mixed up unnoticed. The expected text has no mark in front, since a
    // one-byte file has none.
    for (const auto& [encoding, bytes] :
         {std::pair{ExportEncoding::Oem, "\"Caf\x82\"\r\n"}, {ExportEncoding::Macintosh, "\"Caf\x8E\"\r\n"}}) {
        exporter.Encoding = encoding;
        EXPECT_EQ(Run(exporter, names), bytes) << int(encoding);
    }
}

TEST_F(TextFormats, DifAndSylkKeepToAOneByteCodePage)
{
    TMemoryDataSet names{{{"NAME", ftString, 10}}, {{QString("Caf\u00E9")}}};
    TZundel4ASCII exporter;
    // UTF-8 is asked for on purpose and must be passed over. SYLK writes é as E9, its place in the
    // Windows Western page, and DIF writes it as 82, its OEM place, so each format has its own
    // page, and neither file starts with a byte-order mark.
    exporter.Encoding = ExportEncoding::Utf8;
    exporter.AllowCaptions = false;
    exporter.SetExportType(etSYLK);
    EXPECT_EQ(Run(exporter, names), "ID;PVASCIIEXPORT\r\nC;X1;Y1;K\"Caf\xE9\"\r\nE\r\n");
    exporter.SetExportType(etDIF);
    const std::string dif = Run(exporter, names);
    EXPECT_THAT(dif, testing::StartsWith("TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n"));
    EXPECT_THAT(dif, testing::HasSubstr("DATA\r\n0,0\r\n\"\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"Caf\x82\"\r\n-1,0\r\nEOD\r\n"));
}

TEST_F(TextFormats, EveryMomentHasTheTextItHasOnItsOwnWhereRowsRepeatOne)
{
    const TTimestamp morning(QDate(2020, 1, 1), QTime(9, 30));
    const TTimestamp evening(QDate(2020, 1, 1), QTime(21, 5, 7));
    const TTimestamp later(QDate(2021, 6, 2));
    // The order matters: a moment repeated at once, two moments of the same day, one of another
    // year, then a NULL and the first moment again. A text that is kept and reused for the next
    // row would go wrong at one of these changes.
    const TValue moments[] = {morning, morning, evening, later, TValue(), morning};
    // Both columns hold the same moment in each row. A pattern for AT or for SINCE alone must
    // change that column and leave its neighbour exact, so a text shared between the columns would
    // be noticed too.
    const QList<TFieldDef> fields{{"AT", ftDateTime}, {"SINCE", ftDateTime}};
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.AllowCaptions = false;
    // Without a pattern the moments are exact; with one, two of them share a text that a third does not.
    for (const QStringList& formats : {QStringList{}, QStringList{"AT=dd.mm.yyyy hh:nn"}, QStringList{"SINCE=yyyy"}}) {
        exporter.UserFormats = formats;
        std::vector<TRow> rows;
        std::string alone = Mark;
        for (const TValue& moment : moments) {
            rows.push_back({moment, moment});
            // Each row is also exported on its own, where no earlier row can affect it. These
            // texts, with the byte-order mark cut from each, are joined behind a single mark and
            // must equal the export of all the rows together.
            TMemoryDataSet one(fields, {rows.back()});
            alone += Run(exporter, one).substr(Mark.size());
        }
        TMemoryDataSet all(fields, rows);
        EXPECT_EQ(Run(exporter, all), alone) << formats.join(' ').toStdString();
    }
}

TEST(ExactNumbers, AFloatOrAWholeNumberHasTheDigitsOfItsDecimalText)
{
    // Without a format an exported number is the text of its decimal; a float or a whole number is written straight
    // from its digits.
    TFormatSettings comma = TFormatSettings::Invariant();
    // A decimal comma shows whether the direct way from the digits uses the settings at all; with
    // the invariant settings alone, a point that was fixed in the code would pass.
    comma.DecimalSeparator = u',';
    for (const TFormatSettings& settings : {TFormatSettings::Invariant(), comma}) {
        const TNumberPattern plain({}, settings);
        // The values cover the edges of a double: both zeros, a sum that needs 17 digits,
        // exponents that call for many zeros, the smallest denormal, the largest value and the
        // smallest normal one with a minus. Each must give the same text whether it is formatted
        // as a double or through its decimal text.
        for (const double value : {0.0, -0.0, 0.25, -1.5, 0.1 + 0.2, 123456789.125, 1e20, 1.5e-7, 1e-65, 1e65, 5e-324,
                                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::min()})
            EXPECT_EQ(plain.FormatDecimal(value), plain.FormatDecimal(TValue(value).ToString())) << value;
        // The smallest qint64 has no positive counterpart, so it would fail where digits are taken
        // after the sign is turned. QString::number has to agree with the longer way through the
        // decimal for the shortcut to be allowed.
        for (const qint64 whole :
             {qint64(0), qint64(-7), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()})
            EXPECT_EQ(QString::number(whole), plain.FormatDecimal(TValue(whole).ToString())) << whole;
    }
}

TEST(ExactNumbers, ADecimalIsWrittenFromItsDigitsAsFromItsText)
{
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // Beside plain numbers, the list has a negative zero, trailing zeros, exponents far beyond the
    // written digits, and 40 digits, more than a double or a 64-bit integer can hold. With two
    // decimals -99999.995 lies half way between two results, and rounding it away from zero
    // carries through all its digits to a longer number.
    const char* const texts[] = {"0",
                                 "-0",
                                 "0.25",
                                 "-1.50",
                                 "100",
                                 "0.0025",
                                 "123456789.125",
                                 "-99999.995",
                                 "1E+70",
                                 "-1.5E-80",
                                 "0.000000000000000000001",
                                 "1234567890123456789012345678901234567890",
                                 "0.1234567890123456789012345678901234567890"};
    for (const TFormatSettings& settings : {TFormatSettings::Invariant(), comma}) {
        // The patterns are no pattern, grouping with a fixed number of decimals, an exponent, and
        // three sections in which a negative number stands in parentheses and zero is a dash. Both
        // ways of formatting must choose the same section and round alike.
        for (const char* pattern : {"", "#,##0.00", "0.###E+0", "0;(0);-"}) {
            const TNumberPattern numbers(QString::fromLatin1(pattern), settings);
            for (const char* text : texts) {
                // The result of Parse is dereferenced at once, so an entry added to the list has
                // to be a text that Parse accepts.
                const TDecimal decimal = *TDecimal::Parse(QString::fromLatin1(text));
                EXPECT_EQ(numbers.FormatDecimal(decimal.IsNegative(), decimal.Digits(), decimal.Exponent()),
                          numbers.FormatDecimal(decimal.ToString()))
                    << text << " by " << pattern;
            }
        }
        // Zeros at either end of the digits change nothing.
        const TNumberPattern plain({}, settings);
        // The exponent places the point by counting from the left end of the digits, leading zeros
        // included. In 0012500 with exponent 3 it falls after 001, which gives 1.2500, and with
        // the sign -1.25.
        EXPECT_EQ(plain.FormatDecimal(true, "0012500", 3), plain.FormatDecimal(u"-1.25"));
    }
}

TEST_F(TextFormats, CsvQuotesTheValuesOfAColumnOfNoKnownTypeAsTexts)
{
    // ODD has a field type that says nothing about its values. It has to follow CSVQuoteStrings
    // like a text column: x is quoted in the first run and bare in the second, while the integer
    // beside it is bare in both.
    TMemoryDataSet data{{{"ODD", ftUnknown}, {"N", ftInteger}}, {{QString("x"), 1}}};
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.AllowCaptions = false;
    exporter.CSVQuoteStrings = true;
    EXPECT_EQ(Run(exporter, data), Mark + "\"x\",1\r\n");
    exporter.CSVQuoteStrings = false;
    EXPECT_EQ(Run(exporter, data), Mark + "x,1\r\n");
}

TEST_F(TextFormats, CsvIsReadBackInEveryUnicodeEncoding)
{
    // Python's csv module acts as an independent reader here. The file is opened with newline=''
    // so that the line end inside a\nb comes through unchanged, and [1:] drops the caption row.
    // The encodings named for Python are those that use up the byte-order mark, so no trace of it
    // may appear in the data.
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.CSVComma = u',';
    for (const auto& [encoding, name] : {std::pair{ExportEncoding::Utf8, "utf-8-sig"},
                                         {ExportEncoding::Utf16, "utf-16"},
                                         {ExportEncoding::Utf32, "utf-32"}}) {
        exporter.Encoding = encoding;
        // What Run returns is not used, since Python opens the file itself. The first record has
        // 9007199254740993, which is 2 to the power 53 plus 1 and would lose its last digit on a
        // way through a double. The NULLs of the second record come back as empty fields.
        Run(exporter, Awkward);
        EXPECT_EQ(
            Python(Format(
                "import csv\nfor r in list(csv.reader(open('out', encoding='%s', newline='')))[1:]: print(*r, sep='|')",
                name)),
            "9007199254740993|'\",<&>\\ Жук 😀\x01|1234.5|1850-03-04|00FF27\n2|a\nb||2008-01-01|");
    }
}

TEST_F(TextFormats, AValueThatWouldBreakItsRowIsQuotedWhenTextsAreNot)
{
    // A line end in either form, the separator or the quote inside a value would end the value or the row early.
    TMemoryDataSet data{{{"ID", ftInteger}, {"NAME", ftString, 10}},
                        {{1, "a\nb"}, {2, "a\r\nb"}, {3, "a\rb"}, {4, "a;b"}, {5, "say \"hi\""}, {6, "plain"}}};
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.CSVComma = u';';
    // With the text quoting off, quotes appear only where a value needs them. Five of the six do,
    // the last of them with its own quotes doubled, and plain stays bare. The captions are quoted
    // all the same, as they have an option of their own.
    exporter.CSVQuoteStrings = false;
    EXPECT_EQ(Run(exporter, data), Mark
                                       + "\"ID\";\"NAME\"\r\n1;\"a\nb\"\r\n2;\"a\r\nb\"\r\n3;\"a\rb\"\r\n4;\"a;b\"\r\n"
                                         "5;\"say \"\"hi\"\"\"\r\n6;plain\r\n");
}

TEST_F(TextFormats, ANumberWithTheSeparatorInItIsQuoted)
{
    // A group separator that is the separator of the file would split the number in two.
    TMemoryDataSet data({{"SUM", ftFMTBcd}}, {{1234.5}});
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.CSVComma = u',';
    // Formatted, the sum reads 1,234.5 and holds the separator set above. It is therefore quoted
    // although it is a number, and a reader gets back one field and not two.
    exporter.UserFormats = QStringList{"SUM=#,##0.0"};
    EXPECT_EQ(Run(exporter, data), Mark + "\"SUM\"\r\n\"1,234.5\"\r\n");
}

TEST_F(TextFormats, LatexEscapesValuesAndClosesOnceWhenAborted)
{
    // The caption is escaped as well as the values: A_B becomes A\_B. The backslash turns into a
    // math command between dollar signs, and < is put between dollar signs too.
    TMemoryDataSet data({{"A_B"}}, {{"&%\\x^<"}, {"second"}});
    TZundel4LaTeX exporter;
    exporter.OnExportedRecord = [&](int) { exporter.Abort(); };
    // The handler aborts after the first record, so the second is missing. Checking the end of the
    // text, from the column layout on, shows that the table and the document are closed right
    // after the last written row and not a second time.
    EXPECT_TRUE(
        Run(exporter, data)
            .ends_with(
                "{|l|}\r\n\\hline\r\nA\\_B\r\n\\\\\r\n\\hline\r\n\\&\\%$\\backslash$x\\^{}$<$\r\n\\\\\r\n\\hline\r\n\\end{tabular}\r\n\r\n\\end{document}\r\n"));
}

TEST_F(TextFormats, LatexPreambleFollowsTheDocumentOptions)
{
    TMemoryDataSet data({{"A"}}, {{"x"}});
    struct TCase {
        TLaTeXVersion Version;
        TLaTeXDocStyle Style;
        QString Params, Languages;
        std::string Expected;
    };
    // LaTeX2e opens with documentclass and loads inputenc and babel; version 2.09 has
    // documentstyle and no packages. Empty parameters leave out the square brackets as well.
    // Russian adds the \Rus command after the document begins, while English alone adds nothing
    // but the blank line.
    const TCase cases[] = {
        {TLaTeXVersion::LaTeX2e, TLaTeXDocStyle::dsArticle, "a4paper", "english",
         "\\documentclass[a4paper]{article}\r\n\\usepackage[cp1251]{inputenc}\r\n\\usepackage[english]{babel}\r\n"
         "\\begin{document}\r\n\r\n"},
        {TLaTeXVersion::LaTeX2e, TLaTeXDocStyle::dsBook, "", "russian",
         "\\documentclass{book}\r\n\\usepackage[cp1251]{inputenc}\r\n\\usepackage[russian]{babel}\r\n"
         "\\begin{document}\r\n\\Rus\r\n\r\n"},
        {TLaTeXVersion::LaTeX209, TLaTeXDocStyle::dsBook, "11pt", "russian",
         "\\documentstyle[11pt]{book}\r\n\\begin{document}\r\n\\Rus\r\n\r\n"},
        // Russian anywhere among the languages, in any case.
        {TLaTeXVersion::LaTeX2e, TLaTeXDocStyle::dsArticle, "", "english,Russian",
         "\\documentclass{article}\r\n\\usepackage[cp1251]{inputenc}\r\n\\usepackage[english,Russian]{babel}\r\n"
         "\\begin{document}\r\n\\Rus\r\n\r\n"},
    };
    TZundel4LaTeX exporter;
    // The code page is fixed so that the inputenc line is the same on every machine; left unset,
    // it follows the system.
    exporter.Options.CodePage = 1251;
    for (const auto& [version, style, params, languages, expected] : cases) {
        exporter.Options.LaTeXVersion = version;
        exporter.Options.DocumentStyle = style;
        exporter.Options.DocumentParams = params;
        exporter.Options.Languages = languages;
        EXPECT_THAT(Run(exporter, data), testing::StartsWith(expected));
    } // Lines of its own follow the packages, with a blank line after them.
    exporter.Options.LaTeXVersion = TLaTeXVersion::LaTeX2e;
    // The exporter still has the languages and the style of the last case, so the babel line is
    // written, and these lines must come straight after it and before the document begins.
    exporter.Preambula = {"\\usepackage{longtable}", "\\usepackage{color}"};
    EXPECT_THAT(Run(exporter, data),
                testing::HasSubstr("{babel}\r\n\\usepackage{longtable}\r\n\\usepackage{color}\r\n\r\n"
                                   "\\begin{document}\r\n"));
}

TEST(ExportFormatOptions, EveryChosenFormatReachesTheExport)
{
    TExportFormats chosen;
    chosen.DecimalSeparator = u',';
    chosen.ThousandSeparator = u' ';
    chosen.DateSeparator = u'.';
    chosen.TimeSeparator = u'-';
    // Nine different texts, so that two members swapped anywhere on the way would show. The date
    // and time patterns already use the separators chosen above, and applying the separators must
    // not change them again.
    const QString texts[] = {"0", "0.0", "dd.mm.yyyy", "hh-nn", "dd.mm.yyyy hh-nn", "0.00 EUR", "Y", "N", "(none)"};
    // ExportFormatTexts holds pointers to members, so its order decides which format each text
    // goes to. The list of applied formats below has to be in the same order: integer, float,
    // date, time, date with time, currency, true, false and NULL.
    for (int at = 0; at < 9; ++at)
        chosen.*ExportFormatTexts[at] = texts[at];
    TZundelFormats formats{TFormatSettings::Invariant()};
    chosen.ApplyTo(formats);
    const QString applied[] = {formats.IntegerFormat(), formats.FloatFormat(),    formats.DateFormat(),
                               formats.TimeFormat(),    formats.DateTimeFormat(), formats.CurrencyFormat(),
                               formats.BooleanTrue(),   formats.BooleanFalse(),   formats.NULLString()};
    for (int at = 0; at < 9; ++at)
        EXPECT_EQ(applied[at], texts[at]) << at;
    // The four separators are joined in the order decimal, thousand, date, time, which makes a
    // comma, a blank, a point and a hyphen.
    EXPECT_EQ(QString(formats.DecimalSeparator()) + formats.ThousandSeparator() + formats.DateSeparator()
                  + formats.TimeSeparator(),
              ", .-");
}

TEST(ExportText, AFixedWidthTextIsFilledByItsAlignmentOrCutBeforeAHalfCharacter)
{
    using enum TZundelColAlign;
    // Widths count UTF-16 units. Centring ab in 5 leaves three blanks, one to the left and two to
    // the right. A text that is too long loses its end even when it is aligned right. The emoji
    // takes units 3 and 4, so a cut at 3 would keep half of it; it is dropped whole and a blank
    // fills the width.
    const struct {
        QString Text;
        TZundelColAlign Align;
        int Width;
        QString Aligned;
    } cases[] = {
        {"ab", ecaLeft, 5, "ab   "},
        {"ab", ecaRight, 5, "   ab"},
        // The left share is the smaller half.
        {"ab", ecaCenter, 5, " ab  "},
        {"ab", ecaCenter, 6, "  ab  "},
        {"abc", ecaRight, 2, "ab"},
        {QString::fromUtf8("ab\xF0\x9F\x98\x80"), ecaLeft, 3, "ab "},
        {"ab", ecaLeft, 0, ""},
    };
    for (const auto& [text, align, width, aligned] : cases)
        EXPECT_EQ(AlignText(text, align, width), aligned) << text.toStdString() << ' ' << width;
}

TEST(ExportText, Base64LinesHoldSeventySixCharacters)
{
    // Three bytes become four characters, so 57 bytes fill one line of 76. One byte more makes a
    // second line of 4 with its padding. With 114 bytes there are two full lines and no line end
    // after them, since otherwise the split would give an empty third part; no bytes give one
    // empty line.
    const std::pair<qsizetype, std::vector<qsizetype>> cases[] = {{0, {0}}, {57, {76}}, {58, {76, 4}}, {114, {76, 76}}};
    for (const auto& [size, lengths] : cases) {
        const QString text = ToBase64Lines(QByteArray(size, 'z'));
        std::vector<qsizetype> found;
        for (const QString& line : text.split("\r\n"))
            found.push_back(line.size());
        EXPECT_EQ(found, lengths) << size;
    }
}

TEST_F(TextFormats, AScriptRunsAndRestoresTheValues)
{
    TZundel4SQL exporter;
    // The name holds quotes, a semicolon and an SQL keyword. The script runs only if all of it is
    // quoted as one name, and the select below finds the table under exactly this name.
    exporter.TableName = "\"T\"; DROP";
    exporter.CreateTable = true;
    for (const bool multiple : {false, true}) {
        exporter.MultipleInsert = multiple;
        Run(exporter, Awkward);
        // SQLite runs the script in a fresh database in memory, so the two rounds do not see each
        // other's table. The first three columns are read back: the 17th power of precision is not
        // needed, but the long integer, the control character, the line end and the NULL, printed
        // as None, must all survive.
        EXPECT_EQ(
            Python(
                "import sqlite3\nd = sqlite3.connect(':memory:')\nd.executescript(open('out', encoding='utf-8-sig').read())\n"
                "for r in d.execute('select * from [\"T\"; DROP]'): print(*r[:3], sep='|')"),
            "9007199254740993|'\",<&>\\ Жук 😀\x01|1234.5\n2|a\nb|None");
    }
}

TEST_F(TextFormats, ScriptsFollowTheirDialect)
{
    // The expected pieces come from the table name HR.T], a column A <b>, and a value that holds
    // the bytes 00 FF 27. The period splits schema from table, except in MySQL, where it stays
    // inside one quoted name. SQL Server doubles the closing bracket in its names. MySQL doubles
    // the backslash in a text, and Postgres writes bytes as octal, so 27 becomes 047.
    const std::pair<TZundelScriptType, const char*> cases[] = {
        {qstOra, "INSERT INTO \"HR\".\"T]\"\r\n  (\"ID\",\"A <b>\","},
        {qstOra,
         ",1234.5,TO_DATE('04.03.1850 00:00:00','dd.mm.yyyy hh24:mi:ss'),HEXTORAW('00FF27'));\r\n\r\nCOMMIT WORK;"},
        {qstOra, "  \"A <b>\"  NVARCHAR2(50),\r\n"},
        {qstDB2, "BLOB(X'00FF27')"},
        {qstDB2, "  \"A <b>\"  CLOB,"},
        {qstIB, "BLOB);\r\nCOMMIT WORK;"},
        {qstIB, ",X'00FF27');"},
        {qstMS, "BEGIN TRANSACTION\r\nGO\r\n\r\nCREATE TABLE [HR].[T]]]("},
        {qstMS, "0x00FF27)\r\nGO\r\n\r\nCOMMIT\r\nGO\r\n\r\nBEGIN TRANSACTION"},
        {qstMy, "INSERT INTO `HR.T]`"},
        {qstMy, "'''\",<&>\\\\ "},
        {qstPg, R"('\\000\\377\\047')"},
    };
    TZundel4SQL exporter;
    exporter.TableName = "HR.T]";
    exporter.CreateTable = exporter.CommitAfterScript = true;
    // A commit after each record brings the statements between transactions into the script, so
    // that the SQL Server case can find a COMMIT followed by the next BEGIN TRANSACTION.
    exporter.CommitRecCount = 1;
    for (const auto& [dialect, expected] : cases) {
        exporter.CustomScriptType = dialect;
        // Each case looks for one piece in a whole new script. A failure prints the piece and the
        // script that lacks it.
        EXPECT_NE(Run(exporter, Awkward).find(expected), std::string::npos) << expected << '\n' << Content("out");
    }
}

TEST_F(TextFormats, AnInsertOfSeveralRowsIsWholeInEachDialect)
{
    // The statement is closed once, after its last row, with what its dialect needs to run.
    const std::pair<TZundelScriptType, std::string> cases[] = {
        {qstOra, "INSERT ALL\r\n  INTO \"T\" (\"ID\",\"NAME\") VALUES (1,'Ann \"A\"')\r\n"
                 "  INTO \"T\" (\"ID\",\"NAME\") VALUES (2,'B;C')\r\nSELECT * FROM DUAL;\r\n"},
        {qstPg, "INSERT INTO \"T\"\r\n  (\"ID\",\"NAME\")\r\nVALUES\r\n  (1,'Ann \"A\"'),\r\n  (2,'B;C');\r\n"},
        {qstIB, "INSERT INTO \"T\"\r\n  (\"ID\",\"NAME\")\r\n  SELECT 1,'Ann \"A\"' FROM RDB$DATABASE UNION ALL\r\n"
                "  SELECT 2,'B;C' FROM RDB$DATABASE;\r\n"},
    };
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.MultipleInsert = true;
    for (const auto& [dialect, expected] : cases) {
        exporter.CustomScriptType = dialect;
        const std::string script = Run(exporter, People);
        // The whole script is compared, so anything extra, such as a commit or a second
        // terminator, fails here too.
        EXPECT_EQ(script, Mark + expected);
    }
}

TEST_F(TextFormats, AnMsScriptSwitchesIdentityInsertOnAroundAllItsRows)
{
    // The switch is on before the first row and off again after the last, also after a multi-row insert closes;
    // another dialect has no such switch.
    TMemoryDataSet two{{{"N", ftInteger}}, {{1}, {2}}};
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.IdentityInsert = true;
    for (const TZundelScriptType dialect : {qstMS, qstPg}) {
        for (const bool multiple : {false, true}) {
            exporter.CustomScriptType = dialect;
            exporter.MultipleInsert = multiple;
            const std::string text = Run(exporter, two);
            const auto on = text.find("SET IDENTITY_INSERT [T] ON\r\nGO"),
                       off = text.find("SET IDENTITY_INSERT [T] OFF\r\nGO");
            // The search for (2) from the end finds the last row in both forms of insert, since
            // its value stands in parentheses in each. It is checked first, because the positions
            // compared below mean nothing without it.
            const auto firstRow = text.find("INSERT INTO"), lastRow = text.rfind("(2)");
            ASSERT_NE(lastRow, std::string::npos) << text;
            // A dialect other than SQL Server must not mention the switch at all, even though
            // IdentityInsert is on.
            if (dialect != qstMS) {
                EXPECT_EQ(text.find("IDENTITY_INSERT"), std::string::npos) << text;
                continue;
            }
            ASSERT_NE(on, std::string::npos) << text;
            ASSERT_NE(off, std::string::npos) << text;
            EXPECT_LT(on, firstRow) << text;
            // The first GO after the last row has to be the one that closes the insert. If the
            // insert had none, the search would run on to the GO behind the OFF line, which lies
            // after off, and the check would fail.
            EXPECT_LT(text.find("GO", lastRow), off) << "the rows' statement ends before the switch\n" << text;
        }
    }
    // Without a table there is nothing to switch.
    exporter.CustomScriptType = qstMS;
    exporter.TableName.clear();
    EXPECT_EQ(Run(exporter, two).find("IDENTITY_INSERT"), std::string::npos);
}

TEST_F(TextFormats, SqlCommitsAfterEveryFullBlockOfRecords)
{
    // Two records to a block over five: commits after the second and the fourth, the fifth waits for the script's
    // end; each commit of a dialect with transaction brackets opens the next transaction.
    TMemoryDataSet five{{{"N", ftInteger}}, {{1}, {2}, {3}, {4}, {5}}};
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.CommitRecCount = 2;
    exporter.CustomScriptType = qstPg;
    // Runs the export, cuts the script at each COMMIT; and counts the inserts in every piece. The
    // number of pieces is one more than the number of commits, so 2 2 1 means two commits with one
    // record after the second.
    const auto rowsBeforeEachCommit = [&] {
        QStringList blocks;
        for (const QString& block : QString::fromStdString(Run(exporter, five)).split("COMMIT;"))
            blocks << QString::number(block.count("INSERT INTO"));
        return blocks.join(' ').toStdString();
    };
    EXPECT_EQ(rowsBeforeEachCommit(), "2 2 1") << Content("out");
    exporter.CommitAfterScript = true;
    // The commit at the script's end adds a last, empty piece, hence the 0.
    EXPECT_EQ(rowsBeforeEachCommit(), "2 2 1 0") << Content("out");
    // Three commits stand in this script but two of them are followed by BEGIN. The last one must
    // not open a transaction that nothing would close.
    EXPECT_EQ(QString::fromStdString(Content("out")).count("COMMIT;\r\n\r\nBEGIN;"), 2) << Content("out");
}

TEST_F(TextFormats, SqlTableNamesAndCommitsTakeTheFormOfTheirDialect)
{
    // A Postgres name is the text after the first period, whatever it holds; a user's own commit gets its semicolon
    // once.
    TMemoryDataSet one{{{"N", ftInteger}}, {{1}}};
    struct TCase {
        TZundelScriptType Dialect;
        QString Table, Commit;
        std::string Expected;
    };
    // Postgres splits hr.t.x once and keeps t.x as the table, while ANSI splits it at both
    // periods. A part that is quoted already, like "hr", is not quoted again. In the last two
    // cases COMMIT gets a semicolon and END; keeps the one it has.
    const TCase cases[] = {
        {qstPg, "hr.t.x", "", "INSERT INTO \"hr\".\"t.x\"\r\n"},
        {qstPg, "\"hr\".t", "", "INSERT INTO \"hr\".\"t\"\r\n"},
        {qstAnsi, "hr.t.x", "", "INSERT INTO \"hr\".\"t\".\"x\"\r\n"},
        {qstAnsi, "T", "COMMIT", ");\r\n\r\nCOMMIT;\r\n"},
        {qstAnsi, "T", "END;", ");\r\n\r\nEND;\r\n"},
    };
    TZundel4SQL exporter;
    exporter.CommitAfterScript = true;
    for (const auto& [dialect, table, commit, expected] : cases) {
        exporter.CustomScriptType = dialect;
        exporter.TableName = table;
        // The exporter is shared by all the cases, so a case without a commit of its own sets a
        // fixed one, and nothing from another case can remain.
        exporter.CommitStatement = commit.isEmpty() ? QString("COMMIT WORK;") : commit;
        EXPECT_THAT(Run(exporter, one), testing::HasSubstr(expected)) << table.toStdString();
    }
}

TEST_F(TextFormats, EachStatementEndsWithTheTerminatorOfItsDialect)
{
    // Only the ANSI form takes the user's terminator.
    TMemoryDataSet one{{{"N", ftInteger}}, {{1}}};
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.StatementTerm = u'/';
    // The slash set above appears after the ANSI insert alone. SQL Server puts GO on a line of its
    // own, and Oracle and Postgres keep their semicolon.
    for (const auto& [dialect, ending] : {std::pair{qstAnsi, "VALUES(1)/\r\n"},
                                          {qstMS, "VALUES(1)\r\nGO\r\n"},
                                          {qstOra, "VALUES(1);\r\n"},
                                          {qstPg, "VALUES(1);\r\n"}}) {
        exporter.CustomScriptType = dialect;
        EXPECT_THAT(Run(exporter, one), testing::HasSubstr(ending)) << static_cast<int>(dialect);
    }
}

TEST_F(TextFormats, TheOriginalFormatKeepsTheTextsOfATextSourceAsTheyStand)
{
    TzuCustomSource4 custom;
    custom.AddColumn("N", TZundelColType::ectInteger);
    custom.AddColumn("F", TZundelColType::ectFloat);
    // The source hands over texts although its columns are declared as numbers. Both have zeros
    // that a number would lose, which makes the two settings tell themselves apart.
    custom.OnGetColumnValue = [](int, const TzuCustomColumn& column) {
        return TValue(QString(column.ColumnName() == "N" ? "007" : "1.50"));
    };
    // The end is reported at the first call, and the file still has one line, so the first record
    // is written before this handler decides about the next.
    custom.OnGetNextRecord = [](int, bool& eof) { eof = true; };
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.AllowCaptions = false;
    exporter.CustomSource = &custom;
    exporter.ExportSource = TZundelSource::esCustom;
    exporter.FileName = Path("out");
    for (const auto& [keep, line] : {std::pair{false, "7,1.5\r\n"}, {true, "007,1.50\r\n"}}) {
        // Execute is called directly here and not through Run, so the changed formats have to be
        // copied to the exporter before each round. Converted, the texts become 7 and 1.5; kept,
        // they stay 007 and 1.50.
        Formats.KeepOriginalFormat = keep;
        exporter.Formats = Formats;
        exporter.Execute();
        EXPECT_EQ(Content("out"), Mark + line) << keep;
    }
}

TEST_F(TextFormats, ASqlNumberKeepsItsValueWhenTheSeparatorsCannotBeToldApart)
{
    TMemoryDataSet data({{"F", ftFloat}}, {{1234.5}});
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.CustomScriptType = qstPg;
    // The decimal separator is a point as well, so a shown number cannot be turned back into its
    // value by taking out the thousands: in 1.234.50 no sign says which point is which. The script
    // must therefore take the number itself.
    Formats.SetThousandSeparator(u'.');
    EXPECT_THAT(Run(exporter, data), testing::HasSubstr("VALUES(1234.5);"));
    // Shown with its thousands, or as it was, the number is still written as its value.
    Formats.SetFloatFormat("#,##0.00");
    EXPECT_THAT(Run(exporter, data), testing::HasSubstr("VALUES(1234.5);"));
    // The separators differ again here, so this run tests KeepOriginalFormat on its own. The
    // settings build up over the three runs, and the float format of the second is still in force.
    Formats.SetThousandSeparator(u',');
    Formats.KeepOriginalFormat = true;
    EXPECT_THAT(Run(exporter, data), testing::HasSubstr("VALUES(1234.5);"));
}

// The number keeps the digits that its format shows, without the thousands and with a point.
TEST_F(TextFormats, ASqlNumberShownWithSeparatorsIsWrittenPlain)
{
    TMemoryDataSet data({{"F", ftFloat}}, {{1234567.5}});
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.CustomScriptType = qstPg;
    Formats.SetFloatFormat("#,##0.00");
    // Shown, the number reads 1,234,567.50, then 1.234.567,50, then 1 234 567,50. In the script
    // each becomes 1234567.50: the grouping goes, the decimal sign turns into a point, and the
    // second decimal that the format adds stays.
    for (const auto& [decimal, thousand] : {std::pair{u'.', u','}, {u',', u'.'}, {u',', u' '}}) {
        Formats.SetDecimalSeparator(decimal);
        Formats.SetThousandSeparator(thousand);
        EXPECT_THAT(Run(exporter, data), testing::HasSubstr("VALUES(1234567.50);")) << char(thousand);
    }
}

TEST_F(TextFormats, ASqlTruthValueIsTheFormatsTrueForTrueInAnyCase)
{
    TzuCustomSource4 custom;
    custom.AddColumn("B", TZundelColType::ectBoolean);
    // True is known in any case and with blanks around it, and so is the text that the formats use
    // for true, here Y. The word yes is neither of these and counts as false, so the five records
    // give Y, Y, Y, N, N.
    const QString texts[] = {"True", " TRUE ", "Y", "yes", "false"};
    custom.OnGetColumnValue = [&](int recNo, const TzuCustomColumn&) { return TValue(texts[recNo - 1]); };
    // Record numbers start at 1, so the texts are read at recNo - 1, and the end has to come at
    // the fifth record to keep that index inside the array.
    custom.OnGetNextRecord = [&](int recNo, bool& eof) { eof = recNo >= 5; };
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.MultipleInsert = true;
    exporter.CustomScriptType = qstPg;
    Formats.SetBooleanTrue("Y");
    Formats.SetBooleanFalse("N");
    exporter.Formats = Formats;
    exporter.CustomSource = &custom;
    exporter.ExportSource = TZundelSource::esCustom;
    exporter.FileName = Path("out");
    exporter.Execute();
    EXPECT_THAT(Content("out"), testing::HasSubstr("  (Y),\r\n  (Y),\r\n  (Y),\r\n  (N),\r\n  (N);"));
}

TEST_F(TextFormats, XmlIsWellFormedWhateverTheNamesAndValues)
{
    TZundel4XML exporter;
    // The names after the equals signs are hard ones for XML. 1 a may not start with a digit or
    // hold a blank and becomes _1_a; 1_a would become the same and gets a 1 at its end; of %
    // nothing is left, so FIELD_1 takes its place. The date column is not listed and so is missing
    // from the result.
    exporter.ExportedFields = {"ID=1 a", "A <b>=1_a", "SUM=%", "DATA"};
    Run(exporter, Awkward);
    // The values come back through a real XML parser. The control character is gone from the text,
    // and AP8n is the Base64 form of the bytes 00 FF 27.
    EXPECT_EQ(
        Python("import xml.etree.ElementTree as x\nfor k, v in x.parse('out').find('.//ROW').items(): print(k, v)"),
        "_1_a 9007199254740993\n_1_a1 '\",<&>\\ Жук 😀\nFIELD_1 1234.5\nDATA AP8n");

    // In the Access form each value is an element, and the row element is named after the file: 2
    // b becomes _2_b. The schema, written beside the document with the extension xsd, has to list
    // the same names in the same order, or it would not describe the document.
    exporter.Options.DocumentType = TZundelXMLType::xtAccess;
    exporter.Options.ExportXSDSchema = true;
    Run(exporter, Awkward, "2 b.xml");
    EXPECT_EQ(
        Python("import xml.etree.ElementTree as x\nprint(*[e.tag for e in x.parse('2 b.xml').getroot()[0].iter()])\n"
               "print(*[e.get('name') for e in x.parse('2 b.xsd').getroot()[1].iter() if e.get('name')])"),
        "_2_b _1_a _1_a1 FIELD_1 DATA\n_2_b _1_a _1_a1 FIELD_1 DATA");
}

TEST_F(TextFormats, XmlFieldNamesTakeOneUnderscoreForEachRunOfOtherCharacters)
{
    // A run beside an underscore that is there already goes, and adds none.
    TMemoryDataSet data({{"A B", ftString, 4}, {"X _Y", ftString, 4}, {"Q_ R", ftString, 4}, {"Price ($)", ftInteger}},
                        {{"a", "x", "q", 1}});
    TZundel4XML exporter;
    Run(exporter, data);
    EXPECT_EQ(Python("import xml.etree.ElementTree as x\nprint(*x.parse('out').find('.//ROW').keys())"),
              "A_B X_Y Q_R Price_");
}

TEST_F(TextFormats, XmlPacketKeepsTheBlanksOfTextsOnly)
{
    // The column a b would turn into a_b, which the second column already has by its own right.
    // That one keeps its name and the first becomes a_b1, although it comes earlier.
    TMemoryDataSet data({{"a b", ftString, 10}, {"a_b", ftDateTime}}, {{"x  y", QDate(2024, 2, 9)}});
    TZundel4XML exporter;
    // The blanks of the date pattern are written as no-break spaces, while the two blanks inside
    // the text x  y stay ordinary ones.
    exporter.UserFormats = {"a_b=dd mm yyyy"};
    EXPECT_EQ(Run(exporter, data),
              "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">\r\n<METADATA>\r\n<FIELDS>\r\n"
              "<FIELD FieldName=\"a_b1\" DisplayLabel=\"a_b\" FieldType=\"String\" FieldClass=\"TField\"/>\r\n"
              "<FIELD FieldName=\"a_b\" DisplayLabel=\"a_b\" FieldType=\"DateTime\" FieldClass=\"TField\"/>\r\n"
              "</FIELDS>\r\n</METADATA>\r\n<ROWDATA>\r\n<ROW a_b1=\"x  y\" a_b=\"09&#160;02&#160;2024\"/>\r\n"
              "</ROWDATA>\r\n</DATAPACKET>\r\n");
}

TEST_F(TextFormats, XmlMomentsAreThoseOfTheirOwnClock)
{
    // The schema's date and time has no offset after a blank; the moment is written as its clock showed it.
    TTimestamp moment(QDate(2024, 2, 29), QTime(13, 5, 7));
    // The offset of two hours must neither shift the time to 11:05 nor be added behind it.
    moment.OffsetMinutes = 120;
    TMemoryDataSet data({{"AT", ftDateTime}}, {{moment}});
    TZundel4XML exporter;
    EXPECT_THAT(Run(exporter, data), testing::HasSubstr("<ROW AT=\"2024-02-29T13:05:07\"/>"));
}

TEST_F(TextFormats, HtmlStripesStartAgainOnEveryPage)
{
    // Pages of an odd number of rows: each page's first row is an odd one, as on the first page.
    TZundel4HTML exporter;
    // Five records at three to a page give pages of three and two. If the stripes went on across
    // pages, the fourth record would open the second page as TrRows instead of TrOdd.
    exporter.MaxRecords = 3;
    exporter.ExportRecCount = 5;
    Run(exporter, Numbers, "report.html");
    const auto stripes = [&](const char* name) {
        // Matches the opening of a row together with the class of its first cell, so each row
        // counts once, however many columns it has.
        static const QRegularExpression row(R"re(  <tr>\r\n    <td class="(Tr\w+)")re");
        QStringList classes;
        for (const auto& match : row.globalMatch(QString::fromUtf8(ReadFileBytes(Path(name)))))
            classes += match.captured(1);
        return classes.join(' ').toStdString();
    };
    EXPECT_EQ(stripes("report01.html"), "TrOdd TrRows TrOdd");
    EXPECT_EQ(stripes("report02.html"), "TrOdd TrRows");
}

TEST_F(TextFormats, HtmlPagesLinkToEachOther)
{
    TZundel4HTML exporter;
    // The 25 records make pages of 10, 10 and 5. With an index the given file name belongs to the
    // index itself, which is why the text that Run returns is the list of links, and the pages get
    // numbers added to the name.
    exporter.MaxRecords = 10;
    exporter.GenerateIndex = true;
    exporter.UsingCSS = TUsingCSS::usExternal;
    EXPECT_NE(Run(exporter, Numbers, "report.html").find("<LI><a href=\"report03.html\">report03.html</a>\r\n</UL>"),
              std::string::npos);
    const auto count = [&](const char* name, const char* text) { return ReadFileBytes(Path(name)).count(text); };
    EXPECT_EQ(count("report01.html", "<td class=\"Tr"), 10);
    // Five rows on the last page, of which the first, third and fifth are odd.
    EXPECT_EQ(count("report03.html", "<td class=\"TrOdd"), 3);
    // The counts of 2 for links come from navigation above and below the table. The page that is
    // open stands in the navigation as a bold number without a link.
    EXPECT_EQ(count("report01.html", "<a href=\"report03.html\">Prior</a></td>\r\n    <td><b>01</b>"), 2);
    // The last page's next one is the first, as the first page's prior one is the last.
    EXPECT_EQ(count("report02.html", "<a href=\"report03.html\">Next</a>"), 2);
    EXPECT_EQ(count("report03.html", "<a href=\"report01.html\">Next</a>"), 2);
    EXPECT_EQ(count("report02.html", "<BODY>\r\n<Table Border=\"0\""), 1);
    EXPECT_EQ(count("report02.html", "</Table>\r\n</BODY>"), 1);
    // The external style sheet takes its name from the first page.
    EXPECT_EQ(count("report01.css", "background: #333399;"), 1);

    // What is shown after the run: the index, else the first page, and the one file of an export without pages.
    QString opened;
    SetShellHandler([&](ShellVerb, const QString& file) { return !(opened = file).isEmpty(); });
    // The handler refers to the local variable opened, so it has to be taken away again before
    // this test ends, also when it ends early.
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    exporter.ShowFile = true;
    // A run that opens nothing would leave the name from the run before in opened. The three
    // expected names differ from one call to the next, so such a stale name cannot pass.
    const auto shown = [&](const QString& name) {
        Run(exporter, Numbers, name);
        CheckSynchronize();
        return opened;
    };
    EXPECT_EQ(shown("report.html"), Path("report.html"));
    exporter.GenerateIndex = false;
    EXPECT_EQ(shown("report.html"), Path("report01.html"));
    exporter.MaxRecords = 0;
    EXPECT_EQ(shown("single.html"), Path("single.html"));
}

TEST_F(TextFormats, AccessXmlWrapsABitmapAsAPaintObjectAndConvertsOtherPicturesWhenAsked)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer jpeg;
    ASSERT_TRUE(image.save(&jpeg, "jpeg"));
    // The picture is a JPEG, so the test can tell whether it was converted: converted, the output
    // holds a bitmap with BM at its start, and otherwise the JPEG's own first bytes.
    TMemoryDataSet data({{"P", ftBlob}}, {{jpeg.data()}});
    TZundel4XML exporter;
    exporter.Options.DocumentType = TZundelXMLType::xtAccess;
    // The object holds the length of the bitmap and its trailer, then the bitmap, whose size it names.
    const QString read =
        "import base64, re, struct\n"
        "b = base64.b64decode(re.search(r'<P>([^<]*)</P>', open('out').read()).group(1))\n"
        "at = b.find(b'PBrush')\n"
        "bm = b.find(b'BM')\n"
        "print(b[16:36].decode(), at > 0 and struct.unpack_from('<I', b, at + 15)[0] - struct.unpack_from('<I', b, bm + 2)[0],"
        " b[bm:bm + 2] if bm >= 0 else None)";
    exporter.Options.XMLMSAccessConvertImages = true;
    Run(exporter, data);
    EXPECT_EQ(Python(read), "Bitmap Image     26 b'BM'");
    exporter.Options.XMLMSAccessConvertImages = false;
    Run(exporter, data);
    EXPECT_EQ(Python("import base64, re\nprint(base64.b64decode(re.search(r'<P>([^<]*)</P>', open('out').read())"
                     ".group(1))[:4])"),
              "b'\\xff\\xd8\\xff\\xe0'");
}

TEST_F(TextFormats, HtmlTableStandsOnItsPictureWhenTheFileIsThere)
{
    TZundel4HTML exporter;
    // The file does not exist during the first run, so the attribute is left out. For the second
    // run the three letters png are written into it: its being there is enough, whatever it holds.
    exporter.TableOptions.BackgroundFileName = Path("paper.png");
    EXPECT_EQ(Run(exporter, People).find("Background="), std::string::npos);
    WriteFileSafely(Path("paper.png"), "png");
    const std::string page = Run(exporter, People);
    EXPECT_NE(page.find(("Cellspacing=\"1\" Background=\"" + Path("paper.png") + "\">").toStdString()),
              std::string::npos)
        << page;
}

TEST_F(TextFormats, HtmlIndexNamesItsPagesByTheLinkTemplate)
{
    TZundel4HTML exporter;
    exporter.MaxRecords = 10;
    exporter.GenerateIndex = true;
    // The number of the page is put behind the template, which gives Page 01. It changes the shown
    // text only; the links still lead to the file names.
    exporter.Navigation.IndexLinkTemplate = "Page ";
    const std::string index = Run(exporter, Numbers, "report.html");
    EXPECT_THAT(index, testing::HasSubstr("<LI><a href=\"report01.html\">Page 01</a>\r\n"
                                          "<LI><a href=\"report02.html\">Page 02</a>\r\n"
                                          "<LI><a href=\"report03.html\">Page 03</a>\r\n</UL>"))
        << index;
}

TEST_F(TextFormats, HtmlTableSitsInABorderOfItsColourAndTheBodyOnItsPicture)
{
    TZundel4HTML exporter;
    exporter.AllowCaptions = false;
    // This picture goes into the style of the body by the name given. The border is made by an
    // outer table with one cell, whose background has the border's colour, so the closing tags are
    // expected twice at the end.
    exporter.HTMLOptions.BackgroundFileName = "paper.png";
    exporter.TableOptions.BorderColor = clRed;
    std::string page = Run(exporter, People);
    EXPECT_THAT(page, testing::ContainsRegex("BODY \\{[^}]*background-image: url\\(paper.png\\)[^}]*\\}")) << page;
    EXPECT_THAT(page, testing::HasSubstr(".TrBC { background-color: #ff0000 }")) << page;
    EXPECT_THAT(page, testing::HasSubstr("<Table cellspacing=0 cellpadding=0 class=\"TrBC\">\r\n<tr><td>\r\n"
                                         "<Table Border="))
        << page;
    EXPECT_THAT(page, testing::HasSubstr("</Table>\r\n</td></tr>\r\n</Table>\r\n<br>")) << page;
    // A white border is no border: the table stands alone.
    exporter.TableOptions.BorderColor = clWhite;
    page = Run(exporter, People);
    EXPECT_THAT(page, testing::Not(testing::HasSubstr("TrBC"))) << page;
}

TEST_F(TextFormats, HtmlPagesWithoutAnIndexLinkOnlyToEachOther)
{
    TZundel4HTML exporter;
    exporter.MaxRecords = 10;
    exporter.GenerateIndex = false;
    Run(exporter, Numbers, "report.html");
    const QByteArray page = ReadFileBytes(Path("report02.html"));
    // No index is written, so a link to report.html would lead nowhere. First takes the reader to
    // the first page instead, once above and once below the table.
    EXPECT_EQ(page.count("href=\"report.html\""), 0) << page.toStdString();
    EXPECT_EQ(page.count("<a href=\"report01.html\">First</a>"), 2) << page.toStdString();
}

TEST_F(TextFormats, HtmlEscapesCellsAndTakesTheirStyle)
{
    TZundel4HTML exporter;
    // The font and the background are passed by reference, and what the handler sets in them
    // becomes the style of the cell, the background before the font. The text of the same cell
    // must still be escaped.
    exporter.OnGetCellParams = [](int, int, const QString&, TZundelColAlign&, TExportFont& font, TColor& background) {
        font.Style = {TFontStyle::fsBold};
        background = clRed;
    };
    EXPECT_NE(
        Run(exporter, Awkward)
            .find("align=Left style=\"background-color: #ff0000; font-weight: bold\">'&quot;,&lt;&amp;&gt;\\ Жук"),
        std::string::npos);
}

TEST_F(TextFormats, HtmlCellsKeepEveryBlankThatABrowserWouldDrop)
{
    // A browser drops a blank at either end of a cell and joins two in a row, so the first three
    // texts need the white-space style. The single blank inside the last is shown anyway, and its
    // cell stays without a style.
    TMemoryDataSet data({{"T", ftString, 10}}, {{" a"}, {"b "}, {"a  b"}, {"a b"}});
    TZundel4HTML exporter;
    const std::string page = Run(exporter, data);
    const std::string kept = " style=\"white-space: pre-wrap\">";
    for (const char* text : {" a<", "b <", "a  b<"})
        EXPECT_NE(page.find(kept + text), std::string::npos) << text << '\n' << page;
    EXPECT_NE(page.find("align=Left>a b<"), std::string::npos) << page;
    // A cell of its own colour keeps both.
    exporter.OnGetCellParams = [](int, int, const QString&, TZundelColAlign&, TExportFont&, TColor& background) {
        background = clRed;
    };
    const std::string coloured = Run(exporter, data);
    // Both declarations must share one style attribute, since a second attribute of that name on
    // the same tag would not count.
    EXPECT_NE(coloured.find(" style=\"background-color: #ff0000; white-space: pre-wrap\"> a<"), std::string::npos)
        << coloured;
}

TEST_F(TextFormats, HtmlCellsBreakTheirLinesOnceAtEachLineEnd)
{
    // The three line ends CR LF, LF and CR each give a single break; the pair must not give two.
    TMemoryDataSet notes{{{"NOTE", ftString, 10}}, {{QString("a\r\nb")}, {QString("c\nd")}, {QString("e\rf")}}};
    TZundel4HTML exporter;
    exporter.AllowCaptions = false;
    const std::string page = Run(exporter, notes);
    EXPECT_THAT(page, testing::HasSubstr(">a<br>b</td>")) << page;
    EXPECT_THAT(page, testing::HasSubstr(">c<br>d</td>")) << page;
    EXPECT_THAT(page, testing::HasSubstr(">e<br>f</td>")) << page;
    // With InterpretTags off, the line end goes into the page as it is stored.
    exporter.InterpretTags = false;
    EXPECT_THAT(Run(exporter, notes), testing::HasSubstr(">a\r\nb</td>"));
}

TEST_F(TextFormats, HtmlTruthValuesBecomeCheckBoxesInAForm)
{
    TMemoryDataSet flags{{{"F", ftBoolean}}, {{true}, {false}}};
    TZundel4HTML exporter;
    exporter.AllowCaptions = false;
    exporter.BoolAsCheckBox = true;
    const std::string page = Run(exporter, flags);
    // The form opens inside the table, before the first row, and closes after the last, so one
    // form holds all the boxes. A true value is a checked box and a false one an empty box.
    EXPECT_THAT(page, testing::HasSubstr(">\r\n<Form>\r\n  <tr>\r\n")) << page;
    EXPECT_THAT(page, testing::HasSubstr("><Input type=\"checkbox\" checked=\"\"/></td>")) << page;
    EXPECT_THAT(page, testing::HasSubstr("><Input type=\"checkbox\"/></td>")) << page;
    EXPECT_THAT(page, testing::HasSubstr("  </tr>\r\n</Form>\r\n</Table>\r\n")) << page;
    exporter.BoolAsCheckBox = false;
    EXPECT_THAT(Run(exporter, flags), testing::Not(testing::HasSubstr("Form>")));
}

TEST_F(TextFormats, AnExternalStyleSheetIsRewrittenOnlyWhenAsked)
{
    // The old sheet is longer than the new one, so that nothing of it may stay behind.
    const QByteArray old = QByteArray(20000, ' ') + "OLD";
    TZundel4HTML exporter;
    exporter.UsingCSS = TUsingCSS::usExternal;
    exporter.CSSFileName = Path("style.css");
    for (const bool overwrites : {false, true}) {
        WriteFileSafely(Path("style.css"), old);
        exporter.OverwriteCSSFile = overwrites;
        // The page links to the sheet in both rounds, whether or not the sheet was rewritten. In
        // the round that overwrites, any rest of the long old sheet would show by the word OLD at
        // its very end.
        EXPECT_THAT(Run(exporter, People), testing::HasSubstr("href=\"" + Path("style.css").toStdString() + "\">"));
        const QByteArray sheet = ReadFileBytes(Path("style.css"));
        EXPECT_EQ(sheet == old, !overwrites);
        EXPECT_EQ(sheet.contains("OLD"), !overwrites);
    }
}

TEST_F(TextFormats, HtmlTagsTakeTheAdvancedAttributes)
{
    TZundel4HTML exporter;
    // The entries of the list are joined by a blank inside the BODY tag. The attributes of the
    // table are one text, added after the attributes that the tag has already.
    exporter.HTMLOptions.AdvancedAttributes = {"onload=\"start()\"", "dir=ltr"};
    exporter.TableOptions.AdvancedAttributes = "width=\"100%\"";
    const std::string page = Run(exporter, People);
    EXPECT_NE(page.find("<BODY onload=\"start()\" dir=ltr>"), std::string::npos) << page;
    EXPECT_NE(page.find("Cellspacing=\"1\" width=\"100%\">"), std::string::npos) << page;
}

TEST_F(TextFormats, HtmlPageOpensAndClosesWithItsDefaultHeaderAndFooter)
{
    TZundel4HTML exporter;
    // With neither captions nor a header of its own, the page has one line break between the body
    // tag and the table, and one again between the table and the end of the body.
    exporter.AllowCaptions = false;
    const std::string page = Run(exporter, People);
    EXPECT_THAT(page, testing::HasSubstr("<BODY>\r\n<br>\r\n<Table Border=")) << page;
    EXPECT_THAT(page, testing::EndsWith("</Table>\r\n<br>\r\n</BODY>\r\n</HTML>\r\n")) << page;
}

TEST_F(TextFormats, HtmlStyleSheetLeavesOutTheFontPropertiesKeptAsDefaults)
{
    using enum TDefaultOption;
    struct Case {
        std::optional<EnumSet<TDefaultOption>> Defaults;
        bool HasFamily;
        bool HasSize;
    };
    for (const auto& [defaults, hasFamily, hasSize] :
         {Case{std::nullopt, true, false}, Case{EnumSet<TDefaultOption>{}, true, true},
          Case{EnumSet<TDefaultOption>{doFontName}, false, true},
          Case{EnumSet<TDefaultOption>{doFontName, doFontSize}, false, false}}) {
        // A new exporter in each round, because the first case needs the set that a new one comes
        // with.
        TZundel4HTML exporter;
        if (defaults)
            exporter.HTMLOptions.DefaultOptions = *defaults;
        exporter.HTMLOptions.TextFont = {"Verdana", 9};
        const std::string page = Run(exporter, People);
        EXPECT_EQ(page.find("font-family: Verdana;") != std::string::npos, hasFamily) << page;
        EXPECT_EQ(page.find("font-size: 9pt;") != std::string::npos, hasSize) << page;
    }
}

TEST_F(TextFormats, HtmlCellStyleSaysWhatDiffersFromTheTextFont)
{
    using enum TFontStyle;
    const TFontStyles all{fsBold, fsItalic, fsUnderline};
    struct Case {
        TFontStyles Usual;
        std::function<void(TExportFont&)> Change;
        std::string Cell;
    };
    // A cell states what it changes and nothing else. Where the usual font is bold, italic and
    // underlined, a cell without these must say normal or none, since it would inherit them
    // otherwise. ARIAL gives no style, as font names are compared without regard to case. Several
    // changes stand in the order family, size, style.
    const Case cases[] = {
        {{}, [](TExportFont& font) { font.Style = {fsItalic}; }, R"( style="font-style: italic">1<)"},
        {{}, [](TExportFont& font) { font.Style = {fsUnderline}; }, R"( style="text-decoration: underline">1<)"},
        {all, [](TExportFont& font) { font.Style = {}; },
         R"( style="font-weight: normal; font-style: normal; text-decoration: none">1<)"},
        {all, [](TExportFont& font) { font.Style = {fsBold}; },
         R"( style="font-style: normal; text-decoration: none">1<)"},
        {{}, [](TExportFont& font) { font.Size = 14; }, R"( style="font-size: 14pt">1<)"},
        {{}, [](TExportFont& font) { font.Size = 7; }, R"( style="font-size: 7pt">1<)"},
        {{}, [](TExportFont& font) { font.Name = "ARIAL"; }, ">1<"},
        {{}, [](TExportFont& font) { font.Name = "Verdana"; }, R"( style="font-family: Verdana">1<)"},
        {{}, [](TExportFont& font) { font.Color = clRed; }, R"( style="color: #ff0000">1<)"},
        {{},
         [](TExportFont& font) { font.Name = "Verdana", font.Size = 14, font.Style = {fsItalic}; },
         R"( style="font-family: Verdana; font-size: 14pt; font-style: italic">1<)"},
    };
    for (const auto& [usual, change, cell] : cases) {
        TZundel4HTML exporter;
        exporter.AllowCaptions = false;
        exporter.HTMLOptions.TextFont.Style = usual;
        exporter.OnGetCellParams = [&](int, int column, const QString&, TZundelColAlign&, TExportFont& font, TColor&) {
            // Only the first column is changed, so the expected piece can be searched for as the
            // right-aligned cell with the 1 of the first record.
            if (column == 0)
                change(font);
        };
        const std::string page = Run(exporter, People);
        EXPECT_THAT(page, testing::HasSubstr("align=Right" + cell)) << cell << '\n' << page;
    }
}

TEST(LargeValueLiterals, FollowTheDialectUpToItsLimit)
{
    const QByteArray abc("abc");
    // The lengths stand on both sides of the limits: DB2 takes 16335 bytes and not one more, and
    // Oracle takes 3999, while 4000 and 4001 give two different notes. Too long a value becomes a
    // quoted note, so the script still has a text in that place. For Postgres the quote, the
    // backslash and the line end turn into octal, but a and ~ stay as they are.
    const struct {
        TZundelScriptType Dialect;
        QByteArray Bytes;
        QString Literal;
    } cases[] = {
        {qstMy, abc, "0x616263"},
        {qstMy, {}, "''"},
        {qstMS, {}, "0x"},
        {qstDB2, {}, "BLOB(X'')"},
        {qstDB2, QByteArray(16335, 'a'), "BLOB(X'" + QString("61").repeated(16335) + "')"},
        {qstDB2, QByteArray(16336, 'a'), "'-- BLOB string is too long --'"},
        {qstOra, QByteArray(3999, '\x01'), "HEXTORAW('" + QString("01").repeated(3999) + "')"},
        {qstOra, QByteArray(4000, 'a'), "'-- BLOB string is too long --'"},
        {qstOra, QByteArray(4001, 'a'), "'-- !!! LOB value is too long !!! --'"},
        {qstPg, {}, "''"},
        {qstPg, QByteArray("a'\\\n~", 5), R"('a\\047\\134\\012~')"},
    };
    for (const auto& [dialect, bytes, literal] : cases)
        EXPECT_EQ(TScriptDialect{dialect}.BinaryLiteral(bytes), literal) << int(dialect) << ' ' << bytes.size();
}

TEST(ScriptNames, ANameIsQuotedUnlessItIsWellQuotedAlready)
{
    // A name counts as quoted when the quotes inside it are doubled. In "a"b" the inner one is
    // single, so the outer quotes are taken as part of the name: all three are doubled and a new
    // pair is put around. In brackets just the closing one is doubled, so [a]b] becomes [[a]]b]]].
    const struct {
        TZundelScriptType Dialect;
        QString Name, Quoted;
    } cases[] = {
        {qstPg, "Mixed Case", "\"Mixed Case\""},
        {qstPg, "\"a\"\"b\"", "\"a\"\"b\""},
        {qstPg, "\"a\"b\"", "\"\"\"a\"\"b\"\"\""},
        {qstMS, "[a]]b]", "[a]]b]"},
        {qstMS, "[a]b]", "[[a]]b]]]"},
        {qstMy, "`a``b`", "`a``b`"},
    };
    for (const auto& [dialect, name, quoted] : cases)
        EXPECT_EQ(TScriptDialect{dialect}.QuoteName(name), quoted) << name.toStdString();
}

TEST(ScriptColumnTypes, ATextIsVaryingUpToTheLongestItsDialectTakes)
{
    using enum TFieldType;
    // Each dialect is tried at its limit and one above it: 254 for ANSI, 2047 for MySQL, 8000 and
    // 2000 for wide texts in SQL Server and Oracle. A length of 0 gives the type without a limit
    // and not VARCHAR(0).
    const struct {
        TZundelScriptType Dialect;
        TFieldType Field;
        int Length;
        QString Type;
    } cases[] = {
        {qstAnsi, ftString, 254, "VARCHAR(254)"}, {qstAnsi, ftString, 255, "TEXT"},
        {qstAnsi, ftString, 0, "TEXT"},           {qstMy, ftString, 2047, "VARCHAR(2047)"},
        {qstMy, ftString, 2048, "TEXT"},          {qstMS, ftWideString, 8000, "NVARCHAR(8000)"},
        {qstMS, ftWideString, 8001, "NTEXT"},     {qstOra, ftWideString, 2000, "NVARCHAR2(2000)"},
        {qstOra, ftWideString, 2001, "CLOB"},
    };
    for (const auto& [dialect, field, length, type] : cases) {
        const TZundelColumn column{.FieldType = field, .Length = length};
        EXPECT_EQ(TScriptDialect{dialect}.ColumnType(column), type) << int(dialect) << ' ' << length;
    }
}

TEST(ScriptColumnTypes, AnOldInterBaseDialectHasDatesForTimesAndPlainNames)
{
    using enum TFieldType;
    for (const auto& [field, modern, old] :
         {std::tuple{ftTime, "TIME", "DATE"}, {ftDateTime, "TIMESTAMP", "DATE"}, {ftDate, "DATE", "DATE"}}) {
        const TZundelColumn column{.FieldType = field};
        EXPECT_EQ(TScriptDialect({qstIB, true}).ColumnType(column), modern) << modern;
        EXPECT_EQ(TScriptDialect({qstIB, false}).ColumnType(column), old) << modern;
    }
    EXPECT_EQ(TScriptDialect({qstIB, false}).QuoteName("Name"), "Name");
    EXPECT_EQ(TScriptDialect({qstIB, true}).QuoteName("Name"), "\"Name\"");
}

TEST(ExportFormats, ANewSeparatorTakesThePlaceOfTheOldOneInTheFormatsThatShowIt)
{
    TZundelFormats formats{TFormatSettings::Invariant()};
    // Set before the separator on purpose: the change below has to reach a format that the user
    // gave as well as the defaults.
    formats.SetCurrencyFormat("$#,##0.00");
    formats.SetThousandSeparator(u' ');
    EXPECT_EQ(formats.IntegerFormat(), "# ### ##0");
    EXPECT_EQ(formats.FloatFormat(), "# ### ##0.00");
    EXPECT_EQ(formats.CurrencyFormat(), "$# ##0.00");
    formats.SetDateSeparator(u'.');
    formats.SetTimeSeparator(u'-');
    EXPECT_EQ(formats.DateFormat(), "mm.dd.yyyy");
    EXPECT_EQ(formats.TimeFormat(), "hh-nn");
    EXPECT_EQ(formats.DateTimeFormat(), "mm.dd.yyyy hh-nn-ss");
}

TEST_F(TextFormats, ASeparatorSetToNoneIsTakenOutOfTheFormatsThatShowIt)
{
    // A null QChar means no separator at all. Its sign is removed from the formats and nothing is
    // put in its place, so the date, month first, runs together as 02292024.
    Formats.SetThousandSeparator(QChar());
    Formats.SetDateSeparator(QChar());
    EXPECT_EQ(Formats.IntegerFormat(), "######0");
    EXPECT_EQ(Formats.FloatFormat(), "######0.00");
    TMemoryDataSet data({{"DAY", ftDate}}, {{TTimestamp(QDate(2024, 2, 29))}});
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.AllowCaptions = false;
    EXPECT_EQ(Run(exporter, data), Mark + "02292024\r\n");
}

TEST_F(TextFormats, AnEmptyFormatTakesTheDefaultButAnEmptyFloatFormatStaysEmpty)
{
    // Empty as a cleared box gives it: not a null text.
    const QString cleared(QStringLiteral(""));
    Formats.SetIntegerFormat(cleared);
    // An empty float format is a choice of its own: it shows the number with all its digits and no
    // grouping, so the page has 1234.5 beside the grouped 1,234,567. The other three texts fall
    // back to their defaults, and the booleans read true and false.
    Formats.SetFloatFormat(cleared);
    Formats.SetBooleanTrue(cleared);
    Formats.SetBooleanFalse(cleared);
    EXPECT_EQ(Formats.IntegerFormat(), "#,###,##0");
    EXPECT_EQ(Formats.FloatFormat(), "");
    TMemoryDataSet data({{"N", ftInteger}, {"F", ftFloat}, {"B", ftBoolean}},
                        {{1234567, 1234.5, true}, {0, 0.25, false}});
    // A page shows its numbers as the formats write them.
    TZundel4HTML exporter;
    exporter.AllowCaptions = false;
    const std::string page = Run(exporter, data);
    for (const char* cell : {">1,234,567</td>", ">1234.5</td>", ">true</td>", ">0</td>", ">0.25</td>", ">false</td>"})
        EXPECT_THAT(page, testing::HasSubstr(cell));
}

TEST(ExportFileNames, TakeTheNumberBeforeTheTrailingExtension)
{
    // The last argument is the least number of digits: 3 becomes 0003 at four, and 1234 is not cut
    // at two. A period in a folder's name starts no extension, so report7 gets its number at the
    // very end of the path.
    EXPECT_EQ(AddNumberToFileName("index.html", 3, 4), "index0003.html");
    EXPECT_EQ(AddNumberToFileName("report.html", 12, 3), "report012.html");
    EXPECT_EQ(AddNumberToFileName("/data/site.html/report", 7, 0), "/data/site.html/report7");
    EXPECT_EQ(AddNumberToFileName("/data/a.html/report.html", 1234, 2), "/data/a.html/report1234.html");
}

TEST_F(TextFormats, DifAndSylkKeepEachTextOnOneLineWhateverItsLineEnds)
{
    TMemoryDataSet notes{{{"NOTE", ftString, 10}}, {{QString("a\r\nb")}, {QString("c\rd")}, {QString("e\nf")}}};
    TZundel4ASCII exporter;
    exporter.AllowCaptions = false;
    // DIF puts one blank in place of a line end, also for the pair CR LF. SYLK writes an escape
    // character, a blank and a colon instead, so the line end can be told from a blank.
    for (const auto& [type, texts] :
         {std::pair{etDIF, std::vector<std::string>{"\"a b\"", "\"c d\"", "\"e f\""}},
          std::pair{etSYLK, std::vector<std::string>{"K\"a\x1B :b\"", "K\"c\x1B :d\"", "K\"e\x1B :f\""}}}) {
        exporter.SetExportType(type);
        const QString content = QString::fromStdString(Run(exporter, notes));
        for (const std::string& text : texts)
            EXPECT_NE(content.toStdString().find(text), std::string::npos) << text;
        // Once the line ends of the file itself are removed, no single CR or LF may be left. A
        // pair left inside a text would be removed along with them, but then the search for the
        // joined text above would have failed.
        EXPECT_FALSE(QString(content).remove("\r\n").contains(QRegularExpression("[\r\n]"))) << content.toStdString();
    }
}

TEST_F(TextFormats, ATextOfAGridWithoutAGivenLengthIsAVaryingTextOfTwoHundredFiftyFive)
{
    TStringGridModel grid;
    grid.ColCount = 1;
    grid.RowCount = 2;
    // The first of the two rows is fixed and holds captions. Its cell is left empty, and the
    // script names the column Field0. The one data cell is Ann, in column 0 and row 1.
    grid.FixedRows = 1;
    grid.SetCellText(0, 1, "Ann");
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.CreateTable = true;
    exporter.CustomScriptType = qstMy;
    // With this on, the length could come from the data; off, nothing gives one, and the column
    // falls back to 255.
    exporter.AutoCalcStrType = false;
    exporter.StringGrid = &grid;
    exporter.ExportSource = TZundelSource::esStringGrid;
    exporter.FileName = Path("out");
    exporter.Execute();
    EXPECT_THAT(Content("out"), testing::HasSubstr("`Field0`  VARCHAR(255));"));
}

TEST_F(TextFormats, AnInterBaseScriptQuotesNamesInDialectThreeOnly)
{
    TMemoryDataSet data({{"ID", ftInteger}, {"AT", ftDateTime}}, {{1, QDate(2024, 2, 29)}});
    TZundel4SQL exporter;
    exporter.TableName = "T";
    exporter.CustomScriptType = qstIB;
    exporter.CreateTable = true;
    // Dialects 1 and 2 share the older form, with plain names and DATE for a moment. Dialect 3
    // quotes the table and the columns, in CREATE TABLE and INSERT alike, and has TIMESTAMP.
    for (const auto& [dialect, table, insert] :
         {std::tuple{1, "CREATE TABLE T(\r\n  ID  INTEGER,\r\n  AT  DATE);", "INSERT INTO T\r\n  (ID,AT)"},
          std::tuple{2, "CREATE TABLE T(\r\n  ID  INTEGER,\r\n  AT  DATE);", "INSERT INTO T\r\n  (ID,AT)"},
          std::tuple{3, "CREATE TABLE \"T\"(\r\n  \"ID\"  INTEGER,\r\n  \"AT\"  TIMESTAMP);",
                     "INSERT INTO \"T\"\r\n  (\"ID\",\"AT\")"}}) {
        exporter.IBDialect = dialect;
        const std::string script = Run(exporter, data);
        EXPECT_NE(script.find(table), std::string::npos) << dialect << '\n' << script;
        EXPECT_NE(script.find(insert), std::string::npos) << dialect << '\n' << script;
    }
}

TEST_F(TextFormats, XmlPacketTakesItsOptions)
{
    TMemoryDataSet data({{"B", ftOraBlob}}, {{QByteArray("\0\xFF", 2)}});
    // Set changes the exporter, Present must then be in the document, and Absent is what the
    // opposite setting would have written. An empty Set shows the default. The bytes 00 FF are
    // AP8= in Base64 and 00FF in hexadecimal, so each form rules out the other.
    struct Case {
        std::function<void(TZundel4XML&)> Set;
        std::string Present;
        std::string Absent;
    };
    for (const auto& [set, present, absent] : {
             Case{[](TZundel4XML&) {}, "standalone=\"yes\"", "standalone=\"no\""},
             Case{[](TZundel4XML& xml) { xml.Options.StandAlone = false; }, "standalone=\"no\"", "standalone=\"yes\""},
             Case{[](TZundel4XML&) {}, "</METADATA>\r\n<ROWDATA>", "<DATAPACKET Version=\"2.0\">\r\n<ROWDATA>"},
             Case{[](TZundel4XML& xml) { xml.AllowCaptions = false; }, "<DATAPACKET Version=\"2.0\">\r\n<ROWDATA>",
                  "<METADATA>"},
             Case{[](TZundel4XML&) {}, "<ROW B=\"AP8=\"/>", "00FF"},
             Case{[](TZundel4XML& xml) { xml.Options.NeedBlobBase64 = false; }, "<ROW B=\"00FF\"/>", "AP8="},
         }) {
        // Made anew for each case, so that an option switched off in one does not reach the next.
        TZundel4XML exporter;
        set(exporter);
        const std::string content = Run(exporter, data);
        EXPECT_NE(content.find(present), std::string::npos) << present << '\n' << content;
        EXPECT_EQ(content.find(absent), std::string::npos) << absent << '\n' << content;
    }
}

TEST_F(TextFormats, AnAccessDocumentHasASchemaOnlyWhenAsked)
{
    TMemoryDataSet data({{"N", ftInteger}}, {{1}});
    for (const bool schema : {false, true}) {
        TZundel4XML exporter;
        exporter.Options.DocumentType = TZundelXMLType::xtAccess;
        exporter.Options.ExportXSDSchema = schema;
        // A schema left from an earlier run would make the check for its existence pass wrongly,
        // so the file is removed before each run.
        QFile::remove(Path("out.xsd"));
        const std::string content = Run(exporter, data);
        EXPECT_EQ(QFile::exists(Path("out.xsd")), schema);
        EXPECT_EQ(content.find("noNamespaceSchemaLocation=\"out.xsd\"") != std::string::npos, schema) << content;
    }
}

TEST_F(TextFormats, AnExactMomentLeavesOutItsFractionAndItsDayOrTimeThatAreZero)
{
    const QList<TFieldDef> fields{{"DAY", ftDate}, {"AT", ftTime}, {"WHEN", ftDateTime}};
    TZundel4ASCII exporter;
    exporter.SetExportType(etCSV);
    exporter.AllowCaptions = false;
    const QDate day(2024, 2, 29);
    for (const auto& [time, text] :
         {std::pair{QTime(13, 5, 7, 250), "13:05:07.25"}, std::pair{QTime(13, 5), "13:05:00"}}) {
        // 1899-12-30 is day zero of the date count, so a moment on it is a time without a day, and
        // the AT column shows the time alone. A fraction of 250 milliseconds is written as .25,
        // without its trailing zero, and a zero fraction is left out with its point.
        TMemoryDataSet data(fields, {{TTimestamp(day), TTimestamp(QDate(1899, 12, 30), time), TTimestamp(day, time)}});
        EXPECT_EQ(Run(exporter, data), Mark + "2024-02-29," + text + ",2024-02-29 " + text + "\r\n") << text;
    }
    // In a column of dates with times, midnight leaves the day alone, so WHEN reads the same as
    // DAY here. The NULL time between them is an empty field.
    TMemoryDataSet midnight(fields, {{TTimestamp(day), TValue(), TTimestamp(day, QTime(0, 0))}});
    EXPECT_EQ(Run(exporter, midnight), Mark + "2024-02-29,,2024-02-29\r\n");
    // Midnight in a column of times has the form of every other time of it.
    TMemoryDataSet times(fields, {{TValue(), TTimestamp(QDate(1899, 12, 30), QTime(0, 0)), TValue()},
                                  {TValue(), TTimestamp(QDate(1899, 12, 30), QTime(0, 0, 1)), TValue()}});
    EXPECT_EQ(Run(exporter, times), Mark + ",00:00:00,\r\n,00:00:01,\r\n");
}

TEST_F(TextFormats, LatexEscapesEverySignOfItsOwnAndAlignsNumbersRight)
{
    TZundel4LaTeX exporter;
    // The accents ^ and ~ get an empty group behind them, since without it they would be set over
    // the next character. The signs < and > and the backslash are written in math mode, each
    // between its own dollar signs. The line ends in the search make sure that the whole cell is
    // compared.
    for (const auto& [text, escaped] : {std::pair{"#$%&_{}", "\\#\\$\\%\\&\\_\\{\\}"}, std::pair{"^~", "\\^{}\\~{}"},
                                        std::pair{"<\\>", "$<$$\\backslash$$>$"}}) {
        TMemoryDataSet data({{"T"}}, {{QString(text)}});
        EXPECT_NE(Run(exporter, data).find("\r\n" + std::string(escaped) + "\r\n\\\\"), std::string::npos) << text;
    }
    TMemoryDataSet data({{"N", ftInteger}, {"T"}, {"F", ftFloat}}, {{1, "x", 1.5}});
    EXPECT_NE(Run(exporter, data).find("\\begin{tabular}{|r|l|r|}"), std::string::npos);
    // Without a code page of its own, the input is in that of the system.
    EXPECT_NE(Run(exporter, data).find(Format("\\usepackage[cp%d]{inputenc}", GetAnsiCodePage()).toStdString()),
              std::string::npos);
}

TEST_F(TextFormats, AnHtmlPageNamesTheUnicodeEncodingItIsWrittenIn)
{
    TZundel4HTML exporter;
    // A page has no byte-order mark: it says its encoding, little-endian where the unit has more than a byte.
    for (const auto& [encoding, name] : {std::pair{ExportEncoding::Utf8, "utf-8"},
                                         {ExportEncoding::Utf16, "utf-16-le"},
                                         {ExportEncoding::Utf32, "utf-32-le"}}) {
        exporter.Encoding = encoding;
        Run(exporter, People);
        // Python needs the byte order in the name, as no mark gives it, but the page names the
        // encoding without it. The expected name is therefore the first two parts in capitals:
        // utf-16-le becomes UTF-16, and utf-8 becomes UTF-8.
        EXPECT_EQ(
            Python(Format("import re\nprint(re.search('charset=([-\\\\w]+)', open('out', encoding='%s').read())[1])",
                          name)),
            QString(name).section('-', 0, 1).toUpper().toStdString());
    }
}

TEST_F(TextFormats, AnHtmlPageOfNoRowsStillHasItsHeadAndHeader)
{
    // With no record, nothing that is written together with the first row would appear. The head,
    // the title and the header line have to come out all the same, and the page must be closed.
    TMemoryDataSet empty{{{"N", ftInteger}}, {}};
    TZundel4HTML exporter;
    exporter.Title = "Nothing";
    exporter.Header = {"Top"};
    const std::string page = Run(exporter, empty);
    EXPECT_THAT(page, testing::StartsWith("<HTML>\r\n<HEAD>\r\n"));
    EXPECT_THAT(page, testing::HasSubstr("<Title>Nothing</Title>"));
    EXPECT_THAT(page, testing::HasSubstr("<BODY>\r\nTop\r\n"));
    EXPECT_THAT(page, testing::EndsWith("</HTML>\r\n"));
}

TEST_F(TextFormats, AScriptsTableGivesABinaryColumnTheSizeOfItsField)
{
    // The sizes 16 and 4 differ, so the search for BINARY(4) cannot be met by the end of
    // VARBINARY(16). Both come from the field definitions: the first value has just two bytes.
    TMemoryDataSet raw{{{"KEY", ftVarBytes, 16}, {"CODE", ftBytes, 4}},
                       {{QByteArray("\x01\x02", 2), QByteArray("abcd")}}};
    TZundel4SQL sql;
    sql.TableName = "T";
    sql.CreateTable = true;
    sql.CustomScriptType = qstMS;
    const std::string script = Run(sql, raw);
    EXPECT_NE(script.find("VARBINARY(16)"), std::string::npos) << script;
    EXPECT_NE(script.find("BINARY(4)"), std::string::npos) << script;
}

TEST_F(TextFormats, HtmlPagesHaveTheirNavigationAboveOrBelowOrBothAsAsked)
{
    const std::string navigation = R"(<Table Border="0" Cellpadding="4" Cellspacing="1">)";
    // All four combinations are tried, the last of them without any navigation.
    for (const auto& [top, bottom] : {std::pair{true, false}, {false, true}, {true, true}, {false, false}}) {
        TZundel4HTML exporter;
        exporter.MaxRecords = 10;
        exporter.Navigation.OnTop = top;
        exporter.Navigation.OnBottom = bottom;
        Run(exporter, Numbers, "report.html");
        const std::string page = Content("report02.html");
        // The second page begins with record 11, so its cell marks where the rows are. The first
        // navigation table must lie before it to count as the top one, and the last behind it to
        // count as the bottom one. With a single navigation both searches find the same place, and
        // a missing one is ruled out separately, because npos is greater than any position.
        const std::size_t rows = page.find(">11<"), first = page.find(navigation), last = page.rfind(navigation);
        ASSERT_NE(rows, std::string::npos) << page;
        EXPECT_EQ(first != std::string::npos && first < rows, top) << top << bottom;
        EXPECT_EQ(last != std::string::npos && last > rows, bottom) << top << bottom;
    }
}

} // namespace
} // namespace quillon
