/*
 * Parses report expressions into trees of nodes and evaluates the trees against a context that
 * supplies fields, variables and running totals. TParser is a recursive descent parser with one
 * method per level of precedence, from Or down to Primary, and throws EReportError with the
 * position of the first fault. EvaluateNode walks a tree and hands aggregates to the context,
 * which finds them by their node, so the nodes must stay where they are once parsed. TTextTemplate
 * cuts a text into literal parts and bracketed expressions and joins their printed values again.
 */
#include "reportengine/expression.h"

#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "reportengine/engine_language.h"

#include <QLocale>

#include <cmath>
#include <functional>

namespace quillon {

// One node of the tree. Literal uses Value; Negate and Not hold one argument, Binary two, in the
// order they were written.
struct TExpressionNode {
    enum class Op { Literal, Field, Variable, Negate, Not, Binary, Call, Aggregate };
    Op Kind;
    /// A field's data set, a variable's, function's or operator's name.
    QString Name;
    /// A field's name, or an aggregate's band.
    QString Detail;
    TValue Value;
    std::vector<std::unique_ptr<TExpressionNode>> Arguments;
};

namespace {

using TNode = TExpressionNode;
using TNodePtr = std::unique_ptr<TNode>;

// The parser recurses for each nesting, so this bounds its stack. The outermost Or counts as one
// level and each parenthesis adds another: 199 nested parentheses pass, 200 fail. A call with
// arguments adds two, one for Call and one for the Or of its argument.
constexpr int MaxDepth = 200;

const QStringList& AggregateFunctions()
{
    static const QStringList value{"SUM", "COUNT", "AVG", "MIN", "MAX"};
    return value;
}

// Keeps a reference to the text, which must outlive the parser. m_at is the place of the next
// unread character; the methods leave it just behind what they took.
class TParser {
public:
    explicit TParser(const QString& text) : m_text(text) {}

    // A tree is the answer only if the whole text was used: "1 2" yields a literal 1 and then
    // fails at the 2.
    TNodePtr ParseAll()
    {
        TNodePtr root = Or();
        Blanks();
        if (m_at < m_text.size())
            Fail(EngineTr("'%s' is not expected here", m_text.mid(m_at, 1)));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& reason) const
    {
        // m_at counts from zero and the message from one.
        throw EReportError(
            EngineTr("The expression \"%s\" is faulty at position %d: %s", m_text, int(m_at) + 1, reason));
    }

    void Blanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Skips blanks even when the token does not follow; blanks mean nothing between tokens, so no
    // caller has to go back.
    bool Peek(QStringView token)
    {
        Blanks();
        return QStringView(m_text).mid(m_at).startsWith(token, Qt::CaseInsensitive);
    }

