#pragma once

// Which values an Oracle Net parameter may have.

#include <QStringList>

#include <functional>

namespace quillon {

/// Answers whether it accepts the value, and may bring it into its usual spelling.
using TValueCheck = std::function<bool(QString& value)>;

// These three refuse whatever the file grammar would not read back as one value.
bool IsValidParameterName(QStringView value);
bool IsValidWord(QStringView value);
bool IsValidPath(QStringView value);

bool IsNumber(QStringView value);
bool CheckTraceMask(const QString& value);

/// Accepts ON, OFF, YES, NO, TRUE and FALSE, and leaves ON or OFF.
bool CheckBoolean(QString& value);
bool CheckOnOffYesNo(QString& value);

/// Accepts the empty value and the keywords in any case. An upper-casing check leaves the keyword in capitals.
struct TKeywordCheck {
    bool operator()(QString& value) const;

    QStringList Keywords;
    bool UpperCases = false;
};

// The keyword checks of the parameters, each built on first use.
const TKeywordCheck& CheckOK();
const TKeywordCheck& CheckOnOff();
const TKeywordCheck& CheckYesNo();
const TKeywordCheck& CheckTrueFalse();
const TKeywordCheck& CheckFailoverType();
const TKeywordCheck& CheckFailoverMethod();
const TKeywordCheck& CheckWalletMethod();
const TKeywordCheck& CheckSSLVersion();
const TKeywordCheck& CheckFingerprintMethod();
const TKeywordCheck& CheckNamingMethod();
const TKeywordCheck& CheckNegotiation();
const TKeywordCheck& CheckAuthenticationService();
const TKeywordCheck& CheckChecksumType();
const TKeywordCheck& CheckEncryptionType();
const TKeywordCheck& CheckTraceLevel();
const TKeywordCheck& CheckCipherSuite();
const TKeywordCheck& CheckSSLClientAuthentication();

/// The check of the parameter with exactly that name; IsValidParameterName() for one without a rule.
TValueCheck CheckOfParameter(const QString& name);

} // namespace quillon
