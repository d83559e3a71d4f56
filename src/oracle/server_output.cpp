/*
 * Switches a session's DBMS_OUTPUT buffer on and off and fetches its lines in batches through a
 * bound array. The calls go through one helper that turns off the automatic commit, so reading
 * output does not end the user's transaction. A reader keeps its query, with the array declared
 * once, for as long as it lives.
 */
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
    return TServerOutputReader(session).Read(mostLines);
}

TServerOutputReader::TServerOutputReader(TOracleSession& session)
    : m_query(std::make_unique<TOracleQuery>(session,
                                             "begin\n"
                                             "  sys.dbms_output.get_lines(lines => :lines, numlines => :numlines);\n"
                                             "end;"))
{
    constexpr int LinesAtOnce = 100;
    constexpr int LongestLine = 32'767;
    // The array is sized before the first call, with room for 100 lines in each batch.
    TOracleVariable& lines = m_query->Variables.Declare("LINES", OracleType::String);
    lines.TableSize = LinesAtOnce;
    lines.BufferSize = LongestLine;
}

TServerOutputReader::~TServerOutputReader() = default;

QStringList TServerOutputReader::Read(int mostLines)
{
    const qsizetype linesAtOnce = m_query->Variables.Find("LINES")->TableSize;
    QStringList lines;
    // A full batch means that more may be waiting; a short one ends the loop. With 250 lines
    // waiting the batches are 100, 100 and 50. With mostLines at 150 the second round asks for 50
    // and is the last.
    for (qsizetype count = linesAtOnce; count == linesAtOnce && lines.size() < mostLines;) {
        // NUMLINES goes in as the number wanted and comes back as the number delivered, so it is
        // bound anew in each round.
        Call(m_query->Bind("NUMLINES", std::min<qsizetype>(linesAtOnce, mostLines - lines.size())));
        count = m_query->Variables.Get("NUMLINES").ToInteger();
        // Only the first count elements belong to this batch.
        for (const TValue& line : m_query->Variables.Find("LINES")->Table.mid(0, count))
            lines += line.ToString();
    }
    return lines;
}

} // namespace quillon
