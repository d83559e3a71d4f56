#pragma once

// The cell styles of XLSX and DOCX files. The ordinals are stored.

#include "exportlib/export_font.h"

#include <QList>

class QPainter;
class QRect;

namespace quillon {

class TExportTemplate;

enum class TMSCellAlignment { caLeft, caRight, caCenter, caJustify };
enum class TMSCellVerticalAligment { cvaTop, cvaMiddle, cvaBottom };
enum class TMSStripStyleType { ssNone, ssColumn, ssRow };
QUILLON_ENUM(TXlsxBorderStyle, xbsThin, xbsDashed, xbsDashDot, xbsDashDotDot, xbsDotted, xbsHair, xbsDouble, xbsThick,
             xbsMedium, xbsMediumDashed, xbsMediumDashDot, xbsSlantDashDot, xbsMediumDashDotDot);
QUILLON_ENUM(TDocxBorderStyle, dbsSingle, dbsThick, dbsDouble, dbsHairline, dbsDot, dbsDashLargeGap, dbsDotDash,
             dbsDotDotDash, dbsTriple, dbsThinThickSmallGap, dbsThickThinSmallGap, dbsThinThickThinSmallGap,
             dbsThinThickMediumGap, dbsThickThinMediumGap, dbsThinThickThinMediumGap, dbsThinThickLargeGap,
             dbsThickThinLargeGap, dbsThinThickThinLargeGap, dbsWave, dbsDoubleWave, dbsDashSmallGap, dbsDashDotStroker,
             dbsEmboss3D, dbsEngrave3D);
QUILLON_ENUM(TMSHighlightColor, hcNone, hcYellow, hcGreen, hcCyan, hcMagenta, hcBlue, hcRed, hcDarkBlue, hcDarkCyan,
             hcDarkGreen, hcDarkMagenta, hcDarkRed, hcDarkYellow, hcDarkGray, hcLightGray, hcBlack);

/// Text for an XML file: quotes, ampersands, apostrophes and angle brackets become entities, and with removeControls
/// the control characters other than tab, line feed and carriage return are left out.
QString EscapeXmlText(const QString& text, bool removeControls);

// The values that stand for the members in a file: "darkBlue" for hcDarkBlue. A member without one gives an empty text,
// whose attribute is left out.
QString HighlightColorName(TMSHighlightColor color);
QString CellAlignmentName(TMSCellAlignment alignment);
QString CellVerticalAlignmentName(TMSCellVerticalAligment alignment);
QString XlsxBorderStyleName(TXlsxBorderStyle style);
QString DocxBorderStyleName(TDocxBorderStyle style);

struct TOfficeCellStyle {
    TExportFont Font{"Calibri", 11};
    bool UseBackground = false;
    TColor BackgroundColor = clWhite;
    TMSCellAlignment Alignment = TMSCellAlignment::caLeft;

protected:
    void Exchange(TExportTemplate& stored, const char* section);
    void Paint(QPainter& painter, const QRect& box, TMSCellVerticalAligment vertical) const;
};

struct TXlsxBorder {
    TXlsxBorderStyle Style = TXlsxBorderStyle::xbsThin;
    TColor Color = clBlack;
};

struct TXlsxCellStyle : TOfficeCellStyle {
    void Exchange(TExportTemplate& stored, const char* section);
    void PaintSample(QPainter& painter, const QRect& box) const { Paint(painter, box, VerticalAligment); }

    TMSCellVerticalAligment VerticalAligment = TMSCellVerticalAligment::cvaBottom;
    bool WrapText = false;
    bool UseBorder = false;
    TXlsxBorder Border;
    QString NumericFormat;
};

struct TDocxBorder {
    TDocxBorderStyle Style = TDocxBorderStyle::dbsSingle;
    TColor Color = clBlack;
};

struct TDocxCellStyle : TOfficeCellStyle {
    void Exchange(TExportTemplate& stored, const char* section);
    void PaintSample(QPainter& painter, const QRect& box) const
    {
        Paint(painter, box, TMSCellVerticalAligment::cvaTop);
    }

    bool UseHighlight = false;
    TMSHighlightColor HighlightColor = TMSHighlightColor::hcNone;
};

/// The styles of the kinds of row, and the strips that take turns in place of DataStyle.
template <class Style>
struct TOfficeRowStyles {
    /// How many rows pass before the styles repeat.
    qsizetype RowPeriod() const
    {
        return StripStyleType == TMSStripStyleType::ssRow ? std::max<qsizetype>(StripStylesList.size(), 1) : 1;
    }

    const Style& DataStyleAt(int row, int column) const
    {
        if (StripStylesList.isEmpty() || StripStyleType == TMSStripStyleType::ssNone)
            return DataStyle;
        return StripStylesList[(StripStyleType == TMSStripStyleType::ssRow ? row : column) % StripStylesList.size()];
    }

    Style HeaderStyle, CaptionRowStyle, DataStyle, FooterStyle;
    TMSStripStyleType StripStyleType = TMSStripStyleType::ssNone;
    QList<Style> StripStylesList;
};

} // namespace quillon
