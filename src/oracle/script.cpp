/*
 * Splits a script into commands, tells the server's statements from those of SQL*Plus, and runs
 * them in order on one session. Whichever public method is called, the text ends up in Run, which
 * refills m_command, lets Dispatch carry it out and then reports to OnError or AfterCommand.
 * Finish only sets a flag that is tested between commands, so the command under way still
 * completes.
 */
#include "oracle/script.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "oracle/scanning.h"
#include "sqltext/script/ora_parser.h"
#include "sqltext/tokens/script_lines.h"
#include "sqltext/word_set.h"

namespace quillon {
namespace {

/// The offset of the next token that is no blank and no comment.
qsizetype SkipBlanks(QStringView text, qsizetype at)
{
    // A comment is skipped as one token, so a word inside it is not taken for a command.
    while (at < text.size()
           && (text[at].isSpace() || text.sliced(at).startsWith(u"--") || text.sliced(at).startsWith(u"/*")))
        at = TokenEnd(text, at);
    return at;
}

QStringView TokenAt(QStringView text, qsizetype at)
{
    return at < text.size() ? text.sliced(at, TokenEnd(text, at) - at) : QStringView();
}

bool IsSQL(QStringView text)
{
    const QStringView first = TokenAt(text, 0);
    // SET belongs to both sides: "SET ROLE x" goes to the server, while "SET PAGESIZE 50" is a
    // line of SQL*Plus.
    if (IsWord(first, "SET"))
        return IsOneOf(TokenAt(text, SkipBlanks(text, first.size())),
                       {"TRANSACTION", "ROLE", "CONSTRAINT", "CONSTRAINTS"});
    return IsOneOf(first, {"INSERT",   "SELECT",    "UPDATE",    "DELETE",    "MERGE",   "WITH",      "(",
                           "CREATE",   "ALTER",     "DROP",      "BEGIN",     "DECLARE", "<",         "CALL",
                           "COMMIT",   "ROLLBACK",  "SAVEPOINT", "GRANT",     "REVOKE",  "COMMENT",   "RENAME",
                           "TRUNCATE", "LOCK",      "ANALYZE",   "AUDIT",     "NOAUDIT", "ASSOCIATE", "DISASSOCIATE",
                           "EXPLAIN",  "FLASHBACK", "PURGE",     "ADMINISTER"});
}

bool OnlyAffectsDisplay(QStringView word)
{
    return IsOneOf(word, {"REM", "REMARK", "PRO", "PROMPT", "SET", "SHO", "SHOW", "SPO", "SPOOL", "PAUSE", "COL",
                          "COLUMN", "TTITLE", "BTITLE", "BREAK", "COMPUTE", "CLEAR", "TIMING"});
}

} // namespace

void TOracleScript::Execute()
{
    // Only Execute clears the flag. ExecuteStatement called directly after an EXIT therefore runs
    // nothing until a new Execute.
    m_finished = false;
    for (const TStatementPtr& statement : SplitOraScript(Text)) {
        if (m_finished)
            return;
        // The program's own statements reach the server as they were written: a line that ends in a hyphen, as one of
        // a comment's text may, is joined to the next only by the script runner, which runs the scripts of SQL*Plus.
        if (!statement->EndedUnrun)
            ExecuteStatement(statement->IsCommand() ? JoinCommandLines(statement->TextView()) : statement->Text(),
                             statement->StartPosition - 1);
    }
}

void TOracleScript::ExecuteSQL(const QString& sql, qsizetype offset)
{
    Run(sql, offset, true);
}

void TOracleScript::ExecuteCommand(const QString& command, qsizetype offset)
{
    Run(command, offset);
}

void TOracleScript::ExecuteStatement(const QString& statement, qsizetype offset)
{
    // Takes SQL*Plus lines off the front one at a time. The first text that is no such line takes
    // all the rest, line breaks included.
    for (qsizetype at = SkipBlanks(statement, 0); at < statement.size() && !m_finished;) {
        const QStringView rest = QStringView(statement).sliced(at);
        const QStringView word = TokenAt(rest, 0);
        // IsSQL is asked first, so a word that the server and SQL*Plus share is settled there and
        // its statement is not cut at the end of its line.
        const bool isLine = !IsSQL(rest) && (word == u"@" || ScriptCommandOf(word) != ScriptCommand::None);
        // A block after EXECUTE may go on over several lines, unless another statement follows.
        qsizetype end = isLine ? FindLineEnd(statement, at) : statement.size();
        // "EXEC p(1," has one parenthesis open and none closed, so the next line, "2)", is added
        // to it; then the counts match and the command ends.
        const auto isOpen = [&] {
            const QStringView line = QStringView(statement).sliced(at, end - at);
            return IsOneOf(word, {"EXEC", "EXECUTE"}) && line.count(u'(') > line.count(u')');
        };
        while (end < statement.size() && isOpen())
            end = FindLineEnd(statement, end + 1);
        // Adding the place in the statement to the statement's own offset keeps Offset relative to
        // the script, also for a command that follows others.
        Run(TrimRight(QStringView(statement).sliced(at, end - at)), offset + at);
        at = SkipBlanks(statement, end);
    }
}

void TOracleScript::Run(const QString& text, qsizetype offset, bool isSql)
{
    // Filled in place: a command runs for each statement of a long script.
    m_command.Text = text;
    m_command.Type = CommandType::Unknown;
    m_command.Offset = offset;
    m_command.RowsProcessed = 0;
    m_command.Warning.reset();
    // Only an EOracleError from the command goes to OnError. Other errors, and the one for an
    // unknown command below, go straight to the caller.
    try {
        Dispatch(isSql);
    } catch (const EOracleError& error) {
        if (!OnError)
            throw;
        return OnError(error);
    }
    if (AfterCommand)
        AfterCommand(m_command);
    else if (m_command.Type == CommandType::Unknown)
        throw EError(Tr("Unknown command"));
}

void TOracleScript::Dispatch(bool isSql)
{
    const QString& text = m_command.Text;
    if (isSql || IsSQL(text))
        return RunSQL(text);
    const QStringView word = TokenAt(text, 0);
    const QString arguments = TrimText(QStringView(text).sliced(word.size()));
    // "EXEC p(1)" is sent as a block around "p(1)". The line break before the semicolon keeps a
    // "--" comment at the end of the arguments from swallowing it.
    if (IsOneOf(word, {"EXEC", "EXECUTE"}))
        return RunSQL("BEGIN " + arguments + "\n; END;");

    // Set before the work, so that a CONNECT that fails is still reported as a client command. The
    // last branch takes it back for a word that nothing here knows; a lone "/" is accepted and
    // does nothing.
    m_command.Type = CommandType::Client;
    if (IsOneOf(word, {"CONN", "CONNECT"}))
        Connect(arguments);
    else if (IsOneOf(word, {"DISC", "DISCONNECT"}))
        m_session.LogOff();
    else if (IsOneOf(word, {"EXIT", "QUIT"}))
        Finish();
    else if (!OnlyAffectsDisplay(word) && text != u"/")
        m_command.Type = CommandType::Unknown;
}

void TOracleScript::RunSQL(const QString& sql)
{
    m_command.Type = CommandType::SQL;
    TOracleQuery query(m_session, sql);
    // The rows of a SELECT are not read here, so there is no use for a larger buffer.
    query.ReadBuffer = 1;
    if (Variables.Count() > 0)
        query.Variables = Variables;
    m_command.RowsProcessed = query.Execute().RowsProcessed();
    if (query.Warning())
        m_command.Warning = query.Warning();
}

void TOracleScript::Connect(const QString& text)
{
    TOracleLogon logon = TOracleLogon::Parse(text);
    logon.OracleHome = m_session.Logon.OracleHome;
    // A CONNECT that names no database stays with the one in use.
    if (logon.LogonDatabase.isEmpty())
        logon.LogonDatabase = m_session.Logon.LogonDatabase;
    // LogOn would keep a connection that is still open, and with it the old user, so the session
    // logs off first. That also ends the open transaction. Logon is replaced only afterwards, so
    // it keeps its old value if logging off throws.
    m_session.LogOff();
    m_session.Logon = logon;
    m_session.LogOn();
}

} // namespace quillon
