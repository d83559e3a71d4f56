/*
 * Converts lengths between points and display units, gives character widths for a PDF font, and
 * keeps a page's size, format, orientation and margins in step. The page setters share one stored
 * size in points, already turned for the current orientation. Choosing a format overwrites that
 * size, while setting a size by hand turns the format into pfUser.
 */
#include "exportlib/pdf/pdf_options.h"

#include "foundation/text_converter.h"

#include <cmath>
#include <numeric>

namespace quillon {
namespace {

// Indexed by TZundelUnits, so the order must follow that enum; a dot counts as one point.
constexpr double PointsPerUnit[] = {72, 72 / 25.4, 1};
// Portrait sizes in points, in the order of TZundelPageFormat. pfUser has no entry, so it must not
// be looked up here.
constexpr QSize PageSizes[] = {{612, 792}, {612, 1008}, {842, 1191}, {595, 842},
                               {420, 595}, {516, 729},  {1071, 792}, {612, 864}};
constexpr int CodeCount = 256, CourierWidth = 600, DingbatWidth = 741, OtherWidth = 663, WesternCodePage = 1252;

// The published widths of the characters from the blank to the tilde.
constexpr int HelveticaWidths[] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                                   556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                                   1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                                   667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                                   333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                                   556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr int TimesWidths[] = {250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,
                               500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
                               921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,
                               556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,
                               333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
                               500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};

} // namespace

int UnitsToPoints(TZundelUnits units, double length)
{
    return static_cast<int>(std::lrint(length * PointsPerUnit[static_cast<int>(units)]));
}

double PointsToUnits(TZundelUnits units, int points)
{
    // Inches are rounded to hundredths: 595 points are 8.2639 inches and give 8.26, which
    // UnitsToPoints turns back into 595.
    const double steps = units == TZundelUnits::unInch ? 100 : 1;
    return std::rint(points / PointsPerUnit[static_cast<int>(units)] * steps) / steps;
}

QList<int> TPDFFont::MeasureWidths() const
{
    using enum TPDFFontName;
    if (UseUserFont) {
        QByteArray codes(CodeCount, 0);
        std::iota(codes.begin(), codes.end(), 0);
        // Padding or cutting to 256 characters keeps one width per code, whatever length the
        // decoder returns.
        return UserFont.Advances(
            TTextConverter::ForCodePage(WesternCodePage)->Decode(codes).leftJustified(CodeCount, ' ', true));
    }
    // The comparisons rely on the order of TPDFFontName, where the four Courier faces stand just
    // before poTimesRoman.
    if (BaseFont == poZapfDingbats || (BaseFont >= poCourier && BaseFont < poTimesRoman))
        return QList<int>(CodeCount, BaseFont == poZapfDingbats ? DingbatWidth : CourierWidth);
    QList<int> widths(CodeCount, OtherWidth);
    // The table starts at code 32, so 'A' (65) takes entry 33, which is 667 for Helvetica. Codes
    // outside 32 to 126 keep OtherWidth.
    std::ranges::copy(BaseFont < poCourier ? HelveticaWidths : TimesWidths, widths.begin() + ' ');
    return widths;
}

void TZundelPDFPageOptions::SetPageFormat(TZundelPageFormat format)
{
    m_format = format;
    if (format == TZundelPageFormat::pfUser)
        return;
    m_size = PageSizes[static_cast<int>(format)];
    if (m_orientation == TZundelPageOrientation::poLandscape)
        m_size.transpose();
}

void TZundelPDFPageOptions::SetSize(QSize size)
{
    m_size = size;
    m_format = TZundelPageFormat::pfUser;
}

void TZundelPDFPageOptions::SetOrientation(TZundelPageOrientation orientation)
{
    // Setting the same orientation again must change nothing, or the size would be swapped back.
    if (std::exchange(m_orientation, orientation) == orientation)
        return;
    m_size.transpose();
    const QMargins old = Margins;
    // Landscape turns the margins clockwise and portrait turns them back. Left 85, top 57, right
    // 42, bottom 57 become left 57, top 85, right 57, bottom 42.
    Margins = orientation == TZundelPageOrientation::poLandscape
                  ? QMargins(old.bottom(), old.left(), old.top(), old.right())
                  : QMargins(old.top(), old.right(), old.bottom(), old.left());
}

} // namespace quillon
