/*
 * Describes each dialect other than Oracle to the shared tokenizer: constructors list its quotes,
 * comments, operators and keywords, and overridden hooks settle what such lists cannot express.
 * Those hooks decide whether a quote continues a word, where a dollar-quoted text ends and how far
 * a PostgreSQL operator reaches. The variants that take ":" into words build on their base class
 * and replace nothing but its operator characters.
 */
#include "sqltext/tokens/dialect_tokenizers.h"

#include "sqltext/tokens/keywords.h"

namespace quillon {
namespace {

// What is missing here counts as part of a word: without ":" in the set, ":id" is one token.
constexpr QStringView OperatorCharsWithoutNameChars = u"!%&()*+,-./;<=>[\\]|";
constexpr QStringView PunctuationChars = u"(),.:;[]";
constexpr QStringView PgOperatorChars = u"!#%&*+-/<=>?@^|~`";

const TIdentifierQuote PlainString{u'\'', u'\'', tkString};
// With the escape, 'it\'s' is one literal; as a PlainString it would end at the second quote.
const TIdentifierQuote BackslashString{
    .OpenChar = u'\'', .CloseChar = u'\'', .QuoteKinds = tkString, .BackslashEscape = true};

QStringList ComparisonOperators()
{
    return {"<>", "==", "<=", ">=", "!=", "!<", "!>", "||"};
}

void AddStandardComments(TTokenizer& tokenizer)
{
    tokenizer.AddComment({"/*", "*/", true});
    tokenizer.AddComment({"--", "\n"});
}

} // namespace

TMySQLTokenizer::TMySQLTokenizer()
{
    AddQuote({u'`', u'`', tkIdentifier});
    AddQuote(BackslashString);
    AddQuote({u'"', u'"', tkString});
    AddStandardComments(*this);
    AddComment({"#", "\n"});
    SetOperators(QStringList{"<=>", "&&", ">>", "<<", "\\\\"} + ComparisonOperators());
    SetKeywords(MySQLKeywords());
}

TPgSQLTokenizer::TPgSQLTokenizer()
{
    AddQuote({u'"', u'"', tkIdentifier | tkString});
    AddQuote(BackslashString);
    AddStandardComments(*this);
    SetOperatorChars(PgOperatorChars.toString().append(PunctuationChars));
    SetDelimiterChars(PunctuationChars);
    SetSpecialStartChars(u"$");
    SetKeywords(PgSQLKeywords());
}

TTokenizer::QuoteInWord TPgSQLTokenizer::QuoteInWordAt(qsizetype offset) const
{
    // A literal right behind letters belongs to their token, so a prefix as in E'a' is not split
    // off.
    return CharAt(offset) == u'\'' ? QuoteInWord::OpensQuotedPart : QuoteInWord::IsText;
}

qsizetype TPgSQLTokenizer::FindNameEnd(qsizetype offset) const
{
    while (IsPlainChar(CharAt(offset)) && CharAt(offset) != u'$')
        ++offset;
    return offset;
}

std::optional<TTokenizer::TSpecialString> TPgSQLTokenizer::ScanSpecialToken(qsizetype start) const
{
    // One past the closing dollar sign, if there is one. "$fn$" at 0 gives 4, and the text runs to
    // the next "$fn$"; "$$" gives 2. In "$1" no second dollar sign follows the name, so it opens
    // nothing.
    const qsizetype tagEnd = FindNameEnd(start + 1) + 1;
    if (!DollarQuoting || CharAt(tagEnd - 1) != u'$')
        return {};
    return TSpecialString{tagEnd, Text().sliced(start, tagEnd - start).toString()};
}

qsizetype TPgSQLTokenizer::FindOperatorEnd(qsizetype start, qsizetype end) const
{
    const char16_t first = CharAt(start);
    if (first == u':') {
        while (CharAt(end) == u':')
            ++end;
    }
    // Punctuation is not lengthened, so "((" is not joined into one operator.
    if (!PgOperatorChars.contains(first))
        return end;
    // Must come before the loop, which would take "%" as an ordinary operator and leave TYPE as a
    // word.
    if (first == u'%' && IsOneOf(Text().sliced(end, FindNameEnd(end) - end), {"TYPE", "ROWTYPE"}))
        return FindNameEnd(end);

    // A last sign belongs to the operand, except in an operator that standard SQL cannot have.
    bool mayEndInSign = false;
    while (PgOperatorChars.contains(CharAt(end)) && !StandsAt(u"/*", end) && !StandsAt(u"--", end)) {
        // Looks at the characters already taken. In "*-1" none of them is in the list, so the
        // operator is "*" and the sign stays with the number; in "@-1" the "@" is, and the
        // operator is "@-".
        mayEndInSign = mayEndInSign || QStringView(u"~!@#%^&|?`").contains(CharAt(end - 1));
        const bool isSign = CharAt(end) == u'+' || CharAt(end) == u'-';
        if (isSign && !mayEndInSign && !PgOperatorChars.contains(CharAt(end + 1)))
            break;
        ++end;
    }
    return end;
}

TIBTokenizer::TIBTokenizer()
{
    AddQuote({u'"', u'"', tkIdentifier | tkString});
    AddQuote(PlainString);
    AddStandardComments(*this);
    SetOperators(ComparisonOperators());
    SetKeywords(IBKeywords());
}

TIBTokenizerEx::TIBTokenizerEx()
{
    SetOperatorChars(OperatorCharsWithoutNameChars);
}

TMSSQLTokenizer::TMSSQLTokenizer()
{
    // A name in brackets may hold blanks: [order date] is one identifier.
    AddQuote({u'[', u']', tkIdentifier});
    AddQuote(PlainString);
    AddQuote({u'"', u'"', tkString});
    AddStandardComments(*this);
    SetOperators(ComparisonOperators());
    SetKeywords(MSSQLKeywords());
}

TTokenizer::QuoteInWord TMSSQLTokenizer::QuoteInWordAt(qsizetype offset) const
{
    // Keeps the prefix of N'abc' and its literal in one token.
    return CharAt(offset) == u'\'' ? QuoteInWord::OpensQuotedPart : QuoteInWord::IsText;
}

TMSSQLTokenizerEx::TMSSQLTokenizerEx()
{
    SetOperatorChars(OperatorCharsWithoutNameChars);
}

TDB2Tokenizer::TDB2Tokenizer()
{
    AddQuote({u'"', u'"', tkIdentifier});
    AddQuote(PlainString);
    AddStandardComments(*this);
    SetOperators({"<>", "<=", ">="});
    // Since ":" is an operator character here, ":id" is split after the colon.
    SetOperatorChars(QString("*+-/<=>|").append(PunctuationChars));
    SetDelimiterChars(PunctuationChars);
    SetKeywords(DB2Keywords());
}

} // namespace quillon
