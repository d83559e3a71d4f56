#include "metadata/core/row.h"

#include "metadata/database/database.h"
#include "oracle/query.h"

#include <algorithm>
#include <cstring>

namespace quillon {
namespace {

constexpr int RowsBetweenProgress = 1024;

} // namespace

bool OraFlagToBool(const QString& text)
{
    const QStringView flag = QStringView(text).trimmed();
    return flag == u"Y" || flag == u"YES" || flag == u"ENABLED";
}

TOraRow::TOraRow(TOracleQuery& query) : m_query(query), m_columnCount(query.FieldCount())
{
    // Backwards, so that of two columns with one name the first is found.
    for (int position = m_columnCount - 1; position >= 0; --position)
        m_positions.insert(query.Fields()[position].FieldName.toUpper().toUtf8(), position);
}

bool TOraRow::IsNull(TColumnRef column) const
{
    const int position = PositionOf(column);
    return position < 0 || m_query.FieldIsNull(position);
}

QString TOraRow::Text(TColumnRef column) const
{
    const int position = PositionOf(column);
    if (position < 0)
        return {};
    // A text is decoded from its bytes, as the query would; any other value is made into one first.
    if (const std::optional<QByteArrayView> bytes = m_query.FieldUtf8(position))
        return QString::fromUtf8(*bytes);
    return m_query.FieldText(position);
}

bool TOraRow::Flag(TColumnRef column) const
{
    const int position = PositionOf(column);
    if (position < 0)
        return false;
    const auto bytes = m_query.FieldUtf8(position);
    if (!bytes)
        return OraFlagToBool(m_query.FieldText(position));
    const auto isWord = [](QByteArrayView flag) {
        switch (flag.size()) {
        case 1:
            return flag.front() == 'Y';
        case 3:
            return std::memcmp(flag.data(), "YES", 3) == 0;
        case 7:
            return std::memcmp(flag.data(), "ENABLED", 7) == 0;
        default:
            return false;
        }
    };
    // The dictionary's flags mostly come as they are compared. Text that ends in a plain character on both sides
    // has nothing to trim, so its bytes match exactly where the text does.
    const auto isPlain = [](char byte) { return byte > ' ' && static_cast<uchar>(byte) < 0x80; };
    if (bytes->isEmpty() || (isPlain(bytes->front()) && isPlain(bytes->back())))
        return isWord(*bytes);
    // Trimming the bytes is trimming the text only where no byte begins a wider character.
    if (std::ranges::all_of(*bytes, [](char byte) { return static_cast<uchar>(byte) < 0x80; }))
        return isWord(bytes->trimmed());
    return OraFlagToBool(m_query.FieldText(position));
}

std::optional<QByteArrayView> TOraRow::Utf8(TColumnRef column) const
{
    const int position = PositionOf(column);
    return position < 0 ? std::nullopt : m_query.FieldUtf8(position);
}

QDateTime TOraRow::DateTime(TColumnRef column) const
{
    const int position = PositionOf(column);
    return position < 0 ? QDateTime() : m_query.Field(position).ToDateTime();
}

int TOraRow::PositionOf(TColumnRef column) const
{
    if (column.Name)
        return PositionOfName(QByteArrayView(column.Name));
    return column.Position < m_columnCount ? column.Position : -1;
}

int TOraRow::PositionOfName(QByteArrayView name) const
{
    return m_positions.value(QByteArray::fromRawData(name.data(), name.size()), -1);
}

qint64 TOraRow::Integer(TColumnRef column, qint64 whenNull) const
{
    const int position = PositionOf(column);
    if (position < 0)
        return whenNull;
    // A whole number comes as one; every other value is read as its text would be.
    const TValue value = m_query.Field(position);
    if (const auto* whole = value.GetIf<qint64>())
        return *whole;
    bool isNumber = false;
    const qint64 number = value.ToString().toLongLong(&isNumber);
    return isNumber ? number : whenNull;
}

qint64 TOraQueryIteratorBase::Iterate(const QString& sql)
{
    const std::unique_ptr<TOracleQuery> query = m_database.CreateQuery();
    query->SetSQL(sql);
    const TOraRow row(query->Execute());
    qint64 count = 0;
    for (; !query->Eof(); query->Next()) {
        ProcessRow(row);
        if (++count % RowsBetweenProgress == 0 && OnProgress)
            OnProgress();
    }
    return count;
}

} // namespace quillon
