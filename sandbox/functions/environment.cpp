// The functions that tell of the session and the server.

#include "sandbox/engine/function.h"
#include "sandbox/engine/session.h"

#include <random>

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

/// What USERENV, SYS_CONTEXT and the dictionary's views of the server read.
TValue Setting(TSession& session, const std::string& name)
{
    const TDatabase& database = session.Database;
    const std::map<std::string_view, std::string> settings = {
        {"SESSION_USER", session.User},
        {"CURRENT_USER", session.User},
        {"CURRENT_SCHEMA", session.Schema},
        {"SID", std::to_string(session.Id)},
        {"SESSIONID", std::to_string(session.Id)},
        {"ISDBA", session.User == "SYS" ? "TRUE" : "FALSE"},
        {"DB_NAME", database.Name},
        {"INSTANCE_NAME", Lower(database.Name)},
        {"SERVICE_NAME", Lower(database.Name)},
        {"SERVER_HOST", "localhost"},
        {"LANGUAGE", "AMERICAN_AMERICA.AL32UTF8"},
        {"VERSION", database.VersionText()},
        {"NLS_DATE_FORMAT", session.Nls.DateFormat},
        {"NLS_TIMESTAMP_FORMAT", session.Nls.TimestampFormat},
        {"NLS_TIMESTAMP_TZ_FORMAT", session.Nls.TimestampTzFormat},
        {"NLS_NUMERIC_CHARACTERS", session.Nls.NumericCharacters},
    };
    const auto found = settings.find(name);
    return found == settings.end() ? TValue() : found->second;
}

TValue TransactionId(A a)
{
    const TTransaction& transaction = a.Session.Transaction;
    return transaction.IsOpen() ? "1.1." + std::to_string(transaction.Number() % 1'000'000) : "";
}

TValue Guid(A)
{
    std::random_device random;
    std::string bytes(16, '\0');
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
    return TValue::OfBytes(bytes);
}

TValue UserId(A a)
{
    return a.Session.Database.Dictionary.Find("DBA_USERS", {{"USERNAME", a.Session.User}})
        .value_or(TFields())["USER_ID"];
}

/// Whether the session's user is, or has, the grantee of a privilege.
TValue IsGrantee(A a)
{
    return a.Session.Rights().Grantees.contains(a[0].Text);
}

const TFunction functions[] = {
    {"USER", "T:", [](A a) -> TValue { return a.Session.User; }},
    {"UID", "N:", UserId},
    {"USERENV", "T:T", [](A a) { return Setting(a.Session, Upper(a.Text(0))); }},
    {"SYS_CONTEXT", "T:TTn",
     [](A a) { return Upper(a.Text(0)) == "USERENV" ? Setting(a.Session, Upper(a.Text(1))) : TValue(); }},
    {"SYS_GUID", "R:", Guid, TFunction::Volatile},
    {"SYS_IS_GRANTEE", "?:T", IsGrantee},
    {"TRUE", "?:", [](A) -> TValue { return 1; }},
    {"FALSE", "?:", [](A) -> TValue { return 0; }},
    {"DBMS_TRANSACTION.LOCAL_TRANSACTION_ID", "T:a", TransactionId},
    // How much the server has worked: the counters of the V$ views grow with it, so that each read sees more.
    {"DBMS_SANDBOX.WORKLOAD", "N:", [](A a) -> TValue { return a.Session.Database.RoundTrips; }},
    {"DBMS_FLASHBACK.GET_SYSTEM_CHANGE_NUMBER",
     "N:", [](A a) -> TValue { return a.Session.Database.LastTransaction / 1000; }},
    // Every moment maps to the current SCN: the sandbox keeps no history of them.
    {"TIMESTAMP_TO_SCN", "N:M", [](A a) -> TValue { return a.Session.Database.LastTransaction / 1000; }},
};

} // namespace

} // namespace quillon::sandbox
