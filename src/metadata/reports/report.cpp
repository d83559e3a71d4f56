/*
 * Keeps reports either as rows of a database table or as files in a folder, and shows both in one
 * collection. Loading matches what is stored against the items already present, so that pending
 * edits survive a refresh. Applying an item writes straight to its own store, with no script in
 * between. Stored reports are located by their original name, since a new name is not in the store
 * until the change is applied.
 */
#include "metadata/reports/report.h"

#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "metadata/kind.h"
#include "oracle/errors.h"
#include "oracle/query.h"

#include <QFileInfo>

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraReports>();

// Yields QUILLON_REPORTS_SEQ. ReportTableName is an inline variable defined earlier through the
// header, so it is initialized before this line uses it.
const QString ReportSequenceName = ReportTableName + "_SEQ";

// Counts objects of any type, with owner and name matched exactly as given. ALL_OBJECTS holds only
// what the session may see, so an object hidden from it counts as absent.
bool HasObject(TOraDatabase& database, const QString& owner, const QString& name)
{
    const QString sql =
        FormatSQL("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OWNER = '%s' AND OBJECT_NAME = '%s'", owner, name);
    return database.QueryText(sql).toInt() > 0;
}

} // namespace

QString ReportFileExtension(ReportType type)
{
    return type == ReportType::File ? ".fr3" : type == ReportType::OldFile ? ".frf" : "";
}

QString ReportFilePath(const QString& folder, const QString& name, ReportType type)
{
    // A slash would lead into another folder. The wildcard "*" passes, which LoadNames relies on
    // to build its search patterns.
    if (name.contains(u'/'))
        throw EFileError(Tr("\"%s\" cannot be the name of a report file.", name));
    return IncludeTrailingPathDelimiter(folder) + name + ReportFileExtension(type);
}

QString TMetaReport::GetFilePath() const
{
    return Type == ReportType::Repository ? QString() : ReportFilePath(GetDatabase().ReportDir, GetName(), Type);
}

QString TOraReport::RunChangeScript()
{
    // The rename must come before the write. QFile::rename does not overwrite, so content written
    // to the new path first would make the rename fail.
    if (Type == ReportType::Repository)
        SaveRow();
    else if (IsRenamed())
        RenameFile();
    // A mere rename leaves the bytes alone; only a new report or changed content is written, and
    // by now to the new path.
    if (Type != ReportType::Repository && (IsNew() || Content.IsChanged())) {
        ForceDirectories(GetDatabase().ReportDir);
        WriteFileSafely(GetFilePath(), *Content);
    }
    return {};
}

// Picks one of three statements: an insert for a new report, an update of name and source when the
// content changed, or an update of the name alone, which spares sending the BLOB's column.
void TOraReport::SaveRow()
{
    // One statement, so that a failure leaves no row without its content.
    const QString sql =
        IsNew() ? "INSERT INTO %s (ID, REPALIAS, REPNAME, SOURCE) VALUES (%s.NEXTVAL, :dbalias, :repname, :content)"
        : Content.IsChanged() ? "UPDATE %s SET REPNAME = :repname, SOURCE = :content WHERE REPNAME = :oldname"
                              : "UPDATE %s SET REPNAME = :repname WHERE REPNAME = :oldname";
    TOracleQuery query(GetDatabase().GetSession(), Format(sql, ReportTableName, ReportSequenceName));
    // All names are bound whichever statement was chosen, so Bind has to accept names that the
    // statement does not contain.
    query.Bind("dbalias", *GetDatabase().Alias).Bind("repname", GetName()).Bind("oldname", GetOriginalName());
    // An update that matches no row means the report was deleted or renamed elsewhere. The
    // exception leaves before the commit.
    if (query.Bind("content", OracleType::Blob, *Content).Execute().RowsProcessed() == 0)
        throw EOraMetaException(Tr("The report \"%s\" is no longer in the database.", GetOriginalName()));
    query.Session().Commit();
}

void TOraReport::RenameFile()
{
    QFile file(ReportFilePath(GetDatabase().ReportDir, GetOriginalName(), Type));
    if (!file.rename(GetFilePath()))
        throw EFileError(Tr("Cannot rename \"%s\": %s", file.fileName(), file.errorString()));
}

// A row or file that is already gone counts as deleted; only a file that exists and cannot be
// removed raises an error.
void TOraReport::DeleteStored()
{
    if (Type == ReportType::Repository) {
        TOracleQuery query(GetDatabase().GetSession(),
                           Format("DELETE FROM %s WHERE REPNAME = :repname", ReportTableName));
        query.Bind("repname", GetOriginalName()).Execute().Session().Commit();
        return;
    }
    QFile file(ReportFilePath(GetDatabase().ReportDir, GetOriginalName(), Type));
    if (file.exists() && !file.remove())
        throw EFileError(Tr("Cannot delete \"%s\": %s", file.fileName(), file.errorString()));
}

