/*
 * Turns the settings of one data export into a configured writer and runs it. A table indexed by
 * the export type gives the file extension, the dialog filter and the writer, so lookups by type
 * go through one row. Execute checks the data set and the folder, has PrepareWriter push the
 * shared settings into the chosen writer, narrows two options for the run and then calls the
 * writer. Assign copies the settings between engines, so that a worker can run its own copy. The
 * library's numbered messages are answered from a second table, through a hook that the first
 * engine installs.
 */
#include "transfer/export/export_engine.h"

#include "dataset/data_set.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/format_settings.h"
#include "foundation/localized_text.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

namespace quillon {
namespace {

/// The writer of a type, as a member of the engine.
template <auto Member>
TZundel4& WriterOf(TExportEngine& engine)
{
    // The writers have different types, so no single pointer-to-member type fits them all. Each
    // instantiation is a plain function that returns the member as its base TZundel4, and that
    // fits the Writer column.
    return engine.*Member;
}

// One row for each export type, at the index of its ordinal. The array's size comes from
// AllowedExportCount, so an enumerator added without a row still compiles and leaves a last row of
// null pointers; enumeration and table must grow together and in the same order.
struct TTypeRow {
    const char* Extension;
    const char* Filter;
    TZundel4& (*Writer)(TExportEngine&);
    /// Whether the writer writes with the data formats.
    bool DataFormats = true;
    /// What the text writer writes for the type.
    std::optional<TZundelASCIIType> Text = {};
};

using enum TZundelASCIIType;
// Names the flag in the table's fourth column. A row that leaves the column out gets true, and a
// row with a text type has to spell it out because Text comes after it.
constexpr bool NoFormats = false;

/// By TAllowedExport.
constexpr TTypeRow TypeRows[AllowedExportCount] = {
    {"xls", "Microsoft Excel files (*.xls)|*.xls", WriterOf<&TExportEngine::XLS>},
    {"mdb", "Microsoft Access files (*.mdb)|*.mdb", WriterOf<&TExportEngine::Access>, NoFormats},
    {"doc", "Microsoft Word files (*.doc)|*.doc", WriterOf<&TExportEngine::RTF>},
    {"rtf", "RTF files (*.rtf)|*.rtf", WriterOf<&TExportEngine::RTF>},
    {"html", "HTML files (*.html, *.htm)|*.html;*.htm", WriterOf<&TExportEngine::HTML>},
    {"pdf", "PDF files (*.pdf)|*.pdf", WriterOf<&TExportEngine::PDF>},
    {"txt", "Text files (*.txt)|*.txt", WriterOf<&TExportEngine::ASCII>, true, etTXT},
    {"csv", "CSV files (*.csv)|*.csv", WriterOf<&TExportEngine::ASCII>, true, etCSV},
    {"dif", "DIF files (*.dif)|*.dif", WriterOf<&TExportEngine::ASCII>, true, etDIF},
    {"slk", "SYLK files (*.slk)|*.slk", WriterOf<&TExportEngine::ASCII>, true, etSYLK},
    {"tex", "LaTeX files (*.tex)|*.tex", WriterOf<&TExportEngine::LaTeX>},
    {"xml", "XML files (*.xml)|*.xml", WriterOf<&TExportEngine::XML>, NoFormats},
    {"dbf", "DBF files (*.dbf)|*.dbf", WriterOf<&TExportEngine::DBF>, NoFormats},
    {"sql", "SQL files (*.sql)|*.sql", WriterOf<&TExportEngine::SQL>},
    {"xlsx", "Microsoft Excel 2007 files (*.xlsx)|*.xlsx", WriterOf<&TExportEngine::Xlsx>, NoFormats},
    {"docx", "Microsoft Word 2007 files (*.docx)|*.docx", WriterOf<&TExportEngine::Docx>, NoFormats},
    {"ods", "OpenDocument Format Spreadsheets files (*.ods)|*.ods", WriterOf<&TExportEngine::ODS>, NoFormats},
    {"odt", "OpenDocument Format Text files(*.odt)|*.odt", WriterOf<&TExportEngine::ODT>, NoFormats},
};

// The ordinal is the index: aeCSV is 7 and finds the "csv" row. A value outside the enumeration
// gives null, which each caller turns into its own answer: an empty string, no writer, or true for
// the data formats.
const TTypeRow* RowOf(TAllowedExport type)
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < AllowedExportCount ? &TypeRows[index] : nullptr;
}

// Id is the library's message number, Identifier the key of the translation, and English the text
// passed along with that key.
struct TMessageText {
    int Id;
    const char* Identifier;
    const char* English;
};

// The %s places must agree with what the code that formats the message supplies: 34015 takes a
// sheet and an error, while 34014 takes just the name of the source.
constexpr TMessageText MessageTexts[] = {
    {34014, "sQEM_ExportSourceNotAssigned", "Export source (%s) is not assigned"},
    {34015, "sQEM_DefineSheetError", "Sheet %s is defined with error: %s"},
    {34016, "sQEM_ExportSourceNotActive", "Export source (%s) is closed"},
    {34017, "sQEM_ExportSourceEmpty", "Export source (%s) is empty"},
    {34018, "sQEM_AllowedExportsEmpty", "Property Allowed cannot be empty"},
    {34019, "sQEM_StopExportCaption", "Are you sure?"},
    {34020, "sQEM_StopExportConfirm", "Do you want to abort export?"},
    {34021, "sQEM_NewFormatValue", "New format value"},
    {34022, "sQEM_EnterValue", "Enter Value:"},
    {34023, "sQEM_FileNotPresent", "Result file name does not exist"},
    {34024, "sQEM_ExportAccessOleError", "You need to install and register the MS Access application"},
    {34025, "sQEM_DirNotFound", "Directory '%s' not found and cannot be created"},
};

// Used for the errors that Execute throws itself, so they share the texts given to the library. An
// id without a row gives an empty text.
QString MessageText(ExportMessage id)
{
    return LocalizeExportMessage(static_cast<int>(id));
}

/// The lines with every "{query_text}", in any case, replaced by the query.
QStringList WithQueryText(const QStringList& lines, const QString& queryText)
{
    // Without this an empty list would come back as one empty line, because splitting an empty
    // string yields one element.
    if (lines.isEmpty())
        return {};
    // The query may have several lines and either kind of line end, so the text is brought to "\n"
    // after the replacement and split again. The lines "Q:" and "{query_text}" with the query
    // "SELECT 1\r\nFROM T" become three: "Q:", "SELECT 1" and "FROM T".
    QString text = lines.join("\r\n");
    text.replace("{query_text}", queryText, Qt::CaseInsensitive);
    text.replace("\r\n", "\n");
    return text.split(u'\n');
}

/// The items only: a list keeps the options that its new items take their defaults from.
template <class Collection>
void CopyItems(Collection& target, const Collection& source)
{
    // The target is emptied first, so it must not be the same collection as the source.
    target.Clear();
    for (const auto& item : source)
        target.Add() = item;
}

// The hook belongs to the library's one locale object and not to an engine. The initialiser of a
// local static runs once, even when two threads create their first engines together.
void InstallMessageHook()
{
    static const bool installed = [] {
        ZundelLocale().OnLocalize = LocalizeExportMessage;
        return true;
    }();
    (void)installed;
}

} // namespace

