#pragma once

// The list of tables and views beside a builder's diagram, from which objects are dragged or double-clicked onto it.
// The controller fills a tree list and its menu (a "Show" item per kind, "As Tree", the sort orders, "Refresh"); every
// object node carries the object's explorer descriptor. GUI thread.

#include "controls/tree/tree_list.h"
#include "server/explorer_object.h"

#include <QMenu>

namespace quillon {

class TFormStorage;
class TOraDatabase;

/// 0 "Type, Name", 1 "Name", 2 "Type, Name, Schema", 3 "Name, Schema", 4 "Type, Schema, Name", 5 "Schema, Name".
enum class ObjectSortMode : quint8 { TypeName, Name, TypeNameSchema, NameSchema, TypeSchemaName, SchemaName };

/// The sort orders that a list of that many kinds offers, the highest first.
QList<ObjectSortMode> AvailableSortModes(int kindCount);
/// Sorts by the mode's keys, names and owners without regard to case, kinds by their place in `kinds`.
void SortObjects(QList<TExplorerObject>& objects, const QList<ObjectKind>& kinds, ObjectSortMode mode);
/// What a top-level node shows: OWNER.NAME when the mode sorts by schema first, else NAME (OWNER).
QString TopLevelCaption(const TExplorerObject& object, ObjectSortMode mode);

/// Its host owns it and frees it before the list and the menu.
class TObjectListController : public QObject {
public:
    TObjectListController(TTreeList& list, QMenu& menu);
    ~TObjectListController() override;

    void ClearKinds() { m_kinds.clear(); }
    void AddKind(ObjectKind kind);
    int KindCount() const { return int(m_kinds.size()); }
    const QList<ObjectKind>& Kinds() const { return m_kinds; }
    bool IsKindShown(ObjectKind kind) const;
    void SetKindShown(ObjectKind kind, bool shown);

    /// Rebuilds the menu and fills the list.
    void SetDatabase(TOraDatabase* database);
    TOraDatabase* Database() const { return m_database; }
    bool AsTree() const { return m_asTree; }
    void SetAsTree(bool value);
    ObjectSortMode SortMode() const { return m_sortMode; }
    void SetSortMode(ObjectSortMode mode);

    /// The sort order ("SortOrder") and tree mode ("ListAsTree") from a window's storage, a value that cannot be read
    /// passed over; and back.
    void ReadState(const TFormStorage& storage);
    void WriteState(TFormStorage& storage) const;

    /// Reads the names again when `force` or when they have expired.
    void Fill(bool force = false);
    /// The objects of the selected nodes, or of the focused one.
    QList<TExplorerObject> SelectedObjects() const;

    /// Decides which items are listed; all are without it.
    std::function<bool(const TExplorerObject&)> OnFilterObject;
    std::function<void()> OnBeforeFill;

private:
    void BuildMenu();

    TTreeList& m_list;
    QMenu& m_menu;
    TOraDatabase* m_database = nullptr;
    QList<ObjectKind> m_kinds;
    QList<ObjectKind> m_previousKinds;
    QSet<ObjectKind> m_hiddenKinds;
    QList<QAction*> m_ownItems;
    bool m_asTree = false;
    ObjectSortMode m_sortMode = ObjectSortMode::SchemaName;
};

} // namespace quillon
