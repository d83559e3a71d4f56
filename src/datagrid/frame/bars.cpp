/*
 * Sets up the data bar with its navigator and find box, and the limit bar that pages through a
 * table. The paging actions and the limit editor all end in OpenPage, which stores the new offset
 * and limit in frame.Counts and reopens the data. The enabling conditions read the same Counts, so
 * what the buttons allow follows from the page last opened and the total known so far.
 */
#include "datagrid/frame/parts.h"

#include "platform/registry.h"
#include "server/server.h"

namespace quillon {
namespace {

// A failed read leaves 0, which counts as too narrow: 9 gives 50, while 10 is kept.
int FindBoxWidth()
{
    constexpr int LeastWidth = 10, UsualWidth = 50;
    int stored = 0;
    IgnoringErrors(
        [&] { stored = TRegistryKey(Server().GetBarsRegistryKey()).SubKey("Data").ReadInteger("FindPanelWidth"); });
    return stored >= LeastWidth ? stored : UsualWidth;
}

void OpenPage(TBaseDataFrame& frame, int offset, int count)
{
    // Pending edits are posted first, while the rows they belong to are still open.
    frame.PostChanges();
    // Going back from offset 50 with a limit of 100 asks for -50, which becomes the first page.
    frame.Counts.LimitOffset = std::max(offset, 0);
    frame.Counts.LimitCount = count;
    frame.OpenData(false);
}

void ApplyRecordLimitFromEdit(TBaseDataFrame& frame)
{
    // Works on a copy, so an early return leaves Counts untouched and LastPageOffset below already
    // uses the new limit.
    TRecordCounts page = frame.Counts;
    page.LimitCount = static_cast<int>(frame.RecordLimitEdit->Value());
    if (page.LimitCount == frame.Counts.LimitCount || frame.IsBusy() || !frame.GetRootLevel())
        return;
    // With 250 rows in total and an offset of 200, a new limit of 100 gives 150 < 200, so the page
    // moves to the last page offset. An unknown total leaves the offset alone.
    if (page.TotalCount > 0 && page.TotalCount - page.LimitCount < page.LimitOffset)
        page.LimitOffset = page.LastPageOffset();
    OpenPage(frame, page.LimitOffset, page.LimitCount);
    frame.dgData->setFocus();
}

void InstallPaging(TBaseDataFrame& frame)
{
    // A reference to the frame's own counts, so each handler sees the values current when it runs,
    // not those at installation.
    const TRecordCounts& counts = frame.Counts;
    const auto open = [&](int offset) { OpenPage(frame, offset, counts.LimitCount); };
    frame.WhenExecuted(frame.aLimitFirst, [=] { open(0); });
    frame.WhenExecuted(frame.aLimitPrev, [&, open] { open(counts.LimitOffset - counts.LimitCount); });
    frame.WhenExecuted(frame.aLimitNext, [&, open] { open(counts.LimitOffset + counts.LimitCount); });
    // A negative total means that the rows have not been counted, so no last offset can be
    // computed yet; OpenData is then called with true instead of an offset being set.
    frame.WhenExecuted(frame.aLimitLast,
                       [&, open] { counts.TotalCount < 0 ? frame.OpenData(true) : open(counts.LastPageOffset()); });
    frame.When(frame.RecordLimitEdit, &TSpinEdit::editingFinished, [&] { ApplyRecordLimitFromEdit(frame); });

    const auto canPage = [&] { return !frame.IsBusy() && frame.IsPaged(); };
    frame.EnableWhen({frame.aLimitFirst, frame.aLimitPrev},
                     [&, canPage] { return canPage() && counts.LimitOffset > 0; });
    frame.EnableWhen(frame.aLimitNext, [&, canPage] { return canPage() && counts.HasNextPage(); });
    // Disabled during a count as well, since this action may itself depend on the total.
    frame.EnableWhen(frame.aLimitLast,
                     [&, canPage] { return canPage() && counts.HasNextPage() && !frame.IsCounting(); });
}

} // namespace

void InstallBars(TBaseDataFrame& frame)
{
    auto* laFind = MakeControl<QLabel>(&frame, "laFind", GetLocalizedText("sFind", "Find:"));
    laFind->setMargin(4);
    frame.FindEdit->setFixedWidth(FindBoxWidth());
    frame.DataBar->SetCaption(GetLocalizedText("sDataBar", "Data"));
    frame.DataBar->Links().Add({frame.Navigator, NewGroup, laFind, frame.FindEdit});
    frame.Navigator->layout()->setContentsMargins({});

    // The lower bound of 1 keeps the editor from asking for a page without rows.
    frame.RecordLimitEdit->SetRange(1, std::numeric_limits<int>::max());
    frame.RecordLimitEdit->Increment = 100;
    frame.RecordLimitEdit->setToolTip(GetLocalizedText("sLimitCount", "Record Limit"));
    frame.LimitBar->SetCaption(GetLocalizedText("sLimitBar", "Limit"));
    frame.LimitBar->setIconSize(frame.Navigator->iconSize());
    frame.LimitBar->Links().Add(
        {frame.aLimitFirst, frame.aLimitPrev, frame.RecordLimitEdit, frame.aLimitNext, frame.aLimitLast});
    InstallPaging(frame);

    frame.EnableWhen(frame.dcData, [&frame] { return !frame.IsBusy(); });
    frame.ShowWhen(frame.dcData, [&frame] { return frame.Pages->ActivePage() != frame.tsPrint; });
    frame.ShowWhen(frame.LimitBar, [&frame] { return frame.Counts.LimitEnabled; });
}

} // namespace quillon
