/*
 * Declares a database link and the collection that loads it. The properties with a column name are
 * filled from the list's query, and the collection's IteratorFetch() adds the connection kind that
 * no column gives.
 */
#pragma once

#include "metadata/core/collection.h"

namespace quillon {

enum class LinkConnectKind { CurrentUser = 0, ConnectedUser = 1, FixedUser = 2 };

/// A database link. Its values come with the list, but for the passwords, which the server never tells.
class TOraDatabaseLink : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.Caption = "DATABASE LINK", .Collection = CollectionKind::DatabaseLinks};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<bool> Shared{this};
    Property<bool> Public{this, "OWNER=PUBLIC"};
    // Derived from User on loading. It decides whether GetConnectClause() uses User and Password
    // at all.
    Property<LinkConnectKind> ConnectKind{this};
    Property<QString> AuthUser{this};
    Property<QString> AuthPassword{this};
    Property<QString> User{this, "USERNAME"};
    Property<QString> Password{this};
    Property<QString> Host{this, "HOST"};

    QString GetConnectClause() const;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    // Takes the property rather than its text, because the quoting depends on whether the name was
    // changed.
    QString UserText(const Property<QString>& name) const;
};

class TOraDatabaseLinks : public TOraCollection<TOraDatabaseLink> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

} // namespace quillon
