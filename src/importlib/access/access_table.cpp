// The file is parsed by a library that trusts what it reads, and so only in a process of its own.

#include "importlib/access/access_source.h"

#include "foundation/date_pattern.h"
#include "foundation/text.h"
#include "importlib/access/mdb_library.h"
#include "importlib/import_messages.h"
#include "importlib/isolated_parser.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace quillon {
namespace {

using enum TFieldType;
using TSend = TIsolatedParser::TSend;

constexpr int ParserSeconds = 10;
constexpr int GuidLength = 38;

constexpr std::pair<int, TFieldType> FieldTypes[] = {
    {MDB_BOOL, ftBoolean},    {MDB_BYTE, ftWord},   {MDB_INT, ftSmallint},    {MDB_LONGINT, ftInteger},
    {MDB_MONEY, ftCurrency},  {MDB_FLOAT, ftFloat}, {MDB_DOUBLE, ftFloat},    {MDB_DATETIME, ftDateTime},
    {MDB_BINARY, ftVarBytes}, {MDB_OLE, ftBlob},    {MDB_TEXT, ftWideString}, {MDB_MEMO, ftWideMemo},
    {MDB_NUMERIC, ftFMTBcd},  {MDB_REPID, ftGuid},
};

/// libmdb. Its users load it before they start a parser.
const TMdbLibrary& Mdb()
{
    return Loaded<TMdbLibrary>();
}

[[noreturn]] void ThrowDamagedTable()
{
    throw EError("The table is damaged");
}

template <class T>
std::span<T*> ItemsOf(const GPtrArray* array)
{
    return {reinterpret_cast<T**>(array->pdata), array->len};
}

/// Nothing is freed, as the process ends with its work.
MdbHandle* OpenDatabase(const QByteArray& fileName)
{
    MdbHandle* const database = Mdb().mdb_open(fileName.constData(), MDB_NOFLAGS);
    if (!database || !Mdb().mdb_read_catalog(database, MDB_TABLE))
        throw EError("It is no Access database, or it is encrypted");
    // A database is whole pages; one that was cut off may still have a catalog, without the tables past the cut.
    if (QFileInfo(QFile::decodeName(fileName)).size() % database->fmt->pg_size != 0)
        throw EError("The database is cut off");
    return database;
}

/// Sends the fields of a table as name, type, size and precision, and then its rows.
class TTableSender {
public:
    TTableSender(const QByteArray& fileName, const QString& tableName) : m_database(OpenDatabase(fileName))
    {
        for (MdbCatalogEntry* entry : ItemsOf<MdbCatalogEntry>(m_database->catalog)) {
            if (entry->object_type == MDB_TABLE && SameText(entry->object_name, tableName)) {
                m_table = Mdb().mdb_read_table(entry);
                if (!m_table || !Mdb().mdb_read_columns(m_table))
                    ThrowDamagedTable();
                return;
            }
        }
        throw EError(Format("It has no table %s", tableName));
    }

    void Send(const TSend& send)
    {
        const auto columns = ItemsOf<MdbColumn>(m_table->columns);
        QVariantList record;
        for (const MdbColumn* column : columns) {
            const auto known = std::ranges::find(FieldTypes, column->col_type, &std::pair<int, TFieldType>::first);
            const TFieldType type = column->is_long_auto            ? ftAutoInc
                                    : known != std::end(FieldTypes) ? known->second
                                                                    : ftUnknown;
            const int size = type == ftWideString && !IS_JET3(m_database) ? column->col_size / 2 : column->col_size;
            record << QString(column->name) << int(type) << (type == ftGuid ? GuidLength : size)
                   << (type == ftFMTBcd ? std::max(column->col_prec, column->col_scale) : 0);
        }
        send(record);

        unsigned count = 0;
        for (Mdb().mdb_rewind_table(m_table); Mdb().mdb_fetch_row(m_table); ++count) {
            record.clear();
            for (const MdbColumn* column : columns)
                record << ValueOf(*column);
            send(record);
        }
        // The library passes over the pages that it cannot read.
        if (count < m_table->num_rows)
            ThrowDamagedTable();
    }

private:
    QVariant ValueOf(const MdbColumn& column) const
    {
        // A Boolean is kept in the place of the mark for NULL.
        if (column.col_type == MDB_BOOL)
            return int(column.cur_value_len == 0);
        const int start = column.cur_value_start;
        if (column.cur_value_len == 0)
            return start != 0 && column.col_type == MDB_TEXT ? QVariant(QString("")) : QVariant();
        const QByteArrayView bytes = Slice(m_database->pg_buf, start, column.cur_value_len);

        switch (column.col_type) {
        case MDB_BYTE:
            return int(quint8(bytes.front()));
        case MDB_INT:
            return int(qFromLittleEndian<qint16>(bytes.data()));
        case MDB_LONGINT:
            return qFromLittleEndian<qint32>(bytes.data());
        case MDB_FLOAT:
            return QString::number(qFromLittleEndian<float>(bytes.data()), 'g', 7).toDouble();
        case MDB_DOUBLE:
            return qFromLittleEndian<double>(bytes.data());
        case MDB_DATETIME: {
            const TDateAndTime moment = FromDayNumber(qFromLittleEndian<double>(bytes.data()));
            return TTimestamp(moment.Date, moment.Time).ToString();
        }
        case MDB_MONEY:
            return QString(Mdb().mdb_money_to_string(m_database, start));
        case MDB_NUMERIC:
            return QString(Mdb().mdb_numeric_to_string(m_database, start, column.col_scale, column.col_prec));
        case MDB_REPID:
            return QString(Mdb().mdb_uuid_to_string_fmt(m_database->pg_buf, start, MDB_NOBRACES_4_2_2_2_6))
                       .prepend(u'{')
                   + u'}';
        case MDB_TEXT:
            return Decode(bytes);
        case MDB_MEMO:
            return Decode(ReadLongValue(bytes));
        case MDB_OLE:
            return ReadLongValue(bytes);
        case MDB_BINARY:
            return bytes.toByteArray();
        default:
            return {};
        }
    }

