/*
 * Turns the settings of a new or a standby Oracle database into the files that create it: a
 * SQL*Plus script, a command file for Windows or Unix and a parameter file or, for a standby, the
 * scripts that change the primary. MakeCreateDatabaseFiles checks the settings first, because the
 * builders put many values into the text as they stand. Each builder then returns one whole file
 * as text with LF line ends, and the text is given its final line ends and encoded at the end.
 * WriteCreateDatabaseFiles hands the finished list to the writer. The files depend on each other
 * at run time: the command files set the environment variables and folders that the SQL text
 * names.
 */
#include "services/createdb/create_database_script.h"

#include "foundation/charsets.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/shell_words.h"
#include "foundation/text.h"
#include "metadata/core/names.h"

#include <QDir>
#include <QRegularExpression>

namespace quillon {
namespace {

// Rulers of the parameter file; a line that starts with # is a comment there.
const QString Rule78(78, u'#'), Rule43(43, u'#');

/// Text is put together with LF line ends; a file that the Parts give CR LF gets them when it is encoded.
QString Terminated(const QStringList& lines)
{
    // The last line gets a line end too, and an empty string becomes a blank line: {"a", ""} gives
    // "a", LF, LF. Callers rely on this to glue an optional piece in front of the next line, where
    // an empty QString leaves no trace.
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

/// Each file is a sequence of blocks, each followed by a line end.
class TBlocks {
public:
    // Joins the lines and adds one line end, so a last element of "" gives a blank line after the
    // block. An empty list still adds a line end: Block({}) puts one blank line into the file. The
    // reference to itself allows the calls to be chained.
    TBlocks& Block(const QStringList& lines)
    {
        m_text += lines.join(u'\n') + u'\n';
        return *this;
    }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

struct TSystemForm {
    QChar Separator;
    ScriptShell Shell;
};

// Every target other than Windows gets the slash and the Posix shell.
TSystemForm FormOf(TargetSystem system)
{
    return system == TargetSystem::Windows ? TSystemForm{u'\\', ScriptShell::Cmd}
                                           : TSystemForm{u'/', ScriptShell::Posix};
}

/// The inside of an SQL string literal.
QString InLiteral(const QString& text)
{
    // Only doubles the single quotes, so O'Neil becomes O''Neil; the caller writes the quotes
    // around the literal. The copy is needed because replace changes the string it is called on.
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

// The names in braces are found in any letter case. With the base /u01 and the name ORCL,
// {ORACLE_BASE}/admin/{db_name}/bdump becomes /u01/admin/ORCL/bdump. The base goes in first, so a
// {DB_NAME} inside the base itself is replaced as well.
QString ReplacePlaceholders(QString text, const TCreateDatabaseSettings& settings)
{
    return text.replace("{ORACLE_BASE}", settings.OracleBase, Qt::CaseInsensitive)
        .replace("{DB_NAME}", settings.DatabaseName, Qt::CaseInsensitive);
}

// Tells whether a storage value is to be left to the server: blank text, the default word or a
// whole number equal to 0.
bool IsNotGiven(const QString& value)
{
    // The flag keeps zero apart from text that is no number, as toLongLong returns 0 for both. "0"
    // and "00" count as not given, while "64K" also yields 0 but clears the flag and so counts as
    // given. The comparison stands before the flag in the condition because the call is what sets
    // it.
    const QString text = value.trimmed();
    bool number = false;
    return text.isEmpty() || SameText(text, DefaultStorage) || (text.toLongLong(&number) == 0 && number);
}

// For tablespaces that the script cannot do without: a missing row ends the work with an EError
// instead of a null pointer. The reference points into the list of the settings and holds only as
// long as that list is unchanged.
const TTablespaceRow& Row(const TCreateDatabaseSettings& settings, const QString& name)
{
    if (const TTablespaceRow* row = settings.FindTablespace(name))
        return *row;
    throw EError(FormatLocalizedText("sCreateDBNoTablespace", "The tablespace list has no %s tablespace.", name));
}

// The parameter file

QString ParameterFile(const TCreateDatabaseSettings& s)
{
    // Optional sections are made first as strings that are either empty or end with their own line
    // end. They are then put directly in front of the line that follows them, so a section that is
    // switched off leaves neither a gap nor a stray ruler.
    const TTemplateParameters& p = s.Parameters;
    const bool windows = s.System == TargetSystem::Windows;
    const QString archive =
        s.Archivelog
            ? Terminated({Rule43, "# Archive", Rule43,
                          Format("log_archive_dest_1 = 'LOCATION=%s'", ReplacePlaceholders(s.ArchivelogDestination, s)),
                          Format("log_archive_format = %s", s.ArchivelogFormat), "log_archive_start = true", ""})
            : QString();
    // Version is an index into CompatibleVersions, and 0 is 8.1.7, which has no db_cache_size and
    // no pga_aggregate_target. The size is held in megabytes and written in bytes: 32 becomes
    // 33554432. The dialog's upper limit of 1024 gives 1073741824, which still fits in 32 bits.
    const QString cache =
        s.Version == 0 ? QString() : Terminated({Format("db_cache_size = %d", p.DbCacheSize * 1048576), ""});
    // The tablespace name here must stay the one that SqlScript creates in its undo clause, or the
    // instance would look for an undo tablespace that does not exist.
    const QString undo =
        s.UseUndo ? Terminated({Rule43, "# System Managed Undo and Rollback Segments", Rule43, "undo_management = AUTO",
                                Format("undo_retention = %s", p.UndoRetention), "undo_tablespace = UNDO", ""})
                  : QString();
    // Ends without a blank line, unlike the cache line, because it shares its section with
    // sort_area_size.
    const QString pga = s.Version == 0 ? QString() : Terminated({Format("pga_aggregate_target = %d", s.Pga * 1048576)});
    // From Oracle 10 on, hash_join_enabled is a hidden parameter, whose name starts with an
    // underscore.
    const QString hash = s.Version >= Version10 ? QStringLiteral("_") : QString();
    // The numbered placeholders let the base and the SID each appear twice. With the base /u01 and
    // the SID ORCL the first name is /u01/oradata/ORCL/control_01.ctl, in the folder that also
    // belongs to the data files.
    const QString controlFiles =
        Format(windows ? R"("%0:s\oradata\%1:s\control_01.ctl", "%0:s\oradata\%1:s\control_02.ctl")"
                       : R"("%0:s/oradata/%1:s/control_01.ctl", "%0:s/oradata/%1:s/control_02.ctl")",
               s.OracleBase, s.Sid);
    // Sizes are converted to bytes as they are written: the block size and the sort area are held
    // in kilobytes, so a block size of 8 becomes 8192, and the pools in megabytes. The three dump
    // folders may hold placeholders, which are filled in here.
    return TBlocks()
        .Block({Rule78,
                "# Database initialization file built by Kesh Quillon for Oracle",
                Rule78,
                "",
                archive + Rule43,
                "# Cache and I/O",
                Rule43,
                Format("db_block_size = %d", p.DbBlockSize * 1024),
                Format("db_file_multiblock_read_count = %s", p.DbFileMultiblockReadCount),
                cache + Rule43,
                "# Database Identification",
                Rule43,
                Format("db_name = %s", s.DatabaseName),
                Format("compatible = %s", CompatibleVersions().value(s.Version)),
                "",
                Rule43,
                "# Diagnostics and Statistics",
                Rule43,
                Format("background_dump_dest = %s", ReplacePlaceholders(s.BackgroundTrace, s)),
                Format("user_dump_dest = %s", ReplacePlaceholders(s.UserTrace, s)),
                Format("core_dump_dest = %s", ReplacePlaceholders(s.CoreDumps, s)),
                "timed_statistics = TRUE",
                "",
                Rule43,
                "# Security and Auditing",
                Rule43,
                "remote_login_passwordfile = exclusive",
                "",
                Rule43,
                "# File Configuration",
                Rule43,
                Format("control_files = (%s)", controlFiles),
                "",
                Rule43,
                "# Processes and Sessions and SGA memory use",
                Rule43,
                Format("processes = %d", s.Processes),
                Format("cpu_count = %d", s.CpuCount),
                Format("log_buffer = %d", s.LogBuffer),
                "",
                undo + Rule43,
                "# Pools",
                Rule43,
                Format("java_pool_size = %d", s.JavaPool * 1048576),
                Format("large_pool_size = %d", s.LargePool * 1048576),
                Format("shared_pool_size = %d", s.SharedPool * 1048576),
                "",
                Rule43,
                "# Sort, Hash Joins, Bitmap Indexes",
                Rule43,
                pga + Format("sort_area_size = %d", p.SortAreaSize * 1024),
                "",
                Rule43,
                "# Optimizer",
                Rule43,
                hash + Format("hash_join_enabled = %s", p.HashJoinEnabled),
                Format("query_rewrite_enabled = %s", p.QueryRewriteEnabled),
                Format("star_transformation_enabled = %s", p.StarTransformationEnabled),
                ""})
        .Text();
}

// The SQL*Plus script

QString StorageClause(const TTablespaceRow& row)
{
    // Collects only the values that were given, so the server's defaults apply to the others.
    // Initial "64K", next "DEFAULT" and minimum "2" with the rest empty give " default storage
    // (initial 64K minextents 2)".
    QStringList parts;
    // Each pattern takes one text argument. The value is trimmed because CheckTablespaceRow also
    // trims before it matches, so blanks around a value get past the check.
    const auto add = [&](const char* pattern, const QString& value) {
        if (!IsNotGiven(value))
            parts << Format(pattern, value.trimmed());
    };
    add("initial %s", row.InitialExtent);
    add("next %s", row.NextExtent);
    // The percent increase is a whole number, checked before, and goes out as one.
    if (!IsNotGiven(row.PercentIncrease))
        parts << Format("pctincrease %d", row.PercentIncrease.trimmed().toLongLong());
    add("minextents %s", row.MinExtents);
    add("maxextents %s", row.MaxExtents);
    // The text starts with a blank because the caller appends it straight to the word logging.
    // With no value given there is no clause at all, since empty brackets would not be valid SQL.
    return parts.isEmpty() ? QString() : Format(" default storage (%s)", parts.join(u' '));
}

// Builds the script that sqlplus runs as SYSDBA. The order of the blocks is the order that Oracle
// needs: start the instance without a database, create the database, add the temporary tablespace
// and the other ones, build the catalog, run the chosen components, shut down.
QString SqlScript(const TCreateDatabaseSettings& s)
{
    const bool windows = s.System == TargetSystem::Windows;
    const QChar slash = FormOf(s.System).Separator;
    TBlocks script;
    // A standby is a copy of the primary's files, so nothing is created: the instance is started,
    // the copy is mounted as a standby and recovery begins. This branch reads no tablespace row,
    // which is why the check of the settings does not ask for any when a standby is made.
    if (s.IsStandby()) {
        return script
            .Block(
                {Format(windows ? R"(startup nomount pfile="%%ORACLE_BASE%%\admin\%%ORACLE_DBNAME%%\pfile\init%s.ora")"
                                : R"(startup nomount pfile="$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init%s.ora")",
                        s.Sid),
                 "", "alter database mount standby database;", "recover managed standby database;", ""})
            .Block({"exit"})
            .Text();
    }

    // Where a string goes through Format, a percent sign of a cmd variable is written twice to
    // come out once. Strings that are used directly, such as the Windows form of the spfile line
    // below, hold single ones. Moving a string from one kind of use to the other means changing
    // its percent signs too.
    QStringList header{"set echo on", Format(R"(spool "%s%sCreate%s.log")", s.ScriptDirectory, slash, s.Sid),
                       Format(windows
                                  ? R"(startup nomount pfile="%%ORACLE_BASE%%\admin\%%ORACLE_SID%%\pfile\init%s.ora")"
                                  : R"(startup nomount pfile="$ORACLE_BASE/admin/$ORACLE_SID/pfile/init%s.ora")",
                              s.Sid)};
    // Server parameter files came with Oracle 9, which is index 1 of CompatibleVersions. The
    // statement works with the instance merely started, so it can stand before CREATE DATABASE.
    if (s.Version >= 1)
        header
            << (windows
                    ? R"(create spfile='spfile%ORACLE_SID%.ora' from pfile='%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\init%ORACLE_SID%.ora';)"
                    : "create spfile='spfile$ORACLE_SID.ora' from "
                      "pfile='$ORACLE_BASE/admin/$ORACLE_SID/pfile/init$ORACLE_SID.ora';");
    header << "set verify off"
           << "";
    script.Block(header);

    // SYSTEM and TEMP are needed by each new database, the undo and SYSAUX rows below only under
    // their conditions. CheckCreateDatabaseSettings looks the same rows up beforehand, so the two
    // must keep the same conditions.
    const TTablespaceRow& system = Row(s, SystemTablespace);
    const TTablespaceRow& temp = Row(s, TempTablespace);
    // Either clause stays empty when it does not apply. Otherwise it ends with a line end and is
    // glued in front of the next line of CREATE DATABASE.
    QString undoClause, sysauxClause;
    if (s.UseUndo) {
        const TTablespaceRow& undo = Row(s, UndoTablespace);
        // The tablespace gets the fixed name undo, whatever the file is called, to agree with
        // undo_tablespace in the parameter file.
        undoClause = Terminated(
            {"  undo tablespace undo", Format("  datafile '%s' size %dM reuse", InLiteral(undo.FileName), undo.Size)});
    }
    // SYSAUX exists from Oracle 10 on, where CREATE DATABASE has a clause for its file.
    if (s.Version >= Version10) {
        const TTablespaceRow& sysaux = Row(s, SysauxTablespace);
        sysauxClause =
            Terminated({Format("  SYSAUX DATAFILE '%s' size %dM reuse", InLiteral(sysaux.FileName), sysaux.Size)});
    }
    // Each log brings an indent of two blanks and the join or the pattern adds two more, so all of
    // them line up. Logs a and b of 50 MB give "    'a' size 50M reuse, " and, on the next line, "
    // 'b' size 50M reuse".
    QStringList logFiles;
    for (const TRedoLogRow& log : s.RedoLogs)
        logFiles << Format("  '%s' size %dM reuse", InLiteral(log.FileName), log.Size);
    // One statement in one block: the semicolon stands only after the file of SYSTEM, which
    // therefore has to remain the last clause. The archive mode is made by putting NO or nothing
    // before ARCHIVELOG.
    script.Block({Format("CREATE DATABASE %s", s.DatabaseName), "  controlfile reuse",
                  Format("%s  %sARCHIVELOG", undoClause, s.Archivelog ? "" : "NO"),
                  Format("  CHARACTER SET %s", s.Charset), Format("  NATIONAL CHARACTER SET %s", s.NationalCharset),
                  "  logfile", Format("  %s", logFiles.join(",\x20\n  ")),
                  Format("%s  datafile '%s' size %dM reuse;", sysauxClause, InLiteral(system.FileName), system.Size)});

    // Without automatic undo a new database has only the rollback segment of SYSTEM, which cannot
    // serve changes in other tablespaces. A temporary public segment is therefore made in SYSTEM
    // and brought online before anything else is created; it is dropped again once the real
    // segments are online.
    if (!s.UseUndo) {
        script.Block({"create public rollback segment rbs_tmp tablespace SYSTEM",
                      "  storage (initial 64k next 64k optimal 256k);", "", "alter rollback segment rbs_tmp online;",
                      ""});
        // Holds the permanent rollback segments that are created further down, after the other
        // tablespaces.
        script.Block({"create tablespace RBS",
                      windows ? R"(datafile '%ORACLE_BASE%\oradata\%ORACLE_SID%\rbs01.dbf' size 8M reuse)"
                              : "datafile '$ORACLE_BASE/oradata/$ORACLE_SID/rbs01.dbf' size 8M reuse",
                      "logging default storage (initial 64K next 64K pctincrease 0 minextents 2 maxextents unlimited);",
                      ""});
    }
    // Has to come before the ALTER USER statements below, which make it the temporary tablespace
    // of SYS and SYSTEM.
    script.Block({Format("create temporary tablespace %s", QuoteTypedName(temp.Name)),
                  Format("tempfile '%s' size %dM reuse;", InLiteral(temp.FileName), temp.Size), ""});

    // The remaining rows of the list, each as a statement of its own.
    QStringList tablespaces;
    for (const TTablespaceRow& row : s.Tablespaces) {
        // The fixed ones are made above by their own statements and must not be created twice. A
        // row for UNDO or SYSAUX is passed over here even when the settings leave that tablespace
        // out, so it then appears nowhere in the script.
        if (!IsFixedTablespace(row.Name))
            tablespaces << Terminated({Format("create tablespace %s", QuoteTypedName(row.Name)),
                                       Format("datafile '%s' size %dM reuse", InLiteral(row.FileName), row.Size),
                                       Format("logging%s;", StorageClause(row))});
    }
    // Each statement already ends with a line end, so the join leaves two blank lines between two
    // of them. With no rows the block is a single blank line.
    script.Block({tablespaces.join("\n\n")});

    // Stays empty under automatic undo, where the server manages its own segments.
    QString rollbackSegments;
    if (!s.UseUndo) {
        QStringList lines;
        // Both loops include 10, so eleven segments are made, rbs0 to rbs10, and all are created
        // before the first goes online. The two loops must cover the same numbers, since a segment
        // that was never created cannot be brought online.
        for (int i = 0; i <= 10; ++i)
            lines << Format("create public rollback segment rbs%d tablespace RBS storage (optimal 512K);", i);
        lines << "";
        for (int i = 0; i <= 10; ++i)
            lines << Format("alter rollback segment rbs%d online;", i);
        // A rollback segment can be dropped only when it is offline, and rbs_tmp can go offline
        // here because the new segments have taken over.
        lines << ""
              << "alter rollback segment rbs_tmp offline;"
              << ""
              << "drop rollback segment rbs_tmp;"
              << ""
              << "";
        rollbackSegments = Terminated(lines);
    }
    // The paths are written with slashes and turned into the separator of the target, while the
    // home is left as entered. With the home C:\ora92, the first path gives
    // @"C:\ora92\rdbms\admin\catalog.sql".
    const auto adminScript = [&](const char* path) {
        return Format(R"(@"%s%s")", s.OracleHome, QString::fromLatin1(path).replace(u'/', slash));
    };
    // catalog.sql comes first because catproc.sql builds on the dictionary views that it creates.
    const QString catalog =
        Terminated({adminScript("/rdbms/admin/catalog.sql"), adminScript("/rdbms/admin/catproc.sql"),
                    adminScript("/sqlplus/admin/pupbld.sql"), "", ""});
    // The permanent rollback segments have to be online before the catalog scripts run, as these
    // make many changes in the dictionary; hence the order in which the last element is put
    // together.
    script.Block({Format("alter user sys temporary tablespace %s;", QuoteTypedName(temp.Name)),
                  Format("alter user system temporary tablespace %s;", QuoteTypedName(temp.Name)), "",
                  "grant sysdba to sys;", "grant sysdba to system;", "", rollbackSegments + catalog + u'\n'});

    // The Unix lines name the script without quotes, which a home with a blank needs.
    const QString home = windows || !s.OracleHome.contains(u' ') ? s.OracleHome : u'"' + s.OracleHome;
    // The home differs from the entered one only when an opening quote was put in front of it, and
    // just then a closing one is needed. /opt/my ora gives @"/opt/my
    // ora/rdbms/admin/utlsampl.sql", and /opt/ora gives the same line without quotes.
    const QString close = home == s.OracleHome ? QString() : QStringLiteral("\"");
    QStringList components;
    // The Windows form has the quotes in its text and takes the home alone. The Unix form takes
    // two arguments, the home and the closing quote, so each Unix pattern needs its second %s
    // directly after the script name, before any arguments of the script.
    const auto component = [&](bool chosen, const char* windowsForm, const char* unixForm) {
        if (chosen)
            components << (windows ? Format(windowsForm, s.OracleHome) : Format(unixForm, home, close));
    };
    // These scripts use the dictionary and the PL/SQL packages, so they stand after the catalog.
    // If none is chosen, the empty list leaves one blank line.
    component(s.SampleSchema, R"(@"%s\rdbms\admin\utlsampl.sql")", "@%s/rdbms/admin/utlsampl.sql%s");
    component(s.JServerSchema, R"(@"%s\javavm\install\initjvm.sql")", "@%s/javavm/install/initjvm.sql%s");
    component(s.Replication, R"(@"%s\rdbms\admin\catrep.sql")", "@%s/rdbms/admin/catrep.sql%s");
    component(s.SqlPlusHelp, R"(@"%s\sqlplus\admin\help\hlpbld.sql" helpbld.sql helpus.sql)",
              "@%s/sqlplus/admin/help/hlpbld.sql%s helpbld.sql helpus.sql");
    script.Block(components);
    // The database is closed again at the end of the script; the exit after it returns control to
    // the command file, which still has steps to do after sqlplus.
    script.Block({"shutdown"});
    script.Block({"exit"});
    return script.Text();
}

// The command files

const char* const WindowsTnsEntry[] = {
    "echo %ORACLE_SID% =  >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo  (DESCRIPTION =  >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo    (ADDRESS_LIST =  >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo      (ADDRESS = (PROTOCOL = TCP)(HOST = 127.0.0.1)(PORT = 1521)) >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo    ) >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo    (CONNECT_DATA = >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo      (SERVICE_NAME = %ORACLE_SID%) >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo    ) >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
    "echo  ) >> %ORACLE_HOME%\\network\\admin\\tnsnames.ora",
};

/// The net service entry of the shell scripts, with the first line, the host and the identification of the service.
QStringList UnixTnsEntry(const QString& first, const QString& host, const QString& service)
{
    // The lines append to tnsnames.ora, so entries that are already there stay. The text lands
    // inside double quotes of the shell, which lets $ORACLE_SID and the like expand; a host that
    // comes from the settings has to be escaped by the caller.
    QStringList lines;
    for (const QString& text : {first, QStringLiteral(" (DESCRIPTION = "), QStringLiteral("   (ADDRESS_LIST = "),
                                Format("     (ADDRESS = (PROTOCOL = TCP)(HOST = %s)(PORT = 1521)) ", host),
                                QStringLiteral("   ) "), QStringLiteral("   (CONNECT_DATA = "),
                                Format("     (%s) ", service), QStringLiteral("   ) "), QStringLiteral(" ) ")})
        lines << Format(R"(echo "%s" >> "$ORACLE_HOME/network/admin/tnsnames.ora")", text);
    return lines;
}

QStringList WindowsTnsEntryFor(const QString& sidVariable, const QString& host, const QString& service,
                               bool blankAfterAddress)
{
    // The same entry as WindowsTnsEntry, for another variable, host and identification of the
    // database. The host must come with its cmd operators already escaped, because it is shown by
    // echo without quotes.
    QStringList lines;
    // Taken by value: each literal becomes a string of its own, so the shared table is not changed
    // by the replacement.
    for (QString line : WindowsTnsEntry)
        lines << line.replace("%ORACLE_SID%", sidVariable);
    // The positions are those of WindowsTnsEntry: 3 is the address line and 6 the service line. A
    // line added to or removed from the table means changing these numbers as well.
    lines[3].replace("127.0.0.1", host);
    if (blankAfterAddress)
        lines[3] += u' ';
    // Replaces the whole line, so the variable put in by the loop above is gone here and the
    // caller's service text has to name its own.
    lines[6] = Format(R"(echo      (%s) >> %%ORACLE_HOME%%\network\admin\tnsnames.ora)", service);
    return lines;
}

// Gives one complete argument together with the quotes that it needs, so callers add none.
// keepVariables is for a value with variables that cmd has still to expand, such as the file name
// with %ORACLE_SID_STANDBY% in WindowsModifyBatch.
QString CmdWord(const QString& value, bool keepVariables = false)
{
    return QuoteShellWord(value, ScriptShell::Cmd, keepVariables);
}

// The Posix counterpart. It serves for values that stand alone, as after an equals sign; text
// inside quotes that the line already has goes through EscapeInDoubleQuotes instead.
QString ShWord(const QString& value, bool keepVariables = false)
{
    return QuoteShellWord(value, ScriptShell::Posix, keepVariables);
}

// Makes an assignment whose value reaches the variable without quotes.
QString CmdSet(const QString& name, const QString& value)
{
    // The quoted word serves only to see whether the value needs quotes. If so, they go around the
    // whole assignment, because in set NAME="value" cmd would store the quotes as part of the
    // value. C:\ora gives set ORACLE_HOME=C:\ora; a value that needs them gives set
    // "ORACLE_HOME=C:\my ora".
    const QString word = CmdWord(value);
    return word == value ? Format("set %s=%s", name, value)
                         : Format(R"(set "%s=%s")", name, EscapeInDoubleQuotes(value, ScriptShell::Cmd));
}

/// Text that cmd shows with echo: its operators lose their meaning.
QString CmdEchoText(const QString& value)
{
    // Puts a caret before each operator: a&b becomes a^&b and (x) becomes ^(x^). Percent signs
    // pass unchanged, so variables in the text still expand. It fits only text outside double
    // quotes, since cmd would show the carets inside them.
    QString text;
    for (const QChar c : value)
        text += QStringLiteral("&|<>^()").contains(c) ? QString(u'^') + c : QString(c);
    return text;
}

/// A line of a shell script with each expansion of the Oracle variables in quotes, so that folders with blanks work.
QString ShMkdir(const QString& folder)
{
    // The name is used twice inside double quotes, so it has to come in a form that fits there.
    // mkdir without -p makes one level only, so a parent folder needs a line of its own before its
    // children.
    return Format(R"(if [ ! -d "%0:s" ]; then mkdir "%0:s"; fi)", folder);
}

// Builds the batch file for a new database on Windows. It sets the variables first, since nearly
// all later lines expand them, then makes the folders, the password file and the service, runs the
// SQL script and adds the net service entry.
QString BatchFile(const TCreateDatabaseSettings& s)
{
    TBlocks file;
    file.Block(
        {CmdSet("ORACLE_SID", s.Sid), CmdSet("ORACLE_BASE", s.OracleBase), CmdSet("ORACLE_HOME", s.OracleHome), ""});
    // Only the deepest folders are listed, as mkdir of cmd makes the missing parents too. The
    // parameter file is copied after that, because its target is one of these folders.
    QStringList folders;
    for (const char* folder : {"admin\\%ORACLE_SID%\\pfile", "admin\\%ORACLE_SID%\\bdump", "admin\\%ORACLE_SID%\\cdump",
                               "admin\\%ORACLE_SID%\\udump", "oradata\\%ORACLE_SID%"})
        folders << Format(R"(if not exist "%%ORACLE_BASE%%\%0:s" mkdir %%ORACLE_BASE%%\%0:s)", folder);
    folders << ""
            << Format(R"(copy "%s\init%s.ora" %%ORACLE_BASE%%\admin\%%ORACLE_SID%%\pfile)",
                      EscapeInDoubleQuotes(s.ScriptDirectory, ScriptShell::Cmd), s.Sid)
            << "";
    file.Block(folders);
    // Two forms of one password are needed: a complete word for orapwd and oradim, and further
    // down text escaped for the quotes that already surround the sys login.
    const QString password = CmdWord(s.SysPassword);
    // The order matters. oradim -new makes the Windows service of the instance, without which
    // sqlplus could not connect to it as SYSDBA. The service starts manually while the script
    // runs, and only after sqlplus has returned is it set to start by itself.
    file.Block({R"(%ORACLE_HOME%\bin\orapwd FILE=%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\%ORACLE_SID% PASSWORD=)"
                    + password + " ENTRIES=10",
                R"(%ORACLE_HOME%\bin\oradim -new -sid %ORACLE_SID% -intpwd )" + password
                    + R"( -startmode manual -pfile "%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\init%ORACLE_SID%.ora")",
                R"(%ORACLE_HOME%\bin\sqlplus "sys/)" + EscapeInDoubleQuotes(s.SysPassword, ScriptShell::Cmd)
                    + R"( as sysdba" @)" + CmdWord(Format(R"(%s\Create%s.sql)", s.ScriptDirectory, s.Sid)),
                R"(%ORACLE_HOME%\bin\oradim -edit -sid %ORACLE_SID% -startmode auto)", ""});
    // The table is used as it stands, because this batch file sets ORACLE_SID, the variable that
    // the table names.
    QStringList tns(std::begin(WindowsTnsEntry), std::end(WindowsTnsEntry));
    file.Block(tns << "");
    return file.Text();
}

// The shell counterpart of BatchFile. Unix has no service to register, so links in the dbs folder
// of the home, where the server looks for its files, take the place of the oradim steps.
QString ShellScript(const TCreateDatabaseSettings& s)
{
    // The export is needed because sqlplus is a child process and the SQL script it runs refers to
    // these variables.
    TBlocks file;
    file.Block({"#!/bin/sh", "", "ORACLE_SID=" + ShWord(s.Sid), "ORACLE_BASE=" + ShWord(s.OracleBase),
                "ORACLE_HOME=" + ShWord(s.OracleHome), "export ORACLE_SID ORACLE_HOME ORACLE_BASE", ""});
    // Unlike the list in BatchFile, this one names the parents of the admin folders too, each
    // before its children, because of how ShMkdir works.
    QStringList folders;
    for (const char* folder :
         {"$ORACLE_BASE/admin", "$ORACLE_BASE/admin/$ORACLE_SID", "$ORACLE_BASE/admin/$ORACLE_SID/pfile",
          "$ORACLE_BASE/admin/$ORACLE_SID/bdump", "$ORACLE_BASE/admin/$ORACLE_SID/cdump",
          "$ORACLE_BASE/admin/$ORACLE_SID/udump", "$ORACLE_BASE/oradata/$ORACLE_SID"})
        folders << ShMkdir(folder);
    // The parameter file is read from the current directory, so the script has to be started in
    // the folder that holds it. ln -fs replaces a link left by an earlier run.
    folders
        << ""
        << R"(cp "./init$ORACLE_SID.ora" "$ORACLE_BASE/admin/$ORACLE_SID/pfile")"
        << ""
        << R"(ln -fs "$ORACLE_BASE/admin/$ORACLE_SID/pfile/init$ORACLE_SID.ora" "$ORACLE_HOME/dbs/init$ORACLE_SID.ora")"
        << "";
    file.Block(folders);
    // The password file is named orapw plus the SID and linked into dbs, which is the name and
    // place the server expects. Both steps come before sqlplus, whose remote and SYSDBA logins
    // depend on the parameter and password files.
    file.Block({R"("$ORACLE_HOME/bin/orapwd" FILE="$ORACLE_BASE/admin/$ORACLE_SID/pfile/orapw$ORACLE_SID" PASSWORD=)"
                    + ShWord(s.SysPassword) + " ENTRIES=10",
                R"(ln -fs "$ORACLE_BASE/admin/$ORACLE_SID/pfile/orapw$ORACLE_SID" "$ORACLE_HOME/dbs/orapw$ORACLE_SID")",
                "",
                R"(sqlplus "sys/)" + EscapeInDoubleQuotes(s.SysPassword, ScriptShell::Posix)
                    + R"( as sysdba" @"./Create$ORACLE_SID.sql")",
                ""});
    file.Block(UnixTnsEntry("$ORACLE_SID =  ", "127.0.0.1", "SERVICE_NAME = $ORACLE_SID") << "");
    return file.Text();
}

// The standby files

QStringList WindowsStandbyHeader(const TCreateDatabaseSettings& s)
{
    // Shared by the batch file for the primary and the one for the standby, which is why the two
    // SIDs have variables of their own and no line depends on which of the machines it runs on.
    return {"echo off",
            "cls",
            CmdSet("ORACLE_DBNAME", s.DatabaseName),
            CmdSet("ORACLE_SID_STANDBY", s.Sid),
            CmdSet("ORACLE_SID_PRIMARY", s.PrimarySid),
            CmdSet("ORACLE_BASE", s.OracleBase),
            CmdSet("ORACLE_HOME", s.OracleHome)};
}

// Sets the same variables as WindowsStandbyHeader. Here they have to be exported, because the HOST
// lines of the SQL script run in a shell below sqlplus and would otherwise find them empty.
QStringList UnixStandbyHeader(const TCreateDatabaseSettings& s)
{
    return {"#!/bin/sh",
            "",
            "ORACLE_DBNAME=" + ShWord(s.DatabaseName),
            "ORACLE_SID_STANDBY=" + ShWord(s.Sid),
            "ORACLE_SID_PRIMARY=" + ShWord(s.PrimarySid),
            "ORACLE_BASE=" + ShWord(s.OracleBase),
            "ORACLE_HOME=" + ShWord(s.OracleHome),
            "export ORACLE_DBNAME ORACLE_SID_PRIMARY ORACLE_SID_STANDBY ORACLE_HOME ORACLE_BASE",
            ""};
}

// Statements for the end of the primary's SQL script. They must follow its startup mount, as
// Oracle changes the archive mode only while the database is mounted and not open; the opening
// therefore comes second.
QString ArchiveOn(const TCreateDatabaseSettings& s)
{
    return s.PrimaryInArchivelog
               ? QStringLiteral("alter database archivelog;\nalter database open;\narchive log start;")
               : QString();
}

// Builds the SQL that prepares the primary. It has the server write parameter files for both
// databases, appends the standby settings to the primary's file through HOST, then shuts down and
// starts again with that file.
QString WindowsModifySql(const TCreateDatabaseSettings& s)
{
    // One directory in two quotings: here for the SQL literal of CREATE PFILE, below as a word for
    // cmd. The two are not interchangeable.
    const QString dir = InLiteral(s.ScriptDirectory);
    // The file that the HOST lines append to, as one word of cmd.
    const QString primaryFile = CmdWord(Format(R"(%s\init%s.ORA)", s.ScriptDirectory, s.PrimarySid));
    // Ends with a line end and is glued in front of the log_archive_dest_2 line, so nothing is
    // left of it when PrimaryInArchivelog is off.
    const QString echo =
        s.PrimaryInArchivelog
            ? Terminated({R"(HOST echo log_archive_dest_1="location=%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\ARCHIVE" >> )"
                              + primaryFile + u' ',
                          "HOST echo log_archive_dest_state_1=enable >> " + primaryFile + u' ',
                          Format(R"(HOST echo log_archive_format="%s" >> )", s.LogArchiveFormat) + primaryFile + u' '})
            : QString();
    // CREATE PFILE must come before the HOST lines, which append to the file that it writes. The
    // shutdown precedes the copy and the new start, so the instance comes up with the completed
    // file. The standby's file is left as the server wrote it; WindowsModifyBatch completes that
    // one.
    return TBlocks()
        .Block(
            {Format(R"(CREATE PFILE='%s\init%s.ORA' FROM SPFILE;)", dir, s.Sid),
             Format(R"(CREATE PFILE='%s\init%s.ORA' FROM SPFILE;)", dir, s.PrimarySid), "",
             R"(HOST if not exist "%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\ARCHIVE" mkdir %ORACLE_BASE%\oradata\%ORACLE_DBNAME%\ARCHIVE)",
             "", echo + Format("HOST echo log_archive_dest_2='SERVICE=%s reopen=60' >> ", s.Sid) + primaryFile,
             "HOST echo log_archive_dest_state_2=enable >> " + primaryFile + u' ',
             "HOST echo standby_file_management=AUTO >> " + primaryFile + u' ',
             "HOST echo fal_client=" + CmdEchoText(s.FalClient) + " >> " + primaryFile + u' ', "", "shutdown", "",
             Format(R"(HOST copy "%s\init%s.ORA" %%ORACLE_BASE%%\admin\%%ORACLE_DBNAME%%\pfile)",
                    EscapeInDoubleQuotes(s.ScriptDirectory, ScriptShell::Cmd), s.PrimarySid),
             "",
             Format(R"(startup mount pfile='%%ORACLE_BASE%%\admin\%%ORACLE_DBNAME%%\pfile\init%s.ora')", s.PrimarySid),
             "", ArchiveOn(s)})
        .Block({"exit"})
        .Text();
}

QString WindowsModifyBatch(const TCreateDatabaseSettings& s)
{
    // The SID is left as a variable, so the word must keep it open for expansion; hence the true.
    const QString standbyFile = CmdWord(s.ScriptDirectory + R"(\init%ORACLE_SID_STANDBY%.ORA)", true);
    // A batch file turns %% into one percent sign, so the format has to double its own: arc%s.log
    // is written as arc%%s.log, and the parameter file receives arc%s.log. The HOST line in
    // WindowsModifySql leaves them single, because a command passed to cmd from outside a batch
    // file is not treated this way.
    const QString formatLine =
        s.PrimaryInArchivelog
            ? Terminated({Format(R"(echo log_archive_format="%s" >> )", QString(s.LogArchiveFormat).replace("%", "%%"))
                          + standbyFile})
            : QString();
    // sqlplus runs first, connected to the primary by the database name as net service name. Its
    // script creates the standby's parameter file, and only then can the echo lines append to it.
    // The messages tell the user what remains to be done by hand, and pause keeps the window open
    // to read them.
    return TBlocks()
        .Block(WindowsStandbyHeader(s))
        .Block(
            {R"(%ORACLE_HOME%\bin\sqlplus "sys/)" + EscapeInDoubleQuotes(s.PrimarySysPassword, ScriptShell::Cmd)
                 + R"(@%ORACLE_DBNAME% as sysdba" @)"
                 + CmdWord(Format(R"(%s\Modify%s.sql)", s.ScriptDirectory, s.PrimarySid)),
             "",
             formatLine + "echo standby_archive_dest=" + CmdEchoText(s.StandbyArchiveDestination) + " >> "
                 + standbyFile,
             "echo fal_server=" + CmdEchoText(s.FalServer) + " >> " + standbyFile, "",
             "echo standby_file_management=AUTO >> " + standbyFile, "", "echo.",
             "echo Please copy file init%ORACLE_SID_STANDBY%.ora to the scripts directory on the Standby machine and "
             "run create%ORACLE_SID_STANDBY%.bat for execution.",
             "", "echo.",
             "echo You must have a prepared \"cold backup\" of the primary database on the Standby machine, with "
             "controlfiles, data files and the initialization file (identical to the one in the Primary DB) included.",
             "", "echo.",
             "echo You must configure the Listener on the Standby machine to provide access to the Standby and the "
             "Primary machines (GLOBAL_DBNAME is the same on both machines, SID_NAME is different).",
             "", "pause"})
        .Text();
}