    /// A keyword only when no letter of a name follows it.
    bool Take(QStringView token, bool word = false)
    {
        if (!Peek(token))
            return false;
        // "order" begins with "or" but goes on with a letter, so as a keyword it is not taken and
        // m_at stays.
        const qsizetype end = m_at + token.size();
        if (word && end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_at = end;
        return true;
    }

    void Expect(QStringView token)
    {
        if (!Take(token))
            Fail(EngineTr("'%s' is missing", token.toString()));
    }

    TNodePtr Binary(const QString& op, TNodePtr left, TNodePtr right)
    {
        auto node = std::make_unique<TNode>(TNode{.Kind = TNode::Op::Binary, .Name = op});
        node->Arguments.push_back(std::move(left));
        node->Arguments.push_back(std::move(right));
        return node;
    }

    // Counts a level of nesting for as long as it lives, so the count falls again on each way out
    // of a parser method.
    struct TDepth {
        explicit TDepth(TParser& parser) : m_parser(parser)
        {
            if (++parser.m_depth > MaxDepth)
                parser.Fail(EngineTr("it is nested too deeply"));
        }
        ~TDepth() { --m_parser.m_depth; }
        TParser& m_parser;
    };

    // Entered for the whole text, for each parenthesis and for each argument of a call. It loops
    // rather than recursing on the left, so a or b or c becomes (a or b) or c.
    TNodePtr Or()
    {
        const TDepth depth(*this);
        TNodePtr left = And();
        while (Take(u"or", true))
            left = Binary("or", std::move(left), And());
        return left;
    }

    TNodePtr And()
    {
        TNodePtr left = Not();
        while (Take(u"and", true))
            left = Binary("and", std::move(left), Not());
        return left;
    }

    // Stands above the comparisons, so not a = b means not (a = b). It calls itself for not not a,
    // hence the count of depth.
    TNodePtr Not()
    {
        if (Take(u"not", true)) {
            const TDepth depth(*this);
            auto node = std::make_unique<TNode>(TNode{.Kind = TNode::Op::Not});
            node->Arguments.push_back(Not());
            return node;
        }
        return Comparison();
    }

    TNodePtr Comparison()
    {
        TNodePtr left = Sum();
        // The longer operators come first: with "<" ahead of "<=", the "=" would be left over for
        // Sum to stumble on. There is no loop, so a < b < c stops at the second "<" as unexpected.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"})
            if (Take(QString(op)))
                return Binary(op, std::move(left), Sum());
        return left;
    }

    TNodePtr Sum()
    {
        TNodePtr left = Product();
        for (;;) {
            if (Take(u"+"))
                left = Binary("+", std::move(left), Product());
            else if (Take(u"-"))
                left = Binary("-", std::move(left), Product());
            else
                return left;
        }
    }

    TNodePtr Product()
    {
        TNodePtr left = Unary();
        for (;;) {
            if (Take(u"*"))
                left = Binary("*", std::move(left), Unary());
            else if (Take(u"/"))
                left = Binary("/", std::move(left), Unary());
            else if (Take(u"mod", true))
                left = Binary("mod", std::move(left), Unary());
            else if (Take(u"div", true))
                left = Binary("div", std::move(left), Unary());
            else
                return left;
        }
    }

    // Binds tighter than * and /, so -2 * 3 is (-2) * 3, and 2 * -3 needs no parentheses.
    TNodePtr Unary()
    {
        if (Take(u"-")) {
            const TDepth depth(*this);
            auto node = std::make_unique<TNode>(TNode{.Kind = TNode::Op::Negate});
            node->Arguments.push_back(Unary());
            return node;
        }
        return Primary();
    }

    // Starts with m_at on the opening quote and ends behind the closing one: 'it''s' gives it's.
    QString Quoted(QChar quote)
    {
        QString text;
        for (++m_at;; ++m_at) {
            if (m_at >= m_text.size())
                Fail(EngineTr("a quote is not closed"));
            if (m_text[m_at] == quote) {
                // A doubled quote stands for one.
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == quote) {
                    text += quote;
                    ++m_at;
                    continue;
                }
                ++m_at;
                return text;
            }
            text += m_text[m_at];
        }
    }

