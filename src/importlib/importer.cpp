// The run of an import: its stages, the loop over the rows, the commits and the error log.

#include "importlib/importer.h"

#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/log_file.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "foundation/text.h"
#include "importlib/destinations.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace quillon {
namespace {

/// A host has asked for the row to fail because one of its scripts did.
class EScriptFailed : public EError {
public:
    using EError::EError;
};

// The message text is built only when the condition fails, but the caller evaluates the arguments
// every time, so they must be valid in both cases.
template <class... Args>
void Require(bool condition, ImportMessage otherwise, const Args&... args)
{
    if (!condition)
        throw EFennickError(FennickMessage(otherwise, args...));
}

/// The ending also runs when the work throws. If both do, the work's error is the one that is passed on.
void RunThen(const std::function<void()>& work, const std::function<void()>& ending)
{
    try {
        work();
    } catch (...) {
        // Only an EError from the ending is dropped here; an exception of another type would
        // replace the work's error.
        try {
            ending();
        } catch (const EError&) {
        }
        throw;
    }
    ending();
}

// This is a Qt time pattern, in which "mm" after the hours means minutes, unlike the "nn" of the
// import's own date patterns.
QString ClockText()
{
    return QTime::currentTime().toString("hh:mm:ss:zzz");
}

} // namespace

// Both are defined here because the header only declares TImportDestination and QFile, and the
// unique_ptr members need the complete types to delete them.
TFennick3::TFennick3() = default;
TFennick3::~TFennick3() = default;

void TFennick3::SetFileName(const QString& fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    FileNameChanged();
}

// Settings are checked before anything is opened, so a fault in them throws without any event or
// log. After BeforeImport has succeeded, the endings run from the inside out, also after an error:
// CloseSource, then OnAfterImport, then AfterImport.
bool TFennick3::Execute()
{
    const bool isValid = ValidateSettings();
    // While a step runs, m_outerStage makes DoImportError report that step's stage instead of the
    // one it is given. The guard clears it even when the step throws.
    const auto inStage = [this](TFennickStage stage, void (TFennick3::*step)()) {
        m_outerStage = stage;
        const auto leave = qScopeGuard([this] { m_outerStage.reset(); });
        (this->*step)();
    };
    // If BeforeImport throws, AfterImport is not reached, and this guard frees what was already
    // created.
    const auto release = qScopeGuard([this] {
        m_destination.reset();
        m_log.reset();
    });

    inStage(qisBefore, &TFennick3::BeforeImport);
    const auto run = [this] {
        OnBeforeImport();
        OpenSource();
        // OpenSource stands outside the pair, so CloseSource runs only for a source that was
        // opened.
        RunThen([this] { ReadRows(); }, [this] { CloseSource(); });
    };
    RunThen([&] { RunThen(run, [this] { OnAfterImport(); }); }, [&] { inStage(qisAfter, &TFennick3::AfterImport); });
    return isValid;
}

bool TFennick3::ValidateSettings()
{
    using enum ImportMessage;
    // This destination serves only to look up columns and ends with the check; BeforeImport
    // creates the one that the run uses.
    const auto destination = TImportDestination::Create(*this);
    Require(!m_fileName.isEmpty(), NoFileName);
    Require(QFileInfo(m_fileName).isFile(), NoSuchFile, m_fileName);
    Require(!Map.isEmpty(), EmptyMap);
    if (ImportDestination != qidUserDefined)
        for (const QString& line : std::as_const(Map))
            Require(destination->FindColumn(NameOfLine(line)) >= 0, NoSuchColumn, NameOfLine(line));
    if (ImportMode != qimInsertAll) {
        Require(!KeyColumns.isEmpty(), NoKeyColumns);
        for (const QString& key : std::as_const(KeyColumns))
            Require(destination->FindColumn(key) >= 0, NoSuchKeyColumn, key);
    }
    // A negative start row means appending and passes. With captions in row 2, a start row of 1 is
    // refused.
    if (ImportDestination == qidStringGrid)
        Require(GridStartRow < 0 || GridStartRow >= GridCaptionRow, CaptionRowBelowStart);
    return true;
}

