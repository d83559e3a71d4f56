#include "app/automation.h"

#include "explorer/explorer.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/repository.h"
#include "server/database_lists.h"
#include "services/backup/backup_wizard.h"
#include "services/backup/restore_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "shell/global_data.h"

#include <QFileInfo>

namespace quillon {
namespace {

bool appReady = false;

/// Serves a call: an error of the program is shown and makes the call fail, a silent abort only fails it.
template <class Result, class Work>
Result Serve(Result failure, const Work& work)
{
    try {
        return work();
    } catch (const EAbort&) {
        return failure;
    } catch (const EError& error) {
        ShowPlainMessage(error.Message());
        return failure;
    }
}

TfmDBExplorer& ExplorerWindow()
{
    auto* explorer = dynamic_cast<TfmDBExplorer*>(&Explorer());
    if (!explorer)
        throw EError(Tr("The database explorer is not open."));
    return *explorer;
}

/// The first registration, in the order of the list, of which that holds.
template <class Matches>
TOraDatabase* FindRegistration(const Matches& matches)
{
    for (TOraDatabase& database : dmGlobal().GetDatabases()) {
        if (matches(database))
            return &database;
    }
    return nullptr;
}

/// Aliases are compared exactly, as the client wrote them.
TOraDatabase* FindByExactAlias(const QString& alias)
{
    return FindRegistration([&](const TOraDatabase& database) { return *database.Alias == alias; });
}

/// The runner of a service wizard for another program. The database may be null.
using TServiceRunner = TServiceRunResult (*)(TOraDatabase* database, int mode, const QString& templateFileName);

HResult RunService(TServiceRunner runner, TServiceCall& call)
{
    call.Log.clear();
    const bool silent = call.Mode == 0;
    // Success stays as it came; the log tells the caller why nothing ran.
    if (silent && call.Template.isEmpty()) {
        call.Log = GetLocalizedText("sAutomationNoTemplate", "A run without the wizard needs a template.");
        return HResult::Fail;
    }
    if (silent && !QFileInfo(call.Template).isFile()) {
        call.Log =
            FormatLocalizedText("sAutomationTemplateNotFound", "The template '%s' does not exist.", call.Template);
        return HResult::Fail;
    }

    TOraDatabase* database = FindByExactAlias(call.Database);
    if (!database && silent && !call.Database.isEmpty()) {
        // Unattended, a mistyped alias must not run the service on another database.
        call.Success = false;
        call.Log = FormatLocalizedText("sAutomationNoSuchAlias", "No database is registered with the alias '%s'.",
                                       call.Database);
        return HResult::Fail;
    }
    if (silent && database) {
        // A template keeps the database it was saved for and takes the wizard there when it is loaded: unattended,
        // that must not move a run away from the database that was named.
        const QString saved = TIniFile(call.Template).ReadString("General", "Database");
        if (const TOraDatabase* other = FindByExactAlias(saved); other && other != database) {
            call.Success = false;
            call.Log = FormatLocalizedText("sAutomationTemplateOfOtherDatabase",
                                           "The template '%s' was saved for the database '%s', not for '%s'.",
                                           call.Template, saved, call.Database);
            return HResult::Fail;
        }
    }
    if (!database && dmGlobal().GetDatabases().Count() > 0)
        database = &dmGlobal().GetDatabases().GetItem(0);

    const auto run = [&] {
        const TServiceRunResult result = runner(database, call.Mode, call.Template);
        if (!result.SavedTemplateFileName.isEmpty())
            call.Template = result.SavedTemplateFileName;
        call.Log = result.Log;
        call.Success = result.Succeeded;
        return call.Success ? HResult::Ok : HResult::Fail;
    };
    if (!silent)
        return Serve(HResult::Fail, run);
    // Unattended, what went wrong goes into the log.
    try {
        return run();
    } catch (const EError& error) {
        if (!call.Log.isEmpty())
            call.Log += "\r\n\r\n";
        call.Log += error.Message();
        return HResult::Fail;
    }
}

} // namespace

bool AppReady()
{
    return appReady;
}

void SetAppReady()
{
    appReady = true;
}

// IKeshBase

HResult TQuillonInterface::IsReady()
{
    if (!AppReady())
        return HResult::Pending;
    // The main window comes forward where it is shown; the automation server keeps it hidden.
    if (TKeshBaseForm* main = MainForm(); main && main->isVisible()) {
        main->raise();
        main->activateWindow();
    }
    return HResult::Ok;
}

// IQuillonInterface

bool TQuillonInterface::RegisterDatabase(const QString& host, const QString& database)
{
    return Serve(false, [&] {
        ExplorerWindow().Registrations.ShowRegistrationWizard(true, host, database);
        return true;
    });
}

bool TQuillonInterface::RegisterHost(const QString& host, const QString& database)
{
    return Serve(false, [&] {
        ExplorerWindow().Registrations.ShowRegistrationWizard(false, host, database);
        return true;
    });
}

HResult TQuillonInterface::UnregisterDatabase(const QString& database)
{
    return Serve(HResult::Fail, [&] {
        if (TOraDatabase* registration = FindByExactAlias(database))
            ExplorerWindow().Registrations.UnregisterDatabase(*registration, true);
        return HResult::Ok;
    });
}

HResult TQuillonInterface::UnregisterHost(const QString& host)
{
    return Serve(HResult::Fail, [&] {
        const TOraDatabase* registration =
            FindRegistration([&](const TOraDatabase& database) { return GetDatabaseHostCaption(database) == host; });
        if (registration)
            ExplorerWindow().Registrations.UnregisterHost(GetDatabaseHostCaption(*registration));
        return HResult::Ok;
    });
}

HResult TQuillonInterface::DatabaseRegistrationInfo(const QString& database)
{
    return Serve(HResult::Fail, [&] {
        if (TOraDatabase* registration = FindByExactAlias(database))
            ExplorerWindow().Registrations.ShowDatabaseRegistrationInfo(*registration);
        return HResult::Ok;
    });
}

// IOraQuillonInterface

HResult TOraQuillonInterface::BackupDatabase(TServiceCall& call)
{
    return RunService(RunBackupWizard, call);
}

HResult TOraQuillonInterface::RestoreDatabase(TServiceCall& call)
{
    return RunService(RunRestoreWizard, call);
}

HResult TOraQuillonInterface::StatisticsWizard(TServiceCall& call)
{
    return RunService(RunGatherStatisticsWizard, call);
}

} // namespace quillon
