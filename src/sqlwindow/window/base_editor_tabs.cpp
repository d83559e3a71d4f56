/*
 * Keeps the list of queries, the tab bar and the one text editor in step. The editor shows a
 * single query at a time: StoreTabText() copies its text and state into the current query,
 * FillTabs() makes the tab bar match the list and picks a tab, and ShowQuery() puts that tab's
 * query into the editor. The current query is known by m_currentTabId, not by its index, so it
 * survives moves and removals. A command that changes the list has to store first, change the list
 * next and fill the tabs last.
 */
#include "controls/icons.h"
#include "foundation/captions.h"
#include "metadata/database/database.h"
#include "server/favorites.h"
#include "settings/tool_options.h"
#include "sqlwindow/queries/merge_dialog.h"
#include "sqlwindow/window/base_editor.h"

#include <QScopeGuard>

namespace quillon {

void TfmBaseSQLEditor::SetUpTabs()
{
    When(tcHistory, &QTabBar::currentChanged, [this](int index) {
        // The current index can change while the same query stays in front, as when tabs are
        // moved; comparing ids ignores that.
        if (const int id = tcHistory->tabData(index).toInt(); id != m_currentTabId)
            SelectTab(id);
    });
    When(tcHistory, &QTabBar::tabMoved, [this](int from, int to) {
        // The list must take the same order at once, because FillTabs() pairs tabs and queries by
        // index.
        ShownQueries().move(from, to);
        Queries.FullMerge |= !DebugTabs;
    });
    When(tcHistory, &QWidget::customContextMenuRequested, [this](const QPoint& point) {
        if (DebugTabs)
            return;
        // The commands of the menu work on the current query, so the clicked tab is made current
        // first. Beside the tabs tabAt() gives -1, which leaves the current tab as it is.
        tcHistory->setCurrentIndex(tcHistory->tabAt(point));
        pmHistory->popup(tcHistory->mapToGlobal(point));
    });
    tcHistory->OnNewTab.Subscribe(this, [this] { aNewQuery->Execute(); });
    frmEdit->OnChange.Subscribe(this, [this] { UpdateModifiedState(); });

    WhenExecuted(aNewQuery, [this] { AddQueryTab(); });
    WhenExecuted(aDeleteQuery, [this] {
        if (!ConfirmYesNo(GetLocalizedText("sAskDeleteCurQuery", "Do you really want to delete current query page?")))
            return;
        CloseQueryTab(CurrentQueryIndex());
        SaveQueriesIfKept();
    });
    WhenExecuted(aClearHistory, [this] { ClearAllQueries(); });
    WhenExecuted(aRenameQuery, [this] { RenameCurrentQuery(); });
    WhenExecuted(aSaveHistory, [this] {
        if (ConfirmYesNo(GetLocalizedText("sSaveQueries", "Do you wish to save queries for the next session?")))
            SaveQueriesIfKept(true);
    });
    WhenExecuted(aRestoreHistory, [this] {
        if (ConfirmYesNo(
                GetLocalizedText("sLoadSavedQueries", "Do you wish to load queries saved on the previous session?")))
            LoadQueries(true);
    });
}

// The editor and the query that it shows

TEditorQuery* TfmBaseSQLEditor::CurrentQuery()
{
    // Null when no shown query has the current id, for instance between the removal of a query and
    // the next FillTabs(). The pointer leads into the list and must not be kept across a change to
    // it.
    for (TEditorQuery& query : ShownQueries()) {
        if (query.Tab.Id == m_currentTabId)
            return &query;
    }
    return nullptr;
}

void TfmBaseSQLEditor::StoreTabText(bool save)
{
    TEditorQuery* query = CurrentQuery();
    if (!query)
        return;
    query->Text = Memo().Text();
    TTabState& tab = query->Tab;
    tab.Document = Memo().Document();
    tab.Caret = Memo().CaretPos();
    // The anchor is the end of the selection where the caret is not: for a selection from 10 to 20
    // with the caret at 10, 10 + 20 - 10 gives 20.
    tab.Anchor = Memo().SelStartPos() + Memo().SelEndPos() - tab.Caret;
    tab.TopLine = Memo().Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    tab.Markers = Memo().Markers();
    tab.Modified = frmEdit->Modified();
    tab.Bookmarks.clear();
    for (int number = 0; number < BookmarkCount; ++number)
        tab.Bookmarks.append(Memo().BookmarkPos(number));
    // The line may have moved with edits, and once another document is shown the editor can no
    // longer tell.
    if (m_executionPoint.TabId == m_currentTabId)
        m_executionPoint = CurrentExecutionPoint();
    // A failure to store must not keep the user from changing tabs.
    if (save && !DebugTabs && SQLEditorOptions().SQLEditorKeepContents)
        IgnoringErrors([this] { Queries.SaveToRegistry(CurrentQueryIndex()); });
}

void TfmBaseSQLEditor::ShowQuery(TEditorQuery& query)
{
    // A file that is still being read was meant for the other tab.
    if (frmEdit->IsLoading())
        frmEdit->StopLoading(true);
    const TTabState& tab = query.Tab;
    // Set before the editor is touched, so that CurrentQuery() already answers this query to
    // whatever the calls below set off.
    m_currentTabId = tab.Id;
    Memo().SetDocument(tab.Document);
    // Differing texts mean that the query was changed outside the editor or never shown; the
    // stored caret, bookmarks and markers then need not fit and are left out.
    if (Memo().Text() != query.Text) {
        Memo().SetText(query.Text);
    } else {
        Memo().SelectPos(tab.Anchor, tab.Caret);
        Memo().Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, tab.TopLine);
        for (int number = 0; number < tab.Bookmarks.size(); ++number)
            Memo().SetBookmarkPos(number, tab.Bookmarks[number]);
        for (const int marker : tab.Markers)
            Memo().DropMarker(marker);
    }
    Memo().SetExecutionLine(m_executionPoint.TabId == tab.Id ? m_executionPoint.Line : -1);
    frmEdit->FileName = tab.FileName;
    frmEdit->SetCharset(tab.FileCharset);
    frmEdit->dlgOpen.CharsetName = query.CharsetName;
    // A query kept in the store by the switch is still a text that the user changed.
    frmEdit->SetModified((query.IsModified() || tab.Modified) && !DebugTabs);
    Memo().ClearErrorLine();
    UpdateCaption();
    // While another page is in front, the focus stays there.
    if (Memo().isVisible())
        Memo().setFocus();
    TabShown();
}

