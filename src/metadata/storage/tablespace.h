#pragma once

#include "metadata/core/common_collections.h"
#include "metadata/partitions/segments.h"
#include "metadata/physical/file_specification.h"
#include "metadata/physical/physical_attributes.h"

namespace quillon {

enum class TablespaceStatus { None = 0, Online = 1, Offline = 2 };
enum class TablespaceExtents { None = 0, Local = 1, Dictionary = 2 };
enum class TablespaceAllocation { Undefined = 0, User = 1, System = 2, Uniform = 3 };
enum class TablespaceFileKind { NotStated = 0, SmallFile = 1, BigFile = 2 };
enum class TablespaceContents { Permanent = 0, Temporary = 1, Undo = 2 };
enum class TablespaceSegmentSpace { None = 0, Auto = 1, Manual = 2 };

struct TOraDropTablespaceParameters : TOraDropItemParametersBase {
    bool IncludingContents = false;
    bool CascadeConstraints = false;
    bool AndDatafiles = false;
};

/// The details of a tablespace, with its files. Sizes are numbers of bytes.
class TOraTableSpaceProperties : public TOraCatalogProperties {
public:
    using TOraCatalogProperties::TOraCatalogProperties;

    TOraFileSpecifications Files{this};
    TOraSegmentObjectList Segments; ///< filled by LoadSegments()
    TOraStorageParameters DefaultStorage{this};
    Property<QString> BlockSize{this, "BLOCK_SIZE"};
    Property<QString> MinExtentLength{this, "MIN_EXTLEN"};
    Property<TablespaceStatus> Status{this};
    Property<bool> Logging{this, "LOGGING=LOGGING"};
    Property<TablespaceExtents> ExtentManagement{this};
    Property<TablespaceAllocation> AllocationType{this};
    Property<TablespaceFileKind> FileKind{this};
    Property<TablespaceContents> Contents{this};
    Property<TablespaceSegmentSpace> SegmentSpaceManagement{this};
    Property<bool> ForceLogging{this, "FORCE_LOGGING"};
    Property<bool> DefaultCompression{this, "DEF_TAB_COMPRESSION"};
    Property<bool> Flashback{this, {.Column = "FLASHBACK_ON", .Copied = false}};
    Property<bool> ReadOnly{this, {.Column = "STATUS=READ ONLY", .Copied = false}};
    TOraDropTablespaceParameters DropParameters;

    void LoadFiles() { Files.Load(GetDatabase(), ItemName(), BlockSize->toLongLong()); }
    void LoadSegments() { Segments.LoadForTablespace(ItemName(), GetDatabase()); }

    void ProcessRow(const TOraRow& row) override;
    void AfterLoad() override { LoadFiles(); }
    void AfterBulkLoad() override { Files.Loaded = true; }

protected:
    TPropertySets SingleSets() const override;
    TPropertySets BulkSets() const override;

private:
    void ReadFile(const TOraRow& row) { Files.Add(TOraFileSpecification::FromRow(row, BlockSize->toLongLong())); }
};

class TOraTablespace : public TOraItem<TOraTableSpaceProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "TABLESPACE",
                                       .Collection = CollectionKind::Tablespaces,
                                       .IsSchemaLevel = false,
                                       .SupportsDependencies = true};
    using TOraItem::TOraItem;

    /// The start of a statement that alters the tablespace.
    QString GetAlterPrefix() const { return "ALTER TABLESPACE " + GetQualifiedName(); }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
    void MarkCompiled() override;
};

class TOraTablespaces : public TOraCatalogCollection<TOraCollection<TOraTablespace>> {
public:
    using TOraCatalogCollection::TOraCatalogCollection;

    /// Those that a user can have as the default tablespace, and as the temporary one.
    QStringList GetPermanentNames();
    QStringList GetTemporaryNames();

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