// Builds the batch file that runs on the standby machine, after the parameter file has been
// brought there.
QString WindowsStandbyBatch(const TCreateDatabaseSettings& s)
{
    // The primary's SYS password is used for the standby as well, because redo transport between
    // the two logs in with matching password files.
    const QString password = CmdWord(s.PrimarySysPassword);
    // The destination may hold variables, so both forms keep them. The test has its own quotes and
    // takes escaped text, while mkdir takes a complete word.
    QStringList lines{Format(R"(if not exist "%s" mkdir %s)",
                             EscapeInDoubleQuotes(s.StandbyArchiveDestination, ScriptShell::Cmd, true),
                             CmdWord(s.StandbyArchiveDestination, true)),
                      "copy " + CmdWord(Format(R"(%s\init%s.ora)", s.ScriptDirectory, s.Sid))
                          + R"( %ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile)",
                      ""};
    // Two entries are added: the primary on the host in FalServer and the standby on the host in
    // FalClient. They name a SID instead of a service, which tells the two databases apart. They
    // have to be written before the sqlplus line, which connects through the standby's entry.
    lines << WindowsTnsEntryFor("%ORACLE_SID_PRIMARY%", CmdEchoText(s.FalServer), "SID = %ORACLE_SID_PRIMARY%", true)
          << "";
    lines << WindowsTnsEntryFor("%ORACLE_SID_STANDBY%", CmdEchoText(s.FalClient), "SID = %ORACLE_SID_STANDBY%", false)
          << "";
    // A service of the same SID is deleted before the new one is made, so the batch file can be
    // run again. sqlplus comes last, when the password file and the service are in place, and runs
    // the short standby form of the Create script.
    lines << R"(%ORACLE_HOME%\bin\orapwd FILE=%ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile\%ORACLE_SID_STANDBY% PASSWORD=)"
                 + password + " ENTRIES=10"
          << Format(R"(%%ORACLE_HOME%%\bin\oradim -delete -sid %s)", s.Sid)
          << R"(%ORACLE_HOME%\bin\oradim -new -sid %ORACLE_SID_STANDBY% -intpwd )" + password
                 + R"( -startmode manual -pfile %ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile\init%ORACLE_SID_STANDBY%.ora)"
          << R"(%ORACLE_HOME%\bin\sqlplus "sys/)" + EscapeInDoubleQuotes(s.PrimarySysPassword, ScriptShell::Cmd)
                 + R"(@%ORACLE_SID_STANDBY% as sysdba" @)"
                 + CmdWord(Format(R"(%s\Create%s.sql)", s.ScriptDirectory, s.Sid))
          << ""
          << "pause";
    return TBlocks().Block(WindowsStandbyHeader(s)).Block(lines).Text();
}

