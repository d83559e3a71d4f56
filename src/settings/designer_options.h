/*
 * Describes a diagram's grid, notation and display switches, with one drawing style per kind of
 * object. The styles are separate members, and GetStyle picks one by its TVDDElement value, so a
 * new kind needs an enumerator, a member and an entry in GetStyle's array, the first and last at
 * the same position.
 */
#pragma once

#include "foundation/font.h"

namespace quillon {

QUILLON_ENUM(TVDDNotation, mnIDEF1x, mnIE);
QUILLON_ENUM(TVDDElement, vdbdPage, vdbdRelation, vdbdTable, vdbdView, vdbdFunction, vdbdProcedure, vdbdSelected,
             vdbdField, vdbdPrimaryKey, vdbdForeignKey, vdbdAutoIncrement, vdbdNotNullField, vdbdUniqueField,
             vdbdComment);

/// How one kind of diagram object is drawn.
struct TVDDElementAttr : TSettingsGroup {
    SubGroup<TFont> Font{this, "Font", TFont::Defaults("Verdana", 10, {}, clBlack)};
    Option<TColor> BackgroundColor{this, "BackgroundColor", clWhite};
    Option<TColor> PenColor{this, "PenColor", clBlack};
};

/// What a new diagram of the database designer starts with.
class TBaseVDDOptions : public TSettingsGroup {
public:
    static constexpr int MaxGridSize = 200;

private:
    // Turns 250 into 200 and -5 into 0. It has to stand above the grid sizes, because a template
    // argument must be declared before its use.
    static int AsGridSize(int size) { return std::clamp(size, 0, MaxGridSize); }

public:
    // Gives a reference to the member itself, so changes through it change these options.
    TVDDElementAttr& GetStyle(TVDDElement type);
    const TVDDElementAttr& GetStyle(TVDDElement type) const;

    Option<bool> ShowGrid{this, "ShowGrid", true};
    Option<bool> SnapToGrid{this, "SnapToGrid", true};
    Option<int, AsGridSize> GridXSize{this, "GridXSize", 10};
    Option<int, AsGridSize> GridYSize{this, "GridYSize", 10};
    Option<TVDDNotation> Notation{this, "Notation", TVDDNotation::mnIDEF1x};
    Option<bool> DrawPKFirst{this, "DrawPKFirst", true};
    Option<bool> ShowEntIcons{this, "ShowEntIcons", true};
    Option<bool> ShowAttrIcons{this, "ShowAttrIcons", true};
    Option<bool> DrawFKNames{this, "DrawFKNames", false};
    Option<bool> ShowOnlyNames{this, "ShowOnlyNames", false};
    Option<bool> ShowAttrInfo{this, "ShowAttrInfo", true};
    Option<bool> DrawPageBounds{this, "DrawPageBounds", true};

    SubGroup<TVDDElementAttr> WorkspaceAttr{this, "WorkspaceAttr"};
    SubGroup<TVDDElementAttr> RelationAttr{this, "RelationAttr"};
    // Bold can be declared further down, since a member's initialiser sees the whole class.
    SubGroup<TVDDElementAttr> TableAttr{this, "TableAttr", Bold};
    SubGroup<TVDDElementAttr> ViewAttr{this, "ViewAttr", Bold};
    SubGroup<TVDDElementAttr> FunctionAttr{this, "FunctionAttr", Bold};
    SubGroup<TVDDElementAttr> ProcedureAttr{this, "ProcedureAttr", Bold};
    SubGroup<TVDDElementAttr> SelectedAttr{this, "SelectedAttr", PaleYellow};
    SubGroup<TVDDElementAttr> FieldAttr{this, "FieldAttr"};
    SubGroup<TVDDElementAttr> PrimaryAttr{this, "PrimaryAttr", Bold};
    SubGroup<TVDDElementAttr> ForeignAttr{this, "ForeignAttr"};
    SubGroup<TVDDElementAttr> AutoincrementAttr{this, "AutoincrementAttr"};
    SubGroup<TVDDElementAttr> NotNullAttr{this, "NotNullAttr"};
    SubGroup<TVDDElementAttr> UniqueAttr{this, "UniqueAttr", Bold};
    SubGroup<TVDDElementAttr> CommentAttr{this, "CommentAttr", PaleYellow};

private:
    // Replaces the whole set of font styles and leaves the font's name, size and colour alone.
    static void Bold(TVDDElementAttr& style) { style.Font.Style = TFontStyles{TFontStyle::fsBold}; }
    // Changes only the background, so the font and the pen keep the defaults of TVDDElementAttr.
    static void PaleYellow(TVDDElementAttr& style) { style.BackgroundColor = TColor(0xC0FFFF); }
};

} // namespace quillon
