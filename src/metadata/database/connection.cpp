// Connecting and disconnecting, and what is learnt about the server on the way.

#include "foundation/gui_queue.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/database/hooks.h"
#include "metadata/dependencies/dependencies.h"
#include "oracle/errors.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace quillon {
namespace {

const QString CatalogRole = QStringLiteral("SELECT_CATALOG_ROLE");

/// For servers that cannot run CONNECT BY over the view of granted roles.
bool HoldsCatalogRoleByWalking(TOraDatabase& database)
{
    // Walks the grants from the current user outward. With SCOTT granted A, and A granted the
    // catalog role, the list grows from SCOTT to A to the role.
    QMultiHash<QString, QString> granted;
    database.ForEachRow("SELECT GRANTEE, GRANTED_ROLE FROM DBA_ROLE_PRIVS ORDER BY GRANTEE, GRANTED_ROLE",
                        [&](const TOraRow& row) { granted.insert(row[0], row[1]); });
    QStringList reached{database.GetCurrentUserName()};
    // The list grows while it is read, so the loop goes by index and holds a copy of the name, not
    // a reference that growth could leave dangling.
    for (qsizetype next = 0; next < reached.size(); ++next) {
        const QString grantee = reached[next];
        reached += granted.values(grantee);
        // Taking out the grants once used means a role reached by two ways is expanded once, and a
        // circle of grants could not keep the loop going.
        granted.remove(grantee);
    }
    return reached.contains(CatalogRole);
}

/// Asks twice for a new password, until the two answers agree; nothing when the user cancels.
std::optional<QString> AskNewPassword(const QString& database, const EOracleError& reason)
{
    // An empty first answer counts as cancelling. An empty second one is merely a mismatch and
    // starts the round again, with a prompt that then names the mismatch instead of the server's
    // reason.
    const QString caption = Tr("Change the password of %s", database);
    for (QString prompt = reason.Message() + u'\n' + Tr("New password");;) {
        const QString password = InputBoxText(caption, prompt, {}, true);
        if (password.isEmpty())
            return std::nullopt;
        if (InputBoxText(caption, Tr("Enter the new password again"), {}, true) == password)
            return password;
        prompt = Tr("The two passwords differ.") + u'\n' + Tr("New password");
    }
}

} // namespace

TOraDatabase::TOraDatabase() = default;

// The objects are freed while the database's members still exist, because freeing an item calls
// out, and whoever is called may turn to the database.
TOraDatabase::~TOraDatabase()
{
    ExpireHandles();
    ForgetObjects();
}

// The copy is not connected and shows neither a login prompt nor error boxes, so whoever connects
// it must look at LastConnectError or use ConnectOrThrow(). It takes the quoting mode and DDL
// options along, so that its scripts come out alike.
std::unique_ptr<TOraDatabase> TOraDatabase::CreateWorkerCopy() const
{
    auto copy = std::make_unique<TOraDatabase>();
    copy->AssignRegistration(*this);
    copy->SetLoginPrompt(false);
    copy->ShowConnectErrors = false;
    copy->DDLOptions = DDLOptions;
    copy->IdentifierQuotingMode = IdentifierQuotingMode;
    return copy;
}

// Answers false both for a failure and for a cancelled attempt. Only a failure leaves text in
// LastConnectError, and ConnectOrThrow() tells the two apart by that.
bool TOraDatabase::DoConnect()
{
    LastConnectError.clear();
    OracleClientFound = true;
    if (NeedsLogin() && MetadataHooks().AskLogin && !MetadataHooks().AskLogin(*this))
        return false;
    if (StoredPasswordUnreadable()) {
        LastConnectError = Tr("The saved password of %s cannot be read. Enter it to connect.", GetName());
        if (ShowConnectErrors)
            ShowErrorBox(LastConnectError);
        return false;
    }
    // What is left of a lost connection goes first.
    AbandonSession();
    try {
        // The old session must be gone by now, since abandoning it resets m_tunnel and would close
        // a tunnel opened earlier. Reading the server's facts is part of connecting: if it fails,
        // the new session is given up as well.
        OpenSession(OpenTunnel());
        ReadServerFacts();
    } catch (const EAbort&) {
        AbandonSession();
        return false;
    } catch (const EError& error) {
        // The session is given up before the message box opens, so no half-open connection waits
        // for the user's answer.
        AbandonSession();
        LastConnectError = error.Message();
        OracleClientFound = dynamic_cast<const EOracleClientError*>(&error) == nullptr;
        if (ShowConnectErrors)
            ShowErrorBox(LastConnectError);
        return false;
    }
    RefreshPending = RefreshOnConnect;
    return true;
}

// The error travels in the exception instead of a box; the guard restores the setting on every way
// out. Without an error text the attempt was cancelled, which becomes EAbort.
void TOraDatabase::ConnectOrThrow()
{
    const bool showErrors = std::exchange(ShowConnectErrors, false);
    const auto restore = qScopeGuard([&] { ShowConnectErrors = showErrors; });
    if (Connect())
        return;
    if (LastConnectError.isEmpty())
        throw EAbort();
    throw EError(LastConnectError);
}

QString TOraDatabase::OpenTunnel()
{
    if (ConnectionType() == TDBConnectionType::dbctDirect)
        return Name;
    if (!MetadataHooks().OpenTunnel)
        throw EError(Tr("The tunnel to the database cannot be opened."));
    // The tunnel is kept in a member because the session runs through it; DoDisconnect() releases
    // it.
    m_tunnel = MetadataHooks().OpenTunnel(*this);
    return m_tunnel->ConnectString();
}

