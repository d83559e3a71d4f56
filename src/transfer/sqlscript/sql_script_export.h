#pragma once

// What an export of rows as an SQL script is, without its window: the servers that it writes for, the names that the
// script gives the table, the settings that the worker copies, and the worker itself, which writes the rows through the
// row writer of extract scripts into the script file on its own connection.

#include "foundation/charsets.h"
#include "metadata/extract/extract_meta_data.h"
#include "shell/wizards/threaded_wizard.h"

#include <atomic>

namespace quillon {

class TfmBaseExportSQLScriptWizard;

/// One server that a script can be written for, in the order of the wizard's list, which is that of
/// TExtractServerKind.
struct TScriptDestinationRow {
    const char* Caption;
    /// Whether the table name of the script has a schema part.
    bool AsksSchema;
    /// Whether BLOB values may go into a file beside the script; else they are strings or left out.
    bool BlobsToFileAllowed;
    /// Whether "as strings" is the usual choice for BLOB values of the server.
    bool BlobsAsStrings;
};

inline constexpr TScriptDestinationRow ScriptDestinations[] = {
    {"DB2", true, true, false},    {"InterBase/Firebird", false, true, false},
    {"MS SQL", true, true, true},  {"MySQL", false, false, true},
    {"Oracle", true, true, false}, {"PostgreSQL", true, false, true},
};

const TScriptDestinationRow& ScriptDestination(TExtractServerKind kind);

/// The name of the source as the script shows it: whole for a server without schemas, else its name part.
QString GetDestinationTableName(TExtractServerKind kind, const QString& qualifiedName);
/// The schema part for a server with schemas; else empty.
QString DestinationSchemaName(TExtractServerKind kind, const QString& qualifiedName);
/// The name after INSERT INTO: the table field alone for a server without schemas, else schema and table joined by ".".
QString DestinationName(TExtractServerKind kind, const QString& schema, const QString& table);
/// The proposed script file: "SCHEMA_TABLE.sql" in the folder, safe as a file name.
QString ProposedScriptFileName(const QString& folder, const QString& schema, const QString& table);

/// How often a run reports: `Step` records make one step of the bar, whose maximum is `Maximum`.
struct TScriptProgressPlan {
    int Step = 1;
    qint64 Maximum = 1;
};
/// Of the rows that the data set holds so far, at least the count that the caller knows.
TScriptProgressPlan PlanScriptProgress(qint64 fetchedRows, qint64 callerCount);

/// Every choice of the wizard that the worker needs, copied on the GUI thread.
struct TSqlScriptExportSettings {
    TExtractServerKind Dialect = TExtractServerKind::eskOracle;
    bool MultiRowInsert = false;
    int RecordsInBlock = 500;
    bool CommitAfterBlock = false;
    bool ReplaceNonPrint = false;
    bool QuoteIdentifiers = true;
    bool ExtractBlobs = false;
    bool BlobsToFile = false;
    bool CompressBlobFile = false;
    int CompressionLevel = 0;
    QString BlobFileName;
    /// The edited CREATE TABLE text, each line ended; empty without one.
    QString TableDefinition;
    QString ScriptFileName;
    /// The source table as the caller named it; empty for a query.
    QString SourceTable;
    /// The name after INSERT INTO.
    QString DestinationName;
    /// The source's name in the events and the log.
    QString DisplayName;
    /// The fields to write, in their order.
    QStringList Fields;
    TCharsetType Charset = ctUndefined;
    /// A count of the rows that the caller knows; -1 when none.
    qint64 RecordCount = -1;

    /// Hands the options to the row writer.
    void ApplyTo(TAbstractMetaData& writer) const;
    /// The text that comes before the first row: the table definition, in a transaction for the servers that commit
    /// their definitions, trimmed and followed by two line breaks; empty without a definition.
    QString TableDefinitionBlock(const TAbstractMetaData& writer) const;
};

/// The worker of the export as an SQL script. Made on the GUI thread from the wizard; it either writes the wizard's
/// copy of grid rows or runs the full query on its own copy of the database. A failure logs "Failed: %s" and marks the
/// run as failed.
class TBaseExportSQLScriptThread : public TWizardThread {
public:
    TBaseExportSQLScriptThread(TfmBaseExportSQLScriptWizard& wizard, IProgressReceiver* progressWindow);
    ~TBaseExportSQLScriptThread() override;

    const TSqlScriptExportSettings& Settings() const { return m_settings; }
    /// The tables whose values the writer could not write and replaced by marker texts.
    QStringList NullConvertedTables;
    /// Set when the run failed; the script may be partly written.
    std::atomic<bool> Failed = false;

protected:
    void Execute() override;
    virtual std::unique_ptr<TAbstractMetaData> CreateMetaData();

private:
    void Run();
    void SetProgressMaximum(bool start);
    /// The row writer's events: the table definition before the rows, a step every few records, and the end.
    void BeforeTableData(TAbstractMetaData& writer, QIODevice& stream, const QString& table);
    void ScriptProgress(bool& stop, qint64 recordNumber);
    void AfterTableData();

    TfmBaseExportSQLScriptWizard& m_wizard;
    TSqlScriptExportSettings m_settings;
    /// The wizard's copy of grid rows, or the worker's own data set.
    TDataSet* m_dataSet = nullptr;
    std::unique_ptr<TDataSet> m_ownDataSet;
    int m_level = 0;
    TScriptProgressPlan m_plan;
};

/// The Oracle worker, whose row writer knows the database.
class TOraExportSQLScriptThread : public TBaseExportSQLScriptThread {
public:
    using TBaseExportSQLScriptThread::TBaseExportSQLScriptThread;

protected:
    std::unique_ptr<TAbstractMetaData> CreateMetaData() override;
};

} // namespace quillon
