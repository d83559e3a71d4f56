#pragma once

#include "foundation/errors.h"

#include <memory>

namespace quillon {

/// The base of objects that may be freed under their users, who therefore hold a Handle. It costs an
/// allocation only once a handle is taken. An object and its handles belong to one thread at a time.
class TTrackable {
public:
    TTrackable() = default;
    // A copy is another object: handles stay with the first.
    TTrackable(const TTrackable&) {}
    TTrackable& operator=(const TTrackable&) { return *this; }

    /// Expires when the object is freed.
    std::weak_ptr<void> Lifetime() const
    {
        if (!m_lifetime)
            m_lifetime = std::make_shared<char>();
        return m_lifetime;
    }

protected:
    ~TTrackable() = default;

    /// Empties all handles now, for a destructor that calls out before the object is gone.
    void ExpireHandles() { m_lifetime.reset(); }

private:
    mutable std::shared_ptr<void> m_lifetime;
};

/// A pointer to a TTrackable that becomes null when the object is freed, and throws instead of reaching freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : m_object(object), m_lifetime(object ? object->Lifetime() : std::weak_ptr<void>()) {}

    T* Get() const { return m_lifetime.expired() ? nullptr : m_object; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }

    T& operator*() const
    {
        if (T* object = Get())
            return *object;
        throw EError("The object no longer exists.");
    }

private:
    T* m_object = nullptr;
    std::weak_ptr<void> m_lifetime;
};

} // namespace quillon
