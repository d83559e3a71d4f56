#pragma once

#include "sqltext/script/statement_kind.h"
#include "sqltext/tokens/script_lines.h"

#include <memory>
#include <mutex>
#include <vector>

namespace quillon {

/// One statement of a script. It does not change once the splitter has reported it, so any thread may read it.
struct TBaseStatement {
    QString ObjectName;
    StatementKind Kind = StatementKind::Unknown;
    /// A SQL*Plus command, which is one line, or none for SQL and PL/SQL.
    ScriptCommand Command = ScriptCommand::None;
    /// Ended by a line that holds only ".", which closes the statement without running it.
    bool EndedUnrun = false;
    qsizetype Index = 0;      ///< the number of statements before it
    qint64 StartPosition = 0; ///< 1-based, in characters
    qint64 EndPosition = 0; ///< that of its terminator; without one, that of its line end or the script's length plus 1
    qint64 Line = 1;        ///< 1-based
    /// The offsets in the text of the hyphens that end a line of a SQL statement and continue it on the next.
    std::vector<qsizetype> Continuations;

    /// From its first token up to, not including, its terminator. A statement that holds a text of its own gives it
    /// without a copy.
    QString Text() const
    {
        return m_offset == 0 && m_length == m_script.size() ? m_script : m_script.sliced(m_offset, m_length);
    }
    QStringView TextView() const { return QStringView(m_script).sliced(m_offset, m_length); }
    qsizetype Length() const { return m_length; }
    /// The text as the server is to get it: each line that a hyphen continues joined to the next, without the hyphen,
    /// the blanks after it and the line break.
    QString SqlText() const;
    /// Shares the script when it is at hand, so that the statements of a large text cost no copy of it.
    void SetText(const QString& script, qsizetype offset, qsizetype length);
    void SetText(const QString& text) { SetText(text, 0, text.size()); }
    void SetText(QString&& text)
    {
        m_offset = 0;
        m_length = text.size();
        m_script = std::move(text);
    }

    bool IsQuery() const { return Kind == StatementKind::Select || Kind == StatementKind::WithFunction; }
    bool IsCommand() const { return Command != ScriptCommand::None; }
    /// Neither a statement of a known kind nor a command.
    bool IsUnknown() const { return Kind == StatementKind::Unknown && !IsCommand(); }
    bool IsEmpty() const { return TextView().trimmed().isEmpty(); }

private:
    QString m_script;
    qsizetype m_offset = 0;
    qsizetype m_length = 0;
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
