#pragma once

// The handles and descriptors of the call interface, and its constants.

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/session.h"
#include "sandbox/values/moment.h"

#include <cstring>

using ub1 = std::uint8_t;
using sb1 = std::int8_t;
using ub2 = std::uint16_t;
using sb2 = std::int16_t;
using ub4 = std::uint32_t;
using sb4 = std::int32_t;
using ub8 = std::uint64_t;
using sb8 = std::int64_t;

namespace quillon::sandbox {

enum Status : int {
    Success = 0,
    SuccessWithInfo = 1,
    NeedData = 99,
    NoData = 100,
    Failure = -1,
    InvalidHandle = -2,
    Continue = -24200
};

enum class HandleType : ub4 {
    Environment = 1,
    Error = 2,
    Service = 3,
    Statement = 4,
    Bind = 5,
    Define = 6,
    Describe = 7,
    Server = 8,
    User = 9,
    Lob = 50,
    Parameter = 53,
    Rowid = 54,
    File = 56,
    IntervalYm = 62,
    IntervalDs = 63,
    Date = 65,
    Timestamp = 68,
    TimestampTz = 69,
    TimestampLtz = 70,
    /// Not handles of the interface, but kept as they are: a type looked up by name, and an object fetched.
    ObjectType = 1001,
    Object = 1002,
};

/// The forms in which a caller holds values.
enum class External : ub2 {
    Text = 1,
    Number = 2,
    Integer = 3,
    Float = 4,
    TerminatedText = 5,
    CountedNumber = 6,
    Long = 8,
    Date = 12,
    NativeFloat = 21,
    NativeDouble = 22,
    Raw = 23,
    LongRaw = 24,
    Unsigned = 68,
    CountedLong = 94,
    CountedLongRaw = 95,
    Char = 96,
    TerminatedChar = 97,
    Object = 108,
    Ref = 110,
    BinaryFloat = 100,
    BinaryDouble = 101,
    Rowid = 104,
    Clob = 112,
    Blob = 113,
    Bfile = 114,
    Cursor = 116,
    DateStructure = 156,
    AnsiDate = 184,
    Timestamp = 187,
    TimestampTz = 188,
    IntervalYm = 189,
    IntervalDs = 190,
    TimestampLtz = 232,
    Boolean = 252,
};

enum Piece : ub1 { OnePiece, FirstPiece, NextPiece, LastPiece };

constexpr ub2 Utf8Charset = 873;
constexpr ub1 ImplicitForm = 1;
constexpr ub1 NationalForm = 2;
constexpr sb2 NullIndicator = -1;

/// Each handle is freed on its own, not with its environment, so a leak checker finds those that a caller forgets.
struct THandle {
    explicit THandle(HandleType type) : Type(type) {}
    virtual ~THandle() = default;

    HandleType Type;
};

struct TErrorHandle : THandle {
    using THandle::THandle;

    int Code = 0;
    std::string Message;
};

struct TServerHandle : THandle {
    using THandle::THandle;

    std::shared_ptr<TDatabase> Database;
    std::weak_ptr<TSession> Session;
};

struct TUserHandle : THandle {
    using THandle::THandle;

    std::string Name;
    std::string Password;
    std::shared_ptr<TSession> Session;
};

/// An object type, which a caller looks up by name and never frees: the service does.
struct TObjectTypeHandle : THandle {
    TObjectTypeHandle() : THandle(HandleType::ObjectType) {}

    TObjectName Name;
};

/// An object that a fetch made for the caller, which frees it. Its indicator comes first, as an atomic one does.
struct TObjectHandle : THandle {
    TObjectHandle() : THandle(HandleType::Object) {}

    sb2 Indicator = NullIndicator;
    const TObjectTypeHandle* OfType = nullptr;
    /// The call that makes it; of a REF, the hexadecimal text of the reference.
    std::string Text;
    bool IsRef = false;
};

struct TServiceHandle : THandle {
    using THandle::THandle;

    /// Throws if nobody is logged on.
    TSession& Session() const;

    TServerHandle* Server = nullptr;
    TUserHandle* User = nullptr;
    ub4 StatementCacheSize = 0;
    std::vector<std::unique_ptr<TObjectTypeHandle>> ObjectTypes;
};

struct TMomentDescriptor : THandle {
    using THandle::THandle;

    TMoment Moment;
};

struct TIntervalDescriptor : THandle {
    using THandle::THandle;

    TInterval Interval;
};

struct TRowidDescriptor : THandle {
    using THandle::THandle;

    std::string Text;
};

/// A LOB locator holds the whole value. That of a BFILE holds the directory and the file, with "/" between them.
struct TLobDescriptor : THandle {
    using THandle::THandle;

    void Reset(DataType kind, std::string content, std::optional<TLobPlace> place = {});

    /// Where a position falls, counted from 0: the byte at which its character starts, and whether it is the second
    /// half of that character.
    struct TPlace {
        std::size_t Byte;
        bool WithinPair;
    };
    /// A position of a CLOB is a UTF-16 unit, as the server counts them, so a character outside the basic plane
    /// counts two; a position of a BLOB is a byte.
    TPlace PlaceOf(std::size_t position);
    std::size_t ByteAt(std::size_t position) { return PlaceOf(position).Byte; }

    /// Unknown until the locator points at something.
    DataType Kind = DataType::Unknown;
    bool National = false;
    std::string Content;
    std::optional<TLobPlace> Place;
    bool Temporary = false;
    /// Of a temporary LOB: the session in whose temporary tablespace it is.
    std::weak_ptr<TSession> Owner;
    bool Open = false;
    /// The bytes that are left of a read or write in pieces; those of a read are of Reading.
    std::optional<std::pair<std::size_t, std::size_t>> Stream;
    std::string Reading;
    /// The last answer of PlaceOf, as a position and its byte, from which the next is counted.
    std::pair<std::size_t, std::size_t> KnownPosition;
};

struct TParameterDescriptor : THandle {
    TParameterDescriptor(TResultColumn column) : THandle(HandleType::Parameter), Column(std::move(column)) {}

