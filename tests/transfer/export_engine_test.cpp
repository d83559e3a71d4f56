/*
 * Checks the export engine end to end: a test sets options on an engine, lets it write a real file
 * into a test folder, and compares the bytes, the messages or the option values with literal
 * expectations. One fixture holds the engine and a helper for CSV runs; a second one derives from
 * it and adds saving to a template file. The template tests save an engine or write the text by
 * hand, load the file and compare, often in a fresh engine so that nothing can survive by
 * accident. Two forms of template are covered, one rooted at the ExportOptions section and one
 * with sections such as GENERAL and XLS. Settings stay on the engine between runs within a test,
 * so the order of the statements matters.
 */
#include "exportlib/support/export_test.h"
#include "foundation/format_settings.h"
#include "foundation/ini_file.h"
#include "foundation/support/error_of.h"
#include "support/testing.h"
#include "transfer/export/export_engine.h"
#include "transfer/export/export_template_file.h"

#include <QDir>

#include <functional>
#include <regex>

namespace quillon {
namespace {

using enum TAllowedExport;
using test::ErrorOf;

// Fixture for the runs of the engine. It fixes the decimal, thousand and CSV separators, so that
// expected lines such as "1;..." do not depend on the regional settings of the machine.
class ExportEngine : public test::TExportTest {
protected:
    ExportEngine()
    {
        // The separators are set before each test body, and a test that wants the system's own
        // list separator must therefore use another engine or load it from a template.
        Engine.Formats.DecimalSeparator = u'.';
        Engine.Formats.ThousandSeparator = u',';
        Engine.ASCII.CSVComma = u';';
    }

