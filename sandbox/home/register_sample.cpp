// Registers the sample database in the current user's settings, unless they hold a database already.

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
    return repository.Save() ? 0 : 1;
}
