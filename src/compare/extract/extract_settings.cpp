#include "compare/extract/extract_settings.h"

#include "foundation/localized_text.h"
#include "foundation/program_info.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "server/server.h"

namespace quillon {

void TExtractSettings::ApplyTo(TOraMetaData& extractor) const
{
    extractor.CalculateDependencies = CalculateDependencies;
    extractor.GenerateDropStatements = GenerateDropStatements;
    extractor.RecordsInBlock = RecordsInBlock;
    extractor.CommitAfterBlock = CommitAfterBlock;
    extractor.DeleteExistingRecords = DeleteExistingRecords;
    extractor.GenerateObjectGrants = GenerateObjectGrants;
    extractor.InsertDescription = InsertDescription;
    extractor.ExtractAllMetadata = (ExtractAll || Scope == Objects::All) && What != Components::Data;
    extractor.SkipServerObjects = IgnoreServerObjects;
    if (!ExtractAll && What != Components::Data) {
        if (Scope == Objects::Schema)
            extractor.SetSchemaFilter(Schema);
        else if (Scope == Objects::Selected)
            for (const auto& [kind, names] : SelectedObjects)
                extractor.Names(kind) = names;
    }
    // All objects with the data of the same tables is the data of all tables: the list of tables is only filled
    // when the run starts.
    extractor.ExtractAllData =
        (ExtractAll || DataScope == Data::All
         || (DataScope == Data::SameAsObjects && Scope == Objects::All && What == Components::Both))
        && What != Components::Structure;
    if (What == Components::Data && !ExtractAll) {
        extractor.SetSchemaFilter({});
        extractor.ClearLists();
    }
    if (!ExtractAll && !extractor.ExtractAllData && What != Components::Structure) {
        const QStringList tables = DataScope == Data::SameAsObjects ? extractor.TableNames : SelectedTables;
        for (const QString& table : tables)
            extractor.DataTables.append({table});
    }
    extractor.ExtractBlobs = ExtractBlobs;
    extractor.BlobsToFile = ExtractBlobs && BlobsToFile;
    extractor.CompressBlobFile = CompressBlobFile;
    extractor.BlobCompressionLevel = BlobCompressionLevelOf(CompressionLevel);
    extractor.Charset = Charset;
}

int BlobCompressionLevelOf(int item)
{
    constexpr int Levels[] = {0, 1, 6, 9};
    return item >= 0 && item < 4 ? Levels[item] : 0;
}

QString ExtractScriptHeader(const TOraDatabase& database)
{
    const QStringList labels = {GetLocalizedText("sDBGroup", "Database Group"),
                                GetLocalizedText("sDatabase", "Database"), GetLocalizedText("sVersion", "Version:")};
    const QStringList values = {database.Host, database.Alias, FormatServerVersion(database.ServerVersion)};
    qsizetype width = 0;
    for (const QString& label : labels)
        width = std::max(width, label.size());
    QString text = "-- " + Server().GetProductTitle() + " (" + GetAppFileVersion() + ")" + CrLf
                   + "-- ---------------------------------------" + CrLf;
    for (qsizetype index = 0; index < labels.size(); ++index)
        text += "-- " + labels[index].leftJustified(width + 1) + " : " + values[index] + CrLf;
    return text + CrLf + CrLf;
}

std::vector<ObjectKind> ExtractObjectKinds(int serverVersion, bool catalogPrivileges)
{
    using enum ObjectKind;
    std::vector<ObjectKind> kinds = {Table,
                                     View,
                                     Procedure,
                                     Function,
                                     DatabaseTrigger,
                                     Package,
                                     PackageBody,
                                     Sequence,
                                     Cluster,
                                     MaterializedView,
                                     MaterializedViewLog,
                                     Synonym,
                                     DatabaseLink,
                                     ObjectType,
                                     ObjectTypeBody,
                                     ArrayType,
                                     Library,
                                     JavaSource,
                                     IndexType,
                                     Directory,
                                     Dimension,
                                     Operator};
    if (serverVersion > Oracle9i)
        kinds.insert(kinds.end(), {Queue, QueueTable});
    if (catalogPrivileges)
        kinds.insert(kinds.end(),
                     {Context, User, Role, Profile, ConsumerGroup, ResourcePlan, Tablespace, RollbackSegment});
    return kinds;
}

} // namespace quillon
