#include "datagrid/frame/transfer_routes.h"
#include "foundation/files.h"
#include "oracle/data_set.h"
#include "server/explorer_routes.h"
#include "shell/support/shell_test.h"
#include "transfer/export/data_export_form.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/import_thread.h"
#include "transfer/import/ora_import_engine.h"
#include "transfer/import/wizard/data_import.h"
#include "transfer/support/import_host.h"
#include "transfer/windows.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace quillon::test {
namespace {

using enum TAllowedExport;

using TTable = QList<QStringList>;

/// Reaches the wizard's worker, which a test holds at a record of its choice.
struct TWorkerAccess : TfmThreadedWizard {
    using TfmThreadedWizard::WorkThread;
};

/// Shows the run in a frame, and keeps the errors.
struct TImportWatch : IImportProgressReceiver {
    void HandleImportProgress(const TImportProgressMessage& message) override
    {
        if (message.Code == ImportProgressCode::Error)
            Errors << message.Text;
        Frame.HandleImportProgress(message);
    }

    TImportProgressFrame Frame;
    QStringList Errors;
};

/// A table out through the explorer's export wizard in one format, and back through the import worker into an empty
/// copy of it. The values are the awkward ones: NULL, quotes and separators, line breaks, markup, control characters,
/// non-Latin text with an emoji, a number of 28 digits, dates before 1900, a CLOB beyond the length of a literal, runs
/// of blanks, and the text "null".
class FormatRoundTrip : public TShellTest {
protected:
    static constexpr const char* Columns = "ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(400), AMOUNT NUMBER(38,4), "
                                           "BORN DATE, NOTE CLOB";

    FormatRoundTrip()
    {
        RegisterTransferWindows();
        Settings.GetDataExportOptions().AutoSaveFormat = false;
        Sandbox.Execute(QString("CREATE TABLE AWKWARD (%1);"
                                "CREATE TABLE AWKWARD_COPY (%1);")
                            .arg(Columns));
        Sandbox.Execute(
            "INSERT INTO AWKWARD VALUES (1, NULL, NULL, NULL, NULL);"
            "INSERT INTO AWKWARD VALUES (2, 'O''Brien \"Ob\"; a,b|c' || CHR(9) || 'tab', 123456789012345678901234.5678, "
            "TO_DATE('1850-03-04 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'line one' || CHR(13) || CHR(10) || 'line two' "
            "|| CHR(10) || 'three');"
            "INSERT INTO AWKWARD VALUES (3, '<b>bold</b> &amp; <x/>', -0.0001, "
            "TO_DATE('1899-12-31 23:59:58', 'YYYY-MM-DD HH24:MI:SS'), 'bell' || CHR(7) || CHR(27) || 'end');"
            "INSERT INTO AWKWARD VALUES (4, 'Вода Кириллица 日本語 😀', 0, "
            "TO_DATE('2024-02-29 13:05:00', 'YYYY-MM-DD HH24:MI:SS'), RPAD('long ', 4100, 'xy'));"
            "INSERT INTO AWKWARD VALUES (5, '  two  blanks  ', 1E-30, NULL, 'null');");
    }

    TTable Original() const { return Sandbox.Rows("SELECT * FROM AWKWARD ORDER BY ID"); }
    TTable Copied() const { return Sandbox.Rows("SELECT * FROM AWKWARD_COPY ORDER BY ID"); }

    /// The explorer's wizard on AWKWARD, set to the format; a change of the engine before the run is up to `adjust`.
    QString Export(TAllowedExport type, const std::function<void(TExportEngine&)>& adjust = {},
                   const QString& table = "AWKWARD", const QStringList& fields = {})
    {
        routes::explorer::ExportData(Database, {TExplorerObject(&Database, ObjectKind::Table, table, "SCOTT")});
        auto* wizard = dynamic_cast<TfmDataExport*>(AllForms().last());
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return {};
        if (!fields.isEmpty())
            wizard->dlFields->SetSelectedCaptions(fields);
        return RunExport(wizard, type, adjust);
    }

