/*
 * Shows the grid's context menu and connects the summary, best fit and options commands. A right
 * click refreshes the frame's actions and builds a TDataMenu for the focused level, which deletes
 * itself on closing. Most entries are the frame's shared actions; the view kinds, columns and grid
 * modes are made on the spot by AddChoice, which delays their work until the menu is done. Such
 * work must therefore not refer to the menu object.
 */
#include "datagrid/frame/parts.h"

#include "datagrid/dialogs/grid_summary.h"
#include "foundation/captions.h"
#include "server/class_factory.h"

#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace quillon {
namespace {

constexpr int GridOptionsPage = 1001;

void ShowGridSummary(TBaseDataFrame& frame)
{
    // The level is tracked because it may be deleted while the question is shown or the rows are
    // loading.
    const QPointer<TGridLevel> level = frame.GetFocusedLevel();
    if (!frame.IsLoadAllRows()) {
        QString question =
            GetLocalizedText("sAskSwitchToLoadAllRowsMode",
                             "Grid summary works in grid mode Load All Rows only. Do you want to change grid mode?");
        // An unknown total is negative and earns the warning too. With a threshold of 1000, totals
        // of -1 and 1000 add the note, and 999 does not.
        if (frame.Counts.TotalCount < 0 || frame.Counts.TotalCount >= frame.StaticOptions.SwitchToGridModeRecs)
            question += "\r\n" + GetLocalizedText("sMayTakeMuchTime", "Note that it may take much time.");
        if (ShowMessageBox(question, MessageType::Confirmation, MessageButton::Yes | MessageButton::Cancel)
            != ModalResult::Yes)
            return;
        frame.SetGridMode(GridMode::LoadAllRows);
    }
    // The change of mode may still be loading rows, so the dialog waits. The mode is tested again
    // in case the change did not take hold.
    frame.WhenIdle([&frame, level] {
        if (level && frame.IsLoadAllRows())
            ShowGridSummaryDialog(*level);
    });
}

/// Builds the grid's menu anew each time, from the state and in the language of the moment.
class TDataMenu : public QMenu {
public:
    TDataMenu(TBaseDataFrame& frame, TGridLevel& level) : QMenu(&frame), m_frame(frame), m_level(&level)
    {
        setObjectName("pmData");
        setTitle(GetLocalizedText("sDataMenu", "Data Menu"));
        setAttribute(Qt::WA_DeleteOnClose);
        frame.aEditBlob->setText(level.CanEdit() ? GetLocalizedText("sEditBLOB", "Edit BLOB...")
                                                 : GetLocalizedText("sViewBLOB", "&View BLOB..."));
        QMenu* transfer = SubMenu("sDataManipulation", "&Data Manipulation",
                                  {frame.aExportData, frame.aExportAsInsert, frame.aImportData});
        // QMenu counts only visible actions here, so the submenu disappears when all three of its
        // commands are hidden.
        transfer->menuAction()->setVisible(!transfer->isEmpty());
        LinksOf(this).Add({frame.aCopy,
                           frame.aPaste,
                           frame.aCopyAll,
                           frame.aCopySelected,
                           frame.aPasteRecs,
                           NewGroup,
                           transfer,
                           NewGroup,
                           SubMenu("sQuickFilter", "Quick &Filter",
                                   {frame.aQFilterEquals, frame.aQFilterNotEquals, frame.aQFilterSmaller,
                                    frame.aQFilterGreater, frame.aQFilterSmallerEquals, frame.aQFilterGreaterEquals}),
                           frame.aDisableFilter,
                           frame.aClearSorting,
                           NewGroup,
                           SubMenu("sSetValue", "Set &Value",
                                   {frame.aSetToNull, frame.aSetToEmptyString, frame.aSetToNow, frame.aSetToGUID}),
                           NewGroup,
                           frame.aEditBlob,
                           frame.aLoadBlob,
                           frame.aSaveBlob,
                           NewGroup,
                           frame.aReopenData,
                           NewGroup,
                           frame.aExpandAll,
                           frame.aCollapseAll,
                           frame.aNextTab,
                           frame.aPrevTab,
                           NewGroup,
                           LevelsMenu(),
                           NewGroup,
                           frame.aSummary,
                           ColumnsMenu(),
                           frame.aBestFit,
                           ModeMenu(),
                           frame.aProperties});
    }

private:
    QMenu* SubMenu(const char* identifier, const char* caption, std::initializer_list<TBarItem> items = {})
    {
        // The menu is the parent, so the submenus are destroyed along with it.
        auto* menu = new QMenu(GetLocalizedText(identifier, caption), this);
        LinksOf(menu).Add(items);
        return menu;
    }

