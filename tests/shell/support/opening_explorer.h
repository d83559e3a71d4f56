#pragma once

#include "server/explorer_interface.h"

#include <QList>

namespace quillon::test {

/// While it lives, stands in for the explorer and notes the objects that a window asks it to open.
class TOpeningExplorer final : public IExplorer {
public:
    TOpeningExplorer() { SetExplorer(this); }
    ~TOpeningExplorer() override { SetExplorer(nullptr); }

    bool ExecuteObjectAction(const TExplorerObject& object) override
    {
        Opened << object.Key();
        return true;
    }

    QList<TObjectKey> Opened;
};

} // namespace quillon::test
