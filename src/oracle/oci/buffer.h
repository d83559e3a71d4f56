#pragma once

#include "dataset/value.h"
#include "oracle/oci/connection.h"
#include "oracle/oci/number.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace quillon::oci {

class TLob;

/// The bytes of a DATE in the client's own form that hold its fields, without the padding after them.
inline constexpr qsizetype DateFieldsSize = offsetof(TDate, Second) + sizeof(TDate::Second);

/// RAW and LONG RAW, whose values are bytes rather than text.
bool IsBinary(quint16 type);

/// The memory of one column for a batch of rows, or of one bind variable, and the conversion of its elements to and
/// from values. The client keeps its addresses, so it cannot move. The caller holds the connection's lock.
class TBuffer {
public:
    struct TShape {
        /// One of oci::type.
        quint16 Type = type::Text;
        /// The bytes of one text or binary value.
        qsizetype Size = 0;
        quint8 Form = ImplicitForm;
        /// The type of an object or of the object that a REF points at.
        QString TypeOwner;
        QString TypeName;
    };

    TBuffer(TConnectionPtr connection, TShape shape, quint32 count);
    ~TBuffer();
    TBuffer(const TBuffer&) = delete;
    TBuffer& operator=(const TBuffer&) = delete;

    /// Roughly the memory of one element.
    static qsizetype ElementSize(const TShape& shape);

    void Define(void* statement, quint32 position);
    /// A table's first `Used` elements go in, and as many come out.
    void Bind(void* statement, const QString& name, bool isTable);
    /// Replaces the locators that were handed out or filled, and empties the LONG values.
    void PrepareForFetch();
    /// After a fetch of so many rows: the locators that the server filled hold LOBs, which may be temporary and are
    /// then freed with their locators, read or not.
    void TakeFetched(quint32 rows);

    /// Inline, as a reader of many rows asks it of each field.
    bool IsNull(quint32 index) const { return m_isObject ? IsNullObject(index) : m_indicators[index] == NullIndicator; }
    /// Read() asks the client to convert the element: a timestamp or a REF.
    bool ReadsThroughClient() const
    {
        return m_shape.Type == type::Timestamp || m_shape.Type == type::TimestampTZ
               || m_shape.Type == type::TimestampLTZ || m_shape.Type == type::Ref;
    }
    /// The client had to cut the value short to fit it in.
    bool IsTruncated(quint32 index) const { return m_returnCodes[index] == TruncatedCode; }
    TValue Read(quint32 index);
    /// Read(index).ToString(), without a value in between where the column holds text.
    QString ReadText(quint32 index);
    /// The bytes of a text that Read() would decode, valid until the next fetch; none for NULL or any other kind.
    std::optional<QByteArrayView> Utf8Text(quint32 index) const
    {
        if (!m_isText || !m_pieces.empty() || m_indicators[index] == NullIndicator)
            return std::nullopt;
        return QByteArrayView(At(index), m_lengths[index]);
    }
    /// The decoder of the client's own form of a type's values, as FormBytes() gives them: that of a NUMBER or a DATE,
    /// which it reads as Read() does; null for any other type.
    static TValueDecoder FormDecoder(quint16 type);
    /// The bytes of an element in the client's own form, valid until the next fetch; none for NULL or a type without
    /// a FormDecoder().
    std::optional<QByteArrayView> FormBytes(quint32 index) const
    {
        if (m_indicators[index] == NullIndicator)
            return std::nullopt;
        if (m_shape.Type == type::DateStruct)
            return QByteArrayView(At(index), DateFieldsSize);
        if (m_shape.Type != type::VarNumber)
            return std::nullopt;
        // The length byte, and so many after it as the decoding may read.
        return QByteArrayView(At(index), std::clamp(*At(index) + 1, 2, NumberSize));
    }
    /// An empty text, or no bytes, is NULL except in a LOB.
    void Write(quint32 index, const TValue& value);
    void WriteHandle(void* handle);

    /// Where the client puts an element: the bytes, or for a descriptor the descriptor itself, and the rest.
    struct TElement {
        void* Data;
        qint16* Indicator;
        quint32* Length;
        quint16* ReturnCode;
    };
    TElement ElementAt(quint32 index);
    /// The return code that the client left for an element: 0, or for instance TruncatedCode.
    quint16 ReturnCode(quint32 index) const { return m_returnCodes[index]; }

    quint32 Used = 0;

private:
    struct TLongPiece {
        QByteArray Bytes;
        quint32 Length;
    };

    static qint32 ProvideLongPiece(void* context, void* define, quint32 row, void** buffer, quint32** length,
                                   quint8* piece, void** indicator, quint16** returnCode);

    quint8* At(quint32 index) const { return m_data.get() + index * m_elementSize; }
    bool IsNullObject(quint32 index) const;
    template <class T>
    T Get(quint32 index) const;
    template <class T>
    void Put(quint32 index, const T& value);
    QByteArray JoinedPieces(quint32 index) const;
    TTimestamp ReadTimestamp(void* descriptor);
    QString ReadReference(quint32 index);
    void WriteTimestamp(void* descriptor, const TTimestamp& moment);
    void SetForm(void* handle, quint32 handleType);

    TConnectionPtr m_connection;
    TShape m_shape;
    /// Of an object or a REF, which the client makes in its cache of objects.
    bool m_isObject;
    /// Of a kind whose values Read() decodes from their bytes as text.
    bool m_isText;
    qsizetype m_elementSize;
    std::unique_ptr<quint8[]> m_data;
    std::vector<qint16> m_indicators;
    std::vector<quint32> m_lengths;
    std::vector<quint16> m_returnCodes;
    std::vector<TOwned> m_descriptors;
    std::vector<std::shared_ptr<TLob>> m_lobs;
    std::vector<std::deque<TLongPiece>> m_pieces;
    /// Of an object or a REF: the objects that the client made, in the data, and their indicators.
    std::vector<void*> m_objectIndicators;
};

} // namespace quillon::oci
