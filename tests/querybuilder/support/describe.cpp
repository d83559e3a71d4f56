/*
 * Flattens a parsed query into text, so that two models can be compared as strings and a mismatch
 * points at the line that differs. The overload for a tree heads each page with its flags and
 * appends the text of that page's parser. Conditions pass between DescribeList and
 * DescribeCriterion, which call each other for nested groups, and the expressions in them end in
 * DescribeExpression. Enumerations are written as integers, so renumbering one changes the text.
 */
#include "querybuilder/support/describe.h"

#include "querybuilder/oracle/oracle_dialect.h"

namespace quillon::test {
namespace {

// Calls itself for the arguments, so nesting shows as brackets: kind 3 named NVL with two
// arguments of kind 1 gives "3:NVL[1:A; 1:B]".
QString DescribeExpression(const TQBFunctionDef& item)
{
    QString text = QStringLiteral("%1:%2").arg(int(item.Kind)).arg(item.Name);
    if (item.Unqualified)
        text += QStringLiteral(" unqualified");
    if (item.OuterJoinSign)
        text += QStringLiteral(" (+)");
    if (item.IsSubquery)
        text += QStringLiteral(" subquery");
    if (!item.Args->IsEmpty()) {
        QStringList args;
        for (int i = 0; i < item.Args->Count(); ++i)
            args += DescribeExpression(*item.Args->Items(i));
        text += u'[' + args.join(u"; ") + u']';
    }
    return text;
}

// Declared ahead because a criterion that is a group leads back to a list.
QString DescribeList(const TQBCriterions& list, int depth);

QString DescribeCriterion(const TQBCriterion& criterion, int depth)
{
    // A group is described by its children alone; its operator and operands are not looked at.
    if (criterion.IsGroup())
        return DescribeList(*criterion.Children, depth + 1);
    QStringList operands;
    for (int i = 0; i < criterion.Operands->Count(); ++i)
        operands += DescribeExpression(*criterion.Operands->Items(i));
    QString text = DescribeExpression(*criterion.Left) + u' ' + criterion.Operator + u' ' + operands.join(u", ");
    if (!criterion.Operands->FunctionWord.isEmpty())
        text += u' ' + criterion.Operands->FunctionWord.toUpper();
    if (criterion.Operands->IsSubquery)
        text += QStringLiteral(" (subquery)");
    return text;
}

QString DescribeList(const TQBCriterions& list, int depth)
{
    QString text = QStringLiteral("group %1 {").arg(int(list.GroupKind));
    // The indent grows by two spaces a level: 2 at depth 0, 4 at depth 1. An empty list skips the
    // loop and closes on the same line, as in "group 0 {}".
    for (int i = 0; i < list.Count(); ++i)
        text += u'\n' + QString(depth * 2 + 2, u' ') + DescribeCriterion(*list.Items(i), depth);
    return text + u'}';
}

} // namespace

QString Describe(const TQBSelectParser& parser)
{
    QStringList lines;
    lines += QStringLiteral("kind %1 distinct %2 all %3 hint %4")
                 .arg(int(parser.StatementKind))
                 .arg(parser.Distinct)
                 .arg(parser.SelectAll)
                 .arg(parser.Hint);
    // A parser of another dialect gets no such line, so its text also differs from an Oracle one
    // here.
    if (const auto* oracle = dynamic_cast<const TQBOracleSelectParser*>(&parser))
        lines += QStringLiteral("row limit %1").arg(oracle->Options.RowLimit);
    for (int t = 0; t < parser.Tables->Count(); ++t) {
        const TQBTableDef& table = *parser.Tables->Items(t);
        lines += QStringLiteral("table %1 alias %2 kind %3%4")
                     .arg(table.Name, table.Alias)
                     .arg(int(table.Kind))
                     .arg(table.IsDerived ? QStringLiteral(" derived") : QString());
        for (int i = 0; i < table.Fields->Count(); ++i) {
            const TQBFieldDef& field = *table.Fields->Items(i);
            // The last three texts go in with one call, so a "%3" inside the expression is not
            // taken for a place to fill.
            QString line = QStringLiteral("  field %1 %2 alias %3 value %4")
                               .arg(field.GetOrder())
                               .arg(DescribeExpression(field), field.GetAlias(), field.ValueText);
            if (field.IsCase) {
                // Depth 2 indents the conditions by six spaces, below the "when" of the field. A
                // condition without a matching result ends in an empty "then" instead of reading
                // past the end of ThenList.
                for (int w = 0; w < field.WhenList->Count(); ++w)
                    line += QStringLiteral("\n    when ") + DescribeList(*field.WhenList->Items(w), 2)
                            + QStringLiteral(" then ")
                            + (w < field.ThenList->Count() ? DescribeExpression(*field.ThenList->Items(w)) : QString());
            }
            lines += line;
        }
    }
    for (int i = 0; i < parser.Joins->Count(); ++i) {
        const TQBJoinDef& join = *parser.Joins->Items(i);
        lines += QStringLiteral("join %1 %2.%3 %4 %5.%6 reversed %7")
                     .arg(int(join.JoinKind))
                     .arg(join.LeftTableRef, join.LeftField, join.Operator, join.RightTableRef, join.RightField)
                     .arg(join.Reversed);
    }
    lines += QStringLiteral("where ") + DescribeList(*parser.Where, 0);
    lines += QStringLiteral("group by ") + parser.GroupBy->Entries.join(u", ");
    lines += QStringLiteral("having ") + DescribeList(*parser.Having, 0);
    QStringList orders;
    // Entries and directions are matched by index, so the sort order is part of the text.
    for (int i = 0; i < parser.OrderBy->Count(); ++i)
        orders += parser.OrderBy->Entries[i] + (parser.OrderBy->IsDescending(i) ? QStringLiteral(" desc") : QString());
    lines += QStringLiteral("order by ") + orders.join(u", ");
    lines += QStringLiteral("values from query %1").arg(parser.Values->IsSubquery);
    return lines.join(u'\n');
}

QString Describe(const TQBQueryTree& tree)
{
    QStringList pages;
    for (int i = 0; i < tree.PageCount(); ++i) {
        const TQBQueryTree::TPage& page = tree.Page(i);
        pages += QStringLiteral("page %1 alias %2 union %3 all %4 derived %5\n")
                     .arg(page.Name, page.Alias)
                     .arg(page.IsUnion)
                     .arg(page.UnionAll)
                     .arg(page.IsDerived)
                 + Describe(*page.Parser);
    }
    return pages.join(QStringLiteral("\n\n"));
}

} // namespace quillon::test