QString ExportFileExtension(TAllowedExport type)
{
    const TTypeRow* row = RowOf(type);
    return row ? row->Extension : QString();
}

QString ExportFileFilter(TAllowedExport type)
{
    const TTypeRow* row = RowOf(type);
    return row ? row->Filter : QString();
}

QString LocalizeExportMessage(int id)
{
    for (const TMessageText& message : MessageTexts)
        if (message.Id == id)
            return GetLocalizedText(message.Identifier, message.English);
    return {};
}

// Sets the defaults that live in the writers. A template loaded later, or Assign, replaces them.
TExportEngine::TExportEngine()
{
    InstallMessageHook();
    XLS.Options.SheetTitle = GetLocalizedText("sXLSSheetTitle", "Sheet 1");
    XLS.Options.PageFooter = GetLocalizedText("sXLSPageFooter", "Page &P of &N");

    // The accessors of these groups dereference W without a test, so it must be set before
    // anything reads, stores or assigns the groups. It points into this very engine, one reason
    // why an engine cannot be copied by construction.
    MDBOptions.W = &Access;
    HTMLOptions.W = &HTML;
    ASCIIOptions.W = &ASCII;
    SQLOptions.W = &SQL;

    Access.TableName = "EXPORT_TABLE";
    Access.AutoCreateTable = true;
    HTML.Navigation.IndexLinkTemplate = "Page_";
    HTML.Title = "Export Data";
    HTML.CSSFileName = "Export.css";
    HTML.HTMLOptions.TextFont.Name = "Arial";
    HTML.TableOptions.CellPadding = 4;
    HTML.TableOptions.CellSpacing = 1;
    HTML.TableOptions.Border = 1;
    ASCII.AutoCalcColWidth = true;
    ASCII.TXTSpacing = 1;
    ASCII.CSVQuoteStrings = true;
    ASCII.CSVQuoteCaptions = true;
    ASCII.CSVQuote = u'"';
    // The default separator follows the system's list separator, so it can differ between
    // machines: a comma on one, a semicolon on another.
    ASCII.CSVComma = TFormatSettings::System().ListSeparator;
    SQL.CreateTable = false;
    SQL.CommitRecCount = 0;
    SQL.CommitAfterScript = false;
    SQL.CommitStatement = "COMMIT WORK;";
    SQL.StatementTerm = u';';
}

