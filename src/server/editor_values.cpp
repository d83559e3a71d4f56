/*
 * Converts between an object's values and the text or numbers in its editor. What
 * ColumnSizeValue() and ColumnScaleValue() show, LengthFromSize(), PrecisionFromSize() and
 * ScaleFromSize() read back, so the two sides must change together.
 */
#include "server/editor_values.h"

namespace quillon {
namespace {

const QString Opening = QStringLiteral("TO_DATE('");
const QString Pattern = QStringLiteral("MM.dd.yyyy HH:mm:ss");

} // namespace

QString FormatToDateExpression(const QDateTime& value)
{
    return Opening + value.toString(Pattern) + "', 'MM.DD.RRRR HH24:MI:SS')";
}

QDateTime ParseToDateExpression(const QString& text)
{
    const qsizetype start = text.indexOf(Opening);
    // The pattern's 19 characters are also the length of the text it writes. Without the opening,
    // start is -1 and the piece cut out here means nothing, hence the test of start below.
    const QDateTime value = QDateTime::fromString(text.mid(start + Opening.size(), Pattern.size()), Pattern);
    return start >= 0 && value.isValid() ? value : QDateTime::currentDateTime();
}

bool TypeTakesSize(OraDataType type)
{
    return OraDataTypeHasLength(type) || OraDataTypeHasPrecision(type) || OraDataTypeHasScale(type);
}

bool TypeTakesPrecisionAndScale(OraDataType type)
{
    return OraDataTypeHasPrecision(type) && OraDataTypeHasScale(type);
}

int ColumnSizeValue(OraDataType type, int length, int precision, int scale)
{
    if (OraDataTypeHasLength(type))
        return length;
    if (OraDataTypeHasPrecision(type))
        return precision;
    return OraDataTypeHasScale(type) ? scale : 0;
}

int ColumnScaleValue(OraDataType type, int scale)
{
    return TypeTakesPrecisionAndScale(type) ? scale : 0;
}

int LengthFromSize(OraDataType type, int size)
{
    return OraDataTypeHasLength(type) ? size : 0;
}

int PrecisionFromSize(OraDataType type, int size)
{
    return OraDataTypeHasPrecision(type) ? size : 0;
}

int ScaleFromSize(OraDataType type, int size, int scale)
{
    // A type with a scale alone shows it in the size field: a scale of 6 becomes size 6 and is
    // read back from there.
    return TypeTakesPrecisionAndScale(type) ? scale : size;
}

} // namespace quillon
