#pragma once

// The settings of one import of a data file into a table or a query, and the run of the reader of its source format.
// The wizard owns one engine and writes every choice into it; the worker copies it with Assign and runs the copy. The
// stored members are what an import template holds.

#include "dataset/data_set.h"
#include "foundation/option.h"
#include "foundation/storing.h"
#include "importlib/access/access_importer.h"
#include "importlib/dbf/dbf_file.h"
#include "importlib/importer.h"
#include "importlib/xml/xml_doc_file.h"

#include <functional>
#include <memory>

namespace quillon {

class TFennick3ASCII;
class TFennick3DBF;
class TFennick3Docx;
class TFennick3HTML;
class TFennick3ODS;
class TFennick3ODT;
class TFennick3XLS;
class TFennick3XML;
class TFennick3XMLDoc;
class TFennick3Xlsx;
class THTMLFile;
class TOraDatabase;

// The names of these are stored in templates.
QUILLON_ENUM(TImportType, itXLS, itMDB, itDBF, itXML, itTXT, itCSV, itHTML, itXMLDoc, itXlsx, itDocx, itODS, itODT);
QUILLON_ENUM(TImportModeType, imtUniversal, imtBatchInsert, imtSingleCommands);
QUILLON_ENUM(TCommitType, ctCommitWhenDone, ctCommitEachBlock, ctCommitManually);

// Stored names of the import library's enumerations that a template holds.
QUILLON_ENUM_NAMES(TFennickMode, qimInsertAll, qimInsertNew, qimUpdate, qimUpdateOrInsert, qimDelete,
                   qimDeleteOrInsert);
QUILLON_ENUM_NAMES(TFennickAddType, qatAppend, qatInsert);
QUILLON_ENUM_NAMES(TFennickAccessSourceType, isTable, isSQL);
QUILLON_ENUM_NAMES(TXMLDataLocation, tlAttributes, tlSubNodes);
QUILLON_ENUM_NAMES(TQuoteAction, qaNone, qaAdd, qaRemove);
QUILLON_ENUM_NAMES(TFennickCharCase, iccNone, iccUpper, iccLower, iccUpperFirst, iccUpperFirstWord);
QUILLON_ENUM_NAMES(TFennickCharSet, icsNone, icsAnsi, icsOem);
QUILLON_ENUM_NAMES(TFennickFunctions, ifNone, ifDate, ifTime, ifDateTime, ifLongFileName, ifShortFileName);
// clang-format off
QUILLON_ENUM_NAMES(TDBFCharSet,
    dcsNone, dcsLatin1, dcsArmscii8, dcsAscii, dcsCp850, dcsCp852, dcsCp866, dcsCp1250, dcsCp1251, dcsCp1256, dcsCp1257,
    dcsDec8, dcsGeostd8, dcsGreek, dcsHebrew, dcsHp8, dcsKeybcs2, dcsKoi8r, dcsKoi8u, dcsLatin2, dcsLatin5, dcsLatin7,
    dcsMacce, dcsMacroman, dcsSwe7, dcsUtf8, dcsLatin3, dcsLatin4, dcsLatin6, dcsLatin8, dcsIso8859_5, dcsIso8859_6,
    dcsCp1026, dcsCp1254, dcsCp1255, dcsCp1258, dcsCp437, dcsCp500, dcsCp737, dcsCp855, dcsCp856, dcsCp857, dcsCp860,
    dcsCp862, dcsCp863, dcsCp864, dcsCp865, dcsCp869, dcsCp874, dcsCp875, dcsIceland, dcsBig5, dcsKSC5601, dcsEUC,
    dcsGB2312, dcsSJIS_0208, dcsLatin9, dcsLatin13, dcsCp1252, dcsCp1253, dcsCp775, dcsCp858);
// clang-format on

/// Ends a whole run from inside a row, where an EError would only fail that row.
class EImportRunError : public std::exception {
public:
    explicit EImportRunError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/// Rows that one step wrote: Action 1 inserted, 2 updated, 3 deleted.
struct TImportRecord {
    quint8 Action = 0;
    qint32 Count = 0;

