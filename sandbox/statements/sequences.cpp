// LAST_NUMBER is always the next value: nothing is cached.

#include "sandbox/engine/function.h"
#include "sandbox/statements/tables.h"
#include "sandbox/values/number.h"

namespace quillon::sandbox {
namespace {

// Both ways to give a start write LAST_NUMBER, so a restart simply overwrites the value that comes
// next.
constexpr std::pair<std::string_view, const char*> NumberOptions[] = {
    {"START WITH", "LAST_NUMBER"},    {"RESTART START WITH", "LAST_NUMBER"},
    {"INCREMENT BY", "INCREMENT_BY"}, {"MINVALUE", "MIN_VALUE"},
    {"MAXVALUE", "MAX_VALUE"},        {"CACHE", "CACHE_SIZE"},
};

struct TSwitch {
    std::string_view Word;
    const char* Column;
    TValue Value;
};

// The null values matter: NOMINVALUE and NOMAXVALUE clear a stored bound, and ReadOptions then
// fills in the default for the direction.
const TSwitch Switches[] = {
    {"NOMINVALUE", "MIN_VALUE", {}},  {"NOMAXVALUE", "MAX_VALUE", {}}, {"NOCACHE", "CACHE_SIZE", 0},
    {"CYCLE", "CYCLE_FLAG", "Y"},     {"NOCYCLE", "CYCLE_FLAG", "N"},  {"ORDER", "ORDER_FLAG", "Y"},
    {"NOORDER", "ORDER_FLAG", "N"},   {"KEEP", "KEEP_VALUE", "Y"},     {"NOKEEP", "KEEP_VALUE", "N"},
    {"SESSION", "SESSION_FLAG", "Y"}, {"GLOBAL", "SESSION_FLAG", "N"}, {"NOSCALE", "SCALE_FLAG", "N"},
};

TFields SequenceKey(const TObjectName& name)
{
    return {{"SEQUENCE_OWNER", name.Owner}, {"SEQUENCE_NAME", name.Name}};
}

bool ReadOption(TTokens& tokens, TFields& row)
{
    for (const auto& [words, column] : NumberOptions) {
        if (tokens.Accept(words)) {
            // The sign is a token of its own and has to be joined to the digits before parsing, so
            // "-" and "5" become -5.
            const std::string sign = tokens.AcceptAny({"-", "+"});
            row.Set(column, TNumber::Parse(sign + tokens.Take().Text).ToValue());
            return true;
        }
    }
    for (const TSwitch& option : Switches)
        if (tokens.Accept(option.Word))
            return row.Set(option.Column, option.Value), true;
    return false;
}

// Lays the options over the given row, which is nearly empty for a new sequence and the stored one
// for ALTER. The defaults wait until the options are read, as INCREMENT BY, which decides the
// direction, may come last.
TFields ReadOptions(TTokens& tokens, TFields row)
{
    constexpr int ZeroIncrement = 4002, BoundsCrossed = 4004;
    while (ReadOption(tokens, row)) {
    }
    const int direction = CompareNumbers(row["INCREMENT_BY"], 0);
    if (direction == 0)
        throw EServerError(ZeroIncrement, "INCREMENT must be a non-zero integer");
    // An ascending sequence runs from 1 to 28 nines by default, a descending one from minus 27
    // nines to -1.
    if (row["MIN_VALUE"].IsNull())
        row.Set("MIN_VALUE", direction > 0 ? TValue(1) : "-" + std::string(27, '9'));
    if (row["MAX_VALUE"].IsNull())
        row.Set("MAX_VALUE", direction > 0 ? std::string(28, '9') : TValue(-1));
    if (CompareNumbers(row["MIN_VALUE"], row["MAX_VALUE"]) >= 0)
        throw EServerError(BoundsCrossed, "MINVALUE must be less than MAXVALUE");
    // An ascending sequence starts at its lower bound and a descending one at its upper; a value
    // already stored or given is kept.
    if (row["LAST_NUMBER"].IsNull())
        row.Set("LAST_NUMBER", row[direction > 0 ? "MIN_VALUE" : "MAX_VALUE"]);
    return row;
}

void Create(TStatement& statement)
{
    CreateSequence(statement, statement.TargetName());
    statement.Tokens.ExpectEnd();
}

void Alter(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    const TFields row = ReadOptions(statement.Tokens, *statement.Dictionary.Find("DBA_SEQUENCES", SequenceKey(name)));
    // Leftover words raise an error here, before the stored row is changed.
    statement.Tokens.ExpectEnd();
    statement.Dictionary.Update("DBA_SEQUENCES", SequenceKey(name), row);
    TouchObject(statement, name, "SEQUENCE");
}

// Returns the stored LAST_NUMBER and stores its successor without checking it; the next call does
// that. With a maximum of 3 and an increment of 1, the call that returns 3 stores 4. The call
// after it finds 4 too high and fails, or with CYCLE returns MIN_VALUE.
TValue NextValue(const TArguments& arguments)
{
    const TObjectName name{arguments[0].Text, arguments[1].Text};
    TDictionary& dictionary = arguments.Session.Database.Dictionary;
    const auto row = dictionary.Find("DBA_SEQUENCES", SequenceKey(name));
    if (!row)
        throw EServerError(Ora::NoSuchSequence);
    TValue value = (*row)["LAST_NUMBER"];
    // Which bound was passed picks the restart: above the maximum goes to the minimum, below the
    // minimum to the maximum.
    if (const bool above = CompareNumbers(value, (*row)["MAX_VALUE"]) > 0;
        above || CompareNumbers(value, (*row)["MIN_VALUE"]) < 0) {
        if (row->Text("CYCLE_FLAG") != "Y")
            throw EServerError(Ora::SequenceExhausted, {name.Name});
        value = (*row)[above ? "MIN_VALUE" : "MAX_VALUE"];
    }
    dictionary.Update("DBA_SEQUENCES", SequenceKey(name), {{"LAST_NUMBER", Add(value, (*row)["INCREMENT_BY"])}});
    // The value is also kept per session, which is where CurrentValue looks for it.
    return arguments.Session.SequenceValues[name] = value;
}

TValue CurrentValue(const TArguments& arguments)
{
    // A null here means that NextValue has not yet run for this sequence in this session, even if
    // other sessions have drawn from it.
    const TValue& value = arguments.Session.SequenceValues[{arguments[0].Text, arguments[1].Text}];
    if (value.IsNull())
        throw EServerError(Ora::NoCurrentValue, {arguments[1].Text});
    return value;
}

const TStatementHandler handlers[] = {{"CREATE SEQUENCE", Create}, {"ALTER SEQUENCE", Alter}};
const TFunction functions[] = {{"$NEXTVAL", "N:AA", NextValue, TFunction::Volatile},
                               {"$CURRVAL", "N:AA", CurrentValue, TFunction::Volatile}};

} // namespace

// Reads the options that follow the name and returns the row as the dictionary holds it after the
// insert. Checking for the end of the statement is left to the caller.
TFields CreateSequence(TStatement& statement, const TObjectName& name)
{
    constexpr int StartTooLow = 4006, StartTooHigh = 4008;
    CreateObject(statement, name, "SEQUENCE");
    const TFields row = ReadOptions(statement.Tokens, SequenceKey(name).With({{"INCREMENT_BY", 1}}));
    // Only an explicit start can fail these two checks, since the default start is itself one of
    // the bounds. START WITH 0 on an ascending sequence fails against the default minimum of 1.
    if (CompareNumbers(row["LAST_NUMBER"], row["MIN_VALUE"]) < 0)
        throw EServerError(StartTooLow, "START WITH cannot be less than MINVALUE");
    if (CompareNumbers(row["LAST_NUMBER"], row["MAX_VALUE"]) > 0)
        throw EServerError(StartTooHigh, "START WITH cannot be more than MAXVALUE");
    statement.Dictionary.Insert("DBA_SEQUENCES", row);
    return *statement.Dictionary.Find("DBA_SEQUENCES", SequenceKey(name));
}

} // namespace quillon::sandbox