    // The # belongs to a name so that Page# is read as one word. An empty name is a fault, not a
    // result.
    QString Name()
    {
        Blanks();
        const qsizetype start = m_at;
        while (m_at < m_text.size()
               && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_' || m_text[m_at] == u'#'))
            ++m_at;
        if (start == m_at)
            Fail(m_at < m_text.size() ? EngineTr("'%s' is not expected here", m_text.mid(m_at, 1))
                                      : EngineTr("the expression ends too soon"));
        return m_text.mid(start, m_at - start);
    }

    /// A name, a field of a data set, or a call.
    TNodePtr Reference(bool bracketed)
    {
        const QString name = Name();
        if (Take(u".")) {
            Blanks();
            const QString field = m_at < m_text.size() && m_text[m_at] == u'"' ? Quoted(u'"') : Name();
            return std::make_unique<TNode>(TNode{.Kind = TNode::Op::Field, .Name = name, .Detail = field});
        }
        // Between < and > a name is a field or a variable, so a parenthesis there is left for
        // Expect to refuse.
        if (!bracketed && Take(u"("))
            return Call(name.toUpper());
        return std::make_unique<TNode>(TNode{.Kind = TNode::Op::Variable, .Name = name});
    }

    TNodePtr Call(const QString& function)
    {
        const TDepth depth(*this);
        // The name comes in upper case, as AggregateFunctions and CallFunction spell theirs.
        const bool aggregate = AggregateFunctions().contains(function);
        auto node = std::make_unique<TNode>(
            TNode{.Kind = aggregate ? TNode::Op::Aggregate : TNode::Op::Call, .Name = function});
        if (!Take(u")")) {
            do
                node->Arguments.push_back(Or());
            while (Take(u","));
            Expect(u")");
        }
        if (aggregate) {
            // COUNT(Band), SUM(expression[, Band]): the band is given as a bare name.
            const auto bandOf = [](const TNode& argument) {
                return argument.Kind == TNode::Op::Variable ? argument.Name : QString();
            };
            // COUNT needs no expression, so its single argument is the band and is dropped
            // afterwards. SUM(<D.A>, Band1) keeps the first argument and moves Band1 to Detail. A
            // band argument that is no bare name leaves Detail empty, which the run takes as no
            // band given.
            if (function == "COUNT" && node->Arguments.size() == 1)
                node->Detail = bandOf(*node->Arguments[0]), node->Arguments.clear();
            else if (node->Arguments.size() >= 2)
                node->Detail = bandOf(*node->Arguments[1]), node->Arguments.resize(1);
            if (function != "COUNT" && node->Arguments.size() != 1)
                Fail(EngineTr("%s takes an expression and a band", function));
        }
        return node;
    }

    TNodePtr Primary()
    {
        Blanks();
        if (m_at >= m_text.size())
            Fail(EngineTr("the expression ends too soon"));
        const QChar c = m_text[m_at];
        if (c == u'(') {
            ++m_at;
            TNodePtr inner = Or();
            Expect(u")");
            return inner;
        }
        if (c == u'\'')
            return std::make_unique<TNode>(TNode{.Kind = TNode::Op::Literal, .Value = Quoted(u'\'')});
        if (c == u'"')
            return std::make_unique<TNode>(TNode{.Kind = TNode::Op::Literal, .Value = Quoted(u'"')});
        // At the start of an operand < opens a reference; as a comparison it is taken earlier, in
        // Comparison, once a left side is there.
        if (c == u'<') {
            ++m_at;
            TNodePtr reference = Reference(true);
            Expect(u">");
            return reference;
        }
        if (c.isDigit() || c == u'.') {
            const qsizetype start = m_at;
            while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.'))
                ++m_at;
            const auto number = TDecimal::Parse(QStringView(m_text).mid(start, m_at - start));
            if (!number)
                Fail(EngineTr("'%s' is no number", m_text.mid(start, m_at - start)));
            return std::make_unique<TNode>(TNode{.Kind = TNode::Op::Literal, .Value = TValue(*number)});
        }
        return Reference(false);
    }

    const QString& m_text;
    qsizetype m_at = 0;
    int m_depth = 0;
};

bool IsExact(const TValue& value)
{
    return value.GetIf<qint64>() || value.GetIf<TDecimal>();
}

bool IsText(const TValue& value)
{
    return value.GetIf<QString>() != nullptr;
}

TValue Arithmetic(const QString& op, const TValue& a, const TValue& b)
{
    // Joining texts comes before the check for null, so a text plus a null is still a text, while
    // 1 + null is null.
    if (op == "+" && (IsText(a) || IsText(b)))
        return a.ToString() + b.ToString();
    if (a.IsNull() || b.IsNull())
        return {};
    if (op == "+" || op == "-") {
        if (IsExact(a) && IsExact(b))
            return op == "+" ? TValue(a.ToDecimal() + b.ToDecimal()) : TValue(a.ToDecimal() - b.ToDecimal());
        return op == "+" ? a.ToDouble() + b.ToDouble() : a.ToDouble() - b.ToDouble();
    }
    if (op == "*") {
        // Two integers stay an integer unless the product overflows 64 bits; that case, like any
        // other pair, is multiplied as doubles.
        qint64 product = 0;
        if (a.GetIf<qint64>() && b.GetIf<qint64>()
            && !__builtin_mul_overflow(*a.GetIf<qint64>(), *b.GetIf<qint64>(), &product))
            return product;
        return a.ToDouble() * b.ToDouble();
    }
    if (op == "mod" || op == "div") {
        const qint64 divisor = b.ToInteger();
        if (divisor == 0)
            throw EReportError(EngineTr("Division by zero"));
        // C++ division cuts toward zero and the remainder takes the sign of the dividend: -7 div 2
        // is -3 and -7 mod 2 is -1.
        return op == "mod" ? a.ToInteger() % divisor : a.ToInteger() / divisor;
    }
    const double divisor = b.ToDouble();
    if (divisor == 0)
        throw EReportError(EngineTr("Division by zero"));
    return a.ToDouble() / divisor;
}

TValue Compare(const QString& op, const TValue& a, const TValue& b)
{
    const auto order = CompareValues(a, b);
    if (op == "=")
        return order == 0;
    if (op == "<>")
        return order != 0;
    if (op == "<")
        return order < 0;
    if (op == ">")
        return order > 0;
    if (op == "<=")
        return order <= 0;
    return order >= 0;
}

TValue CallFunction(const TNode& node, IExpressionContext& context)
{
    const auto argument = [&](size_t index) { return EvaluateNode(*node.Arguments.at(index), context); };
    const auto need = [&](size_t count) {
        if (node.Arguments.size() != count)
            throw EReportError(EngineTr("%s takes %d arguments", node.Name, int(count)));
    };
    if (node.Name == "IIF") {
        need(3);
        // Evaluates just the branch that is chosen, so IIF(x = 0, 0, 1 / x) does not divide by
        // zero.
        return argument(0).ToBool() ? argument(1) : argument(2);
    }
    using TTextFunction = std::function<QString(const QString&)>;
    static const std::vector<std::pair<QString, TTextFunction>> textFunctions{
        {"UPPERCASE", [](const QString& text) { return text.toUpper(); }},
        {"LOWERCASE", [](const QString& text) { return text.toLower(); }},
        {"TRIM", [](const QString& text) { return text.trimmed(); }},
    };
    for (const auto& [name, function] : textFunctions)
        if (node.Name == name) {
            need(1);
            return function(argument(0).ToString());
        }
    if (node.Name == "LENGTH") {
        need(1);
        return argument(0).ToString().size();
    }
    throw EReportError(EngineTr("Unknown function %s", node.Name));
}

} // namespace

TValue EvaluateNode(const TExpressionNode& node, IExpressionContext& context)
{
    using enum TNode::Op;
    switch (node.Kind) {
    case Literal:
        return node.Value;
    case Field:
        return context.FieldValue(node.Name, node.Detail);
    case Variable:
        if (auto value = context.Variable(node.Name))
            return *value;
        throw EReportError(EngineTr("Unknown variable %s", node.Name));
    case Negate: {
        const TValue value = EvaluateNode(*node.Arguments[0], context);
        if (value.IsNull())
            return {};
        return IsExact(value) ? TValue(-value.ToDecimal()) : TValue(-value.ToDouble());
    }
    case Not:
        return !EvaluateNode(*node.Arguments[0], context).ToBool();
    case Binary: {
        // These two are decided from the left and skip the right side when it cannot matter, so
        // they come before the code that evaluates both sides.
        if (node.Name == "and")
            return EvaluateNode(*node.Arguments[0], context).ToBool()
                   && EvaluateNode(*node.Arguments[1], context).ToBool();
        if (node.Name == "or")
            return EvaluateNode(*node.Arguments[0], context).ToBool()
                   || EvaluateNode(*node.Arguments[1], context).ToBool();
        const TValue a = EvaluateNode(*node.Arguments[0], context), b = EvaluateNode(*node.Arguments[1], context);
        if (QStringList{"=", "<>", "<", ">", "<=", ">="}.contains(node.Name))
            return Compare(node.Name, a, b);
        return Arithmetic(node.Name, a, b);
    }
    case Call:
        return CallFunction(node, context);
    case Aggregate:
        return context.Aggregate(node);
    }
    return {};
}

// The argument points into the node's own tree, so the answer is good while the expression lives.
TAggregateCall AggregateOf(const TExpressionNode& node)
{
    return {node.Name, node.Arguments.empty() ? nullptr : node.Arguments[0].get(), node.Detail};
}

TExpression TExpression::Parse(const QString& text)
{
    TExpression expression;
    expression.m_text = text;
    expression.m_root = TParser(text).ParseAll();
    return expression;
}

TValue TExpression::Evaluate(IExpressionContext& context) const
{
    // Conversion errors know nothing of the expression, so its text is added here; an EReportError
    // passes through as it is.
    try {
        return EvaluateNode(*m_root, context);
    } catch (const EConvertError& error) {
        throw EReportError(EngineTr("The expression \"%s\" cannot be evaluated: %s", m_text, MessageOf(error)));
    }
}

std::vector<const TExpressionNode*> TExpression::Aggregates() const
{
    std::vector<const TExpressionNode*> found;
    const std::function<void(const TNode&)> walk = [&](const TNode& node) {
        if (node.Kind == TNode::Op::Aggregate) {
            found.push_back(&node);
            // What stands inside an aggregate belongs to its argument and is not listed by itself.
            return;
        }
        for (const auto& argument : node.Arguments)
            walk(*argument);
    };
    walk(*m_root);
    return found;
}

TTextTemplate TTextTemplate::Parse(const QString& text, bool expressions)
{
    TTextTemplate result;
    if (!expressions) {
        result.m_parts.push_back({text, std::nullopt});
        return result;
    }
    QString literal;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at] != u'[') {
            literal += text[at++];
            continue;
        }
        // The expression ends at the bracket that closes this one; texts in quotes may hold brackets.
        qsizetype end = at + 1;
        int depth = 1;
        // A null QChar means that the loop is outside quotes.
        QChar quote;
        for (; end < text.size() && depth > 0; ++end) {
            const QChar c = text[end];
            if (!quote.isNull())
                quote = c == quote ? QChar() : quote;
            else if (c == u'\'' || c == u'"')
                quote = c;
            else if (c == u'[')
                ++depth;
            else if (c == u']')
                --depth;
        }
        // No closing bracket: the rest from the opening one on is plain text, and the scan ends.
        if (depth > 0) {
            literal += text.mid(at);
            break;
        }
        if (!literal.isEmpty())
            result.m_parts.push_back({std::exchange(literal, {}), std::nullopt});
        // Here end stands behind the closing bracket: in "A[b]c" at is 1 and end is 4, so one
        // character, b, is parsed. "[]" gives an empty expression, which Parse refuses.
        result.m_parts.push_back({{}, TExpression::Parse(text.mid(at + 1, end - at - 2))});
        at = end;
    }
    if (!literal.isEmpty())
        result.m_parts.push_back({literal, std::nullopt});
    return result;
}