// The Unix form of WindowsModifySql, with the same order of steps. File names are relative, so
// sqlplus has to be started in the script directory.
QString UnixModifySql(const TCreateDatabaseSettings& s)
{
    // The server writes the parameter files of both databases with ".ora", and the later lines copy that name.
    const QString primaryFile = Format("./init%s.ora", s.PrimarySid);
    // For values inside double quotes that the line itself holds; variables in them are not kept,
    // as the last argument is left out.
    const auto inQuotes = [](const QString& value) { return EscapeInDoubleQuotes(value, ScriptShell::Posix); };
    // The double quotes are for the shell and let the variables expand, while the single quotes
    // inside them reach the file. With /u01 and ORCL the first line appends
    // log_archive_dest_1='location=/u01/oradata/ORCL/ARCHIVE'.
    const QString echo =
        s.PrimaryInArchivelog ? Terminated(
            {R"(HOST echo "log_archive_dest_1='location=$ORACLE_BASE/oradata/$ORACLE_DBNAME/ARCHIVE'" >> )"
                 + primaryFile + u' ',
             R"(HOST echo "log_archive_dest_state_1=enable" >> )" + primaryFile,
             Format(R"(HOST echo "log_archive_format='%s'" >> )", inQuotes(s.LogArchiveFormat)) + primaryFile})
                              : QString();
    // The archive folder is made before the parameters that point to it take effect, and the copy
    // into the pfile folder has to wait for all the appended lines, because the new start reads
    // the copied file.
    return TBlocks()
        .Block(
            {Format("CREATE PFILE='./init%s.ora' FROM SPFILE;", s.Sid),
             Format("CREATE PFILE='./init%s.ora' FROM SPFILE;", s.PrimarySid), "",
             R"(HOST if [ ! -d "$ORACLE_BASE/oradata/$ORACLE_DBNAME/ARCHIVE" ]; then mkdir "$ORACLE_BASE/oradata/$ORACLE_DBNAME/ARCHIVE"; fi)",
             "", echo + Format(R"(HOST echo "log_archive_dest_2='SERVICE=%s reopen=60'" >> )", s.Sid) + primaryFile,
             R"(HOST echo "log_archive_dest_state_2=enable" >> )" + primaryFile,
             R"(HOST echo "standby_file_management=AUTO" >> )" + primaryFile,
             Format(R"(HOST echo "fal_client=%s" >> )", inQuotes(s.FalClient)) + primaryFile, "shutdown", "",
             R"(HOST cp )" + primaryFile + R"( "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile")", "",
             R"(HOST ln -fs "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_DBNAME.ora" "$ORACLE_HOME/dbs/init$ORACLE_DBNAME.ora")",
             Format("startup mount pfile='$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init%s.ora'", s.PrimarySid), "",
             ArchiveOn(s)})
        .Block({"exit"})
        .Text();
}

