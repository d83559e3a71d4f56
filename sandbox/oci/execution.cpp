// Executing and fetching: values on their way from the caller's buffers and back into them.

#include "sandbox/oci/external.h"

#include <utility>

using namespace quillon::sandbox;

namespace {

constexpr ub4 DescribeOnlyMode = 0x10;
constexpr ub4 CommitOnSuccessMode = 0x20;
constexpr ub4 ParseOnlyMode = 0x100;
constexpr ub2 QueryKind = 1;
constexpr ub2 ExplainKind = 15;

void RequireContinue(sb4 answer)
{
    constexpr int CallbackError = 24343;
    if (answer != Continue)
        throw EServerError(CallbackError, "user defined callback error");
}

TValue ReadElement(const TBuffers& buffers, std::size_t index)
{
    if (const sb2* indicator = buffers.Indicator(index); indicator && *indicator == NullIndicator)
        return {};
    TSlot slot = buffers.Slot(index);
    slot.Size = buffers.Length(index);
    return ReadSlot(slot);
}

TValue ReadFromCallback(TBindHandle& bind, ub4 iteration)
{
    TValue whole;
    for (ub1 piece = FirstPiece; piece == FirstPiece || piece == NextPiece;) {
        void *data = nullptr, *indicator = nullptr;
        ub4 length = 0;
        piece = OnePiece;
        RequireContinue(bind.Input(bind.InputContext, &bind, iteration, 0, &data, &length, &piece, &indicator));
        if (indicator && *static_cast<sb2*>(indicator) == NullIndicator)
            return {};
        TValue part = ReadSlot({bind.Form, data, length});
        if (whole.IsNull())
            whole = std::move(part);
        else
            whole.Text += part.Text;
    }
    return whole;
}

TVariables ReadVariables(TStatementHandle& statement, ub4 iteration)
{
    // What RETURNING gives is handed to callbacks, one row after the other, never written to a plain buffer.
    for (const std::string& name : statement.ReturnedBinds)
        if (const auto bind = statement.Binds.find(name);
            bind != statement.Binds.end() && (!bind->second.AtExecution || !bind->second.Output))
            throw EServerError(Ora::CallbacksNotRegistered);
    TVariables variables;
    variables.Binds.reserve(statement.Binds.size());
    for (const std::string& name : statement.BindNames)
        if (!statement.Binds.contains(name) && statement.Kind != ExplainKind)
            throw EServerError(Ora::NotAllBound);
    for (auto& [name, bind] : statement.Binds) {
        TVariable& variable = variables.Binds.emplace_back(
            TVariable{.Name = name, .Type = TypeOfForm(bind.Form), .Capacity = bind.Capacity});
        variable.Type.National = bind.CharsetForm == NationalForm;
        if (bind.Capacity == 0)
            variable.Value = bind.Input ? ReadFromCallback(bind, iteration) : ReadElement(bind, iteration);
        for (ub4 index = 0; bind.Capacity > 0 && bind.Count && index < *bind.Count; ++index)
            variable.Elements.push_back(ReadElement(bind, index));
        if (variable.Type.Kind == DataType::TimestampLtz) {
            variable.Value = KeptInDatabaseZone(variable.Value, statement.Session->Nls);
            for (TValue& element : variable.Elements)
                element = KeptInDatabaseZone(element, statement.Session->Nls);
        }
    }
    return variables;
}

/// How the values of a fetch fitted their buffers.
enum class Fit { Whole, CutAndTold, CutUntold };

/// False if the value was cut short.
bool WriteElement(const TBuffers& buffers, std::size_t index, TValue& value, const TLobPlace* place)
{
    sb2* indicator = buffers.Indicator(index);
    if (value.IsNull() && !indicator)
        throw EServerError(Ora::FetchedNull);
    const bool isNull = value.IsNull();
    const TSlot slot = buffers.Slot(index);
    const std::size_t length = isNull ? 0 : WriteSlot(slot, value, place);
    const bool fitted = length <= slot.Size;
    Put(indicator, isNull ? NullIndicator : fitted ? 0 : length > INT16_MAX ? -2 : static_cast<int>(length));
    buffers.SetLength(index, std::min(length, slot.Size));
    buffers.SetCode(index, isNull ? static_cast<ub2>(Ora::FetchedNull) : fitted ? 0 : static_cast<ub2>(Ora::Truncated));
    return fitted;
}

/// Hands a value to a callback, in as many pieces as its buffers make necessary. The callback of a variable is offered
/// the first piece as the only one, and answers whether more may follow; that of a column is told it is the first.
template <typename TAsk>
void WriteToCallback(External form, TValue& value, const TLobPlace* place, Piece first, TAsk ask)
{
    const bool isNull = value.IsNull();
    for (std::size_t done = 0;;) {
        void *data = nullptr, *indicator = nullptr;
        ub4* length = nullptr;
        ub2* code = nullptr;
        ub1 piece = done == 0 ? first : NextPiece;
        RequireContinue(ask(&data, &length, &piece, &indicator, &code));
        Put(static_cast<sb2*>(indicator), isNull ? NullIndicator : 0);
        Put(code, 0);
        const std::size_t room = length && !IsDescriptor(form) ? *length : sizeof(void*);
        const std::size_t rest = isNull      ? 0
                                 : done == 0 ? WriteSlot({form, data, room}, value, place)
                                             : value.Text.size() - done;
        if (done > 0)
            value.Text.copy(static_cast<char*>(data), room, done);
        Put(length, std::min(rest, room));
        if (rest <= room)
            return;
        if (room == 0 || (done == 0 && piece == OnePiece))
            throw EServerError(Ora::Truncated);
        done += room;
    }
}

void WriteVariable(TSession& session, TBindHandle& bind, TVariable& variable, ub4 iteration)
{
    const auto placeOf = [&](std::size_t index) {
        return index < variable.Places.size() ? &variable.Places[index] : nullptr;
    };
    const auto write = [&](std::size_t index, TValue& value, const TLobPlace* place) {
        if (!WriteElement(bind, index, value, place))
            throw EServerError(Ora::ValueError, {": character string buffer too small"});
    };
    if (TypeOfForm(bind.Form).Kind == DataType::TimestampLtz) {
        variable.Value = ShownInSessionZone(variable.Value, session.Nls);
        for (TValue& element : variable.Elements)
            element = ShownInSessionZone(element, session.Nls);
    }
    if (bind.Form == External::Cursor) {
        auto& cursor = *static_cast<TStatementHandle*>(bind.Slot(iteration).Data);
        cursor.Kind = QueryKind;
        cursor.Defines.clear();
        cursor.SetCursor(session.shared_from_this(), std::move(variable.Cursor));
        Put(bind.Indicator(iteration), 0);
    } else if (bind.Output) {
        TRow values = variable.Returned ? std::move(variable.Elements) : TRow{std::move(variable.Value)};
        bind.RowsReturned = static_cast<ub4>(values.size());
        for (ub4 index = 0; index < values.size(); ++index)
            WriteToCallback(bind.Form, values[index], placeOf(index), OnePiece, [&](auto... out) {
                return bind.Output(bind.OutputContext, &bind, iteration, index, out...);
            });
    } else if (bind.Capacity > 0) {
        Put(bind.Count, variable.Elements.size());
        for (std::size_t index = 0; index < variable.Elements.size(); ++index)
            write(index, variable.Elements[index], nullptr);
    } else {
        write(iteration, variable.Value, placeOf(0));
    }
}

/// Gives the caller an object of the define's type, or a REF, made anew unless the caller hands one back. A REF needs
/// no type.
void WriteObject(TDefineHandle& define, ub4 index, const TResultColumn& column, const TValue& value)
{
    const TType& type = column.Type;
    const bool isRef = define.Form == External::Ref;
    if ((!define.ObjectType && !isRef) || !define.Objects)
        throw EServerError(Ora::InconsistentTypes, {type.Name(), "an object without its type"});
    if (isRef ? type.Kind != DataType::Ref
              : type.Kind != DataType::Object
                    || define.ObjectType->Name != TObjectName{type.ObjectOwner, type.ObjectName})
        throw EServerError(Ora::InconsistentTypes, {isRef ? "REF" : define.ObjectType->Name.Name, type.Name()});
    auto*& object = reinterpret_cast<TObjectHandle*&>(define.Objects[index]);
    if (!object)
        object = new TObjectHandle();
    object->OfType = define.ObjectType;
    object->IsRef = isRef;
    object->Indicator = value.IsNull() ? NullIndicator : 0;
    object->Text = value.IsNull() ? std::string() : value.Text;
    if (define.ObjectIndicators)
        define.ObjectIndicators[index] = &object->Indicator;
}

/// Opens a row's nested cursor in the statement handle that the caller allocated for it and defined.
void OpenNested(TStatementHandle& statement, const TDefineHandle& define, ub4 index, const TResultColumn& column,
                const TValue& value)
{
    auto* nested = static_cast<TStatementHandle*>(define.Slot(index).Data);
    if (!nested || nested->Type != HandleType::Statement)
        throw EServerError(Ora::InvalidCursor);
    if (!column.Nested)
        throw EServerError(Ora::InconsistentTypes, {"CURSOR", column.Type.Name()});
    nested->Kind = QueryKind;
    nested->Defines.clear();
    nested->SetCursor(
        statement.Session,
        std::make_shared<TCursor>(statement.Session, *column.Nested,
                                  value.IsNull() ? std::vector<TRow>() : RowsOfLiterals(value.Text, *column.Nested)));
    Put(define.Indicator(index), 0);
    define.SetCode(index, 0);
}

/// A value cut short is told by its indicator or its return code, if the caller gave either.
Fit WriteRow(TStatementHandle& statement, TRow& row, ub4 index)
{
    Fit fit = Fit::Whole;
    for (const auto& [column, define, wanted, plain] : statement.Targets) {
        TValue& value = row[&column - statement.Cursor->Columns.data()];
        if (plain) {
            if (!WriteElement(define, index, value, nullptr))
                fit = std::max(fit, define.Indicator(index) || define.Codes ? Fit::CutAndTold : Fit::CutUntold);
            continue;
        }
        if (column.Type.Kind != wanted.Kind)
            value = Convert(std::move(value), column.Type, wanted, statement.Session->Nls);
        else if (wanted.Kind == DataType::TimestampLtz)
            value = ShownInSessionZone(value, statement.Session->Nls);
        const bool isLob = define.Form == External::Clob || define.Form == External::Blob, isNull = value.IsNull();
        std::optional<TLobPlace> place = column.Place;
        if (place)
            place->Row = row[column.RowNumberAt].Integer;
        if (define.Form == External::Object || define.Form == External::Ref)
            WriteObject(define, index, column, value);
        else if (define.Form == External::Cursor)
            OpenNested(statement, define, index, column, value);
        else if (TDefineHandle* target = &define; define.Output)
            WriteToCallback(define.Form, value, place ? &*place : nullptr, FirstPiece,
                            [&](auto... out) { return target->Output(target->OutputContext, target, index, out...); });
        else if (!WriteElement(define, index, value, place ? &*place : nullptr))
            fit = std::max(fit, define.Indicator(index) || define.Codes ? Fit::CutAndTold : Fit::CutUntold);
        // A LOB that no table holds, such as one that a function made, is a temporary one; a locator that the client
        // fills again without freeing it leaves it where it is.
        else if (isLob && !place && !isNull)
            MakeTemporary(*static_cast<TLobDescriptor*>(define.Slot(index).Data), statement.Session);
    }
    return fit;
}

int Fetch(TStatementHandle& statement, TErrorHandle* error, ub4 count)
{
    statement.RowsFetched = 0;
    if (!statement.Cursor)
        throw EServerError(statement.Exhausted ? Ora::FetchOutOfSequence : Ora::NotExecuted);
    statement.Targets.clear();
    for (auto& [position, define] : statement.Defines) {
        if (position < 1 || position > statement.Parameters.size())
            throw EServerError(Ora::NotInSelectList);
        const TResultColumn& column = statement.Cursor->Columns[position - 1];
        const TType wanted = TypeOfForm(define.Form);
        // Of the same form, such as a ROWID fetched as text, a value needs no conversion.
        const bool plain = IsSameForm(column.Type, wanted) && wanted.Kind != DataType::TimestampLtz && !column.Place
                           && !define.Output && !IsDescriptor(define.Form);
        statement.Targets.push_back({column, define, wanted, plain});
    }
    // Every column is defined before a fetch.
    constexpr int DefineNotDone = 24374;
    if (count > 0 && statement.Defines.size() < statement.Parameters.size())
        throw EServerError(DefineNotDone, "define not done before fetch or execute and fetch");
    Fit fit = Fit::Whole;
    statement.Session->RoundTrip([&] {
        for (TRow row; statement.RowsFetched < count && statement.Cursor->Next(row);
             ++statement.RowsFetched, ++statement.RowCount)
            fit = std::max(fit, WriteRow(statement, row, statement.RowsFetched));
    });
    // Fetching no rows closes a cursor.
    statement.Exhausted = statement.RowsFetched < count || count == 0;
    if (statement.Exhausted)
        statement.Cursor.reset();
    if (fit == Fit::CutUntold)
        throw EServerError(Ora::Truncated);
    if (statement.RowsFetched < count)
        return Report(error, EServerError(Ora::NoDataFound), NoData);
    // The rows came, and the return codes say which values were cut short.
    return fit == Fit::CutAndTold ? Report(error, EServerError(Ora::TruncatedOrNull), SuccessWithInfo) : Success;
}

/// Whether the statement was compiled with errors.
bool ExecuteOnce(TSession& session, TStatementHandle& statement, ub4 iteration, bool describeOnly)
{
    TVariables variables;
    if (describeOnly && statement.Binds.empty())
        for (const std::string& name : statement.BindNames)
            variables.Binds.push_back({name});
    else
        variables = ReadVariables(statement, iteration);
    session.ReturnedResults.clear();
    TResult result = session.Execute(statement.Text, variables, describeOnly);
    for (auto& cursor : std::exchange(session.ReturnedResults, {}))
        statement.ImplicitResults.push_back(std::move(cursor));
    if (statement.Kind == QueryKind) {
        // A rule may have accepted a query without saying what it gives.
        statement.SetCursor(statement.Session,
                            result.Cursor
                                ? std::move(result.Cursor)
                                : std::make_shared<TCursor>(statement.Session,
                                                            std::vector<TResultColumn>{{"DUMMY", DataType::Varchar}}));
    }
    statement.RowCount += result.RowCount;
    statement.LastRowid = std::move(result.LastRowid);
    for (TVariable& variable : variables.Binds)
        if (variable.Assigned)
            WriteVariable(session, statement.Binds.at(variable.Name), variable, iteration);
    return result.CompiledWithErrors;
}

} // namespace