    /// Runs a CSV export of the data and answers the file's lines, without the byte-order mark.
    QStringList RunCsv(TDataSet& data, const QString& name = "out.csv")
    {
        // Only the type, the file name and the data set are replaced here. Every other option
        // keeps what the test or an earlier run gave it, which tests use to change one setting
        // between two runs. The engine is handed the address of the caller's data, so the data
        // must live through Execute. An error from Execute passes straight to the caller, before
        // the file is read.
        Engine.ExportType = aeCSV;
        Engine.FileName = Path(name);
        Engine.DataSet = &data;
        Engine.Execute();
        QString text = QString::fromUtf8(ReadFileBytes(Path(name)));
        // With the mark left in, the first line would not equal its expected text, although both
        // would look alike in the failure message.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        // A file that ends in a line break yields one empty part at the end: "a\r\nb\r\n" splits
        // into "a", "b" and "". Just that one part is dropped, so blank lines inside the file
        // still count. An empty file also splits into one empty part, which keeps last() valid and
        // gives an empty list.
        QStringList lines = text.split("\r\n");
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    TExportEngine Engine;
};

// Uses no fixture, because the fixture's constructor already changes the separators and this test
// needs an engine that nobody has touched.
TEST(ExportEngineDefaults, ANewExportStartsWithTheDefaultsOfItsFormats)
{
    const TExportEngine engine;
    // The defaults are joined into a few strings, so that one comparison covers them and a failure
    // shows the neighbouring values as well. The flags go through %d and appear as 0 or 1.
    const QStringList settings{
        "sheet=" + engine.XLS.Options.SheetTitle,
        "footer=" + engine.XLS.Options.PageFooter,
        Format("access=%s %d", engine.Access.TableName, engine.Access.AutoCreateTable),
        Format("html=%s|%s|%s|%s|%d %d %d", engine.HTML.Title, engine.HTML.CSSFileName,
               engine.HTML.Navigation.IndexLinkTemplate, engine.HTML.HTMLOptions.TextFont.Name,
               engine.HTML.TableOptions.CellPadding, engine.HTML.TableOptions.CellSpacing,
               engine.HTML.TableOptions.Border),
        Format("text=%d %d %d %d %s", engine.ASCII.AutoCalcColWidth, engine.ASCII.TXTSpacing,
               engine.ASCII.CSVQuoteStrings, engine.ASCII.CSVQuoteCaptions, QString(engine.ASCII.CSVQuote)),
        Format("sql=%d %d %d %s|%s", engine.SQL.CreateTable, engine.SQL.CommitRecCount, engine.SQL.CommitAfterScript,
               engine.SQL.CommitStatement, QString(engine.SQL.StatementTerm)),
    };
    EXPECT_EQ(settings, (QStringList{"sheet=Sheet 1", "footer=Page &P of &N", "access=EXPORT_TABLE 1",
                                     "html=Export Data|Export.css|Page_|Arial|4 1 1", "text=1 1 1 1 \"",
                                     "sql=0 0 0 COMMIT WORK;|;"}));
    // The expected separator is asked of the system instead of being written out, since it differs
    // between regional settings.
    EXPECT_EQ(engine.ASCII.CSVComma, TFormatSettings::System().ListSeparator);
}

// Skipping comes before limiting: of the rows 1 to 5 the first is skipped, then two are exported,
// which leaves 2 and 3. Had the skipped row used up the limit, only 2 would remain.
TEST_F(ExportEngine, QueryTemplateSkipAndLimitShapeTheFile)
{
    TMemoryDataSet rows({{"N", ftInteger}}, Numbered(5));
    Engine.QueryText = "SELECT N FROM FIVE";
    Engine.UseQueryText = true;
    // The placeholder stands here in both cases of letters, and both are expected to be replaced
    // by the query.
    Engine.Header = QStringList{"{QUERY_TEXT} / {query_text}"};
    Engine.Options.SkipRecCount = 1;
    Engine.Options.ExportMode = TExportMode::exmNumber;
    Engine.Options.ExportRecCount = 2;
    int skipped = 0, exported = 0;
    // The handlers hold references to the two counters and stay attached for the second run, so
    // the counters have to be declared in the scope of the whole test. They are compared before
    // that run adds to them.
    Engine.OnSkippedRecord = [&](TZundel4&, int) { ++skipped; };
    Engine.OnExportedRecord = [&](TZundel4&, int) { ++exported; };
    EXPECT_EQ(RunCsv(rows), (QStringList{"SELECT N FROM FIVE / SELECT N FROM FIVE", "\"N\"", "2", "3"}));
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(exported, 2);

    // Without the query text the placeholder stays; a count without exmNumber does not limit.
    Engine.UseQueryText = false;
    // ExportRecCount is still 2 from the run above, yet all five rows are expected, which shows
    // that the mode decides whether the count is used.
    Engine.Options.ExportMode = TExportMode::exmAll;
    Engine.Options.SkipRecCount = 0;
    EXPECT_EQ(RunCsv(rows), (QStringList{"{QUERY_TEXT} / {query_text}", "\"N\"", "1", "2", "3", "4", "5"}));
}

// Each refusal is matched by its full message, so that a failure for another reason does not pass.
// The conditions are removed one at a time: no source, then a closed one, then a target folder
// that cannot be made.
TEST_F(ExportEngine, FailsLoudlyWhereItUsedToReturnSilently)
{
    TMemoryDataSet closed({{"N", ftInteger}});
    // The data set is closed by hand, since the test needs one that is assigned but not open.
    closed.Close();
    Engine.ExportType = aeCSV;
    Engine.FileName = Path("a.csv");
    EXPECT_EQ(ErrorOf([&] { Engine.Execute(); }), "Export source (DataSet) is not assigned");
    Engine.DataSet = &closed;
    EXPECT_EQ(ErrorOf([&] { Engine.Execute(); }), "Export source (DataSet) is closed");

    TMemoryDataSet rows({{"N", ftInteger}}, Numbered(1));
    Engine.DataSet = &rows;
    // A plain file takes the name that the path below needs for a folder. A folder cannot be made
    // beneath a file, so this forces the error without relying on access rights.
    WriteFileSafely(Path("file"), "x");
    Engine.FileName = Path("file/sub/a.csv");
    EXPECT_EQ(ErrorOf([&] { Engine.Execute(); }),
              Format("Directory '%s' not found and cannot be created", Path("file/sub")));
    EXPECT_FALSE(QFile::exists(Path("file/sub/a.csv")));

    // A missing folder is made.
    EXPECT_EQ(RunCsv(rows, "new/deeper/a.csv").size(), 2);

    // An empty source makes a file of captions only, unless empty tables are not to be exported.
    TMemoryDataSet none({{"N", ftInteger}});
    // The count of rows is zero and ExportEmpty has not been touched, so the default allows the
    // file with its one caption line.
    EXPECT_EQ(RunCsv(none, "empty.csv"), QStringList{"\"N\""});
    Engine.Options.ExportEmpty = false;
    // RunCsv sets the name none.csv and then Execute throws, so the helper never gets to read the
    // file. The check after it shows that the refusal leaves no file behind.
    EXPECT_EQ(ErrorOf([&] { RunCsv(none, "none.csv"); }), "Export source (DataSet) is empty");
    EXPECT_FALSE(QFile::exists(Path("none.csv")));
}

// MaxRecords alone must not split: 120 rows with a limit of 50 would fill three pages, but
// UseMultiFile was not set, so one file has to hold them all.
TEST_F(ExportEngine, HtmlWritesOneFileUnlessSplittingIsAskedForAndKeepsItsLimit)
{
    TMemoryDataSet rows({{"N", ftInteger}}, Numbered(120));
    Engine.ExportType = aeHTML;
    Engine.HTML.MaxRecords = 50;
    Engine.DataSet = &rows;
    Engine.FileName = Path("one.html");
    Engine.Execute();
    // The whole folder is listed without a name filter, so a stray page or a separate style sheet
    // would fail the test too.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"one.html"});
    // The limit is a setting of the user and has to survive a run that did not apply it, otherwise
    // a later split export would use a wrong page size.
    EXPECT_EQ(Engine.HTML.MaxRecords, 50);
    // The last row stands in the single file, so the limit did not cut the rows off either. The
    // pattern spans the end of the tag and the closing tag, which makes it match a whole cell.
    EXPECT_NE(Content("one.html").find(">120</td>"), std::string::npos);
    // The wizard's table: a border, and room in and between the cells.
    EXPECT_NE(Content("one.html").find(R"(<Table Border="1" Cellpadding="4" Cellspacing="1">)"), std::string::npos)
        << Content("one.html");
}

TEST_F(ExportEngine, ColumnSettingsAndCaptionsReachTheWriterOfEachType)
{
    // Widths and alignments go to every writer that has them; the caption switch to whichever writes.
    Engine.FieldWidths = QStringList{"NAME=9"};
    // Width and alignment both name the same field. For the text "B;C" of three characters in a
    // column of nine, centring leaves six spaces, three on each side, which is what the plain text
    // case looks for.
    Engine.FieldAligns = QStringList{"NAME=Center"};
    // Pairs a type with a regular expression. The RTF pattern expects characters as numbers: 66,
    // 59 and 67 are the codes of B, the semicolon and C, behind the mark \qc for a centred
    // paragraph.
    struct Case {
        TAllowedExport Type;
        const char* Pattern;
    };
    for (const auto& [type, pattern] :
         {Case{aeHTML, R"(align=Center>B;C</td>)"}, Case{aeRTF, R"(\\qc\{[^{}]*\\u66\?\\u59\?\\u67\?\}\\cell)"},
          Case{aeTXT, R"(   B;C   \r\n)"}}) {
        // The type is set first, because GetFileExtension answers for the current type and the
        // file name is built from it.
        Engine.ExportType = type;
        Engine.DataSet = &People;
        const QString name = "aligned." + Engine.GetFileExtension();
        Engine.FileName = Path(name);
        Engine.Execute();
        EXPECT_TRUE(std::regex_search(Content(name), std::regex(pattern))) << EnumName(type) << "\n" << Content(name);
    }

    // A PDF is compressed: what it was given is what it draws.
    Engine.ExportType = aePDF;
    Engine.FileName = Path("aligned.pdf");
    Engine.Execute();
    // The lists are compared with the PDF writer's own copy after the run, as the text cannot be
    // searched in the file.
    EXPECT_EQ(Engine.PDF.ColumnsAlign, Engine.FieldAligns);
    EXPECT_EQ(Engine.PDF.ColumnsWidth, Engine.FieldWidths);

    // Both lists are emptied before the caption switch is tested, so that the CSV lines below
    // depend on the switch alone.
    Engine.FieldWidths = QStringList{};
    Engine.FieldAligns = QStringList{};
    Engine.Options.AllowCaptions = false;
    // Text is quoted and a quote inside it is doubled, so Ann "A" becomes "Ann ""A""". The
    // semicolon in B;C is the separator itself, and the quotes keep it within one value. The
    // numbers stay bare.
    EXPECT_EQ(RunCsv(People), (QStringList{"1;\"Ann \"\"A\"\"\"", "2;\"B;C\""}));
    Engine.Options.AllowCaptions = true;
    EXPECT_EQ(RunCsv(People).first(), "\"ID\";\"NAME\"");
}

// Measuring column widths needs a full pass before the one that writes. The number of passes is
// found by counting how often the data set arrives at its first record.
TEST_F(ExportEngine, OnlyFixedWidthTextReadsTheRowsTwiceToMeasureThem)
{
    int starts = 0;
    // The comparison adds 1 on record 1 and 0 elsewhere. The handler stays subscribed through both
    // runs and refers to the local counter, which is why the loop sets it back to 0 and does not
    // declare a new one.
    People.AfterScroll.Subscribe([&](TDataSet& data) { starts += data.RecNo() == 1; });
    Engine.ASCII.AutoCalcColWidth = true;
    // Automatic width is switched on for both types, so the single pass of the CSV shows that the
    // engine does not measure where no fixed width is needed.
    for (const auto& [type, passes] : {std::pair{aeCSV, 1}, {aeTXT, 2}}) {
        starts = 0;
        Engine.ExportType = type;
        Engine.DataSet = &People;
        Engine.FileName = Path("measured." + Engine.GetFileExtension());
        Engine.Execute();
        EXPECT_EQ(starts, passes) << EnumName(type);
        // The option is checked after the CSV run as well: leaving out the measuring must not
        // switch the user's setting off.
        EXPECT_TRUE(Engine.ASCII.AutoCalcColWidth) << "the page's option stays";
    }
}

TEST_F(ExportEngine, WordTypeWritesAnRtfDocument)
{
    Engine.ExportType = aeDOC;
    Engine.DataSet = &People;
    Engine.FileName = Path("out.doc");
    Engine.Execute();
    // The first five characters are the brace, the backslash and "rtf", the opening of every RTF
    // document. The extension stays doc although the content is RTF.
    EXPECT_EQ(Content("out.doc").substr(0, 5), "{\\rtf");
    EXPECT_EQ(Engine.GetFileExtension(), "doc");
}

// The types differ only in the form that one shared writer gives them, so the test compares the
// address of the writer first and then the opening characters of each file.
TEST_F(ExportEngine, TheTextTypesShareTheTextWriterAndEachWritesItsOwnForm)
{
    for (const auto& [type, start] : {std::pair{aeDIF, "TABLE"}, {aeSYLK, "ID;"}, {aeCSV, "\"ID\";"}}) {
        Engine.ExportType = type;
        EXPECT_EQ(Engine.GetExportWriter(), &Engine.ASCII);
        const QString name = "out." + Engine.GetFileExtension();
        Engine.DataSet = &People;
        Engine.FileName = Path(name);
        Engine.Execute();
        // The byte-order mark is taken out before the comparison, so the check holds for a type
        // that writes one and for a type that does not.
        EXPECT_TRUE(QString::fromStdString(Content(name)).remove(QChar(0xFEFF)).startsWith(start)) << Content(name);
    }
    Engine.ExportType = aeODT;
    EXPECT_EQ(Engine.GetExportWriter(), &Engine.ODT);
    EXPECT_FALSE(Engine.UsesDataFormats());
}

// Fills options on many pages with values that a new engine does not have, assigns the engine to a
// new one and reads them back. An option that Assign forgets keeps its default in the copy and
// fails its line. A new option of a page belongs in both halves of this test.
TEST_F(ExportEngine, AWorkersCopyCarriesEveryOptionOfThePages)
{
    Engine.ExportType = aeXLS;
    Engine.FieldCaptions = QStringList{"NAME=Who"};
    Engine.FieldWidths = QStringList{"NAME=20"};
    Engine.XLS.Options.SheetTitle = "Staff";
    TxlsFieldFormat bold;
    bold.FieldName = "NAME";
    bold.Font.Style = {TxlsFontStyle::xfsBold};
    bold.Aggregate = TxlsAggregate::aggCount;
    Engine.XLS.FieldFormats = {bold};
    Engine.XLS.StripStyles = {TxlsFormat{}, TxlsFormat{}};
    Engine.RTF.Options.StripStyles = {TrtfStyle{}};
    Engine.PDF.Options.PageOptions.SetPageFormat(TZundelPageFormat::pfLetter);
    Engine.Xlsx.XlsxOptions.StripStylesList = {TXlsxCellStyle{}};
    Engine.HTMLOptions.UseMultiFile = true;
    Engine.SQL.TableName = "T";
    Engine.QueryText = "SELECT 1 FROM DUAL";
    Engine.Access.TableName = "STAFF";
    // The flag is set to the opposite of whatever a new engine has. A fixed true or false would
    // prove nothing if it happened to equal the default, since the copy would then agree without
    // being assigned.
    Engine.Access.AutoCreateTable = !TExportEngine().Access.AutoCreateTable;
    Engine.HTML.Title = "People";
    Engine.HTML.Navigation.NextLinkTitle = "Onward";
    Engine.XLS.Hyperlinks.Add().Title = "Home";
    Engine.XLS.Notes.Add();
    Engine.XLS.MergedCells.Add();
    Engine.ASCII.TXTSpacing = 3;
    Engine.DBF.ExportTimeAsStr = !TExportEngine().DBF.ExportTimeAsStr;
    Engine.HTML.OverwriteCSSFile = !TExportEngine().HTML.OverwriteCSSFile;

    // The copy is built with its own defaults before Assign, so the values found below can only
    // have come from the source.
    TExportEngine copy;
    copy.Assign(Engine);
    EXPECT_EQ(copy.ASCII.TXTSpacing, 3);
    EXPECT_EQ(copy.DBF.ExportTimeAsStr, Engine.DBF.ExportTimeAsStr);
    EXPECT_EQ(copy.HTML.OverwriteCSSFile, Engine.HTML.OverwriteCSSFile);
    EXPECT_EQ(copy.Access.TableName, "STAFF");
    EXPECT_EQ(copy.Access.AutoCreateTable, Engine.Access.AutoCreateTable);
    EXPECT_EQ(copy.HTML.Title, "People");
    EXPECT_EQ(copy.HTML.Navigation.NextLinkTitle, "Onward");
    // The counts are asserted where an item is read next, because going on with an empty list
    // would index past its end.
    ASSERT_EQ(copy.XLS.Hyperlinks.Count(), 1);
    EXPECT_EQ(copy.XLS.Hyperlinks[0].Title, "Home");
    EXPECT_EQ(copy.XLS.Notes.Count(), 1);
    EXPECT_EQ(copy.XLS.MergedCells.Count(), 1);
    EXPECT_EQ(copy.FieldCaptions.Get(), QStringList{"NAME=Who"});
    EXPECT_EQ(copy.FieldWidths.Get(), QStringList{"NAME=20"});
    EXPECT_EQ(copy.XLS.Options.SheetTitle, "Staff");
    ASSERT_EQ(copy.XLS.FieldFormats.size(), 1);
    EXPECT_EQ(copy.XLS.FieldFormats[0].Aggregate, TxlsAggregate::aggCount);
    EXPECT_TRUE(copy.XLS.FieldFormats[0].Font.Style.Contains(TxlsFontStyle::xfsBold));
    EXPECT_EQ(copy.XLS.StripStyles.size(), 2);
    EXPECT_EQ(copy.RTF.Options.StripStyles.size(), 1);
    EXPECT_EQ(copy.PDF.Options.PageOptions.PageFormat(), TZundelPageFormat::pfLetter);
    EXPECT_EQ(copy.Xlsx.XlsxOptions.StripStylesList.size(), 1);
    EXPECT_TRUE(copy.HTMLOptions.UseMultiFile);
    EXPECT_EQ(copy.SQL.TableName, "T");
    EXPECT_EQ(copy.QueryText, "SELECT 1 FROM DUAL");
    // This separator was set by the fixture's constructor, not in this test.
    EXPECT_EQ(copy.ASCII.CSVComma, u';');
}

// Templates.

class ExportTemplate : public ExportEngine {
protected:
    // Saves the engine and reads the file back for inspection. The file stays in the folder
    // afterwards, and tests rely on that by loading "t.exp" themselves; some call this only for
    // the file and ignore the result. A second call with the same name writes over the first.
    TIniFile Saved(const QString& name = "t.exp")
    {
        SaveExportTemplate(Engine, Path(name));
        return TIniFile(Path(name));
    }
};

TEST_F(ExportTemplate, HoldsOnlyTheOptionsOfItsFormat)
{
    Engine.ExportType = aeCSV;
    TIniFile csv = Saved();
    EXPECT_EQ(csv.ReadString("ExportOptions", "ExportType"), "aeCSV");
    // A separator is stored as the number of its character, here 59 for the semicolon. A bare
    // semicolon would be hard to tell from the start of a comment in an ini file.
    EXPECT_EQ(csv.ReadString("ExportOptions\\ASCIIOptions", "CSVComma"), "59");
    EXPECT_EQ(csv.ReadString("ExportOptions\\Options", "ExportMode"), "exmFetched");
    EXPECT_EQ(csv.ReadString("ExportOptions\\Options", "ExportEmpty"), "True");
    // The key is expected although no header was set, so that a load can tell an empty header from
    // one that was not saved.
    EXPECT_TRUE(csv.ValueExists("ExportOptions", "Header"));
    for (const char* absent : {"ExportOptions\\PDFOptions", "ExportOptions\\HTMLOptions", "ExportOptions\\XLSOptions"})
        EXPECT_FALSE(csv.SectionExists(absent)) << absent;

    Engine.ExportType = aeHTML;
    // This is the same file that held the CSV template a moment ago. That its ASCII section is
    // gone also shows that saving replaces the old content and does not merge into it.
    TIniFile html = Saved();
    EXPECT_TRUE(html.SectionExists("ExportOptions\\HTMLOptions\\TableOptions"));
    EXPECT_FALSE(html.SectionExists("ExportOptions\\PDFOptions"));
    EXPECT_FALSE(html.SectionExists("ExportOptions\\ASCIIOptions"));

    Engine.ExportType = aePDF;
    TIniFile pdf = Saved();
    EXPECT_TRUE(pdf.SectionExists("ExportOptions\\PDFOptions\\DataFont"));
    EXPECT_FALSE(pdf.SectionExists("ExportOptions\\HTMLOptions"));

    // A Word document is written by the RTF writer, and its template keeps that writer's options.
    Engine.ExportType = aeDOC;
    EXPECT_TRUE(Saved().SectionExists("ExportOptions\\RTFOptions"));
}

// The order of the sections is part of the form, so positions are compared and not mere presence.
// The lists with an item get sections for it, numbered from Item0.
TEST_F(ExportTemplate, HoldsItsSectionsInTheOrderOfTheEngineAndNoEmptyOnes)
{
    Engine.ExportType = aeXLS;
    TxlsFieldFormat format;
    format.FieldName = "ID";
    // One item in each of two lists makes their sections appear, while the lists left empty serve
    // for the opposite check further down.
    Engine.XLS.FieldFormats = {format};
    Engine.XLS.StripStyles = {TxlsFormat{}};
    const QStringList sections = Saved().Sections();
    // Answers the position of a section below the root, with the empty name standing for the root
    // itself, and -1 for a section that is absent.
    const auto at = [&](const char* section) { return sections.indexOf(QString("ExportOptions") + section); };
    EXPECT_EQ(at(""), 0);
    EXPECT_EQ(at("\\Options"), 1);
    EXPECT_EQ(at("\\Formats"), 2);
    EXPECT_EQ(at("\\XLSOptions"), 3);
    EXPECT_LT(at("\\XLSOptions\\NoteFormat"), at("\\XLSStripStyles"));
    EXPECT_LT(at("\\XLSStripStyles\\Item0"), at("\\XLSFieldFormats"));
    // Empty lists have no section; loading a template without one empties the list.
    for (const char* empty : {"\\XLSHyperlinks", "\\XLSNotes", "\\XLSCharts", "\\XLSCells", "\\XLSMergedCells"})
        EXPECT_EQ(at(empty), -1) << empty;
    TExportEngine loaded;
    // A cell is added beforehand, so that the count of 0 after the load shows the list was emptied
    // and not just left alone.
    loaded.XLS.Cells.Add();
    LoadExportTemplate(loaded, Path("t.exp"));
    EXPECT_EQ(loaded.XLS.Cells.Count(), 0);
    EXPECT_EQ(loaded.XLS.StripStyles.size(), 1);

    Engine.ExportType = aeRTF;
    Engine.RTF.Options.StripStyles = {TrtfStyle{}};
    const QStringList rtf = Saved().Sections();
    // The strip styles of RTF lie between two of the single styles and not at the end, as the
    // three comparisons below state.
    const auto in = [&](const char* section) { return rtf.indexOf(QString("ExportOptions\\RTFOptions\\") + section); };
    EXPECT_LT(in("DataStyle"), in("StripStyles"));
    EXPECT_LT(in("StripStyles\\Item0"), in("HeaderStyle"));
    EXPECT_LT(in("HeaderStyle"), in("FooterStyle"));
}

TEST_F(ExportTemplate, RestoresWhatItHolds)
{
    Engine.ExportType = aeXLS;
    Engine.ExportedFields = QStringList{"NAME", "ID"};
    // An empty header is saved on purpose and loaded over an engine that has "old", which shows
    // that an empty list replaces a filled one.
    Engine.Header = QStringList{};
    // The line holds a comma and quotes, which could be taken for separators in a stored list, and
    // the second line is empty and could be lost at the end. Both lines must come back exactly.
    Engine.Footer = QStringList{"a, \"b\"", ""};
    Engine.Options.ExportMode = TExportMode::exmNumber;
    Engine.Options.ExportRecCount = 7;
    Engine.Formats.DateFormat = "dd-mm-yyyy";
    Engine.Formats.DecimalSeparator = u'.';
    Engine.XLS.StripType = TxlsStripType::ssRow;
    Engine.XLS.Options.SheetTitle = "Staff";
    // The three formats get one value each, in a different property, so a load that mixed up the
    // formats would miss at least one of them.
    Engine.XLS.Options.CaptionsFormat.Fill.Background = TxlsColor::clrRed;
    Engine.XLS.Options.HyperlinkFormat.Font.Size = 13;
    Engine.XLS.Options.NoteFormat.Transparency = 40;
    TxlsFieldFormat format;
    format.FieldName = "ID";
    format.Aggregate = TxlsAggregate::aggSum;
    Engine.XLS.FieldFormats = {format};
    Saved();

    TExportEngine loaded;
    loaded.Header = QStringList{"old"};
    LoadExportTemplate(loaded, Path("t.exp"));
    EXPECT_EQ(loaded.ExportType.Get(), aeXLS);
    EXPECT_EQ(loaded.ExportedFields.Get(), (QStringList{"NAME", "ID"}));
    EXPECT_TRUE(loaded.Header->isEmpty());
    EXPECT_EQ(loaded.Footer.Get(), (QStringList{"a, \"b\"", ""}));
    EXPECT_EQ(loaded.Options.ExportMode.Get(), TExportMode::exmNumber);
    EXPECT_EQ(loaded.Options.ExportRecCount.Get(), 7);
    EXPECT_EQ(loaded.Formats.DateFormat.Get(), "dd-mm-yyyy");
    EXPECT_EQ(loaded.Formats.DecimalSeparator.Get(), u'.');
    EXPECT_EQ(loaded.XLS.StripType, TxlsStripType::ssRow);
    EXPECT_EQ(loaded.XLS.Options.SheetTitle, "Staff");
    EXPECT_EQ(loaded.XLS.Options.CaptionsFormat.Fill.Background, TxlsColor::clrRed);
    EXPECT_EQ(loaded.XLS.Options.HyperlinkFormat.Font.Size, 13);
    EXPECT_EQ(loaded.XLS.Options.NoteFormat.Transparency, 40);
    ASSERT_EQ(loaded.XLS.FieldFormats.size(), 1);
    EXPECT_EQ(loaded.XLS.FieldFormats[0].FieldName, "ID");
    EXPECT_EQ(loaded.XLS.FieldFormats[0].Aggregate, TxlsAggregate::aggSum);
}

TEST_F(ExportTemplate, RestoresEachColourOfAnHtmlPageAndItsTableAsItsOwn)
{
    Engine.ExportType = aeHTML;
    THTMLOptions& page = Engine.HTML.HTMLOptions;
    TTableOptions& table = Engine.HTML.TableOptions;
    // The pointers stand in the same order as those in the restored array below, since the two are
    // compared by index. A colour added to one array must go to the same place in the other.
    TColor* const colours[] = {&page.BackgroundColor, &page.LinkColor,          &page.VLinkColor,
                               &page.ALinkColor,      &table.HeadersRowBgColor, &table.HeadersRowFontColor,
                               &table.TableBgColor,   &table.TableFontColor,    &table.OddRowBgColor,
                               &table.BorderColor};
    // Gives every colour a value of its own: the first is 0x102030 + 0x010101 = 0x112131, the
    // tenth 0x1A2A3A. Two colours swapped or saved under one key would therefore show. Red, green
    // and blue differ as well, so exchanged channels show too.
    for (int i = 0; TColor * colour : colours)
        *colour = TColor::FromQColor(QColor(0x102030 + 0x010101 * ++i));
    table.Border = 3;
    table.CellPadding = 7;
    table.CellSpacing = 5;
    Saved();

    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("t.exp"));
    const THTMLOptions& loadedPage = loaded.HTML.HTMLOptions;
    const TTableOptions& loadedTable = loaded.HTML.TableOptions;
    const TColor* const restored[] = {&loadedPage.BackgroundColor,    &loadedPage.LinkColor,
                                      &loadedPage.VLinkColor,         &loadedPage.ALinkColor,
                                      &loadedTable.HeadersRowBgColor, &loadedTable.HeadersRowFontColor,
                                      &loadedTable.TableBgColor,      &loadedTable.TableFontColor,
                                      &loadedTable.OddRowBgColor,     &loadedTable.BorderColor};
    for (size_t i = 0; i < std::size(colours); ++i)
        EXPECT_EQ(*restored[i], *colours[i]) << i;
    EXPECT_EQ(loadedTable.Border, 3);
    EXPECT_EQ(loadedTable.CellPadding, 7);
    EXPECT_EQ(loadedTable.CellSpacing, 5);
}

TEST_F(ExportTemplate, RestoresThePdfPageAsItWasSet)
{
    // A size of the user's own on a turned page or not, and four margins that differ from each other.
    Engine.ExportType = aePDF;
    // Both orientations are run because a turned page could come back with its width and height
    // exchanged.
    for (const TZundelPageOrientation orientation :
         {TZundelPageOrientation::poPortrait, TZundelPageOrientation::poLandscape}) {
        TZundelPDFPageOptions& page = Engine.PDF.Options.PageOptions;
        // The orientation is set before the size, and the result is compared with what the page
        // itself reports, so the test does not assume how the two affect each other.
        page.SetOrientation(orientation);
        page.SetSize({500, 700});
        // With four different margins, a load that exchanged two sides could not pass; equal ones
        // would hide it.
        page.Margins = {11, 22, 33, 44};
        Saved();
        TExportEngine loaded;
        LoadExportTemplate(loaded, Path("t.exp"));
        const TZundelPDFPageOptions& restored = loaded.PDF.Options.PageOptions;
        EXPECT_EQ(restored.PageFormat(), TZundelPageFormat::pfUser);
        EXPECT_EQ(restored.Orientation(), orientation);
        EXPECT_EQ(restored.Size(), page.Size());
        EXPECT_EQ(restored.Margins, QMargins(11, 22, 33, 44));
    }
    // A standard size comes back as that size, by its name.
    TZundelPDFPageOptions& page = Engine.PDF.Options.PageOptions;
    page.SetPageFormat(TZundelPageFormat::pfA5);
    // The page is turned after the format was chosen. The restored format must still be A5, and
    // the size must match that of the turned page, not of an upright one.
    page.SetOrientation(TZundelPageOrientation::poLandscape);
    Saved();
    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("t.exp"));
    EXPECT_EQ(loaded.PDF.Options.PageOptions.PageFormat(), TZundelPageFormat::pfA5);
    EXPECT_EQ(loaded.PDF.Options.PageOptions.Size(), page.Size());
}

TEST_F(ExportTemplate, RestoresEachOfThePdfFontsAsItsOwn)
{
    Engine.ExportType = aePDF;
    TPDFOptions& options = Engine.PDF.Options;
    TPDFFont* const fonts[] = {&options.HeaderFont, &options.CaptionFont, &options.DataFont, &options.FooterFont};
    for (int i = 0; i < 4; ++i) {
        // The values are shifted by the index, so the four fonts differ in each number: the base
        // fonts are 1 to 4, the sizes 7 to 10 and the colours 0x10 to 0x40. A font restored from
        // its neighbour's section is caught by any of them.
        fonts[i]->BaseFont = TPDFFontName(i + 1);
        fonts[i]->FontSize = 7 + i;
        fonts[i]->FontColor = TColor(0x10 * (i + 1));
        fonts[i]->FontEncoding = TPDFFontEncoding(i);
        // Every other one is a font of the user's own, which a default font must not replace.
        fonts[i]->UseUserFont = i % 2 == 1;
        // The name is set for all four, also where UseUserFont is false, and must come back there
        // too. Turning the flag off does not discard the name.
        fonts[i]->UserFont.Name = QString("Font %1").arg(i);
    }
    Saved();
    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("t.exp"));
    const TPDFOptions& restored = loaded.PDF.Options;
    const TPDFFont* const back[] = {&restored.HeaderFont, &restored.CaptionFont, &restored.DataFont,
                                    &restored.FooterFont};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::tuple(int(back[i]->BaseFont), back[i]->FontSize, back[i]->FontColor),
                  std::tuple(i + 1, 7 + i, TColor(0x10 * (i + 1))))
            << i;
        // The flag is expected for the fonts 1 and 3, the caption and the footer.
        EXPECT_EQ(std::tuple(int(back[i]->FontEncoding), back[i]->UseUserFont, back[i]->UserFont.Name),
                  std::tuple(i, i % 2 == 1, QString("Font %1").arg(i)))
            << i;
    }
}