    /// Sets the wizard to the format and runs it into a file of the folder, which it answers.
    QString RunExport(TfmDataExport* wizard, TAllowedExport type, const std::function<void(TExportEngine&)>& adjust)
    {
        TDriver ui(*wizard);
        for (int index = 0; wizard->Engine().ExportType.Get() != type; ++index) {
            if (index > AllowedExportCount) {
                ADD_FAILURE() << "the wizard offers no " << EnumName(type);
                return {};
            }
            ui.Set("rgDestFormat", index);
        }
        const QString fileName =
            Folder.filePath(QString("awkward%1.").arg(++m_exports) + wizard->Engine().GetFileExtension());
        ui.Type("edFileName", fileName);
        if (adjust)
            adjust(wizard->Engine());
        ui.Click("buFinish");
        if (AfterStart)
            AfterStart(*wizard);
        EXPECT_TRUE(WaitFor([&] {
            return !wizard->IsWorking() && wizard->ExportProgressFrame->LogText().contains("Exported records");
        }));
        ExportLog = wizard->ExportProgressFrame->LogText().trimmed();
        if (ExpectSuccess)
            EXPECT_TRUE(ExportLog.contains("Export finished successfully!\nSkipped records: 0\nExported records: "))
                << EnumName(type) << ": " << ExportLog;
        wizard->Close();
        return fileName;
    }

    /// Imports into the emptied table through the worker, in the statement mode unless told otherwise, with "commit
    /// when done"; answers the errors that it reported.
    QStringList Import(const std::function<void(TImportEngine&)>& setUp,
                       TImportModeType mode = TImportModeType::imtSingleCommands, const QString& table = "AWKWARD_COPY")
    {
        Sandbox.Execute("DELETE FROM " + table + ";" + Prefill);
        TOraImportEngine engine;
        engine.DestinationObjectName = "SCOTT." + table;
        engine.ImportModeType = mode;
        engine.Options.CommitType = TCommitType::ctCommitWhenDone;
        setUp(engine);
        TImportWatch watch;
        TImportRunRequest request{
            .CreateEngine = [] { return std::make_unique<TOraImportEngine>(); },
            .Engine = &engine,
            .Database = &Database,
            .DestinationSQL = "SELECT T.*, ROWID FROM " + table + " T",
        };
        TOraImportDataThread* running = nullptr;
        if (AtStart)
            request.FillEngineMap = [&](TImportEngine&) { AtStart(*running); };
        TThreadPtr<TOraImportDataThread> thread(new TOraImportDataThread(*Host, &watch, std::move(request)));
        running = thread.get();
        thread->Resume();
        EXPECT_TRUE(thread->WaitFor(std::chrono::seconds(30)));
        Status = watch.Frame.paInfo->text();
        Counts = QStringList{watch.Frame.laProcessedValue->text(), watch.Frame.laInsertedValue->text(),
                             watch.Frame.laErrorsValue->text()};
        if (watch.Errors.isEmpty() && Status != "Interrupted by user!")
            EXPECT_EQ(Status, "Import finished successfully!");
        else
            EXPECT_NE(Status, "Import finished successfully!");
        return watch.Errors;
    }

    /// Holds the worker's query of AWKWARD, but not the wizard's own on the GUI thread, until `WorkerQueryReleased`.
    void HoldWorkerQuery()
    {
        WorkerQueryReleased = false;
        Sandbox.On("SELECT * FROM \"SCOTT\".\"AWKWARD\"%", [this](sandbox::TCall& call) {
            if (QThread::currentThread() != qApp->thread())
                call.WaitUntil([this] { return WorkerQueryReleased.load(); });
            call.Proceed();
        });
    }

    std::atomic<bool> WorkerQueryReleased = false;
    /// The log of the last export, whether it must have succeeded, and what happens as soon as it runs.
    QString ExportLog;
    bool ExpectSuccess = true;
    std::function<void(TfmDataExport&)> AfterStart;
    /// Statements that fill the destination after it was emptied.
    QString Prefill;
    /// Runs on the GUI thread as the import starts.
    std::function<void(TOraImportDataThread&)> AtStart;
    /// The frame's state and its counts of processed, inserted and refused rows, after the last import.
    QString Status;
    QStringList Counts;

