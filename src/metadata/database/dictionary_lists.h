#pragma once

// Short lists of names for the editors' choices, read from the dictionary each time.

#include <QStringList>

namespace quillon {

class TOraDatabase;

/// Empty for another user unless the login may read the DBA views.
QStringList GetGrantedRoles(TOraDatabase& database, const QString& schema);
QStringList GetSchemaConstraintNames(TOraDatabase& database, const QString& schema);
/// The types that a column can have; empty while not connected.
QStringList GetUserTypeNames(TOraDatabase& database, const QString& schema);
QStringList GetQueueAgentNames(TOraDatabase& database);
/// Without an owner, all queues as OWNER.NAME.
QStringList GetQueueNames(TOraDatabase& database, const QString& owner = {});
QStringList GetRuleSetNames(TOraDatabase& database, const QString& owner);
QStringList GetSchedulerProgramNames(TOraDatabase& database, const QString& owner);

struct TOwnedName {
    QString Owner;
    QString Name;
    bool operator==(const TOwnedName&) const = default;
};

/// The tables, of one schema if one is given, that have a foreign key to a table.
QList<TOwnedName> GetReferencingTables(TOraDatabase& database, const TOwnedName& table, const QString& schema = {});

} // namespace quillon
