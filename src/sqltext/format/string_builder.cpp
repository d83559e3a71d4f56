#include "sqltext/format/string_builder.h"

#include "foundation/text.h"

#include <utility>

namespace quillon::sqlformat {
namespace {

constexpr qsizetype MaxIndent = 1000;

bool IsPunctuation(const TBigToken& token)
{
    return token.Kind == bkComma || token.Kind == bkSemicolon || token.Kind == bkOpenBracket
           || token.Kind == bkCloseBracket;
}

bool IsOperand(const TBigToken& token)
{
    return (token.Kind == bkName && !token.IsOperator) || token.Kind == bkString;
}

/// Whether two tokens that touch in the source are one thing to the server or to the script runner.
bool StaysGlued(const TBigToken& left, const TBigToken& right)
{
    if (!right.TouchesPrevious || left.Text.isEmpty() || left.IsComment() || right.IsComment() || IsPunctuation(right))
        return false;
    // The line that it continues joins the next without a blank.
    if (right.IsLineContinuation)
        return true;
    const QChar pair[] = {left.Text.back(), right.Text.front()};
    if (left.Kind == bkCloseBracket)
        return pair[1] == u'.';
    if (IsPunctuation(left))
        return false;
    if (IsOneOf(QStringView(pair, 2), {"=>", "->", "**", "<<", ">>", "^=", "~=", "!=", "||"}))
        return true;
    // Bind and substitution variables, ":=", "::", database links, %TYPE, and the dots of names, numbers and ranges.
    if (QStringView(u":&@%.").contains(pair[0]) || (!left.IsOperator && QStringView(u"&@%.").contains(pair[1])))
        return true;
    return IsOperand(left) && (IsOperand(right) || (right.IsOperator && pair[1] == u':'));
}

} // namespace

QString Blanks(qsizetype count)
{
    return QString(std::clamp<qsizetype>(count, 0, MaxIndent), u' ');
}

QStringView TextWithoutLineEnd(const TBigToken& token)
{
    if (token.Kind != bkLineComment)
        return token.Text;
    return QStringView(token.Text).chopped(token.Text.endsWith(CrLf) ? CrLf.size() : 1);
}

void TStringBuilder::Clear()
{
    m_text.clear();
    m_bracketColumns.clear();
    m_lineStart = m_runStart = m_lastPieceColumn = 0;
    m_pendingBreak = m_wrapped = false;
}

void TStringBuilder::Add(TPiece piece)
{
    Write(std::move(piece), true);
}

void TStringBuilder::Copy()
{
    const TBigToken& token = m_parser.Current;
    Write({token.Spaces, token.FullText.sliced(token.Spaces.size())}, false);
}

void TStringBuilder::Write(TPiece piece, bool mayWrap)
{
    const TBigToken& token = m_parser.Current;
    const bool glued = StaysGlued(m_parser.Previous, token);
    piece.NewLine = m_pendingBreak || (piece.NewLine && !m_text.isEmpty());
    if (glued) {
        piece.NewLine = false;
        piece.Lead.clear();
    }
    KeepMeaning(piece);
    // What follows a minus sign, or a slash or a period that starts its line, stays on that line, and a wrap takes the
    // sign along.
    const TBigToken& previous = m_parser.Previous;
    const bool startsLine =
        QStringView(m_text).sliced(m_lineStart, std::min(m_lastPieceColumn, LineLength())).trimmed().isEmpty();
    const bool afterSign =
        ReadByLines
        && (previous.Text == u"-"
            || (((previous.IsOperator && previous.Text.endsWith(u'/')) || previous.Text == u".") && startsLine))
        && !previous.IsEndLine && !previous.IsLineContinuation && !token.IsComment() && m_text.endsWith(previous.Text);
    // Nor does a division sign start a line, where it could come to stand alone.
    const bool slashStaysBehind = ReadByLines && token.IsOperator && token.Text.startsWith(u'/') && !token.IsEndLine
                                  && !m_text.isEmpty() && previous.Kind != bkLineComment;
    if (afterSign || slashStaysBehind) {
        piece.NewLine = false;
        if (piece.Lead.contains(u'\n'))
            piece.Lead = " ";
    }

    const bool attached = glued || afterSign || slashStaysBehind
                          || (piece.Lead.isEmpty() && (token.Kind == bkComma || token.Kind == bkSemicolon));
    if (piece.NewLine || piece.Lead.contains(u'\n'))
        m_wrapped = false;
    else if (mayWrap)
        Wrap(piece, attached, afterSign || slashStaysBehind);

    if (piece.NewLine)
        Append(LineEnd);
    if (!attached || piece.NewLine)
        m_runStart = m_text.size();
    Append(piece.Lead);
    // A division sign in the first column could come to stand alone there and end the statement.
    if (piece.Text == u"/" && !token.IsEndLine && LineLength() == 0 && (mayWrap || token.EndCol != 2))
        Append(u" ");
    m_lastPieceColumn = LineLength();
    Append(piece.Text);
    m_pendingBreak = piece.BreakAfter;
    TrackBrackets();
}

void TStringBuilder::KeepMeaning(TPiece& piece) const
{
    const TBigToken& previous = m_parser.Previous;
    const TBigToken& token = m_parser.Current;
    if (token.Kind == bkLineComment) {
        piece.Text = TextWithoutLineEnd(token).toString();
        piece.BreakAfter = true;
    }
    if (token.IsEndLine)
        piece.Lead.truncate(piece.Lead.lastIndexOf(u'\n') + 1);
    // SQL*Plus joins the line after a hyphen at the end of a line to the hyphen's, as that line starts.
    if (previous.IsLineContinuation && !m_text.isEmpty()) {
        piece.NewLine = true;
        const qsizetype textStart = token.EndPos - 1 - (token.FullText.size() - token.Spaces.size());
        const QStringView spaces = m_parser.SQL().sliced(token.StartPos - 1, textStart - token.StartPos + 1);
        piece.Lead = spaces.sliced(spaces.lastIndexOf(u'\n') + 1).toString();
        return;
    }
    if (m_text.isEmpty() || piece.Lead.contains(u'\n'))
        return;
    piece.NewLine = piece.NewLine || token.IsEndLine || previous.IsEndLine;
    if (!piece.NewLine && piece.Lead.isEmpty() && !token.TouchesPrevious && !IsPunctuation(previous)
        && !IsPunctuation(token))
        piece.Lead = " ";
}

/// An attached piece takes the piece before it along to the new line, and keeps its lead only when asked to.
void TStringBuilder::Wrap(TPiece& piece, bool attached, bool keepsLead)
{
    const qsizetype firstBreak = piece.Text.indexOf(u'\n');
    if (LineLength() + piece.Lead.size() + (firstBreak < 0 ? piece.Text.size() : firstBreak) <= RightMargin)
        return;
    qsizetype textStart = m_lineStart;
    while (textStart < m_text.size() && (m_text[textStart] == u' ' || m_text[textStart] == u'\t'))
        ++textStart;
    const qsizetype cut = attached ? m_runStart : m_text.size();
    if (cut <= textStart)
        return;

    QString indent =
        IsOnFirstLine() ? QString() : m_text.sliced(m_lineStart, std::min(textStart - m_lineStart, MaxIndent));
    if (!std::exchange(m_wrapped, true) && UseWrapIndent)
        indent += WrapIndent;
    const QString moved = TrimLeft(QStringView(m_text).sliced(cut));
    m_text.truncate(cut);
    Append(LineEnd);
    m_runStart = m_text.size();
    Append(attached ? indent + moved : QString());
    piece.Lead = !attached ? indent : keepsLead ? piece.Lead : QString();
}

void TStringBuilder::Append(QStringView text)
{
    if (const qsizetype lastBreak = text.lastIndexOf(u'\n'); lastBreak >= 0)
        m_lineStart = m_text.size() + lastBreak + 1;
    m_text += text;
}

void TStringBuilder::TrackBrackets()
{
    if (m_parser.Current.Kind == bkOpenBracket)
        m_bracketColumns.push_back(m_lastPieceColumn);
    else if (m_parser.Current.Kind == bkCloseBracket && !m_bracketColumns.empty())
        m_bracketColumns.pop_back();
}

} // namespace quillon::sqlformat
