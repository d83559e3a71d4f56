#pragma once

// The lines that a session's PL/SQL writes with DBMS_OUTPUT.

#include <QStringList>

namespace quillon {

class TOracleSession;

/// Also drops the lines that are already waiting.
void EnableServerOutput(TOracleSession& session, int bufferSize = 100'000);
void DisableServerOutput(TOracleSession& session);

/// Takes the waiting lines.
QStringList ReadServerOutputLines(TOracleSession& session, int mostLines = 10'000);

} // namespace quillon
