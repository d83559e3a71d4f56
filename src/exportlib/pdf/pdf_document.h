#pragma once

#include "exportlib/pdf/pdf_options.h"
#include "exportlib/pdf/true_type.h"
#include "foundation/text_converter.h"

#include <QMap>

class QIODevice;

namespace quillon {

/// In points from the lower left corner of the page.
struct TPDFBox {
    int Left = 0, Bottom = 0, Right = 0, Top = 0;
};

/// A font of many characters that a document embeds, with the glyphs that its texts use. Its glyphs are two-byte codes.
struct TPDFUnicodeFont {
    /// Marks a glyph in an encoded text, where the font's place in the chain and the glyph's two bytes follow.
    static constexpr char Mark = '\0';
    static constexpr qsizetype UnitLength = 4;

    TTrueTypeFont File;
    /// Its name among the document's fonts, and that of its file.
    QByteArray Resource, Name;
    QMap<int, char32_t> Used;
};

/// The Unicode fonts that a font draws the characters with that its code page lacks, the first that has one.
using TPDFUnicodeFonts = QList<TPDFUnicodeFont*>;

/// A font of a document, which encodes and measures texts.
class TPDFFontResource {
public:
    TPDFFontResource(const char* name, const TPDFFont& font, TPDFUnicodeFonts unicode = {});

    /// One byte a character of the font's code page, and a unit of UnitLength bytes for one of a Unicode font; control
    /// characters become blanks, and those that no font has "?".
    QByteArray Encode(const QString& text);
    int TextWidth(QByteArrayView text) const;
    int AverageWidth(double characters) const;
    QString Dictionary() const;
    /// The Unicode font of the unit that begins there.
    const TPDFUnicodeFont& UnicodeFontAt(QByteArrayView text, qsizetype at) const { return *m_unicode[text[at + 1]]; }
    /// The length of the character that begins there.
    static qsizetype UnitAt(QByteArrayView text, qsizetype at)
    {
        return text[at] == TPDFUnicodeFont::Mark ? TPDFUnicodeFont::UnitLength : 1;
    }

    QString Name;
    TPDFFont Font;

private:
    void EncodeCharacter(char32_t character, QByteArray& bytes);

    QList<int> m_widths;
    double m_averageWidth;
    TTextConverter m_converter;
    TPDFUnicodeFonts m_unicode;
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
    /// The fonts of many characters for a bold font or a plain one: the face that suits it, then those of Chinese and
    /// Japanese, of Korean, and of symbols and emoji. Those that the system lacks are left out.
    TPDFUnicodeFonts Unicode(const TPDFFont& font);

private:
    void AddUnicodeFont(TPDFUnicodeFont& font, QString& fontList);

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
    std::optional<TPDFUnicodeFont> m_unicode, m_boldUnicode, m_eastAsian, m_korean, m_symbols;
};

} // namespace quillon
