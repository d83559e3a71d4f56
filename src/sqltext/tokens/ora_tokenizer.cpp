/*
 * Reads Oracle text, where a quote may belong to the letters before it: the hooks here recognise
 * N'...' and q'[...]' and tell such prefixes from names that merely end in the same letter. The
 * derived tokenizers keep these rules and differ in their operators, and so in what counts as one
 * word. CloseLineComment uses the plain tokenizer to find out whether a text can be appended to.
 */
#include "sqltext/tokens/ora_tokenizer.h"

#include "foundation/text.h"
#include "sqltext/tokens/keywords.h"

namespace quillon {
namespace {

bool IsLetter(char16_t character, char16_t lower)
{
    return character == lower || character == lower - (u'a' - u'A');
}

QChar ClosingOf(QChar delimiter)
{
    // The two strings match by index: "{" is at 1 and so is "}". Any other delimiter closes
    // itself, as in q'!a!'.
    const qsizetype bracket = QStringView(u"[{(<").indexOf(delimiter);
    return bracket < 0 ? delimiter : QStringView(u"]})>")[bracket];
}

} // namespace

TOraTokenizer::TOraTokenizer(bool skipComments, bool abortAtEnd)
{
    SkipComments = skipComments;
    AbortAtEnd = abortAtEnd;
    AddQuote({u'"', u'"', tkIdentifier});
    AddQuote({u'\'', u'\'', tkString});
    AddComment({"/*", "*/"});
    AddComment({"--", "\n"});
    SetOperators({"~", "<>", "==", "<=", ">=", "!=", "!<", "!>", "||"});
    SetOperatorChars(u"!%&()*+,-./:;<=>[\\]|");
    // Has to list each letter that ScanSpecialToken accepts, in both cases.
    SetSpecialStartChars(u"NnQq");
    SetKeywords(OraKeywords());
}

bool TOraTokenizer::IsIdentifierChar(QChar character) const
{
    return TTokenizer::IsIdentifierChar(character) || character == u'#' || character == u'$';
}

/// Whether a name or a literal can start at an offset: no character of a name stands before it.
bool TOraTokenizer::StartsWord(qsizetype offset) const
{
    const QChar before = CharAt(offset - 1);
    // A character beyond ASCII counts as part of a name, whatever it is.
    return !IsIdentifierChar(before) && before.unicode() < 0x80;
}

TTokenizer::QuoteInWord TOraTokenizer::QuoteInWordAt(qsizetype offset) const
{
    const char16_t before = CharAt(offset - 1);
    // After a period the quoted part continues a dotted name, as in scott."Emp".
    if (CharAt(offset) == u'"')
        return before == u'.' ? QuoteInWord::OpensQuotedPart : QuoteInWord::EndsWord;
    // The n must stand alone: N'abc' is one token, while the n of column'abc' ends a name and the
    // quote starts a new token.
    const bool national = IsLetter(before, u'n') && StartsWord(offset - 1);
    return national ? QuoteInWord::OpensQuotedPart : QuoteInWord::EndsWord;
}

std::optional<TTokenizer::TSpecialString> TOraTokenizer::ScanSpecialToken(qsizetype start) const
{
    // The offset of the q. For nq'[a]' at 0 it is 1, the delimiter is at 3, and the text starts at
    // 4 and ends at "]'".
    const qsizetype letter = IsLetter(CharAt(start), u'n') ? start + 1 : start;
    const char16_t delimiter = CharAt(letter + 2);
    if (!IsLetter(CharAt(letter), u'q') || CharAt(letter + 1) != u'\'' || delimiter <= u' ')
        return {};
    return TSpecialString{letter + 3, QString(ClosingOf(delimiter)) + u'\''};
}

qsizetype TOraTokenizer::LiteralPrefixLength(qsizetype quote) const
{
    if (CharAt(quote) != u'\'')
        return 0;
    // Steps back over q and then n, so nq' gives 2 and q' or n' gives 1. In seq' the q belongs to
    // a name, and the result is 0.
    qsizetype start = quote;
    if (IsLetter(CharAt(start - 1), u'q'))
        --start;
    if (IsLetter(CharAt(start - 1), u'n'))
        --start;
    return StartsWord(start) ? quote - start : 0;
}

TOraTokenizerEx::TOraTokenizerEx(bool skipComments, bool abortAtEnd) : TOraTokenizer(skipComments, abortAtEnd)
{
    SetOperatorChars(u"!%&()*+,-./;<=>[\\]|");
}

TOraSQLParserTokenizer::TOraSQLParserTokenizer()
{
    SetOperatorChars(u"(),/;");
    // Drops the operators of the base class, so that "a||b" stays one word.
    SetOperators({});
}

/// A slash inside a line takes the next character along, unless that would hide the start of another token.
qsizetype TOraSQLParserTokenizer::FindOperatorEnd(qsizetype start, qsizetype end) const
{
    if (CharAt(start) != u'/')
        return end;
    const char16_t next = CharAt(end);
    // The quote is one further for /n'a' and two for /nq'[a]'. Taking the letter along would tear
    // the prefix off its literal.
    const bool startsLiteral = CharAt(end + 1) == u'\'' || CharAt(end + 2) == u'\'';
    return next == u' ' || (IsPlainChar(next) && !startsLiteral) ? end + 1 : end;
}

QString CloseLineComment(const QString& text)
{
    // A "--" comment cannot cross a line, so a last line without one spares the scan.
    if (!QStringView(text).mid(text.lastIndexOf(u'\n') + 1).contains(u"--"))
        return text;
    bool open = false;
    TOraTokenizer tokens;
    for (tokens.SetText(text); !tokens.IsEndOfText(); tokens.NextToken())
        open = tokens.Token().Is(tkComment) && tokens.Token().Text.startsWith(u"--");
    return open ? text + CrLf : text;
}

} // namespace quillon
