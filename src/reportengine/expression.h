#pragma once

#include "dataset/value.h"
#include "foundation/errors.h"

#include <memory>
#include <optional>
#include <vector>

namespace quillon {

/// A report that cannot be read or prepared: a faulty expression, an unknown data set, a query that fails.
class EReportError : public EError {
public:
    using EError::EError;
};

struct TExpressionNode;

/// What an expression asks of the report that is being prepared.
class IExpressionContext {
public:
    virtual ~IExpressionContext() = default;
    /// The field's value in the current row; throws EReportError for an unknown data set or field.
    virtual TValue FieldValue(const QString& dataSet, const QString& field) = 0;
    /// A variable or built-in name ("Page#", "TotalPages#", "Line#", "Date"); nothing for an unknown one.
    virtual std::optional<TValue> Variable(const QString& name) = 0;
    /// The running value of an aggregate of the expression.
    virtual TValue Aggregate(const TExpressionNode& aggregate) = 0;
};

/// An expression of the report's language: numbers, 'texts', fields as <DataSet."FIELD"> or DataSet."FIELD",
/// variables, + - * / mod, comparisons, and, or, not, IIF and a few text functions, and the aggregates SUM, COUNT,
/// AVG, MIN and MAX over a data band. It is parsed once and evaluated for every row.
class TExpression {
public:
    /// Throws EReportError, which names the text.
    static TExpression Parse(const QString& text);

    TValue Evaluate(IExpressionContext& context) const;
    /// The aggregates in it, outermost first.
    std::vector<const TExpressionNode*> Aggregates() const;
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    std::shared_ptr<const TExpressionNode> m_root;
};

/// An aggregate's function, its argument (none for COUNT) and the data band it runs over (empty for the band that
/// its footer closes).
struct TAggregateCall {
    QString Function;
    const TExpressionNode* Argument;
    QString Band;
};
TAggregateCall AggregateOf(const TExpressionNode& node);
TValue EvaluateNode(const TExpressionNode& node, IExpressionContext& context);

/// A text with expressions between square brackets. "[[" is no escape: a bracket that opens no expression stays.
class TTextTemplate {
public:
    /// With expressions off, the text stays as it is.
    static TTextTemplate Parse(const QString& text, bool expressions = true);

    QString Evaluate(IExpressionContext& context) const;
    std::vector<const TExpressionNode*> Aggregates() const;

private:
    struct TPart {
        QString Literal;
        std::optional<TExpression> Expression;
    };
    std::vector<TPart> m_parts;
};

/// A value as a report prints it: numbers exactly, dates in the user's format.
QString PrintedValue(const TValue& value);

} // namespace quillon