QString UnixModifyScript(const TCreateDatabaseSettings& s)
{
    // Already in quotes and with the variable open, so it is appended to the lines as it is.
    const QString standbyFile = QStringLiteral(R"("./init$ORACLE_SID_STANDBY.ora")");
    // Variables are kept only where the second argument is true. That is the archive destination
    // of the standby, whose path may be given in terms of $ORACLE_BASE.
    const auto inQuotes = [](const QString& value, bool variables = false) {
        return EscapeInDoubleQuotes(value, ScriptShell::Posix, variables);
    };
    // Percent signs have no meaning for sh, so the format is not doubled here as it is in
    // WindowsModifyBatch.
    const QString formatLine =
        s.PrimaryInArchivelog
            ? Terminated({Format(R"(echo "log_archive_format='%s' " >> )", inQuotes(s.LogArchiveFormat)) + standbyFile})
            : QString();
    // As on Windows, the Modify script has to run before the echo lines, since it writes the
    // parameter file that they extend.
    return TBlocks()
        .Block(UnixStandbyHeader(s))
        .Block(
            {R"(sqlplus "sys/)" + inQuotes(s.PrimarySysPassword)
                 + Format(R"(@$ORACLE_DBNAME as sysdba" @"./Modify%s.sql")", s.PrimarySid),
             "",
             formatLine + Format(R"(echo "standby_archive_dest=%s" >> )", inQuotes(s.StandbyArchiveDestination, true))
                 + standbyFile,
             Format(R"(echo "fal_server=%s" >> )", inQuotes(s.FalServer)) + standbyFile, "",
             R"(echo "standby_file_management=AUTO" >> )" + standbyFile, "",
             R"(echo "Please copy file init$ORACLE_SID_STANDBY.ora to the scripts directory on the Standby machine and run create$ORACLE_SID_STANDBY.bat for execution.")",
             "",
             R"(echo "You must have a prepared 'cold backup' of the primary database on the Standby machine, with controlfiles, data files and the initialization file (identical to the one in the Primary DB) included.")",
             "",
             R"(echo "You must configure the Listener on the Standby machine to provide access to the Standby and the Primary machines (GLOBAL_DBNAME is the same on both machines, SID_NAME is different).")",
             "", "pause"})
        .Text();
}