    bool operator==(const TImportRecord&) const = default;
};

/// How the values of the source are written. A new one has the user's separators and date and time formats.
class TImportFormats : public TSettingsGroup {
public:
    TImportFormats();

    Option<QChar> DecimalSeparator{this, "DecimalSeparator"};
    Option<QChar> ThousandSeparator{this, "ThousandSeparator"};
    Option<QString> ShortDateFormat{this, "ShortDateFormat"};
    Option<QString> LongDateFormat{this, "LongDateFormat"};
    Option<QChar> DateSeparator{this, "DateSeparator"};
    Option<QString> ShortTimeFormat{this, "ShortTimeFormat"};
    Option<QString> LongTimeFormat{this, "LongTimeFormat"};
    Option<QChar> TimeSeparator{this, "TimeSeparator"};
    /// Each of these three holds one value a line.
    Option<QString> BooleanTrue{this, "BooleanTrue"};
    Option<QString> BooleanFalse{this, "BooleanFalse"};
    Option<QString> NullValues{this, "NullValues"};

    /// The formats as a run of the import library takes them.
    TFennickFormats ToFennickFormats() const;
};

/// The options of a run. Those marked "kept" are copied and stored, but change nothing in an import.
class TImportOptions : public TSettingsGroup {
public:
    Option<int> CommitRecCount{this, "CommitRecCount", 100};
    Option<bool> ImportAllRecords{this, "ImportAllRecords", true};
    /// The limit when not all records are imported.
    Option<int> ImportRecCount{this, "ImportRecCount", 1};
    Option<bool> EnableSQLLog{this, "EnableSQLLog"};                      ///< kept
    Option<QString> SQLLogFileName{this, "SQLLogFileName", "import.sql"}; ///< kept
    Option<TFennickMode> ImportMode{this, "ImportMode", qimInsertAll};
    Option<TFennickAddType> AddType{this, "AddType", qatAppend};
    /// Destination columns that identify a row in the modes that update or delete.
    Option<QStringList> KeyColumns{this, "KeyColumns"};
    Option<TCommitType> CommitType{this, "CommitType", TCommitType::ctCommitEachBlock};
    Option<bool> RollbackOnError{this, "RollbackOnError"};  ///< kept
    Option<bool> KeepIdentity{this, "KeepIdentity"};        ///< kept
    Option<bool> KeepNulls{this, "KeepNulls"};              ///< kept
    Option<bool> FireTrigger{this, "FireTrigger"};          ///< kept
    Option<QString> BulkFileName{this, "BulkFileName"};     ///< kept
    Option<QString> BulkTerminator{this, "BulkTerminator"}; ///< kept
};

/// Every setting of one import, and its run through the reader of the source format. It writes no row itself: in
/// universal mode the reader posts the rows into the destination data set; in the statement modes the reader only
/// reads, maps and formats, and a subclass's DoImportRowComplete writes each row.
///
/// The wizard's engine lives on the GUI thread. A worker's engine is made on the GUI thread and then used only by the
/// worker, on which all its events are raised.
class TImportEngine : public TUniStoringPersistent {
public:
    TImportEngine();
    ~TImportEngine() override;
    TImportEngine(const TImportEngine&) = delete;
    TImportEngine& operator=(const TImportEngine&) = delete;

    // The stored members, in the order in which a template holds them.

