#pragma once

#include "foundation/font.h"

class QPainter;
class QRect;

namespace quillon {

class TExportTemplate;

inline constexpr int UnitsPerEm = 1000;

/// A font of an exported document. Unlike TFont it is cheap enough to be copied for every cell.
struct TExportFont {
    void Exchange(TExportTemplate& stored, const char* section);
    /// The width of each character in UnitsPerEm; an estimate in a process that has no fonts.
    QList<int> Advances(const QString& characters) const;
    /// Paints the preview of a style.
    void PaintSample(QPainter& painter, const QRect& box, Qt::Alignment alignment, TColor background,
                     TColor highlight = clNone) const;

    QString Name;
    /// In points.
    int Size = 0;
    TColor Color = clBlack;
    TFontStyles Style{};
};

/// For enumerations in the orders left, right, centre, justified and top, middle, bottom.
Qt::Alignment SampleAlignment(auto horizontal, auto vertical)
{
    constexpr Qt::AlignmentFlag Across[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    constexpr Qt::AlignmentFlag Down[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return Across[static_cast<int>(horizontal)] | Down[static_cast<int>(vertical)];
}

} // namespace quillon