TOraReport* TOraReports::FindByName(const QString& name, ReportType type)
{
    PrepareLookup();
    // One name can belong to several items, such as a row, an .fr3 and an .frf file, so the type
    // decides.
    for (TMetaNamedItem* item : ItemsNamed(name, {})) {
        if (auto* report = static_cast<TOraReport*>(item); report->Type == type)
            return report;
    }
    return nullptr;
}

void TOraReports::DeleteItem(int index, bool dropped)
{
    // A new report has nothing stored yet. The store is cleared before the item is removed, so a
    // failure there keeps the item in the collection.
    if (dropped && !GetItem(index).IsNew())
        GetItem(index).DeleteStored();
    TOraCollection::DeleteItem(index);
}

bool TOraReports::HasRepositoryTable() const
{
    return ProbeServer([this] {
        // Fetches no rows, but fails if the table or one of these columns is missing. The
        // unqualified name may resolve to the user's own table or through the public synonym.
        GetDatabase().QueryText(Format("SELECT ID, REPALIAS, REPNAME FROM %s WHERE 1 = 0", ReportTableName));
        return true;
    });
}

void TOraReports::CreateRepositoryTable()
{
    TOraDatabase& database = GetDatabase();
    const QString user = database.GetCurrentUserName();
    // The statements run only when the object is missing, while the grant is repeated each time,
    // so a second run completes one that stopped halfway.
    const auto create = [&](const QString& name, const QStringList& statements, const QString& privileges) {
        const QString qualified = QuoteQualifiedName(name, user);
        if (!HasObject(database, user, name)) {
            // Argument 0 is the qualified name and argument 1 the bare one, so "%1:s_PK" becomes
            // QUILLON_REPORTS_PK.
            for (const QString& statement : statements)
                database.ExecSQL(Format(statement, qualified, name));
        }
        database.ExecSQL(Format("GRANT %s ON %s TO PUBLIC", privileges, qualified));
    };
    // The unique REPNAME is what lets SaveRow and DeleteStored address a row by its name alone.
    create(
        ReportTableName,
        {"CREATE TABLE %0:s (ID NUMBER NOT NULL, REPALIAS VARCHAR2(100), REPNAME VARCHAR2(100) NOT NULL, SOURCE BLOB, "
         "CONSTRAINT %1:s_PK PRIMARY KEY (ID), CONSTRAINT %1:s_UN UNIQUE (REPNAME))",
         "COMMENT ON TABLE %s IS 'Reports of Quillon for Oracle'"},
        "SELECT, INSERT, UPDATE, DELETE");
    create(ReportSequenceName, {"CREATE SEQUENCE %s"}, "SELECT");
    // Last, as it takes a privilege that the owner's own use of the table does not need.
    for (const QString& name : {ReportTableName, ReportSequenceName}) {
        if (!HasObject(database, PublicOwner, name))
            database.ExecSQL(Format("CREATE PUBLIC SYNONYM %s FOR %s", name, QuoteQualifiedName(name, user)));
    }
}

void TOraReports::LoadNames()
{
    std::vector<TMetaItem*> listed;
    const auto list = [&](const QString& name, ReportType type) -> TOraReport& {
        TOraReport* report = FindByName(name, type);
        // An item that is already listed stands for an earlier row or file, so a further match
        // gets an item of its own.
        if (!report || std::find(listed.begin(), listed.end(), report) != listed.end())
            report = &AddExisting(name);
        // Set at once, because later FindByName calls compare the type.
        report->Type.Load(type);
        listed.push_back(report);
        return *report;
    };
    // Offline, or without the table, no repository report is listed, and KeepOnly then drops those
    // that are not new.
    if (GetDatabase().IsConnected() && HasRepositoryTable()) {
        GetDatabase().ForEachRow(Format("SELECT * FROM %s ORDER BY REPNAME", ReportTableName), [&](const TOraRow& row) {
            // A report with pending changes keeps its edited content.
            if (TOraReport& report = list(row["REPNAME"], ReportType::Repository); !report.HasModifications())
                report.Content.Load(row.Query().Field("SOURCE").ToBytes());
        });
    }
    if (const QString folder = GetDatabase().ReportDir; !folder.isEmpty()) {
        for (const ReportType type : {ReportType::File, ReportType::OldFile}) {
            for (const QString& file : FindFiles(ReportFilePath(folder, "*", type))) {
                // Cuts only the last suffix: "sales.north.fr3" gives "sales.north", from which
                // ReportFilePath rebuilds the same path.
                const QString name = QFileInfo(file).completeBaseName();
                if (TOraReport& report = list(name, type); !report.HasModifications())
                    report.Content.Load(ReadFileBytes(ReportFilePath(folder, name, type)));
            }
        }
    }
    // Unsaved reports are in neither store and would be lost in KeepOnly without this.
    for (TOraReport& report : *this) {
        if (report.IsNew() && std::find(listed.begin(), listed.end(), &report) == listed.end())
            listed.push_back(&report);
    }
    KeepOnly(listed);
}

} // namespace quillon
