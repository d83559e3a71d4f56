/*
 * Collects the values that a RETURNING clause gives, for any number of rows. Bind registers two
 * callbacks with this object as their context, so it must stay in place until the execution ends.
 * While the statement runs, the client asks ProvideNothing for input and ProvideRoom for memory to
 * write to; afterwards Count and Read serve the rows from that memory.
 */
#include "oracle/oci/returned.h"

namespace quillon::oci {
namespace {

constexpr qsizetype FirstPieceSize = 4000;
constexpr qsizetype LargestPieceSize = 1024 * 1024;

} // namespace

TReturnedValues::TReturnedValues(TConnectionPtr connection, TBuffer::TShape shape)
    : m_connection(std::move(connection)), m_shape(shape)
{
}

bool TReturnedValues::IsPiecewise() const
{
    // These types may vary in length and are gathered in pieces; a value of another type goes into
    // a TBuffer of one element.
    return m_shape.Type == type::Text || m_shape.Type == type::Char || IsBinary(m_shape.Type)
           || m_shape.Type == type::Long;
}

void TReturnedValues::Bind(void* statement, const QString& name)
{
    TConnection& c = *m_connection;
    const QByteArray placeholder = name.toUtf8();
    // LONG and LONG RAW are bound as their plain counterparts, while m_shape keeps the declared
    // type for the other methods.
    const quint16 type = m_shape.Type == type::LongRaw ? type::Raw
                         : m_shape.Type == type::Long  ? type::Text
                                                       : m_shape.Type;
    // For pieces this is merely the upper limit of a value; the memory comes later, from
    // ProvideRoom.
    const qint64 size = IsPiecewise() ? std::numeric_limits<qint32>::max() : TBuffer::ElementSize(m_shape);
    void* bind = nullptr;
    c.Check(c.Library.BindByName(statement, &bind, c.Error, placeholder, static_cast<qint32>(placeholder.size()),
                                 nullptr, size, type, nullptr, nullptr, nullptr, 0, nullptr, mode::DataAtExecution));
    // Without the form the client would treat national text as text in the database character set.
    if (m_shape.Form == NationalForm)
        c.Check(c.Library.AttrSet(bind, handle::Bind, &m_shape.Form, 0, attribute::CharsetForm, c.Error));
    c.Check(c.Library.BindDynamic(bind, c.Error, this, ProvideNothing, this, ProvideRoom));
}

qint32 TReturnedValues::ProvideNothing(void*, void*, quint32, quint32, void** buffer, quint32* length, quint8* piece,
                                       void** indicator)
{
    // Static, because the client reads the indicator through its address after this function has
    // returned.
    static qint16 null = NullIndicator;
    *buffer = nullptr;
    *length = 0;
    *piece = piece::One;
    *indicator = &null;
    return Continue;
}

qint32 TReturnedValues::ProvideRoom(void* context, void*, quint32, quint32 index, void** buffer, quint32** length,
                                    quint8* piece, void** indicator, quint16** returnCode)
{
    auto& self = *static_cast<TReturnedValues*>(context);
    // Growing a deque at its end leaves the rows in place whose addresses the client already
    // holds.
    while (self.m_rows.size() <= index)
        self.m_rows.emplace_back();
    TRow& row = self.m_rows[index];
    *indicator = &row.Indicator;
    *returnCode = &row.ReturnCode;
    if (!self.IsPiecewise()) {
        if (!row.Element)
            row.Element = std::make_unique<TBuffer>(self.m_connection, self.m_shape, 1);
        const TBuffer::TElement element = row.Element->ElementAt(0);
        *buffer = element.Data;
        *length = element.Length;
        *indicator = element.Indicator;
        *returnCode = element.ReturnCode;
        *piece = piece::One;
        return Continue;
    }
    // A first piece for a row that came again is that of a new execution. The client offers it as the only piece; the
    // answer that it is the first lets a longer value come in more.
    if (*piece == piece::First || *piece == piece::One) {
        row.Pieces.clear();
        *piece = piece::First;
    }
    // Pieces grow eightfold up to the limit: 4000, 32000, 256000 and then 1048576 bytes. A larger
    // declared size makes the first piece larger.
    const qsizetype size = row.Pieces.empty() ? std::max(FirstPieceSize, self.m_shape.Size)
                                              : std::min(row.Pieces.back().Bytes.size() * 8, LargestPieceSize);
    // Length starts as the room offered, and the client replaces it with the bytes it wrote. Read
    // relies on that to leave out the unused end of a piece.
    TPiece& added = row.Pieces.emplace_back(TPiece{QByteArray(size, Qt::Uninitialized), quint32(size)});
    *buffer = added.Bytes.data();
    *length = &added.Length;
    return Continue;
}

TValue TReturnedValues::Read(quint32 index)
{
    // The index must be below Count().
    TRow& row = m_rows[index];
    const quint16 code = row.Element ? row.Element->ReturnCode(0) : row.ReturnCode;
    if (code == TruncatedCode)
        throw EOracleError(TruncatedCode, QStringLiteral("ORA-01406: fetched column value was truncated"));
    if (row.Element)
        return row.Element->Read(0);
    if (row.Indicator == NullIndicator)
        return {};
    // The pieces are joined before they are decoded, since a character in UTF-8 may be split
    // between two of them.
    QByteArray bytes;
    for (const TPiece& piece : row.Pieces)
        bytes += QByteArrayView(piece.Bytes).first(piece.Length);
    return IsBinary(m_shape.Type) ? TValue(bytes) : TValue(QString::fromUtf8(bytes));
}

} // namespace quillon::oci