    Option<TImportType> ImportType{this, "ImportType", TImportType::itXLS};
    Option<QString> FileName{this, "FileName"};
    Option<QChar> Delimiter{this, "Delimiter", u';'};
    Option<QChar> Quote{this, "Quote", u'"'};
    // These are settings of the readers, which get them before each use.
    Option<int> XLSSkipCols{this, "XLSSkipCols"};
    Option<int> XLSSkipRows{this, "XLSSkipRows"};
    Option<TFennickAccessSourceType> AccessSourceType{this, "AccessSourceType", isTable};
    Option<QString> AccessTableName{this, "AccessTableName"};
    Option<QStringList> AccessSQL{this, "AccessSQL"};
    /// These two are the one text reader's count of skipped lines: setting one through SetTextSkipLines sets both.
    Option<int> TXTSkipLines{this, "TXTSkipLines"};
    Option<int> CSVSkipLines{this, "CSVSkipLines"};
    Option<bool> DBFSkipDeleted{this, "DBFSkipDeleted", true};
    Option<TDBFCharSet> DBFCharset{this, "DBFCharset", dcsNone};
    Option<int> HTMLSkipLines{this, "HTMLSkipLines"};
    /// From 1; 0 imports nothing.
    Option<int> HTMLTableNumber{this, "HTMLTableNumber"};
    Option<int> XMLDocSkipLines{this, "XMLDocSkipLines"};
    /// Also given to the engine's own XML document.
    Option<QString> XMLDocXPath{this, "XMLDocXPath"};
    Option<TXMLDataLocation> XMLDocDataLocation{this, "XMLDocDataLocation", tlAttributes};
    Option<int> XlsxSkipLines{this, "XlsxSkipLines"};
    /// Empty: the first sheet.
    Option<QString> XlsxSheetName{this, "XlsxSheetName"};
    Option<int> DocxSkipLines{this, "DocxSkipLines"};
    Option<int> DocxTableNumber{this, "DocxTableNumber"};
    Option<int> ODSSkipLines{this, "ODSSkipLines"};
    Option<QString> ODSSheetName{this, "ODSSheetName"};
    Option<int> ODTSkipLines{this, "ODTSkipLines"};
    Option<QString> ODTSheetName{this, "ODTSheetName"};
    /// A line "column=source" for each mapped destination column, the source in the reader's own syntax.
    Option<QStringList> Map{this, "Map"};
    SubGroup<TImportFormats> Formats{this, "Formats"};
    SubGroup<TImportOptions> Options{this, "Options"};
    Option<TImportModeType> ImportModeType{this, "ImportModeType", TImportModeType::imtUniversal};

    /// The value rules of the destination columns. A template keeps them in the section "FieldFormats".
    TFennickFieldFormats FieldFormats;

    /// The password of the Access file. A template never holds it.
    QString AccessPassword;
    /// The character set of the text and CSV files.
    TQICharsetType TextEncoding = ctWinDefined;
    /// Sets TXTSkipLines and CSVSkipLines, which are one setting of the text reader.
    void SetTextSkipLines(int lines);

    // Events; all are raised on the thread of the run.

    std::function<void(TImportEngine&, TFennick3&)> OnBeforeImport, OnAfterImport;
    std::function<void(TImportEngine&, const TImportRecord&)> OnImportRecord;
    std::function<void(TFennick3&)> OnImportError, OnImportErrorAdv, OnNeedCommit;
    /// A handler may set `goOn` to go on in spite of a stop.
    std::function<void(TImportEngine&, bool& goOn)> OnImportCancel;
    std::function<void(TImportEngine&, TFennickRow&, bool& accept)> OnBeforePost;
    std::function<void(TImportEngine&, TFennickRow&)> OnAfterPost;
    std::function<void(TImportEngine&)> OnProcessedRows;

    // State that is not stored.

    /// The destination; the engine does not own it.
    Handle<TDataSet> DataSet;
    /// The database of the destination; the engine does not own it.
    TOraDatabase* Database = nullptr;
    /// The qualified table name; empty when the destination is a query.
    QString DestinationObjectName;
    /// Filled by LoadDestinationFields.
    QStringList DestinationFields;
    /// Whether the Xlsx, Docx, ODS and ODT previews must be read again.
    bool XlsxReselect = false;
    bool DocxReselect = false;
    bool ODSReselect = false;
    bool ODTReselect = false;

    /// Copies the settings of another engine, the destination object name and the text encoding too, but not the
    /// destination, the database, the field list, the events or the documents. Another group goes to the base.
    void Assign(const TSettingsGroup& source) override;
    /// Reads a template of either form; see import_template.cpp.
    void LoadFromIni() override;
    /// Writes a fresh template of the stored members: a failed write leaves any old file as it was. Answers false
    /// when it failed; LastError() then says why.
    bool SaveTemplate(const QString& fileName);

