#pragma once

#include "importlib/import_text.h"

#include <QVariant>

namespace quillon {

enum class TbiffCellType : quint8 { xctString, xctBoolean, xctNumber, xctDateTime, xctOther };
using enum TbiffCellType;

/// A cell of a binary workbook. Asking it for a type that it does not have throws ExlsFileError.
struct TbiffCell {
    /// From 0.
    quint16 Row = 0;
    quint16 Col = 0;
    /// A number is a date by its format. Formulas and blanks are xctOther; an error is an xctBoolean with a text.
    TbiffCellType CellType = xctOther;
    bool IsFormula = false;
    /// A double, a bool, a text or nothing; of a formula, the result that was saved with it.
    QVariant AsVariant;
    /// Of a formula.
    QByteArray Tokens;

    QString AsString(const TSourceValueWriter& writer) const;
    bool AsBoolean() const;
    double AsFloat() const;
    /// A day number.
    double AsDateTime() const;
    bool IsDateOnly() const;
    bool IsTimeOnly() const;

    /// Such as "C12".
    QString CellName() const;
};

/// The text of a formula's saved or evaluated result.
QString FormulaResultText(const QVariant& result, const TSourceValueWriter& writer);

} // namespace quillon
