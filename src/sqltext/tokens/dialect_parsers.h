#pragma once

// The recogniser of each dialect: its tokenizer, its further clause words and its word sequences.

#include "sqltext/script/statement_classifier.h"
#include "sqltext/tokens/simple_parser.h"

namespace quillon {

/// What is not SQL comes whole, so that a quote in it opens nothing: an SQL*Plus command line, and the line of a
/// statement whose first word neither SQL nor SQL*Plus knows, as a comment, and Java source and wrapped text as a
/// string. It tells where statements start as the splitter does, so that a block's semicolons end none.
class TSimpleOraSQlParser : public TSimpleSqlParser {
public:
    TSimpleOraSQlParser();

protected:
    void ClassifyToken(TBigToken& token) override;

private:
    bool ReadCommandLine(TBigToken& token);
    bool ReadOtherLine(TBigToken& token);
    bool ReadForeignText(TBigToken& token);
    void FollowStatement(const TBigToken& token, QStringView word);

    TOraStatementClassifier m_statement;
    bool m_atStatementStart = true;
    bool m_awaitsFirstWord = false; ///< after the opening bracket that a query may start with
    bool m_inCreate = false;
};

class TSimpleMSSQLParser : public TSimpleSqlParser {
public:
    TSimpleMSSQLParser();
};

class TSimpleMySQLParser : public TSimpleSqlParser {
public:
    TSimpleMySQLParser();
};

class TSimpleIBParser : public TSimpleSqlParser {
public:
    TSimpleIBParser();
};

class TSimplePgSQlParser : public TSimpleSqlParser {
public:
    TSimplePgSQlParser();

    void SetDollarQuoting(bool value);

protected:
    void ReadName() override;
};

class TSimpleDB2SQLParser : public TSimpleSqlParser {
public:
    TSimpleDB2SQLParser();
};

} // namespace quillon
