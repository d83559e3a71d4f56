#pragma once

// The command lines of the trace-file formatter and the script that runs them, made from the wizard's choices without
// widgets.

#include <QDateTime>
#include <QStringList>

namespace quillon {

/// How the formatter connects for EXPLAIN PLAN.
enum class ExplainConnection { None, Registered, Unregistered };

struct TTKProfOptions {
    /// A path, or a name that is looked for in PATH.
    QString TKProfPath = QStringLiteral("tkprof");
    QStringList TraceFiles;
    QString OutputDirectory;

    ExplainConnection Explain = ExplainConnection::None;
    QString User;
    QString Password;
    QString DatabaseName;
    /// "SYSDBA", "SYSOPER", or empty for a normal connection.
    QString ConnectAs;
    bool ExplainTo = false;
    QString Schema;
    QString Table;

    bool ListOnly = false;
    int ListCount = 1;
    bool InsertFile = false;
    bool RecordFile = false;
    bool IgnoreSys = false;
    bool Aggregate = false;
    /// The keys of the checked sort items, in the order of the list.
    QStringList SortKeys;
};

/// One sort item: its caption in the list and the key that it stands for.
struct TTKProfSortItem {
    const char* Caption;
    const char* Key;
};
/// The 23 sort items, in the order of the list.
const QList<TTKProfSortItem>& TKProfSortItems();

/// Beside the trace file when that lies in the output directory or below it, else in the output directory; the
/// extension is replaced by the suffix (".prf", "_insert.sql", "_record.sql").
QString GetOutputFileName(const QString& traceFile, const QString& outputDirectory, const QString& suffix);

/// The arguments after the program for one trace file: the trace file, the report, then each option as one argument.
QStringList TKProfArguments(const TTKProfOptions& options, const QString& traceFile);

/// One line of a /bin/sh script that runs the program with those arguments; every word is quoted where the shell
/// would otherwise change it, and $ORACLE_ variables of the paths still expand. Throws EError for a line break.
QString BuildCommandLine(const TTKProfOptions& options, const QString& traceFile);

/// "tkprof_%d.sh", %d counting thousandths of a day since 30 December 1899 in local time.
QString GetBatchFileName(const QDateTime& now);

/// Writes the script into a folder of its own that only the user can open, and answers its path. The script removes
/// the folder when it ends. Throws EError when it cannot be written.
QString WriteTKProfScript(const TTKProfOptions& options, const QDateTime& now);

} // namespace quillon
