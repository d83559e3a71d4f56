// The server object and the registered databases.

#include "server/server.h"

#include "foundation/file_names.h"
#include "foundation/log_file.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "metadata/database/repository.h"
#include "server/database_lists.h"
#include "settings/app_settings.h"

#include <QDateTime>

namespace quillon {
namespace {

// Appends an applied script to the log file of the database that owns the object, under a comment
// line with the local time. Nothing is written without an owning database, with its log switched
// off, or for an empty script.
void LogMetadataChange(TMetaObject& object, const QString& script)
{
    const auto* database = dynamic_cast<TOraDatabase*>(object.GetOwnerDatabase());
    if (!database || !database->MetaLog || script.isEmpty())
        return;
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // Passwords are masked before the script reaches the file.
    AppendToLogFile(database->MetaLogFile,
                    CrLf + "/*------ " + now + " --------*/" + CrLf + CrLf + MaskPasswords(script) + CrLf,
                    {.Unicode = database->MetaLogIsUnicode});
}

// A value that is already there wins, so the defaults can be applied repeatedly without undoing
// the user's choice.
void SetIfEmpty(Option<QString>& option, QString value)
{
    if (!option.Get().isEmpty())
        return;
    // A text put together by appending keeps room to grow, which the registration would hold for as long as it lives.
    value.squeeze();
    option = std::move(value);
}

} // namespace

TOraServer& Server()
{
    // Built at the first call and shared by all callers from then on.
    static TOraServer server;
    return server;
}

std::unique_ptr<TOraRepository> TOraServer::CreateRepository() const
{
    // The caller owns the new repository, and it has no effect on this object until it is
    // attached.
    return std::make_unique<TOraRepository>();
}

void TOraServer::AttachRepository(TOraRepository& repository)
{
    // Attaching the same repository again must not subscribe the log a second time, or each change
    // would be written twice.
    if (m_repository == &repository)
        return;
    m_repository = &repository;
    repository.SetRegistryPath(GetRepositoryRegistryKey());
    repository.OnAfterApply.Subscribe(LogMetadataChange);
}

void TOraServer::AfterRepositoryLoaded()
{
    for (TOraDatabase* database : Databases()) {
        // The alias has to be filled in before the folders, whose names are made from it.
        SetIfEmpty(database->Alias,
                   FormatDefaultDatabaseAlias(database->Host, database->Name, database->ConnectionType()));
        SetDefaultFolders(*database);
    }
}

QList<TOraDatabase*> TOraServer::Databases() const
{
    QList<TOraDatabase*> databases;
    // Before a repository is attached the list is empty, so callers can loop over it without a
    // check.
    if (m_repository) {
        databases.reserve(m_repository->Databases.Count());
        // Taken by reference, as the list holds the addresses of the repository's own
        // registrations, which the caller does not own.
        for (TOraDatabase& database : m_repository->Databases)
            databases << &database;
    }
    return databases;
}

void TOraServer::SetCurrentDatabase(TOraDatabase* database)
{
    m_currentDatabase = database;
}

std::unique_ptr<TOraDatabase> TOraServer::CreateDatabase() const
{
    auto database = std::make_unique<TOraDatabase>();
    ApplyDefaultDatabaseOptions(*database);
    return database;
}

void TOraServer::ApplyDefaultDatabaseOptions(TOraDatabase& database) const
{
    const TOraGridOptions& grid = GetOraAppSettings().GetGridOptions();
    database.LoadAllRowsMode = grid.LoadAllRowsMode;
    database.SelectAll = grid.SelectAll;
    database.SharedConnection = grid.SharedConnection;
    database.AsyncQueryExecution = grid.AsyncQueryExecution;
    database.SQLFilter = grid.SQLFilter;
    database.SQLSort = grid.SQLSort;
    database.StrFldsWidth = grid.StrFldsWidth;
    database.SwitchToGridModeRecs = grid.SwitchToGridModeRecs;
    database.LimitRecords = grid.LimitRecords;
    database.GetRecordsCountMode = grid.GetRecordsCountMode;
    // A negative setting becomes 0; cast directly, -1 would turn into 4294967295.
    database.QuickQueryLatency = static_cast<quint32>(std::max(0, grid.QuickQueryLatency.Get()));
}

void TOraServer::SetDefaultFolders(TOraDatabase& database) const
{
    // An alias may hold characters that a file name cannot, so the paths use a cleaned form of it.
    const QString name = SanitizeFileName(database.Alias);
    // The data folder is joined without a separator and must therefore end with one. For the alias
    // Sales, the scripts go to Scripts/Sales/ below it.
    const auto folder = [&](const char* subject) { return GetDataFolder() + subject + u'/' + name + u'/'; };
    SetIfEmpty(database.MetaDir, folder("Metadata"));
    SetIfEmpty(database.ScriptDir, folder("Scripts"));
    SetIfEmpty(database.ExportDir, folder("Exports"));
    SetIfEmpty(database.ImportDir, folder("Imports"));
    SetIfEmpty(database.ReportDir, folder("Reports"));
    SetIfEmpty(database.HTMLDir, folder("HTMLReports"));
    SetIfEmpty(database.BackupDir, folder("Backups"));
    // Each log is a single file named after the database, in a folder that all databases share. As
    // with the folders, a later change of alias leaves a path that is already set.
    SetIfEmpty(database.MetaLogFile, GetDataFolder() + "DDLLog/" + name + ".log");
    SetIfEmpty(database.SQLLogFile, GetDataFolder() + "SQLLog/" + name + ".log");
}

} // namespace quillon
