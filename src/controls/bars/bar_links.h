#pragma once

#include <QAction>
#include <QPointer>

class QMenu;

namespace quillon {

/// One place of an item on a bar or menu.
struct TBarLink {
    QPointer<QAction> Item;
    /// A separator stands before it, unless nothing is shown on one side of that.
    bool BeginGroup = false;
    /// Hides the item in this place only.
    bool Visible = true;
};

/// An item in any of its forms: an action, a sub-menu, or a control that stands on a bar.
struct TBarItem {
    TBarItem(QAction* action) : Action(action) {}
    /// A control gets an action that owns it, and through which it is hidden or disabled on its bar.
    TBarItem(QWidget* menuOrControl);
    constexpr TBarItem() = default;

    QAction* Action = nullptr;
};

/// Among the items of `TBarLinks::Add`, makes the next one begin a group.
inline constexpr TBarItem NewGroup;

/// Makes bars show the item's caption beside its icon.
QAction* Captioned(TBarItem item);

/// The name under which a stored layout knows the item.
QString BarItemName(const QAction* item);

/// The content of a toolbar, menu or menu bar, which follows each change. An item has at most one link in a list, so
/// adding it again moves it. The link goes when its item is destroyed.
class TBarLinks : public QObject {
    Q_OBJECT

public:
    int Count() const { return int(m_links.size()); }
    const TBarLink& operator[](int index) const { return m_links[index]; }
    const QList<TBarLink>& All() const { return m_links; }
    /// -1 when the item has no link.
    int IndexOf(TBarItem item) const;
    bool Contains(TBarItem item) const { return IndexOf(item) >= 0; }

    void Add(TBarItem item, bool beginGroup = false) { Insert(-1, item, beginGroup); }
    void Add(std::initializer_list<TBarItem> items);
    /// An index out of range appends.
    void Insert(int index, TBarItem item, bool beginGroup = false);
    /// These answer false when the neighbour has no link. An item put before the first of a group joins that group.
    bool InsertAfter(TBarItem neighbour, TBarItem item);
    bool InsertBefore(TBarItem neighbour, TBarItem item);

    /// An entry that is made at run time; the list owns it, and the handler is guarded.
    QAction* AddButton(const QString& caption, std::function<void()> handler, const QIcon& icon = {},
                       bool beginGroup = false);
    QMenu* AddSubMenu(const QString& caption, const QIcon& icon = {}, bool beginGroup = false);

    /// The next link takes over the beginning of a group.
    void Remove(TBarItem item);
    /// Also frees the buttons and sub-menus that the list has made.
    void Clear();
    void Assign(const QList<TBarLink>& links);

    void SetLinkVisible(TBarItem item, bool visible);
    void SetBeginGroup(TBarItem item, bool beginGroup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend TBarLinks& LinksOf(QWidget* barOrMenu);
    explicit TBarLinks(QWidget* widget);

    void Rebuild();
    void Show(const TBarLink& link);
    void HideIdleSeparators();

    QWidget* m_widget;
    QList<TBarLink> m_links;
    QList<QAction*> m_separators;
    QList<QPointer<QObject>> m_owned;
    bool m_changing = false;
};

/// The links of a `QToolBar`, `QMenu` or `QMenuBar`. From the first call on, change it through them only.
TBarLinks& LinksOf(QWidget* barOrMenu);

/// A popup menu with these items, owned by the parent; null when there are none.
QMenu* BuildActionsPopupMenu(QWidget* parent, std::initializer_list<TBarItem> items, const QString& caption = {});

} // namespace quillon
