#pragma once

#include "server/explorer_object.h"

namespace quillon {

/// Tells the other windows that an object, or a part of it, has changed.
struct TObjectChange {
    /// The object; with a kind of None, nothing in particular. Its database null tells the windows of all databases;
    /// a database's own change has the kind ConnectedDatabase and the alias as its name.
    TObjectKey Object{};
    /// The kind of the changed sub-objects, where only those changed.
    CollectionKind SubKind = CollectionKind::None;
    QString OldName{};          ///< of a renamed object, which the key names as it is now
    QPointer<QWidget> Sender{}; ///< is not told

    CollectionKind Kind() const
    {
        return Object.Kind == ObjectKind::None ? CollectionKind::None : ObjectKindToCollectionKind(Object.Kind);
    }
    TOraDatabase* Database() const { return Object.Database(); }
    /// The key of a renamed object as it was.
    TObjectKey OldObject() const;
    /// Whether it names that object, whatever the kind; a change without a database names it in any.
    bool Names(const TObjectKey& object) const
    {
        return Object.WithDatabase(Database() ? Database() : object.Database()).IsSameObject(object);
    }
};

/// What the other folders ask of the database explorer. As it stands it is the explorer of a program that has none, so
/// a caller need not check, and a test overrides only what it watches. GUI thread only.
class IExplorer {
public:
    virtual ~IExplorer() = default;

    /// Null without an explorer.
    virtual QWidget* ExplorerWindow() { return nullptr; }

    /// The remembered database, else the first connected one.
    virtual TOraDatabase* GetCurrentDatabase();
    /// The database of the focused node.
    virtual TOraDatabase* GetSelectedDatabase() { return nullptr; }
    virtual QList<TExplorerObject> GetSelectedObjects() { return {}; }
    /// Whether it is connected afterwards; an error has been shown.
    virtual bool ConnectDatabase(TOraDatabase& database);
    /// False when a window refused.
    virtual bool DisconnectDatabase(TOraDatabase& database);
    /// Adds a copy to the repository, after its options dialog if that is asked for. Null when that was cancelled.
    virtual TOraDatabase* RegisterDatabase(const TOraDatabase& registration, bool showSettings);
    /// Frees the database without a question. False when a window or another instance still needs it.
    virtual bool UnregisterDatabase(TOraDatabase& database);

    // Keeping the tree in step with the database.

    virtual void AddObjectNode(TOraCollectionItemBase& /*item*/) {}
    virtual void UpdateObjectNode(TOraCollectionItemBase& /*item*/) {}
    virtual void RemoveObjectNode(const TExplorerObject& /*object*/) {}
    /// Schemas stands for the whole database.
    virtual void RefreshObjectKind(CollectionKind /*kind*/, TOraDatabase& /*database*/) {}
    /// Shortly afterwards, refreshes the node and tells the windows.
    virtual void ScheduleObjectRefresh(const TObjectChange& /*change*/) {}
    virtual void RepaintDatabase(TOraDatabase& /*database*/) {}

    /// Selects the node. With the kind None, the first object of that name.
    virtual void LocateObject(const TExplorerObject& /*object*/) {}
    /// Opens the editor of the object; false when there is no such object.
    virtual bool ExecuteObjectAction(const TExplorerObject& object);
    /// The same for a word of SQL text, whatever its kind.
    virtual bool OpenObjectByName(const QString& name, TOraDatabase& database);
    virtual void AddRecentObject(const TExplorerObject& /*object*/) {}
    /// Asks for the name of a new favourite query with that text; nothing when the user cancels.
    virtual std::optional<TExplorerObject> AddFavoriteQuery(TOraDatabase& /*database*/, const QString& /*sql*/)
    {
        return std::nullopt;
    }

    /// A window was opened or closed, or was bound to another database.
    virtual void WindowsChanged() {}
    /// The registrations were read again, as another instance had changed them.
    virtual void RepositoryReloaded() {}
    virtual void ApplyOptions() {}
    virtual void ApplyBarsSettings() {}
};

IExplorer& Explorer();
/// The explorer announces itself, and withdraws with null.
void SetExplorer(IExplorer* explorer);

/// Opens the editor of an object, as the explorer does; nothing without a database.
void OpenObjectEditorViaExplorer(const TObjectKey& object);
/// Selects the node of a name that the user typed.
void LocateObjectByName(TOraDatabase* database, const QString& name, ObjectKind kind = ObjectKind::None);

} // namespace quillon
