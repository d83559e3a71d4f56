/*
 * Runs node scripts against the same database file that our own session uses, one side at a time.
 * The constructor puts the place of the data into this process's environment, which the child
 * process inherits. Before each run our session logs off, and the next call for the session logs
 * it on again.
 */
#include "oracle/support/outside_driver.h"

#include "foundation/format.h"
#include "sandbox/engine/home.h"
#include "sandbox/support/sandbox_database.h"
#include "support/environment.h"

#include <QJsonDocument>
#include <QProcess>

namespace quillon::test {
namespace {

constexpr char Service[] = "SANDBOX";
constexpr int PatienceMs = 240'000;

QProcessEnvironment DriverEnvironment()
{
    // This copy already holds ORACLE_HOME and QUILLON_SANDBOX_DATA, which the constructor set, so
    // node finds the same data folder.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", TSandboxDatabase::Home() + "/lib");
    environment.insert("NODE_PATH", BuildPath("npm/node_modules"));
    // The driver reads a DATE as local time.
    environment.insert("TZ", "UTC");
#ifdef QUILLON_SANITIZER_RUNTIME
    // The sandbox is instrumented and node is not; what node leaves behind at its exit is not our leak.
    environment.insert("LD_PRELOAD", QUILLON_SANITIZER_RUNTIME);
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
#endif
    return environment;
}

} // namespace

TOutsideDriver::TOutsideDriver() : m_session({TSandboxDatabase::User, TSandboxDatabase::Password, Service})
{
    qputenv("ORACLE_HOME", TSandboxDatabase::Home().toLocal8Bit());
    qputenv("QUILLON_SANDBOX_DATA", m_folder.path().toLocal8Bit());
}

TOutsideDriver::~TOutsideDriver()
{
    // The members outlive this body, so the session is logged off while the folder with its data
    // still exists.
    CloseDatabase();
    qunsetenv("QUILLON_SANDBOX_DATA");
}

TOracleSession& TOutsideDriver::Session()
{
    m_session.LogOn();
    return m_session;
}

void TOutsideDriver::CloseDatabase()
{
    m_session.LogOff();
    sandbox::Publish(Service, nullptr);
}

QJsonValue TOutsideDriver::Run(const QString& scenario, const QString& argument)
{
    CloseDatabase();
    QProcess node;
    node.setProcessEnvironment(DriverEnvironment());
    node.start("node", {SourcePath("tests/oracle/outside/driver.js"), scenario, argument});
    // A timeout after four minutes, a failed start, a crash and an exit code other than 0 all end
    // here.
    if (!node.waitForFinished(PatienceMs) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        throw EError(Format("The driver failed in \"%s\" (%s):\n%s", scenario, node.errorString(),
                            QString::fromUtf8(node.readAllStandardError())));
    }
    // Output that is not a JSON object gives an undefined value, not an exception.
    return QJsonDocument::fromJson(node.readAllStandardOutput())["result"];
}

} // namespace quillon::test
