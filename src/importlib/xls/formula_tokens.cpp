/*
 * Measures the tokens of a formula and adapts shared formulas to a single cell. TokenAt removes
 * the class from a token's number, and TokenSize builds on it to tell how far to advance to the
 * next one. RewriteSharedTokens walks the list in this way and changes a copy in place, which
 * works because a rewritten token keeps its size.
 */
#include "importlib/xls/formula_tokens.h"

#include "foundation/format.h"

#include <QtEndian>

namespace quillon::biff {
namespace {

using enum Token;

// The sizes include the token's own byte: Integer is 1 byte and a word of 2.
constexpr std::pair<Token, int> FixedSizes[] = {
    {Shared, 5},       {Sheet, 11},       {EndSheet, 5},       {Error, 2},       {Boolean, 2},
    {Integer, 3},      {Number, 9},       {Array, 8},          {Function, 3},    {VariableFunction, 4},
    {Name, 5},         {Reference, 5},    {ReferenceError, 5}, {Area, 9},        {RelativeReference, 5},
    {RelativeArea, 9}, {AreaError, 9},    {ExternalName, 7},   {Reference3D, 7}, {ReferenceError3D, 7},
    {Area3D, 11},      {AreaError3D, 11},
};

void ResolveAddress(char* rowField, char* columnField, int row, int col)
{
    const int flags = qFromLittleEndian<quint16>(columnField);
    if (flags & RelativeRow)
        qToLittleEndian(quint16(qFromLittleEndian<quint16>(rowField) + row), rowField);
    // Only the low byte is written, so the flags above it survive. The sum wraps at 256: an offset
    // of 0xFF in column 2 gives column 1.
    if (flags & RelativeColumn)
        *columnField = char(flags + col);
}

} // namespace

Token TokenAt(const TFields& tokens, qsizetype at)
{
    const int id = tokens.Byte(at);
    // For example, 0x44 and 0x64 both become 0x24, which is Reference.
    return Token(id >= 0x40 && id < 0x80 ? 0x20 + id % 0x20 : id);
}

qsizetype TokenSize(const TFields& tokens, qsizetype at)
{
    constexpr int HasJumpTable = 0x04;
    const Token token = TokenAt(tokens, at);
    if (token >= Add && token <= MissingArgument)
        return 1;
    if (token == String)
        return 3 + tokens.Byte(at + 1) * (tokens.Byte(at + 2) & 1 ? 2 : 1);
    if (token == Attribute)
        return 4 + (tokens.Byte(at + 1) & HasJumpTable ? 2 * (tokens.Word(at + 2) + 1) : 0);
    for (const auto& [known, size] : FixedSizes)
        if (known == token)
            return size;
    return 0;
}

QByteArray RewriteSharedTokens(QByteArrayView shared, int row, int col)
{
    const TFields tokens{shared};
    QByteArray result = shared.toByteArray();
    for (qsizetype at = 0; at < shared.size();) {
        const Token token = TokenAt(tokens, at);
        // Bytes throws for a token that is cut off, so the addresses counted back from its end
        // stay within the copy.
        const qsizetype size = tokens.Bytes(at, TokenSize(tokens, at)).size();
        if (size == 0 || token == Shared || token == Sheet || token == EndSheet)
            throw ExlsFileError(Format("Formula at Row %d, column %d is not supported. Token Id: 0x%2x", row + 1,
                                       col + 1, tokens.Byte(at)));
        // The difference is taken from the raw byte to keep its class: 0x4C becomes 0x44, and not
        // 0x24.
        if (token == RelativeReference || token == RelativeArea)
            result[at] = char(shared[at] - (int(RelativeReference) - int(Reference)));
        at += size;

        // The addresses are the last operands.
        char* const end = result.data() + at;
        // An area stores both rows before both columns, so each row is paired with the column 4
        // bytes after it.
        if (token == Area || token == AreaError || token == RelativeArea || token == Area3D || token == AreaError3D) {
            ResolveAddress(end - 8, end - 4, row, col);
            ResolveAddress(end - 6, end - 2, row, col);
        } else if (token >= Reference && token != ExternalName) {
            ResolveAddress(end - 4, end - 2, row, col);
        }
    }
    return result;
}

} // namespace quillon::biff
