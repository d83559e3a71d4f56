#pragma once

// Every setting of one data export, and the run that hands them to the writer of the chosen format. The engine knows
// nothing of databases, only of a data set. It belongs to one thread at a time: the wizard edits one on the GUI
// thread, and the worker runs a copy of it.

#include "exportlib/access/access_export.h"
#include "exportlib/dbf/dbf_export.h"
#include "exportlib/format_options.h"
#include "exportlib/markup/html_export.h"
#include "exportlib/markup/xml_export.h"
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/pdf/pdf_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/sql/sql_export.h"
#include "exportlib/text/ascii_export.h"
#include "exportlib/text/clipboard_export.h"
#include "exportlib/text/latex_export.h"
#include "exportlib/xls/xls_export.h"
#include "foundation/enum_set.h"
#include "foundation/storing.h"

namespace quillon {

class TDataSet;

/// The formats of the wizard. The ordinals are stored in templates.
QUILLON_ENUM(TAllowedExport, aeXLS, aeMDB, aeDOC, aeRTF, aeHTML, aePDF, aeTXT, aeCSV, aeDIF, aeSYLK, aeTEX, aeXML,
             aeDBF, aeSQL, aeXlsx, aeDocx, aeODS, aeODT);
/// Which records are taken; only exmNumber limits them.
QUILLON_ENUM(TExportMode, exmFetched, exmNumber, exmAll);
QUILLON_ENUM_NAMES(TxlsStripType, ssNone, ssCol, ssRow);
QUILLON_ENUM_NAMES(THTMLTemplate, htCustom, htBW, htClassic, htColorFul, htGray, htMS_Money, htMurky, htOlive, htPlain,
                   htSimple);
QUILLON_ENUM_NAMES(TUsingCSS, usInternal, usExternal);

constexpr int AllowedExportCount = static_cast<int>(TAllowedExport::aeODT) + 1;

/// Without the dot: "xls".
QString ExportFileExtension(TAllowedExport type);
/// In the "name|mask" form: "CSV files (*.csv)|*.csv".
QString ExportFileFilter(TAllowedExport type);

struct TExportOptions : TSettingsGroup {
    Option<bool> ShowFile{this, "ShowFile", false};
    Option<bool> PrintFile{this, "PrintFile", false};
    Option<bool> ExportEmpty{this, "ExportEmpty", true};
    Option<int> SkipRecCount{this, "SkipRecCount", 0};
    Option<int> ExportRecCount{this, "ExportRecCount", 100};
    Option<TExportMode> ExportMode{this, "ExportMode", TExportMode::exmFetched};
    Option<bool> AllowCaptions{this, "AllowCaptions", true};
};

/// The options of a format that live in its writer; the group only shows them to the template storage.
template <class Writer>
struct TWriterView : TSettingsGroup {
    /// Set by the engine that owns the view and the writer.
    Writer* W = nullptr;
};

struct TMDBOptions : TWriterView<TZundel4Access> {
    Accessor<bool> AutoCreateTable{this, "AutoCreateTable", [](const TMDBOptions& o) { return o.W->AutoCreateTable; },
                                   [](TMDBOptions& o, bool v) { o.W->AutoCreateTable = v; }};
    Accessor<QString> TableName{this, "TableName", [](const TMDBOptions& o) { return o.W->TableName; },
                                [](TMDBOptions& o, const QString& v) { o.W->TableName = v; }};
};

struct TASCIIOptions : TWriterView<TZundel4ASCII> {
    Accessor<bool> TXTAutoCalcColWidth{this, "TXTAutoCalcColWidth",
                                       [](const TASCIIOptions& o) { return o.W->AutoCalcColWidth; },
                                       [](TASCIIOptions& o, bool v) { o.W->AutoCalcColWidth = v; }};
    Accessor<int> TXTSpacing{this, "TXTSpacing", [](const TASCIIOptions& o) { return o.W->TXTSpacing; },
                             [](TASCIIOptions& o, int v) { o.W->TXTSpacing = v; }};
    Accessor<bool> CSVQuoteStrings{this, "CSVQuoteStrings", [](const TASCIIOptions& o) { return o.W->CSVQuoteStrings; },
                                   [](TASCIIOptions& o, bool v) { o.W->CSVQuoteStrings = v; }};
    Accessor<bool> CSVQuoteCaptions{this, "CSVQuoteCaptions",
                                    [](const TASCIIOptions& o) { return o.W->CSVQuoteCaptions; },
                                    [](TASCIIOptions& o, bool v) { o.W->CSVQuoteCaptions = v; }};
    Accessor<QChar> CSVQuote{this, "CSVQuote", [](const TASCIIOptions& o) { return o.W->CSVQuote; },
                             [](TASCIIOptions& o, QChar v) { o.W->CSVQuote = v; }};
    Accessor<QChar> CSVComma{this, "CSVComma", [](const TASCIIOptions& o) { return o.W->CSVComma; },
                             [](TASCIIOptions& o, QChar v) { o.W->CSVComma = v; }};
};

struct TSQLOptions : TWriterView<TZundel4SQL> {
    Accessor<bool> CommitAfterScript{this, "CommitAfterScript",
                                     [](const TSQLOptions& o) { return o.W->CommitAfterScript; },
                                     [](TSQLOptions& o, bool v) { o.W->CommitAfterScript = v; }};
    Accessor<int> CommitRecCount{this, "CommitRecCount", [](const TSQLOptions& o) { return o.W->CommitRecCount; },
                                 [](TSQLOptions& o, int v) { o.W->CommitRecCount = v; }};
    Accessor<QString> CommitStatement{this, "CommitStatement",
                                      [](const TSQLOptions& o) { return o.W->CommitStatement; },
                                      [](TSQLOptions& o, const QString& v) { o.W->CommitStatement = v; }};
    Accessor<bool> CreateTable{this, "CreateTable", [](const TSQLOptions& o) { return o.W->CreateTable; },
                               [](TSQLOptions& o, bool v) { o.W->CreateTable = v; }};
    Accessor<QChar> StatementTerm{this, "StatementTerm", [](const TSQLOptions& o) { return o.W->StatementTerm; },
                                  [](TSQLOptions& o, QChar v) { o.W->StatementTerm = v; }};
    Accessor<QString> TableName{this, "TableName", [](const TSQLOptions& o) { return o.W->TableName; },
                                [](TSQLOptions& o, const QString& v) { o.W->TableName = v; }};
};

/// The scalar options of the HTML writer. Its colours, fonts and navigation are stored with the library's objects.
struct THTMLOptionsEx : TWriterView<TZundel4HTML> {
    Accessor<THTMLTemplate> HTMLTemplate{this, "HTMLTemplate",
                                         [](const THTMLOptionsEx& o) { return o.W->HTMLTemplate(); },
                                         [](THTMLOptionsEx& o, THTMLTemplate v) { o.W->SetHTMLTemplate(v); }};
    Accessor<QString> Title{this, "Title", [](const THTMLOptionsEx& o) { return o.W->Title; },
                            [](THTMLOptionsEx& o, const QString& v) { o.W->Title = v; }};
    Accessor<TUsingCSS> UsingCSS{this, "UsingCSS", [](const THTMLOptionsEx& o) { return o.W->UsingCSS; },
                                 [](THTMLOptionsEx& o, TUsingCSS v) { o.W->UsingCSS = v; }};
    Accessor<QString> CSSFileName{this, "CSSFileName", [](const THTMLOptionsEx& o) { return o.W->CSSFileName; },
                                  [](THTMLOptionsEx& o, const QString& v) { o.W->CSSFileName = v; }};
    Accessor<bool> OverwriteCSSFile{this, "OverwriteCSSFile",
                                    [](const THTMLOptionsEx& o) { return o.W->OverwriteCSSFile; },
                                    [](THTMLOptionsEx& o, bool v) { o.W->OverwriteCSSFile = v; }};
    /// Whether MaxRecords splits the rows into pages at all.
    Option<bool> UseMultiFile{this, "UseMultiFile", false};
    Accessor<int> MaxRecords{this, "MaxRecords", [](const THTMLOptionsEx& o) { return o.W->MaxRecords; },
                             [](THTMLOptionsEx& o, int v) { o.W->MaxRecords = v; }};
    Accessor<bool> GenerateIndex{this, "GenerateIndex", [](const THTMLOptionsEx& o) { return o.W->GenerateIndex; },
                                 [](THTMLOptionsEx& o, bool v) { o.W->GenerateIndex = v; }};
};

/// Holds the settings of one export and runs it. The writers of all formats are members, and the per-format option
/// pages edit their options in place.
class TExportEngine : public TUniStoringPersistent {
public:
    TExportEngine();
    ~TExportEngine() override;
    TExportEngine(const TExportEngine&) = delete;
    TExportEngine& operator=(const TExportEngine&) = delete;

