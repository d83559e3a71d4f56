#pragma once

#include "foundation/charsets.h"
#include "sqltext/script/statement.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>

class QIODevice;

namespace quillon {

class TBaseParserThread;

/// A script to read piece by piece.
struct TScriptSource {
    /// Answers about as many characters as asked for, and nothing at the end.
    std::function<QString(qsizetype count)> Read;
    /// Its characters, or an estimate, for a progress bar.
    qint64 Size = 0;
    /// The whole script when it is at hand, which the statements then share; null for a stream.
    QString Text{};

    static TScriptSource FromText(const QString& text);
    /// The device must allow seeking and outlive the source. The size is that of the bytes, halved for UTF-16.
    static TScriptSource FromStream(QIODevice& stream, TCharsetType charset);
};

/// Splits a script into statements. A parse runs on one thread; others may read the statements, wait for the end or
/// stop it meanwhile.
class TBaseParser {
public:
    virtual ~TBaseParser() = default;

    /// Called on the parsing thread for each statement as soon as it is found. Setting the flag ends the parse.
    std::function<void(const TStatementPtr& statement, bool& stop)> OnStatement;
    /// Off for a streamed run, which then holds only one statement and one chunk.
    bool KeepStatements = true;

    /// The thread, when given, gets the progress maximum and can stop the parse. Errors of the source pass on.
    void Parse(const TScriptSource& source, TBaseParserThread* thread = nullptr);
    void ParseText(const QString& text, TBaseParserThread* thread = nullptr);

    /// Forgets the statements and counts as unfinished. Call it before handing a parse to a thread, so that a run that
    /// starts first waits for it.
    void Reset();
    void Stop() { m_stopRequested = true; }
    /// False during a parse and after one that was stopped.
    bool Finished() const;
    bool WaitUntilFinished(std::chrono::milliseconds timeout) const;
    qint64 GetScriptSize() const { return m_scriptSize; }
    /// That of the last parse when it was at hand, else null.
    const QString& ScriptText() const { return m_scriptText; }

    const TBaseCompileSequence& Statements() const { return m_statements; }
    qsizetype GetStatementCount() const { return m_statements.Count(); }
    TStatementPtr GetStatement(qsizetype index) const { return m_statements.At(index); }
    /// Empty for an index out of range.
    QString GetStatementText(qsizetype index) const;
    bool HasQueryAfter(qsizetype index) const;
    bool HasExecutableAfter(qsizetype index) const;

protected:
    /// Reads the source to its end and reports each statement, unless IsStopped() says to give up.
    virtual void Split(const TScriptSource& source) = 0;
    void AddStatement(TBaseStatement statement);
    bool IsStopped() const { return m_endedByHandler || WasInterrupted(); }

private:
    bool WasInterrupted() const;
    void SetFinished(bool finished);

    TBaseCompileSequence m_statements;
    QString m_scriptText;
    TBaseParserThread* m_thread = nullptr;
    qsizetype m_reportedCount = 0;
    bool m_endedByHandler = false;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<qint64> m_scriptSize = 0;
    mutable std::mutex m_finishedMutex;
    mutable std::condition_variable m_finishedChanged;
    bool m_finished = true;
};

} // namespace quillon
