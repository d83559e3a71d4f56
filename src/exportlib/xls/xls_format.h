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

/// Its place in the file's default palette.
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

    bool operator==(const TxlsFill&) const = default;
};

struct TxlsAlignment {
    TxlsHorizontalAlignment Horizontal = TxlsHorizontalAlignment::halGeneral;
    TxlsVerticalAlignment Vertical = TxlsVerticalAlignment::valBottom;

    bool operator==(const TxlsAlignment&) const = default;
};

struct TxlsFormat {
    void Exchange(TExportTemplate& stored, const char* section);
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
/// Draws the motif of the pattern in the 4 by 4 pixels at the point, in the painter's pen.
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
