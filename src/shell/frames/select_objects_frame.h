#pragma once

#include "server/object_key.h"

#include "controls/kit.h"
#include "controls/panels/dual_list.h"
#include "foundation/checked_handle.h"

#include <map>

namespace quillon {

class TOraCollectionBase;
class TOraCollectionItemBase;
class TOraDatabase;

struct TSelectedObject {
    QString Name;
    ObjectKind Kind;

    bool operator==(const TSelectedObject&) const = default;
};

/// Lets the user pick objects of a database, one kind at a time. The choices of all kinds are kept.
class TBaseSelectObjectsFrame : public TLocalizedFrame {
public:
    explicit TBaseSelectObjectsFrame(QWidget* parent = nullptr);

    /// Once after each change of the choices, however many objects it moved.
    Event<> OnChange;
    Event<const QString&, TTreeNode*> OnItemAdded;
    Event<const QString&, TTreeNode*> OnItemRemoved;
    /// For each row that a fill puts into either list.
    Event<TTreeNode&> OnNodeAdded;
    /// Leaves objects out, for a user of the frame that needs no subclass.
    std::function<bool(ObjectKind, TOraCollectionItemBase&)> OnAcceptObject;

    TOraDatabase* DatabaseItem() const { return m_database; }
    /// Forgets the choices. A database that is not connected is connected for as long as a fill takes.
    void SetDatabaseItem(TOraDatabase* database);
    /// Unknown at first, which lists nothing.
    ObjectKind GetObjectKind() const { return m_kind; }
    virtual void SetObjectKind(ObjectKind kind);
    /// With `force` the names are read again even when they are loaded.
    void FillLists(bool force);

    /// Of all kinds, in the order of choosing.
    QList<TSelectedObject> SelectedObjects() const;
    int SelectedCount() const { return int(m_chosen.size()); }
    bool FindSelected(const QString& name, ObjectKind kind) const { return m_ranks.contains({name, KindCode(kind)}); }
    /// With `qualified`, as SQL needs them.
    QStringList GetSelectedObjects(ObjectKind kind, bool qualified = false) const;
    /// Chooses just these of the kind, leaving out the names that are not on offer.
    void SetSelectedObjects(ObjectKind kind, const QStringList& names);
    void ClearSelection();

    CONTROL(TExtraDualList, dlObjects);

protected:
    virtual bool AcceptObject(ObjectKind kind, TOraCollectionItemBase& item);
    virtual void RefreshCollection(TOraCollectionBase& collection, bool onlyIfExpired);
    virtual QString GetListedName(const TOraCollectionItemBase& item) const;
    /// The names of the kind that is shown.
    virtual QStringList FillObjectNames(bool force);

private:
    QStringList ReadNames(bool force);
    void Record(const QString& name, ObjectKind kind);
    void Forget(const QString& name, ObjectKind kind);
    QString QualifiedNameOf(const TSelectedObject& object) const;

    Handle<TOraDatabase> m_database;
    ObjectKind m_kind = ObjectKind::Unknown;
    /// The choices by their rank in the order of choosing, and the reverse.
    std::map<qint64, TSelectedObject> m_chosen;
    QHash<std::pair<QString, int>, qint64> m_ranks;
    /// The objects that the lists have offered, by their captions, which are never split.
    QHash<std::pair<QString, int>, TObjectKey> m_listed;
    qint64 m_nextRank = 0;
};

using TOraSelectObjectsFrame = TBaseSelectObjectsFrame;

} // namespace quillon