// Follows the items through three steps on one chain of engines: from the template into a new
// engine, from there by Assign into a copy, and at last out again through a template of another
// format.
TEST_F(ExportTemplate, KeepsTheItemsOfTheSheet)
{
    Engine.ExportType = aeXLS;
    TxlsHyperlink& link = Engine.XLS.Hyperlinks.Add();
    link.Title = "Home";
    link.Target = "https://example.org";
    Engine.XLS.Notes.Add().Lines = QStringList{"Look here"};
    TxlsMergedCells& merged = Engine.XLS.MergedCells.Add();
    merged.FirstCol = 1;
    merged.LastCol = 3;
    Saved();

    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("t.exp"));
    ASSERT_EQ(loaded.XLS.Hyperlinks.Count(), 1);
    EXPECT_EQ(loaded.XLS.Hyperlinks[0].Target, "https://example.org");
    ASSERT_EQ(loaded.XLS.Notes.Count(), 1);
    EXPECT_EQ(loaded.XLS.Notes[0].Lines, QStringList{"Look here"});
    ASSERT_EQ(loaded.XLS.MergedCells.Count(), 1);
    EXPECT_EQ(loaded.XLS.MergedCells[0].LastCol, 3);

    // And a worker's copy has them.
    TExportEngine copy;
    // The copy is made from the loaded engine and not from the one that was saved, so items that
    // came out of a file are shown to be copied like those added by hand.
    copy.Assign(loaded);
    EXPECT_EQ(copy.XLS.Hyperlinks.Count(), 1);
    EXPECT_EQ(copy.XLS.Notes.Count(), 1);
    EXPECT_EQ(copy.XLS.MergedCells.Count(), 1);

    // Another format's template holds no hyperlinks, so that loading it empties them.
    Engine.ExportType = aeCSV;
    // Saved writes the CSV template over t.exp here, and the load after it depends on that. The
    // loaded engine still has its hyperlink at this point.
    EXPECT_FALSE(Saved().SectionExists("ExportOptions\\XLSHyperlinks"));
    LoadExportTemplate(loaded, Path("t.exp"));
    EXPECT_EQ(loaded.XLS.Hyperlinks.Count(), 0);
}

