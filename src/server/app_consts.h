#pragma once

// The names and addresses of the product and of its service wizards.

#include <QString>

#include <array>

namespace quillon {

struct TBaseManagerConsts {
    QString ProductName;
    QString InternalName; ///< the prefix of named objects
    QString RestartMutexName;
    QString SyncMessageName;
    QString UpgradePackageFileName;
    QString Developers;

    QString HomePageURL;
    QString BugReportURL;
    QString DownloadURL;
    QString DocumentationURL;
    QString FaqURL;
    QString UpdateFeedURL;

    QString HelpFileName() const { return InternalName + ".chm"; }
};

enum class ServiceKind { BackupDatabase, RestoreDatabase, GatherStats, Flashback };

/// How a service wizard keeps its settings and its template files.
struct TBaseServiceConsts {
    static constexpr char CommentSection[] = "#Comment#";
    static constexpr char CommentKeyFormat[] = "Line%d";
    static constexpr char GeneralSection[] = "#General#";
    static constexpr char ProductKey[] = "Product";
    static constexpr char VersionKey[] = "Version";

    ServiceKind Kind;
    QString Title;
    QString TemplateExtension;
    QString ProductID;

    QString RegistryKey() const;
    QString TemplatesRegistryKey() const { return RegistryKey() + "\\Templates"; }
    QString TemplateFilter() const;
};

struct TOraKeshAppConsts {
    QString DBMSName;
    TBaseManagerConsts Program;
    std::array<TBaseServiceConsts, 4> Services;

    const TBaseServiceConsts& Service(ServiceKind kind) const { return Services.at(static_cast<size_t>(kind)); }
};

const TOraKeshAppConsts& GetAppConsts();

} // namespace quillon