    TResultColumn Column;
};

/// Where one value of a caller is. For a descriptor, Data is the descriptor itself.
struct TSlot {
    External Form;
    void* Data;
    std::size_t Size;
};

/// The caller's array of values, as it is given to a bind or a define.
struct TBuffers : THandle {
    using THandle::THandle;

    TSlot Slot(std::size_t index) const;
    sb2* Indicator(std::size_t index) const;
    std::size_t Length(std::size_t index) const;
    void SetLength(std::size_t index, std::size_t length) const;
    void SetCode(std::size_t index, ub2 code) const;

    External Form{};
    void* Values = nullptr;
    sb8 Size = 0;
    void* Indicators = nullptr;
    void* Lengths = nullptr;
    /// The older functions have lengths of two bytes.
    std::size_t LengthSize = sizeof(ub4);
    ub2* Codes = nullptr;
    /// The distances between the elements of values, indicators, lengths and codes, if they are not packed.
    std::optional<std::array<ub4, 4>> Strides;
    ub1 CharsetForm = ImplicitForm;
};

struct TBindHandle : TBuffers {
    using TInput = sb4 (*)(void*, void*, ub4, ub4, void**, ub4*, ub1*, void**);
    using TOutput = sb4 (*)(void*, void*, ub4, ub4, void**, ub4**, ub1*, void**, ub2**);
    TBindHandle() : TBuffers(HandleType::Bind) {}

    /// Of a PL/SQL table.
    ub4 Capacity = 0;
    ub4* Count = nullptr;
    TInput Input = nullptr;
    void* InputContext = nullptr;
    TOutput Output = nullptr;
    void* OutputContext = nullptr;
    ub4 RowsReturned = 0;
    /// Bound in data-at-execute mode, for its values to go through the callbacks.
    bool AtExecution = false;
};

struct TDefineHandle : TBuffers {
    using TOutput = sb4 (*)(void*, void*, ub4, void**, ub4**, ub1*, void**, ub2**);
    TDefineHandle() : TBuffers(HandleType::Define) {}

    TOutput Output = nullptr;
    void* OutputContext = nullptr;
    /// Of a column of an object type: the type, and the caller's arrays of pointers to objects and to indicators.
    const TObjectTypeHandle* ObjectType = nullptr;
    void** Objects = nullptr;
    void** ObjectIndicators = nullptr;
};

/// Where a fetch puts the values of a column, and in which type.
struct TFetchTarget {
    const TResultColumn& Column;
    TDefineHandle& Define;
    TType Wanted;
    /// Of the same type, in the caller's own buffer: written as it is, with nothing else to do.
    bool Plain;
};

struct TStatementHandle : THandle {
    using THandle::THandle;

    void Prepare(std::string sql);
    void SetCursor(std::shared_ptr<TSession> session, std::shared_ptr<TCursor> cursor);

    TSqlText Text;
    ub2 Kind = 0;
    bool Returning = false;
    /// The variables after RETURNING ... INTO, which must be bound in data-at-execute mode with callbacks.
    TNames ReturnedBinds;
    /// In the order of their places in the text; PL/SQL has each name once.
    TNames BindNames;
    std::map<std::string, TBindHandle> Binds;
    std::map<ub4, TDefineHandle> Defines;
    /// The defines in the order of their columns, as the fetch under way found them; they keep their room for the next.
    std::vector<TFetchTarget> Targets;

    std::shared_ptr<TSession> Session;
    std::shared_ptr<TCursor> Cursor;
    /// What the last execution returned to the client with DBMS_SQL.RETURN_RESULT, and those of its results that the
    /// client was given; they go when the statement runs again or is released.
    std::deque<std::shared_ptr<TCursor>> ImplicitResults;
    std::vector<std::unique_ptr<TStatementHandle>> GivenResults;
    std::vector<TParameterDescriptor> Parameters;
    bool Exhausted = false;
    ub8 RowCount = 0;
    ub4 RowsFetched = 0;
    ub2 ErrorOffset = 0;
    std::string LastRowid;
};

/// Makes the LOB of a locator a temporary one of the session, which keeps it until it is freed.
void MakeTemporary(TLobDescriptor& lob, const std::shared_ptr<TSession>& session);

/// Puts an error into a handle.
int Report(TErrorHandle* handle, const EServerError& error, int status = Failure);

/// Runs the body of a function of the interface, and turns an exception into its error.
template <typename TBody>
int Guarded(TErrorHandle* error, TBody body)
{
    try {
        if (error)
            error->Code = 0;
        if constexpr (std::is_void_v<decltype(body())>)
            return body(), Success;
        else
            return body();
    } catch (const EServerError& failure) {
        return Report(error, failure);
    } catch (const std::exception& failure) {
        return Report(error, EServerError(Ora::Internal, {failure.what()}));
    }
}

inline std::string TextOf(const void* text, std::size_t length)
{
    return text ? std::string(static_cast<const char*>(text), length) : std::string();
}

/// Copies as much as fits with a zero after it.
void CopyTerminated(std::string_view text, void* buffer, std::size_t size);

/// Writes to an argument that the caller may have left out.
template <typename TTarget, typename TSource>
void Put(TTarget* target, TSource value)
{
    if (target)
        *target = static_cast<TTarget>(value);
}

} // namespace quillon::sandbox
