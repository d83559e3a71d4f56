#pragma once

#include "sqltext/script/statement.h"
#include "sqltext/script/statement_classifier.h"
#include "sqltext/tokens/ora_tokenizer.h"
#include "sqltext/tokens/script_lines.h"

namespace quillon {

/// The command of SQL*Plus that a statement starting at the offset is, read as the scanner reads it; None for SQL.
ScriptCommand CommandAt(QStringView text, qsizetype offset);

/// Where a statement that starts at the offset ends when its first word is neither SQL nor a command of SQL*Plus, as
/// the scanner cuts it: just before its semicolon, or just after the last token of its line, which a literal may carry
/// over several. -1 for any other statement. After the opening bracket that a query may start with, a command's word
/// starts no command.
qsizetype FindOtherStatementEnd(QStringView text, qsizetype offset, bool afterBracket = false);

/// Finds the statements of an Oracle script that arrives in chunks. It keeps the text from the start of the statement
/// at hand, and takes a token only when no later chunk can change it, so the cuts never depend on the chunks.
class TOraStatementScanner {
public:
    TOraStatementScanner();

    /// The statements then share this text, of which the chunks are pieces, instead of a copy of theirs.
    void ShareScript(const QString& script) { m_script = script; }
    /// Takes the next chunk; an empty one is the end of the script.
    void Append(const QString& chunk);
    /// Nothing when another chunk is needed or the script has ended.
    std::optional<TBaseStatement> NextStatement();
    bool AtEnd() const { return m_atEnd; }
    /// The characters that are waiting for the next chunk.
    qsizetype PendingLength() const { return m_text.size() - m_tokenizer.SavePosition().Offset; }

private:
    /// What is known of the statement at hand.
    struct TOpenStatement {
        qsizetype Start = -1; ///< its offset in the text; negative before its first token
        qint64 Line = 0;
        bool AwaitsFirstWord = true;
        bool HoldsSql = false;
        /// A first word that is neither SQL nor a command, as a mistyped one is: it ends with its line.
        bool HoldsOther = false;
        qint64 LastLine = 0;         ///< the line on which the last token ends
        qint64 LastTokenEnd = 0;     ///< in the script
        std::vector<qint64> Hyphens; ///< in the script: those that continue a line
    };
    enum class Step { Taken, NeedsMore, Closes };

    bool IsSettled(qsizetype offset) const;
    /// Asked for every token, and so at hand where it is asked.
    bool InJavaSource() const
    {
        return m_classifier.Kind() == StatementKind::CreateJavaSource && !m_open.AwaitsFirstWord;
    }
    bool SkipJavaSource();
    bool IsInert(const TToken& token) const;
    bool IsInertState() const;
    static bool IsPlain(const TToken& token);
    Step TakeToken(const TToken& token);
    Step TakeFirstWord(const TToken& token);
    void TakeContinuations(const TToken& token);
    Step TakeCommand(const TToken& token, ScriptCommand command);
    Step TakeLonePeriod(const TToken& token);
    std::optional<TToken> PeekToken();
    bool IsTerminator(const TToken& token);
    std::optional<TBaseStatement> CloseStatement(qsizetype end);
    TBaseStatement MakeStatement(qsizetype start, qsizetype end, qint64 line);

    TOraSQLParserTokenizer m_tokenizer;
    TOraStatementClassifier m_classifier;
    TOpenStatement m_open;
    std::optional<TBaseStatement> m_closed;
    QString m_text;
    QString m_script;
    qint64 m_textBase = 0; ///< the characters of the script before the text
    bool m_hasLastChunk = false;
    bool m_atEnd = false;
};

} // namespace quillon
