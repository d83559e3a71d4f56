#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

namespace quillon {

/// The widths of many texts in a widget's font, each exactly as QFontMetrics gives it. Numbers and dates differ mostly
/// in their digits: where the font gives every digit the same room beside the same neighbours, a text is measured as
/// the one with a zero for each digit, so that a column of them costs a few measures rather than one a row.
class TTextWidths {
public:
    explicit TTextWidths(const QWidget& widget);

    /// Whether the widget's font is still the one that is measured.
    bool IsFor(const QWidget& widget) const;
    /// As QFontMetrics::horizontalAdvance().
    int Of(const QString& text);
    /// Whether the text takes no more than that room, in which QFontMetrics::elidedText() leaves it whole. False for
    /// a text of variants, whose choice is left to the metrics.
    bool Fits(const QString& text, int width);

private:
    /// What the font says about the room of digits, learnt once for each font.
    class TDigits;

    /// The text as it is measured: with zeros for its digits where that changes no width.
    const QString& Measured(const QString& text);
    bool IsZeroed(const QString& text);

    const QFont m_font;
    const int m_dpiX, m_dpiY;
    const QFontMetrics m_metrics;
    const QFontMetricsF m_exact;
    TDigits& m_digits;
    QHash<QString, int> m_widths;
    QHash<QString, qreal> m_exactWidths;
    QString m_zeroed;
};

} // namespace quillon
