#pragma once

#include "oracle/query.h"

namespace quillon {

enum class CommandType {
    SQL,     ///< sent to the server, as is EXECUTE in a block
    Client,  ///< CONNECT, DISCONNECT or EXIT, which are carried out, or one that only affects SQL*Plus's display
    Unknown, ///< not run
};

struct TOracleCommand {
    /// Without its terminator.
    QString Text;
    CommandType Type = CommandType::Unknown;
    /// Where it begins in the script, from 0.
    qsizetype Offset = 0;
    qint64 RowsProcessed = 0;
    std::optional<EOracleError> Warning;
};

/// Runs the commands of a script one after another. It knows no substitution variables: "&" is an ordinary character.
class TOracleScript {
public:
    explicit TOracleScript(TOracleSession& session, QString text = {}) : Text(std::move(text)), m_session(session) {}

    /// Splits the text at ";" and "/" and runs it.
    void Execute();
    /// Runs a text that the splitter has cut already: one statement, perhaps with SQL*Plus lines before it.
    void ExecuteStatement(const QString& statement, qsizetype offset = 0);
    /// Runs one statement of the server that the splitter has cut and classified, without looking at it again.
    void ExecuteSQL(const QString& sql, qsizetype offset = 0);
    /// Runs one SQL*Plus command, its lines joined: CONNECT, DISCONNECT, EXIT, QUIT or EXEC; any other is unknown.
    void ExecuteCommand(const QString& command, qsizetype offset = 0);

    /// The one that runs or ran last; after a failure, the one that failed.
    const TOracleCommand& CurrentCommand() const { return m_command; }
    /// The script has met EXIT, or a handler has called Finish().
    bool Finished() const { return m_finished; }
    void Finish() { m_finished = true; }

    QString Text;
    /// Bound to the statements that name them.
    TOracleVariables Variables;
    /// The script goes on when it returns. Without a handler the error ends the script.
    std::function<void(const EOracleError&)> OnError;
    /// After each command that did not fail, also an unknown one; it may throw. Without a handler an unknown command
    /// ends the script with an error.
    std::function<void(const TOracleCommand&)> AfterCommand;

private:
    void Run(const QString& text, qsizetype offset, bool isSql = false);
    void Dispatch(bool isSql);
    void RunSQL(const QString& sql);
    void Connect(const QString& logon);

    TOracleSession& m_session;
    TOracleCommand m_command;
    bool m_finished = false;
};

} // namespace quillon
