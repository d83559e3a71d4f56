/*
 * Writes a PDF front to back in one pass. Drawing calls append operators to the buffer of the
 * current page, NewPage() writes that buffer out as an object, and EndDocument() adds the fonts,
 * the page tree, the catalogue and the table of offsets. An object's number is its place in the
 * list of offsets, so references rest on the order in which objects are added. A font resource
 * encodes a text before it is measured or shown, and notes the glyphs it borrows from the
 * document's Unicode fonts. Those notes decide what is embedded, so every text must be encoded
 * before EndDocument().
 */
#include "exportlib/pdf/pdf_document.h"

#include "foundation/files.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <numeric>

namespace quillon {
namespace {

// Dictionary() indexes this table and the next with enum values, so their order must follow
// TPDFFontName and TPDFFontEncoding.
constexpr const char* BaseFonts[] = {"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                     "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                     "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                     "Symbol",      "ZapfDingbats"};
constexpr const char* Encodings[] = {"StandardEncoding", "WinAnsiEncoding", "MacRomanEncoding", "PDFDocEncoding"};
constexpr int WesternCodePage = 1252, MacRomanCodePage = 10000, OffsetDigits = 10;

/// A font of many characters as the system has it, and what the document calls it.
struct TUnicodeFontFile {
    const char* Path;
    const char* Resource;
};

constexpr TUnicodeFontFile PlainFont{"fonts/truetype/dejavu/DejaVuSans.ttf", "UnicodeFont"},
    BoldFont{"fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "UnicodeBoldFont"},
    EastAsianFont{"fonts/truetype/droid/DroidSansFallbackFull.ttf", "UnicodeEastAsianFont"},
    KoreanFont{"fonts/truetype/nanum/NanumGothic.ttf", "UnicodeKoreanFont"},
    SymbolFont{"fonts/truetype/ancient-scripts/Symbola_hint.ttf", "UnicodeSymbolFont"};

// A font that is absent or cannot be loaded gives nothing, and its characters then fall to the
// next font of the chain or to "?".
std::optional<TPDFUnicodeFont> LoadUnicodeFont(const TUnicodeFontFile& source)
{
    const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation, source.Path);
    auto font = file.isEmpty() ? std::nullopt : TTrueTypeFont::Load(file);
    // The hyphen and underscore go from the name, so DejaVuSans-Bold.ttf gives DejaVuSansBold and
    // Symbola_hint.ttf gives Symbolahint.
    const QByteArray name = QFileInfo(file).completeBaseName().toLatin1().replace('-', "").replace('_', "");
    return font ? std::optional(TPDFUnicodeFont{std::move(*font), source.Resource, name, {}}) : std::nullopt;
}

bool IsBold(const TPDFFont& font)
{
    using enum TPDFFontName;
    if (font.UseUserFont)
        return font.UserFont.Style.Contains(TFontStyle::fsBold);
    constexpr TPDFFontName Bold[] = {poHelveticaBold, poHelveticaBoldOblique, poCourierBold, poCourierBoldOblique,
                                     poTimesBold,     poTimesBoldItalic};
    return std::ranges::find(Bold, font.BaseFont) != std::end(Bold);
}

// The length counts the data alone, without the line ends that stand around it.
QByteArray Stream(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + "/Length " + QByteArray::number(data.size()) + " >>\rstream\r\n" + data + "\rendstream";
}

// Gives UTF-16 in hexadecimal, with a surrogate pair above FFFF. U+0041 gives 0041; for U+1F600
// the rest is F600, whose upper bits 3D make D83D and whose lower ten bits 200 make DE00, together
// D83DDE00.
QByteArray Hex(char32_t code)
{
    QByteArray text;
    if (code > 0xFFFF) {
        code -= 0x10000;
        text += QByteArray::number(0xD800 + (code >> 10), 16).rightJustified(4, '0');
        code = 0xDC00 + (code & 0x3FF);
    }
    return (text + QByteArray::number(code, 16).rightJustified(4, '0')).toUpper();
}

// PDF knows neither exponents nor decimal commas, and this format gives neither, whatever the
// locale. The blank after each number lets the next number or an operator follow directly.
QByteArray Numbers(std::initializer_list<double> numbers, int decimals = 1)
{
    QByteArray text;
    for (const double number : numbers)
        text += QByteArray::number(number, 'f', decimals) + ' ';
    return text;
}

QString BoxText(const TPDFBox& box)
{
    return Format("[%d %d %d %d]", box.Left, box.Bottom, box.Right, box.Top);
}

} // namespace

// The average is computed from m_widths, which must therefore be declared before it and not be
// empty. TextWidth() indexes the widths with any byte value, so there must be 256 of them. A code
// page without a converter throws here.
TPDFFontResource::TPDFFontResource(const char* name, const TPDFFont& font, TPDFUnicodeFonts unicode)
    : Name(name),
      Font(font),
      m_widths(font.MeasureWidths()),
      m_averageWidth(std::accumulate(m_widths.cbegin(), m_widths.cend(), 0.0) / m_widths.size()),
      m_converter(TTextConverter::ForCodePage(
                      font.FontEncoding == TPDFFontEncoding::poMacRomanEncoding ? MacRomanCodePage : WesternCodePage)
                      .value()),
      m_unicode(std::move(unicode))
{
}

// The text is encoded whole and decoded again; a difference means that the code page lacks a
// character, and only then is each character looked up singly.
QByteArray TPDFFontResource::Encode(const QString& text)
{
    QByteArray bytes = m_converter.Encode(text);
    // Most texts are of the code page alone.
    if (m_converter.Decode(bytes) != text) {
        bytes.clear();
        for (const char32_t character : text.toUcs4())
            EncodeCharacter(character, bytes);
    }
    // The step of UnitAt() passes over the three bytes behind a mark. A font's place or half a
    // glyph number can be lower than a blank too, and must stay as it is.
    for (qsizetype at = 0; at < bytes.size(); at += UnitAt(bytes, at))
        if (bytes[at] != TPDFUnicodeFont::Mark && uchar(bytes[at]) < ' ')
            bytes[at] = ' ';
    return bytes;
}

// The code page comes first, then the Unicode fonts in the order of the chain, and "?" where none
// has the character.
void TPDFFontResource::EncodeCharacter(char32_t character, QByteArray& bytes)
{
    const QString text = QString::fromUcs4(&character, 1);
    if (const QByteArray single = m_converter.Encode(text); character < ' ' || m_converter.Decode(single) == text) {
        bytes += character < ' ' ? QByteArray(" ") : single;
        return;
    }
    for (qsizetype place = 0; place < m_unicode.size(); ++place) {
        // Glyph 0 is the one a TrueType font shows for a missing character, so it counts as not
        // found.
        if (const int glyph = m_unicode[place]->File.GlyphOf(character)) {
            // The note serves both the subset and the way back from glyph to character. Where two
            // characters share a glyph, the later one replaces the earlier.
            m_unicode[place]->Used.insert(glyph, character);
            // Glyph 0x0123 of the second font in the chain becomes the bytes 00 01 01 23.
            bytes.append(TPDFUnicodeFont::Mark).append(char(place)).append(char(glyph >> 8)).append(char(glyph & 0xFF));
            return;
        }
    }
    bytes += '?';
}

// Advances of a Unicode font come in thousandths of the em and are brought to the unit of m_widths
// first; an advance of 600 at size 10 ends as 6. Rounding happens once, at the end, so that errors
// do not add up over a long text.
int TPDFFontResource::TextWidth(QByteArrayView text) const
{
    double width = 0;
    for (qsizetype at = 0; at < text.size(); at += UnitAt(text, at)) {
        if (text[at] == TPDFUnicodeFont::Mark)
            width += UnicodeFontAt(text, at).File.Advance(quint8(text[at + 2]) << 8 | quint8(text[at + 3])) * UnitsPerEm
                     / 1000.0;
        else
            width += m_widths[quint8(text[at])];
    }
    return qRound(width * Font.Size() / UnitsPerEm);
}

int TPDFFontResource::AverageWidth(double characters) const
{
    return qRound(characters * m_averageWidth * Font.Size() / UnitsPerEm);
}

// A built-in font needs only its name, as readers know its metrics; a user's font brings its
// widths and a descriptor along.
QString TPDFFontResource::Dictionary() const
{
    QString base = BaseFonts[static_cast<int>(Font.BaseFont)], metrics;
    if (Font.UseUserFont) {
        const TFontStyles style = Font.UserFont.Style;
        const QString variant = Format("%s%s", style.Contains(TFontStyle::fsBold) ? "Bold" : "",
                                       style.Contains(TFontStyle::fsItalic) ? "Italic" : "");
        // Blanks go, other special bytes are written as # and two hexadecimal digits, as PDF names
        // require, and the style follows a comma. "My Font" in bold gives MyFont,Bold, and "A & B"
        // gives A#26B.
        base = QString::fromLatin1(QString(Font.UserFont.Name).remove(' ').toUtf8().toPercentEncoding({}, {}, '#'))
               + (variant.isEmpty() ? "" : ",") + variant;
        for (const int width : m_widths)
            metrics += Format("%d ", width);
        metrics =
            Format("/Widths [%s]\r/FontDescriptor <</Type /FontDescriptor /Flags 32 /FontBBox [0 0 0 0]>>\r", metrics);
    }
    return Format(
        "<< /Type /Font\r/Subtype /%s\r/Name /%s\r/BaseFont /%s\r/Encoding /%s\r/FirstChar 0\r/LastChar 255\r%s>>",
        Font.UseUserFont ? "TrueType" : "Type1", Name, base, Encodings[static_cast<int>(Font.FontEncoding)], metrics);
}

TPDFDocument::TPDFDocument(QIODevice& stream, TPDFBox mediaBox, TPDFBox trimBox)
    : m_stream(stream), m_mediaBox(mediaBox), m_trimBox(trimBox)
{
    m_unicode = LoadUnicodeFont(PlainFont);
    m_boldUnicode = LoadUnicodeFont(BoldFont);
    m_eastAsian = LoadUnicodeFont(EastAsianFont);
    m_korean = LoadUnicodeFont(KoreanFont);
    m_symbols = LoadUnicodeFont(SymbolFont);
    // These 9 bytes are counted like all others, so the first object has the offset 9.
    Write("%PDF-1.3\r");
}

// The pointers lead into members of the document, so the document must stay in place and outlive
// the font resources. Several resources share one font and its used glyphs, which is why it is
// embedded once.
TPDFUnicodeFonts TPDFDocument::Unicode(const TPDFFont& font)
{
    TPDFUnicodeFonts fonts;
    // A bold font takes the plain face where the bold one is missing. As absent fonts leave no
    // gap, a place in the chain has meaning only for the resource that encoded the text.
    for (std::optional<TPDFUnicodeFont>* unicode :
         {IsBold(font) && m_boldUnicode ? &m_boldUnicode : &m_unicode, &m_eastAsian, &m_korean, &m_symbols})
        if (*unicode)
            fonts += &**unicode;
    return fonts;
}

// All output has to pass through here, because m_size is the position from which the offsets are
// taken. It counts from the start of the document, wherever the stream stood.
void TPDFDocument::Write(const QByteArray& bytes)
{
    WriteToStream(m_stream, bytes);
    m_size += bytes.size();
}

// The offset is noted before the write, so that it points at the object's own first byte. The new
// length of the list is the object's number, counted from 1.
int TPDFDocument::AddObject(const QByteArray& content)
{
    m_offsets += m_size;
    Write(QByteArray::number(m_offsets.size()) + " 0 obj\r" + content + "\rendobj\r");
    return static_cast<int>(m_offsets.size());
}

void TPDFDocument::NewPage()
{
    // The length follows the stream as an object of its own, which takes the next number.
    const QByteArray length = QByteArray::number(m_offsets.size() + 2);
    // With four objects written, the contents become object 5 and name object 6 as their length,
    // so nothing may be added between these two calls.
    m_pageContents += AddObject("<< /Length " + length + " 0 R >>\rstream\r\n" + m_page + "endstream");
    AddObject(QByteArray::number(m_page.size()) + ' ');
    m_page.clear();
    // Every page starts with black in the reader, so the remembered colours must go back as well,
    // or a needed colour operator would be left out.
    m_lineColor = m_fillColor = clBlack;
}

void TPDFDocument::UseColor(TColor& current, TColor color, const char* operation)
{
    const quint32 rgb = color.ToRgb();
    if (std::exchange(current, color) != color)
        m_page += Numbers({(rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}, 6) + operation;
}

// The text must come from Encode() of this same font. It is cut into runs of one font each; the
// position is set once, since showing a run moves the pen to where the next one begins.
void TPDFDocument::TextOut(const TPDFFontResource& font, int x, int y, TColor color, QByteArray text)
{
    UseColor(m_fillColor, color, "rg\r");
    // The characters of the Unicode fonts are shown in them, between those of the font.
    const QByteArray size = ' ' + QByteArray::number(font.Font.Size()) + " Tf\r", own = font.Name.toLatin1();
    QByteArray operators = "BT\r/" + own + size + QByteArray::number(x) + ' ' + QByteArray::number(y) + " Td ";
    if (text.isEmpty())
        operators += "() Tj\r";
    QByteArray current = own;
    const auto fontAt = [&](qsizetype at) {
        return text[at] == TPDFUnicodeFont::Mark ? font.UnicodeFontAt(text, at).Resource : own;
    };
    for (qsizetype at = 0; at < text.size();) {
        const QByteArray runFont = fontAt(at);
        qsizetype end = at;
        while (end < text.size() && fontAt(end) == runFont)
            end += TPDFFontResource::UnitAt(text, end);
        // The end is capped because a unit cut short at the end of the text would reach past it.
        const QByteArray run = text.sliced(at, std::min(end, text.size()) - at);
        if (runFont != current) {
            operators += (at == 0 ? "\r/" : "/") + runFont + size;
            current = runFont;
        }
        if (runFont != own) {
            QByteArray glyphs;
            // The mark and the place in the chain are dropped, so 00 01 01 23 is shown as the code
            // 0123.
            for (qsizetype unit = 0; unit + 3 < run.size(); unit += TPDFUnicodeFont::UnitLength)
                glyphs += run.sliced(unit + 2, 2).toHex().toUpper();
            operators += '<' + glyphs + "> Tj\r";
        } else {
            // Backslashes are doubled first; afterwards this would also double those put before
            // the parentheses.
            operators += '(' + QByteArray(run).replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ") Tj\r";
        }
        at = end;
    }
    m_page += operators + "ET\r";
}

void TPDFDocument::DrawLine(TColor color, double width, double x1, double y1, double x2, double y2)
{
    // PDF keeps one colour for strokes and another for fills. Lines use the first, texts and
    // rectangles share the second, hence two remembered colours.
    UseColor(m_lineColor, color, "RG\r");
    m_page += Numbers({width}) + "w \r" + Numbers({x1, y1}) + "m \r" + Numbers({x2, y2}) + "l \rS\r";
}

void TPDFDocument::FillRect(TColor color, double x, double y, double width, double height)
{
    UseColor(m_fillColor, color, "rg\r");
    m_page += Numbers({x, y, width, height}) + "re f\r";
}

void TPDFDocument::EndDocument(std::initializer_list<const TPDFFontResource*> fonts)
{
    const auto add = [this](const QString& text) { return AddObject(text.toLatin1()); };
    // The last page is still in the buffer and is written even when nothing was drawn on it.
    NewPage();
    const int outlines = add("<< /Type /Outlines\r/Count 0\r>>");
    QString fontList, kids;
    for (const TPDFFontResource* font : fonts)
        fontList += Format("/%s %d 0 R ", font->Name, add(font->Dictionary()));
    for (std::optional<TPDFUnicodeFont>* unicode : {&m_unicode, &m_boldUnicode, &m_eastAsian, &m_korean, &m_symbols})
        if (*unicode)
            AddUnicodeFont(**unicode, fontList);
    const int resources = add(Format("<< /Font <<%s >> /ProcSet [ /PDF /Text ] >>", fontList));
    // The tree and its pages refer to each other, so their numbers are worked out ahead: with the
    // resources as object 20 the tree is 21 and the pages are 22, 23 and so on. No other object
    // may be added in between.
    const int tree = resources + 1;
    for (qsizetype page = 1; page <= m_pageContents.size(); ++page)
        kids += Format("%d 0 R ", tree + page);
    add(Format("<< /Type /Pages\r/Count %d\r/Kids [%s]\r>>", m_pageContents.size(), kids));
    for (const int contents : m_pageContents)
        add(Format("<< /Type /Page\r/Parent %d 0 R\r/Resources %d 0 R\r/MediaBox %s\r/TrimBox %s\r/Contents %d 0 R\r>>",
                   tree, resources, BoxText(m_mediaBox), BoxText(m_trimBox), contents));
    const int catalogue = add(Format("<< /Type /Catalog \r/Pages %d 0 R \r/Outlines %d 0 R \r>>", tree, outlines));

    // The table starts with the entry of object 0, which heads the list of free objects, so it has
    // one entry more than there are objects.
    QString table = Format("xref\r0 %d\r0000000000 65535 f \r", catalogue + 1);
    // Each entry must be exactly 20 bytes long, ten digits and ten bytes after them, because
    // readers reach an entry by its number.
    for (const qint64 offset : m_offsets)
        table += QString::number(offset).rightJustified(OffsetDigits, '0') + " 00000 n \r";
    // The table is still unwritten, so m_size is the offset at which it will begin.
    table +=
        Format("trailer\r<< /Size %d\r/Root %d 0 R\r>>\rstartxref\r%d\r", catalogue + 1, catalogue, m_size) + "%%EOF";
    Write(table.toLatin1());
}

// A font without used glyphs adds nothing to the file. Otherwise the objects go out from the
// innermost to the outermost, each referring to numbers already given.
void TPDFDocument::AddUnicodeFont(TPDFUnicodeFont& font, QString& fontList)
{
    if (font.Used.isEmpty())
        return;
    const TTrueTypeFont& file = font.File;
    const QList<int> glyphList = font.Used.keys();
    // The texts hold glyph numbers of the full font, so the subset has to keep those numbers.
    const QByteArray subset = file.Subset(QSet<int>(glyphList.cbegin(), glyphList.cend()));
    // A subset is named with six capitals of its own.
    QByteArray name;
    // The capitals are the digits of the subset's hash in base 26, lowest first; when the hash
    // runs out, A fills up. A hash of 27 would give BBAAAA.
    for (size_t tag = qHash(subset); name.size() < 6; tag /= 26)
        name += char('A' + tag % 26);
    name += '+' + font.Name;

    // Its tables of locations and advances span every glyph of the font, which compresses them well.
    constexpr int CompressedLengthSize = 4;
    // qCompress() puts the plain length in four bytes before the zlib data, which the PDF filter
    // would not understand, so they are cut off.
    const int fontFile = AddObject(Stream("/Filter /FlateDecode /Length1 " + QByteArray::number(subset.size()) + ' ',
                                          qCompress(subset).sliced(CompressedLengthSize)));
    QByteArray mappings;
    const QList<int>& keys = glyphList;
    // A block of such a map may hold at most 100 entries, so 250 glyphs go into blocks of 100, 100
    // and 50. The map lets readers search and copy the text.
    for (qsizetype first = 0; first < keys.size(); first += 100) {
        const qsizetype count = std::min<qsizetype>(100, keys.size() - first);
        mappings += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype at = first; at < first + count; ++at)
            mappings += '<' + Hex(char32_t(keys[at])) + "> <" + Hex(font.Used[keys[at]]) + ">\n";
        mappings += "endbfchar\n";
    }
    const int toUnicode = AddObject(
        Stream({}, "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
                   "endcodespacerange\n"
                       + mappings + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend"));
    const QList<int> box = file.Box();
    const int descriptor = AddObject(
        Format("<< /Type /FontDescriptor /FontName /%s /Flags 4 /FontBBox [%d %d %d %d] /ItalicAngle 0 /Ascent %d "
               "/Descent %d /CapHeight %d /StemV 80 /FontFile2 %d 0 R >>",
               QString::fromLatin1(name), box[0], box[1], box[2], box[3], file.Ascent(), file.Descent(), file.Ascent(),
               fontFile)
            .toLatin1());
    // Each used glyph is listed with its own advance, as in "36 [684] ".
    QByteArray widths;
    for (const int glyph : keys)
        widths += QByteArray::number(glyph) + " [" + QByteArray::number(file.Advance(glyph)) + "] ";
    // The identity maps make the two-byte code in the text, the character number and the glyph
    // number one and the same.
    const int descendant = AddObject(
        Format("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /%s /CIDSystemInfo << /Registry (Adobe) /Ordering "
               "(Identity) /Supplement 0 >> /FontDescriptor %d 0 R /W [%s] /CIDToGIDMap /Identity >>",
               QString::fromLatin1(name), descriptor, QString::fromLatin1(widths))
            .toLatin1());
    // The resource name must be the one that TextOut() selects the font by.
    fontList += Format("/%s %d 0 R ", QString::fromLatin1(font.Resource),
                       AddObject(Format("<< /Type /Font /Subtype /Type0 /BaseFont /%s /Encoding /Identity-H "
                                        "/DescendantFonts [%d 0 R] /ToUnicode %d 0 R >>",
                                        QString::fromLatin1(name), descendant, toUnicode)
                                     .toLatin1()));
}

} // namespace quillon
