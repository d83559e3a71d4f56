#pragma once

#include <QList>
#include <QString>

namespace quillon {

class TOraDatabase;
class TOraRow;

enum class SegmentKind : quint8 {
    IndexPartition,
    TablePartition,
    Table,
    Cluster,
    Index,
    Rollback,
    DeferredRollback,
    Temporary,
    Cache,
    LobSegment,
    LobIndex,
    MaterializedView,
};

/// A segment that a tablespace stores.
struct TOraSegmentObject {
    QString Owner;
    QString ObjectName; ///< NAME:PARTITION for a partition
    SegmentKind ObjectKind = SegmentKind::IndexPartition;
    QString ObjectTypeText;
    QString Created;
    QString LastDDLTime;

    bool operator==(const TOraSegmentObject&) const = default;
};

class TOraSegmentObjectList : public QList<TOraSegmentObject> {
public:
    /// Leaves the list as it is when the login may not read the DBA views.
    void LoadForTablespace(const QString& tablespace, TOraDatabase& database);
    void AddSegment(const TOraRow& row);
};

} // namespace quillon
