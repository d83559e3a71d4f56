#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

/// Splits an Oracle SELECT statement at its top-level clauses, so that a caller can extend or replace its WHERE and
/// ORDER BY and build it again. Each part keeps the blanks before its keyword.
class TOraSelectParser {
public:
    TOraSelectParser() = default;
    explicit TOraSelectParser(const QString& text) { SetSQL(text); }

    QString SourceText;
    QString HeadPart; ///< up to the first of the other parts
    QString WherePart;
    QString GroupPart; ///< from GROUP BY, HAVING, START WITH, CONNECT BY or a set operator on
    QString OrderPart;
    QString TailPart; ///< from OFFSET, FETCH or FOR UPDATE on
    QStringList Conditions;
    int SetOperatorCount = 0;

    void SetSQL(const QString& text);
    bool HasSetOperator() const { return SetOperatorCount > 0; }

    /// Joins a condition to those of the statement with AND; one with a top-level OR is put in parentheses.
    void AddCondition(const QString& condition);
    /// Has no effect on a statement that has conditions.
    void SetWhereText(const QString& condition);
    void SetOrderText(const QString& orderList);

    QString GetWhereClause() const;
    QString BuildSQL() const;
    /// The statement with a condition that no row meets. Of no use when it has a set operator.
    QString BuildStructureSQL();

private:
    void Split();
    void CollectConditions();
};

} // namespace quillon
