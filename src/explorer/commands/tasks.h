#pragma once

#include "editors/units/routine_call.h"
#include "explorer/explorer_part.h"
#include "server/explorer_object.h"

namespace quillon {

struct TRoutineArgument;

/// The commands that hand the selected objects to a tool or run a statement on them, and those that write SQL text
/// about an object. One whose tool the program lacks is hidden.
class TTaskCommands : public TExplorerPart {
public:
    explicit TTaskCommands(TfmBaseDBExplorer& explorer);

    QMenu* const bsiTasks;
    QMenu* const bsiCreateFromTable;
    QMenu* const bsiScriptToNewSQLEditor;
    QMenu* const bsiScriptToCipboard;

    /// Fills the sub-menus for the focused node, and hides those that stay empty.
    void BuildTasksMenu();

private:
    void AddToolCommands();
    void AddStatementCommands();
    void AddCreateFromTable();
    void FillScriptMenus();
    void SetSelectedTriggersState(const QString& word);
    void RecompileDependency();
    void RunScript(const QStringList& statements);
};

/// A block that calls the routine with a bind variable for each argument.
QString BuildDebugScript(const TExplorerObject& routine, const QList<TRoutineArgument>& arguments);

} // namespace quillon
