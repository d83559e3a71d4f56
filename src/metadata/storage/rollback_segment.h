#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// A rollback segment. Its values come with the list; sizes are numbers of bytes.
class TOraRollbackSegment : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "ROLLBACK SEGMENT", .Collection = CollectionKind::RollbackSegments, .IsSchemaLevel = false};
    static constexpr int NotSet = -1;
    /// A greater MaxExtents is written as UNLIMITED.
    static constexpr int MostExtents = 500;
    using TOraCollectionItemBase::TOraCollectionItemBase;

    // These four count only in the CREATE.
    Property<qint64> Initial{this, Reported("KINEXT")};
    Property<int> MinExtents{this, Reported("MIN_EXTENTS"), NotSet};
    Property<QString> Tablespace{this, Reported("TABLESPACE_NAME")};
    /// A public segment is owned by PUBLIC in the dictionary.
    Property<bool> IsPublic{this, Reported("OWNER=PUBLIC")};

    Property<qint64> Next{this, "KNEXT"};
    Property<int> MaxExtents{this, "MAX_EXTENTS", NotSet};
    Property<qint64> Optimal{this};
    Property<bool> Online{this, "STATUS=ONLINE"};

    /// The server may round what was applied, so the sizes and the tablespace are unknown until they are read again.
    void MarkCompiled() override;
    QString GetStorageClause() const;
    /// The statement that brings the segment online or offline, as Online says.
    QString GetStatusScript() const;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

protected:
    /// Reads the segment's row of the list again.
    void ResetState() override;
};

class TOraRollbackSegments : public TOraCollection<TOraRollbackSegment> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
