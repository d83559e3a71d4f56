#pragma once

// The lines that a session's PL/SQL writes with DBMS_OUTPUT.

#include <QStringList>

#include <memory>

namespace quillon {

class TOracleQuery;
class TOracleSession;

/// Also drops the lines that are already waiting.
void EnableServerOutput(TOracleSession& session, int bufferSize = 100'000);
void DisableServerOutput(TOracleSession& session);

/// Takes the waiting lines.
QStringList ReadServerOutputLines(TOracleSession& session, int mostLines = 10'000);

/// Takes the waiting lines time after time with one statement, which the session parses once, as a script does that
/// asks after each of its statements.
class TServerOutputReader {
public:
    explicit TServerOutputReader(TOracleSession& session);
    ~TServerOutputReader();
    Q_DISABLE_COPY_MOVE(TServerOutputReader)

    QStringList Read(int mostLines = 10'000);

private:
    std::unique_ptr<TOracleQuery> m_query;
};

} // namespace quillon
