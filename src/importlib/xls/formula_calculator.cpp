/*
 * Evaluates the token list of a formula cell with a stack. Run takes the tokens in order: ValueOf
 * turns an operand into a value to push, and Execute lets operators and functions replace their
 * arguments on the stack with a result. The last value left is the result of the formula.
 * References to areas stay rectangles on the stack until a function visits their cells, and
 * spreadsheet errors travel as ordinary texts such as "#REF!", whereas failures of the calculation
 * itself are thrown.
 */
#include "importlib/xls/formula_calculator.h"

#include "foundation/localized_text.h"
#include "foundation/number_pattern.h"
#include "foundation/spreadsheet.h"
#include "importlib/xls/formula_tokens.h"

#include <QRect>

#include <cmath>

namespace quillon {
namespace {

using namespace biff;

// These values are compared with the function numbers in the tokens, so the order and the jump to
// 15 must stay.
enum FunctionNumber { Count, If, IsNA, IsError, Sum, Average, Min, Max, Sin = 15, Cos, Tan };

/// References are held as a QRect of columns and rows.
bool IsArea(const QVariant& value)
{
    return value.typeId() == QMetaType::QRect;
}

bool IsText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

double NumberOf(const QVariant& value)
{
    if (IsArea(value))
        throw ExlsFileError("Invalid Reference(Area) argument");
    // The condition asks whether there is a number, not whether it differs from 0. A Boolean
    // counts as 1 or 0, and an empty value as 0.
    if (const auto number = IsText(value) ? TextToFloat(value.toString()) : value.toDouble())
        return *number;
    throw EConvertError(Tr("\"%s\" is not a number", value.toString()));
}

double Quotient(double dividend, double divisor)
{
    if (divisor == 0)
        throw EError(Tr("Division by zero"));
    return dividend / divisor;
}

QVariant Apply(Token operation, const QVariant& left, const QVariant& right)
{
    const bool areTexts = IsText(left) && IsText(right);
    if (operation == Token::Concatenate)
        return areTexts ? left.toString() + right.toString() : QString("#VALUE!");
    // Union and Range both give the smallest rectangle around the two areas, Intersection the part
    // they share: A1:B2 and B2:C3 give A1:C3 or B2. Unless both operands are areas, the left one
    // is kept.
    if (operation >= Token::Intersection) {
        const QRect area =
            operation == Token::Intersection ? left.toRect() & right.toRect() : left.toRect() | right.toRect();
        return IsArea(left) && IsArea(right) ? QVariant(area) : left;
    }

    const bool comparesTexts = areTexts && operation >= Token::Less;
    // The comparison of two texts gives a number below, equal to or above 0, which the switch then
    // compares with 0. With only one text, both sides must be numbers, so "2" equals 2.
    const double a = comparesTexts ? left.toString().compare(right.toString()) : NumberOf(left);
    const double b = comparesTexts ? 0 : NumberOf(right);
    switch (operation) {
    case Token::Add:
        return a + b;
    case Token::Subtract:
        return a - b;
    case Token::Multiply:
        return a * b;
    case Token::Divide:
        return Quotient(a, b);
    case Token::Power:
        // The operands are rounded to single precision first, so 0.1 to the power of 1 gives about
        // 0.1000000015.
        return std::pow(double(float(a)), double(float(b)));
    case Token::Less:
        return a < b;
    case Token::LessOrEqual:
        return a <= b;
    case Token::Equal:
        return a == b;
    case Token::GreaterOrEqual:
        return a >= b;
    case Token::Greater:
        return a > b;
    default:
        return a != b;
    }
}

/// The stack machine of one evaluation.
class TxlsCalculator {
public:
    TxlsCalculator(const TxlsWorkbook& workbook, const TxlsWorkSheet& sheet, const TbiffCell& cell)
        : m_workbook(workbook), m_sheet(sheet), m_cell(cell)
    {
    }

