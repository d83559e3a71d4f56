#pragma once

#include "importlib/xls/biff_record.h"

namespace quillon::biff {

/// The tokens from 0x20 on come in three classes, which differ by 0x20 and are not told apart here.
enum class Token : quint8 {
    End = 0x00,
    Shared = 0x01,
    Add = 0x03,
    Subtract,
    Multiply,
    Divide,
    Power,
    Concatenate,
    Less,
    LessOrEqual,
    Equal,
    GreaterOrEqual,
    Greater,
    NotEqual,
    Intersection,
    Union,
    Range,
    Plus,
    Minus,
    Percent,
    Parenthesis,
    MissingArgument,
    String,
    Attribute = 0x19,
    Sheet,
    EndSheet,
    Error,
    Boolean,
    Integer,
    Number,
    Array,
    Function,
    VariableFunction,
    Name,
    Reference,
    Area,
    ReferenceError = 0x2A,
    AreaError,
    RelativeReference,
    RelativeArea,
    ExternalName = 0x39,
    Reference3D,
    Area3D,
    ReferenceError3D,
    AreaError3D,
};

/// Flags of the column field of a cell address.
enum AddressFlag { ColumnBits = 0x3FFF, RelativeColumn = 0x4000, RelativeRow = 0x8000 };

Token TokenAt(const TFields& tokens, qsizetype at);
/// With its operands; 0 for a token that is not known.
qsizetype TokenSize(const TFields& tokens, qsizetype at);

/// The tokens of a shared formula with its relative addresses resolved for one cell.
QByteArray RewriteSharedTokens(QByteArrayView shared, int row, int col);

/// A built-in function. The count is that of its arguments when it is called without one.
struct TXLS_FUNCTION {
    QString Name;
    int ArgumentCount;
};

/// Nothing for a number that no function has.
std::optional<TXLS_FUNCTION> BuiltInFunction(int number);

} // namespace quillon::biff
