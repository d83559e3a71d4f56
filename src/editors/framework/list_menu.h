#pragma once

#include "controls/bars/bar_links.h"

#include <initializer_list>

class QString;

namespace quillon {

class TControlHost;
class TTreeList;

/// Gives a list the popup menu, named `name` on `host`, that offers the commands of its own rows.
void SetListMenu(TControlHost* host, TTreeList& list, const QString& name, std::initializer_list<TBarItem> commands);

} // namespace quillon