    QTemporaryDir Folder;
    FormPtr<TfmImportHost> Host = CreateForm<TfmImportHost>();

private:
    int m_exports = 0;
};

/// The cells in which two tables differ, each cut to a readable length.
QStringList Differences(const TTable& got, const TTable& expected)
{
    const auto cut = [](QString text) {
        const qsizetype size = text.size();
        text.truncate(50);
        QString shown;
        for (const QChar c : std::as_const(text))
            shown += c == u'\r'   ? QString("\\r")
                     : c == u'\n' ? QString("\\n")
                     : c == u'\t' ? QString("\\t")
                     : c.unicode() < 0x20 || c.unicode() == 0xA0 || c.unicode() == 0xFFFD
                         ? QString("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'))
                         : QString(c);
        return size > 50 ? shown + QString("... (%1)").arg(size) : shown;
    };
    QStringList differences;
    if (got.size() != expected.size())
        differences << QString("%1 rows instead of %2").arg(got.size()).arg(expected.size());
    for (int row = 0; row < std::min(got.size(), expected.size()); ++row)
        for (int column = 0; column < expected[row].size(); ++column)
            if (got[row].value(column) != expected[row][column])
                differences << QString("row %1 column %2: '%3' instead of '%4'")
                                   .arg(row + 1)
                                   .arg(column + 1)
                                   .arg(cut(got[row].value(column)), cut(expected[row][column]));
    return differences;
}

/// What a format cannot hold, applied to the original table: the values of some columns by a rule.
TTable Without(TTable table, std::initializer_list<int> columns, const std::function<QString(QString)>& rule)
{
    for (QStringList& row : table)
        for (const int column : columns)
            if (!row[column].isEmpty())
                row[column] = rule(row[column]);
    return table;
}

constexpr int kName = 1;
constexpr int kAmount = 2;
constexpr int kBorn = 3;
constexpr int kNote = 4;

QString CrLfForEveryLineBreak(QString text)
{
    return text.replace("\r\n", "\n").replace('\n', "\r\n");
}

QString LfForEveryLineBreak(QString text)
{
    return text.replace("\r\n", "\n");
}

QString WithoutControlCharacters(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return text;
}

/// A number as a double with its 15 significant digits holds it.
QString AsDouble(const QString& text)
{
    const QString digits = QString(text).remove(u'-').remove(u'.');
    if (QString(digits).remove(QRegularExpression("^0+")).size() <= 15)
        return text;
    const QString exponential = QString::number(text.toDouble(), 'e', 14); // "1.23456789012346e+23"
    const int exponent = exponential.section(u'e', 1).toInt();
    QString mantissa = exponential.section(u'e', 0, 0).remove(u'.').remove(u'-');
    mantissa = mantissa.leftJustified(exponent + 1, u'0');
    return (text.startsWith(u'-') ? "-" : "") + mantissa;
}

struct TRoundTripCase {
    TAllowedExport Export;
    std::function<void(TExportEngine&)> AdjustExport;
    TImportType Import;
    /// Sets the source of the import; the file name is given.
    std::function<void(TImportEngine&, const QString& file)> SetUpImport;
    /// The original table as the format can hold it.
    std::function<TTable(TTable)> Holdable;
    /// Source lines that are reported as errors.
    int Errors = 0;
};

const QStringList kByName{"ID=ID", "NAME=NAME", "AMOUNT=AMOUNT", "BORN=BORN", "NOTE=NOTE"};
const QStringList kByNumber{"ID=1", "NAME=2", "AMOUNT=3", "BORN=4", "NOTE=5"};
const QStringList kByLetter{"ID=A", "NAME=B", "AMOUNT=C", "BORN=D", "NOTE=E"};

/// "null" is the text of NULL in the default formats of both sides, so that this text comes back as NULL; only XML,
/// which writes a CLOB in base64, keeps it.
TTable NullTextAsNull(TTable table)
{
    return Without(table, {kNote}, [](const QString& v) { return v == "null" ? QString() : v; });
}

TTable Whole(TTable table)
{
    return table;
}

// XML holds large objects in base64; the statement modes decode them as the universal mode does.
TEST_F(FormatRoundTrip, LargeObjectsOfXmlAreDecodedInEitherMode)
{
    Sandbox.Execute(
        "CREATE TABLE DOCS_COPY (ID NUMBER(10), TITLE NVARCHAR2(60), BODY CLOB, PICTURE BLOB, CHECKSUM RAW(16));");
    const QStringList fields{"ID", "TITLE", "BODY", "PICTURE", "CHECKSUM"};
    const QString file = Export(aeXML, {}, "DOCUMENTS", fields);
    const QString columns = "SELECT ID, TITLE, BODY, PICTURE, CHECKSUM FROM %1 ORDER BY ID";
    const TTable original = Sandbox.Rows(columns.arg("DOCUMENTS"));
    ASSERT_FALSE(original.isEmpty());
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        SCOPED_TRACE(EnumName(mode));
        const QStringList errors = Import(
            [&](TImportEngine& e) {
                e.ImportType = TImportType::itXML;
                e.FileName = file;
                e.Map = QStringList{"ID=ID", "TITLE=TITLE", "BODY=BODY", "PICTURE=PICTURE", "CHECKSUM=CHECKSUM"};
            },
            mode, "DOCS_COPY");
        EXPECT_EQ(errors, QStringList{});
        EXPECT_EQ(Differences(Sandbox.Rows(columns.arg("DOCS_COPY")), original), QStringList{});
    }
}

// The table goes out through the explorer's wizard and its worker, and comes back through the import worker in both
// the statement mode and the universal mode. Each case says what its format, or its reader, does not keep.
TEST_F(FormatRoundTrip, EveryFormatComesBackAsFarAsItCanHoldIt)
{
    const TRoundTripCase cases[] = {
        // A quoted value that spans lines keeps its line breaks.
        {aeCSV, [](TExportEngine& e) { e.ASCII.CSVComma = u';'; }, TImportType::itCSV,
         [](TImportEngine& e, const QString&) {
             e.Delimiter = u';';
             e.SetTextSkipLines(1);
             e.Map = kByNumber;
         },
         Whole},
        // Large objects go in base64, so even the control characters come back.
        {aeXML, {}, TImportType::itXML, [](TImportEngine& e, const QString&) { e.Map = kByName; }, Whole},
        // Access's layout: an element for each value.
        {aeXML, [](TExportEngine& e) { e.XML.Options.DocumentType = TZundelXMLType::xtAccess; }, TImportType::itXML,
         [](TImportEngine& e, const QString& file) {
             EXPECT_TRUE(ReadFileBytes(file).contains("<dataroot"));
             e.Map = kByName;
         },
         Whole},
        // The same file as a plain document, whose rows are the ROW elements and whose columns, from the third on,
        // their attributes. The document reader knows base64 only by a "datatype" attribute, which a packet does not
        // carry, so the CLOB stays out.
        {aeXML,
         [](TExportEngine& e) {
             e.ExportedFields = QStringList{"ID", "NAME", "AMOUNT", "BORN"};
         },
         TImportType::itXMLDoc,
         [](TImportEngine& e, const QString&) {
             e.XMLDocXPath = "/DATAPACKET/ROWDATA/ROW";
             e.XMLDocDataLocation = tlAttributes;
             e.XMLDocSkipLines = 1;
             e.Map = QStringList{"ID=3", "NAME=4", "AMOUNT=5", "BORN=6"};
         },
         [](TTable t) { return Without(t, {kNote}, [](const QString&) { return QString(); }); }},
        // A date field holds the day alone, and a text field the characters of one single-byte code page, padded with
        // blanks, so that the blanks at its end are taken for padding.
        {aeDBF,
         {},
         TImportType::itDBF,
         [](TImportEngine& e, const QString&) { e.Map = kByName; },
         [](TTable t) {
             t = Without(t, {kBorn}, [](const QString& v) { return v.left(10) + " 00:00:00"; });
             t = Without(t, {kName}, [](QString v) {
                 while (v.endsWith(u' '))
                     v.chop(1);
                 return v;
             });
             return Without(t, {kName}, [](const QString& v) {
                 QString narrow;
                 for (const char32_t c : v.toUcs4())
                     narrow += c > 0xFF ? QString(u'?') : QString::fromUcs4(&c, 1);
                 return narrow;
             });
         }},
        // Texts in UTF-16, a memo for the CLOB, dates with their time and the long number: Access holds it all.
        {aeMDB,
         {},
         TImportType::itMDB,
         [](TImportEngine& e, const QString&) {
             e.AccessTableName = "EXPORT_TABLE";
             e.Map = kByName;
         },
         Whole},
        // A number cell is a double, and a line break in a cell is a LF.
        {aeXLS, [](TExportEngine& e) { e.XLS.Options.SheetTitle = "Awkward"; }, TImportType::itXLS,
         [](TImportEngine& e, const QString&) {
             e.Map = QStringList{"ID=[Awkward]A2-COLFINISH;", "NAME=[Awkward]B2-COLFINISH;",
                                 "AMOUNT=[Awkward]C2-COLFINISH;", "BORN=[Awkward]D2-COLFINISH;",
                                 "NOTE=[Awkward]E2-COLFINISH;"};
         },
         [](TTable t) {
             t = Without(t, {kAmount}, AsDouble);
             return Without(t, {kNote}, LfForEveryLineBreak);
         }},
        // A number cell is a double; the carriage returns and control characters that XML 1.0 cannot hold are written
        // as the format's codes, and come back.
        {aeXlsx,
         {},
         TImportType::itXlsx,
         [](TImportEngine& e, const QString&) {
             e.XlsxSkipLines = 1;
             e.Map = kByLetter;
         },
         [](TTable t) { return Without(t, {kAmount}, AsDouble); }},
        // Runs of blanks are the format's spaces, and come back as blanks; a line break is read as CR LF; XML 1.0 has
        // no control characters.
        {aeODS, [](TExportEngine& e) { e.ODS.SheetName = "Awkward"; }, TImportType::itODS,
         [](TImportEngine& e, const QString&) {
             e.ODSSheetName = "Awkward";
             e.ODSSkipLines = 1;
             e.Map = kByLetter;
         },
         [](TTable t) {
             return Without(t, {kName, kNote},
                            [](const QString& v) { return WithoutControlCharacters(CrLfForEveryLineBreak(v)); });
         }},
        {aeODT, [](TExportEngine& e) { e.ODT.TableName = "Awkward"; }, TImportType::itODT,
         [](TImportEngine& e, const QString&) {
             e.ODTSheetName = "Awkward";
             e.ODTSkipLines = 1;
             e.Map = kByNumber;
         },
         [](TTable t) {
             return Without(t, {kName, kNote},
                            [](const QString& v) { return WithoutControlCharacters(CrLfForEveryLineBreak(v)); });
         }},
        // A line break is a break of the run, which the reader gives as CR, as it does between paragraphs; XML 1.0
        // has no control characters.
        {aeDocx,
         {},
         TImportType::itDocx,
         [](TImportEngine& e, const QString&) {
             e.DocxTableNumber = 1;
             e.DocxSkipLines = 1;
             e.Map = kByNumber;
         },
         [](TTable t) {
             return Without(t, {kNote}, [](const QString& v) {
                 return WithoutControlCharacters(CrLfForEveryLineBreak(v)).replace("\r\n", "\r");
             });
         }},
        // A cell with a run of blanks keeps its white space; a line break is a break, which comes back as CR LF; white
        // space is otherwise collapsed, so a tab is a blank; and a document has no control characters: the reader
        // gives U+FFFD.
        {aeHTML,
         {},
         TImportType::itHTML,
         [](TImportEngine& e, const QString&) {
             e.HTMLTableNumber = 1;
             e.HTMLSkipLines = 1;
             e.Map = kByNumber;
         },
         [](TTable t) {
             return Without(t, {kName, kNote}, [](QString v) {
                 v = CrLfForEveryLineBreak(v);
                 for (QChar& c : v)
                     if (c == u'\t')
                         c = u' ';
                     else if (c.unicode() < 0x20 && c != u'\r' && c != u'\n')
                         c = QChar(0xFFFD);
                 return v;
             });
         }},
        // Fixed widths: a text comes back padded to its width, the reader widens a tab to the next tab stop, and a
        // line break ends the record. Row 2 has both: its columns after the tab are shifted, and the two lines that
        // follow it are refused for want of an ID, and reported.
        {aeTXT,
         [](TExportEngine& e) {
             e.FieldWidths = QStringList{"ID=5", "NAME=30", "AMOUNT=32", "BORN=19", "NOTE=4100"};
             e.FieldAligns = QStringList{"ID=Left", "AMOUNT=Left"};
         },
         TImportType::itTXT,
         [](TImportEngine& e, const QString&) {
             e.SetTextSkipLines(1);
             e.Map = QStringList{"ID=0;5", "NAME=6;30", "AMOUNT=37;32", "BORN=70;19", "NOTE=90;4100"};
         },
         [](TTable t) {
             t = Without(t, {kName}, [](const QString& v) { return v.leftJustified(30); });
             t = Without(t, {kNote}, [](const QString& v) { return v.leftJustified(4100); });
             t[1] = QStringList{"2", "*", "*", "*", "*"};
             return t;
         },
         2},
    };
    for (const TRoundTripCase& test : cases) {
        SCOPED_TRACE(EnumName(test.Export));
        const QString file = Export(test.Export, [&](TExportEngine& e) {
            e.Formats.FloatFormat = "0.####";
            e.Formats.DateTimeFormat = "mm/dd/yyyy hh:nn:ss";
            if (test.AdjustExport)
                test.AdjustExport(e);
        });
        for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
            SCOPED_TRACE(EnumName(mode));
            const QStringList errors = Import(
                [&](TImportEngine& e) {
                    e.ImportType = test.Import;
                    e.FileName = file;
                    test.SetUpImport(e, file);
                },
                mode);
            EXPECT_EQ(errors.size(), test.Errors) << errors.join('\n').toStdString();
            TTable copied = Copied();
            const TTable expected = test.Holdable(test.Export == aeXML ? Original() : NullTextAsNull(Original()));
            // A "*" stands for a value that the format cannot bring back at all.
            for (int row = 0; row < std::min(copied.size(), expected.size()); ++row)
                for (int column = 0; column < expected[row].size(); ++column)
                    if (expected[row][column] == "*")
                        copied[row][column] = "*";
            EXPECT_EQ(Differences(copied, expected), QStringList{});
        }
    }
}