void TFennick3::BeforeImport()
{
    OnGetTotalRecCount();
    // The limit caps the total: 500 rows with a limit of 100 give 100. An unknown total of 0 stays
    // 0, and a negative one becomes 0.
    TotalRecCount = std::max(ImportRecCount > 0 ? std::min(TotalRecCount, ImportRecCount) : TotalRecCount, 0);
    m_lastAction = ImportAction::None;
    m_importedRecs = m_errorCount = m_committedRows = 0;
    m_currentLine = 1;
    m_canceled = false;
    m_dates.emplace(Formats);
    // PrepareRow looks up columns in the destination, so this must come first. The log is opened
    // last, so that an error in the steps before it leaves an existing log file untouched.
    m_destination = TImportDestination::Create(*this);
    m_destination->Begin();
    PrepareRow();
    OpenErrorLog();
}

// Builds the columns of Row, the mapped ones first and in the order of Map, so that an index below
// m_mappedColumns is also the index of a map line. The key and other lists point into Row.Items,
// whose elements must therefore stay where they are until AfterImport.
void TFennick3::PrepareRow()
{
    Row.Clear();
    m_otherColumns.clear();
    for (const QString& line : std::as_const(Map)) {
        TFennickCol& column = Row.Add(NameOfLine(line));
        column.ColumnIndex = m_destination->FindColumn(NameOfLine(line));
        Require(column.ColumnIndex >= 0 || ImportDestination == qidUserDefined, ImportMessage::NoSuchColumn,
                column.Name);
        if (!KeyColumns.contains(column.Name, Qt::CaseInsensitive))
            m_otherColumns << &column;
    }
    m_mappedColumns = Row.Count();

    // An unmapped column joins the row if its format supplies a value by itself, such as a
    // generator with step 1 for an id. Columns that the destination lacks are passed over.
    for (const TFennickFieldFormat& format : std::as_const(FieldFormats)) {
        const bool bringsValue = format.GeneratorStep != 0 || !format.ConstantValue.isEmpty();
        const int index = m_destination->FindColumn(format.FieldName);
        if (bringsValue && index >= 0 && !Row.ColByName(format.FieldName))
            Row.Add(format.FieldName).ColumnIndex = index;
    }

    // m_rules runs parallel to Row.Items, with an entry even for a column without a format. The
    // generator state lives here and not in FieldFormats, so each run starts again from
    // GeneratorValue.
    m_rules.clear();
    for (const TFennickCol& column : Row.Items) {
        TColumnRules& rules = m_rules.emplace_back();
        if (const int index = FieldFormats.IndexOf(column.Name); index >= 0) {
            rules.Format = FieldFormats.at(index);
            rules.Generator = {rules.Format->GeneratorValue, rules.Format->GeneratorStep};
        }
    }
    m_keyColumns.clear();
    for (const QString& key : std::as_const(KeyColumns))
        m_keyColumns << Row.ColByName(key);
}

// The pointer lists are emptied before the columns they point to.
void TFennick3::AfterImport()
{
    m_keyColumns.clear();
    m_otherColumns.clear();
    m_rules.clear();
    Row.Clear();
    m_dates.reset();
    m_destination.reset();
    CloseErrorLog();
}

void TFennick3::ReadRows()
{
    while (HasMoreRows()) {
        m_lastAction = ImportAction::None;
        // A skipped row moves the line number here and is not counted towards ImportRecCount.
        if (SkipCurrentRow())
            ++m_currentLine;
        else if (TakeRow() == TFennickRowResult::Stop || (ImportRecCount > 0 && CountedRows() >= ImportRecCount))
            break;
        NextRow();
    }
}

