/*
 * Finds script commands and slash lines from the raw text, line by line. The functions share no
 * state: each works on a view and on zero-based offsets into it. ScriptCommandOf() names a command
 * by its first word, FindCommandEnd() takes that name because a remark cannot be continued, and
 * TrimCommandEnd() and JoinCommandLines() turn such a range into the command's own text.
 */
#include "sqltext/tokens/script_lines.h"

#include "sqltext/word_set.h"

namespace quillon {
namespace {

// Any length from Shortest up to the whole word matches, so "exec" and "execu" both mean EXECUTE
// while "exe" means nothing.
struct TCommandWord {
    std::u16string_view Word;
    qsizetype Shortest; ///< the fewest letters that SQL*Plus takes for it
    ScriptCommand Command;
};

using enum ScriptCommand;

constexpr TCommandWord CommandWords[] = {
    {u"ACCEPT", 3, Other},    {u"APPEND", 1, Other},    {u"ARCHIVE", 7, Other},   {u"ATTRIBUTE", 4, Other},
    {u"BREAK", 3, Other},     {u"BTITLE", 3, Other},    {u"CHANGE", 1, Other},    {u"CLEAR", 2, Other},
    {u"COLUMN", 3, Other},    {u"COMPUTE", 4, Other},   {u"CONNECT", 4, Connect}, {u"COPY", 4, Other},
    {u"DEFINE", 3, Other},    {u"DEL", 3, Other},       {u"DESCRIBE", 4, Other},  {u"DISCONNECT", 4, Disconnect},
    {u"EDIT", 2, Other},      {u"EXECUTE", 4, Execute}, {u"EXIT", 4, Exit},       {u"GET", 3, Other},
    {u"HELP", 4, Other},      {u"HISTORY", 4, Other},   {u"HOST", 2, Other},      {u"INPUT", 1, Other},
    {u"LIST", 1, Other},      {u"PASSWORD", 5, Other},  {u"PAUSE", 3, Other},     {u"PRINT", 3, Other},
    {u"PROMPT", 3, Prompt},   {u"QUIT", 4, Exit},       {u"RECOVER", 7, Other},   {u"REMARK", 3, Remark},
    {u"REPFOOTER", 4, Other}, {u"REPHEADER", 4, Other}, {u"RUN", 1, Other},       {u"SAVE", 3, Other},
    {u"SET", 3, Other},       {u"SHOW", 3, Other},      {u"SHUTDOWN", 8, Other},  {u"SPOOL", 3, Other},
    {u"START", 3, Other},     {u"STARTUP", 7, Other},   {u"STORE", 5, Other},     {u"TIMING", 4, Other},
    {u"TTITLE", 3, Other},    {u"UNDEFINE", 5, Other},  {u"VARIABLE", 3, Other},  {u"WHENEVER", 8, Other},
    {u"XQUERY", 6, Other},
};

// The line feed is no blank here. Scans that go back over blanks must stop at it, or a hyphen on
// the line before would be taken for one on this line. The carriage return is a blank, so CR LF
// breaks need no case of their own.
bool IsBlank(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\r' || character == u'\f' || character == u'\v';
}

qsizetype LineStartOf(QStringView text, qsizetype offset)
{
    // Offset 0 needs its own case, since lastIndexOf() takes -1 as "from the last character". When
    // no line feed is found, -1 + 1 gives 0, the start of the text.
    return offset == 0 ? 0 : text.lastIndexOf(u'\n', offset - 1) + 1;
}

bool IsBlankText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}

} // namespace

ScriptCommand ScriptCommandOf(QStringView firstWord)
{
    // Tested before the length, because a word such as "@install_all" may be longer than any
    // command.
    if (firstWord.startsWith(u'@') || firstWord.startsWith(u'!') || firstWord.startsWith(u'$'))
        return Other;
    // Ten is the length of DISCONNECT, the longest word in the table; a longer row would need a
    // higher limit.
    if (firstWord.isEmpty() || firstWord.size() > 10)
        return None;
    for (const TCommandWord& row : CommandWords) {
        // The length tests must come first: first() may not ask for more characters than the row's
        // word has.
        if (firstWord.size() >= row.Shortest && firstWord.size() <= qsizetype(row.Word.size())
            && firstWord.compare(QStringView(row.Word).first(firstWord.size()), Qt::CaseInsensitive) == 0)
            return row.Command;
    }
    return None;
}

