#pragma once

// The text styles of the SQL editor.

#include "foundation/font.h"
#include "foundation/kinds.h"

namespace quillon {

/// How much of a style applies; each kind after ftCustomFont leaves more to the default style.
QUILLON_ENUM(TFormatType, ftDefault, ftCustomFont, ftFontAttr, ftColor, ftBackGround);
QUILLON_ENUM(TFormatFlag, ffBold, ffItalic, ffUnderline, ffStrikeOut, ffHidden, ffReadOnly);
QUILLON_ENUM(TVertAlignment, vaTop, vaCenter, vaBottom);
QUILLON_ENUM(TChangeCase, ccNone, ccUpper, ccLower, ccToggle, ccTitle);
QUILLON_ENUM(TBorderLineType, blNone, blSolid, blDash, blDot, blDashDot, blDashDotDot, blSolid2, blSolid3, blWavyLine,
             blDouble);

struct TSyntaxFormat : TSettingsGroup {
    Option<bool> Enabled{this, "Enabled", true};
    Option<TFormatType> FormatType{this, "FormatType", TFormatType::ftFontAttr};
    SubGroup<TFont> Font{this, "Font", TFont::Defaults("Monospace", 10)};
    Option<TColor> BgColor{this, "BgColor", clWindow};
    Option<TVertAlignment> VertAlignment{this, "VertAlignment", TVertAlignment::vaCenter};
    Option<TChangeCase> ChangeCase{this, "ChangeCase", TChangeCase::ccNone};
    Option<bool> Hidden{this, "Hidden", false};
    Option<bool> ReadOnly{this, "ReadOnly", false};
    /// Which of the font styles and flags this style decides.
    Option<EnumSet<TFormatFlag>> FormatFlags{this, "FormatFlags", EnumSet<TFormatFlag>::All()};
    Option<TBorderLineType> BorderTypeLeft{this, "BorderTypeLeft", TBorderLineType::blNone};
    Option<TBorderLineType> BorderTypeTop{this, "BorderTypeTop", TBorderLineType::blNone};
    Option<TBorderLineType> BorderTypeRight{this, "BorderTypeRight", TBorderLineType::blNone};
    Option<TBorderLineType> BorderTypeBottom{this, "BorderTypeBottom", TBorderLineType::blNone};
    Option<TColor> BorderColorLeft{this, "BorderColorLeft", clWindowText};
    Option<TColor> BorderColorTop{this, "BorderColorTop", clWindowText};
    Option<TColor> BorderColorRight{this, "BorderColorRight", clWindowText};
    Option<TColor> BorderColorBottom{this, "BorderColorBottom", clWindowText};
    Option<bool> MultiLineBorder{this, "MultiLineBorder", false};
};

struct TEditorColorAttribute : TSyntaxFormat {
    /// In the completion list, the code of an object kind.
    Option<int> Tag{this, "Tag", 0};
    /// The default style's colour applies in place of this one's.
    Option<bool> UseDefForeground{this, "UseDefForeground", true};
    Option<bool> UseDefBackground{this, "UseDefBackground", true};

    /// In the completion list, the caption of the kind; not stored.
    QString DisplayName;
};

/// The styles of the completion list, one for each kind.
class TEditorColorCollection : public Collection<TEditorColorAttribute> {
public:
    /// Null when the kind has no style.
    const TEditorColorAttribute* FindByKind(ObjectKind kind) const;
    /// Appends copies of the items whose tags this collection lacks.
    void AddMissingByTag(const TEditorColorCollection& other);
};

enum class TEditorColor {
    Default,
    String,
    Number,
    Keyword,
    Symbol,
    Comment,
    Link,
    HighlightedLink,
    TableAlias,
    DataType,
    Variable,
    Function,
    Wrong,
    Exception,
    MatchingBracket,
    CurrentLine,
    Selected,
    SearchMark,
    Breakpoint,
    DisabledBreakpoint,
    AvailableBreakpoint,
    DebugLine,
    Directive,
    Collation
};
inline constexpr int EditorColorCount = 24;

/// The element's name in the active language.
QString GetEditorColorName(TEditorColor element);

struct TEditorColors : TSettingsGroup {
    TEditorColors();

    TEditorColorAttribute& GetColorAttribute(TEditorColor element);
    const TEditorColorAttribute& GetColorAttribute(TEditorColor element) const;

    SubGroup<TEditorColorAttribute> DefaultAttri{this, "DefaultAttri"};
    SubGroup<TEditorColorAttribute> StringAttri{this, "StringAttri"};
    SubGroup<TEditorColorAttribute> NumberAttri{this, "NumberAttri"};
    SubGroup<TEditorColorAttribute> KeyAttri{this, "KeyAttri"};
    SubGroup<TEditorColorAttribute> SymbolAttri{this, "SymbolAttri"};
    SubGroup<TEditorColorAttribute> CommentAttri{this, "CommentAttri"};
    SubGroup<TEditorColorAttribute> LinkAttri{this, "LinkAttri"};
    SubGroup<TEditorColorAttribute> HotLinkAttri{this, "HotLinkAttri"};
    SubGroup<TEditorColorAttribute> TblAliasAttri{this, "TblAliasAttri"};
    SubGroup<TEditorColorAttribute> DataTypeAttri{this, "DataTypeAttri"};
    SubGroup<TEditorColorAttribute> VariableAttri{this, "VariableAttri"};
    SubGroup<TEditorColorAttribute> FunctionAttri{this, "FunctionAttri"};
    SubGroup<TEditorColorAttribute> WrongAttri{this, "WrongAttri"};
    SubGroup<TEditorColorAttribute> ExceptionAttri{this, "ExceptionAttri"};
    SubGroup<TEditorColorAttribute> BracketAttri{this, "BracketAttri"};
    SubGroup<TEditorColorAttribute> CurrentLineAttri{this, "CurrentLineAttri"};
    SubGroup<TEditorColorAttribute> SelectedAttri{this, "SelectedAttri"};
    SubGroup<TEditorColorAttribute> SearchMarkAttri{this, "SearchMarkAttri"};
    SubGroup<TEditorColorAttribute> BreakpointAttri{this, "BreakpointAttri"};
    SubGroup<TEditorColorAttribute> DisabledBreakpointAttri{this, "DisabledBreakpointAttri"};
    SubGroup<TEditorColorAttribute> AvailableBreakpointAttri{this, "AvailableBreakpointAttri"};
    SubGroup<TEditorColorAttribute> DebugAttri{this, "DebugAttri"};
    SubGroup<TEditorColorAttribute> DirectiveAttri{this, "DirectiveAttri"};
    SubGroup<TEditorColorAttribute> CollationAttri{this, "CollationAttri"};
};

} // namespace quillon
