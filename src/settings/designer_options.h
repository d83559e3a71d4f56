#pragma once

#include "foundation/font.h"

namespace quillon {

QUILLON_ENUM(TvdModelNotation, mnIDEF1x, mnIE);
QUILLON_ENUM(TvDBDObjectType, vdbdPage, vdbdRelation, vdbdTable, vdbdView, vdbdFunction, vdbdProcedure, vdbdSelected,
             vdbdField, vdbdPrimaryKey, vdbdForeignKey, vdbdAutoIncrement, vdbdNotNullField, vdbdUniqueField,
             vdbdComment);

/// How one kind of diagram object is drawn.
struct TvDBDObjectAttr : TSettingsGroup {
    SubGroup<TFont> Font{this, "Font", TFont::Defaults("Verdana", 10, {}, clBlack)};
    Option<TColor> BackgroundColor{this, "BackgroundColor", clWhite};
    Option<TColor> PenColor{this, "PenColor", clBlack};
};

/// What a new diagram of the database designer starts with.
class TBaseVDDOptions : public TSettingsGroup {
public:
    static constexpr int MaxGridSize = 200;

    TvDBDObjectAttr& GetStyle(TvDBDObjectType type);
    const TvDBDObjectAttr& GetStyle(TvDBDObjectType type) const;

    Option<bool> ShowGrid{this, "ShowGrid", true};
    Option<bool> SnapToGrid{this, "SnapToGrid", true};
    Option<int> GridXSize{this, "GridXSize", 10, AsGridSize};
    Option<int> GridYSize{this, "GridYSize", 10, AsGridSize};
    Option<TvdModelNotation> Notation{this, "Notation", TvdModelNotation::mnIDEF1x};
    Option<bool> DrawPKFirst{this, "DrawPKFirst", true};
    Option<bool> ShowEntIcons{this, "ShowEntIcons", true};
    Option<bool> ShowAttrIcons{this, "ShowAttrIcons", true};
    Option<bool> DrawFKNames{this, "DrawFKNames", false};
    Option<bool> ShowOnlyNames{this, "ShowOnlyNames", false};
    Option<bool> ShowAttrInfo{this, "ShowAttrInfo", true};
    Option<bool> DrawPageBounds{this, "DrawPageBounds", true};

    SubGroup<TvDBDObjectAttr> WorkspaceAttr{this, "WorkspaceAttr"};
    SubGroup<TvDBDObjectAttr> RelationAttr{this, "RelationAttr"};
    SubGroup<TvDBDObjectAttr> TableAttr{this, "TableAttr", Bold};
    SubGroup<TvDBDObjectAttr> ViewAttr{this, "ViewAttr", Bold};
    SubGroup<TvDBDObjectAttr> FunctionAttr{this, "FunctionAttr", Bold};
    SubGroup<TvDBDObjectAttr> ProcedureAttr{this, "ProcedureAttr", Bold};
    SubGroup<TvDBDObjectAttr> SelectedAttr{this, "SelectedAttr", PaleYellow};
    SubGroup<TvDBDObjectAttr> FieldAttr{this, "FieldAttr"};
    SubGroup<TvDBDObjectAttr> PrimaryAttr{this, "PrimaryAttr", Bold};
    SubGroup<TvDBDObjectAttr> ForeignAttr{this, "ForeignAttr"};
    SubGroup<TvDBDObjectAttr> AutoincrementAttr{this, "AutoincrementAttr"};
    SubGroup<TvDBDObjectAttr> NotNullAttr{this, "NotNullAttr"};
    SubGroup<TvDBDObjectAttr> UniqueAttr{this, "UniqueAttr", Bold};
    SubGroup<TvDBDObjectAttr> CommentAttr{this, "CommentAttr", PaleYellow};

private:
    static int AsGridSize(int size) { return std::clamp(size, 0, MaxGridSize); }
    static void Bold(TvDBDObjectAttr& style) { style.Font.Style = TFontStyles{TFontStyle::fsBold}; }
    static void PaleYellow(TvDBDObjectAttr& style) { style.BackgroundColor = TColor(0xC0FFFF); }
};

} // namespace quillon
