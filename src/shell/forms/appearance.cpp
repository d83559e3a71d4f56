/*
 * Walks down the widgets of a window and gives them the look of the appearance scheme, while the
 * font is set on the window alone. A tag flag stops the walk at a control. Without an active
 * scheme the walk still runs, for the frames' own step and the row count of combo boxes.
 */
#include "shell/forms/appearance.h"

#include "controls/forms/base_form.h"
#include "controls/forms/frame.h"
#include "settings/app_settings.h"
#include "shell/forms/scheme_style.h"

#include <QComboBox>

namespace quillon {
namespace {

constexpr char TagProperty[] = "Tag";
constexpr int FewestDropDownRows = 14;

bool HasTagFlag(const QObject* component, int flagTag)
{
    // The thousands are compared bit by bit: tag 3005 gives 3, which shares a bit with the 2 of
    // flag 2000; tag 1005 gives 1, which does not.
    return (ComponentTag(component) / 1000 & flagTag / 1000) != 0;
}

} // namespace

void SetComponentTag(QObject* component, int tag)
{
    component->setProperty(TagProperty, tag);
}

int ComponentTag(const QObject* component)
{
    return component->property(TagProperty).toInt();
}

void ApplySystemFont(QWidget& owner)
{
    // The controls take it from their window, unless they were given a font of their own.
    if (const QFont font = GetOraAppSettings().GetFonts().SysFont(); font != owner.font())
        owner.setFont(font);
}

void ApplyAppearanceOptions(QWidget* component, const TAppearanceScheme* scheme)
{
    if (!component || HasTagFlag(component, KeepsOwnAppearanceTag))
        return;
    if (scheme)
        ApplySchemeToControl(*component, *scheme);
    // A combo box ends the walk, so its inner widgets are not visited. A row count above 14 stays.
    if (auto* frame = dynamic_cast<TLocalizedFrame*>(component))
        frame->ApplyAppearance();
    else if (auto* combo = qobject_cast<QComboBox*>(component))
        return combo->setMaxVisibleItems(std::max(combo->maxVisibleItems(), FewestDropDownRows));
    // Direct children, since a deep search would go past a control whose flag shields what it
    // holds.
    for (QWidget* child : component->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ApplyAppearanceOptions(child, scheme);
}

void ApplyAppearanceToComponent(QWidget* component)
{
    const TAppearanceScheme* scheme = GetOraAppSettings().GetAppearanceOptions().GetActiveScheme();
    if (scheme)
        ApplyMenuAnimations(*scheme);
    ApplyAppearanceOptions(component, scheme);
}

void ApplyFormLook(QWidget& form)
{
    ApplySystemFont(form);
    ApplyAppearanceToComponent(&form);
}

} // namespace quillon
