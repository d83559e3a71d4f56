#pragma once

#include <QString>

namespace quillon {

/// How many records a frame has, and which page of them it shows.
struct TRecordCounts {
    static constexpr int Unknown = -1;

    /// "Fetched: 25/120".
    QString Text() const;
    int LastPageOffset() const;
    bool HasNextPage() const { return TotalCount < 0 ? FetchedCount > 0 : LimitOffset < TotalCount - LimitCount; }

    int FetchedCount = 0;
    int TotalCount = Unknown;
    bool LimitEnabled = false;
    int LimitCount = 0;
    int LimitOffset = 0;
};

} // namespace quillon