TEST_F(ExportTemplate, ReadsTheSectionedForm)
{
    // In this form the type is a number, 7 for CSV. The lists take the values in the order of the
    // lines and ignore the keys: b=NAME stands before a=ID, so NAME comes first although sorting
    // by key would turn them round. Comma=#9 names a character by its code, here the tab.
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=7\r\nFileName=x.csv\r\nExportRecCount=3\r\n"
                                   "[FORMATS]\r\nInteger=0000\r\n"
                                   "[FIELDS]\r\nb=NAME\r\na=ID\r\n"
                                   "[HEADER]\r\nz=first\r\n"
                                   "[CSV]\r\nComma=#9\r\nQuote=;;\r\nQuoteStrings=0\r\n");
    // Kept from before the load, because the file has no key for the currency. The check below
    // expects a missing format to leave the engine's value alone.
    const QString currency = Engine.Formats.CurrencyFormat;
    LoadExportTemplate(Engine, Path("s.exp"));
    EXPECT_EQ(Engine.ExportType.Get(), aeCSV);
    EXPECT_EQ(Engine.FileName.Get(), "x.csv");
    EXPECT_EQ(Engine.ExportedFields.Get(), (QStringList{"NAME", "ID"}));
    EXPECT_EQ(Engine.Header.Get(), QStringList{"first"});
    EXPECT_EQ(Engine.Formats.IntegerFormat.Get(), "0000");
    EXPECT_EQ(Engine.Formats.CurrencyFormat.Get(), currency);
    EXPECT_EQ(Engine.Options.ExportRecCount.Get(), 3);
    // The count limits nothing, since the form has no mode.
    EXPECT_EQ(Engine.Options.ExportMode.Get(), TExportMode::exmFetched);
    EXPECT_EQ(Engine.ASCII.CSVComma, u'\t');
    // The text ";;" results in the null character, so the engine has no quote character after this
    // load.
    EXPECT_EQ(Engine.ASCII.CSVQuote, QChar());
    EXPECT_FALSE(Engine.ASCII.CSVQuoteStrings);
}

