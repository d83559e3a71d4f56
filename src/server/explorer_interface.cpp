#include "server/explorer_interface.h"

#include "metadata/core/item.h"
#include "metadata/database/repository.h"
#include "server/class_factory.h"
#include "server/server.h"

namespace quillon {
namespace {

IExplorer* installedExplorer = nullptr;

} // namespace

TOraDatabase* IExplorer::GetCurrentDatabase()
{
    for (TOraDatabase* database : Server().Databases()) {
        if (database->IsConnected())
            return database;
    }
    return nullptr;
}

bool IExplorer::ConnectDatabase(TOraDatabase& database)
{
    return database.IsConnected() || database.Connect();
}

bool IExplorer::DisconnectDatabase(TOraDatabase& database)
{
    database.Disconnect();
    return true;
}

bool IExplorer::UnregisterDatabase(TOraDatabase& database)
{
    TOraRepository* repository = Server().Repository();
    if (!repository || !DisconnectDatabase(database))
        return false;
    repository->Databases.DeleteItem(repository->Databases.IndexOfDatabase(&database));
    return true;
}

TOraDatabase* IExplorer::RegisterDatabase(const TOraDatabase& registration, bool /*showSettings*/)
{
    TOraRepository* repository = Server().Repository();
    if (!repository)
        return nullptr;
    TOraDatabase& database = repository->Databases.Add();
    database.AssignRegistration(registration);
    Server().SetDefaultFolders(database);
    if (!repository->Save())
        throw EError(repository->LastError());
    return &database;
}

bool IExplorer::ExecuteObjectAction(const TExplorerObject& object)
{
    const TOraCollectionItemBase* item = object.FindMetaObject();
    if (item && ClassFactory().CanOpenEditor(object.Kind))
        ClassFactory().OpenEditor(TExplorerObject::CreateFromItem(*item));
    return item != nullptr;
}

bool IExplorer::OpenObjectByName(const QString& name, TOraDatabase& database)
{
    for (const ObjectKind kind : Server().CollectChildKinds(database)) {
        if (ExecuteObjectAction(TExplorerObject::CreateByName(&database, name, kind)))
            return true;
    }
    return false;
}

IExplorer& Explorer()
{
    static IExplorer absent;
    return installedExplorer ? *installedExplorer : absent;
}

void SetExplorer(IExplorer* explorer)
{
    installedExplorer = explorer;
}

void OpenObjectEditorViaExplorer(TOraDatabase* database, const QString& name, CollectionKind kind, const QString& owner,
                                 const QString& parentName)
{
    if (!database)
        return;
    TExplorerObject object(database, CollectionKindToObjectKind(kind), name, owner);
    if (owner.isEmpty())
        object.SetObjectName(name);
    if (!parentName.isEmpty())
        object.SetParent(Server().GetParentKind(object.Kind), parentName, object.Owner);
    Explorer().ExecuteObjectAction(object);
}

void LocateObjectByName(TOraDatabase* database, const QString& name, ObjectKind kind)
{
    Explorer().LocateObject(TExplorerObject::CreateByName(database, name, kind));
}

} // namespace quillon
