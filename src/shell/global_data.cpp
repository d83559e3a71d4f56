/*
 * Keeps the registered databases, the active one and the language for the whole process.
 * DataModuleCreate loads the repository and opens a channel to the other instances. SaveRepository
 * stores and broadcasts; a message from elsewhere goes through RepositoryChangedElsewhere to
 * ReloadRepository, which merges the stored registrations into the live objects. DataModuleDestroy
 * closes the channel, purges leftover registry keys and then frees the repository.
 */
#include "shell/global_data.h"

#include "controls/core/guard.h"
#include "controls/dialogs/message_form.h"
#include "foundation/escapes.h"
#include "foundation/program_info.h"
#include "metadata/database/repository.h"
#include "platform/instance_channel.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/forms/appearance.h"
#include "shell/windows/child_window.h"

#include <QApplication>
#include <QTimer>

namespace quillon {
namespace {

constexpr int ReloadRetryTime = 500;

bool IsEmpty(const TRegistryKey& key)
{
    return key.SubKeyNames().isEmpty() && key.ValueNames().isEmpty();
}

// A database that is still connecting counts too, so a reload neither overwrites its registration
// nor deletes it.
bool IsInUse(const TOraDatabase& database)
{
    return database.IsConnected() || database.Connecting;
}

} // namespace

TdmGlobal::TdmGlobal()
{
    LangSource.OnLanguageChanged.Subscribe(LocalizeAllForms);
    TMessageForm::OnFormCreated.Subscribe(ApplyFormLook);
}

TdmGlobal::~TdmGlobal() = default;

TdmGlobal& dmGlobal()
{
    static TdmGlobal instance;
    return instance;
}

void TdmGlobal::DataModuleCreate()
{
    LangSource.InstallLocalizedTextHook();
    ApplyLanguage();

    m_repository = Server().CreateRepository();
    Server().AttachRepository(*m_repository);
    m_loadFailed = !m_repository->Load();
    Server().AfterRepositoryLoaded();
    if (m_loadFailed)
        ShowErrorBox(Tr("The registered databases could not be loaded.\n%s", m_repository->LastError()));

    // If the channel cannot be made, m_channel stays null and SaveRepository leaves out the
    // broadcast.
    RunReportingErrors([this] {
        m_channel = std::make_unique<TInstanceChannel>(
            Server().GetSyncMessageName(), Guarded([this](const QByteArray&) { RepositoryChangedElsewhere(); }));
    });
}

void TdmGlobal::DataModuleDestroy()
{
    // Goes first, so that no new message arrives while the repository is purged and freed.
    m_channel.reset();
    // After a failed load every database would look unregistered.
    if (m_repository && !m_loadFailed) {
        // Each purge has its own guard, so an error in the first does not skip the second.
        IgnoringErrors([this] { PurgeDBFormKeys(); });
        IgnoringErrors([this] { PurgeProjectKeys(); });
    }
    m_repository.reset();
}

// The registered databases

TOraRepository& TdmGlobal::Repository() const
{
    if (!m_repository)
        throw EError(Tr("The registered databases are not loaded."));
    return *m_repository;
}

TOraDatabases& TdmGlobal::GetDatabases() const
{
    return Repository().Databases;
}

void TdmGlobal::SaveRepository()
{
    // A failed save throws before the broadcast and the event, so nobody is told of registrations
    // that were not stored.
    if (!Repository().Save())
        throw EError(Tr("The registered databases could not be saved.\n%s", m_repository->LastError()));
    if (m_channel)
        m_channel->Broadcast();
    OnRepositoryChanged();
}

// Tries again every 500 ms until no modal window is open.
void TdmGlobal::RepositoryChangedElsewhere()
{
    // An open dialog may be editing one of the registrations.
    if (QApplication::activeModalWidget())
        return QTimer::singleShot(ReloadRetryTime, qApp, Guarded([this] { RepositoryChangedElsewhere(); }));
    ReloadRepository();
}

void TdmGlobal::ReloadRepository()
{
    if (!m_repository)
        return;
    // Loading into a second repository leaves the live one untouched when the load fails.
    const std::unique_ptr<TOraRepository> stored = Server().CreateRepository();
    stored->SetRegistryPath(m_repository->RegistryPath());
    stored->ReadStringHook = m_repository->ReadStringHook;
    if (!stored->Load())
        return;

    TOraDatabases& live = m_repository->Databases;
    int place = 0;
    // Entries before `place` already match the stored order. With A, B, C live and C, A stored, C
    // moves to 0 and A stays at 1, which leaves B from 2 on as gone. An alias that is missing, or
    // found only before `place`, gets a new entry.
    for (const TOraDatabase& registration : stored->Databases) {
        if (const int index = live.IndexOfAlias(registration.Alias); index >= place)
            live.MoveItem(index, place);
        else
            live.Insert(place);
        if (!IsInUse(live[place]))
            live[place].AssignRegistration(registration);
        ++place;
    }
    // Closing windows can run code that frees the database, so the handle is tested again before
    // the deletion. A database stays when it is in use or its windows do not close.
    for (const Handle<TOraDatabase> gone : Server().Databases().mid(place)) {
        if (gone && !IsInUse(*gone) && WindowsManager().CloseDatabaseWindows(gone, false) && gone)
            live.DeleteItem(live.IndexOfDatabase(gone));
    }
    Server().AfterRepositoryLoaded();

    Explorer().RepositoryReloaded();
    for (TBaseForm* form : WindowsManager().GetWindowsSnapshot()) {
        if (auto* child = dynamic_cast<TfmBaseChild*>(form))
            child->RefreshHostList();
    }
    OnRepositoryChanged();
}

void TdmGlobal::PurgeDBFormKeys() const
{
    const TRegistryKey forms(Server().GetDBFormsRegistryKey());
    for (const QString& name : forms.SubKeyNames()) {
        // "SQLBuilder" is kept although no alias has to match it.
        if (name != "SQLBuilder" && !GetDatabases().FindByAlias(DecodeRegistryKeyName(name)))
            forms.SubKey(name).Delete();
    }
}

void TdmGlobal::PurgeProjectKeys() const
{
    const TRegistryKey projects(Server().GetProjectsRegistryKey());
    for (const QString& name : projects.SubKeyNames()) {
        // An empty key goes even when its database is registered, and the parent key follows once
        // nothing is left in it.
        if (!GetDatabases().FindByAlias(DecodeRegistryKeyName(name)) || IsEmpty(projects.SubKey(name)))
            projects.SubKey(name).Delete();
    }
    if (IsEmpty(projects))
        projects.Delete();
}

// The active database

TOraDatabase* TdmGlobal::GetActiveDatabase() const
{
    // The explorer's selection wins only when the option says so. Otherwise the database set here
    // comes first, then the explorer's current one, its selected one and the first registered one.
    IExplorer& explorer = Explorer();
    if (TOraDatabase* selected = explorer.GetSelectedDatabase();
        selected && GetOraAppSettings().GetToolOptions().ActiveDatabaseFromDBExplorer)
        return selected;
    if (m_activeDatabase)
        return m_activeDatabase;
    if (TOraDatabase* current = explorer.GetCurrentDatabase())
        return current;
    if (TOraDatabase* selected = explorer.GetSelectedDatabase())
        return selected;
    // For an empty list value(0) gives null, where an index would be out of range.
    return Server().Databases().value(0);
}

// Null is accepted and clears the choice. A database of another repository is ignored, and an
// unchanged one raises no event.
void TdmGlobal::SetActiveDatabase(TOraDatabase* database)
{
    if (database == m_activeDatabase
        || (database && (!m_repository || database->GetRepository() != m_repository.get())))
        return;
    m_activeDatabase = database;
    Server().SetCurrentDatabase(database);
    OnActiveDatabaseChanged();
}

// The language

void TdmGlobal::ApplyLanguage()
{
    const TAppLocalization& localization = GetOraAppSettings().GetLocalization();
    // Emptied first, because a later call would otherwise list the languages twice.
    LangSource.Languages.clear();
    for (const TAppLanguage& language : localization.Languages)
        LangSource.Languages.append({language.Name, language.FileName});
    const TBusyCursor busy;
    LangSource.SetActiveLanguage(localization.ActiveLanguage);
    SetHelpLanguage(LangSource.ActiveFileName());
    // Fetched after the language is set, so that the word comes in the new language.
    LangSource.OriginalName = GetLocalizedText("sDefault", "Default");
    GetOraAppSettings().RefreshQuickCodeCaptions();
}

bool IsLanguageSelected()
{
    return GetOraAppSettings().GetLocalization().ActiveLanguage >= 0;
}

} // namespace quillon