TFennickRowResult TFennick3::TakeRow()
{
    using enum TFennickRowResult;
    // Only a script failure that the host has turned into a row failure is caught. Any other error
    // while reading ends the run.
    try {
        ReadRow();
    } catch (const EScriptFailed& error) {
        DoImportError(error, qisScript);
        return Failed;
    }
    if (!IsDataRow())
        return Done;
    // These rows never reach ImportRow, so the cancel request has to be checked here as well.
    if (ImportDestination == qidUserDefined) {
        if (m_canceled && !ContinueAfterCancel())
            return Stop;
        OnUserDefinedImport(Row);
        return Done;
    }
    OnImportRowComplete(Row);
    if (ImportEmptyRows || !RowIsEmpty)
        return ImportRow();
    // A row that is left out for being empty is no imported record.
    ++m_currentLine;
    return Done;
}

// Emptiness is judged by the trimmed source texts, before the formats apply, so a constant or a
// generated number does not make a blank row count as filled. Unmapped columns are cleared to drop
// the previous row's value.
void TFennick3::ReadRow()
{
    RowIsEmpty = true;
    for (int index = 0; index < Row.Count(); ++index) {
        QString& value = Row.Items[index].Value;
        value = index < m_mappedColumns ? SourceText(index) : QString();
        if (AutoTrimValue)
            value = TrimText(value);
        RowIsEmpty = RowIsEmpty && value.isEmpty();
    }
    if (IsDataRow())
        ApplyFieldFormats();
}

void TFennick3::ApplyFieldFormats()
{
    for (int index = 0; index < std::ssize(m_rules); ++index) {
        // Bound by reference, so that Next() advances the stored generator and not a copy.
        auto& [format, generator] = m_rules[index];
        if (!format)
            continue;
        TFennickCol& column = Row.Items.at(index);
        // A script takes precedence over a generator, and a generator over the source text.
        // Without an engine the script is ignored and the next rule applies.
        if (!format->Script.isEmpty() && ScriptEngine)
            column.Value = format->ApplyReplacements(RunColumnScript(column, JoinLines(format->Script)));
        else if (generator.Step != 0)
            column.Value = QString::number(generator.Next());
        else
            column.Value = format->Apply(std::move(column.Value), Formats, m_fileName);
    }
}

QString TFennick3::RunColumnScript(const TFennickCol& column, const QString& script)
{
    TField* const field = m_destination->Field(column.ColumnIndex);
    TFennick3ScriptEngine& engine = *ScriptEngine;
    engine.Script = script;
    engine.DataType = field ? field->DataType : TFieldType::ftWideString;
    engine.Settings = Formats;
    engine.InputValue = column.Value;
    engine.InputValueFlag = u'%' + column.Name + u'%';
    OnBeforeScriptExecute(field, column.Value);
    // A numeric result is written with the separator of the formats, as later conversion expects:
    // 12.5 becomes "12,5" where that is a comma.
    if (engine.Execute())
        return engine.Result.IsNumber() ? engine.Result.ToString().replace(u'.', Formats.DecimalSeparator)
                                        : engine.Result.ToString();

    WriteErrorLog(Format("%s - %s", ClockText(), engine.LastError.Message), qisScript);
    // Unless the handler asks for the row to fail, the column keeps the value it had before the
    // script.
    bool failsRow = false;
    QString message;
    OnScriptExecuteError(engine.LastError, column.Name, failsRow, message);
    if (failsRow)
        throw EScriptFailed(message);
    return column.Value;
}

TFennickRowResult TFennick3::ImportRow()
{
    if (m_canceled && !ContinueAfterCancel())
        return TFennickRowResult::Stop;
    auto result = TFennickRowResult::Done;
    try {
        ProcessRow();
    } catch (const EError& error) {
        try {
            m_destination->Cancel();
        } catch (const EError&) {
            // The error of the row is the one to tell.
        }
        DoImportError(error, qisImport);
        result = TFennickRowResult::Failed;
    }
    // The comparison with m_committedRows prevents repeated commits at one count. With ErrorLog
    // off, failed rows are not counted, so after 1000 imported rows each failure would otherwise
    // commit again; so would a count of 0.
    if (CommitRecCount > 0 && !CommitAfterDone && CountedRows() > m_committedRows
        && CountedRows() % CommitRecCount == 0)
        DoNeedCommit();
    return result;
}

