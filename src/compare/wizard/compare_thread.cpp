#include "compare/wizard/compare_thread.h"

#include "compare/oracle/ora_compare.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/database/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {

void WriteCompareScript(const QString& fileName, TCharsetType charset, const QStringList& script)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFileError(QString("Could not create the file %1").arg(fileName));
    const TCharsetType set = charset == ctUndefined ? ctUnicode : charset;
    file.write(CharsetPreamble(set));
    for (const QString& entry : script) {
        // A file that was begun stays as far as it was written.
        if (file.write(WideToCharsetText(entry + CrLf, set)) < 0)
            throw EFileError(QString("Could not write the file %1").arg(fileName));
    }
}

void TOraCompDatabasesThread::Step()
{
    Progress.Step();
    CheckStop();
}

void TOraCompDatabasesThread::Execute()
{
    if (!Database || !TargetDatabase)
        throw EAbort();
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
    comparer.OnStart = [this](int count) { Progress.Start(count * 3 + 1); };
    const auto connecting = [this](TOraDatabase& database) {
        Progress.Status(FormatLocalizedText("sConnectingTo", "Connecting to %s on %s...", database.Alias.Get(),
                                            database.Host.Get()));
    };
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