// Shows the tab with the given id; an id that is not found, such as 0, keeps the current one.
// Unstored text must not be in the editor at this point, as it would be replaced by the text of
// the query.
void TfmBaseSQLEditor::FillTabs(int id)
{
    if (Queries.Items.isEmpty())
        Queries.AddQuery();
    QList<TEditorQuery>& queries = ShownQueries();
    // Adding and removing tabs would otherwise emit currentChanged and come back here through
    // SelectTab() with the tab bar half filled.
    const QSignalBlocker quiet(tcHistory);
    // Used only if neither id is found: when the last of three tabs was closed, index 2 becomes 1,
    // the new last tab.
    int current = std::clamp(tcHistory->currentIndex(), 0, int(queries.size()) - 1);
    while (tcHistory->count() != queries.size())
        tcHistory->count() < queries.size() ? void(tcHistory->addTab({}))
                                            : tcHistory->removeTab(tcHistory->count() - 1);
    bool found = false;
    for (int index = 0; index < queries.size(); ++index) {
        const TEditorQuery& query = queries[index];
        tcHistory->setTabText(index, query.Name);
        tcHistory->setTabData(index, query.Tab.Id);
        tcHistory->setTabToolTip(index, query.Tab.FileName);
        tcHistory->setTabIcon(index, query.Kind != ObjectKind::None ? KindIcon(query.Kind)
                                     : DebugTabs                    ? Icon("debug-run")
                                                                    : QIcon());
        // The current tab is a fallback that a later match of id may replace. With ids 5, 7, 9,
        // current 7 and id 9, index 1 is taken first and then 2; with id 5, index 0 is final and 7
        // is passed over.
        if (!found && (query.Tab.Id == id || query.Tab.Id == m_currentTabId)) {
            current = index;
            found = query.Tab.Id == id;
        }
    }
    tcHistory->setCurrentIndex(current);
    // A refresh of mere names or icons leaves the editor alone, and with it the caret and the
    // scroll position.
    if (TEditorQuery& query = queries[current]; query.Tab.Id != m_currentTabId || query.Text != Memo().Text())
        ShowQuery(query);
    UpdateModifiedState();
}

void TfmBaseSQLEditor::SelectTab(int id)
{
    StoreTabText(true);
    FillTabs(id);
}

void TfmBaseSQLEditor::SetExecutionPoint(const TExecutionPoint& point)
{
    m_executionPoint = point;
    // Debug tabs leave the mark undrawn here; ShowQuery() draws it once the tab of the point is
    // shown again.
    if (!DebugTabs)
        Memo().SetExecutionLine(point.TabId == m_currentTabId ? point.Line : -1);
    SetBatchContinuation(point.Line >= 0);
}

