#include "metadata/views/view_draft.h"

namespace quillon {

TOraView& MakeNewView(const TNewViewDraft& draft, TOraViews& views)
{
    TOraView& view = views.AddNewItem(draft.Name, draft.Schema.trimmed());
    view.GetFields().LoadFromColumnList(draft.Columns.trimmed());
    TOraViewProperties& properties = view.GetProperties();
    properties.QueryText = draft.Query;
    properties.WithCheckOption = draft.WithCheckOption;
    properties.Force = draft.Force;
    properties.ReadOnly = draft.ReadOnly;
    properties.OrReplace = false;
    return view;
}

QString NewViewScript(const TNewViewDraft& draft, TOraViews& views)
{
    const TemporaryItem view(MakeNewView(draft, views));
    return view->BuildAlterDDL();
}

} // namespace quillon