    QVariant Run()
    {
        const TFields tokens{m_cell.Tokens};
        for (qsizetype at = 0; at < tokens.Data.size() && TokenAt(tokens, at) != Token::End;) {
            const Token token = TokenAt(tokens, at);
            const qsizetype size = TokenSize(tokens, at);
            if (size == 0 || token == Token::ExternalName || token == Token::Area3D || token == Token::AreaError3D)
                return Format("Unknown ptg[%.2X]", tokens.Byte(at));
            const TFields operands{tokens.Bytes(at + 1, size - 1)};
            if (const QVariant value = ValueOf(token, operands); value.isValid())
                Push(value);
            else
                Execute(token, operands);
            // There are no jumps, so both branches of an IF are computed before Call chooses one,
            // and an error thrown in the other branch ends the evaluation too.
            at += size;
        }
        const QVariant result = Pop();
        return IsArea(result) ? QVariant() : result;
    }

private:
    void Push(QVariant value) { m_stack << std::move(value); }
    QVariant Pop() { return m_stack.isEmpty() ? QVariant() : m_stack.takeLast(); }

    QVariantList PopArguments(int count)
    {
        QVariantList arguments(count);
        // The last argument is on top of the stack, so the list is filled from the back: 10, 4 and
        // Subtract give {10, 4} and then 6. An argument that the stack lacks stays invalid.
        while (count > 0)
            arguments[--count] = Pop();
        return arguments;
    }

    /// Nothing for a token that is no operand.
    QVariant ValueOf(Token token, const TFields& operands) const
    {
        switch (token) {
        case Token::Shared:
            return QString("<Shared>");
        case Token::String:
            return operands.Characters(2, operands.Byte(0), operands.Byte(1) & 1);
        case Token::Error:
            return SpreadsheetErrorText(operands.Byte(0));
        case Token::Boolean:
            return operands.Byte(0) != 0;
        case Token::Integer:
            // This must be a double, because the sum of one argument in Execute refuses other
            // values that are not areas.
            return double(operands.Word(0));
        case Token::Number:
            return operands.Double(0);
        case Token::Name:
            if (operands.Word(0) < 1 || operands.Word(0) > m_workbook.Names.size())
                ThrowInvalidFile();
            return m_workbook.Names[operands.Word(0) - 1];
        case Token::Reference: {
            const TbiffCell* cell = m_sheet.GetCell(operands.Word(0), operands.Word(2) & ColumnBits);
            // Only a plain number gives its value. A missing cell, a text, a date or another
            // formula counts as 0, so the evaluation does not go on from cell to cell.
            return cell && cell->CellType == xctNumber ? cell->AsFloat() : 0.0;
        }
        case Token::Area:
            // Both corners belong to the area: A1:B3 spans columns 0 to 1 and rows 0 to 2, so it
            // is 2 wide and 3 high.
            return QRect(QPoint(operands.Word(4) & ColumnBits, operands.Word(0)),
                         QPoint(operands.Word(6) & ColumnBits, operands.Word(2)));
        case Token::ReferenceError:
        case Token::AreaError:
            return QString("#REF!");
        case Token::RelativeReference:
            return QRect(Relative(operands.Word(0), operands.Word(2)), QSize(1, 1));
        case Token::RelativeArea:
            return QRect(Relative(operands.Word(0), operands.Word(4)), Relative(operands.Word(2), operands.Word(6)));
        default:
            return {};
        }
    }

    QPoint Relative(int row, int column) const
    {
        // Relative parts are signed offsets from the formula's cell. In C5, which is Col 2 and Row
        // 4, a row field of 0xFFFF and a column field of 0xC0FF give column 1 and row 3, which is
        // B4.
        return {column & RelativeColumn ? m_cell.Col + qint8(column) : quint8(column),
                column & RelativeRow ? m_cell.Row + qint16(row) : row};
    }

