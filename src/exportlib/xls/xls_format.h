#pragma once

// The formats of an XLS sheet's cells. The ordinals of lines, patterns and alignments are those of the file.

#include "foundation/color.h"
#include "foundation/enum_set.h"

class QPainter;
class QRect;

namespace quillon {

class TExportTemplate;

enum class TxlsColor {
    clrBlack,
    clrBrown,
    clrOliveGreen,
    clrDarkGreen,
    clrDarkTeal,
    clrDarkBlue,
    clrIndigo,
    clrGray80Percent,
    clrDarkRed,
    clrOrange,
    clrDarkYellow,
    clrGreen,
    clrTeal,
    clrBlue,
    clrBlueGray,
    clrGray50Percent,
    clrRed,
    clrLightOrange,
    clrLime,
    clrSeaGreen,
    clrAqua,
    clrLightBlue,
    clrViolet,
    clrGray40Percent,
    clrPink,
    clrGold,
    clrYellow,
    clrBrightGreen,
    clrTurquoise,
    clrSkyBlue,
    clrPlum,
    clrGray25Percent,
    clrRose,
    clrTan,
    clrLightYellow,
    clrLihtGreen,
    clrLightTurquoise,
    clrPaleBlue,
    clrLavender,
    clrWhite
};
enum class TxlsFontStyle { xfsBold, xfsItalic, xfsStrikeOut };
enum class TxlsFontScript { fscNone, fscSuperscript, fscSubscript };
enum class TxlsFontUnderline { fulNone, fulSingle, fulDouble, fulSingleAccounting, fulDoubleAccounting };
enum class TxlsBorderStyle {
    bstNone,
    bstThin,
    bstMedium,
    bstDashed,
    bstDotted,
    bstThick,
    bstDouble,
    bstHair,
    bstMediumDashed,
    bstDashDot,
    bstMediumDashDot,
    bstDashDotDot,
    bstMediumDashDotDot,
    bstSlantedDashDot
};
enum class TxlsPattern {
    ptNone,
    ptSolid,
    ptChess,
    ptWhiteSpots,
    ptBlackSpots,
    ptBoldHorizontal,
    ptBoldVertical,
    ptBoldDiagRight,
    ptBoldDiagLeft,
    ptBoldChess,
    ptRingMail,
    ptThinGorizontal,
    ptThinVertical,
    ptThinDiagLeft,
    ptThinDiagRight,
    ptCells,
    ptCrissCross,
    ptThinSpots,
    ptThinThinSpots
};
enum class TxlsHorizontalAlignment { halGeneral, halLeft, halCenter, halRight, halFill };
enum class TxlsVerticalAlignment { valTop, valCenter, valBottom, valJustify };
enum class TxlsAggregate { aggNone, aggSum, aggAvg, aggMin, aggMax, aggCount };

/// The colours of the file's default palette as 0xRRGGBB, from its index 8 on.
inline constexpr int XlsFirstPaletteIndex = 8;
inline constexpr int XlsDefaultPalette[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

/// Its place in the file's default palette; its colour is the one there.
int XlsPaletteIndex(TxlsColor color);
TColor XlsPaletteColor(TxlsColor color);

struct TxlsFont {
    EnumSet<TxlsFontStyle> Style{};
    int Size = 10;
    TxlsColor Color = TxlsColor::clrBlack;
    TxlsFontScript Script = TxlsFontScript::fscNone;
    TxlsFontUnderline Underline = TxlsFontUnderline::fulNone;
    int Charset = 1;
    QString Name = "arial";

    bool operator==(const TxlsFont&) const = default;
};

struct TxlsBorder {
    TxlsBorderStyle Style = TxlsBorderStyle::bstNone;
    TxlsColor Color = TxlsColor::clrBlack;

    bool operator==(const TxlsBorder&) const = default;
};

struct TxlsBorders {
    TxlsBorder Left, Right, Top, Bottom, DiagDown, DiagUp;

    bool operator==(const TxlsBorders&) const = default;
};

struct TxlsFill {
    TxlsColor Background = TxlsColor::clrWhite;
    TxlsPattern Pattern = TxlsPattern::ptNone;
    TxlsColor Foreground = TxlsColor::clrBlack;

    /// Paints the box in the background colour with the pattern's motif over it in the foreground colour.
    void PaintSample(QPainter& painter, const QRect& box) const;

    bool operator==(const TxlsFill&) const = default;
};

struct TxlsAlignment {
    TxlsHorizontalAlignment Horizontal = TxlsHorizontalAlignment::halGeneral;
    TxlsVerticalAlignment Vertical = TxlsVerticalAlignment::valBottom;

    bool operator==(const TxlsAlignment&) const = default;
};

struct TxlsFormat {
    void Exchange(TExportTemplate& stored, const char* section);
    /// Written as the default cell format: the default font, no borders, no fill (a white foreground, which a new
    /// format lacks), the default alignment, no wrap.
    bool IsDefault() const;
    /// Paints a cell of this format with a sample text, for a preview.
    void PaintSample(QPainter& painter, const QRect& box) const;

    TxlsFont Font{};
    TxlsBorders Borders{};
    TxlsFill Fill{};
    TxlsAlignment Alignment{};
    bool Wrap = false;
    quint8 Rotation = 0;
    quint8 Indent = 0;

    bool operator==(const TxlsFormat&) const = default;
};

/// Draws the line of the style along the middle of the box, as a list of styles shows it.
void DrawBorderStyleSample(QPainter& painter, TxlsBorderStyle style, const QRect& box);
/// Draws in the painter's pen the pixels of the 4 by 4 cell at the point that are not the pattern's marks: in the
/// Foreground over the Background, as the written file shows the fill. Nothing for no pattern or a solid one.
void DrawPatternMotif(QPainter& painter, TxlsPattern pattern, int x, int y);

struct TxlsFieldFormat : TxlsFormat {
    void Exchange(TExportTemplate& stored, const char* section);

    QString FieldName;
    TxlsAggregate Aggregate = TxlsAggregate::aggNone;
};

enum class TxlsNoteFillType { nftSolid, nftGradient };
enum class TxlsOrientation { xrtNoRotation, xlrTopToBottom, xlrCounterClockWise, xlrClockWise };
enum class TxlsNoteGradient {
    ngrHorizontal,
    ngrVertical,
    ngrDiagonalUp,
    ngrDiagonalDown,
    ngrFromCorner,
    ngrFromCenter
};

/// How the box of a cell note looks.
struct TxlsNoteFormat {
    void Exchange(TExportTemplate& stored, const char* section);

    TxlsAlignment Alignment{TxlsHorizontalAlignment::halLeft, TxlsVerticalAlignment::valTop};
    /// A light yellow.
    TColor BackgroundColor = TColor(0xE1FFFF), ForegroundColor = TColor(0xE1FFFF);
    TxlsNoteFillType FillType = TxlsNoteFillType::nftSolid;
    TxlsFont Font{.Style = {TxlsFontStyle::xfsBold}, .Size = 8, .Name = "Tahoma"};
    /// In percent, 0 to 100.
    int Transparency = 0;
    TxlsOrientation Orientation = TxlsOrientation::xrtNoRotation;
    TxlsNoteGradient Gradient = TxlsNoteGradient::ngrHorizontal;

    bool operator==(const TxlsNoteFormat&) const = default;
};

/// A formula at a cell over a block of cells, all counted from 0.
struct TXLSAggregateItem {
    quint16 Col = 0, Row = 0, StartCol = 0, FinishCol = 0, StartRow = 0, FinishRow = 0;
    TxlsAggregate Aggregate = TxlsAggregate::aggNone;
};

struct TXLSOptions {
    QString PageHeader;
    QString PageFooter = "Page &P of &N";
    QString SheetTitle = "Sheet 1";
    TxlsFormat HeaderFormat, DataFormat, AggregateFormat, FooterFormat;
    TxlsFormat CaptionsFormat{.Font = {.Style = {TxlsFontStyle::xfsBold}}};
    TxlsFormat HyperlinkFormat{.Font = {.Color = TxlsColor::clrBlue, .Underline = TxlsFontUnderline::fulSingle}};
    TxlsNoteFormat NoteFormat;
};

} // namespace quillon
