/*
 * Builds the product's names and addresses once, on the first call of GetAppConsts(), and hands
 * later callers a reference to the same constant object.
 */
#include "server/app_consts.h"

namespace quillon {

const TOraKeshAppConsts& GetAppConsts()
{
    // A reserved name that nobody can register, until the product has a site of its own.
    static const QString site = "https://quillon.example/";
    // The page addresses are joined straight onto site, so its closing slash must stay. Designated
    // initializers have to keep the order in which the header declares the fields.
    static const TOraKeshAppConsts consts{
        .DBMSName = "Oracle",
        .Program = {.ProductName = "Quillon",
                    .InternalName = "OraQuillon",
                    .RestartMutexName = "OraQuillon.Plume.Restart",
                    .SyncMessageName = "Quillon DB Synchronization Message",
                    .UpgradePackageFileName = "oraquillon_exe.zip",
                    .Developers = {},
                    .HomePageURL = site,
                    .CompanyHomePageURL = "https://kesh.example/",
                    .BugReportURL = site + "support",
                    .DownloadURL = site + "download",
                    .DocumentationURL = site + "documentation",
                    .FaqURL = site + "faq",
                    .UpdateFeedURL = {}},
    };
    return consts;
}

} // namespace quillon
