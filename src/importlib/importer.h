#pragma once

#include "dataset/view_models.h"
#include "importlib/import_messages.h"
#include "importlib/import_row.h"
#include "importlib/import_text.h"
#include "importlib/script_engine.h"
#include "importlib/value_formats.h"

#include <atomic>

class QFile;

namespace quillon {

class TImportDestination;
class TIniFile;

// The ordinals of these are stored.
enum class TFennickDestination { qidDataSet, qidDBGrid, qidListView, qidStringGrid, qidUserDefined };
enum class TFennickMode { qimInsertAll, qimInsertNew, qimUpdate, qimUpdateOrInsert, qimDelete, qimDeleteOrInsert };
enum class TFennickAddType { qatAppend, qatInsert };
enum class TFennickStage { qisLoadConf, qisSaveConf, qisBefore, qisImport, qisAfter, qisScript };
using enum TFennickDestination;
using enum TFennickMode;
using enum TFennickAddType;
using enum TFennickStage;

enum class TFennickRowResult { Done, Failed, Stop };
enum class ImportAction { None, Inserted, Edited, Deleted };

/// An import: its settings and its run. A subclass for each format brings the rows. The run and all its events happen
/// on the thread that calls Execute; only Cancel may be called from another.
class TFennick3 {
public:
    TFennick3();
    virtual ~TFennick3();

    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    int SkipFirstRows = 0;

    /// Which of the four objects below takes the rows. It must outlive a run.
    TFennickDestination ImportDestination = qidDataSet;
    Handle<TDataSet> DataSet;
    Handle<TDBGridModel> DBGrid;
    Handle<TListViewModel> ListView;
    Handle<TStringGridModel> StringGrid;
    /// -1: the string grid has no captions.
    int GridCaptionRow = -1;
    /// -1: behind its last row.
    int GridStartRow = -1;

    /// A line "column=source" for each destination column; the reader says how the source is written.
    QStringList Map;
    TFennickMode ImportMode = qimInsertAll;
    TFennickAddType AddType = qatInsert;
    QStringList KeyColumns;
    /// False: in the modes with keys, a row that equals another in all further mapped columns is not inserted.
    bool AllowDuplicates = true;
    bool ImportEmptyRows = true;
    bool AutoTrimValue = false;
    TFennickFormats Formats;
    TFennickFieldFormats FieldFormats;
    Handle<TFennick3ScriptEngine> ScriptEngine;
    /// The host writes the values from its row events; the mode's step is still taken, but no field is set or posted.
    bool HostWritesRows = false;

    /// These count the imported rows and, while ErrorLog is on, the failed ones. 0: no limit, and no commits.
    int ImportRecCount = 0;
    int CommitRecCount = 1000;
    /// One commit at the end, in place of the periodic ones.
    bool CommitAfterDone = false;

    bool ErrorLog = false;
    /// Without a folder it lies in the user's data folder.
    QString ErrorLogFileName = "error.log";
    bool RewriteErrorLogFile = true;
    bool ShowErrorLog = false;

    Event<> OnGetTotalRecCount, OnBeforeImport, OnAfterImport, OnImportRecord, OnNeedCommit;
    /// A row has failed, or one value has (Adv), or any line was logged. LastError() tells why.
    Event<> OnImportError, OnImportErrorAdv;
    Event<TFennickStage> OnError;
    /// A handler may go on in spite of Cancel.
    Event<bool& /*goOn*/> OnImportCancel;
    /// A row has been read; it is due at a user-defined destination; it is through, whatever the mode did.
    Event<TFennickRow&> OnImportRowComplete, OnUserDefinedImport, OnAfterPost;
    Event<TFennickRow&, bool& /*accept*/> OnBeforePost;
    /// Before a data set is searched by the keys. Values that stay texts are then converted as for their fields.
    Event<TFennickRow&, QStringList& /*keyFields*/, TRow& /*keyValues*/> OnDestinationLocate;
    /// A field has been set. A handler refuses the value by throwing.
    Event<TField&, const QString&> OnImportCheckField;
    /// The field is null where the destination has none.
    Event<TField*, const QString&> OnBeforeScriptExecute;
    Event<const TScriptErrorMsg&, const QString& /*column*/, bool& /*failRow*/, QString& /*message*/>
        OnScriptExecuteError;

