#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// Where a report is kept.
enum class ReportType : quint8 {
    Repository = 31, ///< in the database's table of reports
    File = 32,       ///< an ".fr3" file in the database's report folder
    OldFile = 33,    ///< an ".frf" file there
};

/// Empty for a report that is no file.
QString ReportFileExtension(ReportType type);
QString ReportFilePath(const QString& folder, const QString& name, ReportType type);

/// A report of a registered database.
class TMetaReport : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "REPORT", .Collection = CollectionKind::Reports, .IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<ReportType> Type{this, {.Recorded = false}, ReportType::Repository};
    /// The repository row's source, or the file's bytes; applying a new or changed content writes the file.
    Property<QByteArray> Content{this};

    /// Empty for a report in the repository.
    QString GetFilePath() const;
};

/// Applying it saves a repository report at once and commits, without a script to show; a file is renamed and
/// written.
class TOraReport : public TMetaReport {
public:
    using TMetaReport::TMetaReport;

    /// Deletes the row or the file.
    void DeleteStored();

protected:
    QString RunChangeScript() override;

private:
    void SaveRow();
    void RenameFile();
};

/// The reports in the repository table, then the files of the report folder. A name may occur once for each type.
class TOraReports : public TOraCollection<TOraReport> {
public:
    using TOraCollection::TOraCollection;

    TOraReport* FindByName(const QString& name, ReportType type);
    /// With `dropped` the report is deleted at once.
    void DeleteItem(int index, bool dropped = false) override;

    bool HasRepositoryTable() const;
    /// Creates what is missing of the table, its sequence and their public synonyms, and lets everybody use them.
    void CreateRepositoryTable();

protected:
    void LoadNames() override;
    void LoadItems() override { LoadNames(); }
};

inline const QString ReportTableName = QStringLiteral("QUILLON_REPORTS");

} // namespace quillon
