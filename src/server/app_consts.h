#pragma once

// The names and addresses of the product. Those of the service wizards are in services/wizards/service_consts.h.

#include <QString>

namespace quillon {

struct TBaseManagerConsts {
    QString ProductName;
    QString InternalName; ///< the prefix of named objects
    QString RestartMutexName;
    QString SyncMessageName;
    QString UpgradePackageFileName;
    QString Developers;

    QString HomePageURL;
    /// The maker's own site.
    QString CompanyHomePageURL;
    QString BugReportURL;
    QString DownloadURL;
    QString DocumentationURL;
    QString FaqURL;
    QString UpdateFeedURL;

    QString HelpFileName() const { return InternalName + ".chm"; }
};

struct TOraKeshAppConsts {
    QString DBMSName;
    TBaseManagerConsts Program;
};

const TOraKeshAppConsts& GetAppConsts();

} // namespace quillon
