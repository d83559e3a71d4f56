#pragma once

// A view that is being designed, as a plain value: the new-view dialog fills one from its form, and the functions here
// make the new view and its script from it, without a widget.

#include "metadata/views/view.h"

namespace quillon {

struct TNewViewDraft {
    /// As the server stores it.
    QString Name;
    QString Schema;
    /// The names of the columns, "A, B"; empty for those of the query.
    QString Columns;
    /// The query that follows AS.
    QString Query;
    bool Force = false;
    bool WithCheckOption = false;
    bool ReadOnly = false;
};

/// A new item of the collection, made from the draft through the item's setters; the caller frees it unless it keeps
/// it.
TOraView& MakeNewView(const TNewViewDraft& draft, TOraViews& views);
/// The script that creates the view of the draft. The item that it is made from leaves the collection again.
QString NewViewScript(const TNewViewDraft& draft, TOraViews& views);

} // namespace quillon
