/*
 * Builds the dictionary queries that list triggers and load their details, and turns the rows they
 * return into typed properties. Small helpers supply the conditions, which ListQuery and BuildSets
 * splice into larger statements, so a condition has to use the alias T and end in a space.
 * ProcessRow does the decoding: plain columns come first, then words become enum values, and last
 * come the events, whose reading depends on the base object type. The event name lists are shared
 * with the script writer, and their order fixes the meaning of the bits.
 */
#include "metadata/triggers/trigger.h"

#include "metadata/kind.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

// The array exists for the side effect of its initializers, which register both collection kinds
// during static initialization.
const TKindRegistration Registrations[] = {RegisterKind<TOraTableAndViewTriggers>(),
                                           RegisterKind<TOraDatabaseAndSchemaTriggers>()};

/// The events that a text names as whole words, so that NOAUDIT is not AUDIT.
int EventsIn(const QString& text, const QStringList& names)
{
    // The spaces at both ends let the first and last words match like the inner ones. With the DML
    // names, "INSERT OR UPDATE" sets bits 0 and 2, which gives 5.
    const QString padded = u' ' + text + u' ';
    int events = 0;
    for (qsizetype bit = 0; bit < names.size(); ++bit)
        events |= padded.contains(u' ' + names[bit] + u' ') ? 1 << bit : 0;
    return events;
}

// The queries call the triggers "T".

const QString OnTablesAndViews = QStringLiteral("TRIM(T.BASE_OBJECT_TYPE) IN ('TABLE', 'VIEW') ");
const QString OnSchemasAndDatabase = QStringLiteral("TRIM(T.BASE_OBJECT_TYPE) IN ('SCHEMA', 'DATABASE') ");

QString OnParent(const TOraCollectionItemBase& parent)
{
    return FormatSQL("T.TABLE_OWNER = '%s' AND T.TABLE_NAME = '%s' ", parent.NameSpace(), parent.GetOriginalName());
}

// The filter text begins with AND because it continues the condition before it.
QString OnAllParents(const TOraDictionaryAccess& access)
{
    return OnTablesAndViews + access.SchemaFilter("AND T.TABLE_OWNER IN (%s) ");
}

// Joins each trigger to its object row, which supplies the id and the validity status. Both views
// have a STATUS column, so the enabled state is selected as TSTATUS. The test on OBJECT_TYPE is
// needed because a trigger may share its owner and name with a table.
TOraListQuery ListQuery(const TOraDictionaryAccess& access, const QString& condition)
{
    return {
        .SQL = access.DictionarySQL(
            "SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER, T.BASE_OBJECT_TYPE, T.TABLE_OWNER, T.TABLE_NAME, O.STATUS, "
            "T.STATUS AS TSTATUS FROM SYS.%s_TRIGGERS T, SYS.%s_OBJECTS O WHERE O.OWNER = T.OWNER "
            "AND O.OBJECT_NAME = T.TRIGGER_NAME AND O.OBJECT_TYPE = 'TRIGGER' AND %s%sORDER BY O.OWNER, O.OBJECT_NAME",
            condition, access.SchemaFilter("AND O.OWNER IN (%s) ")),
        .ParentOwner = "TABLE_OWNER",
        .ParentName = "TABLE_NAME"};
}

} // namespace

// The order must match the values of DMLEvent, since ReadEvents turns the bits straight into
// flags. UPDATE also has to stay last, because the script writes the OF column list right after
// the joined names.
const QStringList& DMLEventNames()
{
    static const QStringList names{"INSERT", "DELETE", "UPDATE"};
    return names;
}

const QStringList& DatabaseEventNames()
{
    static const QStringList names{"ERROR", "LOGON", "LOGOFF", "STARTUP", "SHUTDOWN", "SUSPEND", "DB_ROLE_CHANGE"};
    return names;
}

const QStringList& DDLEventNames()
{
    static const QStringList names{"ALTER",
                                   "ANALYZE",
                                   "ASSOCIATE STATISTICS",
                                   "AUDIT",
                                   "COMMENT",
                                   "CREATE",
                                   "DISASSOCIATE STATISTICS",
                                   "DROP",
                                   "GRANT",
                                   "NOAUDIT",
                                   "RENAME",
                                   "REVOKE",
                                   "TRUNCATE",
                                   "DDL"};
    return names;
}

