#pragma once

#include "datagrid/grid/view.h"

#include <QPointer>
#include <QTabWidget>

class QCheckBox;
class QToolBar;

namespace quillon {

class TGridNavigator;

/// A level's view with what stands around it: the group-by box, the filter's line and the navigator.
class TGridPane final : public QWidget {
public:
    TGridPane(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent = nullptr);

    TGridView& View() const { return *m_view; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void UpdateGroupBox();
    void UpdateBars();

    TGridLevel& m_level;
    QToolBar* m_groupBox;
    TGridView* m_view;
    QWidget* m_filterBar;
    QCheckBox* m_filterActive;
    TGridNavigator* m_navigator;
    QString m_shownGrouping;
};

/// The panes of the levels below one: the top levels of a grid, or the details of one master row.
class TLevelTabs final : public QTabWidget {
    Q_OBJECT

public:
    /// `masterRow` is ignored for the root level.
    TLevelTabs(TGridLevel& master, int masterRow, QWidget* parent);

    TGridView* CurrentView() const;
    /// Posts what is being typed, and goes away once control is back in the event loop.
    void Retire();

private:
    void UpdatePanes();

    TGridLevel& m_master;
    int m_masterRow;
};

/// The data grid: a tree of levels, each showing a data set as a table or as cards.
class TDataGrid final : public QWidget {
    Q_OBJECT

public:
    explicit TDataGrid(QWidget* parent = nullptr);
    ~TDataGrid() override;

    /// Its details are the top levels.
    TGridLevel& Root() { return m_root; }
    /// Every level, each before its details.
    QList<TGridLevel*> Levels();
    TGridContext& Context() { return m_context; }
    void ApplyOptions(const TBaseGridOptions& options);

    /// The view that has the focus or had it last; else that of the top level that is shown; else null.
    TGridView* FocusedView() const;
    TGridLevel* FocusedLevel() const;
    /// Of a top level.
    TGridView* ViewOf(const TGridLevel& level) const;
    /// Moves on, or back, among the tabs that the focused view is one of.
    void SwitchTab(int distance);
    /// Throws, and leaves the editor open, when its text does not fit the field.
    void PostEditor();
    /// Drops what the open editors hold, as before the data that they edit is closed.
    void CancelEditors();

    /// For its views.
    void Adopt(TGridView& view);

signals:
    /// Another level, record or column has the focus.
    void FocusMoved();

private:
    TGridContext m_context;
    TGridLevel m_root{m_context, nullptr};
    std::unique_ptr<TLevelTabs> m_tabs;
    QPointer<TGridView> m_focusedView;
};

} // namespace quillon
