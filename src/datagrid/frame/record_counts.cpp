/*
 * Turns the record counts into the status text and finds where the last page starts.
 */
#include "datagrid/frame/record_counts.h"

#include "foundation/localized_text.h"

namespace quillon {

QString TRecordCounts::Text() const
{
    const QString fetched = FormatLocalizedText("sRecordsFetched", "Fetched: %d", FetchedCount);
    return TotalCount > 0 || (TotalCount == 0 && FetchedCount == 0) ? fetched + u'/' + QString::number(TotalCount)
                                                                    : fetched;
}

int TRecordCounts::LastPageOffset() const
{
    // For 100 records by 25 this is 99 / 25 * 25 = 75; without the subtraction it would be 100, an
    // empty page.
    return TotalCount > 0 && LimitCount > 0 ? (TotalCount - 1) / LimitCount * LimitCount : 0;
}

} // namespace quillon
