/*
 * Lays out the parameters of sqlnet.ora as a tree of sections held by value, under one top-level
 * object that also owns the parsed file. Sections and fields receive their owner as `this`, so
 * loading and saving can start at the top and pass down. Groups derived from TSimpleSection only
 * gather parameters that stand in the file's root under their full names, while those derived from
 * TComplexSection stand for a parameter that encloses others in parentheses. The preferred name
 * servers are a list of nodes instead, read and written by separate calls.
 */
#pragma once

// The typed model of sqlnet.ora. It knows no defaults: an absent parameter is an empty field. The members stand in the
// order in which new parameters are appended to a file.

#include "netfiles/addresses.h"
#include "netfiles/file_parser.h"

namespace quillon {

/// NAMES.PREFERRED_SERVERS: the address lists of the name servers.
class TPreferredServersSection final : public TAddressListContainerSection {
public:
    // The base constructor takes only the parameter's name, so the owner is kept here, as a
    // pointer that is not owned, and handed out by SectionAbove.
    explicit TPreferredServersSection(TSimpleSection* owner);

    /// Reads the parameter of this name in the file's root, where there is one.
    void Read(TOraFileParameter& root);
    // Writes nothing while there are no nodes. With nodes and no bound parameter it adds one to
    // the root, so the place of a new entry depends on what was saved before this call.
    void Write(TOraFileParameter& root);

private:
    void AssignParameter(const TOraFileParameter&) override {}
    TSimpleSection* SectionAbove() const override { return m_names; }
    [[noreturn]] void RaiseFormatError(qsizetype line) const override;

    TSimpleSection* m_names;
};

/// Where the wallet is: a directory, a registry key, or an Entrust profile, as the method of its source says.
struct TWalletMethodDataSection final : TComplexSection {
    explicit TWalletMethodDataSection(TSimpleSection* owner) : TComplexSection(owner, QStringLiteral("METHOD_DATA")) {}

    TNetField Directory{this, "DIRECTORY"};
    // The rule that value_checks.cpp keeps for the name KEY is IsValidWord, which refuses an empty
    // value. The check given here accepts one, but still refuses blanks, parentheses, commas and
    // equals signs.
    TNetField Key{this, "KEY", {IsValidParameterName}};
    TNetField Profile{this, "PROFILE"};
    TNetField IniFile{this, "INIFILE"};
};

/// Another method empties the method data, except for "MCS" and none, which have no data of their own.
struct TWalletSourceSection final : TComplexSection {
    explicit TWalletSourceSection(TSimpleSection* owner) : TComplexSection(owner, QStringLiteral("SOURCE")) {}

    // METHOD is also a parameter of FAILOVER_MODE, and the rule table accepts the words of both
    // under that name. The explicit check narrows it to the wallet's words: FILE passes, BASIC
    // does not.
    TNetField Method{this, "METHOD", {CheckWalletMethod()}};
    TWalletMethodDataSection MethodData{this};

private:
    // Method has to be set before the data. With Directory filled in, a change of Method to FILE
    // empties Directory again, while a change to MCS leaves it.
    void FieldChanged(TNetField& field) override;
};

struct TWalletLocationSection final : TComplexSection {
    explicit TWalletLocationSection(TSimpleSection* owner) : TComplexSection(owner, QStringLiteral("WALLET_LOCATION"))
    {
    }

    TWalletSourceSection Source{this};
};

struct TLogSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField DirectoryClient{this, "LOG_DIRECTORY_CLIENT"};
    TNetField FileClient{this, "LOG_FILE_CLIENT"};
    TNetField DirectoryServer{this, "LOG_DIRECTORY_SERVER"};
    TNetField FileServer{this, "LOG_FILE_SERVER"};
};

struct TNamesSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TPreferredServersSection PreferredServers{this};
    TMultiValuesSection DirectoryPath{this, "NAMES.DIRECTORY_PATH"};
    TNetField DcePrefix{this, "NAMES.DCE.PREFIX"};
    TNetField InitialRetryTimeout{this, "NAMES.INITIAL_RETRY_TIMEOUT"};
    TNetField DefaultDomain{this, "NAMES.DEFAULT_DOMAIN"};
    TNetField ConnectTimeout{this, "NAMES.CONNECT_TIMEOUT"};
    TNetField MaxOpenConnections{this, "NAMES.MAX_OPEN_CONNECTIONS"};
    TNetField MessagePoolStartSize{this, "NAMES.MESSAGE_POOL_START_SIZE"};
    TNetField RequestRetries{this, "NAMES.REQUEST_RETRIES"};
    TNetField NisMetaMap{this, "NAMES.NIS.META_MAP"};
};

struct TDaemonSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField TraceDirectory{this, "DAEMON.TRACE_DIRECTORY"};
    // The value includes its parentheses. The rule for this name accepts an empty value or digits
    // in one pair of them, so (106) passes and 106 does not.
    TNetField TraceMask{this, "DAEMON.TRACE_MASK", {.Parenthesised = true}};
    TNetField TraceLevel{this, "DAEMON.TRACE_LEVEL"};
};

