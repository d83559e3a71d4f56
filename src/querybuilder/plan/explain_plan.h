#pragma once

#include <QList>
#include <QVariantList>

#include <span>

namespace quillon {

class TOraDatabase;

/// A column of the plan table, as the plan grid shows it.
struct TPlanGridColumn {
    const char* Name;
    const char* Caption;
    const char* Band;
    const char* Field;
    int Width;
    /// An integer of the costs, shown right-aligned; every other column is text.
    bool IsNumber = false;
    /// The first server version that has it.
    int Since = 0;
};

std::span<const TPlanGridColumn> PlanColumns();
bool IsPlanColumnAvailable(const TOraDatabase& database, int column);

/// One step of a plan.
struct TDiagramObject {
    /// By the name of the plan table's column.
    QString Text(QStringView field) const;

    qint64 Id = 0;
    /// -1 for none.
    qint64 ParentId = -1;
    /// One for each of `PlanColumns()`.
    QVariantList Values;
};

/// Has the server explain the statement into the user's plan table, and answers the steps, each after its parent. An
/// open transaction of a shared connection stays open.
QList<TDiagramObject> ExplainPlan(TOraDatabase& database, const QString& sql);

} // namespace quillon