TExportEngine::~TExportEngine() = default;

// A writer option that no stored member or view exposes has to be listed here by hand, or the
// worker's copy runs with the default. The data set and the events stay as they are, and the copy
// needs its own data set before Execute.
void TExportEngine::Assign(const TSettingsGroup& source)
{
    const auto* other = dynamic_cast<const TExportEngine*>(&source);
    if (!other)
        return TUniStoringPersistent::Assign(source);
    // The stored members, the views included, come first; then what lives in the writers only. A worker's copy needs
    // all of it, or the file would lack what the pages set.
    TUniStoringPersistent::Assign(source);
    QueryText = other->QueryText;
    UseQueryText = other->UseQueryText;
    HTMLOptions.UseMultiFile = other->HTMLOptions.UseMultiFile;

    XLS.Options = other->XLS.Options;
    XLS.FieldFormats = other->XLS.FieldFormats;
    XLS.StripStyles = other->XLS.StripStyles;
    XLS.StripType = other->XLS.StripType;
    XLS.AutoCalcColWidth = other->XLS.AutoCalcColWidth;
    // These collections go item by item, which leaves the target's own list options alone.
    CopyItems(XLS.Hyperlinks, other->XLS.Hyperlinks);
    CopyItems(XLS.Notes, other->XLS.Notes);
    CopyItems(XLS.Cells, other->XLS.Cells);
    CopyItems(XLS.MergedCells, other->XLS.MergedCells);
    CopyItems(XLS.Charts, other->XLS.Charts);
    XLS.Images = other->XLS.Images;
    XLS.Pictures = other->XLS.Pictures;
    XLS.Background = other->XLS.Background;
    Access.TableName = other->Access.TableName;
    Access.AutoCreateTable = other->Access.AutoCreateTable;
    RTF.Options = other->RTF.Options;
    // The template is set before the single HTML options, so that the copied values have the last
    // word over whatever the setter changes.
    HTML.SetHTMLTemplate(other->HTML.HTMLTemplate());
    HTML.HTMLOptions = other->HTML.HTMLOptions;
    HTML.TableOptions = other->HTML.TableOptions;
    HTML.Navigation = other->HTML.Navigation;
    HTML.Title = other->HTML.Title;
    HTML.UsingCSS = other->HTML.UsingCSS;
    HTML.CSSFileName = other->HTML.CSSFileName;
    HTML.OverwriteCSSFile = other->HTML.OverwriteCSSFile;
    HTML.MaxRecords = other->HTML.MaxRecords;
    HTML.GenerateIndex = other->HTML.GenerateIndex;
    PDF.Options = other->PDF.Options;
    XML.Options = other->XML.Options;
    ASCII.AutoCalcColWidth = other->ASCII.AutoCalcColWidth;
    ASCII.TXTSpacing = other->ASCII.TXTSpacing;
    ASCII.CSVQuoteStrings = other->ASCII.CSVQuoteStrings;
    ASCII.CSVQuoteCaptions = other->ASCII.CSVQuoteCaptions;
    ASCII.CSVQuote = other->ASCII.CSVQuote;
    ASCII.CSVComma = other->ASCII.CSVComma;
    SQL.CommitAfterScript = other->SQL.CommitAfterScript;
    SQL.CommitRecCount = other->SQL.CommitRecCount;
    SQL.CommitStatement = other->SQL.CommitStatement;
    SQL.CreateTable = other->SQL.CreateTable;
    SQL.StatementTerm = other->SQL.StatementTerm;
    SQL.TableName = other->SQL.TableName;
    DBF.ExportTimeAsStr = other->DBF.ExportTimeAsStr;
    LaTeX.Options = other->LaTeX.Options;
    Xlsx.XlsxOptions = other->Xlsx.XlsxOptions;
    Xlsx.SheetName = other->Xlsx.SheetName;
    Docx.DocxOptions = other->Docx.DocxOptions;
    ODS.ODSOptions = other->ODS.ODSOptions;
    ODS.SheetName = other->ODS.SheetName;
    ODT.ODTOptions = other->ODT.ODTOptions;
    ODT.TableName = other->ODT.TableName;
}