// The words come out in list order, whatever order the dictionary text had. With the DML names, 5
// gives INSERT and UPDATE; bits beyond the list are ignored.
QStringList EventNamesOf(int events, const QStringList& names)
{
    QStringList chosen;
    for (qsizetype bit = 0; bit < names.size(); ++bit) {
        if (events & (1 << bit))
            chosen += names[bit];
    }
    return chosen;
}

TOraTriggerReferencesParser::TOraTriggerReferencesParser(const QString& text)
{
    QStringList words;
    TOraTokenizerEx tokens(true);
    for (tokens.SetText(text); !tokens.IsEndOfText(); tokens.NextToken()) {
        const QString word = tokens.Token().Text.toString();
        // Keywords and plain names are folded to upper case for the comparisons below, while
        // quoted names keep their case.
        words += IsQuotedIdentifier(word) ? word : word.toUpper();
    }
    // For an empty text value(0) gives an empty string, so all three names stay empty.
    if (words.value(0) != u"REFERENCING")
        return;
    // A name needs two more words after its keyword, hence the bound. In REFERENCING NEW AS N OLD
    // AS O, position 1 yields N from position 3, and the loop goes on at position 4 with OLD.
    for (qsizetype at = 1; at + 2 < words.size(); ++at) {
        QString* name = words[at] == u"NEW"      ? &NewName
                        : words[at] == u"OLD"    ? &OldName
                        : words[at] == u"PARENT" ? &ParentName
                                                 : nullptr;
        if (name && words[at + 1] == u"AS") {
            at += 2;
            *name = words[at];
        }
    }
}

bool TOraTriggerPropertiesBase::IsOnTableOrView() const
{
    return BaseObjectType == TriggerBaseObject::Table || BaseObjectType == TriggerBaseObject::View;
}

// INSTEAD OF and compound triggers give false, so no FOR EACH ROW is written for them.
bool TOraTriggerPropertiesBase::IsForEachRow() const
{
    return TriggerType == TriggerTiming::BeforeEachRow || TriggerType == TriggerTiming::AfterEachRow;
}

QString TOraTriggerPropertiesBase::GetTimingWord() const
{
    using enum TriggerTiming;
    if (TriggerType == Undefined || TriggerType == Compound)
        return {};
    // Relies on the order of TriggerTiming: the BEFORE values lie between InsteadOf and
    // BeforeEvent, the AFTER values above. InsteadOf is lower still and must be tested first.
    return TriggerType == InsteadOf ? "INSTEAD OF" : *TriggerType <= BeforeEvent ? "BEFORE" : "AFTER";
}

QString TOraTriggerPropertiesBase::GetTimingText() const
{
    const bool onEvent = TriggerType == TriggerTiming::BeforeEvent || TriggerType == TriggerTiming::AfterEvent;
    if (!IsOnTableOrView() || onEvent || GetTimingWord().isEmpty())
        return {};
    // Bit order would put DELETE before UPDATE, so it is moved to the end for display. All three
    // events on a BEFORE EACH ROW trigger give "BEFORE INSERT OR UPDATE OR DELETE FOR EACH ROW".
    QStringList events = EventNamesOf(DMLEvents->toInt(), DMLEventNames());
    if (events.removeOne("DELETE"))
        events += "DELETE";
    return GetTimingWord() + u' ' + events.join(" OR ") + (IsForEachRow() ? " FOR EACH ROW" : "");
}