// Builds the shell script for the standby machine, with the steps of WindowsStandbyBatch and links
// into the dbs folder added.
QString UnixStandbyScript(const TCreateDatabaseSettings& s)
{
    const auto inQuotes = [](const QString& value) { return EscapeInDoubleQuotes(value, ScriptShell::Posix); };
    const QString password = ShWord(s.PrimarySysPassword);
    // ShMkdir puts the name inside double quotes, so the destination is escaped for them with its
    // variables kept. The link is made after the copy and names the file by variable, which is the
    // same name since ORACLE_SID_STANDBY holds the SID.
    QStringList lines{
        ShMkdir(EscapeInDoubleQuotes(s.StandbyArchiveDestination, ScriptShell::Posix, true)),
        Format(R"(cp ./init%s.ora "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile")", s.Sid), "",
        R"(ln -fs "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_SID_STANDBY.ora" "$ORACLE_HOME/dbs/init$ORACLE_SID_STANDBY.ora")"};
    // FalServer is the host of the primary and FalClient that of the standby. Both are escaped
    // because UnixTnsEntry puts them inside double quotes, and both entries precede the sqlplus
    // line, which connects through the second.
    lines << UnixTnsEntry("$ORACLE_SID_PRIMARY = ", inQuotes(s.FalServer), "SID = $ORACLE_SID_PRIMARY");
    lines << UnixTnsEntry("$ORACLE_SID_STANDBY = ", inQuotes(s.FalClient), "SID = $ORACLE_SID_STANDBY");
    lines << R"("$ORACLE_HOME/bin/orapwd" FILE="$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/$ORACLE_SID_STANDBY" PASSWORD=)"
                 + password + " ENTRIES=10"
          << Format(R"("$ORACLE_HOME/bin/oradim" -delete -sid %s)", s.Sid)
          << R"("$ORACLE_HOME/bin/oradim" -new -sid "$ORACLE_SID_STANDBY" -intpwd )" + password
                 + R"( -startmode manual -pfile "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_SID_STANDBY.ora")"
          << R"(sqlplus "sys/)" + inQuotes(s.PrimarySysPassword)
                 + Format(R"(@$ORACLE_SID_STANDBY as sysdba" @"./Create%s.sql")", s.Sid)
          << ""
          << "pause";
    return TBlocks().Block(UnixStandbyHeader(s)).Block(lines).Text();
}

} // namespace

