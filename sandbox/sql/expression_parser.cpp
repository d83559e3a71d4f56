/*
 * Turns the tokens of an SQL expression into a tree of TExpression nodes by recursive descent.
 * ParseExpression goes down from OR through AND, comparisons, sums and products to Primary, which
 * returns to the top for whatever stands in parentheses. Each function takes its own tokens and
 * leaves the stream at the first one it does not use. Several forms are rewritten into simpler
 * ones on the way, such as BETWEEN, a CASE with a subject, and a minus sign. The depth of the
 * recursion is counted for each thread and limited.
 */
#include "sandbox/sql/syntax.h"

#include "sandbox/values/conversion.h"
#include "sandbox/values/number.h"

namespace quillon::sandbox {
namespace {

using Form = TExpression::Form;

// Each living TNesting counts one. Comparison and Primary both hold one, so a pair of parentheses
// usually costs two of these levels.
constexpr int DeepestNesting = 100;
// A chain such as a - b - c is parsed in a loop, so the nesting count does not see it, yet its
// tree grows one level with each operator. This limits that growth.
constexpr int LongestChain = 500;
thread_local int nesting = 0;

template <typename... TOperands>
TExpression Node(Form form, std::string text, std::size_t offset, TOperands&&... operands)
{
    // The operands are appended in the order in which they are passed.
    TExpression node{.Kind = form, .Offset = offset, .Text = std::move(text)};
    (node.Operands.push_back(std::forward<TOperands>(operands)), ...);
    return node;
}

TExpression Literal(TValue value, TType type, std::size_t offset)
{
    return {.Offset = offset, .Constant = {std::move(value), std::move(type)}};
}

TExpression TextLiteral(const std::string& text, std::size_t offset, bool national = false)
{
    // An empty text gets no character type, as Oracle treats it as null; 'abc' gets Char with
    // length 3.
    TType type(text.empty() ? DataType::Unknown : DataType::Char, static_cast<int>(text.size()));
    type.National = national;
    return Literal(text, type, offset);
}

TExpression Subquery(TTokens& tokens)
{
    TExpression node = Node(Form::Subquery, "", tokens.Peek().Offset);
    tokens.Expect("(");
    node.Query = std::make_shared<TQuery>(ParseQuery(tokens));
    tokens.Expect(")");
    return node;
}

/// A subquery, or a list of one or more expressions.
TExpression Parenthesis(TTokens& tokens)
{
    // Two words are looked at, since the parenthesis alone does not tell a subquery from a list. A
    // list of one element stays a list here, which IN relies on; Primary unwraps it.
    if (tokens.At("( SELECT") || tokens.At("( WITH"))
        return Subquery(tokens);
    TExpression list = Node(Form::List, "", tokens.Peek().Offset);
    tokens.Expect("(");
    list.Operands = ParseExpressions(tokens);
    tokens.Expect(")");
    return list;
}

TExpression Case(TTokens& tokens, std::size_t offset)
{
    TExpression node = Node(Form::Case, "", offset);
    // CASE has been taken already. If WHEN does not follow, there is a subject, and CASE x WHEN 1
    // becomes the test x = 1, with a copy of x in each branch.
    const auto subject = tokens.At("WHEN") ? std::nullopt : std::optional(ParseExpression(tokens));
    do {
        tokens.Expect("WHEN");
        TExpression test = ParseExpression(tokens);
        node.Operands.push_back(subject ? Node(Form::Operator, "=", offset, *subject, std::move(test))
                                        : std::move(test));
        tokens.Expect("THEN");
        node.Operands.push_back(ParseExpression(tokens));
    } while (tokens.At("WHEN"));
    // The operands are pairs of test and result, then the ELSE value. Without ELSE an empty
    // expression holds that last place, so the number of operands is always odd.
    node.Operands.push_back(tokens.Accept("ELSE") ? ParseExpression(tokens) : TExpression{});
    tokens.Expect("END");
    return node;
}

TExpression IntervalLiteral(TTokens& tokens, std::size_t offset)
{
    // This takes a unit and steps over a precision in parentheses after it, as in DAY(3); the
    // precision is not kept.
    const auto unit = [&] {
        std::string name = tokens.Take().Text;
        if (tokens.At("("))
            tokens.Skip();
        return name;
    };
    const std::string text = tokens.Take().Text;
    const std::string leading = unit();
    const bool months = leading == "YEAR" || leading == "MONTH";
    // INTERVAL '5' DAY becomes the call NUMTODSINTERVAL('5', 'DAY'). Only the form with TO, such
    // as '2-6' YEAR TO MONTH, is read into a constant.
    if (!tokens.Accept("TO"))
        return Node(Form::Call, months ? "NUMTOYMINTERVAL" : "NUMTODSINTERVAL", offset, TextLiteral(text, offset),
                    TextLiteral(leading, offset));
    // The second unit is taken and dropped, for the leading one already decides the type.
    unit();
    const DataType type = months ? DataType::IntervalYm : DataType::IntervalDs;
    return Literal(FromPlainText(text, type), type, offset);
}

TExpression Trim(TTokens& tokens, std::size_t offset)
{
    const std::string side = tokens.AcceptAny({"LEADING", "TRAILING", "BOTH"});
    TExpression call = Node(Form::Call, side == "LEADING" ? "LTRIM" : side == "TRAILING" ? "RTRIM" : "TRIM", offset);
    // What stands first may be the character or the value itself; only a FROM after it tells.
    // TRIM(LEADING '0' FROM x) becomes LTRIM(x, '0'), so the value is put in front of the
    // character. TRIM(x) keeps its one operand.
    if (!tokens.At("FROM"))
        call.Operands.push_back(ParseValue(tokens));
    if (tokens.Accept("FROM"))
        call.Operands.insert(call.Operands.begin(), ParseValue(tokens));
    return call;
}

/// The functions that have keywords between their arguments; after the opening parenthesis.
TExpression KeywordCall(TTokens& tokens, const std::string& name, std::size_t offset)
{
    // The closing parenthesis is left for Call, which expects it after each kind of argument list.
    if (name == "TRIM")
        return Trim(tokens, offset);
    if (name == "EXTRACT") {
        // The field comes first in the text but second in the call: EXTRACT(YEAR FROM d) has the
        // operands d and 'YEAR'.
        TExpression field = TextLiteral(tokens.Take().Text, offset);
        tokens.Expect("FROM");
        return Node(Form::Call, name, offset, ParseValue(tokens), std::move(field));
    }
    // CAST is the only name left here. Its target type is kept in the type of the node's constant.
    TExpression cast = Node(Form::Cast, "", offset, ParseValue(tokens));
    tokens.Expect("AS");
    cast.Constant.Type = ParseType(tokens);
    return cast;
}

std::shared_ptr<TWindow> Window(TTokens& tokens)
{
    auto window = std::make_shared<TWindow>();
    if (tokens.Accept("PARTITION BY"))
        window->PartitionBy = ParseExpressions(tokens);
    if (tokens.Accept("ORDER BY"))
        window->OrderBy = ParseOrderings(tokens);
    if (tokens.AtAny({"ROWS", "RANGE"}))
        Unimplemented("window frames", tokens.Peek().Offset);
    // The opening parenthesis was taken by the caller together with OVER.
    tokens.Expect(")");
    return window;
}

TExpression Call(TTokens& tokens, const std::string& name, std::size_t offset)
{
    TExpression call = Node(Form::Call, name, offset);
    // Both COUNT(*) and a call with empty parentheses end up without operands. ALL is accepted and
    // means the same as no keyword.
    if (IsOneOf(name, {"TRIM", "EXTRACT", "CAST"})) {
        call = KeywordCall(tokens, name, offset);
    } else if (!tokens.Accept("*") && !tokens.At(")")) {
        call.Distinct = tokens.AcceptAny({"DISTINCT", "ALL"}) == "DISTINCT";
        call.Operands = ParseExpressions(tokens);
    }
    if (tokens.At("=>"))
        Unimplemented("named arguments of " + name, offset);
    tokens.Expect(")");
    if (tokens.AtAny({"WITHIN GROUP", "KEEP ("}))
        Unimplemented(name, offset);
    if (tokens.Accept("OVER ("))
        call.Over = Window(tokens);
    return call;
}

TExpression NameOrCall(TTokens& tokens)
{
    TExpression node = Node(Form::Name, "", tokens.Peek().Offset);
    const std::string pseudoColumn = tokens.AcceptAny({"ROWID", "ROWNUM", "LEVEL", "SYSDATE", "USER", "UID"});
    node.Path = pseudoColumn.empty() ? tokens.Path(Ora::MissingExpression) : TNames{pseudoColumn};
    // The outer join mark has to be tried before a plain parenthesis, or a.id(+) would be read as
    // a call of a.id.
    if (tokens.Accept(". *"))
        node.Kind = Form::Star;
    else if (tokens.Accept("( + )"))
        node.OuterJoined = true;
    else if (tokens.Accept("("))
        return Call(tokens, Join(node.Path, "."), node.Offset);
    return node;
}

TExpression Primary(TTokens& tokens)
{
    const TNesting depth;
    const TToken& token = tokens.Peek();
    const std::size_t offset = token.Offset;
    switch (token.Kind) {
    case TokenKind::Number:
        return Literal(TNumber::Parse(tokens.Take().Text).ToValue(), DataType::Number, offset);
    case TokenKind::String:
    case TokenKind::NationalString:
        return TextLiteral(tokens.Take().Text, offset, token.Kind == TokenKind::NationalString);
    case TokenKind::Bind:
        return Node(Form::Bind, tokens.Take().Text, offset);
    default:
        break;
    }
    if (tokens.At("(")) {
        TExpression inner = Parenthesis(tokens);
        // (a) is the same as a, while (a, b) stays a list. A subquery has no operands and is
        // returned as it is.
        return inner.Operands.size() == 1 ? std::move(inner.Operands.front()) : std::move(inner);
    }
    if (tokens.Accept("NULL"))
        return Literal({}, {}, offset);
    if (tokens.Accept("CASE"))
        return Case(tokens, offset);
    if (tokens.Accept("+"))
        return Primary(tokens);
    if (tokens.Accept("-")) {
        TExpression operand = Primary(tokens);
        // A number is folded, so -5 is one constant. The type is checked as well, so that -'5'
        // becomes a multiplication by -1, as -x does.
        if (operand.Kind == Form::Literal && operand.Constant.Type.Kind == DataType::Number)
            return Literal(Multiply(operand.Constant.Value, -1), DataType::Number, offset);
        return Node(Form::Call, "*", offset, std::move(operand), Literal(-1, DataType::Number, offset));
    }
    if (tokens.Accept("PRIOR"))
        return Node(Form::Operator, "PRIOR", offset, Primary(tokens));
    if (tokens.Accept("EXISTS"))
        return Node(Form::Operator, "EXISTS", offset, Subquery(tokens));
    // The words after CURSOR are checked before it is taken, so that a plain name CURSOR is still
    // read as a name. At takes nothing, hence the Take below.
    if (tokens.At("CURSOR ( SELECT") || tokens.At("CURSOR ( WITH")) {
        tokens.Take();
        return Node(Form::Operator, "CURSOR", offset, Subquery(tokens));
    }
    // These words are keywords only before a string, so a column named TIMESTAMP is still read as
    // a name.
    if (tokens.Peek(1).Kind == TokenKind::String) {
        if (tokens.Accept("INTERVAL"))
            return IntervalLiteral(tokens, offset);
        if (const std::string word = tokens.AcceptAny({"DATE", "TIMESTAMP"}); !word.empty()) {
            const std::string& text = tokens.Take().Text;
            // One space parts the date from the time and a second one the time from the zone, so
            // more than one means a zone.
            const bool zoned = std::count(text.begin(), text.end(), ' ') > 1;
            const DataType type = word == "DATE" ? DataType::Date : zoned ? DataType::TimestampTz : DataType::Timestamp;
            return Literal(FromPlainText(text, type), type, offset);
        }
    }
    return NameOrCall(tokens);
}

/// Operands with operators of one precedence between them. A run of "||", AND or OR becomes one node.
TExpression Chain(TTokens& tokens, Form form, std::initializer_list<std::string_view> operators,
                  TExpression (*operand)(TTokens&))
{
    TExpression left = operand(tokens);
    for (int depth = 0; tokens.AtAny(operators);) {
        const TToken& symbol = tokens.Take();
        // a || b || c becomes one node with three operands, whereas a - b - c becomes (a - b) - c.
        // Only a new node counts towards the limit, so a long run of AND does not reach it.
        if (!left.Is(form, symbol.Text) || !IsOneOf(symbol.Text, {"||", "AND", "OR"})) {
            if (++depth > LongestChain)
                Unimplemented("an expression this long", symbol.Offset);
            // std::move alone changes nothing, so left.Offset is still read intact; the contents
            // move inside Node.
            left = Node(form, symbol.Text, left.Offset, std::move(left));
        }
        left.Operands.push_back(operand(tokens));
    }
    return left;
}

TExpression Term(TTokens& tokens)
{
    return Chain(tokens, Form::Call, {"*", "/"}, Primary);
}

/// What follows "x" or "x NOT": IN, LIKE or BETWEEN.
TExpression Predicate(TTokens& tokens, TExpression left)
{
    const std::size_t offset = left.Offset;
    // Parenthesis is called directly, so x IN (1) keeps its list of one.
    if (tokens.Accept("IN"))
        return Node(Form::Operator, "IN", offset, std::move(left), Parenthesis(tokens));
    if (tokens.Accept("LIKE")) {
        TExpression like = Node(Form::Call, "LIKE", offset, std::move(left), ParseValue(tokens));
        if (tokens.Accept("ESCAPE"))
            like.Operands.push_back(ParseValue(tokens));
        return like;
    }
    tokens.Expect("BETWEEN");
    // x BETWEEN 1 AND 5 becomes x >= 1 AND x <= 5, with x copied into both. The bounds are parsed
    // by ParseValue, which stops at AND; ParseExpression would take that word as an operator.
    TExpression low = Node(Form::Operator, ">=", offset, left, ParseValue(tokens));
    tokens.Expect("AND");
    return Node(Form::Operator, "AND", offset, std::move(low),
                Node(Form::Operator, "<=", offset, left, ParseValue(tokens)));
}

TExpression Comparison(TTokens& tokens)
{
    const TNesting depth;
    const std::size_t offset = tokens.Peek().Offset;
    // NOT covers a whole comparison but stops before AND: NOT a = b AND c means (NOT a = b) AND c.
    if (tokens.Accept("NOT"))
        return Node(Form::Operator, "NOT", offset, Comparison(tokens));
    TExpression left = ParseValue(tokens);
    if (tokens.AtAny({",", ")"}))
        return left;
    if (const std::string test = tokens.AcceptAny({"IS NULL", "IS NOT NULL"}); !test.empty())
        return Node(Form::Operator, test, offset, std::move(left));
    // Both words must match before NOT alone is taken; the predicate is then parsed as if it were
    // positive and wrapped in NOT.
    if (tokens.AtAny({"NOT IN", "NOT LIKE", "NOT BETWEEN"}) && tokens.Accept("NOT"))
        return Node(Form::Operator, "NOT", offset, Predicate(tokens, std::move(left)));
    if (tokens.AtAny({"IN", "LIKE", "BETWEEN"}))
        return Predicate(tokens, std::move(left));
    const std::string symbol = tokens.AcceptAny({"=", "<>", "!=", "^=", "<=", ">=", "<", ">"});
    if (symbol.empty())
        return left;
    if (tokens.AtAny({"ANY", "ALL", "SOME ("}))
        Unimplemented("ANY and ALL", tokens.Peek().Offset);
    // The three spellings of "not equal" become <>, so users of the tree meet just one.
    return Node(Form::Operator, IsOneOf(symbol, {"!=", "^="}) ? "<>" : symbol, offset, std::move(left),
                ParseValue(tokens));
}

TExpression Conjunction(TTokens& tokens)
{
    return Chain(tokens, Form::Operator, {"AND"}, Comparison);
}

} // namespace

TNesting::TNesting()
{
    // The check comes before the count is raised. A constructor that throws gets no destructor
    // call, so the count stays balanced.
    if (nesting >= DeepestNesting)
        Unimplemented("nesting this deep");
    ++nesting;
}

TNesting::~TNesting()
{
    --nesting;
}

TExpression ParseValue(TTokens& tokens)
{
    // These three share one precedence and group from the left: a || b + c is (a || b) + c.
    return Chain(tokens, Form::Call, {"+", "-", "||"}, Term);
}

TExpression ParseExpression(TTokens& tokens)
{
    // Most of what a long script holds is lists of literals, which need not climb through every precedence.
    if (tokens.At(",", 1) || tokens.At(")", 1))
        return Primary(tokens);
    // When the second token is neither a comma nor a closing parenthesis, the expression may hold
    // operators and takes the full way down.
    return Chain(tokens, Form::Operator, {"OR"}, Conjunction);
}

std::vector<TExpression> ParseExpressions(TTokens& tokens)
{
    std::vector<TExpression> list;
    // At least one expression is required, so callers handle empty parentheses themselves, as Call
    // does.
    do
        list.push_back(ParseExpression(tokens));
    while (tokens.Accept(","));
    return list;
}

} // namespace quillon::sandbox