TEST_F(ExportTemplate, ASectionedCsvWithoutItsKeysQuotesWithTheDoubleQuoteAndSeparatesWithTheListSeparator)
{
    // The four options start with values other than the expected ones. The CSV section is there
    // but empty, and its missing keys must overwrite these values, unlike a missing key of the
    // formats, which leaves the old value in place.
    Engine.ASCII.CSVQuote = u'|';
    Engine.ASCII.CSVComma = u'|';
    Engine.ASCII.CSVQuoteStrings = false;
    Engine.ASCII.CSVQuoteCaptions = false;
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=7\r\n[CSV]\r\n");
    LoadExportTemplate(Engine, Path("s.exp"));
    EXPECT_EQ(Engine.ASCII.CSVQuote, u'"');
    // The file's default is the system's list separator, not the semicolon that the fixture had
    // set.
    EXPECT_EQ(Engine.ASCII.CSVComma, TFormatSettings::System().ListSeparator);
    EXPECT_TRUE(Engine.ASCII.CSVQuoteStrings);
    EXPECT_TRUE(Engine.ASCII.CSVQuoteCaptions);
}

TEST_F(ExportTemplate, KeepsTheHtmlTagAttributesInBothForms)
{
    Engine.ExportType = aeHTML;
    // Quotes and equals signs are part of these attributes, and the ini file uses the latter
    // between key and value, so they are the characters most easily damaged on the way.
    Engine.HTML.HTMLOptions.AdvancedAttributes = QStringList{"onload=\"start()\"", "lang=en"};
    Engine.HTML.TableOptions.AdvancedAttributes = "summary=\"staff\"";
    Saved();
    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("t.exp"));
    EXPECT_EQ(loaded.HTML.HTMLOptions.AdvancedAttributes, (QStringList{"onload=\"start()\"", "lang=en"}));
    EXPECT_EQ(loaded.HTML.TableOptions.AdvancedAttributes, "summary=\"staff\"");

    // Only the first equals sign of a line divides it: BodyAdvanced=lang=en gives the key
    // BodyAdvanced and the value "lang=en". The percent sign in the table's value has to pass
    // unchanged too.
    WriteFileSafely(Path("s.exp"),
                    "[GENERAL]\r\nExportType=4\r\n[HTML]\r\nBodyAdvanced=lang=en\r\nTableAdvanced=width=100%\r\n");
    TExportEngine sectioned;
    LoadExportTemplate(sectioned, Path("s.exp"));
    EXPECT_EQ(sectioned.HTML.HTMLOptions.AdvancedAttributes, QStringList{"lang=en"});
    EXPECT_EQ(sectioned.HTML.TableOptions.AdvancedAttributes, "width=100%");
}

