/*
 * Gives access to the explorer and supplies what IExplorer does by itself. Explorer() returns the
 * object set by SetExplorer(), or a plain IExplorer when there is none, so callers need no null
 * check. The methods here work on the repository of Server() and open editors through
 * ClassFactory().
 */
#include "server/explorer_interface.h"

#include "metadata/core/item.h"
#include "metadata/database/repository.h"
#include "server/class_factory.h"
#include "server/server.h"

namespace quillon {
namespace {

IExplorer* installedExplorer = nullptr;

} // namespace

TObjectKey TObjectChange::OldObject() const
{
    // Only the name is replaced, so the rest of the key is taken as unchanged.
    TObjectKey old = Object;
    old.Name = OldName;
    return old;
}

TOraDatabase* IExplorer::GetCurrentDatabase()
{
    // Asked for by the rules of many commands, so the registrations are walked where they stand, not copied.
    if (const TOraRepository* repository = Server().Repository()) {
        for (TOraDatabase& database : repository->Databases) {
            if (database.IsConnected())
                return &database;
        }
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
    // The disconnect comes before the removal, and the registration stays if it returns false.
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
    // The editor gets a descriptor made from the found item, not the one passed in. A kind without
    // an editor opens nothing, yet the result is still true, because it tells whether the object
    // was found.
    if (item && ClassFactory().CanOpenEditor(object.Kind))
        ClassFactory().OpenEditor(TExplorerObject::CreateFromItem(*item));
    return item != nullptr;
}

bool IExplorer::OpenObjectByName(const QString& name, TOraDatabase& database)
{
    // The first kind under which the name is found ends the search, so the order of
    // CollectChildKinds() decides between objects of the same name.
    for (const ObjectKind kind : Server().CollectChildKinds(database)) {
        if (ExecuteObjectAction(ParseTypedObjectName(&database, name, kind)))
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
    // The pointer is stored without ownership: the explorer must stay alive while it is installed,
    // and null brings back the plain one.
    installedExplorer = explorer;
}

void OpenObjectEditorViaExplorer(const TObjectKey& object)
{
    if (object.Database())
        Explorer().ExecuteObjectAction(object);
}

void LocateObjectByName(TOraDatabase* database, const QString& name, ObjectKind kind)
{
    Explorer().LocateObject(ParseTypedObjectName(database, name, kind));
}

} // namespace quillon
