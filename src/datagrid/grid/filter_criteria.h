#pragma once

#include "dataset/field_def.h"

#include <QList>

#include <functional>

namespace quillon {

enum class FilterOperator { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like, NotLike };

/// "=", "<>" ... "NOT LIKE".
QString OperatorText(FilterOperator kind);

/// With NULL, Equal and NotEqual test for it.
struct TFilterCondition {
    bool operator==(const TFilterCondition&) const = default;

    FilterOperator Operator = FilterOperator::Equal;
    TValue Value;
    /// Compares texts without regard to case: UPPER on both sides.
    bool IgnoreCase = false;
};

/// The conditions on one column, of which all must hold, or with Any at least one.
struct TColumnFilter {
    bool operator==(const TColumnFilter&) const = default;

    QString FieldName;
    QList<TFilterCondition> Conditions;
    bool Any = false;
};

/// What a grid's filter asks for: the filters of all these columns.
struct TFilterCriteria {
    /// How the text names a field, and how it writes a value that is not NULL.
    struct TSpelling {
        std::function<QString(const QString& fieldName)> Name;
        std::function<QString(const QString& fieldName, const TValue& value)> Literal;
    };

    bool IsEmpty() const { return Columns.isEmpty(); }
    const TColumnFilter* Find(const QString& fieldName) const;
    /// Replaces the filter of that column; one without conditions removes it.
    void Set(const TColumnFilter& filter);

    /// "(SAL > 100) AND ((JOB = 'CLERK') OR (JOB IS NULL))". The default spelling is that of a data set's own filter.
    QString Text(const TSpelling& spelling = {}) const;

    QList<TColumnFilter> Columns;
    /// A filter can be switched off and kept.
    bool Active = true;
};

} // namespace quillon
