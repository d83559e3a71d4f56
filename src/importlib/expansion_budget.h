#pragma once

#include "foundation/localized_text.h"
#include "importlib/import_messages.h"

namespace quillon {

/// Bounds what compression, repeat counts and spans may make of a file, so that a few hostile bytes cannot take all the
/// memory or time.
class TExpansionBudget {
public:
    /// What one cell costs, in bytes.
    static constexpr qint64 CellCost = 40;

    TExpansionBudget(qint64 sourceSize, int factor) : m_left(Allowance + sourceSize * factor) {}

    void Spend(qint64 bytes)
    {
        m_left -= bytes;
        if (m_left < 0)
            throw EDamagedSource(Tr("The content is too large for a file of this size"));
    }

private:
    static constexpr qint64 Allowance = 64 << 20;

    qint64 m_left;
};

} // namespace quillon