// A grid's shown rows go out from the memory copy, without another query, and come back the same.
TEST_F(FormatRoundTrip, AGridsRowsComeBack)
{
    const std::unique_ptr<TOracleDataSet> rows = Database.OpenQueryDataSet("SELECT * FROM AWKWARD ORDER BY ID");
    TGridExportRequest request;
    request.Database = &Database;
    request.SQL = "SELECT * FROM AWKWARD ORDER BY ID";
    request.ExportName = "Query_Result";
    request.FromGrid = true;
    request.Grid.DataSet = rows.get();
    for (const char* name : {"ID", "NAME", "AMOUNT", "BORN", "NOTE"})
        request.Grid.Columns.append(TDBGridModel::TColumn{name, name});
    for (const TAllowedExport type : {aeCSV, aeODS}) {
        SCOPED_TRACE(EnumName(type));
        routes::StartDataExport(request);
        Sandbox.ClearJournal();
        const QString file = RunExport(dynamic_cast<TfmDataExport*>(AllForms().last()), type, [](TExportEngine& e) {
            e.ASCII.CSVComma = u';';
            e.ODS.SheetName = "Grid";
            e.Formats.FloatFormat = "0.####";
            e.Formats.DateTimeFormat = "mm/dd/yyyy hh:nn:ss";
        });
        EXPECT_EQ(Sandbox.Journal("%AWKWARD%"), QStringList{});
        EXPECT_EQ(Import([&](TImportEngine& e) {
                      e.ImportType = type == aeCSV ? TImportType::itCSV : TImportType::itODS;
                      e.FileName = file;
                      e.SetTextSkipLines(1);
                      e.ODSSkipLines = 1;
                      e.ODSSheetName = "Grid";
                      e.Map = type == aeCSV ? kByNumber : kByLetter;
                  }),
                  QStringList{});
        // As in the round trip of the table: what CSV and ODS do not keep.
        const TTable expected = Without(NullTextAsNull(Original()), {kName, kNote}, [&](const QString& v) {
            return type == aeCSV ? v : WithoutControlCharacters(CrLfForEveryLineBreak(v));
        });
        EXPECT_EQ(Differences(Copied(), expected), QStringList{});
    }
}

