/*
 * Turns the wizard's choices into tkprof arguments, shell lines and a temporary script.
 * WriteTKProfScript calls BuildCommandLine once per trace file, which takes plain arguments from
 * TKProfArguments and quotes them for sh; output names come from GetOutputFileName. Quoting
 * belongs to that one step, so the arguments before it must stay unquoted. Nothing is started
 * here: the caller gets the script's path and has to run it, since the script deletes its own
 * folder.
 */
#include "services/tkprof/tkprof_command.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/shell_words.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quillon {

const QList<TTKProfSortItem>& TKProfSortItems()
{
    // The position of an item is also its bit in the sort mask and its number in the template
    // keys, so moving one changes what saved templates select.
    static const QList<TTKProfSortItem> items{
        {"Number of times parse was called", "prscnt"},
        {"CPU time parsing", "prscpu"},
        {"Elapsed time parsing", "prsela"},
        {"Number of disk reads during parse", "prsdsk"},
        {"Number of buffers for consistent read during parse", "prsqry"},
        {"Number of buffers for current read during parse", "prscu"},
        {"Number of misses in library cache during parse", "prsmis"},
        {"Number of execute was called", "execnt"},
        {"CPU time spent executing", "execpu"},
        {"Elapsed time executing", "exeela"},
        {"Number of disk reads during execute", "exedsk"},
        {"Number of buffers for consistent read during execute", "exeqry"},
        {"Number of buffers for current read during execute", "execu"},
        {"Number of rows processed during execute", "exerow"},
        {"Number of library cache misses during execute", "exemis"},
        {"Number of times fetch was called", "fchcnt"},
        {"CPU time spent fetching", "fchcpu"},
        {"Elapsed time fetching", "fchela"},
        {"Number of disk reads during fetch", "fchdsk"},
        {"Number of buffers for consistent read during fetch", "fchqry"},
        {"Number of buffers for current read during fetch", "fchcu"},
        {"Number of rows fetched", "fchrow"},
        {"Userid of user that parsed the cursor", "userid"},
    };
    return items;
}

QString GetOutputFileName(const QString& traceFile, const QString& outputDirectory, const QString& suffix)
{
    const QFileInfo trace(traceFile);
    const QString base = trace.completeBaseName();
    // With output directory /u01/trace, /u01/trace/a/x.trc gives /u01/trace/a/x.prf; with /tmp it
    // gives /tmp/x.prf.
    if (!outputDirectory.isEmpty() && traceFile.startsWith(outputDirectory))
        return QDir(trace.path()).filePath(base + suffix);
    QString directory = outputDirectory;
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory + base + suffix;
}

QStringList TKProfArguments(const TTKProfOptions& options, const QString& traceFile)
{
    // BuildCommandLine knows these two as paths by their index, so they must stay first.
    QStringList arguments{traceFile, GetOutputFileName(traceFile, options.OutputDirectory, ".prf")};
    if (options.Explain != ExplainConnection::None) {
        // This stays one argument even with " as SYSDBA" added; BuildCommandLine quotes the spaces
        // later.
        QString explain = Format("explain=%s/%s@%s", options.User, options.Password, options.DatabaseName);
        if (!options.ConnectAs.isEmpty())
            explain += " as " + options.ConnectAs;
        arguments += explain;
        if (options.ExplainTo)
            arguments += Format("table=%s.%s", options.Schema, options.Table);
    }
    if (options.ListOnly)
        arguments += Format("print=%d", options.ListCount);
    if (options.InsertFile)
        arguments += "insert=" + GetOutputFileName(traceFile, options.OutputDirectory, "_insert.sql");
    if (options.RecordFile)
        arguments += "record=" + GetOutputFileName(traceFile, options.OutputDirectory, "_record.sql");
    arguments += options.IgnoreSys ? "sys=no" : "sys=yes";
    arguments += options.Aggregate ? "aggregate=yes" : "aggregate=no";
    if (!options.SortKeys.isEmpty())
        arguments += "sort=" + options.SortKeys.join(u',');
    return arguments;
}

QString BuildCommandLine(const TTKProfOptions& options, const QString& traceFile)
{
    RefuseLineBreaks(options.TKProfPath, Tr("TKProf"));
    QStringList words{QuoteShellWord(options.TKProfPath, ScriptShell::Posix, true)};
    const QStringList arguments = TKProfArguments(options, traceFile);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A line break would end the command and start another. The error names the text before
        // the first "=", so a bad password is reported as "explain" and not printed.
        RefuseLineBreaks(arguments[i], arguments[i].section(u'=', 0, 0));
        // The file names may name $ORACLE_BASE and the like; a password or a table name is taken as it stands.
        const bool isPath = i < 2 || arguments[i].startsWith("insert=") || arguments[i].startsWith("record=");
        words += QuoteShellWord(arguments[i], ScriptShell::Posix, isPath);
    }
    return words.join(u' ');
}

QString GetBatchFileName(const QDateTime& now)
{
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    // A day has 86,400,000 ms, a thousandth of it 86,400. Noon on 1 January 1900 is 2.5 days after
    // the origin and gives tkprof_2500.sh.
    constexpr qint64 MillisecondsPerThousandth = 86400;
    return Format("tkprof_%d.sh", origin.msecsTo(now) / MillisecondsPerThousandth);
}

QString WriteTKProfScript(const TTKProfOptions& options, const QDateTime& now)
{
    QStringList lines;
    QTemporaryDir folder(QDir::tempPath() + "/quillon-tkprof-XXXXXX");
    if (!folder.isValid())
        throw EError(Tr("Cannot create a folder for the TKProf script. %s", folder.errorString()));
    // The script holds the password of the EXPLAIN PLAN connection, so it lives only as long as its run.
    lines += "#!/bin/sh";
    // Quoted twice: the inner quotes protect the path when the trap runs rm, the outer ones make
    // the whole command a single word for trap.
    lines += "trap "
             + QuoteShellWord("rm -rf -- " + QuoteShellWord(folder.path(), ScriptShell::Posix), ScriptShell::Posix)
             + " EXIT";
    for (const QString& trace : options.TraceFiles)
        lines += BuildCommandLine(options, trace);
    const QString path = folder.filePath(GetBatchFileName(now));
    QFile file(path);
    // The permissions are set before the password is written, and flush brings out a write error
    // while it can still be thrown. On a throw the QTemporaryDir removes the folder.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || file.write((lines.join(u'\n') + u'\n').toLocal8Bit()) < 0 || !file.flush())
        throw EError(Tr("Cannot write to file \"%s\". %s", path, file.errorString()));
    // From here the folder outlives this function; the script's trap removes it, or RunTKProf when
    // the script cannot be started.
    folder.setAutoRemove(false);
    return path;
}

} // namespace quillon
