#include "exportlib/spreadsheet_format.h"

namespace quillon {

// A spreadsheet writes minutes as "m", and thousandths of a second as zeros.
QString SpreadsheetFormatOf(const TZundelColumn& column)
{
    if (!column.IsMoment())
        return column.IsNumber() ? column.Format : QString();
    return SpreadsheetMomentFormat(column.Format);
}

QString SpreadsheetMomentFormat(const QString& format)
{
    QStringList pieces = format.split('"');
    for (qsizetype unquoted = 0; unquoted < pieces.size(); unquoted += 2)
        pieces[unquoted] = pieces[unquoted].toLower().replace('n', 'm').replace('z', '0').replace("ampm", "AM/PM");
    return pieces.join('"');
}

} // namespace quillon
