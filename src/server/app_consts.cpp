#include "server/app_consts.h"

#include "foundation/format.h"
#include "foundation/program_info.h"

namespace quillon {

QString TBaseServiceConsts::RegistryKey() const
{
    return Format("%s\\Services\\%s", ProgramRegistryRoot, Title);
}

QString TBaseServiceConsts::TemplateFilter() const
{
    return Format("%s templates (*%s)|*%s|All files (*.*)|*.*", Title, TemplateExtension, TemplateExtension);
}

const TOraKeshAppConsts& GetAppConsts()
{
    // A reserved name that nobody can register, until the product has a site of its own.
    static const QString site = "https://quillon.example/";
    static const TOraKeshAppConsts consts{
        .DBMSName = "Oracle",
        .Program = {.ProductName = "Quillon",
                    .InternalName = "OraQuillon",
                    .RestartMutexName = "OraQuillon.Plume.Restart",
                    .SyncMessageName = "Quillon DB Synchronization Message",
                    .UpgradePackageFileName = "oraquillon_exe.zip",
                    .Developers = {},
                    .HomePageURL = site,
                    .BugReportURL = site + "support",
                    .DownloadURL = site + "download",
                    .DocumentationURL = site + "documentation",
                    .FaqURL = site + "faq",
                    .UpdateFeedURL = {}},
        .Services = {{
            {ServiceKind::BackupDatabase, "Backup Database", ".bmt", "OraBackupDatabaseService"},
            {ServiceKind::RestoreDatabase, "Restore Database", ".rmt", "OraRestoreDatabaseService"},
            {ServiceKind::GatherStats, "Advanced statistics", ".gmt", "OraGatheringStatsDatabaseService"},
            {ServiceKind::Flashback, "Flashback", ".fmt", "OraFlashbackDatabaseService"},
        }},
    };
    return consts;
}

} // namespace quillon
