#pragma once

#include "sqltext/script/statement_kind.h"

#include <array>

namespace quillon {

/// Whether SQL statements or blocks start with the word.
bool IsSqlFirstWord(QStringView word);

/// Tells the kind of an Oracle statement and the name of its object from its first words.
class TOraStatementClassifier {
public:
    void Start(QStringView firstWord);
    bool NeedsClassification() const { return m_needsWords; }
    /// Takes the next token. Call it only while NeedsClassification().
    void AddWord(QStringView word);
    /// Makes do with the words so far.
    void Finish();

    StatementKind Kind() const { return m_kind; }
    const QString& Name() const { return m_name; }
    /// Whether the first word is one that SQL statements or blocks start with.
    bool StartsLikeSql() const { return m_startsLikeSql; }
    /// Whether semicolons are part of the statement, so that only a slash line ends it.
    bool IsBlock() const;

private:
    bool TakeModifier(QStringView word);
    void ClassifyStatement();
    void ClassifyDefinition();
    void RefineDefinition();
    void ClassifyBySubject();

    std::string_view m_firstWord;
    StatementKind m_kind = StatementKind::Unknown;
    QString m_name;
    /// The words after the first. Their buffers serve statement after statement.
    std::array<QString, 4> m_words;
    size_t m_wordCount = 0;
    size_t m_wordsWanted = 0;
    bool m_needsWords = false;
    bool m_startsLikeSql = false;
    bool m_orReplace = false;
    bool m_hasOtherModifier = false;
};

} // namespace quillon