    void Execute(Token token, const TFields& operands)
    {
        constexpr int SumOfOneArgument = 0x10;
        if (token >= Token::Add && token <= Token::Range && m_stack.size() >= 2) {
            const QVariantList pair = PopArguments(2);
            Push(Apply(token, pair[0], pair[1]));
        } else if (token == Token::Minus || token == Token::Percent) {
            Push(NumberOf(Pop()) / (token == Token::Minus ? -1 : 100));
        } else if (token == Token::Attribute && (operands.Byte(0) & SumOfOneArgument)) {
            if (!m_stack.isEmpty() && !IsArea(m_stack.last()) && m_stack.last().typeId() != QMetaType::Double)
                throw ExlsFileError("Invalid Reference(Area) argument");
            Push(Call(Sum, PopArguments(1)));
        } else if (token == Token::Function) {
            const int number = operands.Word(0);
            const auto function = BuiltInFunction(number);
            // This token carries no argument count, so the function table supplies it;
            // VariableFunction has the count in its first byte.
            Push(function ? Call(number, PopArguments(function->ArgumentCount)) : Format("?<%d>?", number));
        } else if (token == Token::VariableFunction && BuiltInFunction(operands.Word(1) & 0x7FFF)) {
            Push(Call(operands.Word(1) & 0x7FFF, PopArguments(operands.Byte(0) & 0x7F)));
        }
    }

    QVariant Call(int number, const QVariantList& arguments) const
    {
        const QVariant first = arguments.value(0);
        switch (number) {
        case Count:
            return CountOf(arguments);
        case If:
            // A text as the condition counts as false, and a missing third argument gives false.
            return !IsText(first) && first.toBool() ? arguments.value(1) : arguments.value(2, false);
        case IsNA:
            return first.toString() == "#N/A";
        case IsError:
            return SpreadsheetErrorCode(first.toString()).value_or(0) != 0;
        case Sum:
            return Total(arguments);
        case Average: {
            QVariantList counted = arguments;
            // Texts are dropped for both the total and the count. If nothing is left to count,
            // Quotient throws.
            counted.removeIf(IsText);
            return Quotient(Total(counted), CountOf(counted));
        }
        case Min:
        case Max:
            return Extreme(arguments, number == Max);
        case Sin:
            return std::sin(NumberOf(first));
        case Cos:
            return std::cos(NumberOf(first));
        case Tan:
            return std::tan(NumberOf(first));
        default:
            // The function is known to exist here, because Execute looks it up before it calls
            // with a number from a token.
            return Format("[Unknown func %s]", BuiltInFunction(number)->Name);
        }
    }

    /// An area counts with all its cells, whatever they hold.
    static double CountOf(const QVariantList& arguments)
    {
        double count = 0;
        for (const QVariant& argument : arguments) {
            const QRect area = argument.toRect();
            // A1:B3 adds 6, a single number or Boolean 1, and a text or an empty value 0.
            count += IsArea(argument) ? double(area.width()) * area.height() : argument.isValid() && !IsText(argument);
        }
        return count;
    }

    void VisitNumbers(const QVariantList& arguments, const std::function<void(double)>& visit) const
    {
        for (const QVariant& argument : arguments) {
            if (!IsArea(argument)) {
                visit(NumberOf(argument));
                continue;
            }
            const QRect area = argument.toRect();
            // Cells of an area that are not plain numbers are passed over, whereas a single
            // argument that is no number throws above.
            for (const TbiffCell& cell : m_sheet.Rows(area.top(), area.bottom()))
                if (cell.CellType == xctNumber && cell.Col >= area.left() && cell.Col <= area.right())
                    visit(cell.AsFloat());
        }
    }

    double Total(const QVariantList& arguments) const
    {
        double total = 0;
        VisitNumbers(arguments, [&](double number) { total += number; });
        return total;
    }

    double Extreme(const QVariantList& arguments, bool isLargest) const
    {
        // Starting without a value instead of with 0 lets negative numbers win: the largest of -3
        // and -5 is -3. Only when there are no numbers is the result 0.
        std::optional<double> extreme;
        VisitNumbers(arguments, [&](double number) {
            if (!extreme || (isLargest ? number > *extreme : number < *extreme))
                extreme = number;
        });
        return extreme.value_or(0);
    }

    const TxlsWorkbook& m_workbook;
    const TxlsWorkSheet& m_sheet;
    const TbiffCell& m_cell;
    QVariantList m_stack;
};

} // namespace

QVariant Evaluate(const TxlsWorkbook& workbook, const TxlsWorkSheet& sheet, const TbiffCell& cell)
{
    return TxlsCalculator(workbook, sheet, cell).Run();
}

} // namespace quillon
