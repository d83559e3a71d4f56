#include "sqltext/script/statement_scanner.h"

#include <utility>

namespace quillon {
namespace {

/// How far the tokenizer looks before and after a token.
constexpr qsizetype TokenContext = 4;

/// Up to this many characters before a terminator are no statement, and join the next one.
constexpr qsizetype LongestFragment = 5;

/// The offset of the semicolon that ends a PROMPT, or the size of its line. A quote counts only when it starts a word
/// and is closed on the line.
qsizetype FindPromptEnd(QStringView line, qsizetype offset)
{
    for (; offset < line.size() && line[offset] != u';'; ++offset) {
        if ((line[offset] == u'\'' || line[offset] == u'"') && !line[offset - 1].isLetterOrNumber())
            offset = std::max(offset, line.indexOf(line[offset], offset + 1));
    }
    return offset;
}

/// Only a semicolon at the end of its line ends a remark: what follows one inside the line must not be run.
qsizetype FindRemarkEnd(QStringView line, qsizetype offset)
{
    return line.sliced(offset).trimmed().endsWith(u';') ? line.lastIndexOf(u';') : line.size();
}

} // namespace

TOraStatementScanner::TOraStatementScanner()
{
    m_tokenizer.DetectKeywords = false;
    m_tokenizer.DetectIdentifiers = false;
    m_tokenizer.JoinQuotedNames = true;
}

void TOraStatementScanner::Append(const QString& chunk)
{
    TScanPosition at = m_tokenizer.SavePosition();
    const qsizetype done = std::max<qsizetype>((m_open.Start < 0 ? at.Offset : m_open.Start) - TokenContext, 0);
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
    while (!m_atEnd && SkipJavaSource()) {
        const TScanPosition before = m_tokenizer.SavePosition();
        const TToken& token = m_tokenizer.NextToken();
        if (!IsSettled(m_tokenizer.SavePosition().Offset)) {
            m_tokenizer.RestorePosition(before);
            break;
        }
        if (token.Is(tkEnd)) {
            m_atEnd = true;
            m_classifier.Finish();
            // A closing command without terminator is left out; a mistyped statement goes to the server, whose
            // answer tells what is wrong.
            return m_open.HoldsSql || m_open.HoldsOther ? CloseStatement(m_text.size()) : std::nullopt;
        }
        if (IsTerminator(token)) {
            if (auto statement = CloseStatement(token.Position - 1))
                return statement;
        } else if (!token.Is(tkComment) && !TakeToken(token)) {
            m_tokenizer.RestorePosition(before);
            break;
        }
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
    if (m_classifier.Kind() != StatementKind::CreateJavaSource || m_open.AwaitsFirstWord)
        return true;
    const qsizetype from = m_tokenizer.SavePosition().Offset;
    const qsizetype slash = FindSlashLine(m_text, from);
    const bool settled = IsSettled(slash);
    m_tokenizer.SkipTo(settled ? slash : std::max(from, m_text.size() - TokenContext));
    return settled;
}

bool TOraStatementScanner::IsTerminator(const TToken& token)
{
    if (!token.Is(tkOperator))
        return false;
    if (token.Text.front() != u';')
        return IsSlashLine(m_text, token.Position - 1);
    m_classifier.Finish();
    return m_open.AwaitsFirstWord || !m_classifier.IsBlock();
}

/// False when the token must be read again with the next chunk.
bool TOraStatementScanner::TakeToken(const TToken& token)
{
    if (m_open.CommandLine > 0) {
        if (std::exchange(m_open.AfterSet, false)
            && IsOneOf(token.Text, {"CONSTRAINT", "CONSTRAINTS", "ROLE", "TRANSACTION", "BLOBFILE"})) {
            m_open.CommandLine = 0;
        } else if (token.Line > m_open.CommandLine) {
            m_open.CommandLine = 0;
            m_open.HasLeadIn = m_open.AwaitsFirstWord = true;
        }
    }
    if (m_open.AwaitsFirstWord)
        return TakeFirstWord(token);
    if (m_classifier.NeedsClassification())
        m_classifier.AddWord(token.Text);
    return true;
}

bool TOraStatementScanner::TakeFirstWord(const TToken& token)
{
    if (token.Text.trimmed() == u"/")
        return true;
    m_classifier.Start(token.Text);
    const bool isSet = IsWord(token.Text, "SET");
    const auto command = m_classifier.StartsLikeSql() && !isSet ? ScriptCommand::None : ScriptCommandOf(token.Text);
    if (!SkipFreeText(command))
        return false;

    if (m_open.Start < 0) {
        m_open.Start = token.Position - 1;
        m_open.Line = token.Line;
    }
    m_open.AwaitsFirstWord = token.Text == u"(";
    m_open.HoldsSql = m_open.HoldsSql || m_classifier.StartsLikeSql();
    m_open.HoldsOther = m_open.HoldsOther || (!m_classifier.StartsLikeSql() && command == ScriptCommand::None);
    m_open.AfterSet = isSet;
    m_open.CommandLine = command == ScriptCommand::None ? 0 : token.Line;
    return true;
}

/// Passes over the text of a REM or PROMPT line. False when the end of the line is still to come.
bool TOraStatementScanner::SkipFreeText(ScriptCommand command)
{
    if (command != ScriptCommand::Remark && command != ScriptCommand::Prompt)
        return true;
    const qsizetype from = m_tokenizer.SavePosition().Offset;
    const QStringView line = QStringView(m_text).first(FindLineEnd(m_text, from));
    if (!IsSettled(line.size()))
        return false;
    m_tokenizer.SkipTo(command == ScriptCommand::Remark ? FindRemarkEnd(line, from) : FindPromptEnd(line, from));
    return true;
}

std::optional<TBaseStatement> TOraStatementScanner::CloseStatement(qsizetype end)
{
    if (m_open.Start < 0)
        return {};
    if (end - m_open.Start <= LongestFragment) {
        m_open.CommandLine = 0;
        m_open.HasLeadIn = m_open.AwaitsFirstWord = true;
        return {};
    }

    m_classifier.Finish();
    const TOpenStatement open = std::exchange(m_open, {});
    return TBaseStatement{.Text = m_text.sliced(open.Start, end - open.Start),
                          .ObjectName = open.HasLeadIn ? QString() : m_classifier.Name(),
                          .Kind = open.HasLeadIn ? StatementKind::Unknown : m_classifier.Kind(),
                          .StartPosition = m_textBase + open.Start + 1,
                          .EndPosition = m_textBase + end + 1,
                          .Line = open.Line};
}

} // namespace quillon
