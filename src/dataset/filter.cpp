/*
 * Compiles a filter text into a tree of closures that is then run for each row. TFilterParser
 * splits the text into tokens and reads them by recursive descent, with OR above AND above single
 * tests, each level returning a TTest. The closures capture column numbers and converted literals,
 * not the parser or the field list, so they outlive both. An empty TTruth stands for SQL's
 * unknown, which Accepts() turns into a refusal.
 */
#include "dataset/filter.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

using TRowReader = TFilter::TRowReader;
using TTruth = std::optional<bool>;
using TTest = std::function<TTruth(const TRowReader&)>;

// Each NOT, parenthesis and case function adds a level of recursion; the limit keeps a long run of
// them from using up the stack.
constexpr int DeepestNesting = 200;

// Literal is set only for a constant and Field only for a column, and both are needed only while
// parsing. UPPER(...) sets neither, so no literal is converted to match it.
struct TOperand {
    std::function<TValue(const TRowReader&)> Read;
    std::optional<TValue> Literal;
    const TFieldDef* Field = nullptr;
};

TOperand LiteralOperand(const TValue& value)
{
    return {[value](const TRowReader&) { return value; }, value};
}

TTest Negated(TTest test)
{
    // NOT of unknown stays unknown, so a row with a NULL passes neither a test nor its negation.
    return [test = std::move(test)](const TRowReader& row) {
        const TTruth truth = test(row);
        return truth ? TTruth(!*truth) : truth;
    };
}

/// OR is decided by one test that is true, AND by one that is false.
TTest DecidedBy(bool decisive, std::vector<TTest> tests)
{
    if (tests.size() == 1)
        return std::move(tests.front());
    return [decisive, tests = std::move(tests)](const TRowReader& row) {
        TTruth result = !decisive;
        for (const TTest& test : tests) {
            const TTruth truth = test(row);
            if (truth == decisive)
                return truth;
            // An unknown does not end the loop, since a later test may still decide. For AND,
            // true, unknown, false gives false, but true, unknown, true gives unknown.
            if (!truth)
                result.reset();
        }
        return result;
    };
}

TTest NullTest(const TOperand& operand)
{
    return [read = operand.Read](const TRowReader& row) { return TTruth(read(row).IsNull()); };
}

TTest BinaryTest(const TOperand& left, const TOperand& right, std::function<bool(const TValue&, const TValue&)> holds)
{
    return [left = left.Read, right = right.Read, holds = std::move(holds)](const TRowReader& row) {
        const TValue a = left(row).Loaded();
        const TValue b = right(row).Loaded();
        return a.IsNull() || b.IsNull() ? TTruth() : holds(a, b);
    };
}

class TFilterParser {
public:
    TFilterParser(const QString& text, const QList<TFieldDef>& fields, Qt::CaseSensitivity sensitivity)
        : m_fields(fields), m_sensitivity(sensitivity)
    {
        // The order of the alternatives matters: numbers come before words so that 1.5 stays
        // whole, and two-character signs before the single character that would split "<=". A
        // quote without its end falls to that last alternative and is refused as an operand.
        static const QRegularExpression token(
            R"('(?:[^']++|'')*+'|"(?:[^"]++|"")*+"|\[(?:[^\]]++|\]\])*+\]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[\w$#]+|<>|!=|<=|>=|\S)",
            QRegularExpression::UseUnicodePropertiesOption);
        for (const QRegularExpressionMatch& match : token.globalMatch(text))
            m_tokens += match.captured();
    }

    TTest Parse()
    {
        TTest test = ReadDisjunction();
        // Tokens left over, as in "A = 1 B", are an error rather than ignored.
        if (m_next < m_tokens.size())
            Fail();
        return test;
    }

private:
    // Past the end this is an empty text, which no token can be, so callers need no check of their
    // own.
    QString Peek() const { return m_tokens.value(m_next); }

    [[noreturn]] void Fail() const
    {
        throw EError(Peek().isEmpty() ? Tr("The filter is incomplete.")
                                      : Tr("Unexpected \"%s\" in the filter.", Peek()));
    }

    bool Skip(const char* token)
    {
        // Tokens keep their quotes, so the string 'AND' is not taken for the word.
        const bool found = SameText(Peek(), token);
        m_next += found;
        return found;
    }

