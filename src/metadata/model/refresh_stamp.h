/*
 * Remembers a moment on the steady clock, so that changes of the system time cannot make a reading
 * look newer or older.
 */
#pragma once

#include <chrono>

namespace quillon {

inline constexpr std::chrono::milliseconds DefaultRefreshInterval{900};

/// When something was last read from the server.
class TRefreshStamp {
public:
    void Set(bool refreshed) { m_time = refreshed ? Clock::now() : Never; }
    bool IsSet() const { return m_time != Never; }
    // IsSet comes first because subtracting time_point::min() from the current time would
    // overflow.
    bool IsWithin(std::chrono::milliseconds interval) const { return IsSet() && Clock::now() - m_time < interval; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::time_point Never = Clock::time_point::min();

    Clock::time_point m_time = Never;
};

} // namespace quillon