// Both wizards from the explorer: the table goes out as CSV and comes back into its copy, in either mode.
TEST_F(FormatRoundTrip, BothWizardsCarryATableThereAndBack)
{
    const QString file = Export(aeCSV, [](TExportEngine& e) {
        e.ASCII.CSVComma = u';';
        e.Formats.FloatFormat = "0.####";
        e.Formats.DateTimeFormat = "mm/dd/yyyy hh:nn:ss";
    });
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Sandbox.Execute("DELETE FROM AWKWARD_COPY;");
        routes::explorer::ImportData(Database,
                                     {TExplorerObject(&Database, ObjectKind::Table, "AWKWARD_COPY", "SCOTT")});
        auto* wizard = dynamic_cast<TfmDataImport*>(AllForms().last());
        ASSERT_NE(wizard, nullptr);
        TDriver ui(*wizard);
        ui.Set("rgImportType", int(TImportType::itCSV)).Type("edSourceFileName", file).Click("buNext");
        ui.Set("edCSVSkip", 1).Click("buCSVAutoFill").Click("buNext").Click("buNext").Click("buNext");
        ui.Set("rgImportModeType", mode).Click("buNext").Click("buNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        ui.Click("buNext");
        ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
        EXPECT_EQ(wizard->ImportProgressFrame->paInfo->text(), "Import finished successfully!");
        EXPECT_EQ(wizard->ImportProgressFrame->laInsertedValue->text(), "5");
        EXPECT_EQ(Differences(Copied(), NullTextAsNull(Original())), QStringList{});
        wizard->Close();
    }
}

