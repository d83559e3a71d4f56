#pragma once

#include "dataset/field.h"
#include "foundation/charsets.h"
#include "foundation/errors.h"
#include "metadata/extract/blob_file.h"
#include "metadata/extract/data_tables.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

namespace quillon {

class TDataSet;
class TManagerDatabase;

/// The server that a script of rows is written for.
enum class TExtractServerKind { eskDB2, eskInterBase, eskMSSQL, eskMySQL, eskOracle, eskPostgreSQL };

/// A text for a comment of a script: line breaks become blanks and a comment's end is broken up, so that a name or
/// a message cannot end the comment and add statements of its own.
QString CommentSafe(QString text);

/// Raised by a value formatter whose value cannot be written; the text it left is written in its place.
class EConvertToNull : public EError {
public:
    EConvertToNull() : EError(QString()) {}
};

/// The row writer: turns the rows of a data set into INSERT statements for one of six servers, in blocks that are
/// written as soon as they are complete, with BLOB values as literals or as references into a BLOB file. It also
/// builds CREATE TABLE statements for a data set's columns. It runs on the thread of its caller, which also gets its
/// events; a subclass gives a server's own forms (see TOraMetaData).
///
/// ```cpp
/// TAbstractMetaData writer;
/// writer.SetServerKind(TExtractServerKind::eskPostgreSQL);
/// writer.WriteTableData(file, dataSet, "EMP_COPY", {}, "SCOTT.EMP");
/// ```
class TAbstractMetaData {
public:
    TAbstractMetaData();
    virtual ~TAbstractMetaData();
    TAbstractMetaData(const TAbstractMetaData&) = delete;
    TAbstractMetaData& operator=(const TAbstractMetaData&) = delete;

    bool BlobsToFile = false;
    /// 0 makes the whole table one block.
    int RecordsInBlock = 500;
    bool CommitAfterBlock = false;
    bool CompressBlobFile = false;
    int BlobCompressionLevel = 0;
    /// Off: BLOB, memo and binary values are written as NULL.
    bool ExtractBlobs = false;
    bool IncludeComments = true;
    /// Characters below 32 in short texts become blanks.
    bool ReplaceControlChars = false;
    bool QuoteIdentifiers = true;
    /// PostgreSQL: date and time values are taken from the field's text.
    bool DatesAsText = false;
    /// One INSERT of many rows a block, for DB2, MS SQL, MySQL and PostgreSQL.
    bool MultiRowInsert = false;
    /// The encoding of the script; ctUndefined and ctUnicode write UTF-16.
    TCharsetType Charset = ctUndefined;
    /// Set by an event handler to stop before the next row.
    bool Aborted = false;

    std::function<void(const QString& tableName)> OnBeforeTableData;
    /// Before each row; `rowCount` rows of the table have been written.
    std::function<void(const QString& tableName, bool& abort, qint64 rowCount)> OnRecord;
    std::function<void(const QString& tableName)> OnAfterTableData;
    std::function<void(const QString& tableName, qint64 count)> OnRecordCount;
    /// DB2: the LOB function of a BLOB value, 0 or 1 BLOB, 2 CLOB, 3 DBCLOB; -1 (the default) for BLOB.
    std::function<void(const TField& field, int& kind)> OnGetLobKind;

    /// The tables in which a value could not be written and got a marker text instead, each once.
    QStringList NullConvertedTables;

    /// Whether the server takes one INSERT of many rows.
    static bool OffersMultiRowInsert(TExtractServerKind kind);
    void SetServerKind(TExtractServerKind kind) { m_serverKind = kind; }
    /// Opens a new BLOB file unless that one is open already.
    void SetBlobFileName(const QString& fileName);
    const QString& GetBlobFileName() const { return m_blobFileName; }
    /// Commits the BLOB file and forgets it; the next reference writes SET BLOBFILE again.
    void CloseBlobFile();

    /// Writes the rows of the data set, opening it when it is closed. The insert name (else the table's name) follows
    /// INSERT INTO; the field names (names in [ ] or double quotes are unquoted) choose and order the columns, and
    /// none takes every visible field; the table's name is the one that events and NullConvertedTables see. The
    /// stream gets the charset's byte-order mark first when it is empty. Errors of the data set and of the BLOB file
    /// pass on.
    void WriteTableData(QIODevice& stream, TDataSet& dataSet, const QString& insertTableName,
                        const QStringList& fieldNames, const QString& tableName);
    /// The same into lines of text.
    QStringList WriteTableDataToStrings(TDataSet& dataSet, const QString& insertTableName,
                                        const QStringList& fieldNames, const QString& tableName);

