/*
 * Hooks both builders in through a factory entry and a route, so that callers of either need not
 * include its header.
 */
#include "querybuilder/windows.h"

#include "datagrid/dialogs/add_grid_level.h"
#include "querybuilder/windows/builder_window.h"
#include "querybuilder/windows/modal_builder.h"

namespace quillon {

void RegisterQueryBuilderWindows()
{
    ClassFactory().Register<TfmOraSQLBuilder>(WindowId::QueryBuilder);
    routes::BuildLevelQuery = [](TOraDatabase& database, QString& sql) {
        return ExecuteModalSQLBuilder(database, sql);
    };
}

} // namespace quillon
