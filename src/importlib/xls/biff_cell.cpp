/*
 * Reads the raw value of a sheet cell as text, number, Boolean or day number, as far as the cell's
 * type allows. The typed getters pass through Require, which throws with the cell's name, while
 * AsString takes a cell of any type. The date tests build on AsDateTime and so check the type
 * before they call it.
 */
#include "importlib/xls/biff_cell.h"

#include "foundation/format.h"
#include "foundation/spreadsheet.h"
#include "importlib/xls/biff_record.h"

#include <cmath>

namespace quillon {
namespace {

void Require(bool hasType, const TbiffCell& cell, const char* type)
{
    if (!hasType)
        throw ExlsFileError(Format("Cannot access cell '%s' as type %s", cell.CellName(), type));
}

bool IsNumber(const TbiffCell& cell)
{
    return cell.CellType == xctNumber || cell.CellType == xctDateTime;
}

} // namespace

QString FormulaResultText(const QVariant& result, const TSourceValueWriter& writer)
{
    if (result.typeId() == QMetaType::Bool)
        return result.toBool() ? "True" : "False";
    return result.typeId() == QMetaType::Double ? writer.Number(result.toDouble()) : result.toString();
}

QString TbiffCell::AsString(const TSourceValueWriter& writer) const
{
    if (CellType == xctBoolean)
        return AsVariant.toString();
    // The type is tested first, because AsDateTime throws for a cell that is no number. A day
    // number without a valid date is written as a plain number.
    if (CellType != xctDateTime || !FromDayNumber(AsDateTime()).Date.isValid())
        return FormulaResultText(AsVariant, writer);
    const TDateAndTime moment = FromDayNumber(AsDateTime());
    // Day number 0 passes both tests and is written with date and time; 0.5 passes only IsTimeOnly
    // and is written as a time.
    return IsTimeOnly() && !IsDateOnly() ? writer.Time(moment) : writer.DateTime(moment);
}

bool TbiffCell::AsBoolean() const
{
    Require(CellType == xctBoolean, *this, "Boolean");
    return AsVariant.typeId() == QMetaType::Bool ? AsVariant.toBool() : SpreadsheetErrorCode(AsVariant.toString()) != 0;
}

double TbiffCell::AsFloat() const
{
    Require(IsNumber(*this), *this, "Float");
    return AsVariant.toDouble();
}

double TbiffCell::AsDateTime() const
{
    Require(IsNumber(*this), *this, "DateTime");
    return SheetDayToDayNumber(AsFloat());
}

bool TbiffCell::IsDateOnly() const
{
    return CellType == xctDateTime && std::trunc(AsDateTime()) == AsDateTime();
}

bool TbiffCell::IsTimeOnly() const
{
    return CellType == xctDateTime && std::trunc(AsDateTime()) == 0;
}

QString TbiffCell::CellName() const
{
    // Row and Col count from 0, so Col 2 and Row 11 give C12.
    return ColumnNumberToLetters(Col + 1) + QString::number(Row + 1);
}

} // namespace quillon
