#pragma once

#include "controls/bars/bar_layout.h"
#include "controls/bars/bar_links.h"

#include <QMainWindow>
#include <QSet>
#include <QToolBar>

namespace quillon {

/// A toolbar. Its name is its `objectName`; it docks where `setAllowedAreas` and `setFloatable` let it.
class TBar : public QToolBar {
    Q_OBJECT

public:
    explicit TBar(QWidget* parent = nullptr);

    /// Whether the user may hide it.
    bool AllowClose = true;
    /// Whether the user may change its buttons.
    bool AllowCustomizing = true;

    TBarLinks& Links() { return LinksOf(this); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    /// Also true while its window is not on the screen.
    bool Visible() const { return !isHidden(); }
};

/// The main menu and the toolbars of a window, docked around its client area. It is laid out like any control.
class TBarManager : public QMainWindow {
    Q_OBJECT

public:
    explicit TBarManager(QWidget* parent = nullptr);

    /// The panel between the bars, to be filled with `Lay`.
    QWidget* Client() const { return centralWidget(); }
    /// The menu bar is there from the first call on.
    TBarLinks& MainMenu();

    TBar* AddBar(const QString& name, const QString& caption, Qt::ToolBarArea area = Qt::TopToolBarArea,
                 bool newRow = false);
    QList<TBar*> Bars() const;
    /// The visible bars that are docked at that side.
    int CountDockedBars(Qt::ToolBarArea area) const;

    /// Takes the bars as they are now for the design, to which a reset returns; only the first call counts.
    const TBarLayout& CaptureDesign();
    /// The placement of all bars, and the links of those that the user has changed.
    TBarLayout UserLayout() const;
    /// Bars that the layout says nothing about get their design, and items that no longer exist are left out.
    void ApplyLayout(const TBarLayout& layout);

    /// What the user may put on a bar: the designed items, and the window's commands that have a caption.
    QList<QAction*> AvailableItems();
    /// The user's change of a bar.
    void CustomizeBar(TBar& bar, const TNamedLinks& links);
    void ResetBar(TBar& bar);
    void ShowCustomizeDialog();

    /// The context menu of the bars.
    QMenu* createPopupMenu() override;

private:
    void SetLinks(TBar& bar, const TNamedLinks& links);

    std::optional<TBarLayout> m_design;
    QList<QPointer<QAction>> m_designedItems;
    QSet<QString> m_customized;
};

/// The links of the items that have a name.
TNamedLinks NamedLinksOf(TBar& bar);

} // namespace quillon
