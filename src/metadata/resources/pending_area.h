#pragma once

// The calls of the resource manager, whose changes are gathered in a pending area and submitted together.

#include <QStringList>

namespace quillon {

/// A block that makes the calls within a pending area, and then the calls that need its changes to be made.
inline QString PendingAreaBlock(const QStringList& calls, const QStringList& laterCalls = {})
{
    const QStringList opening{"begin", "sys.dbms_resource_manager.clear_pending_area();",
                              "sys.dbms_resource_manager.create_pending_area();"};
    const QStringList submit{"sys.dbms_resource_manager.submit_pending_area();"};
    return (opening + calls + submit + laterCalls).join("\r\n  ") + "\r\nend;";
}

} // namespace quillon
