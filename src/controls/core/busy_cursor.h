#pragma once

#include <QtGlobal>

namespace quillon {

/// Shows the wait cursor until the matching EndBusyCursor. Calls nest and may come from any thread. `sqlWait` tells
/// that the program waits for the server.
void BeginBusyCursor(bool sqlWait = false);
/// Changes nothing without a matching BeginBusyCursor.
void EndBusyCursor();

/// The wait cursor for a scope. Modal windows that open meanwhile have the normal cursor.
class TBusyCursor {
public:
    explicit TBusyCursor(bool sqlWait = false) { BeginBusyCursor(sqlWait); }
    ~TBusyCursor() { EndBusyCursor(); }
    Q_DISABLE_COPY_MOVE(TBusyCursor)
};

/// Takes the wait cursor away for a scope in which the user is asked something. GUI thread only.
class TBusyCursorPause {
public:
    TBusyCursorPause();
    ~TBusyCursorPause();
    Q_DISABLE_COPY_MOVE(TBusyCursorPause)

private:
    int m_outerLevel;
};

} // namespace quillon
