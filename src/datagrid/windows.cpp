/*
 * Registers the data grid's frame class with the class factory under its frame id.
 */
#include "datagrid/windows.h"

#include "datagrid/oracle/ora_data_frame.h"
#include "server/class_factory.h"

namespace quillon {

void RegisterDataGridWindows()
{
    ClassFactory().Register<TOraDataFrame>(FrameId::DataFrame);
}

} // namespace quillon
