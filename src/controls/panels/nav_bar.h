#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>

class QSpacerItem;
class QVBoxLayout;

namespace quillon {

/// A row of a navigation bar or pane: a picture and a caption that is shortened to fit.
class TNavButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look { Link, Heading, Tab };

    TNavButton(Look look, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont() const;

    Look m_look;
};

/// A link that runs an action and shows its caption, picture and state.
class TNavItem : public TNavButton {
    Q_OBJECT

public:
    TNavItem(QAction* action, QWidget* parent);

    QAction* Action() const { return m_action; }
    /// A caption other than the action's; an empty one brings that back.
    void SetCaption(const QString& caption);
    /// Hides the link while its action is disabled.
    void SetHiddenWhenDisabled(bool hidden);
    /// Hidden only for as long as its action is disabled.
    bool Withheld() const;

private:
    void FollowAction();

    QPointer<QAction> m_action;
    QString m_caption;
    bool m_hiddenWhenDisabled = false;
};

/// A heading with links or other controls below it, which a click on the heading folds away.
class TNavGroup : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString title READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded NOTIFY ExpandedChanged USER true)

public:
    explicit TNavGroup(QWidget* parent = nullptr);
    explicit TNavGroup(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Expanded() const;
    void SetExpanded(bool expanded);

    /// Index -1 appends. The link goes when its action is destroyed.
    TNavItem* AddItem(QAction* action, const QString& name = {}, int index = -1);
    void AddItems(const QList<QAction*>& actions);
    QList<TNavItem*> Items() const;
    /// Null when the group has no link to the action.
    TNavItem* ItemOf(const QAction* action) const;
    void ClearItems();
    int VisibleItemCount() const;

    /// A control that fills takes the height that the other groups leave.
    void AddControl(QWidget* control, bool fills = false);
    bool Fills() const { return m_fills; }

    /// Keeps room below the links for those that are withheld while their action is disabled, so that the group keeps
    /// its height, and what lies below it its place, as commands become available.
    void SetKeepsRoom(bool keeps);

signals:
    void ExpandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Where links and controls are appended: before the room.
    int EndIndex() const;
    void UpdateRoom();

    TNavButton* m_heading;
    QWidget* m_body;
    QVBoxLayout* m_rows;
    /// In the layout while the group keeps room.
    QSpacerItem* m_room = nullptr;
    bool m_fills = false;
};

/// The side panel of a window: groups one below the other, scrolled when they do not fit.
class TNavBar : public QScrollArea {
    Q_OBJECT

public:
    explicit TNavBar(QWidget* parent = nullptr);

    /// Index -1 appends. A group that is in the bar already moves.
    void AddGroup(TNavGroup* group, int index = -1);
    TNavGroup* AddGroup(const QString& name, const QString& caption, const QList<QAction*>& actions = {});
    QList<TNavGroup*> Groups() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShareHeight();

    QVBoxLayout* m_groups;
};

} // namespace quillon
