#include "datagrid/grid/text_widths.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillon {
namespace {

/// Numbers, dates and texts beside digits, with kerning pairs, ligatures, marks, other scripts and variants among them.
const QStringList Texts{"",
                        "0",
                        "7",
                        "1234567890",
                        "-12.50",
                        "3,141.59",
                        "1.1",
                        "2020-01-31",
                        "31.12.1999 23:59:59",
                        "T1",
                        "V7",
                        "AV 1 To",
                        "Article number 17",
                        "Zürich 5",
                        "1/4 r4 f1 y9 L7",
                        "fi1 ffl2",
                        "x²3",
                        "7\u03017",
                        "\u0661\u0662\u0663 12",
                        "12 \u0645\u0631\u062d\u0628\u0627",
                        "\u4e2d\u6587 2021",
                        "Leave it with the neighbour",
                        "1234\u009c12"};

TEST(TextWidths, MeasureEveryTextAsTheFontMetricsDo)
{
    QWidget widget;
    QStringList families = QFontDatabase::families();
    families.prepend(widget.font().family());
    // Fonts in which a digit's room depends on the digit or on its neighbour, whose texts have to be measured whole.
    int unlikeDigits = 0, movingNeighbours = 0;
    for (const QString& family : families) {
        for (const bool bold : {false, true}) {
            QFont font(family, bold ? 15 : 9);
            font.setBold(bold);
            widget.setFont(font);
            const QFontMetrics metrics = widget.fontMetrics();
            const QFontMetricsF exact(metrics);
            unlikeDigits += exact.horizontalAdvance("1") != exact.horizontalAdvance("0");
            movingNeighbours += exact.horizontalAdvance("T1") != exact.horizontalAdvance("T0")
                                || exact.horizontalAdvance("1.") != exact.horizontalAdvance("0.");
            TTextWidths widths(widget);
            ASSERT_TRUE(widths.IsFor(widget));
            for (const QString& text : Texts) {
                const QString where = family + " " + text;
                const int width = metrics.horizontalAdvance(text);
                EXPECT_EQ(widths.Of(text), width) << qPrintable(where);
                for (const int room : {width - 1, width, width + 1}) {
                    // Variants are left to the metrics, as are texts that do not fit, which they may still leave whole.
                    const bool fits = widths.Fits(text, room);
                    EXPECT_EQ(fits, !text.contains(QChar(0x9c)) && exact.horizontalAdvance(text) <= room)
                        << qPrintable(where) << " in " << room;
                    if (fits)
                        EXPECT_EQ(metrics.elidedText(text, Qt::ElideRight, room), text) << qPrintable(where);
                }
            }
        }
    }
    EXPECT_GT(unlikeDigits, 0);
    EXPECT_GT(movingNeighbours, 0);
    widget.setFont(QFont(widget.font().family(), 30));
    EXPECT_FALSE(TTextWidths(QWidget()).IsFor(widget));
}

} // namespace
} // namespace quillon
