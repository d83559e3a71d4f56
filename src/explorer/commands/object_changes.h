#pragma once

// Drops and renames on the server, with what follows from them for windows and collections. No nodes are involved.

#include "server/explorer_object.h"

namespace quillon {

/// Asks whether to drop, and about a table that holds reports. Answers the objects that are to go.
QList<TExplorerObject> ConfirmDropObjects(QList<TExplorerObject> objects);

/// Closes the editors of the object and of its parts; false when one stays open.
bool CloseObjectWindows(const TExplorerObject& object, bool forDrop);

/// Drops the objects whose windows close, and answers those. After an error, which passes on, nothing stays pending.
QList<TExplorerObject> DropObjects(const QList<TExplorerObject>& objects);

/// The lists that a drop or rename of such an object changes beside its own.
QList<CollectionKind> GetDependentKinds(const TExplorerObject& object);

bool CanRenameObject(const TExplorerObject& object);
/// The name as the dictionary will have it: that in quotes as it stands, another by the registration's rule.
QString ParseNewName(const TExplorerObject& object, const QString& typed);
void RenameMetaObject(const TExplorerObject& object, const QString& name);

} // namespace quillon
