#pragma once

#include "exportlib/pdf/pdf_options.h"
#include "foundation/text_converter.h"

class QIODevice;

namespace quillon {

/// In points from the lower left corner of the page.
struct TPDFBox {
    int Left = 0, Bottom = 0, Right = 0, Top = 0;
};

/// A font of a document, which encodes and measures texts.
class TPDFFontResource {
public:
    TPDFFontResource(const char* name, const TPDFFont& font);

    /// One byte a character; control characters become blanks.
    QByteArray Encode(const QString& text);
    int TextWidth(QByteArrayView text) const;
    int AverageWidth(double characters) const;
    QString Dictionary() const;

    QString Name;
    TPDFFont Font;

private:
    QList<int> m_widths;
    double m_averageWidth;
    TTextConverter m_converter;
};

/// Writes a PDF 1.3 file of texts, lines and rectangles, a page at a time.
class TPDFDocument {
public:
    /// Opens the first page.
    TPDFDocument(QIODevice& stream, TPDFBox mediaBox, TPDFBox trimBox);

    void NewPage();
    void TextOut(const TPDFFontResource& font, int x, int y, TColor color, QByteArray text);
    void DrawLine(TColor color, double width, double x1, double y1, double x2, double y2);
    void FillRect(TColor color, double x, double y, double width, double height);
    void EndDocument(std::initializer_list<const TPDFFontResource*> fonts);

private:
    int AddObject(const QByteArray& content);
    void Write(const QByteArray& bytes);
    void UseColor(TColor& current, TColor color, const char* operation);

    QIODevice& m_stream;
    TPDFBox m_mediaBox, m_trimBox;
    qint64 m_size = 0;
    QList<qint64> m_offsets;
    QList<int> m_pageContents;
    QByteArray m_page;
    TColor m_lineColor, m_fillColor;
};

} // namespace quillon
