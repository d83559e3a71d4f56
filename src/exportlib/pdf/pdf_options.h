#pragma once

#include "exportlib/export_font.h"
#include "exportlib/export_types.h"

#include <QMargins>
#include <QSize>

namespace quillon {

enum class TZundelUnits { unInch, unMillimeter, unDot };
enum class TZundelPageFormat { pfLetter, pfLegal, pfA3, pfA4, pfA5, pfB5_JIS, pfUS_Std_Fanfold, pfFanfold, pfUser };
enum class TPDFFontName {
    poHelvetica,
    poHelveticaBold,
    poHelveticaOblique,
    poHelveticaBoldOblique,
    poCourier,
    poCourierBold,
    poCourierOblique,
    poCourierBoldOblique,
    poTimesRoman,
    poTimesBold,
    poTimesItalic,
    poTimesBoldItalic,
    poSymbol,
    poZapfDingbats
};
enum class TPDFFontEncoding { poStandardEncoding, poWinAnsiEncoding, poMacRomanEncoding, poPDFDocEncoding };

int UnitsToPoints(TZundelUnits units, double length);
/// Inches come with two decimals, and millimetres whole.
double PointsToUnits(TZundelUnits units, int points);

/// One of the standard fonts, or an installed one that the file names but does not hold.
struct TPDFFont {
    int Size() const { return UseUserFont ? UserFont.Size : FontSize; }
    TColor Color() const { return UseUserFont ? UserFont.Color : FontColor; }
    /// For each of the 256 codes, in thousandths of the size.
    QList<int> MeasureWidths() const;

    TPDFFontName BaseFont = TPDFFontName::poHelvetica;
    int FontSize = 10;
    TColor FontColor = clBlack;
    TPDFFontEncoding FontEncoding = TPDFFontEncoding::poWinAnsiEncoding;
    bool UseUserFont = false;
    TExportFont UserFont{"Arial", 10};
};

/// The lengths are points; Units is how a window shows them.
class TZundelPDFPageOptions {
public:
    TZundelPageFormat PageFormat() const { return m_format; }
    void SetPageFormat(TZundelPageFormat format);
    QSize Size() const { return m_size; }
    /// Makes the format pfUser.
    void SetSize(QSize size);
    TZundelPageOrientation Orientation() const { return m_orientation; }
    /// Turns the page with its margins.
    void SetOrientation(TZundelPageOrientation orientation);

    TZundelUnits Units = TZundelUnits::unInch;
    QMargins Margins{85, 57, 42, 57};

private:
    TZundelPageFormat m_format = TZundelPageFormat::pfA4;
    TZundelPageOrientation m_orientation = TZundelPageOrientation::poPortrait;
    QSize m_size{595, 842};
};

struct TPDFOptions {
    TPDFFont HeaderFont, CaptionFont, DataFont, FooterFont;
    TZundelPDFPageOptions PageOptions;
    /// Added to a line, in font sizes.
    double RowSpacing = 1;
    /// Added to a column, in characters.
    double ColSpacing = 3;
    int GridLineWidth = 1;
    TColor GridLineColor = clBlack;
};

} // namespace quillon
