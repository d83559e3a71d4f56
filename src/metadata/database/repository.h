#pragma once

#include "foundation/storing.h"
#include "metadata/database/database.h"

namespace quillon {

/// The registered databases of a repository, in their stored order. A database keeps its address until it is deleted.
class TMetaDatabases : public TCollectionBase {
public:
    int Count() const final { return static_cast<int>(m_items.size()); }
    TMetaDatabase& GetItem(int index) const { return *m_items.at(index); }
    TSettingsGroup& StoredItem(int index) const final { return GetItem(index); }

    /// Disconnects the database and removes its registration.
    void DeleteItem(int index);
    void MoveItem(int from, int to);
    void Clear() final;

    /// Aliases are compared without regard to case; -1 or null when there is none.
    int IndexOfAlias(const QString& alias) const;
    int IndexOfDatabase(const TMetaDatabase* database) const;
    int ConnectedCount() const;
    bool AnyConnected() const { return ConnectedCount() > 0; }

protected:
    TMetaDatabase& Adopt(int index, std::unique_ptr<TMetaDatabase> database);

    TMetaRepository* m_repository = nullptr;
    std::vector<std::unique_ptr<TMetaDatabase>> m_items;
};

class TOraDatabases : public TMetaDatabases {
public:
    /// Walks the list as Oracle databases.
    struct TIterator {
        TOraDatabase& operator*() const { return List->GetItem(Index); }
        void operator++() { ++Index; }
        bool operator==(const TIterator&) const = default;

        const TOraDatabases* List;
        int Index;
    };

    TOraDatabase& GetItem(int index) const { return static_cast<TOraDatabase&>(TMetaDatabases::GetItem(index)); }
    TOraDatabase& operator[](int index) const { return GetItem(index); }
    TIterator begin() const { return {this, 0}; }
    TIterator end() const { return {this, Count()}; }

    TOraDatabase& Add() final { return Insert(Count()); }
    TOraDatabase& Insert(int index, std::unique_ptr<TOraDatabase> database = std::make_unique<TOraDatabase>());

    TOraDatabase* FindByAlias(const QString& alias) const;
    /// The first registration of a name, group and way of connecting; with that alias too, when one is given.
    TOraDatabase* FindRegisteredDatabase(const QString& name, const QString& host, TDBConnectionType connectionType,
                                         const QString& alias = {}) const;

private:
    friend class TOraRepository;
};

/// Holds registered databases, and tells of the changes that are applied to them.
class TMetaRepository : public TUniStoringPersistent, public TTrackable {
public:
    /// A handler vetoes by clearing `allowed`; the apply then ends as if the user had cancelled it.
    Event<TMetaObject&, bool& /*allowed*/> OnBeforeApply;
    Event<TMetaObject&, const std::exception&> OnApplyError;
    /// With the script that ran, passwords and all.
    Event<TMetaObject&, const QString& /*script*/> OnAfterApply;
};

/// The registered Oracle databases, stored as "Databases\Item0" ... under the repository's key.
class TOraRepository : public TMetaRepository {
public:
    TOraRepository();
    ~TOraRepository() override;

    SubGroup<TOraDatabases> Databases{this, "Databases"};

    /// Both hold a lock that the other instances of the program take too. Loading replaces all database objects.
    bool Save() override;
    bool Load() override;

private:
    bool Locked(const std::function<bool()>& work);
};

} // namespace quillon
