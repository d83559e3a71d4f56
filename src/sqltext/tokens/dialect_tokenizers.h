#pragma once

// The tokenizers of the dialects other than Oracle, which their formatters read with.

#include "sqltext/tokens/tokenizer.h"

namespace quillon {

class TMySQLTokenizer : public TTokenizer {
public:
    TMySQLTokenizer();

protected:
    QuoteInWord QuoteInWordAt(qsizetype) const override { return QuoteInWord::EndsWord; }
};

/// Operators are runs of operator characters; "::", %TYPE, %ROWTYPE and a dollar-quoted text are one token each.
class TPgSQLTokenizer : public TTokenizer {
public:
    TPgSQLTokenizer();

    bool DollarQuoting = true;

protected:
    QuoteInWord QuoteInWordAt(qsizetype offset) const override;
    std::optional<TSpecialString> ScanSpecialToken(qsizetype start) const override;
    qsizetype FindOperatorEnd(qsizetype start, qsizetype end) const override;

private:
    qsizetype FindNameEnd(qsizetype offset) const;
};

class TIBTokenizer : public TTokenizer {
public:
    TIBTokenizer();
};

/// With ":", "#" and "$" as word characters.
class TIBTokenizerEx : public TIBTokenizer {
public:
    TIBTokenizerEx();
};

class TMSSQLTokenizer : public TTokenizer {
public:
    TMSSQLTokenizer();

protected:
    QuoteInWord QuoteInWordAt(qsizetype offset) const override;
};

/// With ":", "#" and "$" as word characters.
class TMSSQLTokenizerEx : public TMSSQLTokenizer {
public:
    TMSSQLTokenizerEx();
};

class TDB2Tokenizer : public TTokenizer {
public:
    TDB2Tokenizer();
};

} // namespace quillon