// The position in this list is the Version of the settings, so the order is part of the contract:
// the builders test for 0, for 1 and above, and for Version10 and above. A new version belongs at
// the end; one put in between would shift the meaning of the later numbers.
const QStringList& CompatibleVersions()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList versions{"8.1.7", "9.0.1", "9.2.0", "10.1.0", "10.2.0", "11.1.0"};
    return versions;
}

// The Oracle names of the character sets, in the spelling that CREATE DATABASE expects.
const QStringList& DatabaseCharsets()
{
    // Kept in ascending order of the names, digits before letters, so a new name goes to its place
    // and not to the end.
    static const QStringList charsets{"AL24UTFFSS",
                                      "AL32UTF8",
                                      "AR8ADOS710",
                                      "AR8ADOS710T",
                                      "AR8ADOS720",
                                      "AR8ADOS720T",
                                      "AR8APTEC715",
                                      "AR8APTEC715T",
                                      "AR8ARABICMAC",
                                      "AR8ARABICMACS",
                                      "AR8ARABICMACT",
                                      "AR8ASMO708PLUS",
                                      "AR8ASMO8X",
                                      "AR8EBCDIC420S",
                                      "AR8EBCDICX",
                                      "AR8HPARABIC8T",
                                      "AR8ISO8859P6",
                                      "AR8MSAWIN",
                                      "AR8MSWIN1256",
                                      "AR8MUSSAD768",
                                      "AR8MUSSAD768T",
                                      "AR8NAFITHA711",
                                      "AR8NAFITHA711T",
                                      "AR8NAFITHA721",
                                      "AR8NAFITHA721T",
                                      "AR8SAKHR706",
                                      "AR8SAKHR707",
                                      "AR8SAKHR707T",
                                      "AR8XBASIC",
                                      "BG8MSWIN",
                                      "BG8PC437S",
                                      "BLT8CP921",
                                      "BLT8EBCDIC1112",
                                      "BLT8EBCDIC1112S",
                                      "BLT8ISO8859P13",
                                      "BLT8MSWIN1257",
                                      "BLT8PC775",
                                      "BN8BSCII",
                                      "CDN8PC863",
                                      "CE8BS2000",
                                      "CEL8ISO8859P14",
                                      "CH7DEC",
                                      "CL8BS2000",
                                      "CL8EBCDIC1025",
                                      "CL8EBCDIC1025C",
                                      "CL8EBCDIC1025R",
                                      "CL8EBCDIC1025S",
                                      "CL8EBCDIC1025X",
                                      "CL8EBCDIC1158",
                                      "CL8EBCDIC1158R",
                                      "CL8ISO8859P5",
                                      "CL8ISOIR111",
                                      "CL8KOI8R",
                                      "CL8KOI8U",
                                      "CL8MACCYRILLIC",
                                      "CL8MACCYRILLICS",
                                      "CL8MSWIN1251",
                                      "D7DEC",
                                      "D7SIEMENS9780X",
                                      "D8BS2000",
                                      "D8EBCDIC1141",
                                      "D8EBCDIC273",
                                      "DK7SIEMENS9780X",
                                      "DK8BS2000",
                                      "DK8EBCDIC1142",
                                      "DK8EBCDIC277",
                                      "E7DEC",
                                      "E7SIEMENS9780X",
                                      "E8BS2000",
                                      "EE8BS2000",
                                      "EE8EBCDIC870",
                                      "EE8EBCDIC870C",
                                      "EE8EBCDIC870S",
                                      "EE8ISO8859P2",
                                      "EE8MACCE",
                                      "EE8MACCES",
                                      "EE8MACCROATIAN",
                                      "EE8MACCROATIANS",
                                      "EE8MSWIN1250",
                                      "EE8PC852",
                                      "EEC8EUROASCI",
                                      "EEC8EUROPA3",
                                      "EL8DEC",
                                      "EL8EBCDIC875",
                                      "EL8EBCDIC875R",
                                      "EL8EBCDIC875S",
                                      "EL8GCOS7",
                                      "EL8ISO8859P7",
                                      "EL8MACGREEK",
                                      "EL8MACGREEKS",
                                      "EL8MSWIN1253",
                                      "EL8PC437S",
                                      "EL8PC737",
                                      "EL8PC851",
                                      "EL8PC869",
                                      "ET8MSWIN923",
                                      "F7DEC",
                                      "F7SIEMENS9780X",
                                      "F8BS2000",
                                      "F8EBCDIC1147",
                                      "F8EBCDIC297",
                                      "HU8ABMOD",
                                      "HU8CWI2",
                                      "HZ-GB-2312",
                                      "I7DEC",
                                      "I7SIEMENS9780X",
                                      "I8EBCDIC1144",
                                      "I8EBCDIC280",
                                      "IN8ISCII",
                                      "IS8MACICELANDIC",
                                      "IS8MACICELANDICS",
                                      "IS8PC861",
                                      "ISO2022-CN",
                                      "ISO2022-JP",
                                      "ISO2022-KR",
                                      "IW7IS960",
                                      "IW8EBCDIC1086",
                                      "IW8EBCDIC424",
                                      "IW8EBCDIC424S",
                                      "IW8ISO8859P8",
                                      "IW8MACHEBREW",
                                      "IW8MACHEBREWS",
                                      "IW8MSWIN1255",
                                      "IW8PC1507",
                                      "JA16DBCS",
                                      "JA16DBCSFIXED",
                                      "JA16EBCDIC930",
                                      "JA16EUC",
                                      "JA16EUCFIXED",
                                      "JA16EUCTILDE",
                                      "JA16EUCYEN",
                                      "JA16MACSJIS",
                                      "JA16SJIS",
                                      "JA16SJISFIXED",
                                      "JA16SJISTILDE",
                                      "JA16SJISYEN",
                                      "JA16TSTSET",
                                      "JA16TSTSET2",
                                      "JA16VMS",
                                      "KO16DBCS",
                                      "KO16DBCSFIXED",
                                      "KO16KSC5601",
                                      "KO16KSC5601FIXED",
                                      "KO16KSCCS",
                                      "KO16MSWIN949",
                                      "KO16TSTSET",
                                      "LA8ISO6937",
                                      "LA8PASSPORT",
                                      "LT8MSWIN921",
                                      "LT8PC772",
                                      "LT8PC774",
                                      "LV8PC1117",
                                      "LV8PC8LR",
                                      "LV8RST104090",
                                      "N7SIEMENS9780X",
                                      "N8PC865",
                                      "NDK7DEC",
                                      "NE8ISO8859P10",
                                      "NEE8ISO8859P4",
                                      "NL7DEC",
                                      "RU8BESTA",
                                      "RU8PC855",
                                      "RU8PC866",
                                      "S7DEC",
                                      "S7SIEMENS9780X",
                                      "S8BS2000",
                                      "S8EBCDIC1143",
                                      "S8EBCDIC278",
                                      "SE8ISO8859P3",
                                      "SF7ASCII",
                                      "SF7DEC",
                                      "TH8MACTHAI",
                                      "TH8MACTHAIS",
                                      "TH8TISASCII",
                                      "TH8TISEBCDIC",
                                      "TH8TISEBCDICS",
                                      "TR7DEC",
                                      "TR8DEC",
                                      "TR8EBCDIC1026",
                                      "TR8EBCDIC1026S",
                                      "TR8MACTURKISH",
                                      "TR8MACTURKISHS",
                                      "TR8MSWIN1254",
                                      "TR8PC857",
                                      "US16TSTFIXED",
                                      "US7ASCII",
                                      "US8BS2000",
                                      "US8ICL",
                                      "US8PC437",
                                      "UTF8",
                                      "UTFE",
                                      "VN8MSWIN1258",
                                      "VN8VN3",
                                      "WE16DECTST",
                                      "WE16DECTST2",
                                      "WE8BS2000",
                                      "WE8BS2000E",
                                      "WE8BS2000L5",
                                      "WE8DEC",
                                      "WE8DECTST",
                                      "WE8DG",
                                      "WE8EBCDIC1047",
                                      "WE8EBCDIC1047E",
                                      "WE8EBCDIC1140",
                                      "WE8EBCDIC1140C",
                                      "WE8EBCDIC1145",
                                      "WE8EBCDIC1146",
                                      "WE8EBCDIC1148",
                                      "WE8EBCDIC1148C",
                                      "WE8EBCDIC284",
                                      "WE8EBCDIC285",
                                      "WE8EBCDIC37",
                                      "WE8EBCDIC37C",
                                      "WE8EBCDIC500",
                                      "WE8EBCDIC500C",
                                      "WE8EBCDIC871",
                                      "WE8EBCDIC924",
                                      "WE8GCOS7",
                                      "WE8HP",
                                      "WE8ICL",
                                      "WE8ISO8859P1",
                                      "WE8ISO8859P15",
                                      "WE8ISO8859P9",
                                      "WE8ISOICLUK",
                                      "WE8MACROMAN8",
                                      "WE8MACROMAN8S",
                                      "WE8MSWIN1252",
                                      "WE8NCR4970",
                                      "WE8NEXTSTEP",
                                      "WE8PC850",
                                      "WE8PC858",
                                      "WE8PC860",
                                      "WE8ROMAN8",
                                      "YUG7ASCII",
                                      "ZHS16CGB231280",
                                      "ZHS16CGB231280FIXED",
                                      "ZHS16DBCS",
                                      "ZHS16DBCSFIXED",
                                      "ZHS16GBK",
                                      "ZHS16GBKFIXED",
                                      "ZHS16MACCGB231280",
                                      "ZHS32GB18030",
                                      "ZHT16BIG5",
                                      "ZHT16BIG5FIXED",
                                      "ZHT16CCDC",
                                      "ZHT16DBCS",
                                      "ZHT16DBCSFIXED",
                                      "ZHT16DBT",
                                      "ZHT16HKSCS",
                                      "ZHT16MSWIN950",
                                      "ZHT32EUC",
                                      "ZHT32EUCFIXED",
                                      "ZHT32EUCTST",
                                      "ZHT32SOPS",
                                      "ZHT32TRIS",
                                      "ZHT32TRISFIXED"};
    return charsets;
}