ScriptCommand ScriptCommandOf(QStringView firstWord, QStringView nextWord)
{
    const bool sql = firstWord.compare(u"SET", Qt::CaseInsensitive) == 0
                     && IsOneOf(nextWord, {"CONSTRAINT", "CONSTRAINTS", "ROLE", "TRANSACTION", "BLOBFILE"});
    return sql ? None : ScriptCommandOf(firstWord);
}

qsizetype FindLineEnd(QStringView text, qsizetype offset)
{
    const qsizetype found = text.indexOf(u'\n', offset);
    return found < 0 ? text.size() : found;
}

// The offset must be that of a character other than a line feed, else the second slice would have
// a length of -1.
bool IsLoneCharacterLine(QStringView text, qsizetype offset)
{
    const qsizetype start = LineStartOf(text, offset);
    return IsBlankText(text.sliced(start, offset - start))
           && IsBlankText(text.sliced(offset + 1, FindLineEnd(text, offset) - offset - 1));
}

bool IsSlashLine(QStringView text, qsizetype offset)
{
    return text[offset] == u'/' && IsLoneCharacterLine(text, offset);
}

qsizetype FindSlashLine(QStringView text, qsizetype offset)
{
    // In "a / b\n/" the slash at 2 has text beside it and is passed over; the one at 6 is
    // returned.
    for (; (offset = text.indexOf(u'/', offset)) >= 0; ++offset) {
        if (IsSlashLine(text, offset))
            return offset;
    }
    return text.size();
}

bool IsLineContinuation(QStringView text, qsizetype offset)
{
    const qsizetype lineEnd = FindLineEnd(text, offset);
    // The hyphen is tested first, which also keeps a line feed at the offset from reaching the
    // slice with a length of -1. A hyphen on the last line, with no line feed after it, continues
    // nothing.
    return text[offset] == u'-' && lineEnd < text.size() && IsBlankText(text.sliced(offset + 1, lineEnd - offset - 1));
}

qsizetype ContinuationEnd(QStringView text, qsizetype offset)
{
    return std::min(FindLineEnd(text, offset) + 1, text.size());
}

qsizetype FindCommandEnd(QStringView text, qsizetype offset, ScriptCommand command)
{
    qsizetype end = FindLineEnd(text, offset);
    // For "PROMPT a -\nb" the first end is 10; the hyphen at 9 moves it to 12, the size of the
    // text. An empty line after a hyphen ends the command, as no hyphen stands on it.
    while (command != Remark && end < text.size()) {
        qsizetype last = end;
        while (last > offset && IsBlank(text[last - 1]))
            --last;
        if (last == offset || text[last - 1] != u'-')
            break;
        end = FindLineEnd(text, end + 1);
    }
    return end;
}

QString JoinCommandLines(QStringView command)
{
    QString joined;
    // A start equal to the size is still allowed: it is the empty line after a final line feed,
    // and the single pass for an empty command.
    for (qsizetype start = 0; start <= command.size();) {
        const qsizetype end = FindLineEnd(command, start);
        QStringView line = command.sliced(start, end - start);
        while (!line.isEmpty() && IsBlank(line.back()))
            line.chop(1);
        // A hyphen on the last line continues nothing and stays. Blanks before a removed hyphen
        // stay too, so "CONNECT a -\nb" becomes "CONNECT a  b" with two blanks.
        if (end < command.size() && line.endsWith(u'-'))
            line.chop(1);
        joined += line;
        if (end < command.size())
            joined += u' ';
        start = end + 1;
    }
    return joined;
}

qsizetype TrimCommandEnd(QStringView text, qsizetype start, qsizetype end)
{
    qsizetype last = end;
    while (last > start && IsBlank(text[last - 1]))
        --last;
    // One semicolon is cut, and blanks before it are kept: "EXIT ; " ends at 5.
    if (last > start && text[last - 1] == u';')
        return last - 1;
    return end > start && text[end - 1] == u'\r' ? end - 1 : end;
}

} // namespace quillon
