#pragma once

#include "sqltext/script/statement.h"
#include "sqltext/script/statement_classifier.h"
#include "sqltext/tokens/ora_tokenizer.h"
#include "sqltext/tokens/script_lines.h"

namespace quillon {

/// Finds the statements of an Oracle script that arrives in chunks. It keeps the text from the start of the statement
/// at hand, and takes a token only when no later chunk can change it, so the cuts never depend on the chunks.
class TOraStatementScanner {
public:
    TOraStatementScanner();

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
        bool HasLeadIn = false; ///< commands or a fragment stand before the SQL that decides how it ends
        bool HoldsSql = false;
        bool HoldsOther = false; ///< a first word that is neither SQL nor a command, as a mistyped one is
        bool AfterSet = false;
        qint64 CommandLine = 0; ///< the line of the SQL*Plus command being read, if any
    };

    bool IsSettled(qsizetype offset) const;
    bool SkipJavaSource();
    bool TakeToken(const TToken& token);
    bool TakeFirstWord(const TToken& token);
    bool SkipFreeText(ScriptCommand command);
    bool IsTerminator(const TToken& token);
    std::optional<TBaseStatement> CloseStatement(qsizetype end);

    TOraSQLParserTokenizer m_tokenizer;
    TOraStatementClassifier m_classifier;
    TOpenStatement m_open;
    QString m_text;
    qint64 m_textBase = 0; ///< the characters of the script before the text
    bool m_hasLastChunk = false;
    bool m_atEnd = false;
};

} // namespace quillon