    /// Runs the reader of ImportType on the destination. Nothing happens without a reader or an open data set.
    /// Faulty settings and unreadable sources throw before the first row; errors of single rows are reported.
    void RunImport();
    /// The reader of ImportType, readied for its type; null outside the enumeration.
    TFennick3* GetReader();
    /// The reader of a run, while it lasts.
    TFennick3* CurrentReader() const { return m_currentReader; }

    /// Takes the visible fields of the data set, and makes the field formats follow them.
    void LoadDestinationFields();

    // The structure of the source, for the mapping pages; nothing happens without a list.
    void GetDBFFieldNames(QStringList* list);
    void GetAccessTableNames(QStringList* list);
    void GetAccessFieldNames(QStringList& names);
    /// Throws EError "Error reading XML file" for a field tag without a name.
    void GetXMLFieldNames(QStringList* list);

    /// A number of the source with a point as its decimal separator and no grouping, by Formats.
    void NormalizeNumberText(QString& text) const;
    /// The same, appended to a text.
    void AppendNumberText(QString& out, QStringView text) const;

    void ReportRecord(int action, int count);
    /// Logs a row's error through the reader, which counts the row as failed.
    void ReportError(const QString& text);

    /// The documents of the previews. The XML document gets XMLDocXPath and XMLDocDataLocation.
    THTMLFile& HTMLFile() const { return *m_htmlFile; }
    TXMLDocFile& XMLDocFile();
    /// Whether a preview has read the current file into the document; a change of FileName clears both.
    bool HTMLFileLoaded() const { return !m_htmlLoadedFor.isEmpty() && m_htmlLoadedFor == *FileName; }
    bool XMLDocFileLoaded() const { return !m_xmlDocLoadedFor.isEmpty() && m_xmlDocLoadedFor == *FileName; }
    void SetHTMLFileLoaded(bool loaded) { m_htmlLoadedFor = loaded ? *FileName : QString(); }
    void SetXMLDocFileLoaded(bool loaded) { m_xmlDocLoadedFor = loaded ? *FileName : QString(); }

    /// The Access reader with the engine's settings, for the wizard's password check.
    TADO_Fennick3Access& AccessReader();

protected:
    // The hooks of a run, in the order in which the reader calls them.
    virtual void DoBeforeImport();
    /// Between reading a row and the reader's own step for it. In the statement modes this is where a subclass writes
    /// the row: an EError ends the row as failed, any other exception ends the run.
    virtual void DoImportRowComplete(TFennick3& reader, TFennickRow& row);
    virtual void DoNeedCommit(TFennick3& reader);
    virtual void DoAfterImport();
    virtual void DoImportError(TFennick3& reader);

    bool IsStatementMode() const { return *ImportModeType != TImportModeType::imtUniversal; }

private:
    /// Hands the stored settings to the readers.
    void ConfigureReaders();
    void LoadLegacyTemplate(const TIniFile& ini);
    void ReadFieldFormats(const TIniFile& ini, const QString& section);
    void WriteFieldFormats(TIniFile& ini, const QString& section) const;
    void WireReader(TFennick3& reader);

    std::unique_ptr<TFennick3XLS> m_xls;
    std::unique_ptr<TADO_Fennick3Access> m_access;
    std::unique_ptr<TFennick3DBF> m_dbf;
    std::unique_ptr<TFennick3XML> m_xml;
    std::unique_ptr<TFennick3ASCII> m_text;
    std::unique_ptr<TFennick3HTML> m_html;
    std::unique_ptr<TFennick3XMLDoc> m_xmlDoc;
    std::unique_ptr<TFennick3Xlsx> m_xlsx;
    std::unique_ptr<TFennick3Docx> m_docx;
    std::unique_ptr<TFennick3ODS> m_ods;
    std::unique_ptr<TFennick3ODT> m_odt;
    std::unique_ptr<THTMLFile> m_htmlFile;
    std::unique_ptr<TXMLDocFile> m_xmlDocFile;
    QString m_htmlLoadedFor;
    QString m_xmlDocLoadedFor;
    TFennick3* m_currentReader = nullptr;
};

/// An engine of the class that a wizard names.
using TImportEngineFactory = std::function<std::unique_ptr<TImportEngine>()>;

} // namespace quillon
