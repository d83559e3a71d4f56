// Registers the sample database in the current user's settings, unless they hold a database already, and beside it a
// copy of the sample that lives as long as the program, so that there is a second database to compare with or
// duplicate into.

#include "metadata/database/repository.h"
#include "server/server.h"

#include <QCoreApplication>

using namespace quillon;

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    TOraRepository repository;
    Server().AttachRepository(repository);
    if (!repository.Load())
        return 1;
    if (repository.Databases.Count() > 0)
        return 0;

    TOraDatabase& database = repository.Databases.Add();
    database.Host = "Sandbox";
    database.Name = "SANDBOX";
    database.Alias = "Sample";
    database.Login = "SCOTT";
    database.SetLoginPrompt(false);
    database.Password = "tiger";
    database.AutoConnect = true;
    // As the registration wizard proposes; without it the windows of the last session are not restored.
    database.RefreshOnConnect = true;

    TOraDatabase& copy = repository.Databases.Add();
    copy.Host = database.Host;
    copy.Name = "ORCL2";
    copy.Alias = "Sample copy";
    copy.Login = database.Login;
    copy.SetLoginPrompt(false);
    copy.Password = database.Password;
    copy.RefreshOnConnect = true;
    return repository.Save() ? 0 : 1;
}
