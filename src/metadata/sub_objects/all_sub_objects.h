#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// An entry of a database-wide list of indexes or triggers. It stands for the real item, which its table, view or
/// cluster holds: edit that one. The entry answers with that item's definition, and can be dropped and compiled.
class TOraAllSubObject : public TOraCollectionItemBase {
public:
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<QString> ParentName{this, Reported("TABLE_NAME")};
    Property<QString> ParentOwner{this, Reported("TABLE_OWNER")};

    /// Null when it is gone. A list of the holder's that lacks it is read once more.
    TOraCollectionItemBase* FindSubObjectItem();
    /// The table, view or cluster; null when it is gone.
    TOraCollectionItemBase* FindHolder();

    QString GetCreateDDL() override;
    QString GetDropDDL() override;

protected:
    virtual CollectionKind GetHolderKind() const = 0;
};

class TOraAllSubObjects : public TOraCollection<TOraAllSubObject> {
public:
    using TOraCollection::TOraCollection;

    /// For a holder that was renamed.
    void ReplaceParent(const QString& oldName, const QString& oldOwner, const QString& newName,
                       const QString& newOwner);
    /// With `dropped`, the holder's own list is read again at its next use.
    void DeleteItem(int index, bool dropped = false) override;
};

} // namespace quillon
