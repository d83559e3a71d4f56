#pragma once

#include "datagrid/grid/level.h"

#include <QPointer>
#include <QToolBar>

namespace quillon {

/// The buttons that move through and edit the records of a level.
class TGridNavigator final : public QToolBar {
public:
    explicit TGridNavigator(QWidget* parent = nullptr);

    /// Null disables the buttons.
    void SetLevel(TGridLevel* level);
    /// Named "aNavigatorFirst" and so on.
    QAction* Action(NavigatorButton button) const { return actions().at(static_cast<int>(button)); }

private:
    void UpdateButtons();

    QPointer<TGridLevel> m_level;
};

} // namespace quillon