    static QByteArrayView Slice(const void* page, qsizetype start, qsizetype size)
    {
        if (start < 0 || size < 0 || start + size > MDB_PGSIZE)
            ThrowDamagedTable();
        return {static_cast<const char*>(page) + start, size};
    }

    QString Decode(QByteArrayView bytes) const
    {
        // Jet 4 stores UTF-16, which the library converts a unit at a time, so that a character beyond the basic plane
        // is lost; only the compressed form, announced by FF FE, is left to it.
        const bool compressed =
            bytes.size() >= 2 && static_cast<quint8>(bytes[0]) == 0xFF && static_cast<quint8>(bytes[1]) == 0xFE;
        if (!IS_JET3(m_database) && !compressed) {
            QString text(bytes.size() / 2, Qt::Uninitialized);
            qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
            return text;
        }
        constexpr int MostBytesPerCharacter = 4;
        QByteArray text(MostBytesPerCharacter * (bytes.size() + 1), Qt::Uninitialized);
        return QString::fromUtf8(
            text.data(), Mdb().mdb_unicode2ascii(m_database, bytes.data(), bytes.size(), text.data(), text.size()));
    }

    /// The library's own reader cuts long texts short, and follows a chain that is a circle for ever.
    QByteArray ReadLongValue(QByteArrayView field) const
    {
        enum : quint32 { IsInField = 0x8000'0000, IsOnOnePage = 0x4000'0000, SizeBits = 0x3FFF'FFFF };
        if (field.size() < MDB_MEMO_OVERHEAD)
            ThrowDamagedTable();
        const auto head = qFromLittleEndian<quint32>(field.data());
        if (head & IsInField)
            return field.sliced(MDB_MEMO_OVERHEAD).toByteArray();

        QByteArray value;
        const qsizetype linkSize = head & IsOnOnePage ? 0 : sizeof(qint32);
        QSet<qint32> visited;
        for (auto row = qFromLittleEndian<qint32>(field.data() + 4); value.size() < (head & SizeBits);) {
            void* page = nullptr;
            int start = 0;
            size_t size = 0;
            if (row == 0 || visited.contains(row) || Mdb().mdb_find_pg_row(m_database, row, &page, &start, &size) != 0
                || qsizetype(size) < linkSize)
                ThrowDamagedTable();
            visited << row;
            const QByteArrayView piece = Slice(page, start, qsizetype(size));
            value += piece.sliced(linkSize);
            row = linkSize > 0 ? qFromLittleEndian<qint32>(piece.data()) : 0;
        }
        return value.left(head & SizeBits);
    }

    MdbHandle* m_database;
    MdbTableDef* m_table = nullptr;
};

class TTableCursor final : public TAccessCursor {
public:
    TTableCursor(const QByteArray& fileName, const QString& tableName)
        : m_parser([&](const TSend& send) { TTableSender(fileName, tableName).Send(send); }, ParserSeconds)
    {
        const QVariantList fields = m_parser.Next().value_or(QVariantList());
        for (qsizetype at = 0; at + 3 < fields.size(); at += 4)
            Fields << TFieldDef{fields[at].toString(), TFieldType(fields[at + 1].toInt()), fields[at + 2].toInt(),
                                fields[at + 3].toInt()};
    }

    std::optional<QVariantList> Next() override { return m_parser.Next(); }

private:
    TIsolatedParser m_parser;
};

} // namespace

QStringList ReadAccessTableNames(const QString& fileName)
{
    RequireSourceFile(fileName);
    Mdb(); // loaded here: the parser's process must not load a library
    TIsolatedParser parser(
        [name = QFile::encodeName(fileName)](const TSend& send) {
            for (MdbCatalogEntry* entry : ItemsOf<MdbCatalogEntry>(OpenDatabase(name)->catalog))
                if (Mdb().mdb_is_user_table(entry))
                    send({QString(entry->object_name)});
        },
        ParserSeconds);
    QStringList names;
    while (const auto record = parser.Next())
        names << record->value(0).toString();
    return names;
}

std::unique_ptr<TAccessCursor> OpenAccessTable(const QString& fileName, const QString& tableName)
{
    RequireSourceFile(fileName);
    Mdb(); // loaded here: the parser's process must not load a library
    return std::make_unique<TTableCursor>(QFile::encodeName(fileName), tableName);
}

} // namespace quillon