struct TNamesCtlSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField InternalEncryptPassword{this, "NAMESCTL.INTERNAL_ENCRYPT_PASSWORD"};
    TNetField NoInitialServer{this, "NAMESCTL.NO_INITIAL_SERVER"};
    TNetField InternalUse{this, "NAMESCTL.INTERNAL_USE"};
    TNetField Noconfirm{this, "NAMESCTL.NOCONFIRM"};
    TNetField ServerPassword{this, "NAMESCTL.SERVER_PASSWORD"};
    TNetField TraceLevel{this, "NAMESCTL.TRACE_LEVEL"};
    TNetField TraceFile{this, "NAMESCTL.TRACE_FILE"};
    TNetField TraceDirectory{this, "NAMESCTL.TRACE_DIRECTORY"};
    TNetField TraceUnique{this, "NAMESCTL.TRACE_UNIQUE"};
};

struct TTNSPingSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField TraceLevel{this, "TNSPING.TRACE_LEVEL"};
    TNetField TraceDirectory{this, "TNSPING.TRACE_DIRECTORY"};
};

struct TUtilSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TDaemonSection Daemon{this};
    TNamesCtlSection NamesCtl{this};
    TTNSPingSection TNSPing{this};
};

struct TTraceSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField LevelClient{this, "TRACE_LEVEL_CLIENT"};
    TNetField LevelServer{this, "TRACE_LEVEL_SERVER"};
    TNetField FileClient{this, "TRACE_FILE_CLIENT"};
    TNetField FileServer{this, "TRACE_FILE_SERVER"};
    TNetField DirectoryClient{this, "TRACE_DIRECTORY_CLIENT"};
    TNetField DirectoryServer{this, "TRACE_DIRECTORY_SERVER"};
    TNetField UniqueClient{this, "TRACE_UNIQUE_CLIENT"};
};

struct TRouteSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField UseCman{this, "USE_CMAN"};
    TNetField UseDedicatedServer{this, "USE_DEDICATED_SERVER"};
};

// The names share no prefix beyond SQLNET (compare AUTHENTICATION_KERBEROS5_SERVICE with
// KERBEROS5_CONF), so each field carries its full name and none can be built from the section.
struct TKerberosSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField Service{this, "SQLNET.AUTHENTICATION_KERBEROS5_SERVICE"};
    TNetField Clockskew{this, "SQLNET.KERBEROS5_CLOCKSKEW"};
    TNetField CcName{this, "SQLNET.KERBEROS5_CC_NAME"};
    TNetField Conf{this, "SQLNET.KERBEROS5_CONF"};
    TNetField Keytab{this, "SQLNET.KERBEROS5_KEYTAB"};
    TNetField Realms{this, "SQLNET.KERBEROS5_REALMS"};
};

struct TCyberSafeSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField Service{this, "SQLNET.AUTHENTICATION_GSSAPI_SERVICE"};
};

struct TIdentixSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField DatabaseUser{this, "SQLNET.IDENTIX_FINGERPRINT_DATABASE_USER"};
    TNetField Database{this, "SQLNET.IDENTIX_FINGERPRINT_DATABASE"};
    TNetField DatabasePassword{this, "SQLNET.IDENTIX_FINGERPRINT_DATABASE_PASSWORD"};
    TNetField Method{this, "SQLNET.IDENTIX_FINGERPRINT_METHOD"};
};

struct TRadiusSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TNetField AuthenticationInterface{this, "SQLNET.RADIUS_AUTHENTICATION_INTERFACE"};
    TNetField AlternatePort{this, "SQLNET.RADIUS_ALTERNATE_PORT"};
    TNetField Alternate{this, "SQLNET.RADIUS_ALTERNATE"};
    TNetField AlternateRetries{this, "SQLNET.RADIUS_ALTERNATE_RETRIES"};
    // Neither this name nor SQLNET.RADIUS_AUTHENTICATION_RETRIES has a row in the rule table,
    // whose fallback accepts ordinary words. The IsNumber given here is what holds both to digits;
    // the other RADIUS timeouts, ports and retry counts are listed there.
    TNetField AuthenticationTimeout{this, "SQLNET.RADIUS_AUTHENTICATION_TIMEOUT", {IsNumber}};
    TNetField Authentication{this, "SQLNET.RADIUS_AUTHENTICATION"};
    TNetField AuthenticationPort{this, "SQLNET.RADIUS_AUTHENTICATION_PORT"};
    TNetField AuthenticationRetries{this, "SQLNET.RADIUS_AUTHENTICATION_RETRIES", {IsNumber}};
    TNetField AlternateTimeout{this, "SQLNET.RADIUS_ALTERNATE_TIMEOUT"};
    TNetField ChallengeResponse{this, "SQLNET.RADIUS_CHALLENGE_RESPONSE"};
    TNetField Secret{this, "SQLNET.RADIUS_SECRET"};
    TNetField SendAccounting{this, "SQLNET.RADIUS_SEND_ACCOUNTING"};
    TNetField DefaultChallengeKeyword{this, "SQLNET.RADIUS_DEFAULT_CHALLENGE_KEYWORD"};
};