    /// The choice runs after the menu has closed, since it may replace the view that the menu belongs to.
    QAction* AddChoice(QMenu* menu, const QString& caption, bool checked, std::function<void()> choose,
                       bool beginGroup = false)
    {
        // The closure holds its own copy of the tracked pointer, not the menu. A level that is
        // gone when the entry is triggered is skipped, and one destroyed before the timer fires
        // cancels the call, so the choices can keep plain pointers to the level.
        QAction* action = LinksOf(menu).AddButton(
            caption, [level = m_level, choose] { level ? QTimer::singleShot(0, level, Guarded(choose)) : void(); }, {},
            beginGroup);
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    }

    QMenu* LevelsMenu()
    {
        QMenu* menu = SubMenu("sGridLevels", "Grid &Levels", {m_frame.aAddLevel, m_frame.aDeleteLevel});
        auto* kinds = new QActionGroup(menu);
        const auto add = [&](GridViewKind kind, const QString& caption) {
            const auto choose = [level = m_level.get(), kind] {
                // Typed text is handed over first, as the editor may go with the view that SetKind
                // replaces.
                emit level->PostEditorRequested();
                level->SetKind(kind);
            };
            kinds->addAction(AddChoice(menu, caption, m_level->Kind() == kind, choose, kind == GridViewKind::Table));
        };
        add(GridViewKind::Table, GetLocalizedText("sTableView", "&Table View"));
        add(GridViewKind::Card, GetLocalizedText("sCardView", "&Card View"));
        // The kind can be switched only on a level without details. The group passes the state on
        // to the actions already in it, so this follows the two additions.
        kinds->setEnabled(m_level->Details().empty());
        return menu;
    }

    QMenu* ColumnsMenu()
    {
        QMenu* menu = SubMenu("sVisibleColumns", "Visible &Columns");
        // The last shown column cannot be hidden. With one of three columns visible, its entry is
        // disabled and the other two can still be switched on.
        const bool onlyOne = m_level->VisibleColumns().size() == 1;
        // The entries follow the order on the screen, but each index refers to Columns(), so a
        // toggle finds its column wherever it was moved.
        for (const int index : m_level->ColumnOrder()) {
            const TGridColumn& column = m_level->Columns()[index];
            const auto toggle = [level = m_level.get(), index] {
                level->Columns().at(index).Visible ^= true;
                level->LayoutChanged();
            };
            AddChoice(menu, EscapeHotkeys(column.Caption), column.Visible, toggle)
                ->setEnabled(!column.Visible || !onlyOne);
        }
        return menu;
    }

    QMenu* ModeMenu()
    {
        QMenu* menu = SubMenu("sGridMode", "Grid &Mode");
        // The grid mode belongs to the whole frame, so it is offered on the top level only.
        menu->setEnabled(m_level->IsTopLevel());
        auto* modes = new QActionGroup(menu);
        const auto add = [&](GridMode mode, const QString& caption) {
            // The stored mode is compared, since Default is a choice of its own beside the two
            // real modes. The closure refers to the frame itself and not to the menu's member, as
            // the menu may be deleted by then.
            modes->addAction(AddChoice(menu, caption, m_frame.GetStoredGridMode() == mode,
                                       [&frame = m_frame, mode] { frame.SetGridMode(mode); }));
        };
        add(GridMode::LoadAllRows, GetLocalizedText("sLoadAllRows", "Load &All Rows"));
        add(GridMode::LoadVisibleRows, GetLocalizedText("sLoadVisibleRows", "Load &Visible Rows"));
        add(GridMode::Default, GetLocalizedText("sDefaultA", "&Default"));
        return menu;
    }

    TBaseDataFrame& m_frame;
    // Becomes null if the level is deleted while the menu is open.
    QPointer<TGridLevel> m_level;
};

} // namespace

void InstallPopupMenu(TBaseDataFrame& frame)
{
    frame.dgData->setContextMenuPolicy(Qt::CustomContextMenu);
    frame.When(frame.dgData, &QWidget::customContextMenuRequested, [&frame](const QPoint& place) {
        // The menu shows the shared actions, so their enabled states must be current before it is
        // built.
        frame.FrameActions->Update();
        if (TGridLevel* level = frame.GetFocusedLevel())
            (new TDataMenu(frame, *level))->popup(frame.dgData->mapToGlobal(place));
    });

    frame.EnableWhen({frame.aSummary, frame.aBestFit}, [&frame] {
        return frame.GetFocusedLevel() && frame.GetFocusedLevel()->Kind() == GridViewKind::Table;
    });
    frame.WhenExecuted(frame.aSummary, [&frame] { ShowGridSummary(frame); });
    frame.WhenExecuted(frame.aBestFit, [&frame] { frame.dgData->FocusedView()->ApplyBestFit(); });
    frame.WhenExecuted(frame.aProperties, [] { routes::ShowEnvironmentOptions(GridOptionsPage); });
    // Tested once, at installation: the options route has to be set before the frame is made, or
    // the command stays hidden.
    frame.aProperties->setVisible(bool(routes::ShowEnvironmentOptions));
}

} // namespace quillon
