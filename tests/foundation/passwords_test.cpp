#include "foundation/passwords.h"
#include "foundation/program_info.h"
#include "support/testing.h"

#include <QFile>
#include <QRegularExpression>

namespace quillon {
namespace {

TEST(PasswordCipher, RoundTripsWithAPrivateKey)
{
    const QString password = "tiger Ж";
    const QString stored = EncryptStoredPassword(password);
    EXPECT_THAT(stored.toStdString(), testing::MatchesRegex("[0-9A-F]+"));
    EXPECT_NE(stored, EncryptStoredPassword(password));
    EXPECT_EQ(DecryptStoredPassword(stored), password);
    EXPECT_EQ(EncryptStoredPassword({}), "");
    EXPECT_EQ(QFile::permissions(GetConfigFolder() + "password.key"),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(PasswordCipher, PassesPlainTextAndRefusesForeignCipherText)
{
    for (const QString& plain : {QString(), QString("tiger"), QString(100, u'A')})
        EXPECT_EQ(DecryptStoredPassword(plain), plain);
    const QByteArray foreign(100, 'A');
    EXPECT_EQ(DecryptStoredPassword(QString::asprintf("%04X", qChecksum(foreign)) + foreign), "");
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
         }) {
        const QRegularExpression marked("<([^>]*)>");
        EXPECT_EQ(MaskPasswords(QString(sql).replace(marked, "\\1")), QString(sql).replace(marked, "********"));
    }
    EXPECT_FALSE(MaskPasswords(QChar(0xD800) + QString(" IDENTIFIED BY tiger")).contains("tiger"));
}

} // namespace
} // namespace quillon
