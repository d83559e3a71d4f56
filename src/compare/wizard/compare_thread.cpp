/*
 * Runs the comparison on the worker's own database copies and saves the resulting script. Execute
 * first narrows both copies to the wanted schemas, then hands them to a comparer whose callbacks
 * feed the progress display. The file is written after the comparer has returned, in one go from
 * its finished list of entries.
 */
#include "compare/wizard/compare_thread.h"

#include "compare/oracle/ora_compare.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/database/database.h"

#include <QFileInfo>

namespace quillon {

void WriteCompareScript(const QString& fileName, TCharsetType charset, const QStringList& script)
{
    // The folder has to exist before the file in it is opened.
    ForceDirectories(QFileInfo(fileName).absolutePath());
    // Resolved once, so that the byte-order mark and the entries use the same set.
    const TCharsetType set = charset == ctUndefined ? ctUnicode : charset;
    // The old script stays until the whole new one is on disk.
    TSafeFile file(fileName);
    file.Write(CharsetPreamble(set));
    for (const QString& entry : script)
        file.Write(WideToCharsetText(entry + CrLf, set));
    file.Commit();
}

void TOraCompDatabasesThread::Step()
{
    Progress.Step();
    CheckStop();
}

void TOraCompDatabasesThread::Execute()
{
    // The wizard has to set both copies before the thread starts; a missing one ends the run at
    // once.
    if (!Database || !TargetDatabase)
        throw EAbort();
    // Both lists must have names. If only one is filled, neither copy is restricted here.
    if (!SourceSchemas.isEmpty() && !TargetSchemas.isEmpty()) {
        for (const auto& [database, schemas] :
             {std::pair{Database.get(), &SourceSchemas}, std::pair{TargetDatabase.get(), &TargetSchemas}}) {
            QStringList names;
            for (const QString& name : FromCommaText(*schemas))
                names += name;
            database->SchemasRestrictionList = names;
            database->SchemasRestricted = true;
        }
    }
    for (TOraDatabase* database : {Database.get(), TargetDatabase.get()})
        database->ShowStorageParameters = ShowStorageParameters;

    TOraDatabaseComparer comparer;
    comparer.SourceDatabase = Database.get();
    comparer.TargetDatabase = TargetDatabase.get();
    comparer.Direction = Direction;
    comparer.CompareServerTypes = CompareServerTypes;
    comparer.DropObjectsWithData = DropObjectsWithData;
    // The comparer reports its count first. With a count of 10 the total is 31: three rounds of
    // 10, plus the one step taken after the file is written.
    comparer.OnStart = [this](int count) { Progress.Start(count * 3 + 1); };
    const auto connecting = [this](TOraDatabase& database) {
        Progress.Status(FormatLocalizedText("sConnectingTo", "Connecting to %s on %s...", database.Alias.Get(),
                                            database.Host.Get()));
    };
    // These callbacks hold references to locals of this method, which works because the comparer
    // runs and ends inside it.
    comparer.OnConnectSource = [&](TDatabaseComparer&) { connecting(*Database); };
    comparer.OnConnectTarget = [&](TDatabaseComparer&) { connecting(*TargetDatabase); };
    comparer.OnRefresh = [this](TDatabaseComparer&) {
        Progress.Status(GetLocalizedText("sRefreshingDatabase", "Refreshing database..."));
        for (TOraDatabase* database : {Database.get(), TargetDatabase.get()}) {
            RefreshCompareDatabase(*database, CompareServerTypes, [this, database](const QString& caption) {
                Step();
                Progress.Status(
                    FormatLocalizedText("sRefreshingOn", "Refreshing %s on %s...", caption, database->Alias.Get()));
            });
        }
    };
    comparer.OnBeforeItemScripts = [this](TDatabaseComparer&) {
        Progress.Status(GetLocalizedText("sComparingObjects", "Comparing Objects..."));
    };
    comparer.OnAfterItemScripts = [this](TDatabaseComparer&) {
        Progress.Status(GetLocalizedText("sCalculatingDependencies", "Calculating dependencies..."));
    };
    comparer.OnCollectionScript = [this](int objectType) {
        Progress.Status(FormatLocalizedText("sComparingKind", "Comparing %s...", GetObjectInfo(objectType).Text()));
        Step();
    };
    comparer.Execute();
    WriteCompareScript(FileName, CharsetType, comparer.Script);
    Progress.Step();
    Progress.Log(GetLocalizedText("sCompleted", "Completed"));
    Progress.Completed();
}

} // namespace quillon
