#pragma once

#include <QIcon>
#include <QWidget>

#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace quillon {

class TNavButton;

/// Shows one of several groups at a time, below a heading and above a button for each. A group is known by its control.
class TNavPane : public QWidget {
    Q_OBJECT

public:
    explicit TNavPane(QWidget* parent = nullptr);

    /// The pane owns the control. The first group becomes the active one.
    void AddGroup(QWidget* control, const QString& caption, const QIcon& image = {});
    /// Frees the control.
    void RemoveGroup(QWidget* control);
    QWidgetList Groups() const;

    QWidget* ActiveGroup() const { return m_active; }
    void SetActiveGroup(QWidget* control);

    QString Caption(const QWidget* control) const;
    void SetCaption(QWidget* control, const QString& caption);
    bool IsGroupVisible(const QWidget* control) const;
    void SetGroupVisible(QWidget* control, bool visible);

    /// How many groups get a button; the others are in a menu below these. -1 for all.
    int ButtonLimit() const { return m_buttonLimit; }
    void SetButtonLimit(int limit);

signals:
    void ActiveGroupChanged(QWidget* control);
    /// A right click on the group's button or on its heading.
    void GroupContextPopup(QWidget* control, const QPoint& globalPosition);

private:
    struct TGroup {
        QWidget* Control;
        TNavButton* Button;
        bool Visible = true;
    };

    TNavButton* ButtonOf(const QWidget* control) const;
    void ShowOverflowMenu();
    void Refresh();

    std::vector<TGroup> m_groups;
    QWidget* m_active = nullptr;
    TNavButton* m_heading;
    QStackedWidget* m_stack;
    QVBoxLayout* m_buttons;
    TNavButton* m_more;
    int m_buttonLimit = -1;
};

} // namespace quillon
