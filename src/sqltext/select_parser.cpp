/*
 * Cuts an Oracle query into one text for each clause in a single pass over its tokens, and glues
 * the texts together again on request. SetSQL has to come first: it clears the object, fills the
 * parts and moves the body of WHERE into Conditions. From then on the condition methods work on
 * that list, while WherePart is read only as long as the list is empty. Building is plain
 * concatenation, so changes made by earlier calls stay in the object.
 */
#include "sqltext/select_parser.h"

#include "foundation/text.h"
#include "sqltext/tokens/dialect_parsers.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

/// The parts of a statement, in their order.
enum class Part { None, Head, Where, Group, Order, Tail };

/// The part that the current token starts when it stands at the top level.
Part PartStartedBy(const TSimpleSqlParser& parser)
{
    switch (parser.Current.Section) {
    case bkFrom:
        return Part::Head;
    case bkWhere:
        return Part::Where;
    case bkGroupBy:
    case bkHaving:
    case bkHierarchy:
    case bkSetOperator:
        return Part::Group;
    case bkOrderBy:
        return Part::Order;
    default:
        break;
    }
    const QString& word = parser.Current.Text;
    const QString& next = parser.Lookahead.Text;
    if (IsWord(word, "CONNECT") && IsWord(next, "BY"))
        return Part::Group;
    if (IsWord(word, "ORDER") && IsWord(next, "SIBLINGS"))
        return Part::Order;
    // The next token decides, so that a column or alias named offset starts no tail: "OFFSET 10"
    // and "OFFSET :n" do, "offset FROM" does not.
    const bool isOffset = IsWord(word, "OFFSET") && !next.isEmpty() && (next[0].isDigit() || next[0] == u':');
    const bool isFetch = IsWord(word, "FETCH") && IsOneOf(next, {"FIRST", "NEXT"});
    return isOffset || isFetch || IsWord(word, "FOR UPDATE") ? Part::Tail : Part::None;
}

/// The condition as an operand of AND.
QString AsOperand(const QString& condition)
{
    TOraTokenizerEx tokenizer;
    int depth = 0;
    // Only an OR outside all brackets matters: "a = 1 OR b = 2" gets parentheses, "(a = 1 OR b =
    // 2)" meets its OR at depth 1 and stays as it is. Trimming may cut the line end off a closing
    // "--" comment, and without a new one the added bracket would be part of the comment.
    for (tokenizer.SetText(condition); !tokenizer.IsEndOfText(); tokenizer.NextToken()) {
        const QStringView text = tokenizer.Token().Text;
        depth += (text == u"(") - (text == u")");
        if (depth == 0 && IsWord(text, "OR"))
            return u'(' + CloseLineComment(condition.trimmed()) + u')';
    }
    return condition;
}

} // namespace

void TOraSelectParser::SetSQL(const QString& text)
{
    *this = {};
    SourceText = text;
    Split();
    CollectConditions();
}

void TOraSelectParser::Split()
{
    // Indexed by Part. None and Head share a text, so FROM closes nothing and the select list
    // stays in the head.
    QString* const parts[] = {&HeadPart, &HeadPart, &WherePart, &GroupPart, &OrderPart, &TailPart};
    Part open = Part::None;
    qsizetype partStart = 0;
    TSimpleOraSQlParser parser;
    const auto closePart = [&] {
        // StartPos counts from 1. The next part starts where this one ends, so no text is lost
        // between them.
        const qsizetype end = parser.Current.StartPos - 1;
        *parts[static_cast<int>(open)] = CloseLineComment(SourceText.sliced(partStart, end - partStart));
        partStart = end;
    };
    const auto atEnd = [&parser] {
        return parser.Current.Kind == bkEnd || (parser.Current.Kind == bkSemicolon && parser.Lookahead.Kind == bkEnd);
    };

    int depth = 0;
    int selectCount = 0;
    parser.SetSQL(SourceText);
    for (parser.Next(); !atEnd(); parser.Next()) {
        depth += (parser.Current.Kind == bkOpenBracket) - (parser.Current.Kind == bkCloseBracket);
        if (depth != 0)
            continue;
        selectCount += parser.Current.Section == bkSelect;
        SetOperatorCount += parser.Current.Section == bkSetOperator;
        const Part started = PartStartedBy(parser);
        // Parts only move forward. In "SELECT a FROM t UNION SELECT b FROM u WHERE c = 1" the
        // UNION opens Group (3), and the later WHERE (2) stays inside it.
        if (started <= open || (started <= Part::Where && selectCount != 1))
            continue;
        if (started != Part::Head)
            closePart();
        open = started;
    }
    // The current token is the end or the last semicolon, which therefore belongs to no part.
    closePart();
}

void TOraSelectParser::CollectConditions()
{
    const QString condition = WherePart.isEmpty() ? QString() : TrimLeft(WherePart).sliced(qstrlen("WHERE"));
    if (!condition.isEmpty())
        Conditions << condition;
}

void TOraSelectParser::AddCondition(const QString& condition)
{
    if (condition.isEmpty())
        return;
    if (Conditions.isEmpty()) {
        Conditions << condition;
        return;
    }
    // AND binds tighter than OR, so the first condition needs its parentheses as soon as a second
    // one joins it. Repeating this on later calls changes nothing, because its OR is then inside
    // brackets.
    Conditions.front() = AsOperand(Conditions.front());
    Conditions << " AND " + AsOperand(condition);
}

void TOraSelectParser::SetWhereText(const QString& condition)
{
    if (!condition.isEmpty())
        WherePart = " WHERE " + condition;
}

void TOraSelectParser::SetOrderText(const QString& orderList)
{
    // The blank at the end is needed: BuildSQL puts none between OrderPart and TailPart.
    if (!orderList.isEmpty())
        OrderPart = " ORDER BY " + orderList + " ";
}

QString TOraSelectParser::GetWhereClause() const
{
    return Conditions.isEmpty() ? WherePart : " WHERE " + JoinLines(Conditions) + " ";
}

QString TOraSelectParser::BuildSQL() const
{
    return HeadPart + GetWhereClause() + " " + GroupPart + " " + OrderPart + TailPart;
}

QString TOraSelectParser::BuildStructureSQL()
{
    // The condition stays in the object, so a later BuildSQL returns a query without rows too.
    AddCondition("ROWNUM = 0");
    return BuildSQL();
}

} // namespace quillon
