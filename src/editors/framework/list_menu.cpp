#include "editors/framework/list_menu.h"

#include "controls/forms/named_controls.h"
#include "controls/tree/tree_list.h"

#include <QMenu>

namespace quillon {

void SetListMenu(TControlHost* host, TTreeList& list, const QString& name, std::initializer_list<TBarItem> commands)
{
    auto* menu = MakeControl<QMenu>(host, name);
    LinksOf(menu).Add(commands);
    list.SetPopupMenu(menu);
}

} // namespace quillon