    void Expect(const char* token)
    {
        if (!Skip(token))
            Fail();
    }

    auto Nested(auto read)
    {
        if (++m_depth > DeepestNesting)
            Fail();
        auto result = (this->*read)();
        --m_depth;
        return result;
    }

    TTest ReadJoined(const char* word, bool decisive, TTest (TFilterParser::*read)())
    {
        std::vector<TTest> tests;
        do
            tests.push_back((this->*read)());
        while (Skip(word));
        return DecidedBy(decisive, std::move(tests));
    }

    // AND binds tighter because it is read one level down: A = 1 OR B = 2 AND C = 3 is an OR of
    // two tests, the second being the AND.
    TTest ReadDisjunction() { return ReadJoined("OR", true, &TFilterParser::ReadConjunction); }
    TTest ReadConjunction() { return ReadJoined("AND", false, &TFilterParser::ReadFactor); }

    TTest ReadFactor()
    {
        // Reads one factor only, so NOT A = 1 AND B = 2 negates just the first test.
        if (Skip("NOT"))
            return Negated(Nested(&TFilterParser::ReadFactor));
        if (Skip("(")) {
            TTest test = Nested(&TFilterParser::ReadDisjunction);
            Expect(")");
            return test;
        }
        const TOperand left = ReadOperand();
        // IS is looked for before NOT, so that one check for NOT serves both IS NOT NULL and NOT
        // LIKE.
        const bool isNullTest = Skip("IS");
        const bool negated = Skip("NOT");
        if (isNullTest)
            Expect("NULL");
        TTest test = isNullTest ? NullTest(left) : ReadTest(left);
        return negated ? Negated(std::move(test)) : test;
    }

    TTest ReadTest(const TOperand& left)
    {
        if (Skip("LIKE")) {
            return BinaryTest(left, ReadOperand(),
                              [sensitivity = m_sensitivity](const TValue& text, const TValue& pattern) {
                                  return MatchesLike(text.ToString(), pattern.ToString(), sensitivity);
                              });
        }
        if (Skip("BETWEEN")) {
            const TTest low = Comparison(left, ">=", ReadOperand());
            // This AND is used up here and so never reaches ReadConjunction().
            Expect("AND");
            return DecidedBy(false, {low, Comparison(left, "<=", ReadOperand())});
        }
        if (Skip("IN")) {
            Expect("(");
            std::vector<TTest> tests;
            // The list becomes an OR of equalities. A NULL in it turns into a null test, so X IN
            // (1, NULL) accepts a row whose X is NULL.
            do
                tests.push_back(Comparison(left, "=", ReadOperand()));
            while (Skip(","));
            Expect(")");
            return DecidedBy(true, std::move(tests));
        }
        for (const char* sign : {"=", "<>", "!=", "<", "<=", ">", ">="}) {
            if (Skip(sign))
                return Comparison(left, sign, ReadOperand());
        }
        Fail();
    }

    static TOperand Fitted(const TOperand& operand, const TFieldDef* field)
    {
        // Converting here happens once for the filter, and a literal that does not fit its field
        // throws while parsing, not at some row.
        if (!operand.Literal || !field)
            return operand;
        // An integer field would round 1.5, and so change what the comparison means.
        return LiteralOperand(field->Family() == FieldFamily::Integer ? operand.Literal->ToDecimal()
                                                                      : field->Convert(*operand.Literal));
    }

    TTest Comparison(const TOperand& left, const QString& sign, const TOperand& right) const
    {
        const bool differs = sign == "<>" || sign == "!=";
        if (right.Literal && right.Literal->IsNull() && (differs || sign == "="))
            return differs ? Negated(NullTest(left)) : NullTest(left);
        // The sign becomes the set of outcomes that satisfy it: "<=" allows less and equal, "<>"
        // less and greater. "!=" contains "=" and must be kept from counting as equal.
        const bool less = differs || sign.contains(u'<');
        const bool equal = !differs && sign.contains(u'=');
        const bool greater = differs || sign.contains(u'>');
        return BinaryTest(Fitted(left, right.Field), Fitted(right, left.Field),
                          [=, sensitivity = m_sensitivity](const TValue& a, const TValue& b) {
                              const auto order = CompareValues(a, b, sensitivity);
                              return order < 0 ? less : order > 0 ? greater : equal;
                          });
    }

