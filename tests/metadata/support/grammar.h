#pragma once

#include "support/testing.h"

namespace quillon::test {

/// Valid Oracle that the outside grammar does not know, and which is taken out of a script before it is judged.
struct TGrammarGap {
    QString Pattern; ///< a regular expression
    QString Reason;
    QString Replacement{};
};

/// Passes a script through a PL/SQL grammar that we did not write: `EXPECT_TRUE(IsValidOracleScript(ddl))`. The parser
/// is started once in a process and warms up slowly, so judge many scripts in one test. An empty script fails.
testing::AssertionResult IsValidOracleScript(QString script, const QList<TGrammarGap>& gaps = {});

} // namespace quillon::test
