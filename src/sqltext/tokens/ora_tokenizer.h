#pragma once

#include "sqltext/tokens/tokenizer.h"

namespace quillon {

/// The tokenizer of Oracle SQL and PL/SQL. N'...' and q'[...]' literals are one token, and comments do not nest. A
/// dotted name or a decimal number is several tokens, and a bind variable two.
class TOraTokenizer : public TTokenizer {
public:
    explicit TOraTokenizer(bool skipComments = false, bool abortAtEnd = false);

    bool IsIdentifierChar(QChar character) const override;

protected:
    QuoteInWord QuoteInWordAt(qsizetype offset) const override;
    std::optional<TSpecialString> ScanSpecialToken(qsizetype start) const override;
    qsizetype LiteralPrefixLength(qsizetype quote) const override;

private:
    bool StartsWord(qsizetype offset) const;
};

/// The Oracle tokenizer with ":" as a word character, so that a bind variable is one token.
class TOraTokenizerEx : public TOraTokenizer {
public:
    explicit TOraTokenizerEx(bool skipComments = false, bool abortAtEnd = false);
};

/// The statement splitter's tokenizer. Only ( ) , / and ; are operators, so a dotted name is one word.
class TOraSQLParserTokenizer final : public TOraTokenizer {
public:
    TOraSQLParserTokenizer();

protected:
    qsizetype FindOperatorEnd(qsizetype start, qsizetype end) const override;
};

/// The text with a line end after it when it ends in a "--" comment, which would swallow whatever is appended.
QString CloseLineComment(const QString& text);

} // namespace quillon
