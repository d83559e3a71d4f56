#pragma once

class QMenu;
class QWidget;

namespace quillon {

class TGridLevel;

/// The menu of a column's filter: all rows, conditions of the user's own, blanks, recent filters, and the values of the
/// rows that are loaded. It frees itself when it closes.
QMenu* CreateColumnFilterMenu(TGridLevel& level, int column, QWidget* parent);

/// The dialog for conditions of the user's own.
void ShowCustomFilter(TGridLevel& level, int column);

} // namespace quillon
