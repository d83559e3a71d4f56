#pragma once

#include "foundation/kinds.h"
#include "metadata/extract/extract_meta_data.h"

#include <map>

namespace quillon {

class TOraCollectionItemBase;
class TOraDatabase;

/// Stops an extraction at the request of its error handler.
class EOraExtractionAbort : public EAbort {
public:
    using EAbort::EAbort;
};

/// The Oracle extractor: writes one script that creates the listed objects in a fixed order of kinds, with optional
/// DROP statements ahead, the rows of the data tables, then the foreign keys, indexes and triggers, and the object
/// grants of the listed roles and users at the end. It runs on the thread of its caller, on a database that belongs to
/// that thread (a worker gets a copy of its own), whose DDL options it changes only for the run.
///
/// ```cpp
/// TOraMetaData extractor;
/// extractor.SetDatabase(&database);
/// extractor.Names(CollectionKind::Tables) = {"SCOTT.DEPT", "SCOTT.EMP"};
/// extractor.DataTables = {{"SCOTT.DEPT"}, {"SCOTT.EMP"}};
/// extractor.GenerateScript(file);
/// ```
class TOraMetaData : public TMetaData {
public:
    TOraMetaData();
    ~TOraMetaData() override;

    /// Before each object; setting `abort` stops the run.
    std::function<void(const QString& name, bool& abort)> OnObjectProgress;
    /// Before anything but the byte-order mark is written.
    std::function<void(QIODevice& stream)> OnBeforeExtract;

    /// A drop script comes ahead of the definitions.
    bool GenerateDropStatements = false;
    /// Kept for templates; nothing in the script depends on it.
    bool InsertDescription = true;
    /// Every table goes into the data tables when the run starts.
    bool ExtractAllData = false;
    /// Every object of the collected kinds goes into the name lists when the run starts.
    bool ExtractAllMetadata = false;
    bool CalculateDependencies = true;
    /// Name collection leaves out objects that belong to no schema.
    bool SkipServerObjects = false;
    /// The object grants of the listed roles and users come at the end.
    bool GenerateObjectGrants = false;
    /// A table's own grants are written with its definition.
    bool IncludeObjectGrants = false;

    /// The names to extract of a kind: "OWNER.NAME" for schema objects, else the bare name. Tables share TableNames.
    QStringList& Names(CollectionKind kind);
    const QStringList& Names(CollectionKind kind) const;
    /// The kinds that have name lists, in the order of the script.
    static const std::vector<CollectionKind>& ListedKinds();

    void SetDatabase(TManagerDatabase* database) override;
    TOraDatabase* GetOraDatabase() const;
    /// Refills every name list with the objects of the schema, or of all schemas for an empty text.
    void SetSchemaFilter(const QString& schema);
    void ClearLists();
    /// Every object of the kinds that the flags allow.
    void CollectAllNames();
    /// Every table, with all its columns.
    void CollectAllTables();
    qint64 GetProgressTotal() const;

    /// Throws "Database to extract is not specified" without an Oracle database; the stream must be empty.
    void GenerateScript(QIODevice& stream) override;

    QString QuoteIdentifier(const QString& name) const override;
    QString QuoteTableName(const QString& name) const override;
    /// NUMBER with its precision and scale, DATE, TIMESTAMP with its fraction, and RAW with its size, as described.
    QString NativeColumnType(const TFieldDef& field) const override;

protected:
    bool IsForwardOnly() const override { return true; }
    void OpenDataSet(TDataSet& dataSet) override;
    QString BuildNativeInsert(const QString& tableName, const QString& columnList,
                              const QString& values) const override;
    QString BuildNativeCreateTable(const TDataSet& dataSet, const QStringList& fieldNames, const QString& tableName,
                                   const QString& sql) override;
    TExtractServerKind GetNativeServerKind() const override { return TExtractServerKind::eskOracle; }
    int GetNativeServerVersion() const override;
    qint64 QueryCount(const QString& sql) override;

private:
    class TRun;

    QString m_schemaFilter;
    std::map<CollectionKind, QStringList> m_names;
};

/// The Oracle name rule for a column: quoted when it is not a plain upper-case name or is a reserved word.
QString QuoteOracleColumnName(const QString& name);

} // namespace quillon

namespace quillon {

/// What the copy of one object is to be.
struct TDuplicateRequest {
    CollectionKind Kind = CollectionKind::Tables;
    /// "OWNER.NAME", or the bare name of an object of no schema.
    QString SourceFullName;
    QString NewName;
    /// Empty for an object of no schema.
    QString NewSchema;
    /// The indexes, constraints and triggers of a table that the copy keeps, each with its new name.
    QHash<QString, QString> IndexRenames, ConstraintRenames, TriggerRenames;
    bool IncludeGrants = true;
    /// A table's rows come along: in one INSERT ... SELECT within a database, as INSERT statements to another one.
    bool CopyData = false;
    bool SameDatabase = true;
};

/// The script that creates the copy. The copy is built as a new object of the source database with the new name,
/// schema and sub-objects, so names change where the definition names them and nowhere else. Throws when the source
/// object is not found. The tables whose rows lost values to marker texts go to `nullConvertedTables`.
QString BuildDuplicateDefinition(TOraDatabase& source, const TDuplicateRequest& request,
                                 QStringList* nullConvertedTables = nullptr);

} // namespace quillon
