#pragma once

#include "explorer/explorer_part.h"

#include <QTimer>

namespace quillon {

class TBaseForm;
class TTreeList;

/// The open windows, by database.
class TWindowsList : public TExplorerPart {
public:
    explicit TWindowsList(TfmBaseDBExplorer& explorer);

    TTreeList* const tlWindows;

    void FillWindowsList();
    /// Once for any number of calls in a row.
    void FillLater() { m_timer.start(); }

private:
    TBaseForm* FocusedWindow() const;
    void CloseDatabaseWindows();
    void pmWindowListPopup();

    COMMAND(aBringToFront, "Bring To Front", "window");
    COMMAND(aCloseCurrent, "Close Window", "window-close");
    COMMAND(bbCloseDBWindows, "Close All Database Windows", "db-database+drop");
    QMenu* const pmWindowList;
    QTimer m_timer;
};

} // namespace quillon
