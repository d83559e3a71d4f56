// The previews of XLS formats that the option pages of the export paint.

#include "exportlib/xls/xls_format.h"
#include "foundation/font.h"
#include "foundation/localized_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>

namespace quillon {
namespace {

/// The marks of each pattern in a 4 by 4 cell, in the order of TxlsPattern: the rows from the top, the left pixel in
/// the highest bit. The format record gives the marks the fill's Background and the rest its Foreground.
constexpr quint16 PatternMarks[] = {0x0000, 0xFFFF, 0xA5A5, 0xEFBF, 0xA0A0, 0xFF00, 0xCCCC, 0xC639, 0x36C9, 0xCC33,
                                    0xF6F9, 0xF000, 0x8888, 0x1248, 0x8421, 0xF888, 0x9669, 0x8020, 0x8000};

// A double border falls under the default: it is two lines of width 1, the second of which
// DrawLine adds.
int PenWidth(TxlsBorderStyle style)
{
    using enum TxlsBorderStyle;
    switch (style) {
    case bstMedium:
    case bstMediumDashed:
    case bstMediumDashDot:
    case bstMediumDashDotDot:
    case bstSlantedDashDot:
        return 2;
    case bstThick:
        return 3;
    default:
        return 1;
    }
}

/// Dashes and gaps in pixels; empty for a solid line.
QList<qreal> Dashes(TxlsBorderStyle style)
{
    using enum TxlsBorderStyle;
    // Medium styles share the lists of their thin counterparts because lengths are in pixels here
    // and BorderPen allows for the width. A new list needs an even number of entries, as Qt takes
    // them in pairs of dash and gap.
    switch (style) {
    case bstDashed:
    case bstMediumDashed:
        return {7, 7};
    case bstDotted:
        return {3, 3};
    case bstHair:
        return {2, 2};
    case bstDashDot:
    case bstMediumDashDot:
    case bstSlantedDashDot:
        return {7, 4, 3, 4};
    case bstDashDotDot:
    case bstMediumDashDotDot:
        return {7, 3, 3, 3, 3, 6};
    default:
        return {};
    }
}

// For a medium dashed border the width is 2, so 7 and 7 become 3.5 and 3.5, which Qt multiplies by
// the width to give 7 pixels again. The flat cap matters too: a square or round one would lengthen
// each dash and eat into the gaps.
QPen BorderPen(TxlsBorderStyle style, const QColor& color)
{
    const int width = PenWidth(style);
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap);
    if (QList<qreal> dashes = Dashes(style); !dashes.isEmpty()) {
        // A dash pattern counts in widths of the pen.
        for (qreal& length : dashes)
            length /= width;
        // Setting a pattern also switches the pen to a custom dash style, so solid borders must
        // not get here with an empty list.
        pen.setDashPattern(dashes);
    }
    return pen;
}

void DrawLine(QPainter& painter, TxlsBorderStyle style, QPoint from, QPoint to, QPoint apart)
{
    painter.drawLine(from, to);
    if (style == TxlsBorderStyle::bstDouble)
        painter.drawLine(from + apart, to + apart);
}

} // namespace

// Paints only the Foreground points, with the pen the caller has set; the Background must already
// be there. Row 1, column 2 tests bit 0x8000 >> 6, or 0x0200. The pattern's number is the index
// into PatternMarks, unchecked, so a new pattern needs its entry at the same place.
void DrawPatternMotif(QPainter& painter, TxlsPattern pattern, int x, int y)
{
    if (pattern == TxlsPattern::ptNone)
        return;
    const auto motif = static_cast<quint16>(~PatternMarks[static_cast<int>(pattern)]);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (motif & 0x8000 >> (row * 4 + column))
                painter.drawPoint(x + column, y + row);
}

void DrawBorderStyleSample(QPainter& painter, TxlsBorderStyle style, const QRect& box)
{
    constexpr int Margin = 10;
    painter.save();
    if (style == TxlsBorderStyle::bstNone) {
        painter.drawText(box, Qt::AlignCenter, Tr("None"));
    } else {
        // The line takes its colour from the painter's present pen, which the caller chooses;
        // restore brings that pen back afterwards.
        painter.setPen(BorderPen(style, painter.pen().color()));
        // Moving up by 1 centres the pair of a double border: around a middle of 20 the lines run
        // at 19 and 21.
        const int middle = box.center().y() - (style == TxlsBorderStyle::bstDouble ? 1 : 0);
        DrawLine(painter, style, {box.left() + Margin, middle}, {box.right() - Margin, middle}, {0, 2});
    }
    painter.restore();
}