// An unknown type counts as using the formats.
bool TExportEngine::UsesDataFormats() const
{
    const TTypeRow* row = RowOf(*ExportType);
    return !row || row->DataFormats;
}

// Types can share a writer: aeDOC and aeRTF both give RTF, and the four text types give ASCII. The
// engine keeps ownership of the result.
TZundel4* TExportEngine::GetExportWriter()
{
    const TTypeRow* row = RowOf(*ExportType);
    return row ? &row->Writer(*this) : nullptr;
}

// Runs at the start of each Execute, so changes made to the engine since the last run reach the
// writer. The writer must be one of this engine's members.
void TExportEngine::PrepareWriter(TZundel4& writer)
{
    if (const TTypeRow* row = RowOf(*ExportType); row && row->Text)
        ASCII.SetExportType(*row->Text);

    // The handlers look up the engine's event when they are called, so an event that is empty is
    // skipped and one set after this point still counts. They capture the engine and its member by
    // reference, which live equally long.
    writer.OnBeginExport = [this] {
        if (OnBeginExport)
            OnBeginExport();
    };
    writer.OnEndExport = [this] {
        if (OnEndExport)
            OnEndExport();
    };
    writer.OnSkippedRecord = [this, &writer](int recNo) {
        if (OnSkippedRecord)
            OnSkippedRecord(writer, recNo);
    };
    writer.OnExportedRecord = [this, &writer](int recNo) {
        if (OnExportedRecord)
            OnExportedRecord(writer, recNo);
    };
    writer.OnRejectedRecord = [this, &writer](int recNo, const QString& reason) {
        if (OnRejectedRecord)
            OnRejectedRecord(writer, recNo, reason);
    };
    writer.OnStopExport = [this, &writer](bool& canContinue) {
        if (OnStopExport)
            OnStopExport(writer, canContinue);
    };

    writer.GoToFirstRecord = true;
    writer.ExportEmpty = Options.ExportEmpty;
    writer.SkipRecCount = Options.SkipRecCount;
    // Zero means no limit. With exmAll a stored ExportRecCount of 100 is ignored, and with
    // exmNumber it is passed on.
    writer.ExportRecCount = Options.ExportMode == TExportMode::exmNumber ? *Options.ExportRecCount : 0;

    // The target file has a different name in the two families of writers: FileName for the
    // text-based ones, DatabaseName for Access.
    if (auto* file = dynamic_cast<TZundel4Text*>(&writer)) {
        file->ShowFile = Options.ShowFile;
        file->PrintFile = Options.PrintFile;
        file->FileName = FileName;
    } else if (auto* access = dynamic_cast<TZundel4Access*>(&writer)) {
        access->ShowFile = Options.ShowFile;
        access->PrintFile = Options.PrintFile;
        access->DatabaseName = FileName;
    }

    writer.OnlyVisibleFields = true;
    writer.ExportedFields = ExportedFields;
    writer.Captions = FieldCaptions;
    // Widths and alignments go to every writer in the list, whichever one is about to run. HTML
    // gets alignments but no widths.
    for (TZundel4* columns : std::initializer_list<TZundel4*>{&XLS, &RTF, &PDF, &ASCII})
        columns->ColumnsWidth = FieldWidths;
    for (TZundel4* columns : std::initializer_list<TZundel4*>{&RTF, &HTML, &PDF, &ASCII})
        columns->ColumnsAlign = FieldAligns;
    Formats.ApplyTo(writer.Formats);

    // Header and footer are set just for writers derived from TZundel4AdvancedText. The
    // placeholder is replaced in the writer's copy, so the engine's own lines keep "{query_text}"
    // for templates and later runs.
    if (dynamic_cast<TZundel4AdvancedText*>(&writer)) {
        writer.Header = UseQueryText ? WithQueryText(Header, QueryText) : *Header;
        writer.Footer = UseQueryText ? WithQueryText(Footer, QueryText) : *Footer;
    }
    writer.AllowCaptions = Options.AllowCaptions;
    if (&writer == &XLS)
        XLS.Background.SetFileName(XLSPageBackground);
    writer.ExportSource = TZundelSource::esDataSet;
    // A plain pointer: the data set must stay alive and open until the writer has finished.
    writer.DataSet = DataSet.Get();
}

