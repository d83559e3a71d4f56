#pragma once

#include "foundation/checked_handle.h"
#include "foundation/event.h"
#include "foundation/language_source.h"

#include <memory>

namespace quillon {

class TInstanceChannel;
class TOraDatabase;
class TOraDatabases;
class TOraRepository;

/// What the whole process shares: the registered databases, the one that the tools work on, and the language. GUI
/// thread only.
class TdmGlobal {
public:
    TdmGlobal();
    ~TdmGlobal();

    /// At start-up, after the settings were loaded: applies the language, loads the registrations, showing why when
    /// that fails, and listens to the other instances.
    void DataModuleCreate();
    /// At the end, after the windows: drops what is stored for databases that are gone, and frees the databases.
    void DataModuleDestroy();

    /// These two throw outside the time between those.
    TOraRepository& Repository() const;
    TOraDatabases& GetDatabases() const;
    /// Stores the registrations and tells the other instances. Throws EError.
    void SaveRepository();
    /// Takes up what another instance has stored. Connected databases stay as they are, and the others keep their
    /// objects as long as their aliases are there.
    void ReloadRepository();
    /// After the registrations were stored or taken up again, so that an alias shown anywhere can follow.
    Event<> OnRepositoryChanged;

    /// The database that the tools should work on; null when none is registered.
    TOraDatabase* GetActiveDatabase() const;
    void SetActiveDatabase(TOraDatabase* database);
    Event<> OnActiveDatabaseChanged;

    TQLanguageSource LangSource;
    /// Takes the languages from the settings, reads the active one and translates the open windows.
    void ApplyLanguage();

private:
    void RepositoryChangedElsewhere();
    void PurgeDBFormKeys() const;
    void PurgeProjectKeys() const;

    std::unique_ptr<TOraRepository> m_repository;
    std::unique_ptr<TInstanceChannel> m_channel;
    Handle<TOraDatabase> m_activeDatabase;
    bool m_loadFailed = false;
};

TdmGlobal& dmGlobal();

bool IsLanguageSelected();

} // namespace quillon
