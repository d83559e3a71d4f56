/*
 * Holds the behaviour behind the editor options: the tab width, the styles of the completion list,
 * the fallback between the two character set names, and the resets. The completion styles are
 * identified by the object kind in their Tag, from which their captions are derived. Filling the
 * list therefore sets the tags first and the captions afterwards.
 */
#include "settings/editor/editor_properties.h"

#include "foundation/localized_text.h"

namespace quillon {
namespace {

QString CaptionOfKind(ObjectKind kind)
{
    if (kind == ObjectKind::SqlKeyword)
        return GetLocalizedText("sSQLKeyWords", "SQL keywords");
    if (kind == ObjectKind::SqlFunction)
        return GetLocalizedText("sSQLFunctions", "SQL functions");
    return GetKindCaption(kind);
}

} // namespace

int TEditorGeneral::TabWidth() const
{
    // toInt gives 0 for a text that is no number, so "abc", "0" and "-2" all end up as 4, while
    // "8" gives 8.
    const int width = TabStops->toInt();
    return width > 0 ? width : 4;
}

QList<CollectionKind> GetCompletionKinds()
{
    using enum CollectionKind;
    return {Tables,
            Indexes,
            Fields,
            Users,
            Procedures,
            Functions,
            Views,
            Roles,
            Operators,
            Sequences,
            Triggers,
            Schemas,
            Tablespaces,
            Libraries,
            Synonyms,
            DatabaseTriggers,
            Packages,
            PackageBodies,
            Clusters,
            MaterializedViews,
            MaterializedViewLogs,
            DatabaseLinks,
            ObjectTypes,
            ObjectTypeBodies,
            ArrayTypes,
            Directories,
            JavaSources,
            JavaClasses,
            JavaResources,
            IndexTypes,
            Dimensions,
            Contexts,
            Profiles,
            RollbackSegments,
            RedoLogGroups,
            ConsumerGroups,
            ResourcePlans};
}

void TEditorQuickCode::FillQuickCodeAttributes()
{
    // Without this, a second call, such as the one from Init after the constructor's, would append
    // another set of styles.
    AttrCollection.Clear();
    for (const CollectionKind kind : GetCompletionKinds())
        AttrCollection.Add().Tag = KindCode(CollectionKindToObjectKind(kind));
    for (const ObjectKind kind : {ObjectKind::SqlKeyword, ObjectKind::SqlFunction})
        AttrCollection.Add().Tag = KindCode(kind);
    RefreshCaptions();
}

void TEditorQuickCode::RefreshCaptions()
{
    // Works from the tags alone, so it can be repeated after a change of language without touching
    // colours or fonts.
    for (TEditorColorAttribute& attribute : AttrCollection)
        attribute.DisplayName = CaptionOfKind(static_cast<ObjectKind>(*attribute.Tag));
}

void TEditorQuickCode::Init()
{
    TSettingsGroup::Init();
    FillQuickCodeAttributes();
}

QString TEditorProperties::GetLastOpenFileCharsetName() const
{
    // The result is empty when neither name is stored.
    return LastOpenFileCharsetName->isEmpty() ? LastSaveFileCharsetName : LastOpenFileCharsetName;
}

QString TEditorProperties::GetLastSaveFileCharsetName() const
{
    // The open dialog's entries that name no character set, such as "- Autodetect character set -", start like this.
    const bool usable = !LastOpenFileCharsetName->startsWith(u"- ");
    return LastSaveFileCharsetName->isEmpty() && usable ? LastOpenFileCharsetName : LastSaveFileCharsetName;
}

void TEditorProperties::ResetQuickCodeAttribute(TEditorColorAttribute* attribute)
{
    if (attribute) {
        // Assigning through the base type copies the format alone and leaves what
        // TEditorColorAttribute adds to it, so a style keeps its identity.
        static_cast<TSyntaxFormat&>(*attribute) = Colors.DefaultAttri;
        return;
    }
    // The recursion goes one level deep, as the address of an item is never null.
    for (TEditorColorAttribute& item : QuickCode.AttrCollection)
        ResetQuickCodeAttribute(&item);
}

void TEditorProperties::Init()
{
    // Read before the base class resets the options and written back afterwards; the order is what
    // preserves it.
    const bool migrated = Ver4BeenRun;
    TSettingsGroup::Init();
    Ver4BeenRun = migrated;
}

} // namespace quillon
