/*
 * Reads, writes and measures large objects through a client locator that the object owns along
 * with its connection. The locator starts empty and gets its target from the server, from Assign,
 * which creates a temporary LOB, or from SetFileName. The methods that call the client take the
 * connection's lock first, and CopyTo streams the content piece by piece, so memory use does not
 * grow with the size of the LOB.
 */
#include "oracle/oci/lob.h"

#include "foundation/files.h"

#include <QScopeGuard>

namespace quillon::oci {

TLob::TLob(TConnectionPtr connection, quint16 type, quint8 form)
    : m_connection(std::move(connection)),
      m_locator(TOwned::Descriptor(m_connection->Library, type == type::BFile ? descriptor::File : descriptor::Lob)),
      m_type(type),
      m_form(form)
{
}

TLob::~TLob()
{
    TConnection& c = *m_connection;
    // A locator that was never filled has nothing to free, and a BFILE cannot be temporary. The
    // connection is asked again under the lock, since another thread may close it in between.
    if (!Initialised || m_type == type::BFile || !c.IsOpen())
        return;
    const auto lock = c.LockEvenIfClosed();
    int temporary = 0;
    if (c.IsOpen() && c.Library.LobIsTemporary(c.Library.Environment(), c.Error, m_locator, &temporary) == Success
        && temporary)
        c.Library.LobFreeTemporary(c.Service, c.Error, m_locator);
}

qint64 TLob::Size() const
{
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    quint64 length = 0;
    // The client counts a CLOB in characters and a BLOB or BFILE in bytes.
    c.Call([&] { return c.Library.LobGetLength(c.Service, c.Error, m_locator, &length); });
    return static_cast<qint64>(length);
}

void TLob::CopyTo(QIODevice& target) const
{
    constexpr qsizetype PieceBytes = 1024 * 1024;
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    if (m_type == type::BFile)
        c.Call([&] { return c.Library.LobOpen(c.Service, c.Error, m_locator, ReadOnlyFile); });
    // Set up only after the file has opened, and run also when a read or the target throws, so the
    // BFILE does not stay open.
    const auto close = qScopeGuard([&] {
        if (m_type == type::BFile && c.IsOpen())
            c.Library.LobClose(c.Service, c.Error, m_locator);
    });

    // The server counts the characters of a text in UTF-16 units where its character set is of varying width, so a
    // piece of so many characters may end within a pair. Read to the end in pieces that the server cuts, which hold
    // whole characters.
    QByteArray buffer(PieceBytes, Qt::Uninitialized);
    for (quint8 part = piece::First;; part = piece::Next) {
        // Both amounts at zero ask for streaming to the end. A BLOB of 2.5 MiB takes three passes:
        // two answer NeedData, the third ends the loop.
        quint64 bytes = 0;
        quint64 characters = 0;
        const Status status = c.Call([&] {
            return c.Library.LobRead(c.Service, c.Error, m_locator, &bytes, &characters, 1, buffer.data(),
                                     buffer.size(), part, nullptr, nullptr, IsText() ? Utf8Charset : 0, m_form);
        });
        WriteToStream(target, QByteArrayView(buffer).first(static_cast<qsizetype>(bytes)));
        if (status != NeedData)
            break;
    }
}

void TLob::Assign(const QByteArray& content)
{
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    c.Call([&] {
        return c.Library.LobCreateTemporary(c.Service, c.Error, m_locator, 0, m_form,
                                            IsText() ? TemporaryClob : TemporaryBlob, true, SessionDuration);
    });
    // Set before the write, so that the destructor frees the temporary LOB even if the write
    // throws.
    Initialised = true;
    quint64 bytes = content.size();
    quint64 characters = 0;
    if (bytes == 0)
        return;
    c.Call([&] {
        return c.Library.LobWrite(c.Service, c.Error, m_locator, &bytes, &characters, 1, content.constData(),
                                  content.size(), piece::One, nullptr, nullptr, IsText() ? Utf8Charset : 0, m_form);
    });
}

void TLob::SetFileName(const QString& path)
{
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    // "DOCS/a/b.txt" gives the directory "DOCS" and the file "a/b.txt": only the first slash
    // divides.
    const QByteArray directory = path.section(u'/', 0, 0).toUtf8();
    const QByteArray file = path.section(u'/', 1).toUtf8();
    void* locator = m_locator;
    c.Check(c.Library.LobFileSetName(c.Library.Environment(), c.Error, &locator, directory, directory.size(), file,
                                     file.size()));
}

} // namespace quillon::oci
