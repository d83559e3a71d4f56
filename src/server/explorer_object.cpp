#include "server/explorer_object.h"

#include "metadata/core/item.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"

namespace quillon {
namespace {

unsigned FlagsOf(const TTableKind& table)
{
    return static_cast<unsigned>(table.Structure) | (table.Partitioned ? TExplorerObject::PartitionedTable : 0)
           | (table.ObjectTable ? TExplorerObject::ObjectTable : 0) | (table.Nested ? TExplorerObject::NestedTable : 0);
}

} // namespace

TExplorerObject TExplorerObject::CreateFromItem(const TOraCollectionItemBase& item)
{
    TExplorerObject object(TObjectKey::Of(item));
    object.IsValid = item.IsValid;
    if (const auto* table = dynamic_cast<const TOraTable*>(&item))
        object.TableFlags = FlagsOf(table->TableKind);
    else if (const auto* trigger = dynamic_cast<const TOraTriggerBase*>(&item))
        object.IsEnabled = trigger->Enabled;
    else if (const auto* listed = dynamic_cast<const TOraTableAndViewTrigger*>(&item))
        object.IsEnabled = listed->Enabled;
    return object;
}

TExplorerObject TExplorerObject::CreateForHost(const QString& host, TDBConnectionType connectionType, int port)
{
    TExplorerObject object(nullptr, ObjectKind::DatabaseGroup, host);
    object.ConnectionType = connectionType;
    object.Port = port;
    return object;
}

} // namespace quillon
