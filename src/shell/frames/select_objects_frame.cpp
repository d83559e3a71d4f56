/*
 * Keeps the objects chosen from a database while its lists show one kind at a time. Choices live
 * in two maps that mirror each other, one by rank and one by caption and kind, and `Record` and
 * `Forget` change both together. Moves by the user arrive through the signals of the dual list,
 * whereas changes by code go to the maps first and then to the list with its signals blocked. A
 * new kind refills the lists from the maps, and a new database empties both maps first.
 */
#include "shell/frames/select_objects_frame.h"

#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "server/server.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSet>

namespace quillon {

TBaseSelectObjectsFrame::TBaseSelectObjectsFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Flush{dlObjects});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dlObjects->SetLeftCaption("Available");
    dlObjects->SetRightCaption("Selected");

    // The maps are updated before the event goes out, so a handler already finds the new choice in
    // `SelectedObjects`.
    When(dlObjects, &TExtraDualList::ItemAdded, [this](const QString& caption, TTreeNode* node) {
        Record(caption, m_kind);
        OnItemAdded(caption, node);
    });
    When(dlObjects, &TExtraDualList::ItemRemoved, [this](const QString& caption, TTreeNode* node) {
        Forget(caption, m_kind);
        OnItemRemoved(caption, node);
    });
    When(dlObjects, &TExtraDualList::Changed, [this] { OnChange(); });
}

void TBaseSelectObjectsFrame::SetDatabaseItem(TOraDatabase* database)
{
    if (database == m_database)
        return;
    m_database = database;
    ClearSelection();
    FillLists(true);
}

void TBaseSelectObjectsFrame::SetObjectKind(ObjectKind kind)
{
    if (std::exchange(m_kind, kind) != kind)
        FillLists(true);
}

// The lists

void TBaseSelectObjectsFrame::FillLists(bool force)
{
    dlObjects->Clear();
    // Reading may connect and throw. The lists are empty by then, so rows of the former kind don't
    // remain under the new one.
    const QStringList names = ReadNames(force);
    {
        const TUpdateLock lock(*dlObjects);
        // The index counts through both lists. If B is chosen out of A, B and C, the available
        // rows get 0 and 2, and B gets 1.
        for (int index = 0; const QString& name : names) {
            TTreeNode* node = FindSelected(name, m_kind) ? dlObjects->AddSelectedItem(name, m_kind, index)
                                                         : dlObjects->AddAvailableItem(name, m_kind, index);
            if (node)
                OnNodeAdded(*node);
            ++index;
        }
    }
    for (TTreeList* list : {&dlObjects->Available(), &dlObjects->Selected()})
        list->SetFocusedNode(list->Node(0));
}

QStringList TBaseSelectObjectsFrame::ReadNames(bool force)
{
    if (!m_database || m_kind == ObjectKind::Unknown || m_kind == ObjectKind::None)
        return {};
    const bool connects = !IsTopCollectionKind(m_kind) && !m_database->IsConnected();
    if (connects)
        m_database->ConnectOrThrow();
    // Made after the connection, so it does not run if connecting throws, but does if the fill
    // throws. A database that was connected beforehand stays so.
    const auto disconnect = qScopeGuard([&] {
        if (connects && m_database)
            m_database->Disconnect();
    });
    const TBusyCursor busy(true);
    return FillObjectNames(force);
}

QStringList TBaseSelectObjectsFrame::FillObjectNames(bool force)
{
    QStringList names;
    if (IsTopCollectionKind(m_kind)) {
        for (const TOraDatabase* database :
             FillDatabaseList({.OnlyConnected = m_kind == ObjectKind::ConnectedDatabase}))
            names += FormatDatabaseCaption(database);
    } else if (auto* collection = Server().GetKindCollection(ObjectKindToCollectionKind(m_kind), m_database)) {
        RefreshCollection(*collection, !force);
        for (TOraCollectionItemBase& item : *collection) {
            if (AcceptObject(m_kind, item)) {
                names += GetListedName(item);
                // The key is kept because a caption can't be split back into its parts;
                // `QualifiedNameOf` looks it up. A later fill replaces the entry of the same
                // caption and kind.
                m_listed.insert({names.last(), KindCode(m_kind)}, TObjectKey::Of(item));
            }
        }
    }
    return names;
}

