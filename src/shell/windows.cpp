/*
 * Registers the to-do window and sets the route that opens a database's tool windows.
 */
#include "shell/windows.h"

#include "shell/todo/todo_window.h"

namespace quillon {

void RegisterShellWindows()
{
    ClassFactory().Register<TfmToDo>(WindowId::ToDo);
    routes::OpenToolWindow = [](WindowId tool, TOraDatabase& database) { OpenToolWindowOfKind(tool, &database); };
}

} // namespace quillon
