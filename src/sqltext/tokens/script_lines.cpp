#include "sqltext/tokens/script_lines.h"

#include "sqltext/word_set.h"

namespace quillon {

ScriptCommand ScriptCommandOf(QStringView firstWord)
{
    static const TWordSet commands(
        u"ACC,ACCEPT,BREAK,BTITLE,CLEAR,COL,COLUMN,COMPUTE,CONN,CONNECT,DEF,DEFINE,DESC,DESCRIBE,DISC,DISCONNECT,EXEC,"
        u"EXECUTE,EXIT,HOST,PAUSE,PRINT,QUIT,SET,SHO,SHOW,SPO,SPOOL,START,TIMING,TTITLE,UNDEF,UNDEFINE,VAR,VARIABLE,"
        u"WHENEVER");
    if (IsOneOf(firstWord, {"REM", "REMARK"}))
        return ScriptCommand::Remark;
    if (IsOneOf(firstWord, {"PRO", "PROMPT"}))
        return ScriptCommand::Prompt;
    return firstWord.startsWith(u'@') || commands.Contains(firstWord) ? ScriptCommand::Other : ScriptCommand::None;
}

qsizetype FindLineEnd(QStringView text, qsizetype offset)
{
    const qsizetype found = text.indexOf(u'\n', offset);
    return found < 0 ? text.size() : found;
}

bool IsSlashLine(QStringView text, qsizetype offset)
{
    return text[offset] == u'/' && (offset == 0 || text[offset - 1] == u'\n' || text[offset - 1] == u'\r')
           && (offset + 1 == text.size() || text[offset + 1] <= u'\r');
}

qsizetype FindSlashLine(QStringView text, qsizetype offset)
{
    for (; (offset = text.indexOf(u'/', offset)) >= 0; ++offset) {
        if (IsSlashLine(text, offset))
            return offset;
    }
    return text.size();
}

} // namespace quillon