bool TFennick3::ContinueAfterCancel()
{
    bool goOn = false;
    OnImportCancel(goOn);
    // Going on withdraws the request, so the run continues until the next Cancel. Otherwise the
    // flag stays set, and CloseSource then skips the final commit.
    m_canceled = !goOn;
    return goOn;
}

void TFennick3::DoImportRecord()
{
    // The handler sees this row already counted, while CurrentLine() still names it.
    ++m_importedRecs;
    OnImportRecord();
    ++m_currentLine;
}

void TFennick3::DoNeedCommit()
{
    // Noted before the event, so that a handler that throws is not asked again for the same rows
    // by CloseSource.
    m_committedRows = CountedRows();
    OnNeedCommit();
}

void TFennick3::CloseSource()
{
    // With 2500 counted rows and a CommitRecCount of 1000, this asks for the last 500.
    if (!m_canceled && (CommitAfterDone || (CommitRecCount > 0 && CountedRows() > m_committedRows)))
        DoNeedCommit();
}

void TFennick3::DoImportError(const std::exception& error, TFennickStage stage)
{
    WriteErrorLog(FennickMessage(ImportMessage::ErrorLine, ClockText(), m_currentLine, MessageOf(error)),
                  m_outerStage.value_or(stage));
    // Adds 1 while ErrorLog is on and 0 otherwise. The line number moves only after the message
    // has used it.
    m_errorCount += ErrorLog;
    ++m_currentLine;
    OnImportError();
}

void TFennick3::LogFieldError(const QString& text)
{
    // Neither the error count nor the line changes, because the row itself is still being
    // imported.
    WriteErrorLog(FennickMessage(ImportMessage::ErrorLine, ClockText(), m_currentLine, text), qisImport);
    OnImportErrorAdv();
}

void TFennick3::WriteErrorLog(const QString& text, TFennickStage stage)
{
    // LastError() and OnError work without a log file too; only the writing depends on it.
    m_lastError = text;
    if (ErrorLog && m_log)
        WriteToLogFile(text + CrLf);
    OnError(stage);
}

void TFennick3::WriteToLogFile(const QString& text)
{
    WriteToStream(*m_log, WideToCharsetText(text, ctWinDefined));
}

QString TFennick3::LogTimeText() const
{
    const QString pattern = Formats.ShortDateFormat + u' ' + Formats.ShortTimeFormat;
    return FormatDateTime(pattern, QDateTime::currentDateTime(), Formats);
}

void TFennick3::OpenErrorLog()
{
    if (!ErrorLog || ErrorLogFileName.isEmpty())
        return;
    // A bare name such as "error.log" is put into the data folder; a name with a folder part is
    // used as it is.
    const QString path = (ExtractFilePath(ErrorLogFileName).isEmpty() ? GetDataFolder() : QString()) + ErrorLogFileName;
    // It holds the rejected values.
    m_log = OpenLogFile(path, QIODevice::WriteOnly | QIODevice::Unbuffered
                                  | (RewriteErrorLogFile ? QIODevice::Truncate : QIODevice::Append));
    WriteToLogFile(FennickMessage(ImportMessage::Started, LogTimeText()) + CrLf + CrLf);
}

void TFennick3::CloseErrorLog()
{
    using enum ImportMessage;
    if (!m_log)
        return;
    const QString verdict = m_errorCount > 0 ? FennickMessage(ErrorsFound, m_errorCount) : FennickMessage(NoErrorFound);
    WriteToLogFile((m_errorCount > 0 ? CrLf : QString())
                   + JoinLines({FennickMessage(Finished, LogTimeText()), verdict, {}}));
    // The exchange empties m_log, and the temporary pointer closes the file at the end of this
    // statement, before the desktop opens it.
    const QString path = std::exchange(m_log, nullptr)->fileName();
    if (ShowErrorLog)
        OpenOnDesktop(path);
}

} // namespace quillon