    /// Runs the import and answers true. Faulty settings or an unreadable source throw; a row that fails is logged.
    bool Execute();
    /// The run stops before its next row.
    void Cancel() { m_canceled = true; }

    /// For progress; 0 when the source does not tell.
    int TotalRecCount = 0;
    TFennickRow Row;
    bool RowIsEmpty = false;
    bool Canceled() const { return m_canceled; }
    int ImportedRecs() const { return m_importedRecs; }
    int ErrorCount() const { return m_errorCount; }
    /// The source row that is being read, from 1.
    int CurrentLine() const { return m_currentLine; }
    ImportAction LastAction() const { return m_lastAction; }
    const QString& LastError() const { return m_lastError; }

    /// Also for a host that writes the rows itself: logs the error, counts it while ErrorLog is on, and moves on a
    /// line.
    void DoImportError(const std::exception& error, TFennickStage stage);
    /// Logs a fault of one value; the row goes on. Also for a host that writes the rows itself.
    void LogFieldError(const QString& text);

    /// A text as the value of a field of that type, by the formats of the run. Throws EConvertError.
    TValue ConvertValue(const QString& text, TFieldType type);
    bool IsNullText(QStringView text) const;
    bool TextToBoolean(const QString& text) const;

    virtual void LoadOptions(const TIniFile& ini);
    virtual void SaveOptions(TIniFile& ini) const;

protected:
    // What a reader provides, in the order of a run.

    virtual void FileNameChanged() {}
    virtual bool ValidateSettings();
    /// A reader loads its source and sets TotalRecCount, and then calls this.
    virtual void BeforeImport();
    virtual void OpenSource() = 0;
    virtual bool HasMoreRows() = 0;
    /// May consume the raw row.
    virtual bool SkipCurrentRow() = 0;
    /// Fills Row from SourceText, and applies the field formats.
    virtual void ReadRow();
    /// The current row's text for the map line of that index; asked once for each.
    virtual QString SourceText(int mapLine) = 0;
    virtual bool IsDataRow() { return true; }
    virtual TFennickRowResult ImportRow();
    virtual void NextRow() {}
    /// Asks for the final commit.
    virtual void CloseSource();
    /// A reader frees its source, and calls this.
    virtual void AfterImport();

    virtual TValue ConvertFloat(const QString& text, TFieldType type);
    virtual TValue ConvertInteger(const QString& text, TFieldType type);
    virtual TValue ConvertDateTime(const QString& text);
    virtual TValue ConvertString(const QString& text, TFieldType type);
    virtual TValue ConvertBytes(const QString& text);

    void ApplyFieldFormats();
    /// The column whose value is being converted for its field, or null.
    const TFennickCol* ConvertedColumn() const { return m_convertedColumn; }

    int m_currentLine = 1;

private:
    /// What is looked up once for each column of Row.
    struct TColumnRules {
        std::optional<TFennickFieldFormat> Format;
        TFennickGenerator Generator;
    };

    void PrepareRow();
    void OpenErrorLog();
    void CloseErrorLog();
    void WriteToLogFile(const QString& text);
    void WriteErrorLog(const QString& text, TFennickStage stage);
    QString LogTimeText() const;

    void ReadRows();
    TFennickRowResult TakeRow();
    bool ContinueAfterCancel();
    int CountedRows() const { return m_importedRecs + m_errorCount; }
    void DoImportRecord();
    void DoNeedCommit();
    QString RunColumnScript(const TFennickCol& column, const QString& script);

    void ProcessRow();
    ImportAction ChooseAction();
    bool Locate(const QList<TFennickCol*>& columns, bool byKeys);
    void SetFieldValues();
    void SetFieldValue(TField& field, const TFennickCol& column);

    QString m_fileName;
    std::atomic<bool> m_canceled = false;
    int m_importedRecs = 0;
    int m_errorCount = 0;
    int m_committedRows = 0;
    ImportAction m_lastAction = ImportAction::None;
    QString m_lastError;
    std::optional<TFennickStage> m_outerStage;
    std::unique_ptr<QFile> m_log;
    std::unique_ptr<TImportDestination> m_destination;
    std::optional<TDateTextReader> m_dates;
    std::vector<TColumnRules> m_rules;
    int m_mappedColumns = 0;
    QList<TFennickCol*> m_keyColumns;
    QList<TFennickCol*> m_otherColumns;
    const TFennickCol* m_convertedColumn = nullptr;
};

} // namespace quillon
