/*
 * Handles the keys, navigator buttons and sort requests of the grid, and keeps the frame's record
 * counts in step with posts and deletes. InstallRecordEditing hangs the handlers on the grid's
 * context; HookDataSetEvents is called for each data set and takes the counts before a change to
 * correct them after it. Deleting by key or button runs through DeleteSelection, which asks first
 * and works on bookmarks.
 */
#include "datagrid/frame/parts.h"

#include "settings/app_settings.h"

#include <QKeyEvent>

namespace quillon {
namespace {

bool ConfirmDelete(qsizetype count)
{
    Option<bool>& confirm = GetOraAppSettings().GetConfirmations().DeletingRecords;
    if (!confirm)
        return true;
    const QString question =
        count > 1
            ? FormatLocalizedText("sDeleteRecords", "Do you really want to delete all selected records (%d)?", count)
            : GetLocalizedText("sDeleteRecordQuery", "Delete record?");
    bool neverAgain = false;
    if (ShowMessageBoxWithCheckBox(question, MessageType::Confirmation, YesNoButtons, {}, neverAgain,
                                   GetLocalizedText("sDeleteWoQuestions", "Delete without confirmation"))
        != ModalResult::Yes)
        return false;
    // Reached only after Yes, so a ticked box has no effect when the deletion is refused. The
    // assignment goes through the reference into the settings.
    confirm = !neverAgain;
    return true;
}

void DeleteSelection(TBaseDataFrame& frame, TGridLevel& level)
{
    // Bookmarks are used because row numbers shift: once row 2 is deleted, the former row 3 is row
    // 2.
    const QList<TBookmark> records = SelectedRecords(frame, level);
    // The data is tested after the question, during which it may have been closed.
    if (records.isEmpty() || !ConfirmDelete(records.size()) || !level.Data())
        return;
    TDataSet& data = *level.Data();
    const TBusyCursor busy(true);
    const TControlsLock lock(data);
    // Gives up an edit or a new record. That disposes of the record without a bookmark, which the
    // loop then skips.
    data.Cancel();
    for (const TBookmark record : records) {
        if (record != NoBookmark && data.GotoBookmark(record))
            data.Delete();
    }
}

bool HandleKey(TBaseDataFrame& frame, TGridLevel& level, const QKeyEvent& key)
{
    // Qt marks keys of the numeric pad with a modifier; without it, they count like the others in
    // the comparisons below.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (key.key() == Qt::Key_Delete && (control || !modifiers) && level.CanEdit()) {
        DeleteSelection(frame, level);
        return true;
    }
    if (control && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && frame.HasPendingChanges()) {
        frame.PostChanges();
        return true;
    }
    if (control && key.key() == Qt::Key_C) {
        frame.aCopy->Execute();
        return true;
    }
    return false;
}

bool HandleButton(TBaseDataFrame& frame, TGridLevel& level, NavigatorButton button)
{
    // Refresh on the top level reopens the frame's data, on a detail it refreshes all data sets.
    if (button == NavigatorButton::Delete)
        DeleteSelection(frame, level);
    else if (button == NavigatorButton::Refresh && level.IsTopLevel())
        frame.ReopenData();
    else if (button == NavigatorButton::Refresh)
        frame.RefreshAllDataSets();
    else
        return false;
    return true;
}

} // namespace

// The grid's selection counts only while the grid page is active and the focused view shows this
// very level. Otherwise the current row stands in, or nothing when the data is empty; the level
// must have data then.
QList<int> SelectedRows(TBaseDataFrame& frame, TGridLevel& level)
{
    const TGridView* view = frame.dgData->FocusedView();
    if (frame.Pages->ActivePage() == frame.tsGrid && view && &view->Level() == &level)
        return view->SelectedRows();
    return level.Data()->IsEmpty() ? QList<int>() : QList<int>{level.Data()->Row()};
}

QList<TBookmark> SelectedRecords(TBaseDataFrame& frame, TGridLevel& level)
{
    QList<TBookmark> records;
    for (const int row : SelectedRows(frame, level))
        records += level.Data()->BookmarkAt(row);
    return records;
}

// True lets the sorting go ahead at once. On the top level the answer is false even after Yes,
// because the callback sets the sorting itself when the rows have arrived. It does nothing if the
// level is gone or the fetch ended early.
bool FetchAllToSort(TBaseDataFrame& frame, TGridLevel& level, const QList<TSortKey>& sorting)
{
    if (ShowMessageBox(GetLocalizedText("sSortFetchAll", "Sorting needs all rows. Fetch the remaining rows now?"),
                       MessageType::Confirmation, YesNoButtons)
        != ModalResult::Yes)
        return false;
    if (!level.IsTopLevel())
        return true;
    frame.FetchAllThen([level = QPointer(&level), sorting] {
        if (level && level->Data() && level->Data()->AllFetched())
            level->SetSorting(sorting);
    });
    return false;
}

void InstallRecordEditing(TBaseDataFrame& frame)
{
    // std::ref is needed since bind_front would otherwise store a copy of the frame.
    frame.dgData->Context().OnKey = std::bind_front(HandleKey, std::ref(frame));
    frame.dgData->Context().OnNavigatorButton = std::bind_front(HandleButton, std::ref(frame));
    frame.dgData->Context().OnSortNeedsAllRows = std::bind_front(FetchAllToSort, std::ref(frame));
}

void HookDataSetEvents(TBaseDataFrame& frame, TDataSet& dataSet)
{
    struct TCountsBefore {
        TRecordCounts Counts;
        bool Inserting = false;
    };
    // The counts may follow the rows before the After... event comes, so they are taken beforehand.
    const auto before = std::make_shared<TCountsBefore>();
    const auto remember = [&frame, before](TDataSet& data) {
        *before = {frame.Counts, data.State() == DataSetState::Insert};
    };
    const auto changed = [&frame, before](const TDataSet& data, int rows) {
        frame.ChangesPosted = true;
        // A detail's changes are noted as posted, but the counts describe the frame's own data
        // set.
        if (&data != &frame.GetDataSet())
            return;
        // Reckoned from the remembered counts, so rows the data set has already counted are not
        // added twice. From 25 of 120, an insert gives 26 of 121 and a delete 24 of 119; an
        // unknown total stays unknown.
        frame.Counts.FetchedCount = std::max(before->Counts.FetchedCount + rows, 0);
        if (before->Counts.TotalCount >= 0)
            frame.Counts.TotalCount = std::max(before->Counts.TotalCount + rows, 0);
        frame.UpdateAllStatusPanels();
    };
    dataSet.AfterInsert.Subscribe(&frame, [&frame](const TDataSet& data) {
        if (&data == &frame.GetDataSet())
            frame.ChangesPosted = true;
    });
    dataSet.BeforePost.Subscribe(&frame, remember);
    dataSet.BeforeDelete.Subscribe(&frame, remember);
    // Whether a record was new is known from BeforePost, as the post ends the insert state.
    // Posting an edited record changes no count.
    dataSet.AfterPost.Subscribe(&frame, [=](TDataSet& data) { changed(data, before->Inserting ? 1 : 0); });
    dataSet.AfterDelete.Subscribe(&frame, [=](TDataSet& data) { changed(data, -1); });
}

} // namespace quillon
