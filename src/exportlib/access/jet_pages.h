#pragma once

// The pages of a Jet 4 database file: their input and output, pages of rows, and the maps of a table's pages.

#include <QByteArray>
#include <QList>
#include <QtEndian>

class QIODevice;

namespace quillon::jet {

inline constexpr int PageSize = 4096;
using TPageNumber = quint32;

template <class T>
T Get(QByteArrayView bytes, qsizetype offset)
{
    return offset >= 0 && offset + qsizetype(sizeof(T)) <= bytes.size() ? qFromLittleEndian<T>(bytes.data() + offset)
                                                                        : T();
}

template <class T>
void Put(QByteArray& bytes, qsizetype offset, std::type_identity_t<T> value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <class T>
void Append(QByteArray& bytes, std::type_identity_t<T> value)
{
    bytes.append(sizeof(T), '\0');
    Put<T>(bytes, bytes.size() - sizeof(T), value);
}

enum class PageType : char { Data = 1, TableDefinition = 2, UsageBitmap = 5 };

QByteArray NewPage(PageType type);

/// A file as numbered pages. Failures throw EFileError.
class TPageFile {
public:
    explicit TPageFile(QIODevice& device);

    TPageNumber Count() const { return m_count; }
    /// The number of a new page, which the caller must write.
    TPageNumber Reserve();
    TPageNumber Add(const QByteArray& page);
    void Write(TPageNumber number, const QByteArray& page);
    QByteArray Read(TPageNumber number) const;

private:
    QIODevice& m_device;
    TPageNumber m_count;
};

/// A page of rows: their offsets grow from the front, and the rows from the back.
class TRowPage {
public:
    static constexpr int HeaderSize = 14;

    /// An empty page of the table whose definition is on that page.
    explicit TRowPage(TPageNumber owner);
    explicit TRowPage(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    int RowCount() const;
    QByteArray Row(int index) const;
    bool HasRoomFor(qsizetype size) const;
    /// Answers the row's index.
    int AddRow(QByteArrayView row);
    const QByteArray& Bytes() const { return m_bytes; }

private:
    int RowStart(int index) const;

    QByteArray m_bytes;
};

/// A row's address, as table definitions and long values hold it.
inline quint32 RowPointer(TPageNumber page, int row)
{
    return page << 8 | row;
}

/// The set of the data pages of one table: a row that lists bitmap pages.
class TUsageMap {
public:
    /// Makes the page that holds a table's two empty maps: of all its pages, and of those with free space.
    static TPageNumber Create(TPageFile& file);

    TUsageMap(TPageFile& file, TPageNumber page) : m_file(file), m_page(page) {}

    QList<TPageNumber> Pages() const;
    void Add(const QList<TPageNumber>& pages);

private:
    TPageFile& m_file;
    TPageNumber m_page;
};

} // namespace quillon::jet