// A text field of DBF holds 254 characters, and a longer text is cut to it; Access takes the whole text.
TEST_F(FormatRoundTrip, ALongTextIsCutOnlyWhereTheFormatHasNoRoomForIt)
{
    Sandbox.Execute("CREATE TABLE LONG_NAMES (ID NUMBER(9), NAME VARCHAR2(400));"
                    "CREATE TABLE LONG_NAMES_COPY (ID NUMBER(9), NAME VARCHAR2(400));"
                    "INSERT INTO LONG_NAMES VALUES (1, RPAD('a', 300, 'b'));");
    for (const auto& [type, length] : {std::pair{aeDBF, "254"}, std::pair{aeMDB, "300"}}) {
        SCOPED_TRACE(EnumName(type));
        const QString file = Export(type, {}, "LONG_NAMES");
        const QStringList errors = Import(
            [&](TImportEngine& e) {
                e.ImportType = type == aeDBF ? TImportType::itDBF : TImportType::itMDB;
                e.FileName = file;
                e.AccessTableName = "EXPORT_TABLE";
                e.Map = QStringList{"ID=ID", "NAME=NAME"};
            },
            TImportModeType::imtSingleCommands, "LONG_NAMES_COPY");
        EXPECT_EQ(errors, QStringList{});
        EXPECT_EQ(Sandbox.Value("SELECT LENGTH(NAME) FROM LONG_NAMES_COPY"), length);
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM LONG_NAMES_COPY N, LONG_NAMES O WHERE O.NAME LIKE N.NAME || '%'"),
                  "1");
    }
}