extern "C" {

int OCIStmtExecute(TServiceHandle* service, TStatementHandle* statement, TErrorHandle* error, ub4 iterations,
                   ub4 firstIteration, const void*, void*, ub4 mode)
{
    if (!service || !statement)
        return InvalidHandle;
    return Guarded(error, [&]() -> int {
        TSession& session = service->Session();
        const bool describeOnly = mode & (DescribeOnlyMode | ParseOnlyMode), query = statement->Kind == QueryKind;
        statement->SetCursor(session.shared_from_this(), nullptr);
        statement->ImplicitResults.clear();
        statement->GivenResults.clear();
        statement->ErrorOffset = 0;
        bool warned = false;
        try {
            for (ub4 iteration = firstIteration; iteration < (query || describeOnly ? 1 : iterations); ++iteration)
                warned |= ExecuteOnce(session, *statement, iteration, describeOnly);
        } catch (const EServerError& failure) {
            statement->ErrorOffset = static_cast<ub2>(failure.Offset);
            throw;
        }
        if (mode & CommitOnSuccessMode)
            session.Run("COMMIT");
        if (query && iterations > 0 && !describeOnly)
            return Fetch(*statement, error, iterations);
        return warned ? Report(error, EServerError(Ora::CompiledWithErrors), SuccessWithInfo) : Success;
    });
}

int OCIStmtFetch2(TStatementHandle* statement, TErrorHandle* error, ub4 count, ub2, sb4, ub4)
{
    return statement ? Guarded(error, [&] { return Fetch(*statement, error, count); }) : InvalidHandle;
}

int OCIStmtGetNextResult(TStatementHandle* statement, TErrorHandle* error, void** result, ub4* type, ub4)
{
    constexpr ub4 SelectResult = 1;
    if (!statement)
        return InvalidHandle;
    *result = nullptr;
    if (statement->ImplicitResults.empty())
        return NoData;
    return Guarded(error, [&] {
        // The handle is the statement's own, and goes with it.
        auto& given = statement->GivenResults.emplace_back(std::make_unique<TStatementHandle>(HandleType::Statement));
        given->Kind = QueryKind;
        given->SetCursor(statement->Session, std::move(statement->ImplicitResults.front()));
        statement->ImplicitResults.pop_front();
        *result = given.get();
        Put(type, SelectResult);
    });
}
}
