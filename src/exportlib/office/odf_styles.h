#pragma once

// The styles of OpenDocument files. The ordinals are stored.

#include "exportlib/export_font.h"

#include <QList>

class QPainter;
class QRect;

namespace quillon {

class TExportTemplate;

enum class TODFTextAlignment { taODFLeft, taODFRight, taODFCenter, taODFJustify };
enum class TODFTextVerticalAligment { taODFTop, taODFMiddle, taODFBottom };
enum class TODFStripStyleType { sstNone, sstColumn, sstRow };
enum class TODFBorderStyle { bsODFNone, bsODFSolid };

struct TODFBorder {
    static constexpr int MaxWidth = 10;

    /// The value of an edge's attribute.
    QString ToText(double centimetresPerUnit) const;

    TODFBorderStyle BorderStyle = TODFBorderStyle::bsODFNone;
    int BorderWidth = 1;
    TColor BorderColor = clBlack;
};

struct TODSParagraphStyle {
    /// The elements for the font and the alignment, each with further attributes.
    QString TextProperties(const QString& more = {}) const;
    QString ParagraphProperties(const QString& more = {}) const;
    /// Attributes, each with its leading blank.
    QString BackgroundAttribute() const;
    QString CellAttributes() const;
    /// "top", "middle" or "bottom".
    QString VerticalAlignText() const;

    TExportFont Font{"Arial", 10};
    TColor BackgroundColor = clWhite;
    bool AllowBackground = true;
    TODFTextAlignment Alignment = TODFTextAlignment::taODFLeft;
    TODFTextVerticalAligment VerticalAligment = TODFTextVerticalAligment::taODFBottom;

protected:
    void Exchange(TExportTemplate& stored, const char* section);
    void Paint(QPainter& painter, const QRect& box, TColor highlight) const;
};

struct TODSCellParagraphStyle : TODSParagraphStyle {
    void Exchange(TExportTemplate& stored, const char* section);
    void PaintSample(QPainter& painter, const QRect& box) const { Paint(painter, box, clNone); }

    TODFBorder Border;
    /// Counts for a strip only.
    bool UseDataStyleBorder = true;
};

struct TODTCellParagraphStyle : TODSParagraphStyle {
    void Exchange(TExportTemplate& stored, const char* section);
    void PaintSample(QPainter& painter, const QRect& box) const
    {
        Paint(painter, box, AllowHighlight ? HighlightColor : clNone);
    }

    TColor HighlightColor = clWhite;
    bool AllowHighlight = false;
};

/// The styles of the kinds of row, and the strips that take turns in place of DataStyle.
template <class Style>
struct TODFRowStyles {
    /// The strip of a data cell, from 1; 0 without strips.
    int StripAt(int row, int column) const
    {
        if (StripStylesList.isEmpty() || StripStyle == TODFStripStyleType::sstNone)
            return 0;
        return (StripStyle == TODFStripStyleType::sstRow ? row : column) % StripStylesList.size() + 1;
    }

    /// Every style with its name in the document.
    QList<std::pair<QString, Style>> Named() const
    {
        QList<std::pair<QString, Style>> styles{{"Header", HeaderStyle},
                                                {"Footer", FooterStyle},
                                                {"CaptionRow", CaptionRowStyle},
                                                {"DataStyle", DataStyle}};
        for (qsizetype strip = 0; strip < StripStylesList.size(); ++strip)
            styles.emplace_back("StripStyle" + QString::number(strip + 1), StripStylesList[strip]);
        return styles;
    }

    Style HeaderStyle, FooterStyle, CaptionRowStyle, DataStyle;
    TODFStripStyleType StripStyle = TODFStripStyleType::sstNone;
    QList<Style> StripStylesList;
};

QString ColorToODF(TColor color);

} // namespace quillon
