#pragma once

// The statements of the truncate and the constraints wizards, made from their choices without widgets.

#include <QStringList>

namespace quillon {

/// What the truncate wizard empties and how.
struct TTruncateRequest {
    /// "TABLE" or "CLUSTER".
    QString ObjectType = QStringLiteral("TABLE");
    /// "", "PRESERVE" or "PURGE".
    QString MatViewLog;
    /// "DROP" or "REUSE".
    QString Storage = QStringLiteral("DROP");
    /// Each as it goes into its statement, quoted where it needs it.
    QStringList QualifiedNames;
};

/// One statement of two lines for each object, each followed by an empty line; every line ends in CR LF. The first
/// line ends in a blank, and without a materialized-view-log clause the second starts with one.
QString BuildTruncateScript(const TTruncateRequest& request);

/// The kinds of constraint that the constraints wizard looks for.
enum class ConstraintTarget { Check, Primary, Foreign, Reference };

struct TConstraintsRequest {
    bool Enable = true;
    QString Schema;
    QStringList Tables;
    QList<ConstraintTarget> Targets{ConstraintTarget::Check, ConstraintTarget::Primary, ConstraintTarget::Foreign,
                                    ConstraintTarget::Reference};
};

/// The table names as SQL literals, joined by ", ".
QString BuildTableList(const QStringList& tables);
/// The dictionary query whose column `statement` holds one ALTER TABLE for each constraint found. A disabling run asks
/// for the foreign keys before the primary keys, which they would otherwise hold enabled.
QString BuildConstraintsQuery(const TConstraintsRequest& request);
/// The statements as a script, each followed by an empty line.
QString JoinStatementsScript(const QStringList& statements);

} // namespace quillon
