/*
 * Turns the metadata of tables, views and routines into lists of display texts. ListSubObjects and
 * ListTableStatus read metadata objects and fill TDetailRow lists, while ReadRoutineArguments
 * queries the dictionary view ALL_ARGUMENTS directly. No state is kept between calls: each
 * function builds a new list and returns it by value. The order of the rows is the order in which
 * they are appended, so moving a statement or changing the query's sort order changes what the
 * user sees.
 */
#include "explorer/panels/object_details.h"

#include "explorer/tree/sections.h"
#include "foundation/captions.h"
#include "foundation/localized_text.h"
#include "metadata/core/names.h"
#include "metadata/core/sql_format.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"

#include <QLocale>

namespace quillon {
namespace {

// Cuts a long condition at a word end. The cut falls on the first blank at position 20 or later,
// provided it lies before position 33, so a shortened text has 20 to 32 characters. "QUANTITY IS
// NOT NULL AND PRICE > 0" has a blank at position 20 and becomes "QUANTITY IS NOT NULL". Without a
// blank in that range the trimmed text is returned whole, whatever its length.
QString ShortCondition(const QString& condition)
{
    constexpr int Shortest = 20;
    constexpr int Longest = 33;
    const QString text = condition.trimmed();
    const qsizetype blank = text.indexOf(u' ', Shortest);
    return blank >= 0 && blank < Longest ? text.left(blank) : text;
}

// Picks the describing text by the item's dynamic type: data type for a field, column names for an
// index, timing for a trigger. What is left is taken to be a constraint.
QString DescribePart(TOraCollectionItemBase& item)
{
    if (const auto* field = dynamic_cast<TOraFieldBase*>(&item))
        return field->GetDataTypeText();
    if (auto* index = dynamic_cast<TOraIndex*>(&item))
        return index->GetFields().GetNames().join(", ");
    if (auto* trigger = dynamic_cast<TOraTriggerBase*>(&item))
        return trigger->GetProperties().GetTimingText();
    // The cast is to a reference, so an item of yet another type raises std::bad_cast here instead
    // of giving an empty description. A new kind of sub-object needs its own branch above.
    auto& constraint = dynamic_cast<TOraConstraintBase&>(item);
    const TOraConstraintProperties& details = constraint.GetProperties();
    if (details.IsKey())
        return constraint.GetFields().GetNames().join(", ");
    return details.ConstraintType == ConstraintKind::ForeignKey ? details.ReferencedTableName.Get()
                                                                : ShortCondition(details.SearchCondition);
}

} // namespace

// The refresh flag is handed on to ReadSubObjects, which supplies the items. Their pointers are
// dereferenced without a test, so the collection must hold no null. A parent without parts of this
// kind gives an empty list.
QList<TDetailRow> ListSubObjects(const TExplorerObject& parent, ObjectKind kind, bool refresh)
{
    QList<TDetailRow> rows;
    for (TOraCollectionItemBase* item : ReadSubObjects(parent, kind, refresh))
        rows.append({item->GetName(), DescribePart(*item), TExplorerObject::CreateFromItem(*item)});
    return rows;
}

QList<TDetailRow> ListTableStatus(TOraTable& table)
{
    const TOraTableProperties& status = table.GetProperties();
    const TOraStorageParameters& storage = status.PhysicalAttributes.Storage;
    const TOraParallelParameters& parallel = status.ParallelParameters;
    QList<TDetailRow> rows;
    // The helpers below end in this one, which appends to rows by reference. Each call therefore
    // adds one row at once, and the sequence of calls is the sequence on screen.
    const auto text = [&](const char* identifier, const char* caption, const QString& value) {
        rows.append({GetLocalizedText(identifier, caption), value});
    };
    const auto yesNo = [](bool value) {
        return value ? GetLocalizedText("sYes", "Yes") : GetLocalizedText("sNo", "No");
    };
    const auto flag = [&](const char* identifier, const char* caption, bool value) {
        text(identifier, caption, yesNo(value));
    };
    const auto number = [&](const char* identifier, const char* caption, qint64 value) {
        text(identifier, caption, QString::number(value));
    };

    text("sSchema", "Schema", table.NameSpace());
    text("sName", "Name", table.GetName());
    text("sComment", "Comment", table.GetComment());
    text("sTableType", "Table type", status.GetObjectKindText());
    text("sOrganization", "Organization", status.GetOrganizationText());
    text("sTablespace", "Tablespace", status.Tablespace);
    text("sCluster", "Cluster", JoinNameParts(status.ClusterOwner, status.ClusterName));
    text("sFreeSpacePercent", "% of free space in block", status.PhysicalAttributes.PctFree);
    text("sMinUsedSpacePercent", "min % of used space in block", status.PhysicalAttributes.PctUsed);
    text("sInitialExtent", "Initial extent, bytes", storage.Initial);
    text("sNextExtent", "Next extent, bytes", storage.Next);
    text("sPercentOfGrow", "% of extent grow", storage.PctIncrease);
    text("sMinNumOfExtents", "Min number of extents", storage.MinExtents);
    text("sMaxNumOfExtents", "Max number of extents", storage.MaxExtents);
    text("sFreeLists", "Free lists", storage.FreeLists);
    text("sFreeListGroups", "Free list groups", storage.FreeListGroups);
    text("sBufferPool", "Buffer pool", storage.GetBufferPoolText());
    // A degree is shown as it stands only when it reads as a positive number. With mode Parallel
    // and degree "4" the row says "4"; a degree that is no number makes toInt return 0, and the
    // general parallel text is shown instead.
    const bool hasDegree = parallel.Mode == ParallelMode::Parallel && parallel.Degree.Get().toInt() > 0;
    text("sParallel", "Parallel", hasDegree ? parallel.Degree.Get() : parallel.GetParallelText());
    flag("sLogging", "Logging", status.Logging);
    // A server after 10g tells the segment's compression, which stands where no option states one.
    const bool compressionKnown =
        status.Compression != CompressionOption::NotStated || status.ServerVersion() > Oracle10g;
    // A stated option wins over the segment's own setting, and a stated option other than Compress
    // counts as "No". With NotStated on a 10g server this value is still computed, but
    // compressionKnown is false and the row stays empty.
    const bool compressed = status.Compression == CompressionOption::NotStated
                                ? *status.PhysicalAttributes.Compress
                                : status.Compression == CompressionOption::Compress;
    text("sCompression", "Compression", compressionKnown ? yesNo(compressed) : QString());
    flag("sBackedUp", "Backed up", status.BackedUp);
    number("sNumberOfRows", "Number of rows", status.NumRows);
    number("sNumOfUsedBlocks", "Number of used blocks", status.Blocks);
    number("sNumOfEmptyBlocks", "Number of empty blocks", status.EmptyBlocks);
    number("sAvgFreeSpace", "Avg free space in blocks, bytes", status.AvgSpace);
    number("sChainCount", "Chain count", status.ChainCount);
    number("sAvgRowLen", "Avg row length, bytes", status.AvgRowLen);
    number("sAvgSpaceOfFreeListBlocks", "Avg free space of free list blocks", status.AvgSpaceFreelistBlocks);
    number("sNumOfFreeListBlocks", "Number of free list blocks", status.NumFreelistBlocks);
    number("sInstances", "Instances", status.Instances);
    flag("sCached", "Cached", status.Cache);
    text("sTableLocking", "Table locking",
         status.TableLock ? GetLocalizedText("sEnabled", "Enabled") : GetLocalizedText("sDisabled", "Disabled"));
    number("sSampleSize", "Sample size", status.SampleSize);
    // Qt formats an invalid date as an empty string, so a table without a valid date gets a row
    // with no value.
    text("sLastAnalyzed", "Last analyzed on", QLocale().toString(status.LastAnalyzed.Get(), QLocale::ShortFormat));
    flag("sPartitioned", "Partitioned", status.Partitioned);
    flag("sTemporary", "Temporary", status.Temporary);
    // These two rows exist for temporary tables alone, so the list has no fixed length and rows
    // should not be found by index. One flag decides both: session duration goes with preserved
    // rows, transaction duration with deleted ones.
    if (status.Temporary) {
        const bool lasts = status.SessionDuration;
        text("sTempTableDuration", "Temp table duration",
             lasts ? GetLocalizedText("sSession", "Session") : GetLocalizedText("sTransaction", "Transaction"));
        text("sCommitRowsAction", "Commit rows action",
             lasts ? GetLocalizedText("sPreserve", "Preserve") : StripHotkey(GetLocalizedText("sDelete", "Delete")));
    }
    flag("sSecondary", "Secondary", status.Secondary);
    flag("sNested", "Nested", status.Nested);
    flag("sRowMovement", "Row movement", status.RowMovement);
    flag("sGlobalStats", "Global stats", status.GlobalStats);
    flag("sUserStats", "User stats", status.UserStats);
    flag("sSkipCorruptedBlocks", "Skip corrupted blocks", status.SkipCorrupt);
    flag("sMonitoring", "Monitoring", status.Monitoring);
    flag("sRowLevelDependency", "Row-level dependency", status.RowDependencies);
    return rows;
}

// Leaves out the inner parts of composite types through DATA_LEVEL = 0, and the row without a data
// type that can stand for a routine with no arguments. Position 0 is a function's result, so it
// comes first. Owner and name are compared exactly as given and must have the spelling of the
// dictionary. No matching row gives an empty list.
QList<TRoutineArgument> ReadRoutineArguments(const TExplorerObject& routine)
{
    QList<TRoutineArgument> arguments;
    routine.Database()->ForEachRow(
        FormatSQL(
            "SELECT ARGUMENT_NAME, IN_OUT, DATA_TYPE FROM ALL_ARGUMENTS WHERE OWNER = '%s' AND OBJECT_NAME = '%s' "
            "AND PACKAGE_NAME IS NULL AND DATA_LEVEL = 0 AND DATA_TYPE IS NOT NULL ORDER BY POSITION",
            routine.Owner, routine.Name),
        [&](const TOraRow& row) {
            // The indexes follow the column order of the SELECT and the field order of
            // TRoutineArgument, so all three have to change together.
            arguments.append({row[0], row[1], row[2]});
        });
    return arguments;
}

} // namespace quillon
