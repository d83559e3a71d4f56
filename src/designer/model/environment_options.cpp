/*
 * Copies the grid, notation, drawing switches and styles between the environment's settings and a
 * diagram's options, one by one and in either direction. The two functions mirror each other, so a
 * setting added to one needs its counterpart in the other to survive the way there and back.
 */
#include "designer/model/environment_options.h"

#include "designer/model/designer_options.h"
#include "settings/designer_options.h"

namespace quillon {

void AssignFromEnvironment(TvDBDModelOptions& target, const TBaseVDDOptions& source)
{
    target.SetDrawGrid(source.ShowGrid);
    target.SetSnapToGrid(source.SnapToGrid);
    target.SetGridXSize(source.GridXSize);
    target.SetGridYSize(source.GridYSize);
    // The two sides have separate notation types, so the value is translated and not cast;
    // whatever is not mnIE becomes mnIDEF1x.
    target.SetNotation(*source.Notation == TVDDNotation::mnIE ? mnIE : mnIDEF1x);
    target.SetDrawPKFirst(source.DrawPKFirst);
    target.SetShowEntIcons(source.ShowEntIcons);
    target.SetShowAttrIcons(source.ShowAttrIcons);
    target.SetDrawFKNames(source.DrawFKNames);
    target.SetShowOnlyNames(source.ShowOnlyNames);
    target.SetShowAttrInfo(source.ShowAttrInfo);
    target.SetDrawPageBounds(source.DrawPageBounds);
    // Both lists of styles follow the same fourteen kinds in the same order.
    for (int kind = vdbdPage; kind <= vdbdComment; ++kind) {
        // The casts go by number alone: a kind inserted into only one of the lists would give the
        // kinds after it the style of a neighbour.
        const TVDDElementAttr& style = source.GetStyle(TVDDElement(kind));
        TvDBDObjectAttr& into = target.Style(TvDBDObjectType(kind));
        // The set of font styles travels as its bits in one byte; AssignToEnvironment turns them
        // back with FromBits.
        into.SetFont({*style.Font.Name, *style.Font.Size, *style.Font.Color, quint8(style.Font.Style->Bits())});
        into.SetBackgroundColor(style.BackgroundColor);
        into.SetPenColor(style.PenColor);
    }
}

void AssignToEnvironment(TBaseVDDOptions& target, const TvDBDModelOptions& source)
{
    target.ShowGrid = source.DrawGrid();
    target.SnapToGrid = source.SnapToGrid();
    target.GridXSize = source.GridXSize();
    target.GridYSize = source.GridYSize();
    target.Notation = source.Notation() == mnIE ? TVDDNotation::mnIE : TVDDNotation::mnIDEF1x;
    target.DrawPKFirst = source.DrawPKFirst();
    target.ShowEntIcons = source.ShowEntIcons();
    target.ShowAttrIcons = source.ShowAttrIcons();
    target.DrawFKNames = source.DrawFKNames();
    target.ShowOnlyNames = source.ShowOnlyNames();
    target.ShowAttrInfo = source.ShowAttrInfo();
    target.DrawPageBounds = source.DrawPageBounds();
    for (int kind = vdbdPage; kind <= vdbdComment; ++kind) {
        const TvDBDObjectAttr& style = source.Style(TvDBDObjectType(kind));
        // A reference into the target, so the assignments below change its style in place.
        TVDDElementAttr& into = target.GetStyle(TVDDElement(kind));
        into.Font.Name = style.Font().Name;
        into.Font.Size = style.Font().Size;
        into.Font.Color = style.Font().Color;
        into.Font.Style = TFontStyles::FromBits(style.Font().Style);
        into.BackgroundColor = style.BackgroundColor();
        into.PenColor = style.PenColor();
    }
}

} // namespace quillon