// Starts with two strip styles and loads a file with one, so the count of 1 shows that the list is
// rebuilt and not added to. The strip type 5 is outside its range and leaves ssCol as it was,
// while the title from the same section is still read.
TEST_F(ExportTemplate, SectionedXlsResetsItsListsAndIgnoresAStripTypeOutOfRange)
{
    Engine.XLS.StripType = TxlsStripType::ssCol;
    Engine.XLS.StripStyles = {TxlsFormat{}, TxlsFormat{}};
    TxlsFieldFormat format;
    format.FieldName = "NAME";
    Engine.XLS.FieldFormats = {format};
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=0\r\n[XLS]\r\nStripType=5\r\nSheetTitle=S\r\n"
                                   "[xls_field_name]\r\nFontSize=14\r\n[XLS_STYLE_2]\r\nFontSize=9\r\n");
    LoadExportTemplate(Engine, Path("s.exp"));
    EXPECT_EQ(Engine.XLS.StripType, TxlsStripType::ssCol);
    EXPECT_EQ(Engine.XLS.Options.SheetTitle, "S");
    // The field's section is written in small letters and is found nevertheless.
    EXPECT_EQ(Engine.XLS.FieldFormats[0].Font.Size, 14);
    // The number in XLS_STYLE_2 is not a position: with no other style in the file, its format
    // becomes the first and only item.
    ASSERT_EQ(Engine.XLS.StripStyles.size(), 1);
    EXPECT_EQ(Engine.XLS.StripStyles[0].Font.Size, 9);
}

// Goes through the limits of each numbered option: the lowest and highest values are taken, the
// next one beyond is not. What then happens differs by option. A type outside 0 to 17 becomes 0,
// although the engine held CSV, whereas strip type, orientation and page units keep the value they
// had.
TEST_F(ExportTemplate, SectionedNumbersTakeEveryValueOfTheirRangeAndLeaveTheRestAlone)
{
    // Each case starts from an engine whose values differ from what the file asks for.
    struct Case {
        // File is the whole text of the template, Read turns the options of interest into text,
        // and Expected is that text after the load.
        const char* File;
        std::function<QString(const TExportEngine&)> Read;
        const char* Expected;
        // The start value can be chosen per case, because a file that asks for orientation 1
        // proves nothing on a page that already has it. Those cases start from portrait; the
        // others start from landscape.
        TZundelPageOrientation Orientation = TZundelPageOrientation::poLandscape;
    };
    // As the numbers that the file holds.
    const auto n = [](auto value) { return QString::number(static_cast<int>(value)); };
    const auto type = [n](const TExportEngine& e) { return n(*e.ExportType); };
    const auto xlsStrip = [n](const TExportEngine& e) { return n(e.XLS.StripType); };
    // Strip type and orientation are joined with a space, so "1 1" means that both kept their
    // start values.
    const auto rtf = [n](const TExportEngine& e) {
        return n(e.RTF.Options.StripType) + " " + n(e.RTF.Options.PageOrientation);
    };
    // Format, units and width are read together. With format 8 the width of 400 comes from the
    // file; with the refused format 9 the page stays Letter, whose width is 612 points, and the
    // units stay 1.
    const auto pdf = [n](const TExportEngine& e) {
        const TZundelPDFPageOptions& page = e.PDF.Options.PageOptions;
        return n(page.PageFormat()) + " " + n(page.Units) + " " + n(page.Size().width());
    };
    // The text cases cover the type first, then the strip type of the sheet, then RTF and PDF. One
    // of them has type 2 with an RTF section and expects it to be read just as for type 3.
    const Case cases[] = {
        {"[GENERAL]\r\nExportType=17\r\n", type, "17"},
        {"[GENERAL]\r\nExportType=18\r\n", type, "0"},
        {"[GENERAL]\r\nExportType=-1\r\n", type, "0"},
        {"[GENERAL]\r\nExportType=0\r\n[XLS]\r\nStripType=0\r\n", xlsStrip, "0"},
        {"[GENERAL]\r\nExportType=0\r\n[XLS]\r\nStripType=2\r\n", xlsStrip, "2"},
        {"[GENERAL]\r\nExportType=0\r\n[XLS]\r\nStripType=3\r\n", xlsStrip, "1"},
        {"[GENERAL]\r\nExportType=3\r\n[RTF]\r\nStripType=2\r\nPageOrientation=1\r\n", rtf, "2 1",
         TZundelPageOrientation::poPortrait},
        {"[GENERAL]\r\nExportType=3\r\n[RTF]\r\nStripType=0\r\nPageOrientation=0\r\n", rtf, "0 0"},
        {"[GENERAL]\r\nExportType=3\r\n[RTF]\r\nStripType=3\r\nPageOrientation=2\r\n", rtf, "1 1"},
        {"[GENERAL]\r\nExportType=2\r\n[RTF]\r\nStripType=2\r\nPageOrientation=1\r\n", rtf, "2 1",
         TZundelPageOrientation::poPortrait},
        {"[GENERAL]\r\nExportType=5\r\n[PDF]\r\nPageFormat=8\r\nPageUnits=2\r\nPageWidth=400\r\n", pdf, "8 2 400"},
        {"[GENERAL]\r\nExportType=5\r\n[PDF]\r\nPageFormat=9\r\nPageUnits=3\r\n", pdf, "0 1 612"},
    };
    for (const Case& test : cases) {
        // A new engine for each case keeps the result of one file from becoming the start value of
        // the next.
        TExportEngine engine;
        engine.ExportType = aeCSV;
        engine.XLS.StripType = TxlsStripType::ssCol;
        engine.RTF.Options.StripType = TrtfStripType::stCol;
        engine.RTF.Options.PageOrientation = test.Orientation;
        engine.PDF.Options.PageOptions.SetPageFormat(TZundelPageFormat::pfLetter);
        engine.PDF.Options.PageOptions.Units = TZundelUnits::unMillimeter;
        WriteFileSafely(Path("s.exp"), test.File);
        LoadExportTemplate(engine, Path("s.exp"));
        EXPECT_EQ(test.Read(engine), QString(test.Expected)) << test.File;
    }
}

