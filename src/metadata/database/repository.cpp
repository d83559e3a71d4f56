/*
 * Keeps the registered databases in a list that owns them, and saves and loads the repository
 * under a named lock. Insertions and moves both end in Adopt, which ties a database to the
 * repository. The repository's constructor gives the list that link, so it is there before
 * anything is adopted.
 */
#include "metadata/database/repository.h"

#include "foundation/text.h"
#include "platform/named_lock.h"

namespace quillon {

TMetaDatabase& TMetaDatabases::Adopt(int index, std::unique_ptr<TMetaDatabase> database)
{
    database->m_repository = m_repository;
    database->ShareMemberList();
    // Positions out of range are clamped: in a list of three, 7 appends and -1 puts the database
    // first.
    return **m_items.insert(m_items.begin() + std::clamp(index, 0, Count()), std::move(database));
}

void TMetaDatabases::DeleteItem(int index)
{
    TMetaDatabase& database = GetItem(index);
    database.Disconnect();
    // It leaves the list before it is freed, since freeing its objects calls out.
    const auto place = m_items.begin() + IndexOfDatabase(&database);
    // The moved-from slot is null until the erase; the local owner frees the database on return.
    const std::unique_ptr<TMetaDatabase> owned = std::move(*place);
    m_items.erase(place);
}

void TMetaDatabases::MoveItem(int from, int to)
{
    // The target position counts after the removal: with A, B, C, moving 0 to 2 first leaves B, C
    // and then gives B, C, A.
    std::unique_ptr<TMetaDatabase> database = std::move(m_items.at(from));
    m_items.erase(m_items.begin() + from);
    Adopt(to, std::move(database));
}

void TMetaDatabases::Clear()
{
    // The list is already empty when the databases are freed, so code that their destructors reach
    // finds none of them.
    std::exchange(m_items, {}).clear();
}

int TMetaDatabases::IndexOfAlias(const QString& alias) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return SameText(*item->Alias, alias); });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

int TMetaDatabases::IndexOfDatabase(const TMetaDatabase* database) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [=](const auto& item) { return item.get() == database; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

int TMetaDatabases::ConnectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), std::mem_fn(&TMetaDatabase::IsConnected)));
}

TOraDatabase& TOraDatabases::Insert(int index, std::unique_ptr<TOraDatabase> database)
{
    return static_cast<TOraDatabase&>(Adopt(index, std::move(database)));
}

TOraDatabase* TOraDatabases::FindByAlias(const QString& alias) const
{
    const int index = IndexOfAlias(alias);
    return index < 0 ? nullptr : &GetItem(index);
}

TOraDatabase* TOraDatabases::FindRegisteredDatabase(const QString& name, const QString& host,
                                                    TDBConnectionType connectionType, const QString& alias) const
{
    for (TOraDatabase& database : *this) {
        // Name and alias must match exactly here; only the host ignores case.
        if (*database.Name == name && SameText(*database.Host, host) && database.ConnectionType() == connectionType
            && (alias.isEmpty() || *database.Alias == alias))
            return &database;
    }
    return nullptr;
}

TOraRepository::TOraRepository()
{
    Databases.m_repository = this;
}

TOraRepository::~TOraRepository()
{
    // The databases point back to this repository, so they are freed while it is still whole.
    Databases.Clear();
}

bool TOraRepository::Locked(const std::function<bool()>& work)
{
    TNamedLock lock("Quillon repository");
    // Without the lock the work is not run and the result is false.
    return Attempt([&] { lock.Acquire(); }) && work();
}

bool TOraRepository::Save()
{
    return Locked([this] { return TMetaRepository::Save(); });
}

bool TOraRepository::Load()
{
    return Locked([this] { return TMetaRepository::Load(); });
}

} // namespace quillon