QString TTextTemplate::Evaluate(IExpressionContext& context) const
{
    QString text;
    for (const TPart& part : m_parts)
        text += part.Expression ? PrintedValue(part.Expression->Evaluate(context)) : part.Literal;
    return text;
}

std::vector<const TExpressionNode*> TTextTemplate::Aggregates() const
{
    std::vector<const TExpressionNode*> found;
    for (const TPart& part : m_parts)
        if (part.Expression)
            for (const TExpressionNode* node : part.Expression->Aggregates())
                found.push_back(node);
    return found;
}

QString PrintedValue(const TValue& value)
{
    if (value.IsNull())
        return {};
    if (const bool* flag = value.GetIf<bool>())
        return *flag ? "True" : "False";
    // Fifteen digits hide the binary rounding: the doubles 0.1 + 0.2 print as 0.3.
    if (const double* number = value.GetIf<double>())
        return QString::number(*number, 'g', 15);
    // A moment at midnight prints as a date alone.
    if (const TTimestamp* moment = value.GetIf<TTimestamp>()) {
        const QDateTime time = moment->ToDateTime();
        return time.time() == QTime(0, 0) ? QLocale().toString(time.date(), QLocale::ShortFormat)
                                          : QLocale().toString(time, QLocale::ShortFormat);
    }
    return value.Loaded().ToString();
}

} // namespace quillon
