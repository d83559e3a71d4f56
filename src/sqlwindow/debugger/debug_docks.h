#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QDockWidget;
class QMenu;
class QAction;
class QRubberBand;
class QTabBar;

namespace quillon {

/// The places of the debugger's panels: a page of their own (`dsDebug`) and three sides of the editor (`dsLeft`,
/// `dsRight`, `dsTop`). Each of the two holds its panels in a main window of its own, since Qt docks a panel only in
/// the main window that holds it; so a panel that goes from one to the other is moved here, by a drag that ends over
/// the other one or from the panel's menu. Panels never float.
///
/// The layout is stored as integers, by panel (kind, type, index, width, height) and by site (its size):
/// - kind: 1 `dsLeft`, 2 `dsRight`, 3 `dsTop`, 4 `dsDebug`; 5, 6, 7 when the panel shares its place with the Watches,
///   the Call stack or the Breakpoints panel, which comes earlier in that order, and is docked to it;
/// - type: 1 in one set of tabs with that panel (or filling its site), 2, 3, 4, 5 on its left, top, right or bottom
///   (on the debug page, also the side of the page for a panel that is docked to the site);
/// - index: its place among the tabs or along the side that it shares.
class TDebugDocks : public QObject {
public:
    enum TSite { dsLeft = 1, dsRight = 2, dsTop = 3, dsDebug = 4 };
    enum TPanel { Watches, CallStack, Breakpoints };
    static constexpr int PanelCount = 3;
    /// Gives the stored value of a key, or the default.
    using TReader = std::function<int(const QString& key, int defaultValue)>;
    using TWriter = std::function<void(const QString& key, int value)>;

    /// The panels in the order of `TPanel`. `editorSide` holds the editor as its central widget.
    TDebugDocks(QMainWindow& editorSide, QMainWindow& debugPage, const std::array<QDockWidget*, PanelCount>& panels);

    /// Call stack on the debug page, Watches and Breakpoints in tabs with it, the Call stack in front.
    void DockDefault();
    /// False when nothing was stored or what was stored cannot be laid out; the panels are then all undocked.
    bool Restore(const TReader& read);
    void Save(const TReader& read, const TWriter& write) const;

    /// Alone on the site, after the panels that are there already.
    void MoveTo(QDockWidget& panel, TSite site);
    /// Beside a docked panel, with a type of the stored layout.
    void DockBeside(QDockWidget& panel, QDockWidget& target, int type);
    /// Where a panel dragged from the other main window is put when it is released at the point: on a panel, in its
    /// tabs; else on the nearest side. False when the point is over neither main window.
    bool DropAt(QDockWidget& panel, const QPoint& globalPoint);

    TSite SiteOf(const QDockWidget& panel) const;
    QMainWindow* ContainerOf(const QDockWidget& panel) const;
    /// The menu through which a panel is moved, also from the keyboard; its parent is the panel.
    QMenu* DockMenu(TPanel panel) const { return m_menus[panel]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Where a dragged panel would go: onto a panel, in its tabs, or else on a side of the main window.
    struct TDropPlace {
        QMainWindow* Container;
        QDockWidget* Onto;
        Qt::DockWidgetArea Area;
        /// What is marked during the drag, in the main window.
        QRect Rect;
    };
    QDockWidget* PanelOfTab(const QTabBar& bar, const QPoint& point) const;
    std::optional<TDropPlace> DropPlaceAt(const QDockWidget& panel, const QPoint& globalPoint) const;
    void ShowDropPlace(const std::optional<TDropPlace>& place);

    struct TRecord {
        int Kind = 0, Type = 0, Index = 0, Width = 0, Height = 0;
    };

    QDockWidget& Panel(int index) const { return *m_panels[index]; }
    int IndexOf(const QDockWidget& panel) const;
    bool IsDocked(const QDockWidget& panel) const;
    QList<QDockWidget*> DockedIn(const QMainWindow& container, Qt::DockWidgetArea area) const;
    QList<QDockWidget*> TabMates(const QDockWidget& panel) const;
    TRecord RecordOf(const QDockWidget& panel) const;
    void Undock(QDockWidget& panel);
    void AddTo(QDockWidget& panel, QMainWindow& container, Qt::DockWidgetArea area);
    void OrderTabs(const std::array<TRecord, PanelCount>& records);
    void BuildMenu(TPanel panel);

    QMainWindow& m_editorSide;
    QMainWindow& m_debugPage;
    std::array<QDockWidget*, PanelCount> m_panels;
    std::array<QMenu*, PanelCount> m_menus{};
    /// The panel whose title was pressed, and where.
    QPointer<QDockWidget> m_dragged;
    QPoint m_pressPoint;
    QPointer<QRubberBand> m_dropMark;
};

} // namespace quillon
