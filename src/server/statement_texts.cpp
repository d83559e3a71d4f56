/*
 * Builds SQL and PL/SQL text for an object: ready statements, calls, scripts and whole routines
 * made from a table. The text comes from one of two sources. Create, Alter and Drop ask the
 * object's metadata item, while the others are put together from the columns or arguments that
 * Members reads from the dictionary and keeps. Prepared turns those into quoted names and matching
 * variables, and TableText or RoutineText sets them into a pattern. An empty string means that the
 * object has no such text.
 */
#include "server/statement_texts.h"

#include "foundation/text.h"
#include "metadata/core/item.h"
#include "metadata/core/names.h"
#include "metadata/core/sql_format.h"
#include "metadata/database/database.h"
#include "metadata/sub_objects/all_sub_objects.h"
#include "server/server.h"

#include <QRegularExpression>
#include <QSet>

namespace quillon {
namespace {

using enum ObjectStatement;

// Counts the prefix but not the colon of a bind variable, which Prepared puts in front afterwards.
constexpr qsizetype MaxVariableLength = 30;

// Also tells Members where to read: these kinds have columns, and any other is read as a routine.
// GenerateStatementText therefore turns away everything else before it asks for members.
bool HasColumns(ObjectKind kind)
{
    return kind == ObjectKind::Table || kind == ObjectKind::View || kind == ObjectKind::MaterializedView;
}

bool IsRoutine(ObjectKind kind)
{
    return kind == ObjectKind::Procedure || kind == ObjectKind::Function;
}

/// A plain identifier that is not among the taken ones, and joins them.
QString VariableName(QString name, QSet<QString>& taken)
{
    static const QRegularExpression unfit("[^A-Za-z0-9_$#]");
    // A column "Unit Price" gives Unit_Price. A result that would still need quotes gets V_ in
    // front.
    name.replace(unfit, "_");
    if (IdentifierNeedsQuotesAnyCase(name))
        name.prepend("V_");
    QString variable = name.left(MaxVariableLength);
    // Names are compared in upper case, as PL/SQL does. The stem is cut to make room for the
    // number: if a name of 30 letters is taken, the next is its first 28 letters and _2, and from
    // _10 on 27 letters remain.
    for (int number = 2; taken.contains(variable.toUpper()); ++number) {
        const QString suffix = Format("_%d", number);
        variable = name.left(MaxVariableLength - suffix.size()) + suffix;
    }
    taken << variable.toUpper();
    return variable;
}

// Text may be a pointer to a field, such as &TMember::Name, or a function of the member;
// std::invoke accepts both.
template <class Members, class Text>
QString Joined(const Members& members, const QString& separator, Text text)
{
    QStringList texts;
    for (const auto& member : members)
        texts << std::invoke(text, member);
    return texts.join(separator);
}

/// What identifies a row: the primary key, or without one every column that can be compared.
template <class Members>
Members KeyColumns(Members columns)
{
    // One key column is enough to drop every column outside the key. Without a key, the LOB, LONG
    // and BFILE columns go, because Oracle cannot compare them with "=".
    const bool hasKey = std::ranges::any_of(columns, [](const auto& column) { return column.IsKey; });
    const auto isUnfit = [hasKey](const auto& column) {
        return hasKey ? !column.IsKey
                      : column.Type.endsWith("LOB") || column.Type.startsWith("LONG") || column.Type == "BFILE";
    };
    // If nothing would remain, as in a table with a single CLOB column, all columns are kept, so
    // that WHERE is never followed by nothing.
    if (!std::ranges::all_of(columns, isUnfit))
        columns.removeIf(isUnfit);
    return columns;
}

// The counterpart of KeyColumns, for the SET part of an UPDATE. With key ID and column NAME, only
// NAME is set; a table made up of key columns alone keeps them all, since SET cannot be empty.
template <class Members>
Members ValueColumns(Members columns)
{
    const auto isKey = [](const auto& column) { return column.IsKey; };
    if (!std::ranges::all_of(columns, isKey))
        columns.removeIf(isKey);
    return columns;
}

QString Indented(QString text)
{
    return "  " + text.replace(CrLf, CrLf + "  ");
}

} // namespace

// An empty list means that nothing can be generated for the object. The kinds are those
// GenerateStatementText accepts by default; ones such as SelectInto or Cursor are not offered
// here.
QList<ObjectStatement> GetStatementKinds(const TExplorerObject& object)
{
    using enum CollectionKind;
    switch (ObjectKindToCollectionKind(object.Kind)) {
    // clang-format off
    case Databases: case Schemas: case PackageProcedures: case PackageFunctions:
        return {Name};
    case Tables: case Views:
        return {Name, Select, Insert, Update, Delete, Create, Drop, FieldsList};
    case Procedures: case Functions:
        return {Name, Execute, Create, Drop, ParamsList};
    case Indexes: case Roles: case Tablespaces: case Packages: case PackageBodies: case Clusters:
    case MaterializedViews: case MaterializedViewLogs: case DatabaseLinks: case Dimensions: case RedoLogGroups:
    case ConsumerGroups: case Queues: case QueueTables: case SchedulerSchedules: case SchedulerPrograms:
    case SchedulerChains: case SchedulerJobClasses: case SchedulerJobs: case SchedulerWindows:
    case SchedulerWindowGroups:
    // A user's ALTER script holds only what an editor has changed, which is nothing here.
    case Users:
        return {Name, Create, Drop};
    case Fields:
        // A view's column cannot be changed by itself, so only its name is offered. A column of
        // any other parent shares the answer of the kinds below.
        if (object.ParentKind == ObjectKind::View)
            return {Name};
        [[fallthrough]];
    case ForeignKeys: case Operators: case Sequences: case Triggers: case Checks: case Keys:
    case Libraries: case Synonyms: case DatabaseTriggers: case ObjectTypes: case ObjectTypeBodies: case ArrayTypes:
    case Directories: case JavaSources: case IndexTypes: case Contexts: case Profiles: case RollbackSegments:
    case ResourcePlans:
        return {Name, Create, Alter, Drop};
    // clang-format on
    case JavaClasses:
        return {Name, Alter, Drop};
    case JavaResources:
        return {Name, Drop};
    default:
        return {};
    }
}

// Reads the dictionary once and then answers from m_members. An empty list is stored as well, also
// when there is no connection, so the same TStatementTexts does not read again later.
const TStatementTexts::TMembers& TStatementTexts::Members()
{
    TOraDatabase* database = m_object.Database();
    if (!m_members && database && database->IsConnected()) {
        const QString owner = m_object.Owner.isEmpty() ? database->GetCurrentUserName() : m_object.Owner;
        m_members = HasColumns(m_object.Kind) ? ReadColumns(*database, owner) : ReadArguments(*database, owner);
    }
    return m_members ? *m_members : m_members.emplace();
}

TStatementTexts::TMembers TStatementTexts::ReadColumns(TOraDatabase& database, const QString& owner) const
{
    // Fills the first part of the view names: ALL, for example, gives ALL_CONSTRAINTS and
    // ALL_TAB_COLUMNS.
    const QString views = database.GetDictionaryPrefix();
    // The key is read first, so that each column can be marked as its row arrives. A table without
    // a primary key gives an empty list, no column is marked, and KeyColumns falls back on its
    // other rule.
    const QStringList key = database.QueryTexts(
        FormatSQL("SELECT CC.COLUMN_NAME FROM %s_CONSTRAINTS C, %s_CONS_COLUMNS CC "
                  "WHERE C.OWNER = '%s' AND C.TABLE_NAME = '%s' AND C.CONSTRAINT_TYPE = 'P' "
                  "AND CC.OWNER = C.OWNER AND CC.TABLE_NAME = C.TABLE_NAME AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME",
                  views, views, owner, m_object.Name));
    TMembers columns;
    database.ForEachRow(
        FormatSQL("SELECT COLUMN_NAME, DATA_TYPE FROM %s_TAB_COLUMNS WHERE OWNER = '%s' AND TABLE_NAME = '%s' "
                  "ORDER BY COLUMN_ID",
                  views, owner, m_object.Name),
        [&](const TOraRow& row) {
            columns << TMember{row[0], row[1], key.contains(row[0])};
        });
    return columns;
}

TStatementTexts::TMembers TStatementTexts::ReadArguments(TOraDatabase& database, const QString& owner) const
{
    // Older servers have no DBA form of this view.
    TMembers arguments;
    // The conditions leave only the named parameters of a standalone routine. PACKAGE_NAME keeps
    // out packaged routines of the same name, DATA_LEVEL the parts of composite types, and
    // ARGUMENT_NAME the return value of a function, which has no name. The order by position
    // matters, because RoutineText passes arguments by position.
    database.ForEachRow(
        FormatSQL("SELECT ARGUMENT_NAME, DATA_TYPE FROM ALL_ARGUMENTS WHERE OWNER = '%s' AND OBJECT_NAME = '%s' "
                  "AND PACKAGE_NAME IS NULL AND DATA_LEVEL = 0 AND ARGUMENT_NAME IS NOT NULL ORDER BY POSITION",
                  owner, m_object.Name),
        [&](const TOraRow& row) {
            arguments << TMember{row[0], row[1]};
        });
    return arguments;
}

TStatementTexts::TMembers TStatementTexts::Prepared(const QString& marker, const QString& prefix, const QString& alias)
{
    // Works on a copy, so that the kept members retain their plain names and can be prepared again
    // with another prefix or alias.
    TMembers members = Members();
    QSet<QString> taken;
    // In PL/SQL a column hides a variable of its name, which would make a condition always true.
    if (marker.isEmpty()) {
        for (const TMember& member : members)
            taken << member.Name.toUpper();
    }
    for (TMember& member : members) {
        // The variable has to be made first: the next line replaces the plain name with the quoted
        // one that carries the alias.
        member.Variable = marker + VariableName(prefix + member.Name, taken);
        member.Name = JoinNameParts(alias, QuoteQualifiedName(member.Name));
    }
    return members;
}

// Expects members that Prepared has completed with the same alias, since the names already contain
// it and only the table's alias is added here.
QString TStatementTexts::TableText(ObjectStatement statement, const TMembers& columns, const QString& alias) const
{
    // Trimming removes the space that an empty alias leaves behind.
    const QString table = (m_object.GetQualifiedName() + u' ' + alias).trimmed();
    const QString names = Joined(columns, ", ", &TMember::Name);
    const QString variables = Joined(columns, ", ", &TMember::Variable);
    // The indent puts each further column under the first one after "SELECT ". The closing line
    // break is part of the list, so the patterns have none before FROM or INTO.
    const QString selectList = Joined(columns, ",\r\n       ", &TMember::Name) + CrLf;
    const auto equation = [](const TMember& column) { return column.Name + " = " + column.Variable; };
    const QString condition = Joined(KeyColumns(columns), "\r\n  AND ", equation);

    switch (statement) {
    case Select:
        return Format("SELECT %sFROM %s;", selectList, table);
    case SelectInto:
        return Format("SELECT %sINTO %s\r\nFROM %s;", selectList, variables, table);
    case ForSelect:
        return Format("FOR R IN (SELECT %s FROM %s) LOOP\r\n  NULL;\r\nEND LOOP;", names, table);
    case Insert:
        return Format("INSERT INTO %s\r\n(%s) \r\nVALUES (%s);", table, names, variables);
    case Update:
        // Uses every column in one place or the other: those outside the key are set, those of the
        // key find the row.
        return Format("UPDATE %s \r\nSET %sWHERE %s;", table,
                      Joined(ValueColumns(columns), ",\r\n    ", equation) + CrLf, condition);
    case Delete:
        return Format("DELETE FROM %s \r\nWHERE %s;", table, condition);
    case FieldsList:
        return names;
    default:
        return {};
    }
}

// Gives the arguments alone or a block that calls the routine. Without arguments the parentheses
// stay, which PL/SQL accepts in a call.
QString TStatementTexts::RoutineText(ObjectStatement statement, const TMembers& arguments) const
{
    const QString variables = Joined(arguments, ", ", &TMember::Variable);
    if (statement == ParamsList)
        return variables;
    if (statement != Execute && statement != ExecuteBlock)
        return {};
    return Format(m_object.Kind == ObjectKind::Function ? "BEGIN\r\n  :FUNC_RETURN_VALUE := %s(%s);\r\nEND;"
                                                        : "BEGIN\r\n  %s(%s);\r\nEND;",
                  m_object.GetQualifiedName(), variables);
}

QString TStatementTexts::ScriptText(ObjectStatement statement) const
{
    TOraCollectionItemBase* item = m_object.FindMetaObject();
    if (!item)
        return {};
    // For everything but a field, creating means the full DDL, and asking for a refresh keeps the
    // script in line with the server unless an editor holds changes.
    if (statement == Create && m_object.Kind != ObjectKind::Field)
        return Server().GetObjectDDL(m_object, true);
    // An entry of the database's list of indexes or triggers has no script of its own: its table's item has.
    if (auto* entry = dynamic_cast<TOraAllSubObject*>(item); entry && !(item = entry->FindSubObjectItem()))
        return {};
    item->RefreshIfExpired();
    // Of the Create requests only a field's arrives here, and its script comes from ModifyWith.
    // Alter is answered by AlterWith, and Drop by ReplaceWith.
    return statement == Create ? item->ModifyWith() : statement == Alter ? item->AlterWith() : item->ReplaceWith();
}

// Takes the cheapest source first: a name needs no lookup, a script needs the item, and only the
// remaining statements read the members.
QString TStatementTexts::GenerateStatementText(ObjectStatement statement, const QString& prefix, const QString& alias)
{
    if (statement == Name)
        return m_object.GetQualifiedName();
    if (statement == Create || statement == Alter || statement == Drop)
        return ScriptText(statement);
    if (!HasColumns(m_object.Kind) && !IsRoutine(m_object.Kind))
        return {};
    if (statement == NameAndType)
        return Joined(Prepared(":", {}, {}), ",\r\n",
                      [](const TMember& member) { return member.Name + u' ' + member.Type; });
    if (IsRoutine(m_object.Kind))
        return RoutineText(statement, Prepared(":", prefix, {}));

    // An INSERT names its columns without an alias, so a given one is dropped. Otherwise the alias
    // is quoted like any typed name before it is joined to the columns.
    const QString tableAlias = statement == Insert ? QString() : Server().ParseObjectName(alias, m_object.Database());
    const TMembers columns = Prepared(":", prefix, tableAlias);
    // A statement without columns would not be valid, so the text stays empty. A routine without
    // arguments is different and still gets its call above.
    return columns.isEmpty() ? QString() : TableText(statement, columns, tableAlias);
}

// Makes the text of a view, function or procedure from the columns of a table, view or
// materialized view; other sources give an empty string. The variables have no marker and begin
// with P_, as they become parameters.
QString TStatementTexts::BuildTextFromTable(ObjectKind kind, ObjectStatement statement)
{
    const TMembers columns = HasColumns(m_object.Kind) ? Prepared({}, "P_", {}) : TMembers();
    if (columns.isEmpty())
        return {};
    const QString table = m_object.GetQualifiedName();
    // The closing semicolon is cut off because the query is either the whole text of a view or
    // goes into OPEN, which adds its own.
    const QString query = TableText(Select, columns, {}).chopped(1);
    const QString openCursor = "OPEN RESULT_CURSOR FOR\r\n" + query + u';';
    if (kind == ObjectKind::View)
        return query;

    if (kind == ObjectKind::Function) {
        // The places stand for the return type, the variable, its type, the body and the returned
        // variable. [Schema].[Name] stays in the result as it is written here.
        const QString function =
            "FUNCTION [Schema].[Name]\r\nRETURN %s IS\r\n  %s %s;\r\nBEGIN\r\n%s\r\n  RETURN %s;\r\nEND;";
        // A Cursor function returns the open query; any other statement gives one that counts the
        // rows.
        if (statement == Cursor)
            return Format(function, "SYS_REFCURSOR", "RESULT_CURSOR", "SYS_REFCURSOR", Indented(openCursor),
                          "RESULT_CURSOR");
        return Format(function, "NUMBER", "ROW_TOTAL", "NUMBER",
                      Format("  SELECT COUNT(*) INTO ROW_TOTAL FROM %s;", table), "ROW_TOTAL");
    }

    const QString procedure = "PROCEDURE [Schema].[Name]\r\n  (%s)\r\nIS\r\nBEGIN\r\n%s\r\nEND;";
    // Reading hands the rows back through an OUT cursor. The other statements take the column
    // values as IN parameters instead.
    if (statement == Select)
        return Format(procedure, "RESULT_CURSOR OUT SYS_REFCURSOR", Indented(openCursor));
    // A DELETE mentions only the columns in its condition, so the others would be unused
    // parameters. For key ID of SCOTT.EMP the line is P_ID IN SCOTT.EMP.ID%TYPE, which ties the
    // parameter to the column's type.
    const QString parameters =
        Joined(statement == Delete ? KeyColumns(columns) : columns, ",\r\n   ",
               [&](const TMember& column) { return column.Variable + " IN " + table + u'.' + column.Name + "%TYPE"; });
    return Format(procedure, parameters, Indented(TableText(statement, columns, {})));
}

// Uses a new TStatementTexts for each call, so the members are read afresh every time. Code that
// needs several texts of one object can keep an instance and read them once.
QString GetObjectSQLText(const TExplorerObject& object, ObjectStatement statement)
{
    return TStatementTexts(object).GenerateStatementText(statement);
}

} // namespace quillon