    /// Takes every setting of another engine, the per-format options included; not its data set or events.
    void Assign(const TSettingsGroup& source) override;

    QString GetFileExtension() const { return ExportFileExtension(ExportType); }
    QString GetFileFilter() const { return ExportFileFilter(ExportType); }
    /// Whether the format writes with the data formats, so that the wizard shows them.
    bool UsesDataFormats() const;
    /// Null for a value outside the enumeration.
    TZundel4* GetExportWriter();

    /// Runs the export on the calling thread. Throws when the folder cannot be made, the data set is missing or
    /// closed, or the writer fails.
    void Execute();
    /// Asks the running writer to stop at its next record; any thread may call it.
    void Abort();

    /// Reads a template in the stored or the sectioned form.
    void LoadFromIni() override;

    // Stored, in this order.
    Option<TAllowedExport> ExportType{this, "ExportType", TAllowedExport::aeXLS};
    Option<QString> FileName{this, "FileName"};
    SubGroup<TExportOptions> Options{this, "Options"};
    SubGroup<TExportFormats> Formats{this, "Formats"};
    Option<QStringList> ExportedFields{this, "ExportedFields"};
    Option<QStringList> FieldCaptions{this, "FieldCaptions"};
    Option<QStringList> FieldWidths{this, "FieldWidths"};
    Option<QStringList> FieldAligns{this, "FieldAligns"};
    Option<QStringList> Header{this, "Header"};
    Option<QStringList> Footer{this, "Footer"};
    Accessor<TxlsStripType> XLSStripType{this, "XLSStripType", [](const TExportEngine& e) { return e.XLS.StripType; },
                                         [](TExportEngine& e, TxlsStripType v) { e.XLS.StripType = v; }};
    Accessor<bool> XLSAutoCalcColWidth{this, "XLSAutoCalcColWidth",
                                       [](const TExportEngine& e) { return e.XLS.AutoCalcColWidth; },
                                       [](TExportEngine& e, bool v) { e.XLS.AutoCalcColWidth = v; }};
    /// The picture behind the XLS sheet; the XLS writer has no use for it yet, but templates keep it.
    Option<QString> XLSPageBackground{this, "XLSPageBackground"};

