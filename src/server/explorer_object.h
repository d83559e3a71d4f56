#pragma once

#include "metadata/database/tunnel_options.h"
#include "server/object_key.h"

#include <QMetaType>
#include <QPointer>
#include <QSharedDataPointer>
#include <QWidget>

#include <typeinfo>

namespace quillon {

class TOraCollectionBase;

/// What few of the explorer's nodes hold, apart from the descriptors of the many others.
struct TExplorerObjectExtras {
    static constexpr int LocalStorage = -1;

    // A host.
    TDBConnectionType ConnectionType = TDBConnectionType::dbctDirect;
    int Port = 0;

    // A favourite query.
    QString SQL;
    int StorageID = LocalStorage; ///< its row in the database's table; 0 until it has one

    /// A place to mark in the object's text, counted from 1; 0 for none.
    int MarkLine = 0;
    int MarkColumn = 0;
    /// An entry of the window list.
    QPointer<QWidget> Window;
};

/// What an explorer node stands for: the key of an object, or a host, a script or a favourite query, with what the
/// node shows of it. It is also what the explorer hands to the editors, which keep only its key.
class TExplorerObject : public TObjectKey {
public:
    static constexpr int LocalStorage = TExplorerObjectExtras::LocalStorage;
    static constexpr unsigned PartitionedTable = 8;
    static constexpr unsigned ObjectTable = 16;
    static constexpr unsigned NestedTable = 32;

    TExplorerObject() = default;
    TExplorerObject(const TObjectKey& key) : TObjectKey(key) {}
    TExplorerObject(TObjectKey&& key) : TObjectKey(std::move(key)) {}
    TExplorerObject(TOraDatabase* database, ObjectKind kind, QString name = {}, QString owner = {})
        : TObjectKey(database, kind, std::move(name), std::move(owner))
    {
    }
    static TExplorerObject CreateFromItem(const TOraCollectionItemBase& item);
    static TExplorerObject CreateForHost(const QString& host, TDBConnectionType connectionType, int port = 0);

    const TObjectKey& Key() const { return *this; }

    QString DisplayName; ///< where the node shows another text than the name

    bool IsValid = true;
    bool IsEnabled = true;
    unsigned TableFlags = 0; ///< a TableStructure, plus the flags above
    /// For the explorer's own use.
    int State = 0;

    /// What only hosts, favourite queries, marks and the window list hold: the defaults for any other object.
    const TExplorerObjectExtras& Extras() const;
    /// This descriptor's own, made at the first change.
    TExplorerObjectExtras& EditExtras();

private:
    struct TSharedExtras : QSharedData, TExplorerObjectExtras {};
    /// Null for the many objects that hold none, so that their descriptors stay small and copy no more.
    QSharedDataPointer<TSharedExtras> m_extras;
};

using TOraExplorerObject = TExplorerObject;

/// Makes the descriptors of many items, such as those of a collection. What an item's class tells, which takes casts
/// to find, is worked out again only when the class differs from the last item's.
class TExplorerObjectMaker {
public:
    TObjectKey KeyOf(const TOraCollectionItemBase& item);
    TExplorerObject Make(const TOraCollectionItemBase& item);

private:
    enum class Detail { None, Table, Trigger, ListedTrigger };
    struct TClass {
        const std::type_info* Type = nullptr;
        KindSource Source = KindSource::Nothing;
        Detail Details = Detail::None;
        bool IsListedSubObject = false;
    };

    const TClass& ClassOf(const TOraCollectionItemBase& item);
    ObjectKind KindOf(const TOraCollectionItemBase& item, const TClass& itemClass) const;

    /// The key of an item without its name and owner, from the database, kind and parent that the items of its
    /// collection share.
    TObjectKey SharedKeyOf(const TOraCollectionItemBase& item, const TClass& itemClass);

    TClass m_class;
    /// The items of a sub-collection share their parent.
    TClass m_parentClass;
    /// Of the items of the collection that was last asked about, whose kind their collection tells.
    const TOraCollectionBase* m_collection = nullptr;
    TObjectKey m_sharedKey;
};

} // namespace quillon

Q_DECLARE_METATYPE(quillon::TExplorerObject)
