// The small packages that every client uses.

#include "sandbox/engine/procedure.h"

#include <chrono>

namespace quillon::sandbox {
namespace {

TOutput& OutputOf(const TInvocation& call)
{
    // This is a reference, so what one call changes in the buffer is there for the session's next
    // call.
    return call.Statement.Session.Output;
}

std::string TakeLine(TOutput& output)
{
    // The caller must have checked that there is a line. The text is moved out before pop_front
    // destroys its string.
    std::string line = std::move(output.Lines.front());
    output.Lines.pop_front();
    return line;
}

void GetLine(TInvocation& call)
{
    // This is settled before a line is taken, since taking the last one would empty the buffer.
    // STATUS is 1 for no line and 0 for a line.
    const bool none = OutputOf(call).Lines.empty();
    call.Out("LINE", none ? "" : TakeLine(OutputOf(call)), DataType::Varchar);
    call.Out("STATUS", none, DataType::Number);
}

void GetLines(TInvocation& call)
{
    TVariable& lines = call.Variable("LINES");
    // With NUMLINES 10, a capacity of 5 and three lines in the buffer, five are wanted, three are
    // taken and NUMLINES returns 3.
    const std::size_t wanted = std::min<std::size_t>(call.In("NUMLINES", DataType::Number).ToInteger(), lines.Capacity);
    lines.Elements.clear();
    lines.Assigned = true;
    while (lines.Elements.size() < wanted && !OutputOf(call).Lines.empty())
        lines.Elements.emplace_back(TakeLine(OutputOf(call)));
    call.Out("NUMLINES", lines.Elements.size(), DataType::Number);
}

void Sleep(TInvocation& call)
{
    // Fractions of a second count, and the steady clock is not moved by changes to the system
    // time.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(call.In("SECONDS", DataType::Number).ToReal());
    call.Statement.Session.WaitUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

void ReturnResult(TInvocation& call)
{
    TVariable& cursor = call.Variable("RC");
    if (!cursor.Cursor)
        throw EServerError(Ora::InvalidCursor);
    // The cursor is moved, so the session takes it over from the variable.
    call.Statement.Session.ReturnedResults.push_back(std::move(cursor.Cursor));
}

void RaiseApplicationError(TInvocation& call)
{
    // The sign is turned: -20001 from the caller is raised as error 20001.
    throw EServerError(static_cast<int>(-call.In("NUM", DataType::Number).ToInteger()), call.Text("MSG"));
}

const TProcedure procedures[] = {
    {"DBMS_OUTPUT.ENABLE", "BUFFER_SIZE", [](TInvocation& call) { OutputOf(call).Enabled = true; }},
    {"DBMS_OUTPUT.DISABLE", "", [](TInvocation& call) { OutputOf(call) = {}; }},
    {"DBMS_OUTPUT.PUT", "A", [](TInvocation& call) { OutputOf(call).Put(call.Text("A"), false); }},
    {"DBMS_OUTPUT.PUT_LINE", "A", [](TInvocation& call) { OutputOf(call).Put(call.Text("A"), true); }},
    {"DBMS_OUTPUT.NEW_LINE", "", [](TInvocation& call) { OutputOf(call).Put({}, true); }},
    {"DBMS_OUTPUT.GET_LINE", "LINE STATUS", GetLine},
    {"DBMS_OUTPUT.GET_LINES", "LINES NUMLINES", GetLines},
    {"DBMS_SQL.RETURN_RESULT", "RC TO_CLIENT", ReturnResult},
    {"DBMS_LOCK.SLEEP", "SECONDS", Sleep},
    {"DBMS_SESSION.SLEEP", "SECONDS", Sleep},
    {"RAISE_APPLICATION_ERROR", "NUM MSG KEEPERRORSTACK", RaiseApplicationError},
};

} // namespace

} // namespace quillon::sandbox