TPropertySets TOraTriggerPropertiesBase::BuildSets(const QString& condition, bool withColumns) const
{
    // The ordering view is read just for servers above Oracle11g. The outer join keeps triggers
    // that follow no other.
    const QString triggers =
        ServerVersion() > Oracle11g
            ? "SELECT T.*, REFERENCED_TRIGGER_OWNER, REFERENCED_TRIGGER_NAME FROM SYS.%s_TRIGGERS T, "
              "SYS.%s_TRIGGER_ORDERING TRO WHERE (T.OWNER = TRO.TRIGGER_OWNER(+)) "
              "AND (T.TRIGGER_NAME = TRO.TRIGGER_NAME(+)) AND %s"
            : "SELECT T.* FROM SYS.%s_TRIGGERS T WHERE %s";
    // The view also lists the columns that the body merely mentions.
    const QString columns =
        "SELECT T.OWNER, T.TRIGGER_NAME, T.TABLE_OWNER, T.TABLE_NAME, C.COLUMN_NAME FROM SYS.%s_TRIGGERS T, "
        "SYS.%s_TRIGGER_COLS C WHERE C.TRIGGER_OWNER = T.OWNER AND C.TRIGGER_NAME = T.TRIGGER_NAME "
        "AND C.TABLE_OWNER = T.TABLE_OWNER AND C.TABLE_NAME = T.TABLE_NAME AND C.COLUMN_LIST = 'YES' "
        "AND %sORDER BY T.OWNER, T.TRIGGER_NAME, C.COLUMN_NAME";
    // The second set feeds ReadTriggerColumn and may return no rows, as a trigger without an
    // UPDATE OF list has none. Without withColumns its SQL is empty.
    TPropertySets sets{{DictionarySQL(triggers, condition)},
                       {withColumns ? DictionarySQL(columns, condition) : QString(),
                        &TOraTriggerPropertiesBase::ReadTriggerColumn, Rows::Optional}};
    // Both queries select these three columns, so the same names serve both sets.
    for (TPropertySet& set : sets) {
        set.Name = "TRIGGER_NAME";
        set.ParentOwner = "TABLE_OWNER";
        set.ParentName = "TABLE_NAME";
    }
    return sets;
}

TPropertySets TOraTriggerPropertiesBase::GetPropertySetSQL() const
{
    return BuildSets(FormatSQL("(T.OWNER = '%s') AND (T.TRIGGER_NAME = '%s') ", ItemOwner(), ItemName()),
                     DMLEvents->testFlag(DMLEvent::Update));
}

TPropertySets TOraTriggerPropertiesBase::GetBulkPropertySetSQL() const
{
    // With a parent, the triggers of that table or view are read. Without one, those on schemas
    // and the database are meant, which have no update columns and are filtered by their own
    // owner.
    if (const TOraCollectionItemBase* parent = GetItem().GetParent())
        return BuildSets(OnParent(*parent), true);
    return BuildSets(OnSchemasAndDatabase + SchemaFilter("AND T.OWNER IN (%s) "), false);
}

TPropertySets TOraTriggerPropertiesBase::GetSubItemBulkSQL() const
{
    return BuildSets(OnAllParents(*this), true);
}

void TOraTriggerPropertiesBase::ProcessRow(const TOraRow& row)
{
    // Has to come first, because it fills the text properties that the ReadWord calls translate.
    // Each word list below stands in the order of its enum, so a new enum value needs its word at
    // the same place.
    ReadProperties(row);
    ReadWord(BaseObjectType, BaseObjectTypeText, {"UNDEFINED", "TABLE", "VIEW", "SCHEMA", "DATABASE"});
    ReadWord(TriggerType, TriggerTypeText,
             {"UNDEFINED", "INSTEAD OF", "BEFORE STATEMENT", "BEFORE EACH ROW", "BEFORE EVENT", "AFTER STATEMENT",
              "AFTER EACH ROW", "AFTER EVENT", "COMPOUND"});
    if (ServerVersion() > Oracle11g && TriggerTypeText == u"UNDEFINED")
        TriggerType = TriggerTiming::Compound;
    ReadWord(ActionType, ActionTypeText, {"PL/SQL", "CALL"});
    ReadWord(Status, row["STATUS"].trimmed(), {"UNDEFINED", "ENABLED", "DISABLED", "ERROR"});
    // Needs BaseObjectType, which decides whether the text names DML or system events.
    ReadEvents(row);

    const TOraTriggerReferencesParser references(row["REFERENCING_NAMES"]);
    NewName = references.NewName;
    OldName = references.OldName;
    ParentName = references.ParentName;

    // A CALL takes no closing semicolon, so a single one at the end is cut: "log_row(:new.id);"
    // loses its last character. A body with more semicolons, or a PL/SQL block, is left alone.
    if (const QString body = TrimText(*TriggerBody);
        ActionType == TriggerAction::Call && body.endsWith(u';') && body.count(u';') == 1)
        TriggerBody = body.chopped(1);
}