struct TAuthenticationSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TMultiValuesSection Services{this, "SQLNET.AUTHENTICATION_SERVICES"};
    TKerberosSection Kerberos{this};
    TCyberSafeSection CyberSafe{this};
    TIdentixSection Identix{this};
    TRadiusSection Radius{this};
};

struct TEncryptionSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    // The rule table lists only the client's parameter, so the server's list needs its check here.
    // Without it, a name unknown to CheckEncryptionType could pass as a plain word.
    TMultiValuesSection ServerTypes{this, "SQLNET.ENCRYPTION_TYPES_SERVER", CheckEncryptionType()};
    TMultiValuesSection ClientTypes{this, "SQLNET.ENCRYPTION_TYPES_CLIENT"};
    TNetField CryptoSeed{this, "SQLNET.CRYPTO_SEED"};
    TNetField Client{this, "SQLNET.ENCRYPTION_CLIENT"};
    TNetField Server{this, "SQLNET.ENCRYPTION_SERVER"};
};

struct TIntegritySection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    // As with the encryption types, the rule table covers only the client's name; the argument
    // holds the server's list to the same checksum names.
    TMultiValuesSection ServerTypes{this, "SQLNET.CRYPTO_CHECKSUM_TYPES_SERVER", CheckChecksumType()};
    TMultiValuesSection ClientTypes{this, "SQLNET.CRYPTO_CHECKSUM_TYPES_CLIENT"};
    TNetField Client{this, "SQLNET.CRYPTO_CHECKSUM_CLIENT"};
    TNetField Server{this, "SQLNET.CRYPTO_CHECKSUM_SERVER"};
};

struct TTCPSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TMultiValuesSection InvitedNodes{this, "TCP.INVITED_NODES"};
    TMultiValuesSection ExcludedNodes{this, "TCP.EXCLUDED_NODES"};
    TNetField ValidNodeChecking{this, "TCP.VALIDNODE_CHECKING"};
    TNetField NoDelay{this, "TCP.NODELAY"};
};

struct TSSLSection final : TSimpleSection {
    using TSimpleSection::TSimpleSection;

    TWalletLocationSection WalletLocation{this};
    TMultiValuesSection CipherSuites{this, "SSL_CIPHER_SUITES"};
    // Narrower than the table's rule for this name, which also takes NONE, REQUESTED and REQUIRED.
    // Here true passes and is stored as TRUE, while REQUIRED is refused.
    TNetField ClientAuthentication{this, "SSL_CLIENT_AUTHENTICATION", {CheckTrueFalse()}};
    TNetField Version{this, "SSL_VERSION"};
    TNetField ServerDnMatch{this, "SSL_SERVER_DN_MATCH"};
    // This name has no row in the rule table, so the check is given here. It accepts NONE,
    // REQUESTED and REQUIRED in any letter case.
    TNetField CertRevocation{this, "SSL_CERT_REVOCATION", {CheckSSLClientAuthentication()}};
    TNetField ClrFile{this, "SSL_CLR_FILE"};
    TNetField ClrPath{this, "SSL_CLR_PATH"};
};

/// A sqlnet.ora file. Field("TRACE_LEVEL_CLIENT") reaches a field of any section by its parameter's name. It belongs to
/// one thread, and does no disk input or output (see TOraNetFile).
class TSqlNetParser final : public TSimpleSection {
public:
    /// Replaces the content and reports no change. Throws ESQLNETFileFormat or EOraFileParameterValue, each with its
    /// line, and leaves the model empty. After ESQLNETEmptyFile it is usable, and keeps the text's comments.
    void LoadFromText(const QString& text);
    /// The whole file, with everything that was not edited as it was.
    QString Text();

    // Text saves this section by itself before the name servers and then again with the whole
    // model, so its new parameters come first even if the member is moved.
    TLogSection Log{this};
    TNamesSection Names{this};
    TUtilSection Util{this};
    TTraceSection Trace{this};
    TRouteSection Route{this};
    TAuthenticationSection Authentication{this};
    TEncryptionSection Encryption{this};
    TIntegritySection Integrity{this};
    TTCPSection TCP{this};
    TSSLSection SSL{this};
    TNetField DisableOob{this, "DISABLE_OOB"};
    TNetField BequeathDetach{this, "BEQUEATH_DETACH"};
    TNetField ClientRegistration{this, "SQLNET.CLIENT_REGISTRATION"};
    TNetField ExpireTime{this, "SQLNET.EXPIRE_TIME"};

private:
    // Fills the model from the current tree. As an absent parameter gives an empty field, reading
    // a fresh parser's tree also clears the model, which is how a failed load leaves it empty.
    void ReadTree();

    TOraFileParser m_parser;
};

} // namespace quillon
