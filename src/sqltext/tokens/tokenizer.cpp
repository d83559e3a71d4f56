/*
 * Cuts a text into tokens that are views into it. A table of class bits per character decides
 * quickly which scan a character may start; the lists of quotes, comments and operators are
 * searched after their bit is found. ScanToken() passes the blanks, picks a scan by the first
 * character and fills m_token, while m_at keeps the offset, line and line start. Scans that can
 * cross line feeds move m_at through SkipTo(), which counts them. A quote or comment left open at
 * the end of the text is remembered, so that the next text can go on inside it.
 */
#include "sqltext/tokens/tokenizer.h"

#include "foundation/errors.h"

#include <QScopeGuard>

#include <utility>

namespace quillon {
namespace {

bool IsDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

} // namespace

TTokenizer::TTokenizer()
{
    // Every control character counts as a blank, the line feed among them.
    for (char16_t character = 0; character <= u' '; ++character)
        AddToClass(SpaceChar, character);
    SetOperatorChars(u"!#$%&()*+,-./:;<=>[\\]|");
    SetDelimiterChars(u"$(),.:;[\\]");
}

// Unlike LoadText(), this also reads the first token.
void TTokenizer::SetText(const QString& text)
{
    LoadText(text);
    NextToken();
}

void TTokenizer::LoadText(const QString& text)
{
    // The position is cleared here because ReplaceText() keeps it. A pending quote or comment is
    // not cleared, which lets text that is fed line by line go on inside one.
    m_at = {};
    ReplaceText(text);
}

void TTokenizer::AttachText(QStringView text)
{
    // Must come before the view is set, as it points m_text at the empty text of its own. The
    // attached text is not copied, so the caller must keep it alive while tokens are read or used.
    Reset();
    m_text = text;
}

void TTokenizer::ReplaceText(const QString& text)
{
    m_ownText = text;
    m_text = m_ownText;
    // A shorter text pulls the offset back to its end; the line and the line start stay as they
    // were.
    m_at.Offset = std::min(m_at.Offset, m_text.size());
    // Both tokens may hold views into the text just replaced.
    m_token = {};
    m_remembered = {};
}

void TTokenizer::Reset()
{
    LoadText({});
}

void TTokenizer::RaiseAbort()
{
    throw EAbort();
}

TToken TTokenizer::PeekToken()
{
    // The guard runs after the returned token is made, so the caller gets the next token while the
    // current one and the position are put back.
    const auto restore = qScopeGuard([this, token = m_token, at = m_at] {
        m_token = token;
        m_at = at;
    });
    return NextToken();
}

void TTokenizer::SkipTo(qsizetype offset)
{
    // Counts from the present offset, so it must be called with offsets that do not go back, and
    // m_at.Offset must not lie before line feeds already counted.
    for (qsizetype index = m_at.Offset; index < offset; ++index) {
        if (m_text.utf16()[index] == u'\n') {
            ++m_at.Line;
            m_at.LineStart = index + 1;
        }
    }
    m_at.Offset = offset;
}

// Moves past plain words and single delimiters without filling m_token. At the first thing that
// may need a full scan it stops, with m_at just after the last token passed, so the next
// ScanToken() still sees the blanks before its token.
void TTokenizer::SkipSimpleTokens(qsizetype limit)
{
    // Words that must be classified, or text that may lie inside an open quote or comment, cannot
    // be passed unread.
    if (DetectKeywords || DetectIdentifiers || (ContinueQuotes && m_pendingQuote)
        || (ContinueComments && m_pendingComment))
        return;
    const char16_t* text = m_text.utf16();
    const qsizetype size = std::min(limit, m_text.size());
    for (;;) {
        // Works on a copy and stores it at the end of the round, so a return halfway leaves no
        // line counted for a token that was not passed.
        TScanPosition at = m_at;
        qsizetype start = at.Offset;
        for (; start < size && ClassesOf(text[start]) & SpaceChar; ++start) {
            if (text[start] == u'\n') {
                ++at.Line;
                at.LineStart = start + 1;
            }
        }
        if (start >= size)
            return;
        const char16_t first = text[start];
        const quint8 classes = ClassesOf(first);
        qsizetype end = start + 1;
        // Plain characters have no class at all. One that merely might start a special token is
        // treated as plain once ScanSpecialToken() finds none there.
        if (classes == 0 || (classes == SpecialStart && !ScanSpecialToken(start))) {
            // A word ends where ScanWord() ends it: at a blank or at an operator that can be no exponent's sign.
            while (end < m_text.size() && !(ClassesOf(text[end]) & WordStop))
                ++end;
            if (end < m_text.size()) {
                const char16_t stop = text[end];
                const quint8 stopClasses = ClassesOf(stop);
                const bool ends =
                    stopClasses & SpaceChar || (stopClasses & OperatorChar && stop != u'+' && stop != u'-');
                // A sign may belong to an exponent as in "1E+5", and a quote may go on with the
                // word; ScanWord() has to decide those.
                if (!ends)
                    return;
            }
            if (text[end - 1] == u'-' || (first == u'.' && end == start + 1))
                return;
        } else if (classes != (OperatorChar | DelimiterChar) || first == u'.' || first == u'/' || first == u';'
                   || first == u'-' || FindOperatorEnd(start, end) != end) {
            return;
        }
        // The word was followed to its real end, even past the limit. One that crosses the limit
        // is left unread as a whole.
        if (end > size)
            return;
        at.Offset = end;
        m_at = at;
    }
}

void TTokenizer::SetOperators(const QStringList& operators)
{
    // Longer operators must stand before their own beginnings, since MatchOperator() takes the
    // first that fits: with "<" listed before "<=", the longer one would not be found. None may be
    // empty, because its first character is marked.
    m_operators = operators;
    SetClass(OperatorStart, {});
    for (const QString& text : operators)
        AddToClass(OperatorStart, text.front());
}

void TTokenizer::AddQuote(const TIdentifierQuote& quote)
{
    m_identifierQuotes.push_back(quote);
    // Without this bit the scan would not look for the quote in the list.
    AddToClass(QuoteStart, quote.OpenChar);
}

void TTokenizer::AddComment(const TCommentString& comment)
{
    m_commentStrings.push_back(comment);
    AddToClass(CommentStart, comment.StartText.front());
}

bool TTokenizer::IsIdentifierText(QStringView text) const
{
    return !text.isEmpty()
           && std::ranges::all_of(text, [this](QChar character) { return IsIdentifierChar(character); });
}

bool TTokenizer::IsIdentifierChar(QChar character) const
{
    return character == u'_' || (character.unicode() < 0x80 && character.isLetterOrNumber());
}

bool TTokenizer::StandsAt(QStringView text, qsizetype offset) const
{
    // Compares exactly, case included; the length test keeps it from reading past the end.
    return offset + text.size() <= m_text.size() && std::equal(text.begin(), text.end(), m_text.begin() + offset);
}

void TTokenizer::SetClass(CharClass charClass, QStringView characters)
{
    // Takes this one class from all characters and leaves their other classes alone.
    for (quint8& classes : m_classes)
        classes &= ~charClass;
    for (const QChar character : characters)
        AddToClass(charClass, character);
}

void TTokenizer::AddToClass(CharClass charClass, QChar character)
{
    // Characters beyond the table are ignored and so get no class.
    if (character.unicode() < m_classes.size())
        m_classes[character.unicode()] |= charClass;
}

const TIdentifierQuote* TTokenizer::FindQuote(QChar character) const
{
    const auto found = std::ranges::find(m_identifierQuotes, character, &TIdentifierQuote::OpenChar);
    return found == m_identifierQuotes.end() ? nullptr : &*found;
}

const TCommentString* TTokenizer::FindComment(qsizetype offset) const
{
    // The first match in the order of AddComment() wins, so a start that begins with another one
    // must be added earlier.
    for (const TCommentString& comment : m_commentStrings) {
        if (StandsAt(comment.StartText, offset))
            return &comment;
    }
    return nullptr;
}

/// The length of the operator at an offset; zero when there is none.
qsizetype TTokenizer::MatchOperator(qsizetype offset) const
{
    const quint8 classes = ClassesOf(CharAt(offset));
    if (classes & OperatorStart) {
        for (const QString& text : m_operators) {
            if (StandsAt(text, offset))
                return text.size();
        }
    }
    // Reached when no listed operator fits: a single operator character is then an operator of
    // length 1.
    return classes & OperatorChar ? 1 : 0;
}

void TTokenizer::ScanToken()
{
    const qsizetype scanStart = m_at.Offset;
    const bool resumesQuote = ContinueQuotes && m_pendingQuote;
    // The blanks are passed over and their lines counted in one go.
    const char16_t* text = m_text.utf16();
    qsizetype start = scanStart;
    // Inside an open quote the blanks are part of its text, so none are passed over.
    for (; !resumesQuote && start < m_text.size() && ClassesOf(text[start]) & SpaceChar; ++start) {
        if (text[start] != u'\n')
            continue;
        if (ContinueComments && m_pendingComment)
            break; // It may be the end of the comment.
        ++m_at.Line;
        m_at.LineStart = start + 1;
    }
    // Must be set before the scan, because SkipTo() counts from here; from scanStart it would
    // count the line feeds among the blanks twice.
    m_at.Offset = start;

    m_token.Spaces = m_text.sliced(scanStart, CollectSpaces ? start - scanStart : 0);
    m_token.Position = start + 1;
    m_token.Line = m_at.Line;
    m_token.Column = m_at.Column();
    m_token.Terminated = true;

    qsizetype end = start;
    // The end token has an empty text and leaves the offset at the end, so reading on gives it
    // again.
    if (start == m_text.size())
        m_token.Kind = tkEnd;
    else if (resumesQuote)
        end = ResumeQuote(start);
    else if (ContinueComments && m_pendingComment)
        end = ScanComment(start, *m_pendingComment);
    else
        end = ScanByFirstChar(start);
    m_token.Text = m_text.sliced(start, end - start);
    // m_token.Line was taken at the token's start, so the difference is the number of line feeds
    // inside it.
    m_token.LineBreaks = m_at.Line - m_token.Line;
    // ScanWord() and the operators leave m_at at the token's start; quotes and comments have
    // already moved it.
    m_at.Offset = end;
    if (m_token.Kind == tkWord)
        ClassifyWord();
}

qsizetype TTokenizer::ScanByFirstChar(qsizetype start)
{
    const char16_t first = m_text.utf16()[start];
    const quint8 classes = ClassesOf(first);
    if (classes & QuoteStart)
        return ScanName(start, FindQuote(first));
    if (const TCommentString* comment = classes & CommentStart ? FindComment(start) : nullptr) {
        // Where comments nest, the closing may share a character with the opening.
        const qsizetype shared = comment->Nested && StandsAt(comment->EndText, start + 1) ? 1 : 0;
        return ScanComment(start + comment->StartText.size() - shared, *comment);
    }
    if (classes & SpecialStart) {
        if (const auto string = ScanSpecialToken(start))
            return ScanSpecialString(*string);
    }
    if (const qsizetype length = classes & (OperatorChar | OperatorStart) ? MatchOperator(start) : 0) {
        const qsizetype end = FindOperatorEnd(start, start + length);
        // The delimiter flag is for one character standing alone; a longer operator that begins
        // with one does not get it.
        m_token.Kind = end == start + 1 && classes & DelimiterChar ? tkOperator | tkDelimiter : tkOperator;
        return end;
    }
    return ScanName(start, nullptr);
}

/// Reads a word or, given its quote, a quoted text, and the quoted and plain parts that the dialect joins to it.
qsizetype TTokenizer::ScanName(qsizetype offset, const TIdentifierQuote* quote)
{
    for (;;) {
        if (!quote)
            offset = ScanWord(offset, quote);
        if (!quote)
            return offset;
        // Clearing the quote sends the next round to ScanWord(), which starts on the dot and may
        // set a new quote for the part behind it. The kind in the end is that of the part read
        // last.
        offset = ScanQuoted(offset + 1, *std::exchange(quote, nullptr), 1);
        if (!JoinQuotedNames || CharAt(offset) != u'.')
            return offset;
    }
}

/// Sets the quote when the word goes on with a quoted part.
qsizetype TTokenizer::ScanWord(qsizetype offset, const TIdentifierQuote*& quote)
{
    m_token.Kind = tkWord;
    const char16_t* text = m_text.utf16();
    const qsizetype start = offset;
    // The first character is taken unchecked, so a word has at least one character and the scan
    // moves on.
    while (++offset < m_text.size()) {
        const quint8 classes = ClassesOf(text[offset]);
        if (!(classes & WordStop))
            continue;
        // In "1E+5" the sign at 2 follows a digit and an E and precedes a digit, so the number
        // stays one word; "A1E+5" stops at the sign because it does not start with a digit.
        if (classes & SpaceChar || (classes & OperatorChar && !(IsDigit(text[start]) && IsExponentSign(offset))))
            break;
        if (classes & CommentStart && FindComment(offset))
            break;
        if (!(classes & QuoteStart))
            continue;
        // A prefix that belongs to the string after it ends the word early: with a prefix of 1 and
        // the quote at 2 in a word from 0, the word ends at 1. A prefix that fills the whole word
        // is not cut off.
        if (const qsizetype literal = offset - LiteralPrefixLength(offset); literal > start && literal < offset)
            return literal;
        const QuoteInWord rule = QuoteInWordAt(offset);
        if (rule == QuoteInWord::OpensQuotedPart)
            quote = FindQuote(text[offset]);
        if (rule != QuoteInWord::IsText)
            break;
    }
    return offset;
}

bool TTokenizer::IsExponentSign(qsizetype offset) const
{
    const char16_t sign = CharAt(offset);
    const char16_t letter = CharAt(offset - 1);
    return (sign == u'+' || sign == u'-') && (letter == u'E' || letter == u'e') && IsDigit(CharAt(offset - 2))
           && IsDigit(CharAt(offset + 1));
}

qsizetype TTokenizer::ScanQuoted(qsizetype offset, const TIdentifierQuote& quote, int depth)
{
    m_token.Kind = quote.QuoteKinds | tkQuoted;
    const bool nests = quote.OpenChar != quote.CloseChar;
    // The offset comes in just after the opening character, or at the start of a text that resumes
    // the quote at its old depth.
    for (; offset < m_text.size() && depth > 0; ++offset) {
        const QChar character = m_text[offset];
        if (character == quote.CloseChar) {
            // In 'it''s' the quote at 3 is followed by another, both are passed, and the one at 6
            // closes. Doubling has no such meaning where the two ends differ.
            if (!nests && quote.DoubledEscape && CharAt(offset + 1) == character)
                ++offset;
            else
                --depth;
        } else if (character == quote.OpenChar) {
            // Reached for quotes whose ends differ, so "[a[b]c]" closes at its second "]".
            ++depth;
        } else if (quote.BackslashEscape && character == u'\\' && offset + 1 < m_text.size()) {
            // Skips the escaped character, so an escaped quote closes nothing. A backslash at the
            // very end skips nothing, which keeps the offset within the text.
            ++offset;
        }
    }
    SkipTo(offset);
    m_token.Terminated = depth == 0;
    // An open quote keeps its depth for ResumeQuote(); a closed one clears what an earlier text
    // left pending.
    m_pendingQuote = depth == 0 ? std::nullopt : std::optional(TOpenQuote{quote, depth});
    return offset;
}

qsizetype TTokenizer::ScanSpecialString(const TSpecialString& string)
{
    // Looks for the closing text as it stands; neither doubling nor a backslash hides it.
    const qsizetype closing = m_text.indexOf(string.Closing, string.ContentStart);
    m_token.Kind = tkQuoted | tkString;
    m_token.Terminated = closing >= 0;
    m_pendingQuote = closing >= 0 ? std::nullopt : std::optional(TOpenQuote{.Closing = string.Closing});
    SkipTo(closing >= 0 ? closing + string.Closing.size() : m_text.size());
    return m_at.Offset;
}

qsizetype TTokenizer::ResumeQuote(qsizetype offset)
{
    // A copy is needed, as both scans assign m_pendingQuote while they still use the quote passed
    // to them. An empty Closing marks an ordinary quote.
    const TOpenQuote open = *m_pendingQuote;
    return open.Closing.isEmpty() ? ScanQuoted(offset, open.Quote, open.Depth)
                                  : ScanSpecialString({offset, open.Closing});
}

// The comment is taken by value because it may come from m_pendingComment, which is assigned at
// the end.
qsizetype TTokenizer::ScanComment(qsizetype offset, TCommentString comment)
{
    int depth = 1;
    const QChar endStart = comment.EndText.front();
    while (offset < m_text.size() && depth > 0) {
        // The closing text is tested before a nested opening, and its first character alone rules
        // out most places cheaply.
        if (m_text[offset] == endStart && StandsAt(comment.EndText, offset)) {
            --depth;
            offset += comment.EndText.size();
        } else if (comment.Nested && StandsAt(comment.StartText, offset)) {
            ++depth;
            offset += comment.StartText.size();
        } else {
            ++offset;
        }
    }
    SkipTo(offset);
    m_token.Kind = tkComment;
    m_token.Terminated = depth == 0;
    m_pendingComment = depth == 0 ? std::nullopt : std::optional(std::move(comment));
    return offset;
}

void TTokenizer::ClassifyWord()
{
    // A keyword wins over an identifier. Quoted texts do not come here, so a quoted keyword keeps
    // its quoted kind.
    if (DetectKeywords && IsKeyword(m_token.Text))
        m_token.Kind = tkKeyword;
    else if (DetectIdentifiers && IsIdentifierText(m_token.Text))
        m_token.Kind = tkIdentifier;
}

} // namespace quillon
