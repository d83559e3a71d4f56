/*
 * Holds the default look of each text element of the editor in one table and applies it to a new
 * TEditorColors. The enumerator TEditorColor is the index into the table, whose rows point to the
 * member they describe, so names, defaults and access by element all use the same row. The
 * completion list's styles are a separate collection, searched by the object kind's code in Tag.
 */
#include "settings/editor/editor_colors.h"

#include "foundation/localized_text.h"

#include <array>

namespace quillon {
namespace {

using enum TFontStyle;

// The colours up to Violet serve as text colours and the pale ones as backgrounds. Red is also the
// background of a breakpoint and the line under a wrong symbol.
constexpr TColor Red = TColor::FromRgb(0xC0, 0x2B, 0x2B);
constexpr TColor Teal = TColor::FromRgb(0x0B, 0x7F, 0x86);
constexpr TColor Blue = TColor::FromRgb(0x1F, 0x5F, 0xC4);
constexpr TColor Grey = TColor::FromRgb(0x76, 0x80, 0x8A);
constexpr TColor Green = TColor::FromRgb(0x1E, 0x80, 0x40);
constexpr TColor Brown = TColor::FromRgb(0xA8, 0x5F, 0x00);
constexpr TColor Violet = TColor::FromRgb(0x8A, 0x45, 0xC0);
constexpr TColor PaleRed = TColor::FromRgb(0xFF, 0xD2, 0xD2);
constexpr TColor PaleGreen = TColor::FromRgb(0xC6, 0xEF, 0xC6);
constexpr TColor PaleBlue = TColor::FromRgb(0xEE, 0xF4, 0xFC);
constexpr TColor PaleYellow = TColor::FromRgb(0xFF, 0xEE, 0x8C);

/// clDefault stands for the colour of the default style.
struct TElement {
    // A pointer to member, so that one constant table serves every TEditorColors object.
    SubGroup<TEditorColorAttribute> TEditorColors::*Attribute;
    const char* Identifier;
    const char* Name;
    TColor Foreground;
    TColor Background;
    TFontStyles Style;
};

// The rows must stand in the order of TEditorColor, and there must be EditorColorCount of them. A
// missing row would still compile, but leave a null member pointer that the constructor then
// follows.
constexpr std::array<TElement, EditorColorCount> Elements{{
    {&TEditorColors::DefaultAttri, "sDefault", "Default", clWindowText, clWindow, {}},
    {&TEditorColors::StringAttri, "sString", "String", Red, clDefault, {}},
    {&TEditorColors::NumberAttri, "sNumber", "Number", Teal, clDefault, {}},
    {&TEditorColors::KeyAttri, "sSQLKeyword", "SQL keyword", Blue, clDefault, {fsBold}},
    {&TEditorColors::SymbolAttri, "sSymbol", "Symbol", clDefault, clDefault, {}},
    {&TEditorColors::CommentAttri, "sComment", "Comment", Grey, clDefault, {fsItalic}},
    {&TEditorColors::LinkAttri, "sIdentifierLink", "Identifier link", Green, clDefault, {}},
    {&TEditorColors::HotLinkAttri, "sHighlightedLink", "Highlighted link", Blue, clDefault, {fsUnderline}},
    {&TEditorColors::TblAliasAttri, "sTableAlias", "Table alias", Brown, clDefault, {}},
    {&TEditorColors::DataTypeAttri, "sSQLDatatype", "SQL datatype", Teal, clDefault, {}},
    {&TEditorColors::VariableAttri, "sSQLVariable", "SQL variable", Brown, clDefault, {fsItalic}},
    {&TEditorColors::FunctionAttri, "sSQLFunction", "SQL function", Violet, clDefault, {}},
    {&TEditorColors::WrongAttri, "sWrongSymbol", "Wrong symbol", clDefault, clDefault, {}},
    {&TEditorColors::ExceptionAttri, "sException", "Exception", clBlack, PaleRed, {}},
    {&TEditorColors::BracketAttri, "sParenthesisMatching", "Parenthesis matching", clBlack, PaleGreen, {fsBold}},
    {&TEditorColors::CurrentLineAttri, "sCurrentLine", "Current line", clDefault, PaleBlue, {}},
    {&TEditorColors::SelectedAttri, "sSelectedText", "Selected text", clHighlightText, clHighlight, {}},
    {&TEditorColors::SearchMarkAttri, "sSearchMark", "Search mark", clBlack, PaleYellow, {}},
    {&TEditorColors::BreakpointAttri, "sBreakpoint", "Breakpoint", clWhite, Red, {}},
    {&TEditorColors::DisabledBreakpointAttri, "sDisabledBreakpoint", "Disabled breakpoint", clBlack, clSilver, {}},
    {&TEditorColors::AvailableBreakpointAttri,
     "sAvailableBreakpoint",
     "Available breakpoint",
     clDefault,
     clDefault,
     {}},
    {&TEditorColors::DebugAttri, "sDebugLine", "Debug line", clBlack, PaleGreen, {}},
    {&TEditorColors::DirectiveAttri, "sConditionalDirective", "Conditional directive", Violet, clDefault, {fsItalic}},
    {&TEditorColors::CollationAttri, "sCollation", "Collation", Teal, clDefault, {fsItalic}},
}};

const TElement& ElementOf(TEditorColor element)
{
    // A value outside the table makes at() throw instead of reading past the end.
    return Elements.at(static_cast<std::size_t>(element));
}

} // namespace

const TEditorColorAttribute* TEditorColorCollection::FindByKind(ObjectKind kind) const
{
    // A table's field has no style of its own and shares that of Field.
    const int tag = KindCode(kind == ObjectKind::TableField ? ObjectKind::Field : kind);
    // When no tag matches, the index is negative, and GetItem answers an index outside the list
    // with null.
    return GetItem(FindIndex([tag](const TEditorColorAttribute& item) { return item.Tag == tag; }));
}

// Items already here win over those of the other collection. Added items count at once: with tags
// 1 and 2 here and 2, 3 and 3 there, a single 3 is added.
void TEditorColorCollection::AddMissingByTag(const TEditorColorCollection& other)
{
    for (const TEditorColorAttribute& candidate : other) {
        if (FindIndex([&](const TEditorColorAttribute& item) { return *item.Tag == *candidate.Tag; }) < 0)
            Add(candidate);
    }
}

QString GetEditorColorName(TEditorColor element)
{
    // The identifier and the English name go to the lookup together, at each call, so the result
    // isn't kept from an earlier language.
    return GetLocalizedText(ElementOf(element).Identifier, ElementOf(element).Name);
}

// Applies the table to the members, then sets the few values that have no column in it, and last
// records the result as the defaults.
TEditorColors::TEditorColors()
{
    for (const TElement& element : Elements) {
        TEditorColorAttribute& attribute = this->*element.Attribute;
        // clDefault is turned into a flag here and never stored as a colour. For strings this
        // gives a red foreground of their own and the default background.
        attribute.UseDefForeground = element.Foreground == clDefault;
        attribute.UseDefBackground = element.Background == clDefault;
        // With the flag set, the font colour stays as TSyntaxFormat declares it.
        if (!attribute.UseDefForeground)
            attribute.Font.Color = element.Foreground;
        if (!attribute.UseDefBackground)
            attribute.BgColor = element.Background;
        // Set for every row, so an empty set in the table means plain text.
        attribute.Font.Style = element.Style;
    }
    // The current line has only a background to give, so the text on it can keep its other styles.
    CurrentLineAttri.FormatType = TFormatType::ftBackGround;
    // The table gives wrong symbols neither colours nor a font style, so this line is what marks
    // them.
    WrongAttri.BorderTypeBottom = TBorderLineType::blWavyLine;
    WrongAttri.BorderColorBottom = Red;
    // Must stay last, so that the values set above are included.
    KeepAsDefaults();
}

TEditorColorAttribute& TEditorColors::GetColorAttribute(TEditorColor element)
{
    // Applies the row's member pointer to this object. The reference is to the member itself and
    // lasts as long as the object.
    return this->*ElementOf(element).Attribute;
}

const TEditorColorAttribute& TEditorColors::GetColorAttribute(TEditorColor element) const
{
    return this->*ElementOf(element).Attribute;
}

} // namespace quillon
