#pragma once

#include "sqltext/script/statement_kind.h"

#include <memory>
#include <mutex>
#include <vector>

namespace quillon {

/// One statement of a script. It does not change once the splitter has reported it, so any thread may read it.
struct TBaseStatement {
    QString Text; ///< from its first token up to, not including, its terminator
    QString ObjectName;
    StatementKind Kind = StatementKind::Unknown;
    qsizetype Index = 0;      ///< the number of statements before it
    qint64 StartPosition = 0; ///< 1-based, in characters
    qint64 EndPosition = 0;   ///< that of its terminator; without one, the script's length plus 1
    qint64 Line = 0;          ///< 1-based

    bool IsQuery() const { return Kind == StatementKind::Select || Kind == StatementKind::WithFunction; }
    bool IsUnknown() const { return Kind == StatementKind::Unknown; }
    bool IsEmpty() const { return QStringView(Text).trimmed().isEmpty(); }
};

/// Keeps a statement alive after its splitter has gone on to another text.
using TStatementPtr = std::shared_ptr<const TBaseStatement>;
using TStatementList = std::vector<TStatementPtr>;

/// The statements of a script, which one thread adds while others read them.
class TBaseCompileSequence {
public:
    void Add(TStatementPtr statement);
    void Clear();

    qsizetype Count() const;
    /// Null for an index out of range.
    TStatementPtr At(qsizetype index) const;
    TStatementList Snapshot() const;

private:
    mutable std::mutex m_mutex;
    TStatementList m_statements;
};

} // namespace quillon
