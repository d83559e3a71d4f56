/*
 * Holds the values of one column or bind variable in arrays that OCI reads and writes, and
 * converts the elements from and to the program's values. The type in the shape decides what an
 * element is: the data itself, or a pointer to a descriptor, LOB locator, statement handle or
 * object. For a query, Define() registers the arrays, PrepareForFetch() belongs before a fetch and
 * TakeFetched() after it, and Read() or ReadText() then decodes single rows. For a variable,
 * Bind() registers the arrays, Write() fills them, and Read() decodes what the server returned.
 */
#include "oracle/oci/buffer.h"

#include "foundation/localized_text.h"
#include "oracle/oci/lob.h"
#include "oracle/oci/number.h"

#include <array>
#include <cstring>

namespace quillon::oci {
namespace {

constexpr qsizetype FirstLongPieceSize = 1024;
// Limits the growth of the pieces of a LONG value, see ProvideLongPiece().
constexpr qsizetype LargestLongPieceSize = 1024 * 1024;

bool IsLob(quint16 type)
{
    return type == type::Clob || type == type::Blob || type == type::BFile;
}

/// An object or a REF, which the client makes in its cache of objects.
bool IsObject(quint16 type)
{
    return type == type::Object || type == type::Ref;
}

/// The kinds that Read() decodes as text; it turns the others into values of their own or keeps them as bytes.
bool IsText(quint16 type)
{
    switch (type) {
    case type::VarNumber:
    case type::Double:
    case type::Boolean:
    case type::DateStruct:
    case type::Timestamp:
    case type::TimestampTZ:
    case type::TimestampLTZ:
    case type::Clob:
    case type::Blob:
    case type::BFile:
    case type::Object:
    case type::Ref:
    case type::Cursor:
        return false;
    default:
        return !IsBinary(type);
    }
}

/// 0 for a type that is no timestamp.
quint32 TimestampDescriptor(quint16 type)
{
    return type == type::Timestamp      ? descriptor::Timestamp
           : type == type::TimestampTZ  ? descriptor::TimestampTZ
           : type == type::TimestampLTZ ? descriptor::TimestampLTZ
                                        : 0;
}

TTimestamp MomentOf(const TDate& date)
{
    // The server counts days by the Julian calendar before 1582, and so has leap days that QDate lacks.
    QDate day(date.Year, date.Month, date.Day);
    // QDate refuses 29 February 1500, for example, and the 28th is taken instead.
    if (!day.isValid())
        day = QDate(date.Year, date.Month, date.Day - 1);
    if (date.Hour > 23 || date.Minute > 59 || date.Second > 59)
        return TTimestamp(day, QTime(date.Hour, date.Minute, date.Second));
    // The seconds of a valid time, without a QTime in between.
    TTimestamp moment(day);
    // 13:45:30 gives (13 * 60 + 45) * 60 + 30 = 49530.
    moment.Seconds = (date.Hour * 60 + date.Minute) * 60 + date.Second;
    return moment;
}

TValue DecodeDateForm(QByteArrayView bytes)
{
    // Starts as zeros, so that fields beyond the end of a shortened form are zero rather than
    // undefined.
    TDate date{};
    std::memcpy(&date, bytes.data(), std::min(bytes.size(), DateFieldsSize));
    return MomentOf(date);
}

TValue DecodeNumberForm(QByteArrayView bytes)
{
    // The length byte says how many follow it; what lacks some of them is read with zeros in their place.
    const auto* form = reinterpret_cast<const quint8*>(bytes.data());
    // A length byte of 3 needs four bytes in all: with four the form is decoded in place, with
    // three it is first copied into the zeroed array. The test for two bytes comes first because
    // an empty form has no length byte to read.
    if (bytes.size() >= 2 && bytes.size() > std::min<qsizetype>(form[0], NumberSize - 1))
        return DecodeNumber(form);
    std::array<quint8, NumberSize> number{};
    std::memcpy(number.data(), bytes.data(), std::min<qsizetype>(bytes.size(), NumberSize));
    return DecodeNumber(number.data());
}

} // namespace

bool IsBinary(quint16 type)
{
    return type == type::Raw || type == type::LongRaw;
}

// Members are initialised in the order of their declaration, so m_elementSize has to be declared
// before m_data and m_lengths, which use it. The data starts uninitialised; the indicators start
// as null, so that no element is read before something has filled it. The body uses m_connection,
// as the parameter has been moved from.
TBuffer::TBuffer(TConnectionPtr connection, TShape shape, quint32 count)
    : m_connection(std::move(connection)),
      m_shape(shape),
      m_isObject(IsObject(shape.Type)),
      m_isText(IsText(shape.Type)),
      m_elementSize(ElementSize(shape)),
      m_data(std::make_unique_for_overwrite<quint8[]>(m_elementSize * count)),
      m_indicators(count, NullIndicator),
      m_lengths(count, m_elementSize),
      m_returnCodes(count),
      m_lobs(IsLob(shape.Type) ? count : 0)
{
    // OCI expects an array of pointers to descriptors here. The elements hold the pointers, while
    // m_descriptors owns what they point to. For other types the condition fails at once and
    // nothing is allocated.
    for (quint32 i = 0; TimestampDescriptor(shape.Type) && i < count; ++i)
        Put<void*>(
            i, m_descriptors.emplace_back(TOwned::Descriptor(m_connection->Library, TimestampDescriptor(shape.Type))));
    // A nested cursor is fetched into a statement handle of each row.
    for (quint32 i = 0; shape.Type == type::Cursor && i < count; ++i)
        Put<void*>(i, m_descriptors.emplace_back(TOwned::Handle(m_connection->Library, handle::Statement)));
    if (IsObject(shape.Type)) {
        // A null pointer makes OCI allocate the object when it fetches, and tells the destructor
        // that there is nothing to free. The array itself was left uninitialised.
        std::fill_n(reinterpret_cast<void**>(m_data.get()), count, nullptr);
        m_objectIndicators.resize(count);
    }
    // Creates the first LOB locators, without which the elements of a LOB buffer would point
    // nowhere.
    PrepareForFetch();
}

// Descriptors and statement handles belong to m_descriptors, but the objects that OCI allocated
// during fetches have to be freed here. For types other than objects and REFs m_objectIndicators
// is empty and the loop does nothing.
TBuffer::~TBuffer()
{
    const TOCILibrary& library = m_connection->Library;
    for (quint32 i = 0; i < m_objectIndicators.size(); ++i)
        if (void* object = Get<void*>(i))
            library.ObjectFree(library.Environment(), m_connection->Error, object, ForceFree);
}

// For objects and REFs only, as m_objectIndicators is empty otherwise. OCI supplies a pointer to
// the indicator structure, whose first field says whether the object as a whole is null; no
// pointer counts as null too.
bool TBuffer::IsNullObject(quint32 index) const
{
    return !m_objectIndicators[index] || *static_cast<const qint16*>(m_objectIndicators[index]) == NullIndicator;
}

qsizetype TBuffer::ElementSize(const TShape& shape)
{
    switch (shape.Type) {
    case type::Text:
    case type::Char:
    case type::Raw:
    case type::Long:
    case type::LongRaw:
        // A size of 0 is raised to 1, so that each element has an address of its own.
        return std::max<qsizetype>(shape.Size, 1);
    case type::VarNumber:
        return NumberSize;
    case type::DateStruct:
        return sizeof(TDate);
    case type::Boolean:
        return sizeof(int);
    case type::Double:
        return sizeof(double);
    default:
        return sizeof(void*);
    }
}

template <class T>
T TBuffer::Get(quint32 index) const
{
    T value;
    // The elements lie in an array of bytes; copying avoids reading one through a pointer of
    // another type or a wrong alignment.
    std::memcpy(&value, At(index), sizeof(T));
    return value;
}

template <class T>
void TBuffer::Put(quint32 index, const T& value)
{
    std::memcpy(At(index), &value, sizeof(T));
}

// To be called after the bind or define, which creates the handle. Any other form keeps the
// client's default.
void TBuffer::SetForm(void* handle, quint32 handleType)
{
    TConnection& c = *m_connection;
    if (m_shape.Form == NationalForm)
        c.Check(c.Library.AttrSet(handle, handleType, &m_shape.Form, 0, attribute::CharsetForm, c.Error));
}

// Registers the buffer in one of three ways: a callback for LONG values, whose length is not known
// beforehand, an array of object pointers, or plain arrays. OCI keeps the addresses and writes to
// them at later fetches, so this object and its arrays must stay in place as long as the statement
// is fetched from.
void TBuffer::Define(void* statement, quint32 position)
{
    TConnection& c = *m_connection;
    void* define = nullptr;
    if (m_shape.Type == type::Long || m_shape.Type == type::LongRaw) {
        // Having entries here is also what tells Read() and ReadText() that the value is in pieces
        // and not in m_data.
        m_pieces.resize(m_indicators.size());
        c.Check(c.Library.DefineByPos(
            statement, &define, c.Error, position, nullptr, std::numeric_limits<qint32>::max(),
            IsBinary(m_shape.Type) ? type::Raw : type::Text, nullptr, nullptr, nullptr, mode::DynamicFetch));
        c.Check(c.Library.DefineDynamic(define, c.Error, this, ProvideLongPiece));
        return;
    }
    if (IsObject(m_shape.Type)) {
        const QByteArray owner = m_shape.TypeOwner.toUtf8();
        const QByteArray name = m_shape.TypeName.toUtf8();
        void* objectType = nullptr;
        c.Check(c.Library.TypeByName(c.Library.Environment(), c.Error, c.Service, owner, owner.size(), name,
                                     name.size(), nullptr, 0, SessionDuration, TypeHeaderOnly, &objectType));
        c.Check(c.Library.DefineByPos(statement, &define, c.Error, position, nullptr, 0, m_shape.Type, nullptr, nullptr,
                                      nullptr, mode::Default));
        // The call before creates the define handle without a buffer; this one gives it the
        // pointers and indicators, and so has to come second.
        c.Check(c.Library.DefineObject(define, c.Error, objectType, reinterpret_cast<void**>(m_data.get()), nullptr,
                                       m_objectIndicators.data(), nullptr));
        return;
    }
    c.Check(c.Library.DefineByPos(statement, &define, c.Error, position, m_data.get(), m_elementSize, m_shape.Type,
                                  m_indicators.data(), m_lengths.data(), m_returnCodes.data(), mode::Default));
    SetForm(define, handle::Define);
}

// OCI calls this whenever it needs room for more of a row's LONG value. The pieces grow eightfold:
// 1024, 8192, 65536 and 524288 bytes, then 1048576 for each further one. Short values thus cost
// little memory and long ones few calls.
qint32 TBuffer::ProvideLongPiece(void* context, void*, quint32 row, void** buffer, quint32** length, quint8*,
                                 void** indicator, quint16** returnCode)
{
    auto& self = *static_cast<TBuffer*>(context);
    auto& pieces = self.m_pieces[row];
    const qsizetype size =
        pieces.empty() ? FirstLongPieceSize : std::min(pieces.back().Bytes.size() * 8, LargestLongPieceSize);
    // Length goes in as the room available and comes back as the bytes written, which is why the
    // next size is taken from Bytes instead.
    TLongPiece& piece = pieces.emplace_back(TLongPiece{QByteArray(size, Qt::Uninitialized), quint32(size)});
    *buffer = piece.Bytes.data();
    *length = &piece.Length;
    *indicator = &self.m_indicators[row];
    *returnCode = nullptr;
    return Continue;
}

void TBuffer::Bind(void* statement, const QString& name, bool isTable)
{
    TConnection& c = *m_connection;
    const QByteArray placeholder = name.toUtf8();
    void* bind = nullptr;
    // A maximum count and a pointer to the current count make this a PL/SQL table, with Used as
    // the number of its elements. With 0 and null the variable is bound as a single value.
    c.Check(c.Library.BindByName(statement, &bind, c.Error, placeholder, static_cast<qint32>(placeholder.size()),
                                 m_data.get(), m_elementSize, m_shape.Type, m_indicators.data(), m_lengths.data(),
                                 nullptr, isTable ? m_indicators.size() : 0, isTable ? &Used : nullptr, mode::Default));
    SetForm(bind, handle::Bind);
}

// Has to run before each fetch into the same buffer; otherwise new LONG pieces would be appended
// to those of the previous rows, and LOB values already handed out would change.
void TBuffer::PrepareForFetch()
{
    for (quint32 i = 0; i < m_lobs.size(); ++i) {
        // A locator that was never filled is used again. One that was may be shared with a value
        // that Read() returned, so it is left to that value and replaced here.
        if (m_lobs[i] && !m_lobs[i]->Initialised)
            continue;
        m_lobs[i] = std::make_shared<TLob>(m_connection, m_shape.Type, m_shape.Form);
        Put(i, m_lobs[i]->Locator());
    }
    for (quint32 i = 0; i < m_pieces.size(); ++i) {
        m_pieces[i].clear();
        // A row for which OCI asks no piece thus stays null.
        m_indicators[i] = NullIndicator;
    }
    std::ranges::fill(m_returnCodes, 0);
}

// Marks the locators that the fetch filled, so that the next PrepareForFetch() replaces them.
// Those of null rows stay unmarked and are reused. The last batch may have fewer rows than the
// buffer has elements.
void TBuffer::TakeFetched(quint32 rows)
{
    for (quint32 i = 0; i < rows && i < m_lobs.size(); ++i)
        m_lobs[i]->Initialised |= !IsNull(i);
}

QByteArray TBuffer::JoinedPieces(quint32 index) const
{
    QByteArray bytes;
    // Only the first Length bytes of a piece were written; the rest of its room is undefined.
    for (const TLongPiece& piece : m_pieces[index])
        bytes += QByteArrayView(piece.Bytes).first(piece.Length);
    return bytes;
}

QString TBuffer::ReadText(quint32 index)
{
    if (IsNull(index))
        return {};
    // The frequent case of plain text is decoded straight from the array, without a TValue in
    // between. LONG text in pieces takes the way through Read().
    if ((m_shape.Type == type::Text || m_shape.Type == type::Char) && m_pieces.empty())
        return QString::fromUtf8(QByteArrayView(At(index), m_lengths[index]));
    return Read(index).ToString();
}

TValue TBuffer::Read(quint32 index)
{
    if (IsNull(index))
        return {};
    switch (m_shape.Type) {
    case type::VarNumber:
        return DecodeNumber(At(index));
    case type::Double:
        return Get<double>(index);
    case type::Boolean:
        return Get<int>(index) != 0;
    case type::DateStruct:
        return MomentOf(Get<TDate>(index));
    case type::Timestamp:
    case type::TimestampTZ:
    case type::TimestampLTZ:
        return ReadTimestamp(m_descriptors[index]);
    case type::Clob:
    case type::Blob:
    case type::BFile:
        // From here on a value shares the locator. The mark makes PrepareForFetch() give this
        // element a new one instead of letting a later fetch overwrite it.
        m_lobs[index]->Initialised = true;
        return TLargeObjectPtr(m_lobs[index]);
    case type::Object:
        // The attributes are not read; the type stands for the content, as in "(SCOTT.ADDRESS)".
        return u'(' + m_shape.TypeOwner + u'.' + m_shape.TypeName + u')';
    case type::Ref:
        return ReadReference(index);
    case type::Cursor:
        return QStringLiteral("(CURSOR)");
    default:
        const QByteArray joined = m_pieces.empty() ? QByteArray() : JoinedPieces(index);
        // The view owns no bytes, so the joined pieces have to live until the value has been made
        // from them.
        const auto bytes = m_pieces.empty() ? QByteArrayView(At(index), m_lengths[index]) : QByteArrayView(joined);
        return IsBinary(m_shape.Type) ? TValue(bytes.toByteArray()) : TValue(QString::fromUtf8(bytes));
    }
}

// These two forms can be decoded from their bytes alone, without the buffer or a connection. Null
// says that the type has no such decoder.
TValueDecoder TBuffer::FormDecoder(quint16 type)
{
    return type == type::VarNumber ? DecodeNumberForm : type == type::DateStruct ? DecodeDateForm : nullptr;
}

void TBuffer::Write(quint32 index, const TValue& value)
{
    const auto* text = value.GetIf<QString>();
    // Empty text is null, as in Oracle, except for a CLOB or BLOB, which becomes an empty LOB. For
    // a BFILE the text is a file name, and an empty one is null again.
    const bool isNull =
        value.IsNull() || (text && text->isEmpty() && (!IsLob(m_shape.Type) || m_shape.Type == type::BFile));
    m_indicators[index] = isNull ? NullIndicator : 0;
    if (isNull)
        return;
    switch (m_shape.Type) {
    case type::VarNumber:
        return EncodeNumber(value.ToDecimal(), At(index));
    case type::Double:
        return Put(index, value.ToDouble());
    case type::Boolean:
        return Put<int>(index, value.ToBool());
    case type::DateStruct: {
        const TTimestamp moment = value.ToTimestamp();
        const QTime time = moment.Time();
        return Put(index, TDate{qint16(moment.Date.year()), quint8(moment.Date.month()), quint8(moment.Date.day()),
                                quint8(time.hour()), quint8(time.minute()), quint8(time.second())});
    }
    case type::Timestamp:
    case type::TimestampTZ:
    case type::TimestampLTZ:
        return WriteTimestamp(m_descriptors[index], value.ToTimestamp());
    case type::Clob:
    case type::Blob:
        return m_lobs[index]->Assign(value.ToBytes());
    case type::BFile:
        return m_lobs[index]->SetFileName(value.ToString());
    default:
        const QByteArray bytes = IsBinary(m_shape.Type) ? value.ToBytes() : value.ToString().toUtf8();
        // The limit counts bytes of UTF-8, not characters: ten times "é" needs 20 bytes and does
        // not fit an element of 10.
        if (bytes.size() > m_elementSize)
            throw EConvertError(Tr("The value is too long for its variable."));
        std::memcpy(At(index), bytes.constData(), bytes.size());
        m_lengths[index] = bytes.size();
        // Catches what the test above lets through, such as an empty byte array for a RAW.
        m_indicators[index] = bytes.isEmpty() ? NullIndicator : 0;
    }
}

TBuffer::TElement TBuffer::ElementAt(quint32 index)
{
    const bool isDescriptor = !m_descriptors.empty() || !m_lobs.empty();
    // For descriptors, statement handles and locators this gives the pointer stored in the
    // element, for the others the address of the element itself.
    return {isDescriptor ? Get<void*>(index) : At(index), &m_indicators[index], &m_lengths[index],
            &m_returnCodes[index]};
}

// Stores just the pointer, in the first element; the handle is not owned or freed here.
void TBuffer::WriteHandle(void* handle)
{
    Put(0, handle);
    m_indicators[0] = 0;
}

QString TBuffer::ReadReference(quint32 index)
{
    // Its text is that of the server's REFTOHEX.
    TConnection& c = *m_connection;
    std::array<char, 4000> hex{};
    // Passed in as the room in the array, and set by the call to the length of the text.
    quint32 length = hex.size();
    c.Check(c.Library.RefToHex(c.Library.Environment(), c.Error, Get<void*>(index), hex.data(), &length));
    return QString::fromLatin1(hex.data(), length);
}

TTimestamp TBuffer::ReadTimestamp(void* descriptor)
{
    TConnection& c = *m_connection;
    void* environment = c.Library.Environment();
    TDate date{};
    quint32 nanoseconds = 0;
    c.Check(c.Library.DateTimeGetDate(environment, c.Error, descriptor, &date.Year, &date.Month, &date.Day));
    c.Check(c.Library.DateTimeGetTime(environment, c.Error, descriptor, &date.Hour, &date.Minute, &date.Second,
                                      &nanoseconds));
    TTimestamp moment = MomentOf(date);
    moment.Nanoseconds = static_cast<qint32>(nanoseconds);
    // -3 hours with 30 or -30 minutes both give -210. With 0 hours the minutes keep their own
    // sign, so -30 stays -30.
    if (m_shape.Type == type::TimestampTZ) {
        qint8 hours = 0;
        qint8 minutes = 0;
        c.Check(c.Library.DateTimeGetOffset(environment, c.Error, descriptor, &hours, &minutes));
        // West of Greenwich the minutes may come with or without their sign.
        moment.OffsetMinutes = hours * 60 + (hours < 0 ? -std::abs(minutes) : minutes);
    }
    return moment;
}

void TBuffer::WriteTimestamp(void* descriptor, const TTimestamp& moment)
{
    TConnection& c = *m_connection;
    const bool zoned = moment.OffsetMinutes && m_shape.Type != type::Timestamp;
    // The zone is the part of the text after its last space. Without one OCI gets null and, for
    // the types with a zone, assumes that of the session; a plain TIMESTAMP drops the offset.
    const QByteArray zone = zoned ? moment.ToString().section(u' ', -1).toLatin1() : QByteArray();
    const QTime time = moment.Time();
    c.Check(c.Library.DateTimeConstruct(c.Library.Environment(), c.Error, descriptor, qint16(moment.Date.year()),
                                        moment.Date.month(), moment.Date.day(), time.hour(), time.minute(),
                                        time.second(), moment.Nanoseconds, zoned ? zone.constData() : nullptr,
                                        zone.size()));
}

} // namespace quillon::oci
