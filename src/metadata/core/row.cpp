#include "metadata/core/row.h"

namespace quillon {

bool OraFlagToBool(const QString& text)
{
    const QStringView flag = QStringView(text).trimmed();
    return flag == u"Y" || flag == u"YES" || flag == u"ENABLED";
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
    bool isNumber = false;
    const qint64 value = Text(column).toLongLong(&isNumber);
    return isNumber ? value : whenNull;
}

} // namespace quillon
