#include "oracle/server_output.h"

#include "oracle/query.h"

namespace quillon {
namespace {

void Call(TOracleQuery& query)
{
    query.AllowAutoCommit = false;
    query.Execute();
}

} // namespace

void EnableServerOutput(TOracleSession& session, int bufferSize)
{
    TOracleQuery query(session, "BEGIN SYS.DBMS_OUTPUT.ENABLE(:BUFFER_SIZE); END;");
    Call(query.Bind("BUFFER_SIZE", bufferSize));
    ReadServerOutputLines(session);
}

void DisableServerOutput(TOracleSession& session)
{
    TOracleQuery query(session, "BEGIN SYS.DBMS_OUTPUT.DISABLE; END;");
    Call(query);
}

QStringList ReadServerOutputLines(TOracleSession& session, int mostLines)
{
    constexpr int LinesAtOnce = 100;
    constexpr int LongestLine = 32'767;
    TOracleQuery query(session, "begin\n"
                                "  sys.dbms_output.get_lines(lines => :lines, numlines => :numlines);\n"
                                "end;");
    TOracleVariable& linesVariable = query.Variables.Declare("LINES", OracleType::String);
    linesVariable.TableSize = LinesAtOnce;
    linesVariable.BufferSize = LongestLine;
    QStringList lines;
    for (qsizetype count = LinesAtOnce; count == LinesAtOnce && lines.size() < mostLines;) {
        Call(query.Bind("NUMLINES", std::min<qsizetype>(LinesAtOnce, mostLines - lines.size())));
        count = query.Variables.Get("NUMLINES").ToInteger();
        for (const TValue& line : query.Variables.Find("LINES")->Table.mid(0, count))
            lines += line.ToString();
    }
    return lines;
}

} // namespace quillon
