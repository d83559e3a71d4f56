/*
 * Holds the filter of a grid as a list of column filters and writes it as the text of a condition.
 * Text joins the columns with AND and leaves each single condition to ConditionText, which takes
 * names and literals from the caller's spelling or else from the default one.
 */
#include "datagrid/grid/filter_criteria.h"

#include "foundation/format.h"
#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// Puts a name in brackets unless it is a plain upper-case identifier and no keyword. ORDERS stays
// as it is although it begins with OR, Order Id becomes [Order Id], and A]B becomes [A]]B].
QString ClientName(const QString& name)
{
    static const QRegularExpression plain("^(?!(?:AND|OR|NOT|NULL|TRUE|FALSE)$)[A-Z][A-Z0-9_$#]*$");
    return plain.match(name).hasMatch() ? name : u'[' + QString(name).replace("]", "]]") + u']';
}

QString ConditionText(const QString& field, const TFilterCondition& condition,
                      const TFilterCriteria::TSpelling& spelling)
{
    const QString name = spelling.Name ? spelling.Name(field) : ClientName(field);
    const TValue& value = condition.Value;
    // NULL has no literal, so this comes before the spelling is asked. Every operator but NotEqual
    // tests for NULL here.
    if (value.IsNull())
        return Format(condition.Operator == FilterOperator::NotEqual ? "(%s IS NOT NULL)" : "(%s IS NULL)", name);
    const QString literal = spelling.Literal   ? spelling.Literal(field, value)
                            : value.IsNumber() ? value.ToString()
                                               : QuoteStringLiteral(value.ToString());
    if (condition.IgnoreCase)
        return Format("(UPPER(%s) %s UPPER(%s))", name, OperatorText(condition.Operator), literal);
    return Format("(%s %s %s)", name, OperatorText(condition.Operator), literal);
}

} // namespace

QString OperatorText(FilterOperator kind)
{
    // Indexed by the enumeration's value, so the order must be that of FilterOperator.
    static constexpr const char* texts[] = {"=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE"};
    return texts[static_cast<int>(kind)];
}

// The pointer leads into Columns and is valid only until that list changes.
const TColumnFilter* TFilterCriteria::Find(const QString& fieldName) const
{
    const auto found =
        std::find_if(Columns.begin(), Columns.end(), [&](const auto& c) { return c.FieldName == fieldName; });
    return found == Columns.end() ? nullptr : &*found;
}

void TFilterCriteria::Set(const TColumnFilter& filter)
{
    // Removing before adding keeps at most one entry for a column; a replaced filter moves to the
    // end.
    Columns.removeIf([&](const TColumnFilter& other) { return other.FieldName == filter.FieldName; });
    if (!filter.Conditions.isEmpty())
        Columns += filter;
    // A new choice also switches a filter on again that was switched off.
    Active = true;
}

QString TFilterCriteria::Text(const TSpelling& spelling) const
{
    QStringList parts;
    for (const auto& [field, conditions, any] : Columns) {
        QStringList texts;
        for (const TFilterCondition& condition : conditions)
            texts += ConditionText(field, condition, spelling);
        // A single condition brings its own parentheses; several need a pair around them so that
        // OR does not mix with the AND between columns. An entry without conditions would give (),
        // which Set prevents by not storing one.
        parts += texts.size() == 1 ? texts.front() : u'(' + texts.join(any ? " OR " : " AND ") + u')';
    }
    return parts.join(" AND ");
}

} // namespace quillon
