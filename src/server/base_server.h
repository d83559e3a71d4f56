#pragma once

#include "foundation/kinds.h"
#include "foundation/program_info.h"

#include <QStringList>

namespace quillon {

class TOraDatabase;

/// The half of the server object that knows no objects: what the product is called and where it stores things.
class TBaseServer {
public:
    QString GetProductTitle() const { return ProductTitle; }
    QString GetProductShortTitle() const;
    QString GetInternalName() const;
    QString GetSyncMessageName() const;
    QString GetProductWebAddress() const;
    QString GetUpdateFeedURL() const;
    QString GetUpgradePackageFileName() const;
    /// The phrases that keep their case in a link of the navigation bar.
    const QStringList& GetKeepCaseWords() const;

    // Keys of the settings store.

    QString GetRegistryRoot() const { return ProgramRegistryRoot; }
    QString GetRepositoryRegistryKey() const { return GetRegistryRoot() + "\\Repository"; }
    QString GetKeyMappingRegistryKey() const { return GetRegistryRoot() + "\\KeyMapping"; }
    QString GetProjectsRegistryKey() const { return GetRegistryRoot() + "\\Projects"; }
    QString GetFavoriteObjectsKey() const { return GetProjectsRegistryKey(); }
    QString GetFavoriteFoldersKey() const { return GetRegistryRoot() + "\\Favorites2"; }
    QString GetMRURegistryKey() const { return GetRegistryRoot() + "\\MRU"; }
    QString GetSSHRegistryKey() const { return GetRegistryRoot() + "\\SSH"; }
    QString GetFormsRegistryKey() const { return GetRegistryRoot() + "\\Forms"; }
    QString GetDBFormsRegistryKey() const { return GetFormsRegistryKey() + "\\DBForms"; }
    QString GetToolsRegistryKey() const { return GetFormsRegistryKey() + "\\Tools"; }
    QString GetPrintDataRegistryKey() const { return GetToolsRegistryKey() + "\\PrintData"; }
    QString GetBarsRegistryKey() const { return GetFormsRegistryKey() + "\\CommonBars2"; }
    QString GetNavBarsRegistryKey() const { return GetFormsRegistryKey() + "\\CommonNavBars"; }

    QString GetFormStorageSectionName(CollectionKind kind) const { return GetKindStorageFolder(kind); }
    /// The bars and the navigation bar that all windows of a kind share.
    QString GetKindBarsRegistryKey(CollectionKind kind) const;
    QString GetKindNavBarRegistryKey(CollectionKind kind) const;
    /// The key of one database's windows, below which each kind has its section.
    QString GetDatabaseFormsKey(const TOraDatabase& database) const;
    /// The saved queries of the SQL editor; those of all databases for null. Versions 1 and 2 are older forms.
    QString GetSQLEditorQueriesKey(const TOraDatabase* database, int version = 3) const;

    // Names for the components of a report; each call counts up.
    QString NextReportDatabaseName() const;
    QString NextReportQueryName() const;

protected:
    TBaseServer() = default;
    ~TBaseServer() = default;
};

} // namespace quillon