    TOperand ReadCaseFunction(bool upper)
    {
        Expect("(");
        const auto read = Nested(&TFilterParser::ReadOperand).Read;
        Expect(")");
        return {[=](const TRowReader& row) {
            const TValue value = read(row);
            return value.IsNull() ? value : TValue(upper ? value.ToString().toUpper() : value.ToString().toLower());
        }};
    }

    TOperand ReadOperand()
    {
        const QString token = Peek();
        const bool isWord = !token.isEmpty() && (token.front().isLetterOrNumber() || token.front() == u'_');
        if (token.size() < 2 && !isWord)
            Fail();
        ++m_next;
        // Only a parenthesis makes this a function, so a column named UPPER can still be used.
        if (Peek() == u"(" && (SameText(token, "UPPER") || SameText(token, "LOWER")))
            return ReadCaseFunction(SameText(token, "UPPER"));
        if (token.startsWith(u'\''))
            return LiteralOperand(UnquoteStringLiteral(token));
        // A word such as E5 has no digits before its exponent, is not parsed as a number and goes
        // on to be a field name.
        if (const auto number = TDecimal::Parse(token))
            return LiteralOperand(*number);
        if (SameText(token, "NULL"))
            return LiteralOperand({});
        if (SameText(token, "TRUE") || SameText(token, "FALSE"))
            return LiteralOperand(SameText(token, "TRUE"));
        return FieldOperand(token.startsWith(u'[') ? token.chopped(1).sliced(1).replace("]]", "]")
                                                   : UnquoteStringLiteral(token, u'"'));
    }

    TOperand FieldOperand(const QString& name) const
    {
        // An exact match wins over one that ignores case. With columns NAME and Name, "Name" finds
        // the second and "name" the first.
        for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            for (int column = 0; column < m_fields.size(); ++column) {
                if (m_fields[column].FieldName.compare(name, sensitivity) == 0)
                    return {[column](const TRowReader& row) { return row(column); }, {}, &m_fields[column]};
            }
        }
        throw EError(Tr("Field '%s' not found", name));
    }

    const QList<TFieldDef>& m_fields;
    Qt::CaseSensitivity m_sensitivity;
    QStringList m_tokens;
    qsizetype m_next = 0;
    int m_depth = 0;
};

} // namespace

TFilter::TFilter(const QString& text, const QList<TFieldDef>& fields, Qt::CaseSensitivity sensitivity)
    : m_test(TFilterParser(text, fields, sensitivity).Parse())
{
}

bool MatchesLike(QStringView text, QStringView pattern, Qt::CaseSensitivity sensitivity)
{
    const auto fits = [&](QChar wanted, QChar found) {
        return wanted == u'_' || wanted == found
               || (sensitivity == Qt::CaseInsensitive && wanted.toCaseFolded() == found.toCaseFolded());
    };
    // On a mismatch only the last "%" needs to take one character more.
    qsizetype inPattern = 0;
    qsizetype afterPercent = -1;
    for (qsizetype inText = 0, retry = 0; inText < text.size();) {
        // Tested before the characters are compared, since a "%" in the text must not use up the
        // wildcard.
        if (inPattern < pattern.size() && pattern[inPattern] == u'%') {
            afterPercent = ++inPattern;
            retry = inText;
        } else if (inPattern < pattern.size() && fits(pattern[inPattern], text[inText])) {
            // "_" takes both halves of a surrogate pair, as they are one character.
            inText += pattern[inPattern++] == u'_' && text[inText].isHighSurrogate() ? 2 : 1;
        } else if (afterPercent >= 0) {
            // "abcbd" against "a%bd": the first "b" fits but "d" meets "c", so matching resumes
            // after the "%" with one more character given to it, until "bd" fits at the end.
            inPattern = afterPercent;
            inText = ++retry;
        } else {
            return false;
        }
    }
    // Once the text is used up only "%" may remain, so an empty text fits "%" but not "_".
    const QStringView rest = pattern.sliced(inPattern);
    return rest.count(u'%') == rest.size();
}

} // namespace quillon
