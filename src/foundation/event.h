#pragma once

#include "foundation/checked_handle.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

/// A notification with any number of handlers, called in order on the raising thread. Unlike a Qt signal it needs no
/// QObject, and an exception of a handler reaches whoever raised it, so a handler can refuse an operation. Handlers may
/// subscribe, unsubscribe or free the event while it is being raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    /// Subscribes for as long as the event lives.
    void Subscribe(Handler handler)
    {
        Add(
            nullptr, [] { return true; }, std::move(handler));
    }

    /// Subscribes until the owner is freed or unsubscribes.
    template <class Owner>
    void Subscribe(const Owner* owner, Handler handler)
    {
        using Guard = std::conditional_t<std::is_base_of_v<QObject, Owner>, QPointer<const Owner>, Handle<const Owner>>;
        Add(
            owner, [guard = Guard(owner)] { return guard != nullptr; }, std::move(handler));
    }

    void Unsubscribe(const void* owner)
    {
        Remove([owner](const TEntry& entry) { return entry.Owner == owner; });
    }

    void Clear()
    {
        Remove([](const TEntry&) { return true; });
    }

    void operator()(Args... args) const
    {
        for (const auto& entry : std::vector(m_entries)) {
            if (!entry->Removed && entry->IsAlive())
                entry->Call(args...);
        }
    }

private:
    struct TEntry {
        const void* Owner;
        std::function<bool()> IsAlive;
        Handler Call;
        bool Removed = false;
    };

    void Add(const void* owner, std::function<bool()> isAlive, Handler handler)
    {
        Remove([](const TEntry& entry) { return !entry.IsAlive(); });
        m_entries.push_back(std::make_shared<TEntry>(TEntry{owner, std::move(isAlive), std::move(handler)}));
    }

    void Remove(const auto& matches)
    {
        std::erase_if(m_entries, [&](const auto& entry) { return entry->Removed = matches(*entry); });
    }

    std::vector<std::shared_ptr<TEntry>> m_entries;
};

} // namespace quillon
