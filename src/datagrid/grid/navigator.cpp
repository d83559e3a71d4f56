/*
 * Shows a tool bar of record buttons and passes a click to the level it is bound to. A button's
 * place in the tool bar is its NavigatorButton number, on which both the click handlers and
 * UpdateButtons rely. SetLevel binds a level, whose signals then refresh the buttons' state.
 */
#include "datagrid/grid/navigator.h"

#include "controls/core/guard.h"
#include "controls/icons.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

// Name ends both the key of the text and the action's object name: "First" gives
// sDB_NavigatorHint_First and aNavigatorFirst.
struct TButton {
    const char* Name;
    const char* Hint;
    QIcon Picture;
};

} // namespace

TGridNavigator::TGridNavigator(QWidget* parent) : QToolBar(parent)
{
    const TButton buttons[] = {
        {"First", "First record", Icon("go-first")},
        {"PriorPage", "Prior page", Icon("arrow-left-double")},
        {"Prior", "Prior record", Icon("go-previous")},
        {"Next", "Next record", Icon("go-next")},
        {"NextPage", "Next page", Icon("arrow-right-double")},
        {"Last", "Last record", Icon("go-last")},
        {"Insert", "Insert record", Icon("list-add")},
        {"Append", "Append record", Icon("edit-table-insert-row-below")},
        {"Delete", "Delete record (Ctrl+Del)", Icon("list-remove")},
        {"Edit", "Edit record (F2)", Icon("document-edit")},
        {"Post", "Post edit (Ctrl+Enter)", Icon("dialog-ok-apply")},
        {"Cancel", "Cancel edit", Icon("dialog-cancel")},
        {"Refresh", "Refresh data", Icon("view-refresh")},
        {"SaveBookmark", "Save Bookmark", Icon("bookmark-new")},
        {"GotoBookmark", "Go to Bookmark", Icon("bookmarks")},
        {"Filter", "Filter data", Icon("view-filter")},
    };
    setIconSize(QSize(1, 1) * style()->pixelMetric(QStyle::PM_SmallIconSize));
    for (const auto& [name, hint, picture] : buttons) {
        // Counted before the action is added, so the first pass gives 0, which is First.
        const auto button = static_cast<NavigatorButton>(actions().size());
        addAction(picture, GetLocalizedText(QString("sDB_NavigatorHint_") + name, hint), this, Guarded([this, button] {
                      // Navigating can run the owner's handler, so m_level is tested again
                      // afterwards.
                      m_level->Navigate(button);
                      // The record that is now edited takes what is typed next, not the button.
                      const TDataSet* data = m_level ? m_level->Data() : nullptr;
                      if (data && data->IsEditing()
                          && (button == NavigatorButton::Insert || button == NavigatorButton::Append
                              || button == NavigatorButton::Edit))
                          emit m_level->FocusRequested();
                  }))
            ->setObjectName(QString("aNavigator") + name);
    }
    UpdateButtons();
}

void TGridNavigator::SetLevel(TGridLevel* level)
{
    // Otherwise the former level would go on refreshing buttons that no longer belong to it.
    if (m_level)
        m_level->disconnect(this);
    m_level = level;
    if (level) {
        connect(level, &TGridLevel::DataChanged, this, &TGridNavigator::UpdateButtons);
        connect(level, &TGridLevel::LookChanged, this, &TGridNavigator::UpdateButtons);
        // Qt clears a QPointer before it emits destroyed, so UpdateButtons finds m_level null and
        // disables the buttons.
        connect(level, &QObject::destroyed, this, &TGridNavigator::UpdateButtons);
    }
    UpdateButtons();
}

void TGridNavigator::UpdateButtons()
{
    for (int index = 0; QAction * action : actions()) {
        const auto button = static_cast<NavigatorButton>(index);
        action->setEnabled(m_level && m_level->CanNavigate(button));
        // The range covers the numbers 6 to 11: Insert, Append, Delete, Edit, Post and Cancel.
        if (button >= NavigatorButton::Insert && button <= NavigatorButton::Cancel)
            action->setVisible(!m_level || m_level->AllowEditing);
        // A tool button copies its action's tool tip again when the action changes, so this has to
        // follow setEnabled and setVisible.
        widgetForAction(action)->setToolTip(!m_level || m_level->Options().ShowNavigatorHints ? action->text()
                                                                                              : QString());
        ++index;
    }
}

} // namespace quillon