TEST_F(ExportTemplate, SectionedKeysThatAreMissingOrNoNumberTakeTheirDefaults)
{
    // The engine holds the opposite of every default first.
    Engine.Options.ShowFile = true;
    Engine.Options.PrintFile = true;
    Engine.Options.ExportEmpty = false;
    Engine.Options.ExportRecCount = 9;
    Engine.Options.SkipRecCount = 9;
    Engine.Options.AllowCaptions = false;
    Engine.HTMLOptions.UseMultiFile = true;
    Engine.HTML.MaxRecords = 30;
    // PrintFile=yes is a text and not a number, so it counts as missing and gives the default
    // false. The other general keys are absent altogether.
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=4\r\nPrintFile=yes\r\n[HTML]\r\nFileRecCount=0\r\n");
    LoadExportTemplate(Engine, Path("s.exp"));
    const TExportOptions& options = Engine.Options;
    // Compared as one group: showing and printing fall back to false, exporting empty tables and
    // captions to true, each the reverse of what was set above.
    EXPECT_EQ(std::tuple(*options.ShowFile, *options.PrintFile, *options.ExportEmpty, *options.AllowCaptions),
              std::tuple(false, false, true, true));
    EXPECT_EQ(std::tuple(*options.ExportRecCount, *options.SkipRecCount), std::tuple(0, 0));
    // The split has no key of its own in this file. It follows from FileRecCount, where 0 means a
    // single file.
    EXPECT_FALSE(Engine.HTMLOptions.UseMultiFile) << "no record count, one file";
    EXPECT_EQ(Engine.HTML.MaxRecords, 0);

    // Any number other than 0 is true; a count above 0 splits the pages.
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=4\r\nShowFile=2\r\nExportEmpty=0\r\n"
                                   "[HTML]\r\nFileRecCount=25\r\n");
    // The second load runs on the same engine, so 2 must turn ShowFile from false to true and 0
    // must turn ExportEmpty from true to false.
    LoadExportTemplate(Engine, Path("s.exp"));
    EXPECT_TRUE(Engine.Options.ShowFile);
    EXPECT_FALSE(Engine.Options.ExportEmpty);
    EXPECT_TRUE(Engine.HTMLOptions.UseMultiFile);
    EXPECT_EQ(Engine.HTML.MaxRecords, 25);
}

TEST_F(ExportTemplate, SectionedXlsTakesItsItemsFromTheirSectionsOnlyAndEmptiesTheOthers)
{
    // Every list begins with one item, so a list that the load forgets keeps a count of 1. For
    // notes and charts, it is the content read below that tells the new item from the old one.
    Engine.XLS.Hyperlinks.Add();
    Engine.XLS.Notes.Add();
    Engine.XLS.Charts.Add();
    Engine.XLS.Cells.Add();
    Engine.XLS.MergedCells.Add();
    // A note's lines and a chart's series stand in sections of their own, which are no items.
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=0\r\n"
                                   "[XLS_NOTE_A]\r\nCol=2\r\nRow=3\r\n[XLS_NOTE_A_LINES]\r\nx=Look\r\ny=here\r\n"
                                   "[XLS_CHART_B]\r\nTitle=Sales\r\n[XLS_CHART_B_SERIES_1]\r\nTitle=North\r\n");
    LoadExportTemplate(Engine, Path("s.exp"));
    TZundel4XLS& xls = Engine.XLS;
    ASSERT_EQ(xls.Notes.Count(), 1);
    // The lines are taken from the companion section in file order, without their keys x and y.
    // Had that section been taken for a note itself, the count above would be 2.
    EXPECT_EQ(xls.Notes[0].Lines, (QStringList{"Look", "here"}));
    EXPECT_EQ(xls.Notes[0].Col, 2);
    ASSERT_EQ(xls.Charts.Count(), 1);
    EXPECT_EQ(xls.Charts[0].Title, "Sales");
    EXPECT_EQ(std::tuple(xls.Hyperlinks.Count(), xls.Cells.Count(), xls.MergedCells.Count()), std::tuple(0, 0, 0));
}