bool TBaseSelectObjectsFrame::AcceptObject(ObjectKind kind, TOraCollectionItemBase& item)
{
    return !OnAcceptObject || OnAcceptObject(kind, item);
}

void TBaseSelectObjectsFrame::RefreshCollection(TOraCollectionBase& collection, bool onlyIfExpired)
{
    if (onlyIfExpired)
        collection.RefreshNamesIfExpired();
    else
        collection.RefreshNames();
}

QString TBaseSelectObjectsFrame::GetListedName(const TOraCollectionItemBase& item) const
{
    return Server().GetObjectCaption(item);
}

// The choices

void TBaseSelectObjectsFrame::Record(const QString& name, ObjectKind kind)
{
    // A second rank for the same object would leave its first entry in `m_chosen`, where `Forget`
    // could no longer reach it.
    if (FindSelected(name, kind))
        return;
    m_ranks.insert({name, KindCode(kind)}, ++m_nextRank);
    m_chosen.emplace(m_nextRank, TSelectedObject{name, kind});
}

void TBaseSelectObjectsFrame::Forget(const QString& name, ObjectKind kind)
{
    // `take` gives 0 for a name that is not chosen. Ranks start at 1, so nothing is erased then.
    m_chosen.erase(m_ranks.take({name, KindCode(kind)}));
}

QList<TSelectedObject> TBaseSelectObjectsFrame::SelectedObjects() const
{
    QList<TSelectedObject> objects;
    for (const auto& [rank, object] : m_chosen)
        objects += object;
    return objects;
}

QString TBaseSelectObjectsFrame::QualifiedNameOf(const TSelectedObject& object) const
{
    const auto listed = m_listed.constFind({object.Name, KindCode(object.Kind)});
    return listed == m_listed.cend() ? QuoteQualifiedName(object.Name) : listed->GetQualifiedName();
}

QStringList TBaseSelectObjectsFrame::GetSelectedObjects(ObjectKind kind, bool qualified) const
{
    QStringList names;
    for (const auto& [rank, object] : m_chosen) {
        if (object.Kind == kind)
            names += qualified ? QualifiedNameOf(object) : object.Name;
    }
    return names;
}

void TBaseSelectObjectsFrame::SetSelectedObjects(ObjectKind kind, const QStringList& names)
{
    QStringList offered;
    if (kind == m_kind) {
        offered = dlObjects->AvailableCaptions() + dlObjects->SelectedCaptions();
    } else if (!names.isEmpty()) {
        // Borrows the other kind just for the reading, and puts the shown one back even if that
        // throws. The visible lists aren't touched.
        const QScopedValueRollback shown(m_kind, kind);
        offered = ReadNames(true);
    }
    const QSet<QString> known(offered.begin(), offered.end());
    // Nothing is forgotten until the names have been read, so a failed connection leaves the
    // choices as they were. The new ones get fresh ranks, behind those of other kinds: if A and B
    // had 1 and 2, choosing C and A gives them 3 and 4.
    for (const QString& name : GetSelectedObjects(kind))
        Forget(name, kind);
    for (const QString& name : names) {
        if (known.contains(name))
            Record(name, kind);
    }
    if (kind == m_kind) {
        // The maps are already right. With signals on, the list would report these moves as the
        // user's and raise `OnChange` once more.
        const QSignalBlocker recorded(dlObjects);
        dlObjects->SetSelectedCaptions(GetSelectedObjects(kind));
    }
    OnChange();
}

void TBaseSelectObjectsFrame::ClearSelection()
{
    m_chosen.clear();
    m_ranks.clear();
    {
        const QSignalBlocker forgotten(dlObjects);
        dlObjects->DeselectAll();
    }
    OnChange();
}

} // namespace quillon