void TxlsFill::PaintSample(QPainter& painter, const QRect& box) const
{
    // Equals the side of the motif, so neighbouring motifs join without gaps or overlap.
    constexpr int Step = 4;
    painter.save();
    painter.fillRect(box, XlsPaletteColor(Background).ToQColor());
    painter.setPen(QPen(XlsPaletteColor(Foreground).ToQColor(), 1));
    for (int x = box.left(); x <= box.right(); x += Step)
        for (int y = box.top(); y <= box.bottom() - Step; y += Step)
            DrawPatternMotif(painter, Pattern, x, y);
    painter.restore();
}

// Layers are painted from the back: fill, then text, then borders, so that neither of the first
// two covers a border.
void TxlsFormat::PaintSample(QPainter& painter, const QRect& box) const
{
    constexpr int Inset = 2;
    painter.save();
    Fill.PaintSample(painter, box);

    // Text needs the fonts of a graphical application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        constexpr int Margin = 5;
        TFont font;
        font.Name = Font.Name;
        font.Size = Font.Size;
        TFontStyles style;
        style.Set(TFontStyle::fsBold, Font.Style.Contains(TxlsFontStyle::xfsBold));
        style.Set(TFontStyle::fsItalic, Font.Style.Contains(TxlsFontStyle::xfsItalic));
        style.Set(TFontStyle::fsStrikeOut, Font.Style.Contains(TxlsFontStyle::xfsStrikeOut));
        // Every kind of underline is shown as the plain one, since the sample's font just knows on
        // or off.
        style.Set(TFontStyle::fsUnderline, Font.Underline != TxlsFontUnderline::fulNone);
        font.Style = style;
        using enum TxlsHorizontalAlignment;
        const Qt::Alignment across = Alignment.Horizontal == halCenter  ? Qt::AlignHCenter
                                     : Alignment.Horizontal == halRight ? Qt::AlignRight
                                                                        : Qt::AlignLeft;
        using enum TxlsVerticalAlignment;
        const Qt::Alignment down = Alignment.Vertical == valTop       ? Qt::AlignTop
                                   : Alignment.Vertical == valCenter  ? Qt::AlignVCenter
                                   : Alignment.Vertical == valJustify ? Qt::AlignTop
                                                                      : Qt::AlignBottom;
        painter.setFont(font.ToQFont());
        painter.setPen(XlsPaletteColor(Font.Color).ToQColor());
        // Fill starts at the left edge and Justify at the top one; the others keep a margin.
        const QMargins margins(Alignment.Horizontal == halFill ? 0 : Margin,
                               Alignment.Vertical == valJustify ? 0 : Margin, Margin, Margin);
        painter.drawText(box - margins, across | down, "Aa Zz");
    }

    // The inset leaves room for a thick pen, whose 3 pixels reach one pixel to each side of the
    // line. Double borders grow inwards: in a box from 0 to 19 the top lines are at 2 and 4, the
    // bottom ones at 17 and 15.
    const QRect inside = box.adjusted(Inset, Inset, -Inset, -Inset);
    for (const auto& [border, from, to, apart] :
         {std::tuple{&Borders.Top, inside.topLeft(), inside.topRight(), QPoint(0, 2)},
          {&Borders.Bottom, inside.bottomLeft(), inside.bottomRight(), QPoint(0, -2)},
          {&Borders.Left, inside.topLeft(), inside.bottomLeft(), QPoint(2, 0)},
          {&Borders.Right, inside.topRight(), inside.bottomRight(), QPoint(-2, 0)}}) {
        // Without this check an absent border would appear as a solid line, because PenWidth and
        // Dashes treat bstNone like any thin style.
        if (border->Style == TxlsBorderStyle::bstNone)
            continue;
        painter.setPen(BorderPen(border->Style, XlsPaletteColor(border->Color).ToQColor()));
        DrawLine(painter, border->Style, from, to, apart);
    }
    painter.restore();
}

} // namespace quillon
