#include "exportlib/access/jet_pages.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QIODevice>

#include <map>

namespace quillon::jet {
namespace {

constexpr int FreeSpaceOffset = 2;
constexpr int OwnerOffset = 4;
constexpr int RowCountOffset = 12;
constexpr int MostRowsOnPage = 255;
constexpr quint16 RowOffsetMask = 0x1FFF;

constexpr int BitmapHeaderSize = 4;
constexpr TPageNumber PagesPerBitmap = (PageSize - BitmapHeaderSize) * 8;
// Seventeen bitmaps reach just past the 2 GB that a database may have.
constexpr int BitmapsPerMap = 17;
constexpr int MapSize = 1 + BitmapsPerMap * 4;
constexpr char MapOfBitmaps = 1;
constexpr TPageNumber MostPages = (1u << 31) / PageSize;

/// Where the number of a bitmap's page stands; the map of all pages is the first row, at the end of its page.
int BitmapSlot(TPageNumber index)
{
    return PageSize - MapSize + 1 + static_cast<int>(index) * 4;
}

} // namespace

QByteArray NewPage(PageType type)
{
    QByteArray page(PageSize, '\0');
    page[0] = static_cast<char>(type);
    page[1] = 1;
    return page;
}

TPageFile::TPageFile(QIODevice& device) : m_device(device), m_count(device.size() / PageSize) {}

TPageNumber TPageFile::Reserve()
{
    if (m_count >= MostPages)
        throw EFileError(Tr("An Access database cannot be larger than 2 GB."));
    return m_count++;
}

TPageNumber TPageFile::Add(const QByteArray& page)
{
    const TPageNumber number = Reserve();
    Write(number, page);
    return number;
}

void TPageFile::Write(TPageNumber number, const QByteArray& page)
{
    if (!m_device.seek(qint64(number) * PageSize))
        throw EFileError(m_device.errorString());
    WriteToStream(m_device, page);
}

QByteArray TPageFile::Read(TPageNumber number) const
{
    QByteArray page = m_device.seek(qint64(number) * PageSize) ? ReadFromStream(m_device, PageSize) : QByteArray();
    if (page.size() != PageSize)
        throw EFileError(Tr("The Access database is damaged."));
    return page;
}

TRowPage::TRowPage(TPageNumber owner) : m_bytes(NewPage(PageType::Data))
{
    Put<quint16>(m_bytes, FreeSpaceOffset, PageSize - HeaderSize);
    Put<quint32>(m_bytes, OwnerOffset, owner);
}

int TRowPage::RowCount() const
{
    return Get<quint16>(m_bytes, RowCountOffset);
}

int TRowPage::RowStart(int index) const
{
    return index < 0 ? PageSize : Get<quint16>(m_bytes, HeaderSize + index * 2) & RowOffsetMask;
}

QByteArray TRowPage::Row(int index) const
{
    return m_bytes.mid(RowStart(index), std::max(RowStart(index - 1) - RowStart(index), 0));
}

bool TRowPage::HasRoomFor(qsizetype size) const
{
    return RowCount() < MostRowsOnPage && size + 2 <= Get<quint16>(m_bytes, FreeSpaceOffset);
}

int TRowPage::AddRow(QByteArrayView row)
{
    const int index = RowCount();
    const qsizetype start = RowStart(index - 1) - row.size();
    m_bytes.replace(start, row.size(), row);
    Put<quint16>(m_bytes, HeaderSize + index * 2, start);
    Put<quint16>(m_bytes, RowCountOffset, index + 1);
    Put<quint16>(m_bytes, FreeSpaceOffset, start - HeaderSize - (index + 1) * 2);
    return index;
}

TPageNumber TUsageMap::Create(TPageFile& file)
{
    QByteArray map(MapSize, '\0');
    map[0] = MapOfBitmaps;
    TRowPage page(TPageNumber{0});
    page.AddRow(map);
    page.AddRow(map);
    return file.Add(page.Bytes());
}

QList<TPageNumber> TUsageMap::Pages() const
{
    const QByteArray map = m_file.Read(m_page);
    QList<TPageNumber> pages;
    for (TPageNumber index = 0; index < BitmapsPerMap; ++index) {
        const auto number = Get<TPageNumber>(map, BitmapSlot(index));
        const QByteArray bitmap = number ? m_file.Read(number) : QByteArray();
        for (TPageNumber bit = 0; number && bit < PagesPerBitmap; ++bit) {
            if (bitmap[BitmapHeaderSize + bit / 8] & 1 << bit % 8)
                pages += index * PagesPerBitmap + bit;
        }
    }
    return pages;
}

void TUsageMap::Add(const QList<TPageNumber>& pages)
{
    QByteArray map = m_file.Read(m_page);
    std::map<TPageNumber, QList<TPageNumber>> bitsByBitmap;
    for (const TPageNumber page : pages)
        bitsByBitmap[page / PagesPerBitmap] += page % PagesPerBitmap;

    for (const auto& [index, bits] : bitsByBitmap) {
        const auto existing = Get<TPageNumber>(map, BitmapSlot(index));
        QByteArray bitmap = existing ? m_file.Read(existing) : NewPage(PageType::UsageBitmap);
        for (const TPageNumber bit : bits)
            bitmap.data()[BitmapHeaderSize + bit / 8] |= static_cast<char>(1 << bit % 8);
        const TPageNumber number = existing ? existing : m_file.Reserve();
        m_file.Write(number, bitmap);
        Put<TPageNumber>(map, BitmapSlot(index), number);
    }
    m_file.Write(m_page, map);
}

} // namespace quillon::jet
