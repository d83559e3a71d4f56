#pragma once

// What the create-database wizard collects, and the files that it writes from it: the parameter file, the SQL*Plus
// script, the batch file or shell script and, for a standby database, the scripts that prepare the primary. No
// widgets; the wizard fills a TCreateDatabaseSettings and hands it here.

#include "services/wizards/generated_file.h"
#include <QByteArray>
#include <QList>
#include <QString>

#include <QStringList>

namespace quillon {

enum class TargetSystem { Windows, Unix };

/// The item of the template list; the stored index of each.
enum class DatabaseTemplate { Oltp = 0, GeneralPurpose = 1, DataWarehouse = 2, Standby = 3 };

/// The compatible versions offered, in list order; a setting holds the index.
const QStringList& CompatibleVersions();
inline constexpr int Version10 = 3; ///< the index of "10.1.0", from which SYSAUX and the standby template exist

/// The 256 character sets offered for a new database.
const QStringList& DatabaseCharsets();

/// "DEFAULT" in a storage value, or in the percent increase also 0, means not given.
inline const QString DefaultStorage = QStringLiteral("DEFAULT");

/// A row of the tablespace list. The six storage values hold texts as typed, or a whole number as its digits.
struct TTablespaceRow {
    QString Name;
    qint64 Size = 32; ///< MB
    QString FileName;
    bool DictionaryManaged = false;
    QString InitialExtent = DefaultStorage;
    QString NextExtent = DefaultStorage;
    QString PercentIncrease = QStringLiteral("0");
    QString MinExtents = DefaultStorage;
    QString MaxExtents = DefaultStorage;
    QString MinExtentSize = DefaultStorage;

    bool operator==(const TTablespaceRow&) const = default;
};

struct TRedoLogRow {
    QString FileName;
    qint64 Size = 8; ///< MB

    bool operator==(const TRedoLogRow&) const = default;
};

/// The names of the rows that the scripts look for and that the user cannot rename or delete.
inline const QString SystemTablespace = QStringLiteral("SYSTEM"), UndoTablespace = QStringLiteral("UNDO"),
                     SysauxTablespace = QStringLiteral("SYSAUX"), TempTablespace = QStringLiteral("TEMP");
bool IsFixedTablespace(const QString& name);

/// The optimizer and memory parameters that the parameter file takes from the database template. Sizes are in the
/// units that the dialog shows: KB for the block size and the sort area, MB for the rest.
struct TTemplateParameters {
    qint64 DbBlockSize = 8;
    qint64 DbCacheSize = 24;
    QString DbFileMultiblockReadCount = QStringLiteral("16");
    QString HashJoinEnabled = QStringLiteral("TRUE");
    qint64 PgaAggregateTarget = 24;
    QString QueryRewriteEnabled = QStringLiteral("FALSE");
    qint64 SortAreaSize = 512;
    QString StarTransformationEnabled = QStringLiteral("FALSE");
    QString UndoRetention = QStringLiteral("10800");

    /// The defaults of OLTP, General purpose and Data warehouse; those of General purpose for another index.
    static TTemplateParameters Defaults(DatabaseTemplate databaseTemplate);
    bool operator==(const TTemplateParameters&) const = default;
};

/// Everything the wizard collects. The directory boxes may hold {ORACLE_BASE} and {DB_NAME}, which the parameter
/// file replaces; the file names refer to the environment variables that the generated scripts set.
struct TCreateDatabaseSettings {
    QString ScriptDirectory;
    QString Sid;
    QString DatabaseName;
    QString OracleBase;
    QString OracleHome;
    int Version = 0;
    TargetSystem System = TargetSystem::Unix;
    DatabaseTemplate Template = DatabaseTemplate::GeneralPurpose;
    QString SysPassword;

    qint64 SharedPool = 48, Processes = 150, JavaPool = 32, LargePool = 8, Pga = 24;
    QString PrimarySysPassword, PrimarySid, LogArchiveFormat = QStringLiteral("test_%s_%t_%r.arc");
    bool PrimaryInArchivelog = false;

    QString Charset = QStringLiteral("UTF8"), NationalCharset = QStringLiteral("AL16UTF16");
    qint64 LogBuffer = 4194304, CpuCount = 1;
    bool Archivelog = false;
    QString ArchivelogFormat = QStringLiteral("%t_%s.dbf"), ArchivelogDestination;

    QString CoreDumps, BackgroundTrace, UserTrace;

    QList<TTablespaceRow> Tablespaces;
    bool UseUndo = false;
    QList<TRedoLogRow> RedoLogs;

    bool SampleSchema = false, JServerSchema = false, Replication = false, SqlPlusHelp = false;
    QString StandbyArchiveDestination, FalServer, FalClient;

    TTemplateParameters Parameters;

    bool IsStandby() const { return Template == DatabaseTemplate::Standby; }
    /// The first row of that name; null when there is none.
    const TTablespaceRow* FindTablespace(const QString& name) const;
};

/// The names of SID, database, primary SID: a letter, then letters, digits and "_". Throws EError naming the field.
void CheckDatabaseIdentifier(const QString& value, const QString& field);

/// Storage values are DEFAULT, empty or whole numbers; sizes may end in K, M or G, and the maximum extents may be
/// UNLIMITED. Throws EError naming the value.
void CheckTablespaceRow(const TTablespaceRow& row);

/// Checks what the scripts cannot hold (see CheckDatabaseIdentifier; line breaks anywhere, double quotes in paths and
/// passwords, missing SYSTEM, TEMP, UNDO or SYSAUX rows) and throws EError naming the field.
void CheckCreateDatabaseSettings(const TCreateDatabaseSettings& settings);

/// The files in the order in which they are written. Checks the settings first.
QList<TGeneratedFile> MakeCreateDatabaseFiles(const TCreateDatabaseSettings& settings);

/// Writes the files into the script directory, each replacing an older one. A file that cannot be written ends the
/// writing with EFileError; the files before it remain. Answers the names written.
QStringList WriteCreateDatabaseFiles(const TCreateDatabaseSettings& settings);

/// The Windows form of a path template ("%ORACLE_BASE%\oradata\...") in the form of the system: on Unix, "\" becomes
/// "/" and %NAME% becomes $NAME.
QString PathForSystem(const QString& windowsForm, TargetSystem system);

} // namespace quillon
