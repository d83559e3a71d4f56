/*
 * Turns each kind's description of its views into the queries that load one object, load many at
 * once or list the names. A single load selects by name and owner; a bulk load selects by name
 * only and therefore restricts the first view to names that are unique. Both paths build their SQL
 * in the same function, and the rows return through ProcessRow or the reader that a view names.
 */
#include "metadata/scheduler/scheduler_base.h"

#include "metadata/kind.h"

namespace quillon {

QString TOraSchedulerItem::GetSchedulerName() const
{
    return IsWithinNew() ? GetDatabase().QuoteScriptName(GetName(), SchedulerOwner)
                         : QuoteQualifiedName(GetName(), SchedulerOwner);
}

void TOraSchedulerProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    GetItem().SetComment(row["COMMENTS"]);
}

QString TOraSchedulerProperties::OwnRows() const
{
    const QString owner = static_cast<TOraSchedulerItem&>(GetItem()).SchedulerOwner;
    // For a program LOAD of HR this gives PROGRAM_NAME = 'LOAD' AND OWNER = 'HR'. Without an owner
    // the name alone has to identify the object.
    return FormatSQL(owner.isEmpty() ? "%s = '%s'" : "%s = '%s' AND OWNER = '%s'", NameColumn(), ItemName(), owner);
}

QString TOraSchedulerProperties::DateColumns(const char* mask)
{
    // The one mask is used twice. It has to match the mask with which the script reads the text
    // back.
    return Format(", TO_CHAR(START_DATE, '%0:s') START_TEXT, TO_CHAR(END_DATE, '%0:s') END_TEXT", mask);
}

TPropertySets TOraSchedulerProperties::Sets(const QString& condition, const QString& partsCondition) const
{
    TPropertySets sets;
    // The list is still empty only for the first view, which is how the object's own view gets its
    // own condition. Sorting by name first keeps the rows of one object together.
    for (const TView& view : Views())
        sets.push_back({.SQL = Format("select V.*%s from DBA_SCHEDULER_%s V where %s and %s order by %s%s",
                                      view.MoreColumns, view.Name, sets.empty() ? condition : partsCondition,
                                      view.Condition, NameColumn(), view.Order.isEmpty() ? "" : ", " + view.Order),
                        .Read = view.Read,
                        .Need = Rows::Optional,
                        .Name = NameColumn()});
    return sets;
}

TPropertySets TOraSchedulerProperties::SingleSets() const
{
    return Sets(OwnRows(), OwnRows());
}

TPropertySets TOraSchedulerProperties::BulkSets() const
{
    // Rows find their item by name alone, so a name that two schemas use is left to single loads.
    const TView view = Views().front();
    // If HR and SALES both own LOAD, its count is 2 and it is left out; a name with a single owner
    // stays.
    TPropertySets sets = Sets(Format("%0:s in (select %0:s from DBA_SCHEDULER_%1:s where %2:s group by %0:s "
                                     "having count(*) = 1)",
                                     NameColumn(), view.Name, view.Condition),
                              "1 = 1");
    // Only the object's own view must return rows, as an object may well have no parts, such as a
    // program without arguments.
    sets.front().Need = Rows::Required;
    return sets;
}

QStringList TOraSchedulerItems::GetSchedulerNames(const QString& owner)
{
    QStringList names;
    for (const TOraSchedulerItem& item : EnsureNamesRefreshed()) {
        // Without an owner the names come as HR.LOAD, with the owner HR as plain LOAD.
        if (owner.isEmpty() || item.SchedulerOwner == owner)
            names += owner.isEmpty() ? JoinNameParts(item.SchedulerOwner, item.GetName()) : item.GetName();
    }
    return names;
}

TOraListQuery TOraSchedulerItems::List(const char* view, const char* name, bool owned, const QString& condition) const
{
    if (ServerVersion() < Oracle10g)
        return {};
    // The identity keeps objects of one name apart across a refresh.
    const QString owner = owned ? Format(", OWNER, OWNER || '.' || %s OBJECT_ID", name) : QString();
    return CatalogQuery(*this, {Format("select %0:s%1:s from DBA_SCHEDULER_%2:s where %3:s order by %0:s%4:s", name,
                                       owner, view, condition, owned ? ", OWNER" : ""),
                                name});
}

} // namespace quillon