// Tells which tablespaces SqlScript makes with statements of their own.
bool IsFixedTablespace(const QString& name)
{
    // The letter case counts, as it does in FindTablespace, so both agree on which row is meant.
    return name == SystemTablespace || name == UndoTablespace || name == SysauxTablespace || name == TempTablespace;
}

// Proposes the parameters of a template, in the units of the dialog and not in those of the
// parameter file.
TTemplateParameters TTemplateParameters::Defaults(DatabaseTemplate databaseTemplate)
{
    // The values are given by position, so each list must follow the order in which the fields are
    // declared. For the first template, a block size of 4 KB is written as 4096, a cache of 32 MB
    // as 33554432 and a sort area of 512 KB as 524288.
    switch (databaseTemplate) {
    case DatabaseTemplate::Oltp:
        return {4, 32, "8", "FALSE", 16, "FALSE", 512, "FALSE", "900"};
    case DatabaseTemplate::DataWarehouse:
        return {16, 16, "32", "TRUE", 32, "TRUE", 1024, "TRUE", "10800"};
    // Covers each remaining template, so a new one gets these middle values until it has a case of
    // its own.
    default:
        return {8, 24, "16", "TRUE", 24, "FALSE", 512, "FALSE", "10800"};
    }
}

// Returns the first row of exactly that name, or null if there is none. The pointer leads into
// Tablespaces and is no longer valid once rows are added or removed; use Row where a missing
// tablespace is an error.
const TTablespaceRow* TCreateDatabaseSettings::FindTablespace(const QString& name) const
{
    const auto found = std::ranges::find(Tablespaces, name, &TTablespaceRow::Name);
    return found == Tablespaces.end() ? nullptr : &*found;
}

// Lets one Windows path serve as the pattern for both systems.
QString PathForSystem(const QString& windowsForm, TargetSystem system)
{
    // The Windows form needs no change and is returned as it is.
    if (system == TargetSystem::Windows)
        return windowsForm;
    // A name between two percent signs becomes a shell variable, then the backslashes are turned:
    // %ORACLE_BASE%\oradata\%ORACLE_SID%\redo_log01.dbf gives
    // $ORACLE_BASE/oradata/$ORACLE_SID/redo_log01.dbf. The name must not start with a digit, as in
    // the shell.
    static const QRegularExpression variable(R"(%([A-Za-z_][A-Za-z0-9_]*)%)");
    return QString(windowsForm).replace(variable, "$\\1").replace(u'\\', u'/');
}