TfmBaseSQLEditor::TExecutionPoint TfmBaseSQLEditor::CurrentExecutionPoint() const
{
    if (m_executionPoint.TabId != m_currentTabId)
        return {};
    // The editor moves the line along with the edits.
    return {m_currentTabId, Memo().ExecutionLine(), m_executionPoint.Done};
}

// Commands

void TfmBaseSQLEditor::AddQueryTab(const QString& text)
{
    StoreTabText(true);
    Pages->SetActivePage(tsEdit);
    FillTabs(Queries.AddQuery(text).Tab.Id);
}

void TfmBaseSQLEditor::ReceiveText(const QString& text)
{
    // Only a blank ordinary tab is reused; text put into a favourite's tab would become the text
    // of that favourite.
    if (!Memo().IsBlank() || DebugTabs || CurrentQuery()->IsFavorite())
        return AddQueryTab(text);
    Pages->SetActivePage(tsEdit);
    Memo().SetText(text);
}

void TfmBaseSQLEditor::CloseQueryTab(int index, bool ask)
{
    StoreTabText(false);
    if (ask)
        Queries.SaveFavoriteTab(index, false);
    // Read before the removal, after which the index means another query.
    const int closed = Queries.Items[index].Tab.Id;
    Queries.RemoveQuery(index);
    if (closed == m_executionPoint.TabId)
        ClearExecutionPoint();
    // A closed current tab hands over to its left neighbour. For the first tab there is none, and
    // 0 lets FillTabs() fall back to the index; for a tab in the background 0 keeps the current
    // one.
    FillTabs(closed == m_currentTabId && index > 0 ? Queries.Items[index - 1].Tab.Id : 0);
}

void TfmBaseSQLEditor::ClearAllQueries()
{
    if (ShowMessageBox(GetLocalizedText("sAreYouSureClearHistory", "Are you sure to clear all queries?"),
                       MessageType::Confirmation, MessageButton::Yes | MessageButton::Cancel)
        != ModalResult::Yes)
        return;
    // Going down keeps the remaining indexes valid. Closing the last query makes FillTabs() add a
    // blank one, which the loop no longer reaches.
    for (int index = Queries.Count() - 1; index >= 0; --index)
        CloseQueryTab(index);
    SaveQueriesIfKept();
}

void TfmBaseSQLEditor::RenameCurrentQuery()
{
    QString name = CurrentQuery()->Name;
    if (!InputQueryText(GetLocalizedText("sRenameTab", "Rename Query"),
                        GetLocalizedText("sEnterNewTabName", "Enter new tab name"), name)
        || name == CurrentQuery()->Name || name.trimmed().isEmpty())
        return;
    const int namesake = Queries.IndexOfName(name);
    if (namesake >= 0 && namesake != CurrentQueryIndex() && !ConfirmYesNo(NameExistsQuestion(name)))
        return;
    StoreTabText(false);
    if (const auto favorite = Queries.FindFavoriteOf(*CurrentQuery())) {
        // The tab follows its favourite, whose name may have to be made unique.
        TExplorerObject renamed = *favorite;
        renamed.Name = name;
        Favorites().UpdateFavorite(*favorite, renamed);
    } else {
        CurrentQuery()->Name = name;
        frmEdit->SetModified(true);
        // Selecting the same tab again stores the modified flag with the query and writes the new
        // name on the tab.
        SelectTab(m_currentTabId);
    }
}

void TfmBaseSQLEditor::LoadQueries(bool announce)
{
    // Loading into a copy leaves the present queries untouched if Load() throws or nothing was
    // saved. The copy also keeps the database and the other settings of the list.
    TEditorQueries loaded = Queries;
    loaded.FullMerge = false;
    loaded.Items.clear();
    if (loaded.Database || loaded.SameForAllDatabases)
        loaded.Load();
    if (announce && loaded.Items.isEmpty()) {
        return ShowInformationBox(FormatLocalizedText(
            "sNoSavedQueries", "There are no queries saved on the previous session for '%s' database.",
            loaded.Database ? *loaded.Database->Alias : QString()));
    }
    // The empty tab that stands in is worth neither storing nor merging.
    if (loaded.Items.isEmpty())
        loaded.AddQuery().MarkSaved();
    Queries = loaded;
    // The point belongs to a tab of the replaced list.
    ClearExecutionPoint();
    FillTabs(Queries.Items.first().Tab.Id);
}

void TfmBaseSQLEditor::SaveQueriesIfKept(bool force)
{
    if (!force && !SQLEditorOptions().SQLEditorKeepContents)
        return;
    StoreTabText(false);
    // The tabs are filled again however Save() ends, also by an exception.
    const auto followMerge = qScopeGuard([this] { FillTabs(); });
    Queries.Save();
}

} // namespace quillon
