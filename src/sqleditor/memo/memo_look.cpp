/*
 * Gives the memo its colours, fonts, markers and gutter from a set of editor properties.
 * ApplyProperties copies the general and display settings into members first, because the methods
 * it then calls read them, and defines the styles before the gutter is measured in one of them.
 * SizeGutter works out the widths of the bands, and the setters that show or hide a band run it
 * again. ShowEnabledState lays the desktop's disabled colours over the styles and keeps the
 * replaced ones in m_enabledStyles, which is empty while the memo is shown as enabled.
 */
#include "sqleditor/memo/edit_images.h"
#include "sqleditor/memo/syntax_memo.h"

#include <QFontInfo>

namespace quillon {
namespace {

using Sci = QsciScintillaBase;
using enum TFontStyle;

constexpr int IconBandWidth = 16;
constexpr int LineStateBandWidth = 3;
constexpr int FoldingBandWidth = 14;
constexpr TColor ChangedLineColor = TColor::FromRgb(0xF0, 0xC0, 0x20);
constexpr TColor SavedLineColor = TColor::FromRgb(0x50, 0xB0, 0x60);

constexpr std::pair<int, int> FoldMarkers[] = {
    {Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_BOXMINUS},
    {Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_BOXPLUS},
    {Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_VLINE},
    {Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_LCORNER},
    {Sci::SC_MARKNUM_FOLDEREND, Sci::SC_MARK_BOXPLUSCONNECTED},
    {Sci::SC_MARKNUM_FOLDEROPENMID, Sci::SC_MARK_BOXMINUSCONNECTED},
    {Sci::SC_MARKNUM_FOLDERMIDTAIL, Sci::SC_MARK_TCORNER},
    {memo::HiddenLines, Sci::SC_MARK_BOXPLUS},
};

// Each mark is the first of three indicators in a row, which DefineMark fills, so the numbers of
// two marks must lie at least three apart.
constexpr std::pair<memo::Mark, TEditorColor> MarkColors[] = {
    {memo::LinkMark, TEditorColor::Link},
    {memo::AliasMark, TEditorColor::TableAlias},
    {memo::VariableMark, TEditorColor::Variable},
    {memo::MisprintMark, TEditorColor::Wrong},
    {memo::HotLinkMark, TEditorColor::HighlightedLink},
    {memo::SearchMark, TEditorColor::SearchMark},
};

constexpr std::pair<memo::Marker, TEditorColor> LineColors[] = {
    {memo::BreakpointLine, TEditorColor::Breakpoint},
    {memo::DisabledBreakpointLine, TEditorColor::DisabledBreakpoint},
    {memo::ExecutionLine, TEditorColor::DebugLine},
    {memo::ErrorLine, TEditorColor::Exception},
};

long Rgb(const QColor& color)
{
    return TColor::FromQColor(color).Value;
}

long Rgb(TColor color)
{
    return Rgb(color.ToQColor());
}

QColor Blend(const QColor& base, const QColor& other, int percent)
{
    // 0 percent gives base and 100 gives other. White paper blended 12 percent towards black text
    // gives 255 + (0 - 255) * 12 / 100 = 225 in each channel.
    const auto mix = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    return {mix(base.red(), other.red()), mix(base.green(), other.green()), mix(base.blue(), other.blue())};
}

bool HasForeground(const TEditorColorAttribute& style)
{
    return style.Enabled && !style.UseDefForeground && style.FormatType != TFormatType::ftBackGround;
}

bool HasBackground(const TEditorColorAttribute& style)
{
    return style.Enabled && !style.UseDefBackground;
}

bool HasFontStyle(const TEditorColorAttribute& style, TFontStyle which)
{
    // Only formats ordered before ftColor in TFormatType apply the style of the font, so the order
    // of its values matters.
    return style.Enabled && *style.FormatType < TFormatType::ftColor && style.Font.Style->Contains(which);
}

int UnderlineOf(const TEditorColorAttribute& style)
{
    using enum TBorderLineType;
    // A bottom border takes precedence over the font's underline, which shows only without one. A
    // disabled style ends up hidden, as HasFontStyle is then false.
    if (!style.Enabled || style.BorderTypeBottom == blNone)
        return HasFontStyle(style, fsUnderline) ? Sci::INDIC_PLAIN : Sci::INDIC_HIDDEN;
    if (style.BorderTypeBottom == blWavyLine)
        return Sci::INDIC_SQUIGGLE;
    return *style.BorderTypeBottom >= blDash && *style.BorderTypeBottom <= blDashDotDot ? Sci::INDIC_DOTS
                                                                                        : Sci::INDIC_PLAIN;
}

void DefineFont(const TMemoText& memo, int number, const TFont& font)
{
    const QFontInfo found(font.ToQFont());
    memo.SendScintilla(Sci::SCI_STYLESETFONT, static_cast<uintptr_t>(number), found.family().toUtf8().constData());
    // A size of 0 or less falls back to the point size of the font that Qt found.
    memo.Send(Sci::SCI_STYLESETSIZE, number, font.Size > 0 ? *font.Size : found.pointSize());
}

// Sends a colour or a case only where the style sets one; the rest stays as SCI_STYLECLEARALL
// copied it from STYLE_DEFAULT, so DefineStyles must send that message first. A change of case
// affects the drawing alone, and the text keeps its letters.
void DefineStyle(const TMemoText& memo, int number, const TEditorColorAttribute& style)
{
    if (HasForeground(style))
        memo.Send(Sci::SCI_STYLESETFORE, number, Rgb(style.Font.Color));
    if (HasBackground(style))
        memo.Send(Sci::SCI_STYLESETBACK, number, Rgb(style.BgColor));
    if (style.Enabled && style.FormatType == TFormatType::ftCustomFont)
        DefineFont(memo, number, style.Font);
    memo.Send(Sci::SCI_STYLESETBOLD, number, HasFontStyle(style, fsBold));
    memo.Send(Sci::SCI_STYLESETITALIC, number, HasFontStyle(style, fsItalic));
    memo.Send(Sci::SCI_STYLESETUNDERLINE, number, HasFontStyle(style, fsUnderline));
    if (style.Enabled && style.ChangeCase == TChangeCase::ccUpper)
        memo.Send(Sci::SCI_STYLESETCASE, number, Sci::SC_CASE_UPPER);
    if (style.Enabled && style.ChangeCase == TChangeCase::ccLower)
        memo.Send(Sci::SCI_STYLESETCASE, number, Sci::SC_CASE_LOWER);
}

// Splits a mark into three indicators, since one indicator has a single shape: first colours the
// text, first + 1 fills the box behind it and first + 2 draws the underline. A part the style
// lacks is set to hidden, which also clears what an earlier call defined.
void DefineMark(const TMemoText& memo, int first, const TEditorColorAttribute& style)
{
    const auto define = [&](int indicator, int shape, TColor color) {
        memo.Send(Sci::SCI_INDICSETSTYLE, indicator, shape);
        memo.Send(Sci::SCI_INDICSETFORE, indicator, Rgb(color));
        memo.Send(Sci::SCI_INDICSETUNDER, indicator, true);
        memo.Send(Sci::SCI_INDICSETALPHA, indicator, Sci::SC_ALPHA_OPAQUE);
    };
    define(first, HasForeground(style) ? Sci::INDIC_TEXTFORE : Sci::INDIC_HIDDEN, style.Font.Color);
    define(first + 1, HasBackground(style) ? Sci::INDIC_FULLBOX : Sci::INDIC_HIDDEN, style.BgColor);
    define(first + 2, UnderlineOf(style),
           style.BorderTypeBottom == TBorderLineType::blNone ? *style.Font.Color : *style.BorderColorBottom);
}

} // namespace

void TSyntaxMemo::ApplyProperties(const TEditorProperties& properties)
{
    m_general.Assign(properties.General);
    m_display.Assign(properties.Display);
    DefineStyles(properties);
    DefineMarkers(properties.Colors);

    SetUndoLimit(m_general.UndoLimit);
    Send(SCI_SETTABWIDTH, m_general.TabWidth());
    Send(SCI_SETUSETABS, m_general.TabMode == TTabMode::tmTabChar);
    const bool keepCaret = m_general.Options->Contains(TSyntaxMemoOption::soKeepCaretInText);
    Send(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | (keepCaret ? SCVS_NONE : SCVS_USERACCESSIBLE));
    SetRightEdge(m_display.VisibleRightMargin ? *m_display.RightMargin : 0);
    SetHideSelection(m_general.Options->Contains(TSyntaxMemoOption::soHideSelection));
    // Lines folded earlier would have no button left to open them once the folding band has no
    // width.
    if (!m_general.CodeFolding)
        Send(SCI_SHOWLINES, 0, LineCount() - 1);
    // Passes its own value only to have the current line and the gutter worked out again.
    // ShowEnabledState does the same, but returns early for an enabled memo.
    SetPlain(m_plain);
    // The styles were defined anew, and it is those that a disabled editor keeps for when it is enabled again.
    m_enabledStyles.clear();
    ShowEnabledState();
}

void TSyntaxMemo::DefineStyles(const TEditorProperties& properties)
{
    const TEditorColors& colors = properties.Colors;
    const QColor text = colors.DefaultAttri.Font.Color->ToQColor();
    const QColor paper = colors.DefaultAttri.BgColor->ToQColor();
    DefineFont(*this, STYLE_DEFAULT, m_display.EditorFont);
    Send(SCI_STYLESETFORE, STYLE_DEFAULT, Rgb(text));
    Send(SCI_STYLESETBACK, STYLE_DEFAULT, Rgb(paper));
    // Copies the default to every style, so it must follow the definition of the default and come
    // before that of any other style.
    Send(SCI_STYLECLEARALL);
    for (int style = 0; style < EditorColorCount; ++style)
        DefineStyle(*this, style, colors.GetColorAttribute(TEditorColor(style)));
    DefineStyle(*this, STYLE_BRACELIGHT, colors.BracketAttri);
    for (const auto& [mark, color] : MarkColors)
        DefineMark(*this, mark, colors.GetColorAttribute(color));

    Send(SCI_STYLESETBACK, STYLE_LINENUMBER, Rgb(m_display.GutterColor));
    Send(SCI_STYLESETFORE, STYLE_LINENUMBER, Rgb(Blend(m_display.GutterColor->ToQColor(), text, 55)));
    Send(SCI_SETCARETFORE, Rgb(text));
    SetRightEdgeColor(Blend(paper, text, 12));
    Send(SCI_INDICSETSTYLE, memo::StackMarkerIndicator, INDIC_POINT);
    Send(SCI_INDICSETFORE, memo::StackMarkerIndicator, Rgb(clRed));

    // The pale default would hide the light text of a dark desktop.
    QColor currentLine = colors.CurrentLineAttri.BgColor->ToQColor();
    // Lightness runs from 0 to 255. With text at 220, paper at 30 and a line colour at 240, the
    // distances are 20 and 210, so the colour is too near the text and is replaced by the paper
    // with 8 percent of the text's colour.
    if (qAbs(currentLine.lightness() - text.lightness()) < qAbs(currentLine.lightness() - paper.lightness()))
        currentLine = Blend(paper, text, 8);
    m_currentLineEnabled = HasBackground(colors.CurrentLineAttri);
    Send(SCI_SETCARETLINEBACK, Rgb(currentLine));
    // An invalid colour tells ShowSelection to leave selected text in its own colours.
    m_selectionFore = HasForeground(colors.SelectedAttri) ? colors.SelectedAttri.Font.Color->ToQColor() : QColor();
    m_selectionBack = colors.SelectedAttri.BgColor->ToQColor();
}

void TSyntaxMemo::DefineMarkers(const TEditorColors& colors)
{
    using namespace memo;
    const auto define = [this](int marker, int shape, long fore, long back) {
        Send(SCI_MARKERDEFINE, marker, shape);
        Send(SCI_MARKERSETFORE, marker, fore);
        Send(SCI_MARKERSETBACK, marker, back);
    };
    for (const auto& [marker, shape] : FoldMarkers)
        define(marker, shape, Rgb(m_display.BGColor), Rgb(clMedGray));
    define(ChangedLine, SC_MARK_FULLRECT, 0, Rgb(ChangedLineColor));
    define(SavedLine, SC_MARK_FULLRECT, 0, Rgb(SavedLineColor));
    m_lineMarkColors.clear();
    for (const auto& [marker, element] : LineColors) {
        const TEditorColorAttribute& style = colors.GetColorAttribute(element);
        const MarkedLineColors shown{HasForeground(style) ? style.Font.Color->ToQColor() : QColor(),
                                     HasBackground(style) ? style.BgColor->ToQColor() : QColor()};
        m_lineMarkColors.emplace_back(marker, shown);
        // An opaque background lies under the text; the text takes its colour from an indicator.
        define(marker, shown.Background.isValid() ? SC_MARK_BACKGROUND : SC_MARK_EMPTY, 0, Rgb(shown.Background));
        Send(SCI_MARKERSETALPHA, marker, SC_ALPHA_NOALPHA);
    }
    Send(SCI_INDICSETSTYLE, MarkedLineTextIndicator, INDIC_TEXTFORE);
    // The flag takes the colour from the value of the indicator, so a single indicator can colour
    // the text of lines with different markers.
    Send(SCI_INDICSETFLAGS, MarkedLineTextIndicator, SC_INDICFLAG_VALUEBEFORE);
    ShowMarkedLineText();

    // The pictures have the pixels of the screen; the scale tells how many of them make one of the band.
    const int size = std::min(IconBandWidth, LineHeight());
    for (int marker = FirstBookmark; marker <= ExecutionPoint; ++marker) {
        // The numbers between Bag and AvailableBreakpoint get no picture here.
        if (marker > Bag && marker < AvailableBreakpoint)
            continue;
        const QImage picture = TdmEditFmImages::GutterImage(Marker(marker), size);
        // Scintilla applies the size and scale last sent to the next picture, so they go first
        // each time. At a pixel ratio of 1.5 the scale is 150, and a picture 24 pixels wide fills
        // a band of 16.
        Send(SCI_RGBAIMAGESETWIDTH, picture.width());
        Send(SCI_RGBAIMAGESETHEIGHT, picture.height());
        Send(SCI_RGBAIMAGESETSCALE, qRound(picture.devicePixelRatio() * 100));
        SendScintilla(SCI_MARKERDEFINERGBAIMAGE, marker, picture);
    }

    // Sets the bits from first to last, both included: bits(2, 4) is 32 - 4 = 28, binary 11100.
    const auto bits = [](int first, int last) { return (2L << last) - (1L << first); };
    // A tint is drawn only when its marker belongs to some band.
    const long masks[BandCount] = {bits(AvailableBreakpoint, ExecutionPoint), bits(BreakpointLine, ErrorLine),
                                   bits(FirstBookmark, Bag), bits(ChangedLine, SavedLine),
                                   long(SC_MASK_FOLDERS) | 1L << HiddenLines};
    for (int band = 0; band < BandCount; ++band) {
        Send(SCI_SETMARGINTYPEN, band, band == LineNumberBand ? SC_MARGIN_NUMBER : SC_MARGIN_SYMBOL);
        Send(SCI_SETMARGINMASKN, band, masks[band]);
        Send(SCI_SETMARGINCURSORN, band, SC_CURSORARROW);
    }
    Send(SCI_SETFOLDMARGINCOLOUR, true, Rgb(m_display.BGColor));
    Send(SCI_SETFOLDMARGINHICOLOUR, true, Rgb(m_display.BGColor));
    Send(SCI_SETMARGINLEFT, 0, 3);
}

void TSyntaxMemo::SizeGutter()
{
    constexpr int FewestDigits = 2;
    constexpr int NumberPadding = 8;
    m_lineNumberDigits = int(QString::number(LineCount()).size());
    int numbers = m_display.GutterWidth;
    if (m_general.OptionsEx->Contains(TSyntaxMemoOptionEx::soAutoLineNumGutter)) {
        // Measures a row of nines in the style of the line numbers, so that style must be defined
        // by now. 850 lines have three digits and measure "999"; fewer than 10 lines still get
        // room for two.
        const QByteArray widest(std::max(m_lineNumberDigits, FewestDigits), '9');
        const auto width = SendScintilla(SCI_TEXTWIDTH, static_cast<uintptr_t>(STYLE_LINENUMBER), widest.constData());
        numbers = m_general.ShowLineNumbers ? int(width) + NumberPadding : 0;
    }
    Send(SCI_SETMARGINTYPEN, memo::LineNumberBand, m_general.ShowLineNumbers ? SC_MARGIN_NUMBER : SC_MARGIN_SYMBOL);

    // The entries follow the band numbers, as the masks in DefineMarkers do, so a new band needs
    // its place in both.
    const int widths[memo::BandCount] = {m_breakpointBand ? IconBandWidth : 0, numbers, IconBandWidth,
                                         m_display.DisplayLineState && m_lineStateVisible ? LineStateBandWidth : 0,
                                         m_general.CodeFolding ? FoldingBandWidth : 0};
    // A disabled editor shows its text alone, as a disabled box of text does.
    const bool enabled = isEnabled();
    const bool visible = enabled && m_display.VisibleGutter && !m_plain;
    for (int band = 0; band < memo::BandCount; ++band)
        Send(SCI_SETMARGINWIDTHN, band, visible || (enabled && band == memo::BreakpointBand) ? widths[band] : 0);
    // A marker that no band shows would colour its whole line.
    for (int marker = memo::ChangedLine; marker <= memo::SavedLine; ++marker)
        Send(SCI_MARKERDEFINE, marker, BandWidth(memo::LineStateBand) > 0 ? SC_MARK_FULLRECT : SC_MARK_EMPTY);
    // The markers with pictures keep their shape and become transparent instead, so they leave no
    // tint in the text when their band is hidden.
    for (int marker = memo::FirstBookmark; marker <= memo::ExecutionPoint; ++marker)
        Send(SCI_MARKERSETALPHA, marker, SC_ALPHA_TRANSPARENT);
}

void TSyntaxMemo::SetPlain(bool plain)
{
    m_plain = plain;
    ShowCurrentLine();
    SizeGutter();
}

void TSyntaxMemo::ShowEnabledState()
{
    const bool enabled = isEnabled();
    // Both sides are true for an enabled memo with nothing saved and both false for a disabled one
    // already painted, so there is nothing to do. Without this, a second pass while disabled would
    // save the disabled colours as the memo's own.
    if (enabled == m_enabledStyles.empty())
        return;
    if (enabled) {
        for (int style = 0; style <= STYLE_MAX; ++style) {
            Send(SCI_STYLESETFORE, style, m_enabledStyles[style].first);
            Send(SCI_STYLESETBACK, style, m_enabledStyles[style].second);
        }
        m_enabledStyles.clear();
    } else {
        // The colours of the desktop's disabled text boxes, over the whole text whatever its highlighting.
        const long fore = Rgb(palette().color(QPalette::Disabled, QPalette::Text));
        const long back = Rgb(palette().color(QPalette::Disabled, QPalette::Window));
        m_enabledStyles.resize(STYLE_MAX + 1);
        for (int style = 0; style <= STYLE_MAX; ++style) {
            m_enabledStyles[style] = {Send(SCI_STYLEGETFORE, style), Send(SCI_STYLEGETBACK, style)};
            Send(SCI_STYLESETFORE, style, fore);
            Send(SCI_STYLESETBACK, style, back);
        }
    }
    SetPlain(m_plain);
}

void TSyntaxMemo::changeEvent(QEvent* event)
{
    TMemoText::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ShowEnabledState();
}

void TSyntaxMemo::SetLineStateVisible(bool visible)
{
    m_lineStateVisible = visible;
    SizeGutter();
}

void TSyntaxMemo::SetBreakpointBandVisible(bool visible)
{
    m_breakpointBand = visible;
    SizeGutter();
}

void TSyntaxMemo::SetRightEdge(int column)
{
    // Column 0 means no edge, which ApplyProperties passes when the right margin is not visible.
    Send(SCI_SETEDGEMODE, column > 0 ? EDGE_LINE : EDGE_NONE);
    Send(SCI_SETEDGECOLUMN, column);
}

void TSyntaxMemo::SetRightEdgeColor(const QColor& color)
{
    Send(SCI_SETEDGECOLOUR, Rgb(color));
}

void TSyntaxMemo::SetHideSelection(bool hide)
{
    m_hideSelection = hide;
    ShowSelection();
}

void TSyntaxMemo::ShowSelection()
{
    // The result depends on the focus, so both focus handlers call this after the base class has
    // handled the event.
    Send(SCI_HIDESELECTION, m_hideSelection && !hasFocus());
    Send(SCI_SETSELFORE, m_selectionFore.isValid(), Rgb(m_selectionFore));
    Send(SCI_SETSELBACK, true, Rgb(m_selectionBack));
}

QSize TSyntaxMemo::sizeHint() const
{
    // Room for 10 lines, with a width in proportion: a line height of 16 gives 448 by 160.
    return {28 * LineHeight(), 10 * LineHeight()};
}

} // namespace quillon
