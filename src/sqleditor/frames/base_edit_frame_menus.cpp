/*
 * Builds the editor's context menu and gutter menu and keeps them in step with misprints and
 * bookmarks. CreateBookmarkActions runs once, in the constructor, and has to come before the other
 * methods, which use its actions without a test. BuildContextMenu adds the fixed entries, and
 * UpdateMenuItems renews the suggestions and bookmarks before the menu opens. The gutter menu is
 * emptied and filled again on each call.
 */
#include "foundation/captions.h"
#include "sqleditor/completion/misprints.h"
#include "sqleditor/frames/base_edit_frame.h"

namespace quillon {

void TBaseEditFrame::CreateBookmarkActions()
{
    for (int number = 0; number < BookmarkCount; ++number) {
        // The command is found by adding the number, so the goto commands, like the toggle
        // commands below, need consecutive values in EditorCommand.
        m_gotoBookmark[number] =
            AddCommandAction(Format("sqlBookmarkGotoAction%d", number), EditorCommand::GotoBookmark0 + number);
        m_toggleBookmark[number] = AddCommandAction(Format("sqlBookmarkToggleAction%d", number),
                                                    EditorCommand::ToggleBookmark0 + number, {.Checkable = true});
        LinksOf(ToggleBookmarksItem).Add(m_toggleBookmark[number]);
    }
    LinksOf(MarkersItem).Add({sqlDropMarker, sqlCollectMarker, sqlSwapMarker});
    LinksOf(QuickCodeItem)
        .Add({sqlFormatSQL, NewGroup, sqlSelCharacter, sqlToggleComment, NewGroup, sqlLowerCase, sqlUpperCase,
              sqlToggleCase, NewGroup, sqlIndent, sqlUnindent});
}

// Gives null for an index outside 0 to BookmarkCount - 1.
TsqlCommandAction* TBaseEditFrame::GetBookmarkAction(int index, bool toggle) const
{
    return index >= 0 && index < BookmarkCount ? (toggle ? m_toggleBookmark : m_gotoBookmark)[index] : nullptr;
}

void TBaseEditFrame::BuildContextMenu()
{
    TBarLinks& links = LinksOf(EditorMenu);
    // The leading NewGroup sets the fixed entries apart from the suggestions that ShowSuggestions
    // inserts above them.
    links.Add({NewGroup, MarkersItem, ToggleBookmarksItem, GotoBookmarksItem, sqlGotoLine});
    links.Add({NewGroup, sqlUndo, sqlRedo, NewGroup, sqlCut, sqlCopy, sqlPaste, sqlSelectAll});
    links.Add({NewGroup, sqlSearch, sqlReplace, sqlSearchNext, sqlIncrementalSearch});
    links.Add({NewGroup, sqlLoadFromFile, sqlSaveToFile, NewGroup, QuickCodeItem});
}

void TBaseEditFrame::Localize()
{
    TEditorHostFrame::Localize();
    EditorMenu->setTitle(GetLocalizedText("sEditorMenu", "Editor Menu"));
    GutterBagMenu->setTitle(GetLocalizedText("sGutterBagMenu", "Gutter Bag Menu"));
    MarkersItem->setTitle(GetLocalizedText("sMarkers", "Markers"));
    // ShowGutterBagMenu reuses this title and the next for its own sub-menus.
    ToggleBookmarksItem->setTitle(GetLocalizedText("sToggleBookmarks", "Toggle Bookmarks"));
    GotoBookmarksItem->setTitle(GetLocalizedText("sGotoBookmarks", "Go to Bookmarks"));
    QuickCodeItem->setTitle(GetLocalizedText("sQuickCode", "Quick Code"));
}

void TBaseEditFrame::ShowSuggestions(bool show)
{
    // The links go first, as they refer to the actions that clear() destroys.
    for (const auto& suggestion : m_suggestions)
        LinksOf(EditorMenu).Remove(suggestion.get());
    m_suggestions.clear();
    if (!show)
        return;
    QFont bold = EditorMenu->font();
    bold.setBold(true);
    for (const QString& word : m_misprints->SuggestionsAtCaret()) {
        auto action = std::make_unique<QAction>(EscapeHotkeys(word));
        action->setFont(bold);
        // The word is captured by value and unescaped: the click comes after the loop has ended,
        // and only the caption needs escaping.
        WhenExecuted(action.get(), [this, word] { m_misprints->ReplaceWordAtCaret(word); });
        // The number of suggestions so far is the position, so the first goes to 0, the second to
        // 1, and their order is kept.
        LinksOf(EditorMenu).Insert(int(m_suggestions.size()), action.get());
        m_suggestions.push_back(std::move(action));
    }
}

void TBaseEditFrame::UpdateMenuItems(int /*x*/)
{
    ShowSuggestions(true);
    QList<int> numbers;
    for (int number = 0; number < BookmarkCount; ++number) {
        m_toggleBookmark[number]->setChecked(smmEdit->BookmarkExists(number));
        if (smmEdit->BookmarkExists(number))
            numbers << number;
    }
    FillGotoBookmarks(GotoBookmarksItem, numbers);
}

// Only bookmarks that are set get an entry, and the first of them starts a group: for 2 and 5 the
// separator stands before 2. With none set the whole sub-menu is hidden, next and previous
// included.
void TBaseEditFrame::FillGotoBookmarks(QMenu* menu, const QList<int>& numbers)
{
    TBarLinks& links = LinksOf(menu);
    links.Clear();
    links.Add({sqlNextBookmark, sqlPreviousBookmark});
    for (const int number : numbers)
        links.Add(m_gotoBookmark[number], number == numbers.first());
    menu->menuAction()->setVisible(!numbers.isEmpty());
}

void TBaseEditFrame::ShowGutterBagMenu(int line)
{
    TBarLinks& links = LinksOf(GutterBagMenu);
    links.Clear();
    if (const QList<int> numbers = smmEdit->BookmarksOnLine(line); !numbers.isEmpty()) {
        TBarLinks& toggles = LinksOf(links.AddSubMenu(ToggleBookmarksItem->title()));
        for (const int number : numbers) {
            // These entries act on the bookmark directly instead of running the shared toggle
            // command, and start checked because each bookmark is known to be on this line.
            QAction* toggle = toggles.AddButton(m_toggleBookmark[number]->text(),
                                                [this, number] { smmEdit->SetBookmarkPos(number, -1); });
            with::Checked(toggle);
        }
        FillGotoBookmarks(links.AddSubMenu(GotoBookmarksItem->title()), numbers);
    }
    // Commands for the selection are offered only on the line that carries its bag.
    if (line == smmEdit->SelectionBagLine()) {
        links.Add({NewGroup, sqlCut, sqlCopy, sqlPaste, NewGroup, sqlLowerCase, sqlUpperCase, sqlToggleCase});
        links.Add({NewGroup, sqlIndent, sqlUnindent, NewGroup, sqlToggleComment});
    }
    // Returns without waiting for a choice, so the entries have to stay in place; the next call
    // clears them.
    GutterBagMenu->popup(QCursor::pos());
}

} // namespace quillon
