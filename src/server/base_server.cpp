/*
 * Answers what the product is called and builds the paths under which its settings are stored. The
 * names come from GetAppConsts(). The paths are put together from the parent keys in the header,
 * so a change to one of those moves the keys below it. The two report counters live in the
 * application settings and are the state that changes here.
 */
#include "server/base_server.h"

#include "foundation/escapes.h"
#include "foundation/format.h"
#include "metadata/database/database.h"
#include "server/app_consts.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

// Returns the number that is stored now and leaves the next one behind: with 7 in the counter the
// name ends in 7 and 8 is stored.
QString NextName(const QString& pattern, Option<int>& counter)
{
    const int number = counter;
    counter = number + 1;
    return Format(pattern, number);
}

} // namespace

QString TBaseServer::GetProductShortTitle() const
{
    return GetAppConsts().Program.ProductName;
}

QString TBaseServer::GetInternalName() const
{
    return GetAppConsts().Program.InternalName;
}

QString TBaseServer::GetSyncMessageName() const
{
    return GetAppConsts().Program.SyncMessageName;
}

QString TBaseServer::GetProductWebAddress() const
{
    return GetAppConsts().Program.HomePageURL;
}

QString TBaseServer::GetUpdateFeedURL() const
{
    return GetAppConsts().Program.UpdateFeedURL;
}

QString TBaseServer::GetUpgradePackageFileName() const
{
    return GetAppConsts().Program.UpgradePackageFileName;
}

const QStringList& TBaseServer::GetKeepCaseWords() const
{
    // clang-format off
    static const QStringList words{
        "Clipboard", "SQL", "DDL", "SQL Editor", "SQL Builder", "SQL Monitor", "Visual Query Builder", "Query Builder",
        "SQL Script", "Grant Manager", "User Manager", "Visual Database Designer", "Database Designer", "as INSERT"};
    // clang-format on
    return words;
}

QString TBaseServer::GetKindBarsRegistryKey(CollectionKind kind) const
{
    return GetBarsRegistryKey() + u'\\' + GetKindStorageFolder(kind);
}

QString TBaseServer::GetKindNavBarRegistryKey(CollectionKind kind) const
{
    return GetNavBarsRegistryKey() + u'\\' + GetKindStorageFolder(kind);
}

QString TBaseServer::GetDatabaseFormsKey(const TOraDatabase& database) const
{
    // The key follows the alias, so a database whose alias changes is looked up under another key.
    return GetDBFormsRegistryKey() + u'\\' + EncodeRegistryKeyName(database.Alias);
}

// Version 1 has no number in its key: the ends are Queries, Queries2 and, by default, Queries3.
QString TBaseServer::GetSQLEditorQueriesKey(const TOraDatabase* database, int version) const
{
    return (database ? GetDatabaseFormsKey(*database) : GetToolsRegistryKey()) + "\\SQLEditor\\Queries"
           + (version > 1 ? QString::number(version) : QString());
}

QString TBaseServer::NextReportDatabaseName() const
{
    return NextName("OraQuillonDatabase%d", GetOraAppSettings().ReportDababaseCounter);
}

QString TBaseServer::NextReportQueryName() const
{
    return NextName("OraQuillonQuery%d", GetOraAppSettings().ReportQueryCounter);
}

} // namespace quillon
