#pragma once

// The numbers and types of Oracle's call interface that we use.

#include <QtGlobal>

namespace quillon::oci {

using Status = int;
enum : Status { Success = 0, SuccessWithInfo = 1, NeedData = 99, NoData = 100, Error = -1, Continue = -24200 };

namespace handle {
enum : quint32 { Error = 2, Service = 3, Statement = 4, Bind = 5, Define = 6, Server = 8, Session = 9 };
}

namespace descriptor {
enum : quint32 { Lob = 50, Parameter = 53, File = 56, Timestamp = 68, TimestampTZ = 69, TimestampLTZ = 70 };
}

namespace attribute {
enum : quint32 {
    DataSize = 1,
    DataType = 2,
    Name = 4,
    Precision = 5,
    TypeName = 8,
    SchemaName = 9,
    Scale = 6,
    Server = 6,
    IsNull = 7,
    Session = 7,
    RowCount = 9,
    LongRowCount = 457,
    ImplicitResultCount = 463,
    CallTimeout = 531,
    ParameterCount = 18,
    Username = 22,
    Password = 23,
    StatementType = 24,
    CharsetForm = 32,
    ParseErrorOffset = 129,
    StatementCacheSize = 176,
    RowsFetched = 197,
    CharSize = 286,
};
}

namespace mode {
enum : quint32 {
    Default = 0,
    Threaded = 1,
    Object = 2,
    SysDba = 2,
    SysOper = 4,
    Authenticate = 8,
    DynamicFetch = 2,
    DataAtExecution = 2,
    DescribeOnly = 0x10,
    CommitOnSuccess = 0x20,
    StatementCache = 0x40,
    /// Of OCIStmtRelease: the statement does not go back into the cache.
    CacheDelete = 0x10,
};
}

/// The types of columns and of buffers.
namespace type {
enum : quint16 {
    Text = 1,
    Number = 2,
    VarNumber = 6,
    Long = 8,
    RowId = 11,
    Date = 12,
    Double = 22,
    Raw = 23,
    LongRaw = 24,
    Char = 96,
    BinaryFloat = 100,
    Object = 108,
    Ref = 110,
    BinaryDouble = 101,
    RowIdDescriptor = 104,
    Clob = 112,
    Blob = 113,
    BFile = 114,
    Cursor = 116,
    DateStruct = 156,
    Timestamp = 187,
    TimestampTZ = 188,
    IntervalYM = 189,
    IntervalDS = 190,
    URowId = 208,
    TimestampLTZ = 232,
    Boolean = 252,
};
}

namespace statement {
enum : quint16 { Select = 1, Begin = 8, Declare = 9, Call = 10 };
}

namespace piece {
enum : quint8 { One = 0, First = 1, Next = 2, Last = 3 };
}

inline constexpr quint32 PasswordCredentials = 1, ExternalCredentials = 2;
inline constexpr quint32 NativeSyntax = 1;
inline constexpr quint16 FetchNext = 2;
inline constexpr quint16 Utf8Charset = 873;
inline constexpr quint8 ImplicitForm = 1, NationalForm = 2;
inline constexpr quint8 TemporaryBlob = 1, TemporaryClob = 2;
inline constexpr quint16 SessionDuration = 10;
inline constexpr quint8 ReadOnlyFile = 1;
inline constexpr qint16 NullIndicator = -1;
/// The return code of a value that was cut short to fit its buffer.
inline constexpr quint16 TruncatedCode = 1406;
inline constexpr quint32 TypeHeaderOnly = 0;
inline constexpr quint16 ForceFree = 1;

struct TDate {
    qint16 Year;
    quint8 Month, Day, Hour, Minute, Second;
};

/// Hands the client a buffer for the next piece of a LONG value.
using TDefineCallback = qint32 (*)(void* context, void* define, quint32 row, void** buffer, quint32** length,
                                   quint8* piece, void** indicator, quint16** returnCode);
/// Hands the client the value of a variable bound in data-at-execute mode.
using TInBindCallback = qint32 (*)(void* context, void* bind, quint32 iteration, quint32 index, void** buffer,
                                   quint32* length, quint8* piece, void** indicator);
/// Hands the client a buffer for the next row (or piece) that a variable bound in data-at-execute mode gets.
using TOutBindCallback = qint32 (*)(void* context, void* bind, quint32 iteration, quint32 index, void** buffer,
                                    quint32** length, quint8* piece, void** indicator, quint16** returnCode);

} // namespace quillon::oci