TEST_F(ExportTemplate, SectionedXlsReadsTheFormatsOfItsPartsAndItsLinksCellsAndMergedRanges)
{
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=0\r\n"
                                   "[XLS_OPTION_HEADER]\r\nFontSize=16\r\n[xls_option_caption]\r\nFontSize=12\r\n"
                                   "[XLS_OPTION_AGGREGATE]\r\nFontSize=11\r\n[XLS_OPTION_FOOTER]\r\nFontSize=8\r\n"
                                   "[XLS_OPTION_HYPERLINK]\r\nFontSize=7\r\n[XLS_OPTION_OTHER]\r\nFontSize=30\r\n"
                                   "[XLS_HYPERLINK_1]\r\nCol=2\r\nRow=3\r\nTitle=Home\r\nTarget=https://example.org\r\n"
                                   "[XLS_CELL_1]\r\nCol=4\r\nRow=5\r\nStringValue=Total\r\n"
                                   "[XLS_MERGED_CELL_1]\r\nFirstCol=1\r\nFirstRow=2\r\nLastCol=3\r\nLastRow=4\r\n");
    LoadExportTemplate(Engine, Path("s.exp"));
    const TXLSOptions& options = Engine.XLS.Options;
    // Each part has a size of its own, so a section read into the wrong format would show.
    // XLS_OPTION_OTHER names no known part; its size of 30 must not end up in the data format,
    // which the last element checks.
    EXPECT_EQ(std::tuple(options.HeaderFormat.Font.Size, options.CaptionsFormat.Font.Size,
                         options.AggregateFormat.Font.Size, options.FooterFormat.Font.Size,
                         options.HyperlinkFormat.Font.Size, options.DataFormat.Font.Size == 30),
              std::tuple(16, 12, 11, 8, 7, false));
    const TZundel4XLS& xls = Engine.XLS;
    ASSERT_EQ(std::tuple(xls.Hyperlinks.Count(), xls.Cells.Count(), xls.MergedCells.Count()), std::tuple(1, 1, 1));
    EXPECT_EQ(
        std::tuple(xls.Hyperlinks[0].Col, xls.Hyperlinks[0].Row, xls.Hyperlinks[0].Title, xls.Hyperlinks[0].Target),
        std::tuple(2, 3, QString("Home"), QString("https://example.org")));
    // StringValue arrives in the cell as a text value, so it is compared with a value made from a
    // string.
    EXPECT_EQ(std::tuple(xls.Cells[0].Col, xls.Cells[0].Row, xls.Cells[0].Value()), std::tuple(4, 5, TValue("Total")));
    // The display name contains all four limits, in the order first column, first row, last
    // column, last row. The numbers 1 to 4 differ, so this one comparison covers the whole range.
    EXPECT_EQ(xls.MergedCells[0].DisplayName(), "Merged Cells (1, 2, 3, 4)");
}

TEST_F(ExportTemplate, SectionedPdfFontsOutOfRangeOrOfNoColourTakeTheDefaults)
{
    // Both fonts first get values other than the defaults, so an ignored key would leave Courier,
    // the Mac encoding or red visible.
    for (TPDFFont* font : {&Engine.PDF.Options.HeaderFont, &Engine.PDF.Options.DataFont}) {
        font->BaseFont = TPDFFontName::poCourier;
        font->FontEncoding = TPDFFontEncoding::poMacRomanEncoding;
        font->FontColor = clRed;
    }
    // The header tries numbers above the range and the data font numbers below it. The colour
    // "lilac" is no known name and gives black, while $00112233 is a hexadecimal number and is
    // accepted, so one font's bad numbers do not cost it its valid colour.
    WriteFileSafely(Path("s.exp"), "[GENERAL]\r\nExportType=5\r\n"
                                   "[PDF_OPTION_HEADER]\r\nFontName=99\r\nFontEncoding=4\r\nFontColor=lilac\r\n"
                                   "[PDF_OPTION_DATA]\r\nFontName=-1\r\nFontEncoding=-1\r\nFontColor=$00112233\r\n");
    LoadExportTemplate(Engine, Path("s.exp"));
    for (const TPDFFont* font : {&Engine.PDF.Options.HeaderFont, &Engine.PDF.Options.DataFont}) {
        EXPECT_EQ(font->BaseFont, TPDFFontName::poTimesRoman);
        EXPECT_EQ(font->FontEncoding, TPDFFontEncoding::poWinAnsiEncoding);
    }
    EXPECT_EQ(Engine.PDF.Options.HeaderFont.FontColor, clBlack);
    EXPECT_EQ(Engine.PDF.Options.DataFont.FontColor, TColor(0x112233));
}

// Here a bad number stops the load with an error, where the form with GENERAL replaces a text that
// is no number by the default.
TEST_F(ExportTemplate, ASpacingOfThePdfThatIsNoNumberFailsTheLoad)
{
    Engine.ExportType = aePDF;
    Engine.PDF.Options.RowSpacing = 2.5;
    TIniFile saved = Saved();
    // The key is looked for in every section, so the test does not depend on the name of the one
    // that holds it. The value is checked before it is spoiled, which shows that 2.5 was written
    // with its fraction.
    for (const QString& section : saved.Sections())
        if (saved.ValueExists(section, "RowSpacing")) {
            EXPECT_EQ(saved.ReadString(section, "RowSpacing"), "2.5");
            saved.WriteString(section, "RowSpacing", "wide");
        }
    // The change was made in the ini object, so its text is written over the template before the
    // load reads the file.
    WriteFileSafely(Path("t.exp"), saved.Text().toUtf8());
    try {
        LoadExportTemplate(Engine, Path("t.exp"));
        // Reached only when nothing was thrown; without it a load that accepts the text would pass
        // the test. An exception of another kind is not caught here and fails the test as well.
        ADD_FAILURE() << "the load went through";
    } catch (const EConvertError& error) {
        EXPECT_TRUE(error.Message().contains("'wide'"))
            << error.Message().toStdString() << ": the message names the text";
    }
}

// Neither form is recognised when both its sections are absent: the key ExportType stands under
// [Other], so the type stays at XLS, which a new engine has.
TEST_F(ExportTemplate, AFileOfNeitherFormLoadsNothing)
{
    Engine.ExportedFields = QStringList{"ID"};
    Engine.Header = QStringList{"Staff"};
    WriteFileSafely(Path("n.exp"), "[Other]\r\nExportType=aeCSV\r\n");
    LoadExportTemplate(Engine, Path("n.exp"));
    EXPECT_EQ(Engine.ExportType.Get(), aeXLS);
    EXPECT_EQ(Engine.ExportedFields.Get(), QStringList{"ID"}) << "the lists stay as they were";
    EXPECT_EQ(Engine.Header.Get(), QStringList{"Staff"});

    // A section below the root is enough to read the file.
    WriteFileSafely(Path("sub.exp"), "[ExportOptions\\Options]\r\nSkipRecCount=5\r\n");
    // The file has no [ExportOptions] section of its own, only one beneath it, and its value must
    // still arrive.
    LoadExportTemplate(Engine, Path("sub.exp"));
    EXPECT_EQ(Engine.Options.SkipRecCount.Get(), 5);

    WriteFileSafely(Path("bad.exp"), "[ExportOptions]\r\nExportType=aeCSV\r\n[ExportOptions\\Options]\r\n"
                                     "SkipRecCount=many\r\n");
    // The type in this file is valid and only the count is not, yet the load as a whole is
    // expected to throw.
    EXPECT_THROW(LoadExportTemplate(Engine, Path("bad.exp")), EConvertError);
}

// The counterpart of the test with one file: the same 120 rows and limit of 50, now with the split
// asked for. The rows fall into pages of 50, 50 and 20, numbered 01 to 03, and a file under the
// plain name stands beside them.
TEST_F(ExportEngine, HtmlSplitAsAskedPutsTheRowsOfEachPageInAFileOfItsOwn)
{
    TMemoryDataSet rows({{"N", ftInteger}}, Numbered(120));
    Engine.ExportType = aeHTML;
    Engine.HTMLOptions.UseMultiFile = true;
    Engine.HTML.MaxRecords = 50;
    Engine.DataSet = &rows;
    Engine.FileName = Path("one.html");
    Engine.Execute();
    const QStringList files = QDir(Folder.path()).entryList({"*.html"}, QDir::Files);
    EXPECT_EQ(files, QStringList({"one.html", "one01.html", "one02.html", "one03.html"}));
    const std::string second = Content("one02.html");
    // The second page is checked at both edges: it holds 51 and 100 but neither 50 nor 101. Rows
    // lost, repeated or shifted by one at a page break would break one of the four conditions.
    EXPECT_TRUE(second.find(">51</td>") != std::string::npos && second.find(">100</td>") != std::string::npos
                && second.find(">50</td>") == std::string::npos && second.find(">101</td>") == std::string::npos)
        << second;
    EXPECT_EQ(Engine.HTML.MaxRecords, 50);
}

} // namespace
} // namespace quillon
