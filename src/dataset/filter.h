#pragma once

#include "dataset/field_def.h"

#include <QList>

#include <functional>

namespace quillon {

/// A condition on the rows of a data set, compiled once: `([Hire date] >= '2020-01-01') AND NOT (ENAME LIKE 'S%')`.
///
/// A field is a word, or a name in brackets or double quotes. The tests are = <> != < <= > >=, [NOT] LIKE,
/// [NOT] IN (...), [NOT] BETWEEN ... AND ..., and IS [NOT] NULL, for which = NULL and <> NULL also stand; they are
/// joined by AND, OR, NOT and parentheses, and UPPER(...) and LOWER(...) may wrap an operand. A literal takes the type
/// of the field that it is compared with. As in SQL, a test of a NULL is neither true nor false.
class TFilter {
public:
    /// Gives the value of a column of the row that is being tested.
    using TRowReader = std::function<TValue(int column)>;

    /// Throws EError for a malformed text, an unknown field or a literal that does not fit its field.
    TFilter(const QString& text, const QList<TFieldDef>& fields, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

    bool Accepts(const TRowReader& row) const { return m_test(row).value_or(false); }

private:
    std::function<std::optional<bool>(const TRowReader&)> m_test;
};

/// Whether the text fits a pattern in which "%" is any text and "_" any character.
bool MatchesLike(QStringView text, QStringView pattern, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

} // namespace quillon
