#pragma once

#include "metadata/database/repository.h"
#include "metadata/support/grammar.h"
#include "sandbox/support/sandbox_database.h"
#include "support/testing.h"

namespace quillon {
class TOraMetaData;
}

namespace quillon::test {

/// Makes a registration log on to the sandbox without a question, and keep its connect errors to itself.
void RegisterSandbox(TOraDatabase& database, const TSandboxDatabase& sandbox,
                     const QString& user = TSandboxDatabase::User,
                     const QString& password = TSandboxDatabase::Password);

/// The lines of a script without their indent, and without the empty ones.
QStringList ScriptLines(const QString& script);

/// The script that the extractor writes for the database, with the byte-order mark of its UTF-16 form checked.
QString GeneratedScript(TOraMetaData& extractor, TOraDatabase& database);

/// The statements other than queries and commits that the server received, with white space simplified.
QStringList ExecutedStatements(const TSandboxDatabase& sandbox);

/// A fixture with a fresh sandbox and a registration of it, connected as its DBA.
class TMetadataTest : public testing::Test {
protected:
    TMetadataTest();
    ~TMetadataTest() override;

    /// Connects again, which forgets all objects and clears the sandbox's journal.
    void Reconnect();
    void ReconnectTo(const QString& version);
    /// Connects again as the user who has no DBA views.
    void ReconnectAsPlainUser();
    QStringList Executed() const { return ExecutedStatements(Sandbox); }

    TSandboxDatabase Sandbox;
    TOraRepository Repository;
    TOraDatabase& Database;
};

} // namespace quillon::test
