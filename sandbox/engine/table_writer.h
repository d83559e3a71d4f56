#pragma once

#include "sandbox/engine/session.h"

namespace quillon::sandbox {

struct TRelation;

/// The changes of one statement to one table. Values are fitted to their columns as they are written; the keys are
/// checked at the end, so that a statement may pass through states that break them.
class TTableWriter {
public:
    /// The values that a statement gives for some of the columns.
    using TAssignments = std::vector<std::pair<std::size_t, TTypedValue>>;

    struct TChange {
        std::int64_t Row;
        std::optional<TRow> Before;
        std::optional<TRow> After;
    };

    TTableWriter(TSession& session, TTablePointer table);

    void Insert(TAssignments values);
    /// The rows of a query; gives their number.
    std::int64_t InsertAll(const TRelation& query, TRow parameters, const std::vector<std::size_t>& columns);
    void Update(std::int64_t row, TAssignments values);
    void Delete(std::int64_t row);
    /// Throws if a key is broken; follows ON DELETE.
    void Finish();

    TTypedValue DefaultOf(std::size_t column);
    /// Whether a row that is in the table keeps a constraint.
    bool Satisfies(const TConstraint& constraint, std::int64_t row, const TRow& values);

    const TTablePointer Table;
    std::vector<TChange> Changes;

private:
    void Assign(TRow& row, std::size_t column, TTypedValue value);
    void Complete(TRow& row, Ora nullError);
    void ProtectChildren(const TChange& change, const TTablePointer& child, const TConstraint& key);

    TSession& m_session;
};

/// The numbers of all rows that the session sees.
std::vector<std::int64_t> AllRows(TSession& session, const TTable& table);

} // namespace quillon::sandbox