// No row of an import vanishes, and a stop or a lost connection is never shown as a success, in either mode.
TEST_F(FormatRoundTrip, AnImportReportsRefusedRowsAStopAndALostConnection)
{
    const QString file = Export(aeXlsx);
    Sandbox.Execute("CREATE TABLE NARROW_COPY (ID NUMBER(9), NAME VARCHAR2(10));");
    const auto setUp = [&](TImportEngine& e) {
        e.ImportType = TImportType::itXlsx;
        e.FileName = file;
        e.XlsxSkipLines = 1;
        e.Map = QStringList{"ID=A", "NAME=B"};
    };
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        SCOPED_TRACE(EnumName(mode));
        // Four names are too long for the column: each row is reported, the other is imported.
        const QStringList refused = Import(setUp, mode, "NARROW_COPY");
        EXPECT_EQ(refused.size(), 4) << refused.join('\n').toStdString();
        for (const QString& error : refused)
            EXPECT_TRUE(error.contains("ORA-12899")) << error.toStdString();
        EXPECT_EQ(Status, "Import finished with errors");
        EXPECT_EQ(Counts, (QStringList{"5", "1", "4"}));
        EXPECT_EQ(Sandbox.Column("SELECT ID FROM NARROW_COPY"), QStringList{"1"});

        AtStart = [](TOraImportDataThread& thread) { thread.Terminate(); };
        EXPECT_EQ(Import(setUp, mode, "NARROW_COPY"), QStringList{});
        EXPECT_EQ(Status, "Interrupted by user!");
        EXPECT_LT(Sandbox.Value("SELECT COUNT(*) FROM NARROW_COPY").toInt(), 5);
        AtStart = {};

        Sandbox.LoseConnectionAt("INSERT INTO%NARROW_COPY%");
        const QStringList lost = Import(setUp, mode, "NARROW_COPY");
        ASSERT_FALSE(lost.isEmpty());
        EXPECT_TRUE(lost.last().contains("Failed: ")) << lost.join('\n').toStdString();
        EXPECT_NE(Status, "Import finished successfully!");
        EXPECT_TRUE(Host->HadErrors);
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM NARROW_COPY"), "0");
        Host->HadErrors = false;
    }
}

// "Insert new" passes over a row whose key exists, a rule that the user chose; any other refusal is reported.
TEST_F(FormatRoundTrip, InsertingNewRowsPassesOverExistingKeysOnly)
{
    const QString file = Export(aeXML);
    Sandbox.Execute("CREATE TABLE KEYED_COPY (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(30));");
    Prefill = "INSERT INTO KEYED_COPY VALUES (2, 'old');";
    const QStringList errors = Import(
        [&](TImportEngine& e) {
            e.ImportType = TImportType::itXML;
            e.FileName = file;
            e.Map = QStringList{"ID=ID", "NAME=NAME"};
            e.Options.ImportMode = qimInsertNew;
            e.Options.KeyColumns = QStringList{"ID"};
        },
        TImportModeType::imtSingleCommands, "KEYED_COPY");
    // Row 2 exists and is passed over; the name of row 4 takes 45 bytes, too many for the column.
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains("ORA-12899")) << errors[0].toStdString();
    EXPECT_EQ(Status, "Import finished with errors");
    EXPECT_EQ(Counts, (QStringList{"5", "3", "1"}));
    EXPECT_EQ(Sandbox.Rows("SELECT ID, NAME FROM KEYED_COPY ORDER BY ID"),
              (TTable{{"1", ""}, {"2", "old"}, {"3", "<b>bold</b> &amp; <x/>"}, {"5", "  two  blanks  "}}));
}