// The checks come before any change to the writer, so a refused run leaves its settings as they
// were.
void TExportEngine::Execute()
{
    TZundel4* writer = GetExportWriter();
    if (!writer)
        throw EError(Tr("The export type %d is unknown.", static_cast<int>(*ExportType)));
    if (!DataSet)
        throw EError(Format(MessageText(ExportMessage::SourceNotAssigned), "DataSet"));
    if (!DataSet->Active())
        throw EError(Format(MessageText(ExportMessage::SourceClosed), "DataSet"));
    // For "out/a.xls" the folder is "out" and is created with its parents when missing. A bare
    // "a.xls" gives ".", the current folder, which needs no creating.
    if (const QString folder = QFileInfo(FileName).path(); !FileName->isEmpty() && folder != ".") {
        if (!QDir().mkpath(folder))
            throw EFileError(Format(MessageText(ExportMessage::NoDirectory), folder));
    }

    // Setting the text type may switch the measuring on, but the option of the page decides. The measuring pass
    // reads the source twice, which runs a one-way query again, so only fixed widths have it.
    const bool measure = ASCII.AutoCalcColWidth;
    PrepareWriter(*writer);
    // Must follow PrepareWriter, which may have changed the flag. For CSV it ends up false even
    // when the option is on.
    ASCII.AutoCalcColWidth = measure && ExportType == TAllowedExport::aeTXT;
    const int maxRecords = HTML.MaxRecords;
    // Zero keeps all rows in one file. The page's number is put back after the run, so it survives
    // while the multi-file option is off.
    if (!HTMLOptions.UseMultiFile)
        HTML.MaxRecords = 0;
    m_running = writer;
    // The guard also runs when the writer throws, so the temporary values do not stay in the
    // settings and Abort no longer finds a writer.
    const auto restore = qScopeGuard([&] {
        m_running = nullptr;
        HTML.MaxRecords = maxRecords;
        ASCII.AutoCalcColWidth = measure;
    });
    writer->Execute();
}

void TExportEngine::Abort()
{
    // The pointer is read once, so the test and the call use the same value even if Execute clears
    // it in between. With no run in progress nothing happens, and the request is not remembered
    // for the next run.
    if (TZundel4* writer = m_running)
        writer->Abort();
}

} // namespace quillon
