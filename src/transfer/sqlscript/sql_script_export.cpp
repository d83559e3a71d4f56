/*
 * Writes rows as an SQL script on a worker thread and works out the names, progress steps and
 * options this needs. The constructor copies the wizard's settings on the GUI thread and picks the
 * row source: the wizard's grid copy, or a data set of the worker's own that stays closed until
 * the run. Run then connects if needed, hands the settings to a row writer and hooks its events.
 * From there the writer drives: it calls back before the rows, on records and after them. The
 * script file is committed last, so an exception on the way skips the commit.
 */
#include "transfer/sqlscript/sql_script_export.h"

#include "dataset/data_set.h"
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "transfer/sqlscript/export_sql_script_wizard.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace quillon {

// The kind is used directly as an index, so the rows of ScriptDestinations must keep the enum's
// order, and a new kind needs its row at the same position.
const TScriptDestinationRow& ScriptDestination(TExtractServerKind kind)
{
    return ScriptDestinations[static_cast<int>(kind)];
}

QString GetDestinationTableName(TExtractServerKind kind, const QString& qualifiedName)
{
    return ScriptDestination(kind).AsksSchema ? ExtractNamePart(qualifiedName) : qualifiedName;
}

QString DestinationSchemaName(TExtractServerKind kind, const QString& qualifiedName)
{
    return ScriptDestination(kind).AsksSchema ? ExtractQualifierPart(qualifiedName) : QString();
}

// For a server without schemas the schema argument is ignored, so text left in that field cannot
// reach the script.
QString DestinationName(TExtractServerKind kind, const QString& schema, const QString& table)
{
    if (!ScriptDestination(kind).AsksSchema)
        return table.trimmed();
    return MakeQualifiedName(table.trimmed(), schema.trimmed());
}

QString ProposedScriptFileName(const QString& folder, const QString& schema, const QString& table)
{
    // Without a schema the underscore goes too: HR and EMP give HR_EMP.sql, EMP alone gives
    // EMP.sql. Only the name is sanitized, before the folder is joined, so the folder's separators
    // survive.
    const QString base = schema.isEmpty() ? table : schema + "_" + table;
    return ConcatPath(folder, SanitizeFileName(base) + ".sql");
}

TScriptProgressPlan PlanScriptProgress(qint64 fetchedRows, qint64 callerCount)
{
    // An unknown caller count is -1, so it loses to any real count.
    const qint64 rows = std::max(fetchedRows, callerCount);
    TScriptProgressPlan plan;
    // For 2500 rows the step is 100 and the maximum 25 + 1 = 26; for exactly 1000 it is 10 and
    // 101. With no rows, or -1 from both counts, the maximum is still 1.
    plan.Step = rows > 1000 ? 100 : rows > 100 ? 10 : 1;
    plan.Maximum = std::max<qint64>(rows, 0) / plan.Step + 1;
    return plan;
}

void TSqlScriptExportSettings::ApplyTo(TAbstractMetaData& writer) const
{
    writer.SetServerKind(Dialect);
    writer.MultiRowInsert = MultiRowInsert;
    writer.RecordsInBlock = RecordsInBlock;
    writer.CommitAfterBlock = CommitAfterBlock;
    writer.ReplaceControlChars = ReplaceNonPrint;
    writer.QuoteIdentifiers = QuoteIdentifiers;
    writer.ExtractBlobs = ExtractBlobs;
    // The file choice counts only while BLOBs are extracted at all; Run tests the writer's
    // combined flag, not the setting.
    writer.BlobsToFile = ExtractBlobs && BlobsToFile;
    writer.CompressBlobFile = CompressBlobFile;
    writer.BlobCompressionLevel = CompressionLevel;
    writer.Charset = Charset;
}

QString TSqlScriptExportSettings::TableDefinitionBlock(const TAbstractMetaData& writer) const
{
    if (TableDefinition.isEmpty())
        return {};
    QString text = TableDefinition;
    // These servers keep a definition only when it is committed.
    if (Dialect == TExtractServerKind::eskInterBase || Dialect == TExtractServerKind::eskMySQL)
        text = writer.StartTransactionStatement() + text + writer.CommitStatement();
    return TrimRight(text) + CrLf + CrLf;
}

TBaseExportSQLScriptThread::TBaseExportSQLScriptThread(TfmBaseExportSQLScriptWizard& wizard,
                                                       IProgressReceiver* progressWindow)
    : TWizardThread(wizard, progressWindow), m_wizard(wizard), m_settings(wizard.Settings()), m_level(wizard.Level())
{
    // The wizard keeps ownership of the grid copy. m_ownDataSet stays null here, and Run takes
    // that as the sign of a grid copy.
    if (wizard.GridCopyUsed()) {
        m_dataSet = wizard.DataSet();
        return;
    }
    // The worker never shares the wizard's session: it connects a copy of the registration and runs the full query.
    PrepareDatabase(wizard.GetWizardDatabase());
    if (!Database)
        throw EAbort();
    m_ownDataSet = wizard.CreateSourceDataSet(*Database, wizard.BuildSourceQuery(false));
    m_dataSet = m_ownDataSet.get();
}

// Members are destroyed only after this body, so without the explicit reset the data set would
// outlive the Disconnect.
TBaseExportSQLScriptThread::~TBaseExportSQLScriptThread()
{
    // The data set goes before the session that it reads.
    m_ownDataSet.reset();
    if (Database && Database->IsConnected())
        Database->Disconnect();
}

