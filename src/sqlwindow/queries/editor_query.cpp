/*
 * Decides whether a query counts as changed by comparing it with its last loaded or stored state,
 * which MarkSaved moves forward and LinkToFavorite sets for the name alone.
 */
#include "sqlwindow/queries/editor_query.h"

#include "foundation/text.h"
#include "server/explorer_object.h"
#include "settings/app_settings.h"

namespace quillon {

TOraSQLEditorOptions& SQLEditorOptions()
{
    return GetOraAppSettings().GetToolOptions().SQLEditor;
}

int TTabState::NextId()
{
    static int last = 0;
    return ++last;
}

bool TEditorQuery::IsTextChanged() const
{
    return !SameQueryText(Text, SavedText);
}

void TEditorQuery::MarkSaved()
{
    SavedName = Name;
    SavedText = Text;
    ForceModified = false;
}

void TEditorQuery::LinkToFavorite(const TExplorerObject& favorite)
{
    Name = SavedName = RegName = favorite.Name;
    Kind = favorite.Kind;
    FavoritePath = favorite.Owner;
}

bool SameQueryText(const QString& first, const QString& second)
{
    return first == second || SplitLines(TrimRight(first)) == SplitLines(TrimRight(second));
}

bool HasAccelerator(const QString& caption)
{
    // Doubled ampersands show a literal one, so they go first: "A && B" has no accelerator, "A &&
    // &B" has one.
    return QString(caption).remove("&&").contains(u'&');
}

} // namespace quillon
