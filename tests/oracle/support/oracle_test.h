#pragma once

#include "dataset/support/printing.h"
#include "oracle/query.h"
#include "sandbox/support/sandbox_database.h"

namespace quillon::test {

/// A fresh sample database, and a session on it as SCOTT.
class TOracleTest : public testing::Test {
protected:
    TOracleTest() { session.LogOn(); }

    TSandboxDatabase sandbox;
    TOracleSession session{TOracleLogon::Parse(sandbox.ConnectString())};
};

/// Matches a function that throws the error with this number.
inline auto ThrowsOra(int code)
{
    return testing::Throws<EOracleError>(testing::Field(&EOracleError::ErrorCode, code));
}

} // namespace quillon::test