std::unique_ptr<TAbstractMetaData> TBaseExportSQLScriptThread::CreateMetaData()
{
    return std::make_unique<TAbstractMetaData>();
}

// Run calls this at once for a grid copy, but for a query only after opening it, when there is a
// data set to count. The step stored in m_plan also paces ScriptProgress.
void TBaseExportSQLScriptThread::SetProgressMaximum(bool start)
{
    m_plan = PlanScriptProgress(m_dataSet->RecordCount(), m_settings.RecordCount);
    if (start)
        Progress.Start(m_plan.Maximum);
    else
        Progress.SetMaximum(m_plan.Maximum);
}

// EAbort passes through unlogged; other standard exceptions end here as a log line and the failure
// flags.
void TBaseExportSQLScriptThread::Execute()
{
    try {
        Run();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        Wizard.HadErrors = true;
        Failed = true;
        Progress.Error(FormatLocalizedText("sFailedEx", "Failed: %s", MessageOf(error)));
        Progress.Failed();
    }
}

void TBaseExportSQLScriptThread::Run()
{
    const bool gridCopy = !m_ownDataSet;
    if (gridCopy)
        SetProgressMaximum(true);
    else
        Progress.Start(0);
    Progress.Status(GetLocalizedText("sPreparing", "Preparing..."));

    const QString& fileName = m_settings.ScriptFileName;
    if (const QString folder = QFileInfo(fileName).path(); !folder.isEmpty() && !QDir(folder).exists())
        ForceDirectories(folder);
    // The old script stays until the new one is whole on disk; a run that fails leaves it.
    TSafeFile file(fileName);

    std::unique_ptr<TAbstractMetaData> writer = CreateMetaData();
    bool holdsSemaphore = false;
    // Runs on exceptions too. The writer goes before the semaphore is released, and a failed
    // connect releases nothing because the flag is set only after the acquire.
    const auto finish = qScopeGuard([&] {
        writer.reset();
        if (holdsSemaphore)
            Database->ReleaseSyncSemaphore();
    });
    if (gridCopy) {
        // A copy is read from its first row, also when an earlier run left it at its end.
        m_dataSet->First();
    } else {
        Database->ConnectOrThrow();
        Database->AcquireSyncSemaphore();
        holdsSemaphore = true;
        m_wizard.OpenSourceDataSet(*m_dataSet, m_level);
        SetProgressMaximum(false);
    }

    // Must come before the test below, which reads the flag that ApplyTo sets.
    m_settings.ApplyTo(*writer);
    if (writer->BlobsToFile)
        writer->SetBlobFileName(m_settings.BlobFileName);
    writer->OnBeforeTableData = [&](const QString& table) { BeforeTableData(*writer, file, table); };
    writer->OnRecord = [this](const QString&, bool& abort, qint64 rows) { ScriptProgress(abort, rows); };
    writer->OnAfterTableData = [this](const QString&) { AfterTableData(); };
    Progress.Status(GetLocalizedText("sCompleted", "Completed"));
    Progress.Step();

    writer->WriteTableData(file, *m_dataSet, m_settings.DestinationName, m_settings.Fields, m_settings.DisplayName);
    writer->CloseBlobFile();
    file.Commit();

    // A value that became a marker text is a lost value, and the run says so.
    NullConvertedTables = writer->NullConvertedTables;
    // Marker texts set HadErrors but not Failed: the script is already committed and the run still
    // ends as completed or interrupted.
    for (const QString& table : std::as_const(NullConvertedTables)) {
        Wizard.HadErrors = true;
        Progress.Error(FormatLocalizedText(
            "sValuesNotExtracted", "Some values of %s could not be written and were replaced by marker texts", table));
    }
    if (writer->Aborted)
        Progress.Interrupted(GetLocalizedText("sInterrupted", "Interrupted by user!"));
    else
        Progress.Completed();
}

void TBaseExportSQLScriptThread::BeforeTableData(TAbstractMetaData& writer, QIODevice& stream, const QString& table)
{
    writer.WriteScriptText(m_settings.TableDefinitionBlock(writer), stream);
    Progress.Status(FormatLocalizedText("sExtractingDataFor", "Extracting data for %s...", table));
}

void TBaseExportSQLScriptThread::ScriptProgress(bool& stop, qint64 recordNumber)
{
    // While the user is asked whether to stop, the rows wait.
    WaitWhileBlocked();
    // Keeps a stop that is already set and adds the thread's own termination.
    stop = stop || Terminated();
    // Zero is excluded because it divides evenly by any step; with a step of 10 the bar moves at
    // records 10, 20 and so on.
    if (recordNumber != 0 && recordNumber % m_plan.Step == 0)
        Progress.Step();
}

void TBaseExportSQLScriptThread::AfterTableData()
{
    Progress.Status(GetLocalizedText("sCompleted", "Completed"));
    Progress.Step();
}

// Run calls this before it connects, so nothing here may rely on an open session.
std::unique_ptr<TAbstractMetaData> TOraExportSQLScriptThread::CreateMetaData()
{
    auto writer = std::make_unique<TOraMetaData>();
    writer->CalculateDependencies = false;
    writer->IncludeObjectGrants = false;
    writer->SetDatabase(Database.get());
    return writer;
}

} // namespace quillon
