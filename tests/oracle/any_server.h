#pragma once

#include "oracle/support/oracle_test.h"

#include <QCoreApplication>

namespace quillon::test {

/// For tests that any server can run: the one named by QUILLON_TEST_CONNECT, else the sandbox.
class TAnyServerTest : public testing::Test {
protected:
    TAnyServerTest() { session.LogOn(); }

    ~TAnyServerTest() override
    {
        if (m_hasTable)
            session.Execute("DROP TABLE " + table);
    }

    void CreateTable(const QString& columns)
    {
        session.Execute("CREATE TABLE " + table + " (" + columns + ")");
        m_hasTable = true;
    }

    /// The statement with the test's table in place of "<T>".
    QString Sql(QString text) const { return text.replace("<T>", table); }

    TSandboxDatabase sandbox;
    TOracleSession session{TOracleLogon::Parse(qEnvironmentVariable("QUILLON_TEST_CONNECT", sandbox.ConnectString()))};
    /// Tests run side by side.
    const QString table = "QUILLON_TEST_" + QString::number(QCoreApplication::applicationPid());

private:
    bool m_hasTable = false;
};

} // namespace quillon::test
