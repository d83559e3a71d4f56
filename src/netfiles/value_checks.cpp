/*
 * Decides which values a parameter accepts and, for some checks, in which form they are stored.
 * Keyword checks compare with a fixed list and may change the value to upper case, the boolean
 * ones reduce it further to ON or OFF, and the rest only look at characters or ranges.
 * CheckOfParameter picks the check for a parameter's name from one table that is built on first
 * use, and falls back to a plain syntax check.
 */
#include "netfiles/value_checks.h"

#include <QHash>

#include <algorithm>

namespace quillon {

const TKeywordCheck& CheckOK()
{
    // The second argument turns on upper-casing: ok is accepted and becomes OK. The object is
    // built at the first call and lives until the program ends, so the reference may be kept.
    static const TKeywordCheck check{{"OK"}, true};
    return check;
}

const TKeywordCheck& CheckOnOff()
{
    static const TKeywordCheck check{{"ON", "OFF"}, true};
    return check;
}

const TKeywordCheck& CheckYesNo()
{
    static const TKeywordCheck check{{"YES", "NO"}, true};
    return check;
}

const TKeywordCheck& CheckTrueFalse()
{
    static const TKeywordCheck check{{"TRUE", "FALSE"}, true};
    return check;
}

const TKeywordCheck& CheckFailoverType()
{
    static const TKeywordCheck check{{"NONE", "SELECT", "SESSION"}};
    return check;
}

const TKeywordCheck& CheckFailoverMethod()
{
    static const TKeywordCheck check{{"BASIC", "PRECONNECT"}};
    return check;
}

const TKeywordCheck& CheckWalletMethod()
{
    static const TKeywordCheck check{{"FILE", "MCS", "REG", "ENTR"}};
    return check;
}

const TKeywordCheck& CheckSSLVersion()
{
    // The entries are compared as text, not as numbers, so 3.0 passes and 3 does not.
    static const TKeywordCheck check{{"UNDETERMINED", "0", "2.0", "3.0"}};
    return check;
}

const TKeywordCheck& CheckFingerprintMethod()
{
    static const TKeywordCheck check{{"ORACLE"}};
    return check;
}

const TKeywordCheck& CheckNamingMethod()
{
    static const TKeywordCheck check{
        {"TNSNAMES", "ONAMES", "HOSTNAME", "CDS", "NIS", "LDAP", "DCE", "NOVELL", "EZCONNECT"}};
    return check;
}

const TKeywordCheck& CheckNegotiation()
{
    static const TKeywordCheck check{{"ACCEPTED", "REJECTED", "REQUESTED", "REQUIRED"}};
    return check;
}

const TKeywordCheck& CheckAuthenticationService()
{
    static const TKeywordCheck check{{"NONE", "ALL", "BEQ", "TCPS", "NDS", "NTS", "KERBEROS5", "SECURID", "CYBERSAFE",
                                      "IDENTIX", "DCEGSSAPI", "RADIUS"}};
    return check;
}

const TKeywordCheck& CheckChecksumType()
{
    static const TKeywordCheck check{{"MD5", "SHA1", "SHA256", "SHA384", "SHA512"}};
    return check;
}

const TKeywordCheck& CheckEncryptionType()
{
    static const TKeywordCheck check{
        {"RC4_40", "RC4_56", "RC4_128", "DES", "DES40", "RC4_256", "3DES112", "3DES168", "AES128", "AES192", "AES256"}};
    return check;
}

const TKeywordCheck& CheckTraceLevel()
{
    static const TKeywordCheck check{{"OFF", "USER", "ADMIN", "SUPPORT"}};
    return check;
}

const TKeywordCheck& CheckCipherSuite()
{
    static const TKeywordCheck check{
        {"SSL_RSA_WITH_3DES_EDE_CBC_SHA", "SSL_RSA_WITH_RC4_128_SHA", "SSL_RSA_WITH_RC4_128_MD5",
         "SSL_RSA_WITH_DES_CBC_SHA", "SSL_DH_ANON_WITH_3DES_EDE_CBC_SHA", "SSL_DH_ANON_WITH_RC4_128_MD5",
         "SSL_DH_ANON_WITH_DES_CBC_SHA", "SSL_RSA_EXPORT_WITH_RC4_40_MD5", "SSL_RSA_EXPORT_WITH_DES40_CBC_SHA",
         "SSL_DH_ANON_EXPORT_WITH_RC4_40_MD5", "SSL_DH_ANON_EXPORT_WITH_DES40_CBC_SHA"}};
    return check;
}

const TKeywordCheck& CheckSSLClientAuthentication()
{
    static const TKeywordCheck check{{"NONE", "REQUESTED", "REQUIRED"}};
    return check;
}

namespace {

bool HasAnyOf(QStringView value, QStringView characters)
{
    return std::any_of(value.begin(), value.end(), [&](QChar c) { return c.isNull() || characters.contains(c); });
}

bool ToOnOff(QString& value)
{
    // Expects a value already in upper case, since the comparison is exact and anything unknown
    // becomes OFF. The result is true so that the call can close an && chain.
    if (!value.isEmpty())
        value = value == "ON" || value == "YES" || value == "TRUE" ? "ON" : "OFF";
    return true;
}

TValueCheck NumberBetween(int lowest, int highest)
{
    // IsNumber goes first and refuses signs and empty text. Digits too large for an int make toInt
    // return 0, which is below each lowest bound in the table, so they are refused too.
    return [=](const QString& value) { return IsNumber(value) && value.toInt() >= lowest && value.toInt() <= highest; };
}

TValueCheck Either(const TKeywordCheck& first, const TKeywordCheck& second)
{
    // Only the keywords are joined; the upper-casing flags of the two checks are not carried over.
    return TKeywordCheck{first.Keywords + second.Keywords};
}

QHash<QString, TValueCheck> MakeRules()
{
    // Names must be spelled here exactly as they are looked up, because QHash compares case. A
    // name in two rows would get the check of the later one, as insert replaces.
    const std::pair<TValueCheck, QStringList> rows[] = {
        {CheckBoolean, {"FAILOVER", "LOAD_BALANCE", "SOURCE_ROUTE", "SSL_SERVER_DN_MATCH"}},
        {IsNumber,
         {"RECV_BUF_SIZE", "SEND_BUF_SIZE", "PORT", "SDU", "SQLNET.CLIENT_REGISTRATION", "SQLNET.EXPIRE_TIME",
          "SQLNET.KERBEROS5_CLOCKSKEW", "SQLNET.RADIUS_ALTERNATE_PORT", "SQLNET.RADIUS_AUTHENTICATION_PORT",
          "SQLNET.RADIUS_ALTERNATE_RETRIES", "SQLNET.RADIUS_ALTERNATE_TIMEOUT"}},
        {CheckOK(), {"HS"}},
        {CheckFailoverType(), {"TYPE"}},
        {Either(CheckWalletMethod(), CheckFailoverMethod()), {"METHOD"}},
        {CheckTraceMask, {"DAEMON.TRACE_MASK"}},
        {CheckSSLVersion(), {"SSL_VERSION"}},
        {NumberBetween(1, 600), {"NAMES.INITIAL_RETRY_TIMEOUT"}},
        {NumberBetween(3, 64), {"NAMES.MAX_OPEN_CONNECTIONS"}},
        {NumberBetween(3, 256), {"NAMES.MESSAGE_POOL_START_SIZE"}},
        {NumberBetween(1, 5), {"NAMES.REQUEST_RETRIES"}},
        {CheckFingerprintMethod(), {"SQLNET.IDENTIX_FINGERPRINT_METHOD"}},
        {CheckOnOff(),
         {"DISABLE_OOB", "NAMESCTL.NOCONFIRM", "NAMESCTL.TRACE_UNIQUE", "TRACE_UNIQUE_CLIENT", "USE_DEDICATED_SERVER",
          "SQLNET.RADIUS_CHALLENGE_RESPONSE", "SQLNET.RADIUS_SEND_ACCOUNTING"}},
        {CheckTrueFalse(),
         {"NAMESCTL.INTERNAL_ENCRYPT_PASSWORD", "NAMESCTL.INTERNAL_USE", "NAMESCTL.NO_INITIAL_SERVER", "USE_CMAN"}},
        {Either(CheckTrueFalse(), CheckSSLClientAuthentication()), {"SSL_CLIENT_AUTHENTICATION"}},
        {CheckYesNo(), {"BEQUEATH_DETACH", "TCP.VALIDNODE_CHECKING", "TCP.NODELAY"}},
        {CheckNamingMethod(), {"NAMES.DIRECTORY_PATH"}},
        {CheckNegotiation(),
         {"SQLNET.ENCRYPTION_CLIENT", "SQLNET.ENCRYPTION_SERVER", "SQLNET.CRYPTO_CHECKSUM_CLIENT",
          "SQLNET.CRYPTO_CHECKSUM_SERVER"}},
        {CheckAuthenticationService(), {"SQLNET.AUTHENTICATION_SERVICES"}},
        {CheckChecksumType(), {"SQLNET.CRYPTO_CHECKSUM_TYPES_CLIENT"}},
        {CheckEncryptionType(), {"SQLNET.ENCRYPTION_TYPES_CLIENT"}},
        {CheckTraceLevel(),
         {"DAEMON.TRACE_LEVEL", "NAMESCTL.TRACE_LEVEL", "TNSPING.TRACE_LEVEL", "TRACE_LEVEL_CLIENT",
          "TRACE_LEVEL_SERVER"}},
        {CheckCipherSuite(), {"SSL_CIPHER_SUITES"}},
        {IsValidPath,
         {"DAEMON.TRACE_DIRECTORY", "LOG_DIRECTORY_CLIENT", "LOG_DIRECTORY_SERVER", "LOG_FILE_CLIENT",
          "LOG_FILE_SERVER", "NAMES.NIS.META_MAP", "NAMESCTL.TRACE_FILE", "NAMESCTL.TRACE_DIRECTORY",
          "TNSPING.TRACE_DIRECTORY", "TRACE_DIRECTORY_CLIENT", "TRACE_DIRECTORY_SERVER", "TRACE_FILE_CLIENT",
          "TRACE_FILE_SERVER", "SQLNET.KERBEROS5_CC_NAME", "SQLNET.KERBEROS5_CONF", "SQLNET.KERBEROS5_KEYTAB",
          "SQLNET.KERBEROS5_REALMS"}},
        {IsValidWord, {"HOST", "KEY", "SERVICE", "PIPE", "SERVER", "ServiceName", "SERVICE_NAME", "SID"}},
    };
    QHash<QString, TValueCheck> rules;
    for (const auto& [check, names] : rows) {
        for (const QString& name : names)
            rules.insert(name, check);
    }
    return rules;
}

} // namespace

bool IsValidParameterName(QStringView value)
{
    // An empty value passes, and # is refused only as the first character, where it would begin a
    // comment: a#b is accepted, #a is not.
    return !value.startsWith(u'#') && !HasAnyOf(value, u" \t\r\n()=,");
}

bool IsValidWord(QStringView value)
{
    return !value.isEmpty() && IsValidParameterName(value);
}

bool IsValidPath(QStringView value)
{
    // Colons and backslashes pass, so C:\oracle\log is accepted; a path with a blank is refused by
    // the first check, and an empty one passes.
    return IsValidParameterName(value) && !HasAnyOf(value, u"\"*<>?|");
}

bool IsNumber(QStringView value)
{
    // Compares with 0 to 9 directly, which leaves out digits of other scripts. The test for empty
    // is needed because all_of is true for an empty range.
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool CheckTraceMask(const QString& value)
{
    // For (106) the last and then the first character are cut off and 106 is tested; () leaves
    // nothing and is refused.
    return value.isEmpty() || (value.startsWith(u'(') && value.endsWith(u')') && IsNumber(value.chopped(1).mid(1)));
}

bool CheckBoolean(QString& value)
{
    // A check that refuses leaves the value alone, so the next can try it: yes fails CheckOnOff,
    // becomes YES in CheckYesNo and ON in ToOnOff.
    return (CheckOnOff()(value) || CheckYesNo()(value) || CheckTrueFalse()(value)) && ToOnOff(value);
}

bool CheckOnOffYesNo(QString& value)
{
    return (CheckOnOff()(value) || CheckYesNo()(value)) && ToOnOff(value);
}

bool TKeywordCheck::operator()(QString& value) const
{
    if (!value.isEmpty() && !Keywords.contains(value, Qt::CaseInsensitive))
        return false;
    if (UpperCases)
        value = value.toUpper();
    return true;
}

TValueCheck CheckOfParameter(const QString& name)
{
    static const QHash<QString, TValueCheck> rules = MakeRules();
    // A name without a row still gets IsValidParameterName, so values with blanks, parentheses,
    // commas or equals signs are refused there as well.
    return rules.value(name, IsValidParameterName);
}

} // namespace quillon
