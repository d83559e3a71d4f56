#include "exportlib/access/jet_database.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QDateTime>
#include <QIODevice>

#include <array>
#include <numeric>

namespace quillon::jet {
namespace {

const QByteArray Signature("\0\1\0\0Standard Jet DB\0\1\0\0\0", 24);
constexpr TPageNumber CataloguePage = 2;
constexpr qint32 TablesContainer = 0x0F000001;
constexpr qint32 TableObject = 1;
constexpr qint32 SystemObjectFlag = std::numeric_limits<qint32>::min();
constexpr int LongestTableName = 64;

QList<TColumn> CatalogueColumns()
{
    using enum ColumnType;
    return {{"Id", Integer},
            {"ParentId", Integer},
            {"Name", Text, 255},
            {"Type", ShortInteger},
            {"DateCreate", DateTime},
            {"DateUpdate", DateTime},
            {"Owner", Binary, 255},
            {"Flags", Integer},
            {"Database", Memo},
            {"Connect", Memo},
            {"ForeignName", Text, 255},
            {"RmtInfoShort", Binary, 255},
            {"RmtInfoLong", Ole},
            {"Lv", Ole},
            {"LvProp", Ole},
            {"LvModule", Ole},
            {"LvExtra", Ole}};
}

/// The name is a catalogue row's first value of variable length; the offsets of those stand in reverse before their
/// count and the null mask.
QString NameInCatalogueRow(const QByteArray& row)
{
    const qsizetype countOffset = row.size() - (Get<quint16>(row, 0) + 7) / 8 - 2;
    const int start = Get<quint16>(row, countOffset - 2);
    return DecodeText(row.mid(start, std::max(Get<quint16>(row, countOffset - 4) - start, 0)));
}

double Today()
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

/// The format masks its header with the RC4 stream of a fixed key. It protects nothing.
void MaskHeader(QByteArray& page)
{
    constexpr std::array<quint8, 4> Key{0xC7, 0xDA, 0x39, 0x6B};
    constexpr int MaskedSize = 128;
    std::array<quint8, 256> state;
    std::iota(state.begin(), state.end(), 0);
    quint8 j = 0;
    for (size_t i = 0; i < state.size(); ++i)
        std::swap(state[i], state[j += state[i] + Key[i % Key.size()]]);
    j = 0;
    for (int i = 1; i <= MaskedSize; ++i) {
        std::swap(state[i], state[j += state[i]]);
        page.data()[Signature.size() + i - 1] ^= static_cast<char>(state[quint8(state[i] + state[j])]);
    }
}

QByteArray HeaderPage()
{
    constexpr int CodePageOffset = 0x3C;
    constexpr int PasswordOffset = 0x42;
    constexpr int PasswordSize = 40;
    constexpr int LanguageOffset = 0x6E;
    constexpr int CreationOffset = 0x72;

    QByteArray page = Signature.leftJustified(PageSize, '\0');
    const double today = Today();
    Put<quint16>(page, CodePageOffset, 1252);
    // The empty password, which is stored exclusive-or the day of creation.
    for (int offset = 0; offset < PasswordSize; offset += 4)
        Put<qint32>(page, PasswordOffset + offset, static_cast<qint32>(today));
    Put<quint16>(page, LanguageOffset, 1033);
    Put<double>(page, CreationOffset, today);
    MaskHeader(page);
    return page;
}

} // namespace

TDatabase::TDatabase(QIODevice& device) : m_file(device)
{
    if (device.size() == 0)
        Initialise();
    else if (m_file.Count() <= CataloguePage || !m_file.Read(0).startsWith(Signature))
        throw EError(Tr("The file is not an Access 2003 database."));
}

void TDatabase::Initialise()
{
    m_file.Add(HeaderPage());
    // The map of the file's free pages, of which there are none.
    TUsageMap::Create(m_file);
    TTable::Create(m_file, m_file.Reserve(), CatalogueColumns(), true);
    AddToCatalogue("MSysObjects", CataloguePage, SystemObjectFlag);
}

void TDatabase::AddToCatalogue(const QString& name, TPageNumber page, qint32 flags)
{
    TTable catalogue(m_file, CataloguePage);
    catalogue.AddRow({QString::number(page),
                      QString::number(TablesContainer),
                      name,
                      QString::number(TableObject),
                      Today(),
                      Today(),
                      {},
                      QString::number(flags)});
    catalogue.Flush();
}

std::unique_ptr<TTable> TDatabase::OpenTable(const QString& name)
{
    constexpr int IdOffset = 2;
    for (const QByteArray& row : TTable(m_file, CataloguePage).StoredRows()) {
        const auto page = Get<TPageNumber>(row, IdOffset);
        if (page != CataloguePage && SameText(NameInCatalogueRow(row), name))
            return std::make_unique<TTable>(m_file, page);
    }
    return nullptr;
}

std::unique_ptr<TTable> TDatabase::CreateTable(const QString& name, const QList<TColumn>& columns)
{
    if (name.isEmpty() || name.size() > LongestTableName || name.startsWith("MSys", Qt::CaseInsensitive)
        || OpenTable(name))
        throw EError(Tr("An Access table cannot be named \"%s\".", name));
    const TPageNumber page = m_file.Reserve();
    TTable::Create(m_file, page, columns, false);
    AddToCatalogue(name, page, 0);
    return std::make_unique<TTable>(m_file, page);
}

} // namespace quillon::jet
