/*
 * Checks how passwords are stored and how they are hidden in SQL text. The cipher tests work on
 * the real key file in the configuration folder: enciphering makes sure the key exists, and later
 * tests spoil and restore that file to see how reading copes. The masking test needs no key; it
 * derives both its input and the expected result from one marked text.
 */
#include "foundation/passwords.h"
#include "foundation/program_info.h"
#include "support/testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace quillon {
namespace {

TEST(PasswordCipher, RoundTripsWithAPrivateKey)
{
    // A blank and a letter outside Latin-1 show that neither trimming nor a narrow encoding gets
    // at the password.
    const QString password = "tiger Ж";
    const QString stored = EncryptStoredPassword(password);
    EXPECT_THAT(stored.toStdString(), testing::MatchesRegex("[0-9A-F]+"));
    // The same password gives a different text at each call, so stored texts can't be compared to
    // find out whether two passwords are equal; they have to be deciphered.
    EXPECT_NE(stored, EncryptStoredPassword(password));
    EXPECT_EQ(DecryptStoredPassword(stored), password);
    EXPECT_EQ(EncryptStoredPassword({}), "");
    // Qt reports the rights of the owner and of the current user separately, so a file open to its
    // owner alone shows these four flags.
    EXPECT_EQ(QFile::permissions(GetConfigFolder() + "password.key"),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The key lies inside the program's own folder of the configuration.
    EXPECT_EQ(QFileInfo(GetConfigFolder() + "password.key").dir(), QDir(GetConfigFolder()));
}

TEST(PasswordCipher, PassesPlainTextAndRefusesForeignCipherText)
{
    for (const QString& plain : {QString(), QString("tiger"), QString(100, u'A')})
        EXPECT_EQ(DecryptStoredPassword(plain), plain);
    // The same hundred letters that pass as plain text above become cipher text once their
    // checksum stands in front as four hexadecimal digits. The checksum fits but the content can't
    // be opened, so the result is empty, not the raw text.
    const QByteArray foreign(100, 'A');
    EXPECT_EQ(DecryptStoredPassword(QString::asprintf("%04X", qChecksum(foreign)) + foreign), "");
}

TEST(PasswordCipher, CipherTextWhoseKeyIsLostIsNeitherOpenedNorGivenANewKey)
{
    const QString keyFile = GetConfigFolder() + "password.key";
    const QString stored = EncryptStoredPassword("tiger");
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll();
    file.close();
    // Truncating matters here: the ten bytes of a shortened key must not be followed by the rest
    // of the old one.
    const auto write = [&](const QByteArray& bytes) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
    };
    // The replaced key keeps its length, so a check of the size alone would not notice it.
    const std::pair<const char*, std::function<void()>> spoils[] = {
        {"deleted", [&] { QFile::remove(keyFile); }},
        {"truncated", [&] { write(key.first(10)); }},
        {"replaced", [&] { write(QByteArray(key.size(), 'k')); }},
    };
    // A notice is given once; what earlier tests in this process left is taken first.
    UnreadablePasswordsNotice();
    EXPECT_EQ(UnreadablePasswordsNotice(), "");
    for (const auto& [spoil, apply] : spoils) {
        apply();
        EXPECT_EQ(TryDecryptStoredPassword(stored), std::nullopt) << spoil;
        // The plain form turns a failure into an empty password; a caller that must tell the two
        // apart needs the Try form above.
        EXPECT_EQ(DecryptStoredPassword(stored), "") << spoil;
        EXPECT_THAT(UnreadablePasswordsNotice().toStdString(), testing::HasSubstr(keyFile.toStdString())) << spoil;
        EXPECT_EQ(UnreadablePasswordsNotice(), "") << spoil;
        // Reading must not create a key: a deleted file stays away, a damaged one stays in place.
        EXPECT_EQ(QFile::exists(keyFile), std::string_view(spoil) != "deleted") << spoil;
        // With the old key back the same stored text opens again, so an earlier failure must not
        // be remembered.
        write(key);
        EXPECT_EQ(TryDecryptStoredPassword(stored), "tiger") << spoil;
    }
    // Enciphering never replaces a damaged key.
    write(key.first(10));
    EXPECT_ANY_THROW(EncryptStoredPassword("x"));
    EXPECT_EQ(file.size(), 10);
}

TEST(MaskPasswords, HidesEveryFormAndNothingElse)
{
    // The password stands between the marks < and >.
    for (const QString sql : {
             "CREATE USER a IDENTIFIED BY <tiger>;",
             "alter user a identified\r\n by /* new */ <\"a b;c\"> replace <old#1> account unlock",
             "CREATE ROLE r IDENTIFIED BY<\"x\">",
             "ALTER USER a IDENTIFIED BY VALUES <'S:AB;T:CD'>",
             "CREATE DATABASE LINK l CONNECT TO a IDENTIFIED BY <p> USING 'db'",
             "EXECUTE IMMEDIATE 'ALTER USER a IDENTIFIED BY <p>';",
             "EXECUTE IMMEDIATE 'ALTER USER a IDENTIFIED BY VALUES <''AB''>';",
             "connect scott/<tiger>@orcl\nCONN sys/<\"a@b\"> as sysdba\nconnect target sys/<p>;",
             "CONNECT / AS SYSDBA",
             "SELECT 1 FROM t CONNECT BY a/b = PRIOR c",
             "CREATE USER a IDENTIFIED EXTERNALLY",
             "BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL('C', 'scott', <'ti,g''er)'>); END;",
             "begin dbms_credential.create_credential(credential_name => 'C', password => <'x'>, "
             "username => 'u'); end;",
             "EXEC sys.DBMS_SCHEDULER . create_credential('C', 'u', <:pw>)",
             "BEGIN DBMS_CLOUD.CREATE_CREDENTIAL(credential_name => 'S3', username => 'key', password => <'secret'>); "
             "END;",
             "EXECUTE IMMEDIATE 'BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL(''C'', ''u'', <''p,w''''d''>); END;';",
             "BEGIN DBMS_CREDENTIAL.UPDATE_CREDENTIAL('C', 'password', <'new'>); "
             "DBMS_CREDENTIAL.UPDATE_CREDENTIAL('C', 'username', 'scott'); END;",
             "BEGIN UTL_HTTP.SET_WALLET('file:/w', <'wallet-pw'>); UTL_HTTP.SET_WALLET('file:/w'); END;",
             "BEGIN UTL_HTTP.SET_AUTHENTICATION(r, 'u', <p_password>, 'Basic'); END;",
             "BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL('C', 'u', <'cut off>",
             // Commas inside comments, nested calls and quoted names do not part the arguments.
             "BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL('C', /* user, not the owner, */ 'u', <'pw'>); END;",
             "BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL('C', -- user, then password,\n'u', <'pw'>); END;",
             "BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL(UPPER('c'), NVL(:u, 'scott'), <'pw'>); END;",
             "BEGIN DBMS_CREDENTIAL.CREATE_CREDENTIAL(\"Pkg,A\".NAME, 'u', <'pw'>); END;",
         }) {
        // The input is the text without its marks, the expectation has eight asterisks for each
        // marked piece, quotes included: "BY <tiger>;" is passed as "BY tiger;" and must return as
        // "BY ********;". A row without marks must come back unchanged.
        const QRegularExpression marked("<([^>]*)>");
        EXPECT_EQ(MaskPasswords(QString(sql).replace(marked, "\\1")), QString(sql).replace(marked, "********"));
    }
    // A lone high surrogate makes the text invalid UTF-16, which a regular expression may refuse
    // to match; the password must be hidden even then.
    EXPECT_FALSE(MaskPasswords(QChar(0xD800) + QString(" IDENTIFIED BY tiger")).contains("tiger"));
}

} // namespace
} // namespace quillon
