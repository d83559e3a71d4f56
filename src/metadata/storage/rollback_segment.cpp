#include "metadata/storage/rollback_segment.h"

#include "metadata/core/common_collections.h"
#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraRollbackSegments>();

void AddSize(QStringList& entries, const QString& pattern, qint64 bytes)
{
    if (bytes != 0)
        entries += Format(pattern, FormatStorageSize(bytes));
}

void AddMaxExtents(QStringList& entries, int count)
{
    if (count != TOraRollbackSegment::NotSet)
        entries +=
            Format("MAXEXTENTS %s", count > TOraRollbackSegment::MostExtents ? "UNLIMITED" : QString::number(count));
}

const QString SegmentsSQL =
    QStringLiteral("SELECT SEGMENT_NAME, SEGMENT_ID, INITIAL_EXTENT  KINEXT, NEXT_EXTENT  KNEXT, MIN_EXTENTS, "
                   "MAX_EXTENTS, TABLESPACE_NAME, STATUS, OWNER FROM DBA_ROLLBACK_SEGS, V$ROLLNAME "
                   "WHERE V$ROLLNAME.NAME(+) = DBA_ROLLBACK_SEGS.SEGMENT_NAME");

class TOraRollbackSegsScript : public TOraScript<TOraRollbackSegment> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("CREATE%s ROLLBACK SEGMENT %s", Item().IsPublic ? " PUBLIC" : "", GetScriptQualifiedName());
        LineIfSet("  TABLESPACE %s", QuoteQualifiedName(Item().Tablespace));
        Append(Item().GetStorageClause() + u';');
        if (Item().Online)
            Line(Item().GetStatusScript());
    }

    void GenerateAlter() override
    {
        const TOraRollbackSegment& segment = Item();
        QStringList entries;
        if (segment.Next.IsChanged())
            AddSize(entries, "NEXT %s", segment.Next);
        if (segment.Optimal.IsChanged())
            entries += Format("OPTIMAL %s", segment.Optimal == 0 ? "NULL" : FormatStorageSize(segment.Optimal));
        if (segment.MaxExtents.IsChanged())
            AddMaxExtents(entries, segment.MaxExtents);
        if (!entries.isEmpty())
            Line("ALTER ROLLBACK SEGMENT %s STORAGE (\r\n  %s);", GetQualifiedName(), entries.join("\r\n  "));
        if (segment.Online.IsChanged())
            Line(segment.GetStatusScript());
    }

    void GenerateDrop() override
    {
        Line("ALTER ROLLBACK SEGMENT %0:s OFFLINE;\r\nDROP ROLLBACK SEGMENT %0:s", GetQualifiedName());
    }
};

} // namespace

void TOraRollbackSegment::MarkCompiled()
{
    TOraCollectionItemBase::MarkCompiled();
    for (Property<qint64>* size : {&Initial, &Next, &Optimal})
        size->Load(0);
    MinExtents.Load(NotSet);
    MaxExtents.Load(NotSet);
    Tablespace.Load({});
}

void TOraRollbackSegment::ResetState()
{
    TOraCollectionItemBase::ResetState();
    GetDatabase().ForEachRow(SegmentsSQL + FormatSQL(" AND DBA_ROLLBACK_SEGS.SEGMENT_NAME = '%s'", GetName()),
                             [this](const TOraRow& row) { ReadProperties(row); });
}

QString TOraRollbackSegment::GetStorageClause() const
{
    QStringList entries;
    AddSize(entries, "INITIAL %s", Initial);
    AddSize(entries, "NEXT %s", Next);
    if (MinExtents != NotSet)
        entries += Format("MINEXTENTS %d", *MinExtents);
    AddMaxExtents(entries, MaxExtents);
    return entries.isEmpty() ? QString() : Format("\r\n  STORAGE (\r\n    %s)", entries.join("\r\n    "));
}

QString TOraRollbackSegment::GetStatusScript() const
{
    return Format("ALTER ROLLBACK SEGMENT %s %s;", GetScriptQualifiedName(), Online ? "ONLINE" : "OFFLINE");
}

std::unique_ptr<TOraScriptGeneratorBase> TOraRollbackSegment::CreateScriptGenerator()
{
    return std::make_unique<TOraRollbackSegsScript>(*this);
}

// These views need the catalog role. Without it the server's error reaches the caller, as an empty list would say
// that there are none.
TOraListQuery TOraRollbackSegments::BuildLoadSQL() const
{
    return {.SQL = SegmentsSQL, .Name = "SEGMENT_NAME", .ObjectID = "SEGMENT_ID"};
}

} // namespace quillon
