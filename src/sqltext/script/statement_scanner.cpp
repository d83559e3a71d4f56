#include "sqltext/script/statement_scanner.h"

#include "sqltext/word_set.h"

#include <utility>

namespace quillon {
namespace {

/// How far the tokenizer looks before and after a token.
constexpr qsizetype TokenContext = 4;

/// Whether what the token means depends on the rest of its line.
bool IsLineSensitive(const TToken& token)
{
    const char16_t first = token.Text.front().unicode();
    return first == u'/' || token.Text.endsWith(u'-') || (token.Text.size() == 1 && first == u'.');
}

bool IsCharacter(const TToken& token, char16_t character)
{
    return token.Text.size() == 1 && token.Text.front() == character;
}

void SetUpTokenizer(TOraSQLParserTokenizer& tokenizer)
{
    tokenizer.DetectKeywords = false;
    tokenizer.DetectIdentifiers = false;
    tokenizer.JoinQuotedNames = true;
    tokenizer.CollectSpaces = false;
}

} // namespace

ScriptCommand CommandAt(QStringView text, qsizetype offset)
{
    TOraSQLParserTokenizer tokenizer;
    SetUpTokenizer(tokenizer);
    tokenizer.AttachText(text.sliced(offset));
    const QStringView word = tokenizer.NextToken().Text;
    if (IsWord(word, "SET")) {
        TToken next;
        while ((next = tokenizer.NextToken()).Is(tkComment)) {
        }
        return ScriptCommandOf(word, next.Text);
    }
    return IsSqlFirstWord(word) ? ScriptCommand::None : ScriptCommandOf(word);
}

qsizetype FindOtherStatementEnd(QStringView text, qsizetype offset, bool afterBracket)
{
    TOraSQLParserTokenizer tokenizer;
    SetUpTokenizer(tokenizer);
    tokenizer.AttachText(text.sliced(offset));
    TToken token = tokenizer.NextToken();
    const QStringView word = token.Text;
    // A slash or a period before it is passed over, and a bracket waits for the word after it.
    if (token.Is(tkEnd) || token.Is(tkComment) || word == u"(" || word == u"." || word.startsWith(u'/')
        || word.startsWith(u';') || word.startsWith(u"<<") || IsSqlFirstWord(word)
        || (!afterBracket && ScriptCommandOf(word) != ScriptCommand::None))
        return -1;
    qsizetype end = token.Position - 1 + word.size();
    qint64 lastLine = token.Line + token.LineBreaks;
    while (!(token = tokenizer.NextToken()).Is(tkEnd)) {
        if (token.Is(tkComment))
            continue;
        if (token.Line > lastLine)
            break;
        if (token.Is(tkOperator) && token.Text.front() == u';')
            return offset + token.Position - 1;
        end = token.Position - 1 + token.Text.size();
        lastLine = token.Line + token.LineBreaks;
    }
    return offset + end;
}

TOraStatementScanner::TOraStatementScanner()
{
    SetUpTokenizer(m_tokenizer);
}

void TOraStatementScanner::Append(const QString& chunk)
{
    TScanPosition at = m_tokenizer.SavePosition();
    const qsizetype done = std::max<qsizetype>((m_open.Start < 0 ? at.Offset : m_open.Start) - TokenContext, 0);
    if (done == m_text.size())
        m_text = chunk; // shares the chunk, which may be the whole script
    else
        m_text.remove(0, done).append(chunk);
    m_textBase += done;
    if (m_open.Start >= 0)
        m_open.Start -= done;
    at.Offset -= done;
    at.LineStart -= done;
    m_tokenizer.AttachText(m_text);
    m_tokenizer.RestorePosition(at);
    m_hasLastChunk = chunk.isEmpty();
}

std::optional<TBaseStatement> TOraStatementScanner::NextStatement()
{
    while (!m_atEnd && (!InJavaSource() || SkipJavaSource())) {
        TScanPosition before = m_tokenizer.SavePosition();
        // The tokenizer's own, which looking ahead leaves as it was. Taking a copy of it here, just after it was
        // written field by field, would cost the scan more than anything else that it does with the token.
        const TToken& token = m_tokenizer.NextToken();
        // Most tokens of a statement's body change nothing, and a state that they leave as it is is asked once.
        if (m_open.HoldsSql && IsInertState()) {
            const qsizetype settled = m_hasLastChunk ? m_text.size() : m_text.size() - TokenContext;
            while (IsPlain(token) && IsSettled(m_tokenizer.SavePosition().Offset)) {
                // Words and brackets, the most of a statement's body, in one go.
                m_tokenizer.SkipSimpleTokens(settled);
                before = m_tokenizer.SavePosition();
                m_tokenizer.NextToken();
            }
        }
        if (!IsSettled(m_tokenizer.SavePosition().Offset)) {
            m_tokenizer.RestorePosition(before);
            break;
        }
        if (token.Is(tkEnd)) {
            m_atEnd = true;
            m_classifier.Finish();
            if (m_open.HoldsOther)
                return CloseStatement(m_open.LastTokenEnd - m_textBase);
            return m_open.HoldsSql ? CloseStatement(m_text.size()) : std::nullopt;
        }
        if (token.Is(tkComment))
            continue;
        if (IsLineSensitive(token) && !IsSettled(FindLineEnd(m_text, token.Position - 1))) {
            m_tokenizer.RestorePosition(before);
            break;
        }
        if (m_open.HoldsOther && token.Line > m_open.LastLine) {
            // What SQL*Plus does not know is one line, which the server gets to judge.
            m_tokenizer.RestorePosition(before);
            return CloseStatement(m_open.LastTokenEnd - m_textBase);
        }
        if (IsTerminator(token)) {
            if (auto statement = CloseStatement(token.Position - 1))
                return statement;
            continue;
        }
        if (IsInert(token))
            continue;
        const Step step = TakeToken(token);
        if (step == Step::NeedsMore) {
            m_tokenizer.RestorePosition(before);
            break;
        }
        if (step == Step::Closes)
            return std::exchange(m_closed, std::nullopt);
    }
    return {};
}

/// Whether what ends at the offset stays as it is whatever the next chunk holds.
bool TOraStatementScanner::IsSettled(qsizetype offset) const
{
    return m_hasLastChunk || offset + TokenContext <= m_text.size();
}

/// Java has quotes and comments of its own, so only the slash line is looked for. False when it is still to come.
bool TOraStatementScanner::SkipJavaSource()
{
    const qsizetype from = m_tokenizer.SavePosition().Offset;
    const qsizetype slash = FindSlashLine(m_text, from);
    const bool settled = IsSettled(FindLineEnd(m_text, slash));
    m_tokenizer.SkipTo(settled ? slash : std::min(slash, std::max(from, m_text.size() - TokenContext)));
    return settled;
}

bool TOraStatementScanner::IsTerminator(const TToken& token)
{
    if (!token.Is(tkOperator))
        return false;
    if (token.Text.front() != u';')
        return token.Text.front() == u'/' && IsSlashLine(m_text, token.Position - 1);
    m_classifier.Finish();
    return m_open.AwaitsFirstWord || !m_classifier.IsBlock();
}

/// Whether TakeToken() would do nothing with the token: most of those within a statement.
bool TOraStatementScanner::IsInert(const TToken& token) const
{
    const bool mayEndALine = IsCharacter(token, u'.') || token.Text.endsWith(u'-') || token.LineBreaks > 0;
    return !mayEndALine && !m_open.AwaitsFirstWord && !m_open.HoldsOther && !m_classifier.NeedsClassification();
}

/// Whether the statement at hand takes no notice of plain tokens: outside Java, with its first word and kind known.
bool TOraStatementScanner::IsInertState() const
{
    return !InJavaSource() && !m_open.AwaitsFirstWord && !m_open.HoldsOther && !m_classifier.NeedsClassification();
}

/// Whether the token is one that NextStatement() passes over in the inert state, whatever the statement holds.
bool TOraStatementScanner::IsPlain(const TToken& token)
{
    if (token.Kind & (tkEnd | tkComment) || token.LineBreaks > 0)
        return false;
    const char16_t first = token.Text.front().unicode();
    return first != u'/' && first != u';' && !token.Text.endsWith(u'-') && !IsCharacter(token, u'.');
}

TOraStatementScanner::Step TOraStatementScanner::TakeToken(const TToken& token)
{
    if (IsCharacter(token, u'.') && m_open.Start >= 0 && IsLoneCharacterLine(m_text, token.Position - 1))
        return TakeLonePeriod(token);
    if (m_open.AwaitsFirstWord) {
        const Step step = TakeFirstWord(token);
        if (step != Step::Taken)
            return step;
    } else {
        if (m_open.HoldsSql)
            TakeContinuations(token);
        if (m_classifier.NeedsClassification())
            m_classifier.AddWord(token.Text);
    }
    // Only a statement that its line ends needs to know where its tokens end.
    if (m_open.HoldsOther) {
        m_open.LastTokenEnd = m_textBase + token.Position - 1 + token.Text.size();
        m_open.LastLine = token.Line + token.LineBreaks;
    }
    return Step::Taken;
}

TOraStatementScanner::Step TOraStatementScanner::TakeFirstWord(const TToken& token)
{
    if (token.Text.front() == u'/' || IsCharacter(token, u'.'))
        return Step::Taken;
    // A label stands before the block that it names.
    m_classifier.Start(token.Text.startsWith(u"<<") ? u"DECLARE" : token.Text);
    ScriptCommand command = ScriptCommand::None;
    if (IsWord(token.Text, "SET")) {
        const std::optional<TToken> next = PeekToken();
        if (!next)
            return Step::NeedsMore;
        command = ScriptCommandOf(token.Text, next->Text);
    } else if (!m_classifier.StartsLikeSql() && m_open.Start < 0) {
        command = ScriptCommandOf(token.Text);
    }
    if (command != ScriptCommand::None)
        return TakeCommand(token, command);

    if (m_open.Start < 0) {
        m_open.Start = token.Position - 1;
        m_open.Line = token.Line;
    }
    m_open.AwaitsFirstWord = IsCharacter(token, u'(');
    m_open.HoldsSql = m_classifier.StartsLikeSql();
    m_open.HoldsOther = !m_open.HoldsSql && !m_open.AwaitsFirstWord;
    return Step::Taken;
}

/// SQL*Plus joins a line that ends in a hyphen to the next one before anything else reads it, so the hyphen may end a
/// word ("5-") or stand at the end of a line of a literal.
void TOraStatementScanner::TakeContinuations(const TToken& token)
{
    const qsizetype start = token.Position - 1;
    const qsizetype end = start + token.Text.size();
    const QStringView text = QStringView(m_text).first(end);
    for (qsizetype at = start; token.LineBreaks > 0 && (at = text.indexOf(u'\n', at)) >= 0; ++at) {
        qsizetype hyphen = at - 1;
        while (hyphen > start && m_text[hyphen] != u'\n' && m_text[hyphen].isSpace())
            --hyphen;
        if (hyphen > start && IsLineContinuation(m_text, hyphen))
            m_open.Hyphens.push_back(m_textBase + hyphen);
    }
    if (token.Text.endsWith(u'-') && IsLineContinuation(m_text, end - 1))
        m_open.Hyphens.push_back(m_textBase + end - 1);
}

/// A command is its line and the lines that it continues, taken as they stand.
TOraStatementScanner::Step TOraStatementScanner::TakeCommand(const TToken& token, ScriptCommand command)
{
    const qsizetype start = token.Position - 1;
    const qsizetype end = FindCommandEnd(m_text, start, command);
    if (end == m_text.size() && !m_hasLastChunk)
        return Step::NeedsMore;
    m_tokenizer.SkipTo(end);
    m_closed = MakeStatement(start, TrimCommandEnd(m_text, start, end), token.Line);
    m_closed->Command = command;
    m_open = {};
    return Step::Closes;
}

/// A line of a lone period ends the statement without running it, unless a slash line after it runs it.
TOraStatementScanner::Step TOraStatementScanner::TakeLonePeriod(const TToken& token)
{
    const TScanPosition after = m_tokenizer.SavePosition();
    const std::optional<TToken> next = PeekToken();
    if (!next)
        return Step::NeedsMore;
    const bool runs = next->Is(tkOperator) && next->Text.front() == u'/' && IsSlashLine(m_text, next->Position - 1);
    if (runs)
        m_tokenizer.SkipTo(next->Position - 1 + next->Text.size());
    else
        m_tokenizer.RestorePosition(after);
    m_closed = CloseStatement(token.Position - 1);
    if (m_closed)
        m_closed->EndedUnrun = !runs;
    return m_closed ? Step::Closes : Step::Taken;
}

/// The next token that is no comment, or nothing when it is still to come. The position and the current token stay.
std::optional<TToken> TOraStatementScanner::PeekToken()
{
    m_tokenizer.RememberToken();
    std::optional<TToken> next;
    do {
        next = m_tokenizer.NextToken();
    } while (next->Is(tkComment) && IsSettled(m_tokenizer.SavePosition().Offset));
    if (!IsSettled(m_tokenizer.SavePosition().Offset))
        next.reset();
    m_tokenizer.BackToRemembered();
    return next;
}

std::optional<TBaseStatement> TOraStatementScanner::CloseStatement(qsizetype end)
{
    if (m_open.Start < 0)
        return {};
    m_classifier.Finish();
    const TOpenStatement open = std::exchange(m_open, {});
    TBaseStatement statement = MakeStatement(open.Start, end, open.Line);
    statement.ObjectName = m_classifier.Name();
    statement.Kind = m_classifier.Kind();
    if (open.HoldsSql && !m_classifier.IsBlock()) {
        const qint64 start = m_textBase + open.Start;
        for (const qint64 hyphen : open.Hyphens)
            statement.Continuations.push_back(hyphen - start);
    }
    return statement;
}

TBaseStatement TOraStatementScanner::MakeStatement(qsizetype start, qsizetype end, qint64 line)
{
    TBaseStatement statement;
    if (m_script.isNull())
        statement.SetText(m_text.sliced(start, end - start));
    else
        statement.SetText(m_script, m_textBase + start, end - start);
    statement.StartPosition = m_textBase + start + 1;
    statement.EndPosition = m_textBase + end + 1;
    statement.Line = line;
    return statement;
}

} // namespace quillon
