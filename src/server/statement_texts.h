#pragma once

// Ready-made statements for a table, a view or a routine.

#include "server/explorer_object.h"

#include <optional>

namespace quillon {

/// The numbers are the bits of a set of offered statements.
enum class ObjectStatement {
    Name = 0,
    Select = 1,
    SelectInto = 2,
    ForSelect = 3,
    Insert = 4,
    Update = 5,
    Delete = 6,
    Execute = 7,
    Create = 8,
    Alter = 9,
    Drop = 10,
    FieldsList = 11,
    ParamsList = 12,
    NameAndType = 13,
    ExecuteBlock = 15,
    Cursor = 16,
};

/// The statements that an object offers, in order.
QList<ObjectStatement> GetStatementKinds(const TExplorerObject& object);

/// Writes the statements of one object. It reads the columns or arguments once, so a preview may ask at every key.
class TStatementTexts {
public:
    explicit TStatementTexts(TExplorerObject object) : m_object(std::move(object)) {}

    /// `prefix` goes before the names of variables. Empty for a statement that the object does not have.
    QString GenerateStatementText(ObjectStatement statement, const QString& prefix = {}, const QString& alias = {});

    /// The source of a new object over a table: a procedure (Select, Insert, Update, Delete), a function (SelectInto
    /// counts the rows; Cursor) or a view. "[Schema].[Name]" is left for the editor to fill in.
    QString BuildTextFromTable(ObjectKind kind, ObjectStatement statement);

private:
    /// A column or an argument.
    struct TMember {
        QString Name;
        QString Type;
        bool IsKey = false;
        QString Variable{};
    };
    using TMembers = QList<TMember>;

    const TMembers& Members();
    TMembers ReadColumns(TOraDatabase& database, const QString& owner) const;
    TMembers ReadArguments(TOraDatabase& database, const QString& owner) const;
    /// The members, with their names quoted and qualified, and a variable for each.
    TMembers Prepared(const QString& marker, const QString& prefix, const QString& alias);
    QString TableText(ObjectStatement statement, const TMembers& columns, const QString& alias) const;
    QString RoutineText(ObjectStatement statement, const TMembers& arguments) const;
    QString ScriptText(ObjectStatement statement) const;

    TExplorerObject m_object;
    std::optional<TMembers> m_members;
};

/// One statement without prefix and alias.
QString GetObjectSQLText(const TExplorerObject& object, ObjectStatement statement);

} // namespace quillon
