#pragma once

// Reading the map texts of an XLS import. A faulty text throws EError, which says what is wrong and where.

#include <QPoint>
#include <QString>

namespace quillon {

class TMapRow;

/// Adds the ranges of the text to the row.
void ParseMap(const QString& text, TMapRow& row);

// The single items that a user types into a range's editor.

/// The column as x and the row as y.
QPoint ParseCell(const QString& text);
int ParseCol(const QString& text);
int ParseRow(const QString& text);
int ParseSheetNumber(const QString& text);
QString ParseSheetName(const QString& text);

} // namespace quillon
