#pragma once

#include "oracle/variables.h"

#include <functional>

namespace quillon {

enum class MonitorPhase { Before = 0, After = 1 };

struct TMonitorCall {
    MonitorPhase Phase = MonitorPhase::Before;
    int SessionNumber = 0;
    /// The user and database of the session, as "SCOTT@ORCL".
    QString Logon;
    /// Before a call its name, with the component in front ("Query.Execute"); after it a note on the outcome, if any.
    QString Description;
    /// Only before a call. It may hold passwords.
    QString SQL;
    /// Only after a call that failed.
    QString Error;
    const TOracleVariables* Variables = nullptr;
};

/// Sets the one function that hears of every call to a server, on the calling thread; what it throws is dropped.
void SetOracleMonitor(std::function<void(const TMonitorCall&)> monitor);

bool IsOracleMonitored();
void NotifyOracleMonitor(const TMonitorCall& call);

} // namespace quillon
