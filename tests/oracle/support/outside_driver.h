#pragma once

#include "oracle/session.h"

#include <QJsonValue>
#include <QTemporaryDir>

namespace quillon::test {

/// A sandbox database in a file of its own, on which our access layer and the oracledb driver take turns.
class TOutsideDriver {
public:
    TOutsideDriver();
    ~TOutsideDriver();

    /// Our side, logged on to the database as the driver last left it.
    TOracleSession& Session();

    /// Commits and logs off our side, and runs a scenario of tests/oracle/outside/driver.js. Throws when that fails.
    QJsonValue Run(const QString& scenario, const QString& argument = {});

private:
    void CloseDatabase();

    QTemporaryDir m_folder;
    TOracleSession m_session;
};

} // namespace quillon::test
