/*
 * Holds the PL/SQL texts as templates: printf-style placeholders are filled in before a block is
 * sent, while names with a colon are bind variables that carry the results back. The texts ending
 * in Head leave their block open after setting `ret` and `runinfo`; RunInfoTail reads both
 * variables, reports them and closes the block, so a head runs only with the tail appended. The
 * other texts are complete blocks.
 */
#pragma once

// The PL/SQL with which the debugger drives DBMS_DEBUG. Lines are sent with CR LF.

namespace quillon::debug_blocks {

inline constexpr char Initialize[] = R"sql(begin
  sys.dbms_output.enable(10000);
  DBMS_DEBUG.Set_TimeOut_Behaviour(1);
  dbms_debug.debug_on;
  :DEBUG_SESSION_ID := dbms_debug.initialize;
end;)sql";

// The placeholder takes the ID that Initialize returned in the session to be debugged. Attaching
// has to come before synchronize, which waits for that session's first event and fills `runinfo`
// for the tail.
inline constexpr char AttachHead[] = R"sql(declare
  runinfo dbms_debug.runtime_info;
  ret binary_integer;
  v_err varchar2(100);
  timeout BINARY_INTEGER;
begin
  dbms_debug.attach_session('%s');
  timeout := dbms_debug.set_timeout(1);
  ret := dbms_debug.synchronize(runinfo, 0);
)sql";

// The placeholder takes the flags that tell how far to run. The sum asks for line, breakpoint and
// stack depth, which the tail hands on.
inline constexpr char ContinueHead[] = R"sql(declare
  ret     binary_integer;
  v_err   varchar2(100);
  runinfo dbms_debug.RUNTIME_INFO;
begin
  ret := dbms_debug.continue(
  runinfo,
  %s,
  dbms_debug.info_getlineinfo   +
  dbms_debug.info_getbreakpoint +
  dbms_debug.info_getstackdepth);
)sql";

// Resumes the program only to end it, so it asks for no run information; the tail still reports
// `ret`.
inline constexpr char AbortHead[] = R"(declare
  ret     binary_integer;
  v_err   varchar2(100);
  runinfo dbms_debug.RUNTIME_INFO;
begin
  ret := dbms_debug.continue(
  runinfo,
  dbms_debug.abort_execution,
  0);
)";

// On a failure only :Ret and :RetAsStr are assigned. The object query leaves out 'PACKAGE' because
// a package and its body share owner and name, and a SELECT INTO that finds two rows raises an
// exception.
inline constexpr char RunInfoTail[] = R"sql(  :Ret := ret;
  if ret = dbms_debug.success then
    :Line := runinfo.Line#;
    :Terminated := runinfo.Terminated;
    :Breakpoint := runinfo.BreakPoint;
    :StackDepth := runinfo.StackDepth;
    :Reason := runinfo.Reason;
    :Namespace := runinfo.Program.Namespace;
    :Name := RunInfo.Program.Name;
    :Owner := RunInfo.Program.Owner;
    :DBLink := RunInfo.Program.dblink;
    :LibunitType := RunInfo.Program.LibunitType;
    :EntrypointName := RunInfo.Program.EntrypointName;
    :RetAsStr := 'Success';
    if RunInfo.Program.Name is not Null then
      SELECT object_id, object_type INTO :ID, :OTYPE from all_objects
      WHERE owner = RunInfo.Program.Owner
        AND object_name  = RunInfo.Program.Name and object_type <>  'PACKAGE';
    end if;
  elsif ret = dbms_debug.error_timeout then
    :RetAsStr := 'synchronize: error_timeout';
  elsif ret = dbms_debug.error_communication then
    :RetAsStr := 'synchronize: error_communication';
  elsif ret = dbms_debug.error_unimplemented then
    :RetAsStr := 'synchronize: general error unimplemented';
  elsif ret = dbms_debug.error_deferred then
    :RetAsStr := 'synchronize: general error deferred';
  elsif ret = dbms_debug.error_exception then
    :RetAsStr := 'synchronize: general error probe exception';
  elsif ret = dbms_debug.error_communication then
    :RetAsStr := 'synchronize: general error communication error';
  elsif ret = dbms_debug.error_unimplemented then
    :RetAsStr := 'synchronize: general error unimplemented';
  else
    :RetAsStr := 'synchronize: general error timeout';
  end if;

  if (ret = 0) and ((runinfo.Reason = dbms_debug.reason_line) or
    (runinfo.Reason = dbms_debug.reason_exception) or
    (runinfo.Reason = dbms_debug.reason_breakpoint) or
    (runinfo.Reason = dbms_debug.reason_return) or
    (runinfo.Reason = dbms_debug.reason_handler) or
    (runinfo.Reason = dbms_debug.reason_enter)) then
    dbms_debug.print_backtrace (:LINES);
  end if;
end;)sql";

// Owner and name are put between quotes, but namespace and unit type are inserted bare, as numeric
// expressions. Enabling is tried only once setting has succeeded, so :EnableResult is not assigned
// otherwise.
inline constexpr char SetBreakpoint[] = R"sql(declare
  ProgramInfo DBMS_DEBUG.Program_Info;
  BreakPointID BINARY_INTEGER;
  Line BINARY_INTEGER;
  UnitID BINARY_INTEGER;
begin
  ProgramInfo.Namespace := %s;
  ProgramInfo.Owner := '%s';
  ProgramInfo.Name := '%s';
  ProgramInfo.LibunitType := %s;
  Line := %d;
  :SetResult := DBMS_DEBUG.Set_BreakPoint(ProgramInfo, Line, BreakPointID);
  if :SetResult = DBMS_DEBUG.success then
    :EnableResult := DBMS_DEBUG.Enable_BreakPoint(BreakPointID);
  end if;
  :BreakID := BreakPointID;
  :Namespace := ProgramInfo.Namespace;
  :Name := ProgramInfo.Name;
  :Owner := ProgramInfo.Owner;
  :Line := Line;
  UnitID := :UnitID;
end;)sql";

// The value passes through a local buffer of 500 characters before it reaches the bind variable.
inline constexpr char GetValue[] = R"sql(declare
  Ret BINARY_INTEGER;
  ResultBuf VARCHAR2(500);
  frame integer;
begin
  frame := 0;
  Ret := DBMS_DEBUG.GET_VALUE('%s', frame, ResultBuf, NULL);
  :ResultBuf := ResultBuf;
  :Ret := ret;
end;)sql";

// Only the result code comes back; the variable's new value is not read.
inline constexpr char SetValue[] = R"sql(declare
  Ret BINARY_INTEGER;
  ResultBuf VARCHAR2(500);
  frame integer;
begin
  frame := 0;
  ResultBuf := '%s := "%s";';
  Ret := DBMS_DEBUG.SET_VALUE(frame, ResultBuf);
  :Ret := ret;
end;)sql";

inline constexpr char Detach[] = R"sql(begin
  dbms_debug.detach_session;
end;)sql";

// The number here and in the next two blocks is the one that SetBreakpoint returned in :BreakID.
inline constexpr char EnableBreakpoint[] = "begin\n  :Ret := DBMS_DEBUG.ENABLE_BREAKPOINT(%d);\nend;";
inline constexpr char DisableBreakpoint[] = "begin\n  :Ret := DBMS_DEBUG.DISABLE_BREAKPOINT(%d);\nend;";
inline constexpr char DeleteBreakpoint[] = "begin\n  :Ret := DBMS_DEBUG.DELETE_BREAKPOINT(%d);\nend;";

} // namespace quillon::debug_blocks
