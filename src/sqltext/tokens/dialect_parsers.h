#pragma once

// The recogniser of each dialect: its tokenizer, its further clause words and its word sequences.

#include "sqltext/tokens/simple_parser.h"

namespace quillon {

/// What is not SQL comes whole, so that a quote in it opens nothing: an SQL*Plus command line as a line comment, and
/// Java source and wrapped text as a string.
class TSimpleOraSQlParser : public TSimpleSqlParser {
public:
    TSimpleOraSQlParser();

protected:
    void ClassifyToken(TBigToken& token) override;

private:
    bool ReadCommandLine(TBigToken& token);
    bool ReadForeignText(TBigToken& token);

    bool m_atStatementStart = true;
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
