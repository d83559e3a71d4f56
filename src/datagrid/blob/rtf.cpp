/*
 * Converts between RTF and a QTextDocument. Reading is one pass: bytes gather in m_bytes until
 * Flush decodes them with the current font's code page, and Insert sends the text to the font
 * table, the colour table or the document, as the top of m_states says. An opening brace copies
 * that state and a closing one drops the copy, so formats end with their group. Writing walks the
 * blocks and their fragments, collects fonts and colours on the way, and puts the header before
 * the body at the end.
 */
#include "datagrid/blob/rtf.h"

#include "foundation/format.h"
#include "foundation/text_converter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace quillon {
namespace {

// A twip is a twentieth of a point, so a pixel is 20 / (4/3) = 15 twips, and \li720 becomes a
// margin of 48 pixels.
constexpr double TwipsPerPixel = 20 / PixelsPerPoint;

const QHash<QString, char16_t>& Symbols()
{
    // Cells end in a tab and Apply ends the paragraph at \row, so the text of a table survives
    // without its grid.
    static const QHash<QString, char16_t> value{
        {"tab", u'\t'},     {"cell", u'\t'},    {"line", 0x2028},   {"~", 0xA0},           {"_", 0x2011},
        {"\\", u'\\'},      {"{", u'{'},        {"}", u'}'},        {"bullet", 0x2022},    {"endash", 0x2013},
        {"emdash", 0x2014}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    return value;
}

const QHash<QString, Qt::Alignment>& Alignments()
{
    static const QHash<QString, Qt::Alignment> value{
        {"ql", Qt::AlignLeft}, {"qr", Qt::AlignRight}, {"qc", Qt::AlignHCenter}, {"qj", Qt::AlignJustify}};
    return value;
}

const QStringList& SkippedGroups()
{
    // An asterisk marks a group that readers may pass over. pntext and listtext repeat the bullet
    // as text, which would show twice beside the list's own.
    static const QStringList value{"*",      "stylesheet", "info",     "pict",   "object",
                                   "header", "footer",     "footnote", "pntext", "listtext"};
    return value;
}

/// The code pages of the fonts' character sets.
const QHash<int, int>& FontCodePages()
{
    static const QHash<int, int> value{{128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
                                       {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
    return value;
}

class TRtfReader {
public:
    TRtfReader(QStringView source, QTextDocument& document) : m_source(source), m_cursor(&document) {}

    void Read()
    {
        m_cursor.beginEditBlock();
        while (m_position < m_source.size()) {
            const QChar c = m_source[m_position++];
            if (c == u'\\') {
                ReadControl();
            } else if (c == u'{' || c == u'}') {
                // The bytes so far belong to the font of the state that is about to change.
                Flush();
                // A surplus closing brace is ignored, so that State() always has an element to
                // return.
                if (c == u'{')
                    m_states.append(TState(State()));
                else if (m_states.size() > 1)
                    m_states.removeLast();
            } else if (c != u'\r' && c != u'\n' && !c.isNull()) {
                AddCharacter(c);
            }
        }
        Flush();
        m_cursor.endEditBlock();
    }

private:
    // Where Insert puts text. Nested groups copy it, so text in the inner groups of a skipped
    // group is skipped too.
    enum class Target { Text, Fonts, Colours, Nowhere };

    struct TState {
        Target Destination = Target::Text;
        QTextCharFormat Characters;
        QTextBlockFormat Paragraph;
        bool Bullet = false;
        int Font = 0;
        /// The characters that follow a Unicode one, for readers without it.
        int Substitutes = 1;
    };

    TState& State() { return m_states.back(); }

    QStringView Take(bool (*matches)(QChar))
    {
        const qsizetype start = m_position;
        while (m_position < m_source.size() && matches(m_source[m_position]))
            ++m_position;
        return m_source.sliced(start, m_position - start);
    }

    // Starts after the backslash. In \fs24 x the word is fs, the value 24, the one space is a
    // delimiter and x stays as text; \b without a number means 1, \b0 means 0.
    void ReadControl()
    {
        QString word = Take([](QChar c) { return c.unicode() < 128 && c.isLetter(); }).toString();
        if (word.isEmpty()) {
            word = m_source.mid(m_position++, 1).toString();
            if (word != u"'")
                return Apply(word, 1);
            // \'e9 adds the byte 0xE9 and leaves it undecoded, since in a code page such as 932
            // two bytes may make one character.
            AddCharacter(QChar(m_source.mid(m_position, 2).toUShort(nullptr, 16) & 0xFF));
            m_position += 2;
            return;
        }
        const bool negative = m_source.mid(m_position).startsWith(u'-');
        m_position += negative;
        const QStringView digits = Take([](QChar c) { return c.isDigit(); });
        m_position += m_source.mid(m_position).startsWith(u' ');
        Apply(word, digits.isEmpty() ? 1 : negative ? -digits.toInt() : digits.toInt());
    }

    void AddCharacter(QChar c)
    {
        if (m_skipped > 0) {
            --m_skipped;
        } else if (c.unicode() <= 0xFF) {
            m_bytes += static_cast<char>(c.unicode());
        } else {
            // Characters above 0xFF are no bytes but text already; the waiting bytes go first to
            // keep the order.
            Flush();
            Insert(c);
        }
    }

    void Flush()
    {
        // A brace or control word ends the run of substitutes, even if fewer came than announced.
        m_skipped = 0;
        if (m_bytes.isEmpty())
            return;
        // The font's own code page goes before the document's; a page without a converter is read
        // as Latin-1.
        auto converter = TTextConverter::ForCodePage(m_codePages.value(State().Font, m_codePage));
        const QByteArray bytes = std::exchange(m_bytes, {});
        Insert(converter ? converter->Decode(bytes) : QString::fromLatin1(bytes));
    }

    void Insert(const QString& text)
    {
        if (State().Destination == Target::Fonts)
            m_fonts[State().Font] += QString(text).remove(u';');
        // Each semicolon closes one colour. In {\colortbl ;\red255\green0\blue0;} entry 0 stays
        // invalid, meaning the default colour, and entry 1 is red.
        for (qsizetype i = State().Destination == Target::Colours ? text.count(u';') : 0; i > 0; --i)
            m_colours += std::exchange(m_colour, {});
        if (State().Destination != Target::Text)
            return;
        // A paragraph mark ends its paragraph, so the next one begins only with something in it.
        if (std::exchange(m_paragraphEnded, false))
            m_cursor.insertBlock(QTextBlockFormat());
        if (m_cursor.atBlockStart()) {
            m_cursor.setBlockFormat(State().Paragraph);
            if (State().Bullet)
                m_cursor.createList(QTextListFormat::ListDisc);
        }
        QTextCharFormat format = State().Characters;
        if (m_fonts.contains(State().Font))
            format.setFontFamilies({m_fonts[State().Font].trimmed()});
        m_cursor.insertText(text, format);
    }

    void Apply(const QString& word, int value)
    {
        Flush();
        if (word == u"bin") {
            // Raw data may hold braces and backslashes, so it is jumped over even in skipped
            // groups, before the test for Nowhere.
            m_position += std::max(value, 0);
        } else if (word == u"pnlvlblt") {
            // It stands in a group of its own, and speaks of the paragraph around that.
            m_states[std::max<qsizetype>(m_states.size() - 2, 0)].Bullet = true;
        } else if (State().Destination == Target::Nowhere) {
            return;
        } else if (SkippedGroups().contains(word)) {
            State().Destination = Target::Nowhere;
        } else if (Symbols().contains(word)) {
            Insert(QChar(Symbols()[word]));
        } else if (word == u"u") {
            // Values above 32767 are written as negative: -10179 becomes 0xD83D, half of a
            // surrogate pair.
            Insert(QChar(static_cast<char16_t>(value)));
            m_skipped = State().Substitutes;
        } else if (word == u"par" || word == u"row" || word == u"\n" || word == u"\r") {
            // Inserting nothing still begins a paragraph that is due, so a\par\par b gives an
            // empty paragraph between a and b, while a last \par adds none.
            Insert({});
            m_paragraphEnded = true;
        } else {
            ApplyHeader(word, value);
            ApplyCharacterFormat(word, value);
            ApplyParagraphFormat(word, value);
        }
    }

    void ApplyHeader(const QString& word, int value)
    {
        const qsizetype part = QStringList{"red", "green", "blue"}.indexOf(word);
        if (word == u"fonttbl" || word == u"colortbl")
            State().Destination = word == u"fonttbl" ? Target::Fonts : Target::Colours;
        else if (word == u"ansicpg")
            m_codePage = value;
        else if (word == u"fcharset" && FontCodePages().contains(value))
            m_codePages[State().Font] = FontCodePages()[value];
        else if (word == u"uc")
            State().Substitutes = value;
        else if (part >= 0)
            m_colour = QColor(m_colour.rgb() | QRgb(value & 0xFF) << (16 - 8 * part));
    }

    void ApplyCharacterFormat(const QString& word, int value)
    {
        // \fs counts half points, so 24 is 12 points, and the clamp keeps the size from 1 to 1000.
        // A \cf outside the table, or for an invalid entry, goes back to the default colour.
        QTextCharFormat& format = State().Characters;
        if (word == u"plain")
            format = {};
        else if (word == u"f" || word == u"deff")
            State().Font = value;
        else if (word == u"fs")
            format.setFontPointSize(std::clamp(value, 2, 2000) / 2.0);
        else if (word == u"b")
            format.setFontWeight(value ? QFont::Bold : QFont::Normal);
        else if (word == u"i")
            format.setFontItalic(value);
        else if (word == u"ul" || word == u"ulnone")
            format.setFontUnderline(value && word == u"ul");
        else if (word == u"cf")
            m_colours.value(value).isValid() ? format.setForeground(m_colours[value]) : format.clearForeground();
    }

    void ApplyParagraphFormat(const QString& word, int value)
    {
        // This changes the state alone; Insert applies it when a paragraph begins.
        QTextBlockFormat& format = State().Paragraph;
        if (word == u"pard") {
            format = {};
            State().Bullet = false;
        } else if (Alignments().contains(word)) {
            format.setAlignment(Alignments()[word]);
        } else if (word == u"fi") {
            format.setTextIndent(value / TwipsPerPixel);
        } else if (word == u"li") {
            format.setLeftMargin(value / TwipsPerPixel);
        } else if (word == u"ri") {
            format.setRightMargin(value / TwipsPerPixel);
        }
    }

    QStringView m_source;
    qsizetype m_position = 0;
    QTextCursor m_cursor;
    QList<TState> m_states{TState()};
    QByteArray m_bytes;
    int m_skipped = 0;
    bool m_paragraphEnded = false;
    int m_codePage = 1252;
    QHash<int, QString> m_fonts;
    QHash<int, int> m_codePages;
    QList<QColor> m_colours;
    QColor m_colour;
};

QString Escaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\t' || c == QChar::LineSeparator)
            escaped += c == u'\t' ? "\\tab " : "\\line ";
        else if (c.unicode() >= 128 || c.unicode() < 32)
            escaped += Format("\\u%d?", int(static_cast<qint16>(c.unicode())));
        else
            escaped += c == u'\\' || c == u'{' || c == u'}' ? u'\\' + QString(c) : QString(c);
    }
    return escaped;
}

qsizetype Enlist(QStringList& table, const QString& entry)
{
    if (!table.contains(entry))
        table += entry;
    return table.indexOf(entry);
}

QString ParagraphStart(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    // \pard drops what the previous paragraph set. The bullet is written twice: pntext for readers
    // without lists, \pn for the others, TRtfReader included. An alignment not in the table falls
    // back to ql.
    return Format("\\pard%s\\%s\\fi%d\\li%d\\ri%d ",
                  block.textList() ? R"({\pntext\bullet\tab}{\*\pn\pnlvlblt{\pntxtb\bullet}})" : "",
                  Alignments().key(format.alignment() & ~Qt::AlignAbsolute, "ql"),
                  qRound(format.textIndent() * TwipsPerPixel), qRound(format.leftMargin() * TwipsPerPixel),
                  qRound(format.rightMargin() * TwipsPerPixel));
}

} // namespace

// Inserts at the start and clears nothing, so the caller passes an empty document.
void ReadRtf(QStringView source, QTextDocument& document)
{
    TRtfReader(source, document).Read();
}

QString WriteRtf(const QTextDocument& document)
{
    // The empty first entry is the default colour, so text without one gets \cf0.
    QStringList fonts, colours{""};
    QString body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += ParagraphStart(block);
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            const QFont font = format.font().resolve(document.defaultFont());
            const QColor c = format.foreground().color();
            const QString colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                       ? Format("\\red%d\\green%d\\blue%d", c.red(), c.green(), c.blue())
                                       : QString();
            // Each fragment is a group of its own, so its formats end with it and need no
            // switching off.
            body += Format("{\\f%d\\fs%d\\cf%d%s%s%s %s}", Enlist(fonts, font.family()), qRound(font.pointSizeF() * 2),
                           Enlist(colours, colour), font.bold() ? "\\b" : "", font.italic() ? "\\i" : "",
                           font.underline() ? "\\ul" : "", Escaped(part.fragment().text()));
        }
        body += "\\par\r\n";
    }
    QString fontTable;
    for (qsizetype i = 0; i < fonts.size(); ++i)
        fontTable += Format("{\\f%d\\fnil %s;}", i, Escaped(fonts[i]));
    return Format("{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl%s}{\\colortbl %s;}\r\n%s}\r\n", fontTable,
                  colours.join(u';'), body);
}

} // namespace quillon
