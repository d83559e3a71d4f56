#pragma once

#include "oracle/oci/buffer.h"

#include <deque>

namespace quillon::oci {

/// A variable after RETURNING ... INTO. The client asks for its rows one by one, through callbacks, since it cannot
/// know beforehand how many rows a statement changes; a text comes in as many pieces as it needs. The caller holds the
/// connection's lock.
class TReturnedValues {
public:
    TReturnedValues(TConnectionPtr connection, TBuffer::TShape shape);
    TReturnedValues(const TReturnedValues&) = delete;
    TReturnedValues& operator=(const TReturnedValues&) = delete;

    void Bind(void* statement, const QString& name);
    /// Forgets the rows of the last execution.
    void Clear() { m_rows.clear(); }

    /// The rows that the last execution gave.
    quint32 Count() const { return static_cast<quint32>(m_rows.size()); }
    /// Throws EOracleError for a value that the client cut short.
    TValue Read(quint32 row);

private:
    struct TPiece {
        QByteArray Bytes;
        quint32 Length;
    };
    struct TRow {
        /// Of a type of a fixed size: its one element.
        std::unique_ptr<TBuffer> Element;
        /// Of a text or bytes.
        std::deque<TPiece> Pieces;
        qint16 Indicator = NullIndicator;
        quint16 ReturnCode = 0;
    };

    static qint32 ProvideNothing(void* context, void* bind, quint32 iteration, quint32 index, void** buffer,
                                 quint32* length, quint8* piece, void** indicator);
    static qint32 ProvideRoom(void* context, void* bind, quint32 iteration, quint32 index, void** buffer,
                              quint32** length, quint8* piece, void** indicator, quint16** returnCode);
    bool IsPiecewise() const;

    TConnectionPtr m_connection;
    TBuffer::TShape m_shape;
    /// The client keeps the addresses it was given until the call ends, so rows never move.
    std::deque<TRow> m_rows;
};

} // namespace quillon::oci
