#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <optional>

namespace quillon {

/// A TrueType font file, read for what a PDF that embeds a part of it needs: the glyph of a character, its advance, the
/// font's measures, and a smaller file of the glyphs used.
class TTrueTypeFont {
public:
    /// Nothing for a file that is missing or is no TrueType font that can be read.
    static std::optional<TTrueTypeFont> Load(const QString& fileName);

    /// 0, the glyph for a missing character, for a character that the font lacks.
    int GlyphOf(char32_t character) const { return m_glyphs.value(character, 0); }
    /// In thousandths of the font's size.
    int Advance(int glyph) const;
    /// Left, bottom, right, top; ascent, descent: in thousandths of the size.
    QList<int> Box() const;
    int Ascent() const { return Scaled(m_ascent); }
    int Descent() const { return Scaled(m_descent); }

    /// A font file with the same glyph numbers, in which only these glyphs, and those that they are made of, have
    /// their outlines.
    QByteArray Subset(const QSet<int>& glyphs) const;

private:
    struct TTable {
        qsizetype Offset;
        qsizetype Length;
    };

    bool Read();
    bool ReadCharacters();
    QByteArrayView Table(const char* tag) const;
    QByteArrayView Glyph(int glyph) const;
    int Scaled(int units) const { return m_unitsPerEm ? units * 1000 / m_unitsPerEm : 0; }

    QByteArray m_file;
    QHash<QByteArray, TTable> m_tables;
    QHash<char32_t, int> m_glyphs;
    QList<quint32> m_locations;
    QList<int> m_advances;
    int m_unitsPerEm = 0;
    int m_glyphCount = 0;
    int m_box[4] = {};
    int m_ascent = 0;
    int m_descent = 0;
};

} // namespace quillon