// Importing the same file again with "update or insert" rewrites every row, the long CLOB too, and leaves it equal.
TEST_F(FormatRoundTrip, UpdatingFromTheSameFileLeavesTheCopyEqual)
{
    const QString file = Export(aeXML, [](TExportEngine& e) {
        e.Formats.FloatFormat = "0.####";
        e.Formats.DateTimeFormat = "mm/dd/yyyy hh:nn:ss";
    });
    const auto setUp = [&](TImportEngine& e) {
        e.ImportType = TImportType::itXML;
        e.FileName = file;
        e.Map = kByName;
    };
    ASSERT_EQ(Import(setUp), QStringList{});
    Prefill = "INSERT INTO AWKWARD_COPY SELECT * FROM AWKWARD;"
              "UPDATE AWKWARD_COPY SET NAME = 'stale', NOTE = 'stale' WHERE ID IN (2, 4);";
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        SCOPED_TRACE(EnumName(mode));
        EXPECT_EQ(Import(
                      [&](TImportEngine& e) {
                          setUp(e);
                          e.Options.ImportMode = qimUpdateOrInsert;
                          e.Options.KeyColumns = QStringList{"ID"};
                      },
                      mode),
                  QStringList{});
        EXPECT_EQ(Counts, (QStringList{"5", "0", "0"}));
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM AWKWARD_COPY WHERE NAME = 'stale'"), "0");
        EXPECT_EQ(Differences(Copied(), Original()), QStringList{});
    }
}

// An export from the explorer runs on the worker's own connection: its loss and a stop are reported as such.
TEST_F(FormatRoundTrip, AnExportReportsALostConnectionAndAStop)
{
    ExpectSuccess = false;
    for (const TAllowedExport type : {aeCSV, aeXlsx}) {
        SCOPED_TRACE(EnumName(type));
        Export(type, [&](TExportEngine&) { Sandbox.LoseConnectionAt("SELECT * FROM \"SCOTT\".\"AWKWARD\"%"); });
        EXPECT_TRUE(ExportLog.contains("Error: Failed: ORA-03113")) << ExportLog;
        EXPECT_TRUE(ExportLog.contains("Export finished with errors")) << ExportLog;
        EXPECT_FALSE(ExportLog.contains("successfully")) << ExportLog;
    }

    // The stop comes while the worker's query is held, so it cannot have run through the rows first.
    Sandbox.Execute("INSERT INTO AWKWARD (ID) SELECT LEVEL + 10 FROM DUAL CONNECT BY LEVEL <= 100000;");
    HoldWorkerQuery();
    AfterStart = [&](TfmDataExport& wizard) {
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        wizard.TerminateWorker(false);
        WorkerQueryReleased = true;
    };
    const QString file = Export(aeCSV);
    EXPECT_TRUE(ExportLog.contains("Interrupted by user!")) << ExportLog;
    EXPECT_FALSE(ExportLog.contains("successfully")) << ExportLog;
    const qsizetype exported = ExportLog.section("Exported records: ", 1).toLongLong();
    EXPECT_LT(exported, 100'005) << ExportLog;
    EXPECT_FALSE(ReadFileBytes(file).contains("\r\n100010;")) << "the last row was written";

    // The connection is lost while the run is on: the worker's query is held, and once released the worker waits at
    // its first record until the loss came.
    QFile::remove(file);
    HoldWorkerQuery();
    AfterStart = [&](TfmDataExport& wizard) {
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        TWizardThread& worker = *(wizard.*&TWorkerAccess::WorkThread);
        worker.SetBlocked(true);
        WorkerQueryReleased = true;
        Sandbox.LoseConnections();
        worker.SetBlocked(false);
    };
    Export(aeCSV);
    EXPECT_TRUE(ExportLog.contains("Error: Failed: ORA-03113")) << ExportLog;
    EXPECT_TRUE(ExportLog.contains("Export finished with errors")) << ExportLog;
    EXPECT_LT(ExportLog.section("Exported records: ", 1).toLongLong(), 100'005) << ExportLog;
}

} // namespace
} // namespace quillon::test