// The database name and the SIDs go bare into SQL, file names and command lines, and the builders
// rely on this check for that. field is the label that the message shows to the user.
void CheckDatabaseIdentifier(const QString& value, const QString& field)
{
    // ORCL_1 passes; 1ORCL, my-db and empty text do not.
    static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_]*$");
    if (!identifier.match(value).hasMatch())
        throw EError(FormatLocalizedText(
            "sCreateDBBadIdentifier", "%s must start with a letter and hold only letters, digits and \"_\".", field));
}

// Storage values are put into the SQL without quotes, so their form is fixed here; names and files
// only have to stay on one line.
void CheckTablespaceRow(const TTablespaceRow& row)
{
    // The question mark after the group lets empty text pass, which means not given. A size is
    // digits with at most one unit letter: 64K and 10m pass, 64KB and 1.5M do not. UNLIMITED is
    // accepted only for the maximum number of extents.
    static const QRegularExpression size("^(DEFAULT|[0-9]+[KMG]?)?$", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression extents("^(DEFAULT|UNLIMITED|[0-9]+)?$", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression whole("^(DEFAULT|[0-9]+)?$", QRegularExpression::CaseInsensitiveOption);
    RefuseLineBreaks(row.Name, Tr("Tablespace name"));
    RefuseLineBreaks(row.FileName, Tr("File Name"));
    // Pairs each value with its label and its pattern. The patterns are held by pointer, which is
    // sound because they are static.
    const std::tuple<QString, QString, const QRegularExpression*> storage[] = {
        {Tr("Initial extent"), row.InitialExtent, &size},      {Tr("Next extent"), row.NextExtent, &size},
        {Tr("Percent increase"), row.PercentIncrease, &whole}, {Tr("Minimum extents"), row.MinExtents, &whole},
        {Tr("Maximum extents"), row.MaxExtents, &extents},     {Tr("Minimum extent size"), row.MinExtentSize, &size}};
    // Blanks around a value are ignored in the match, and StorageClause removes them when it
    // writes. The message shows the value as typed, for the first row entry that does not fit.
    for (const auto& [field, value, pattern] : storage) {
        if (!pattern->match(value.trimmed()).hasMatch())
            throw EError(FormatLocalizedText("sCreateDBBadStorage", "%s of tablespace %s is not valid: %s", field,
                                             row.Name, value));
    }
}

// Checks what the builders take for granted and throws an EError at the first setting that does
// not hold. It changes nothing, so it can be called at any time before the files are made.
void CheckCreateDatabaseSettings(const TCreateDatabaseSettings& s)
{
    CheckDatabaseIdentifier(s.DatabaseName, Tr("Database name"));
    CheckDatabaseIdentifier(s.Sid, Tr("SID"));
    // Only a standby has a primary, so the field may stay empty for a new database.
    if (s.IsStandby())
        CheckDatabaseIdentifier(s.PrimarySid, Tr("Primary SID"));

    // A double quote ends the quoted names of SQL*Plus and cmd, and no line may be split.
    const std::pair<QString, QString> quoted[] = {{Tr("Script directory"), s.ScriptDirectory},
                                                  {Tr("Oracle base"), s.OracleBase},
                                                  {Tr("Oracle home"), s.OracleHome},
                                                  {Tr("Sys password"), s.SysPassword},
                                                  {Tr("Sys password"), s.PrimarySysPassword},
                                                  {Tr("Standby arch. dest."), s.StandbyArchiveDestination},
                                                  {Tr("Log archive format"), s.LogArchiveFormat}};
    // Both passwords are under the same label, because the user sees one kind of field. Empty
    // values pass both tests.
    for (const auto& [field, value] : quoted) {
        RefuseLineBreaks(value, field);
        if (value.contains(u'"'))
            throw EError(FormatLocalizedText("sCreateDBDoubleQuote", "%s cannot hold a double quote.", field));
    }
    // These values are written into single lines of a parameter file or an echo command, where a
    // line break would begin another line of its own. Double quotes are not refused for them.
    for (const auto& [field, value] :
         std::initializer_list<std::pair<QString, QString>>{{Tr("Fal server"), s.FalServer},
                                                            {Tr("Fal client"), s.FalClient},
                                                            {Tr("Archivelog filename format"), s.ArchivelogFormat},
                                                            {Tr("Archivelog destination"), s.ArchivelogDestination},
                                                            {Tr("Core dumps"), s.CoreDumps},
                                                            {Tr("Background trace"), s.BackgroundTrace},
                                                            {Tr("User trace"), s.UserTrace}})
        RefuseLineBreaks(value, field);

    for (const TTablespaceRow& row : s.Tablespaces)
        CheckTablespaceRow(row);
    for (const TRedoLogRow& log : s.RedoLogs)
        RefuseLineBreaks(log.FileName, Tr("File Name"));
    // The same lookups, under the same conditions, as in SqlScript. The results are not used; the
    // calls are there for the exception that Row throws when a tablespace is missing.
    if (!s.IsStandby()) {
        Row(s, SystemTablespace);
        Row(s, TempTablespace);
        if (s.UseUndo)
            Row(s, UndoTablespace);
        if (s.Version >= Version10)
            Row(s, SysauxTablespace);
    }
}

// Makes all files in memory and touches no disk. For the SID ORCL on Windows the list is
// CreateORCL.sql, CreateORCL.bat and initORCL.ora. A standby ORCLS of the primary ORCL on Unix
// gives CreateORCLS.sql, CreateORCLS.sh, ModifyORCL.sql and ModifyORCL.sh.
QList<TGeneratedFile> MakeCreateDatabaseFiles(const TCreateDatabaseSettings& s)
{
    // Has to be first: the builders below do not check the values they put into the text.
    CheckCreateDatabaseSettings(s);
    const bool windows = s.System == TargetSystem::Windows;
    // "ANSI" is the locale's encoding here.
    const TCharsetType charset = GetWindowsDefaultCharset();
    // The last step for each file: line ends, then encoding. The content is taken by value because
    // the line ends are replaced in place.
    const auto text = [&](const QString& name, QString content, bool crLf, bool secret, bool executable) {
        if (crLf)
            content.replace(u'\n', CrLf);
        // Asked before the conversion, so that a path or a name the character set lacks stops the
        // work with the file's name in the message. As the files are not yet written at this
        // point, no part of the set is left behind.
        if (!CanEncodeText(content, charset))
            throw EError(FormatLocalizedText(
                "sCreateDBCharset", "%s holds characters that the system's character set cannot write.", name));
        return TGeneratedFile{name, WideToCharsetText(content, charset), secret, executable};
    };
    QList<TGeneratedFile> files;
    // The .sql and .ora files get CR LF for both systems. The .sh files keep LF, because sh would
    // take the CR as part of each command.
    files << text(Format("Create%s.sql", s.Sid), SqlScript(s), true, false, false);
    if (windows) {
        // The command files are marked secret because they hold the SYS password; the SQL scripts
        // and the parameter file do not contain it. The executable mark is set only for the shell
        // scripts.
        files << text(Format("Create%s.bat", s.Sid), s.IsStandby() ? WindowsStandbyBatch(s) : BatchFile(s), true, true,
                      false);
        if (s.IsStandby())
            files << text(Format("Modify%s.sql", s.PrimarySid), WindowsModifySql(s), true, false, false)
                  << text(Format("Modify%s.bat", s.PrimarySid), WindowsModifyBatch(s), true, true, false);
    } else {
        files << text(Format("Create%s.sh", s.Sid), s.IsStandby() ? UnixStandbyScript(s) : ShellScript(s), false, true,
                      true);
        if (s.IsStandby())
            files << text(Format("Modify%s.sql", s.PrimarySid), UnixModifySql(s), true, false, false)
                  << text(Format("Modify%s.sh", s.PrimarySid), UnixModifyScript(s), false, true, true);
    }
    // For a standby no parameter file is made here: the Modify script has the primary's server
    // write it. For a new database its name must stay the one that the command files copy into the
    // pfile folder.
    if (!s.IsStandby())
        files << text(Format("init%s.ora", s.Sid), ParameterFile(s), true, false, false);
    return files;
}

// The entry point for writing the set into the script directory.
QStringList WriteCreateDatabaseFiles(const TCreateDatabaseSettings& settings)
{
    // The list is complete before the writer is called, so settings that fail the check or the
    // encoding leave the directory untouched.
    return WriteGeneratedFiles(settings.ScriptDirectory, MakeCreateDatabaseFiles(settings));
}

} // namespace quillon