// Has to run before LogOn(), so that the session already has these values when it logs on.
void TOraDatabase::ApplySessionSettings()
{
    m_session.AutoCommit = AutoCommit;
    m_session.RollbackOnDisconnect = RollbackOnDisconnect;
    m_session.StatementCache = StatementCache;
    m_session.StatementCacheSize = StatementCacheSize;
    m_session.CallTimeoutMs = CallTimeout;
    m_session.OptimizerGoal = OptimizerGoal;
    m_session.SQLTrace = SQLTrace;
    m_session.TimestampAsString = TimestampAsString;
    m_session.TimestampFormat = TimestampFormat;
    m_session.TimestampTZFormat = TimestampTZFormat;
}

void TOraDatabase::OpenSession(const QString& connectString)
{
    m_session.Logon = {Login, Password, connectString, ConnectAs, DatabaseOracleHome};
    ApplySessionSettings();
    // Only an opening on the GUI thread makes a channel for loss notices; a worker's database that
    // never had one announces nothing.
    if (IsGuiThread())
        m_lossNotices = std::make_unique<TGuiChannel>();
    m_session.OnConnectionLost = [this](const EOracleError&) {
        if (m_lossNotices && MetadataHooks().LostConnectionHandler)
            m_lossNotices->Post([this] { MetadataHooks().LostConnectionHandler(*this); });
    };
    // Only the user can choose a new password for an expired one, and only the user hears of one soon to expire.
    const bool asksUser = IsGuiThread();
    // The thread is judged at opening and the answer captured by value, because the handler
    // outlives this call. Off the GUI thread no new password is offered.
    m_session.OnPasswordExpired = [this, asksUser](const EOracleError& error) {
        return asksUser ? AskNewPassword(GetName(), error) : std::nullopt;
    };
    m_session.LogOn();
    // The user may have replaced an expired password during the log-on, and the next connection
    // needs the new one.
    Password = m_session.Logon.LogonPassword;
    if (const auto warning = m_session.LogonWarning(); warning && asksUser)
        ShowWarningBox(warning->Message());
    // Oracle takes the decimal character first and the group separator second, and the two must
    // differ: "." gives '.,' and "," gives ',.'. With any other separator the session keeps its
    // own setting.
    if (*DecimalSeparator == u"." || *DecimalSeparator == u",")
        ExecSQL(Format("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '%s'", *DecimalSeparator == u"." ? ".," : ",."));
}

// The order matters: objects go first, then the loss notices are closed, since the log-off may
// itself find the connection lost. The tunnel is released last, even when LogOff() throws, because
// the log-off still travels through it.
void TOraDatabase::DoDisconnect()
{
    // A failing commit at log-off reaches the caller, and the connection is over all the same.
    const auto release = qScopeGuard([this] { m_tunnel.reset(); });
    ForgetObjects();
    if (m_lossNotices)
        m_lossNotices->Close();
    m_session.LogOff();
}

void TOraDatabase::AbandonSession()
{
    try {
        DoDisconnect();
    } catch (const EError&) {
        // Nothing of the user's is pending on a session that is lost or has only just logged on.
    }
}

// The version and the user must be read before the privileges are probed, as the probe chooses its
// query by the version. Release 11.2.0.4.0 is kept as 112040.
void TOraDatabase::ReadServerFacts()
{
    ForEachRow("SELECT PARAMETER, VALUE FROM SYS.NLS_DATABASE_PARAMETERS", [this](const TOraRow& row) {
        if (row[0] == u"NLS_RDBMS_VERSION")
            ServerVersion = ParseServerVersion(row[1]);
    });
    ForEachRow("SELECT USERNAME, DEFAULT_TABLESPACE from USER_USERS WHERE USERNAME=USER", [this](const TOraRow& row) {
        m_currentUser = row[0];
        m_defaultTablespace = row[1];
    });
    HasCatalogPrivileges = ProbeCatalogPrivileges();
}

bool TOraDatabase::ProbeCatalogPrivileges()
{
    // A login without catalog rights cannot even ask for them, so a refused question is a no.
    if (ServerVersion < Oracle9i)
        return ProbeServer([this] { return HoldsCatalogRoleByWalking(*this); });
    // Each question is probed on its own, so a refusal of the first does not stop the second. That
    // one finds users who hold SELECT ANY DICTIONARY without the role, and it is asked only if the
    // first answer is no.
    const auto counts = [this](const QString& sql) { return ProbeServer([&] { return QueryText(sql).toInt() > 0; }); };
    return counts("SELECT DECODE(COUNT(*), 0, 0, 1) CATALOG FROM ( SELECT GRANTED_ROLE FROM DBA_ROLE_PRIVS P "
                  "START WITH GRANTEE = USER CONNECT BY PRIOR GRANTED_ROLE = GRANTEE ) "
                  "WHERE GRANTED_ROLE = 'SELECT_CATALOG_ROLE'")
           || counts("SELECT COUNT(PRIVILEGE) FROM USER_SYS_PRIVS WHERE privilege = 'SELECT ANY DICTIONARY'");
}

QString TOraDatabase::GetDataFileFolder()
{
    // Asked once per connection. A refused or empty answer is kept as an empty folder and not
    // asked again, while a call without a connection keeps nothing. The last separator stays in
    // the result: /u01/oradata/system01.dbf gives /u01/oradata/, and a name without one gives an
    // empty text.
    if (!m_dataFileFolder && IsConnected()) {
        QString file;
        ProbeServer([&] {
            file =
                QueryText("SELECT FILE_NAME FROM SYS.DBA_DATA_FILES WHERE TABLESPACE_NAME = 'SYSTEM' ORDER BY FILE_ID");
            return true;
        });
        // The server's system decides which separator it is.
        m_dataFileFolder = file.left(file.lastIndexOf(QRegularExpression(R"([/\\])")) + 1);
    }
    return m_dataFileFolder.value_or(QString());
}

} // namespace quillon
