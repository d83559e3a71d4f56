#pragma once

// What the SQL Assistant lists of an object. All of it may ask the server.

#include "server/explorer_object.h"

namespace quillon {

class TOraTable;

struct TDetailRow {
    QString Name;
    QString Value;
    /// Without a kind for a row that is no object.
    TExplorerObject Object{};
};

struct TRoutineArgument {
    QString Name; ///< empty for a function's result
    QString Mode;
    QString Type;
};

/// The parts of a table or view of one kind, each with its type, columns, condition or events.
QList<TDetailRow> ListSubObjects(const TExplorerObject& parent, ObjectKind kind, bool refresh);
QList<TDetailRow> ListTableStatus(TOraTable& table);
/// Of a procedure or function that is in no package.
QList<TRoutineArgument> ReadRoutineArguments(const TExplorerObject& routine);

} // namespace quillon
