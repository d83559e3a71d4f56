#pragma once

// Drops and renames on the server, with what follows from them for windows and collections. No nodes are involved.

#include "server/explorer_object.h"

#include <QPointer>

namespace quillon {

/// Asks whether to drop, and about a table that holds reports. Answers the objects that are to go.
QList<TExplorerObject> ConfirmDropObjects(QList<TExplorerObject> objects);

class TfmBaseChild;

/// The editors of objects and of their parts that are to close for a change of those objects. Each is asked first, so
/// that its questions come before the change; they close when the change has been made, and stay when it fails.
class TObjectWindowsClosing {
public:
    TObjectWindowsClosing() = default;
    ~TObjectWindowsClosing();
    TObjectWindowsClosing(const TObjectWindowsClosing&) = delete;
    TObjectWindowsClosing& operator=(const TObjectWindowsClosing&) = delete;

    /// Asks the editors of the object; false, and none of them stays on the list, when one of them wants to stay.
    bool Ask(const TExplorerObject& object, bool forDrop);
    /// Closes those that agreed, without asking again, of the objects that the filter takes, or of all.
    void Close(const std::function<bool(const TExplorerObject& object)>& filter = {});

private:
    struct TAgreed {
        TExplorerObject Object;
        QList<QPointer<TfmBaseChild>> Windows;
    };
    QList<TAgreed> m_agreed;
};

/// Drops the objects whose windows agree to close, and answers those; the windows close after the drop. After an
/// error, which passes on, nothing stays pending and the windows stay open.
QList<TExplorerObject> DropObjects(const QList<TExplorerObject>& objects);

/// The lists that a drop or rename of such an object changes beside its own.
QList<CollectionKind> GetDependentKinds(const TExplorerObject& object);

bool CanRenameObject(const TExplorerObject& object);
/// The name as the dictionary will have it: that in quotes as it stands, another by the registration's rule.
QString ParseNewName(const TExplorerObject& object, const QString& typed);
void RenameMetaObject(const TExplorerObject& object, const QString& name);

} // namespace quillon
