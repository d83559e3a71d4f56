#pragma once

#include "foundation/event.h"

#include <QIcon>
#include <QPointer>
#include <QTabWidget>

class QStackedWidget;

namespace quillon {

class TPageControl;

/// A page of a `TPageControl`. It can be the active one while its tab is hidden.
class TTabSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ Caption WRITE SetCaption)

public:
    explicit TTabSheet(QWidget* parent = nullptr) : QWidget(parent) {}

    int Tag = 0;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    bool TabVisible() const { return m_tabVisible; }
    /// Hiding the tab of the active page activates a neighbour, which cannot be refused.
    void SetTabVisible(bool visible);

    TPageControl* PageControl() const;
    /// -1 until the page is added.
    int PageIndex() const;

private:
    void UpdateTab();

    QString m_caption;
    QIcon m_icon;
    bool m_tabVisible = true;
};

/// Pages whose tabs can be hidden and whose change can be refused. Use these functions and events, not the inherited
/// ones.
class TPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);
    ~TPageControl() override;

    /// Before a change by the user or by `SetActivePage`. Clearing the flag, or throwing, refuses it.
    Event<TTabSheet*, bool&> OnPageChanging;
    Event<> OnPageChanged;

    /// Index -1 appends. A page that is here already moves. Answers the page, for `Lay`.
    TTabSheet* AddPage(TTabSheet* page, int index = -1);
    TTabSheet* AddPage(const QString& name, const QString& caption);
    QList<TTabSheet*> Pages() const;
    TTabSheet* Page(int index) const;
    int PageCount() const { return count(); }
    /// By name, without regard to case; null when there is none.
    TTabSheet* FindPage(const QString& name) const;
    /// The nearest page in that direction whose tab is visible, from the start or end for null; null when there is
    /// none.
    TTabSheet* FindNextPage(const TTabSheet* from, bool forward = true) const;

    TTabSheet* ActivePage() const { return m_active; }
    int ActivePageIndex() const { return indexOf(m_active); }
    /// False when the change was refused.
    bool SetActivePage(TTabSheet* page);
    /// Without either event.
    void SetActivePageSilently(TTabSheet* page);

    /// Shows the pages without tabs and frame, as in a wizard.
    void SetTabsHidden(bool hidden);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TTabSheet;
    void UpdateTab(TTabSheet& page);
    void TabChosen(int index);

    QStackedWidget* m_stack;
    QPointer<TTabSheet> m_active;
    bool m_arranging = false;
};

} // namespace quillon
