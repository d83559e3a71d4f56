// Splits and formats any text. The statements must not depend on the chunks, and formatting must keep the tokens.

#include "sqltext/format/sql_format.h"
#include "sqltext/script/ora_parser.h"
#include "sqltext/script/statement_scanner.h"
#include "sqltext/select_parser.h"
#include "sqltext/tokens/ora_tokenizer.h"

#include <QRegularExpression>

using namespace quillon;

namespace {

void Require(bool condition, const char* claim)
{
    if (!condition)
        qFatal("Not true: %s", claim);
}

auto Split(const QString& script, qsizetype chunkSize)
{
    std::vector<std::tuple<QString, QString, StatementKind, qint64, qint64, qint64>> statements;
    TOraParser parser;
    parser.ChunkSize = chunkSize;
    parser.OnStatement = [&](const TStatementPtr& s, bool&) {
        statements.emplace_back(s->Text(), s->ObjectName, s->Kind, s->StartPosition, s->EndPosition, s->Line);
    };
    parser.ParseText(script);
    return statements;
}

QString Upper(QString text)
{
    for (QChar& character : text)
        character = character.toUpper();
    return text;
}

QString WithoutSpaces(QString text)
{
    text.removeIf([](QChar character) { return character <= u' '; });
    return Upper(text);
}

QStringList Tokens(const QString& text)
{
    QStringList tokens;
    TOraTokenizerEx tokenizer;
    for (tokenizer.SetText(text); !tokenizer.IsEndOfText(); tokenizer.NextToken()) {
        const TToken& token = tokenizer.Token();
        const QString source = token.Text.toString();
        tokens << (token.Is(tkQuoted) ? source : token.Is(tkComment) ? source.trimmed() : Upper(source));
    }
    return tokens;
}

/// Whether a statement that ends with its line, a command of SQL*Plus or one whose first word it does not know, holds a
/// quote or a comment that it does not close: the tokenizer would read it on over the lines after it.
bool LineLeavesTextOpen(const QString& script)
{
    for (const TStatementPtr& statement : SplitOraScript(script)) {
        if (!statement->IsCommand() && FindOtherStatementEnd(script, statement->StartPosition - 1) < 0)
            continue;
        TOraTokenizerEx tokenizer;
        for (tokenizer.SetText(statement->Text()); !tokenizer.IsEndOfText(); tokenizer.NextToken()) {
            if (!tokenizer.Token().Terminated)
                return true;
        }
    }
    return false;
}

TSQLFormatOptions OptionsFrom(uint8_t bits)
{
    return {.CaseReservedWord = TCaseWord(bits & 3),
            .CaseIdentifier = TCaseWord(bits >> 1 & 3),
            .OptionInLine = TInLineOptions::FromBits(bits & 8 ? ~0U : 0),
            .OptionCRLFFirstElement = TCRLFFirstElementOptions::FromBits(bits & 16 ? ~0U : 0),
            .Option = TOptions::FromBits(bits >> 3) | TOptions{TOption::opFormatQuery},
            .OptionOrAnd = TOrAndOption(bits % 3),
            .RightMargin = bits % 5 * 20,
            .TabSize = bits & 1};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size) - 2);
    Require(Split(text, data[0] % 16 + 1) == Split(text, text.size() + 1), "the chunks do not matter");
    TOraSelectParser(text).BuildStructureSQL();

    using enum TServerType;
    constexpr TServerType servers[] = {sqlOracle, sqlOracle,     sqlOracle, sqlMSSQL7,
                                       sqlMySQL,  sqlPostgreSQL, sqlDB2,    sqlFirebird2};
    const TServerType server = servers[data[0] >> 5];
    const auto format = CreateSQLFormat(server);
    format->Options = OptionsFrom(data[1]);
    const QString formatted = format->Format(text);
    Require(WithoutSpaces(formatted) == WithoutSpaces(text), "only white space and case change");

    // These start text that is not SQL, in which the tokenizer would take an apostrophe for a quote.
    static const QRegularExpression freeText(R"((rem|pro)[a-z]*|java\b|wrapped\b)",
                                             QRegularExpression::CaseInsensitiveOption);
    if (server == sqlOracle && !text.contains(freeText) && !LineLeavesTextOpen(text))
        Require(Tokens(formatted) == Tokens(text), "the tokens stay the same");
    return 0;
}
