/*
 * Connects each test to a sandbox of its own through a registration, and turns what comes out,
 * scripts or the server's journal, into text that is easy to compare. The journal is cleared as
 * the last step of connecting, so a test sees only what was sent after its latest Reconnect.
 */
#include "metadata/support/metadata_test.h"

#include "foundation/text.h"
#include "metadata/database/hooks.h"
#include "metadata/extract/ora_extract.h"

#include <QBuffer>

namespace quillon::test {

void RegisterSandbox(TOraDatabase& database, const TSandboxDatabase& sandbox, const QString& user,
                     const QString& password)
{
    database.Name = sandbox.Service();
    database.Alias = sandbox.Service();
    database.Login = user;
    database.SetLoginPrompt(false);
    database.Password = password;
    database.ShowConnectErrors = false;
}

QString GeneratedScript(TOraMetaData& extractor, TOraDatabase& database)
{
    extractor.SetDatabase(&database);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    extractor.GenerateScript(buffer);
    const QByteArray bytes = buffer.data();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark and counts 16-bit units: 10 bytes give (10 - 2) / 2 = 4.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QStringList ScriptLines(const QString& script)
{
    QStringList lines;
    for (const QString& line : SplitLines(script))
        lines += line.trimmed();
    lines.removeAll(QString());
    return lines;
}

// Database is a reference into Repository, which therefore has to be declared before it.
TMetadataTest::TMetadataTest() : Database(Repository.Databases.Add())
{
    RegisterSandbox(Database, Sandbox);
    Reconnect();
}

TMetadataTest::~TMetadataTest()
{
    // Hooks outlive the fixture, so those a test has set would reach the next one.
    MetadataHooks() = {};
}

void TMetadataTest::Reconnect()
{
    Database.Disconnect();
    Database.ConnectOrThrow();
    Sandbox.ClearJournal();
}

void TMetadataTest::ReconnectTo(const QString& version)
{
    Database.Disconnect();
    Sandbox.SetVersion(version);
    Reconnect();
}

void TMetadataTest::ReconnectAsPlainUser()
{
    RegisterSandbox(Database, Sandbox, TSandboxDatabase::PlainUser, TSandboxDatabase::PlainPassword);
    Reconnect();
}

QStringList ExecutedStatements(const TSandboxDatabase& sandbox)
{
    QStringList statements;
    for (const QString& statement : sandbox.Journal()) {
        // The simplified text also has blanks inside literals squeezed, so expected statements
        // need single blanks there.
        if (const QString text = statement.simplified();
            !text.startsWith("SELECT", Qt::CaseInsensitive) && !text.startsWith("(SELECT") && text != u"COMMIT")
            statements += text;
    }
    return statements;
}

} // namespace quillon::test