void TOraTriggerPropertiesBase::ReadEvents(const TOraRow& row)
{
    QString text = row["TRIGGERING_EVENT"].trimmed();
    if (IsOnTableOrView()) {
        DMLEventText = text;
        DMLEvents = TDMLEvents::fromInt(EventsIn(text, DMLEventNames()));
        return;
    }
    // The dictionary has no word for this event.
    if (text.isEmpty() && row["DESCRIPTION"].contains(u"DB_ROLE_CHANGE", Qt::CaseInsensitive))
        text = "DB_ROLE_CHANGE";
    SystemEventText = text;
    // The same text is searched with both lists, since one trigger may mix the two sorts. "CREATE
    // OR LOGON" gives 32 in DDLEvents (bit 5) and 2 in DatabaseEvents (bit 1).
    DDLEvents = EventsIn(text, DDLEventNames());
    DatabaseEvents = EventsIn(text, DatabaseEventNames());
}

// Called for one column at a time, it appends to the list, so the columns keep the query's order
// by name.
void TOraTriggerPropertiesBase::ReadTriggerColumn(const TOraRow& row)
{
    UpdateColumns = *UpdateColumns + QStringList{row["COLUMN_NAME"]};
}

void TOraTriggerBase::SetNameSpace(const QString& nameSpace)
{
    TOraTriggerPropertiesBase& properties = GetProperties();
    properties.TableOwner.Load(nameSpace);
    // Compares with the old schema, so it must run before the base class changes it. When a
    // trigger moves from A to B, a followed trigger in A is then looked for in B, but one in C
    // stays there.
    if (properties.FollowsOwner == NameSpace())
        properties.FollowsOwner.Load(nameSpace);
    TOraItem::SetNameSpace(nameSpace);
}

void TOraTriggerBase::ClearModifications()
{
    // Brings the listed flag in line with the edited Status, before the base call drops the
    // modifications that this test asks for. Any status but Disabled counts as enabled.
    if (HasLoadedProperties() && HasModifications())
        Enabled = GetProperties().Status != TriggerStatus::Disabled;
    TOraItem::ClearModifications();
}

std::vector<TOraTriggerBase*> TOraTriggersBase::InCreationOrder() const
{
    std::vector<TOraTriggerBase*> ordered;
    std::vector<bool> taken(Count(), false);
    for (TOraTriggerBase& trigger : *this) {
        const auto place = std::ssize(ordered);
        // Walks from a trigger to the one it follows, inserting each at the same place and so
        // before its follower. If A follows B and B follows C, the list grows from A to B, A to C,
        // B, A. A trigger already taken ends the walk, which also stops a cycle.
        for (TOraTriggerBase* next = &trigger; next && !taken[next->Index()];) {
            taken[next->Index()] = true;
            ordered.insert(ordered.begin() + place, next);
            const TOraTriggerPropertiesBase& properties = next->GetProperties();
            next = FindLoadedItem(properties.FollowsName, properties.FollowsOwner);
        }
    }
    return ordered;
}

TOraListQuery TOraTriggersBase::BuildLoadSQL() const
{
    // Needs a parent, as the condition is made from its schema and name.
    return ListQuery(*this, OnParent(*GetParent()));
}

TOraListQuery TOraTriggersBase::BuildBulkLoadSQL() const
{
    return ListQuery(*this, OnAllParents(*this));
}

TOraListQuery TOraDatabaseAndSchemaTriggers::BuildLoadSQL() const
{
    return ListQuery(*this, OnSchemasAndDatabase);
}

TOraTriggerBase& TOraTableAndViewTrigger::GetTriggerIf(bool isOfKind)
{
    // The lookup is skipped for the wrong kind, so both failures end in the same exception and
    // callers get a reference to an existing item.
    TOraTriggerBase* trigger = isOfKind ? FindTriggerItem() : nullptr;
    if (!trigger)
        throw EOraMetaException("Database object does not found in the collection");
    return *trigger;
}

TOraListQuery TOraTableAndViewTriggers::BuildLoadSQL() const
{
    // The triggers of a table in the recycle bin are still listed, but the table is not.
    return ListQuery(*this, OnAllParents(*this)
                                + DictionarySQL("AND T.TABLE_NAME IN (SELECT TABLE_NAME FROM SYS.%s_ALL_TABLES %0:s "
                                                "UNION SELECT VIEW_NAME FROM SYS.%s_VIEWS %0:s) ",
                                                SchemaFilter("WHERE OWNER IN (%s)")));
}

} // namespace quillon