    // The writers, in the order in which they are made. Their option members are where the options live.
    TZundel4XLS XLS;
    TZundel4Access Access;
    TZundel4RTF RTF;
    TZundel4HTML HTML;
    TZundel4PDF PDF;
    TZundel4ASCII ASCII;
    TZundel4LaTeX LaTeX;
    TZundel4XML XML;
    TZundel4DBF DBF;
    TZundel4SQL SQL;
    TZundel4Clipboard Clipboard;
    TZundel4Xlsx Xlsx;
    TZundel4Docx Docx;
    TZundel4ODS ODS;
    TZundel4ODT ODT;

    SubGroup<TMDBOptions> MDBOptions{this, "MDBOptions"};
    SubGroup<THTMLOptionsEx> HTMLOptions{this, "HTMLOptions"};
    SubGroup<TASCIIOptions> ASCIIOptions{this, "ASCIIOptions"};
    SubGroup<TSQLOptions> SQLOptions{this, "SQLOptions"};

    // Shortcuts to the options objects of the writers, for the option pages.
    TXLSOptions& XLSOptions() { return XLS.Options; }
    QList<TxlsFieldFormat>& XLSFieldFormats() { return XLS.FieldFormats; }
    QList<TxlsFormat>& XLSStripStyles() { return XLS.StripStyles; }
    TRTFOptions& RTFOptions() { return RTF.Options; }
    TPDFOptions& PDFOptions() { return PDF.Options; }
    TXMLOptions& XMLOptions() { return XML.Options; }
    TZundel4XlsxOptions& XlsxOptions() { return Xlsx.XlsxOptions; }
    TZundel4DocxOptions& DocxOptions() { return Docx.DocxOptions; }
    TZundelODSOptions& ODSOptions() { return ODS.ODSOptions; }
    TZundelODTOptions& ODTOptions() { return ODT.ODTOptions; }

    // Not stored.

    /// The SQL of the exported query, for "{query_text}" in the header and footer.
    QString QueryText;
    bool UseQueryText = false;
    /// Not owned.
    Handle<TDataSet> DataSet;

    /// Handed to the writer at run time.
    std::function<void()> OnBeginExport, OnEndExport;
    /// The record's number from 0.
    std::function<void(TZundel4&writer, int recNo)> OnSkippedRecord, OnExportedRecord;
    std::function<void(TZundel4& writer, int recNo, const QString& reason)> OnRejectedRecord;
    std::function<void(TZundel4& writer, bool& canContinue)> OnStopExport;

private:
    void PrepareWriter(TZundel4& writer);

    std::atomic<TZundel4*> m_running = nullptr;
};

/// The engine's texts for the export library's numbered messages; empty for the library's own.
QString LocalizeExportMessage(int id);

} // namespace quillon