    /// The SQL literal of the current value of a field. A value that cannot be written gives a marker text and
    /// marks the table that is being written.
    QString FormatFieldValue(const TField& field);
    QString BuildInsert(const QString& tableName, const QString& columnList, const QString& values);
    /// Of the named fields, in their order.
    QString BuildCreateTable(const TDataSet& dataSet, const QStringList& fieldNames, const QString& tableName,
                             const QString& sql = {});
    /// The column type of a field for the target server.
    QString ColumnType(const TFieldDef& field) const;
    QString JoinColumnNames(const QStringList& names) const;
    QString JoinNames(const QStringList& names) const { return JoinColumnNames(names); }
    virtual QString QuoteIdentifier(const QString& name) const;
    /// A table's name, which may have a schema: each part quoted by itself.
    virtual QString QuoteTableName(const QString& name) const { return QuoteIdentifier(name); }
    /// ";", or a line break and "GO" for MS SQL.
    QString StatementTerminator() const;
    /// The statement that opens a transaction, with its terminator; empty for the servers that need none.
    QString StartTransactionStatement() const;
    /// "COMMIT WORK" or "COMMIT", with the terminator.
    QString CommitStatement() const;
    /// "/* text */", or "--text" for DB2.
    QString Comment(const QString& text) const;
    /// Writes text in the script's charset.
    void WriteScriptText(const QString& text, QIODevice& stream) const;

protected:
    /// When true the writer neither goes to the first row nor comes back to where the data set stood.
    virtual bool IsForwardOnly() const { return false; }
    virtual void OpenDataSet(TDataSet& dataSet);
    virtual void AdjustTableName(const QString& /*tableName*/, QString& /*insertTableName*/) {}
    virtual void BeforeTableData(QIODevice&, TDataSet&, const QString& /*insertTableName*/, const QString&) {}
    /// Runs also when the writer stops early.
    virtual void AfterTableData(QIODevice&, TDataSet&, const QString& /*insertTableName*/, const QString&) {}
    virtual void AfterFormatValue(const TField&, QString& /*text*/) {}
    virtual QString BuildNativeInsert(const QString& /*tableName*/, const QString& /*columnList*/,
                                      const QString& /*values*/) const
    {
        return {};
    }
    virtual QString BuildNativeCreateTable(const TDataSet&, const QStringList& /*fieldNames*/,
                                           const QString& /*tableName*/, const QString& /*sql*/)
    {
        return {};
    }
    virtual TExtractServerKind GetNativeServerKind() const { return TExtractServerKind::eskInterBase; }
    /// The column type of a field that the native server described, for a script of the same server; empty where the
    /// common table of types decides.
    virtual QString NativeColumnType(const TFieldDef& /*field*/) const { return {}; }
    virtual int GetNativeServerVersion() const { return 0; }
    /// The native version for the native kind, else a usual one of the kind.
    int GetServerVersion() const;
    virtual int GetSQLDialect() const { return 3; }
    virtual bool GetQuoteMixedCase() const { return true; }
    virtual bool GetIdentifierCaseFlag(const QString& /*name*/) const { return false; }

    /// The kind's formatter; throws EConvertToNull after leaving a marker in `text`.
    QString FormatValue(const TField& field, const TValue& value, TFieldType type);

private:
    struct TTableRun;

    bool HasMultiRowInsert() const;
    bool WritesValueAsBinary(const TField& field) const;
    bool IsEmptyOracleLob(const TField& field, const TValue& value) const;
    QString BlobReference(const TField& field, const TValue& value);
    /// Adds a statement to a block: after a line break when the block holds something, another one for a blank
    /// line, and a line break after it.
    static void AppendStatement(QString& block, const QString& statement, bool blankLine = false);
    void MySqlAutoIncFixUp(TTableRun& run);
    void FinishBlock(QIODevice& stream, TTableRun& run, bool lastBlock);

    /// Leaves the marker as the value's text and throws EConvertToNull.
    [[noreturn]] void GiveUp(const QString& marker);
    QString ShortText(const TField& field, const TValue& value) const;
    QString FormatOracle(const TField& field, const TValue& value, TFieldType type);
    QString FormatMsSql(const TField& field, const TValue& value, TFieldType type);
    QString FormatMySql(const TField& field, const TValue& value, TFieldType type);
    QString FormatDb2(const TField& field, const TValue& value, TFieldType type);
    QString FormatInterBase(const TField& field, const TValue& value, TFieldType type);
    QString FormatPostgreSql(const TField& field, const TValue& value, TFieldType type);

    TExtractServerKind m_serverKind = TExtractServerKind::eskOracle;
    std::unique_ptr<TBaseCompressedBlobFile> m_blobFile;
    QString m_blobFileName;
    bool m_blobFileStatementWritten = false;
    bool m_tableHasNullConversions = false;
    QString m_lastMarker;
};

/// The row writer with what a whole extraction covers: the database, the tables and their rows, the conditions and
/// row limits, and the entry point that writes the script.
class TMetaData : public TAbstractMetaData {
public:
    TMetaData();
    ~TMetaData() override;

    QStringList TableNames;
    /// Table name = the name that its INSERT statements use.
    QHash<QString, QString> TableRenames;
    TDataTables DataTables;
    /// Table name = the condition of its data query.
    QHash<QString, QString> DataConditions;
    /// Table name = the most rows to extract; absent or 0 for all.
    QHash<QString, qint64> RowLimits;
    bool DeleteExistingRecords = false;

    std::function<void(const QString& name)> OnObjectExtracted;
    /// An error while a table's rows are written; setting `abort` ends the run.
    std::function<void(const QString& fullName, bool& abort, const std::exception& error)> OnExtractError;
    std::function<void(qint64 total)> OnProgressMax;
    /// 0 preparing, 1 refreshing metadata, 2 completed, 3 drop statements, 6 dependencies.
    std::function<void(int stage)> OnStage;

    TManagerDatabase* GetDatabase() const { return m_database; }
    virtual void SetDatabase(TManagerDatabase* database) { m_database = database; }
    /// Throws "Database to extract is not specified" without one.
    void CheckDatabase() const;
    virtual void GenerateScript(QIODevice& stream) = 0;
    QStringList ExtractToStrings();
    /// The rows that the query will give, at most `limit` when that is above 0; -1 when it cannot be counted.
    qint64 CountTableRows(const QString& tableName, qint64 limit, const QString& sql);
    void DoStage(int stage) const;

protected:
    /// Runs a query of one number on the database; throws what the server throws.
    virtual qint64 QueryCount(const QString& sql) = 0;

private:
    TManagerDatabase* m_database = nullptr;
};

} // namespace quillon
