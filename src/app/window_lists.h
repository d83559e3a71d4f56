#pragma once

// The three lists of the open child windows: the windows bar, the Windows menu, and the one that Ctrl+Tab shows.

#include "controls/bars/bar_manager.h"

#include <QPointer>

class QListWidget;

namespace quillon {

class TBaseForm;

/// Keeps a button for each window on the bar. A middle click closes the window, and a right click opens its menu.
class TWindowsBar : public QObject {
public:
    explicit TWindowsBar(TBar& bar);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowPopup(TBaseForm& window, QPoint place);

    TBar& m_bar;
};

/// Adds an entry for each window, those of a database in a sub-menu with its alias, and answers what it added.
QList<QAction*> AddWindowEntries(TBarLinks& menu);
/// Fills the menu with an entry for each kind of open object window, which closes all of that kind.
void FillCloseMenu(TBarLinks& menu);

/// The row that a press of Tab marks in the switch list of `count` rows: forwards from the last row to row 0, backwards
/// from row 0, or from no row, to the last one.
int NextSwitchRow(int row, int count, bool backwards);
/// The inner size of the switch list: a row of `rowHeight` for each caption, and as wide as the widest caption with its
/// picture, but no narrower than 150.
QSize SwitchListSize(const QStringList& captions, const QFontMetrics& metrics, int rowHeight);

/// Shows the list at Ctrl+Tab, moves on with each Tab, and switches to the marked window when Ctrl is released.
class TWindowSwitcher : public QObject {
public:
    explicit TWindowSwitcher(QWidget& mainWindow);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Open();
    void Close(bool switches);

    QWidget& m_mainWindow;
    QPointer<QListWidget> m_list;
    QList<QPointer<TBaseForm>> m_windows;
};

} // namespace quillon
