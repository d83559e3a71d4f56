#pragma once

// Between the values of an object and the entry fields of its editor.

#include "metadata/core/data_types.h"

#include <QDateTime>

namespace quillon {

/// "TO_DATE('12.31.2020 23:59:00', 'MM.DD.RRRR HH24:MI:SS')".
QString FormatToDateExpression(const QDateTime& value);
/// The present for any other text.
QDateTime ParseToDateExpression(const QString& text);

// An editor shows a type's length, precision and scale in two fields, "size" and "scale".

bool TypeTakesSize(OraDataType type);
bool TypeTakesPrecisionAndScale(OraDataType type);
int ColumnSizeValue(OraDataType type, int length, int precision, int scale);
int ColumnScaleValue(OraDataType type, int scale);
int LengthFromSize(OraDataType type, int size);
int PrecisionFromSize(OraDataType type, int size);
int ScaleFromSize(OraDataType type, int size, int scale);

} // namespace quillon
