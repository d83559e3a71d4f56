/*
 * Writes the exported rows as an RTF table with styled header, captions, data and footer. The body
 * goes into a spool first, because styles changed by handlers can add fonts and colours until the
 * footer is done. FontRef and ColorRef put a position in the shared lists into the text and extend
 * the lists when needed. FinishOutput then writes the head with the complete lists and copies the
 * spool after it. BeginExport must therefore run before anything else writes or asks for a
 * reference.
 */
#include "exportlib/rtf/rtf_export.h"

#include "exportlib/office/zip_package.h"
#include "foundation/files.h"
#include "foundation/text.h"

namespace quillon {
namespace {

using enum TZundelColAlign;

constexpr int TableLeft = 36, CellGap = 10;
constexpr qint64 BlockSize = 256 * 1024;

} // namespace

void TrtfStyle::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TrtfStyle> Keys{
        {"BackgroundColor", &TrtfStyle::BackgroundColor},
        {"HighlightColor", &TrtfStyle::HighlightColor},
        {"AllowHighlight", &TrtfStyle::AllowHighlight},
        {"AllowBackground", &TrtfStyle::AllowBackground},
        {"Alignment", &TrtfStyle::Alignment, TrtfTextAlignment::talFill},
    };
    // What a section leaves out takes the defaults, not what the style held.
    if (stored.IsLoading)
        *this = TrtfStyle();
    Font.Exchange(stored, section);
    stored.Keys(section, *this, Keys);
}

void TrtfStyle::PaintSample(QPainter& painter, const QRect& box) const
{
    Font.PaintSample(painter, box, Qt::AlignCenter, AllowBackground ? BackgroundColor : clWhite,
                     AllowHighlight ? HighlightColor : clNone);
}

TZundel4RTF::TZundel4RTF()
{
    Offered = Offered | EnumSet{OfferedSetting::ColumnsAlign, OfferedSetting::ColumnsWidth};
}

TZundel4RTF::~TZundel4RTF() = default;

void TZundel4RTF::BeginExport()
{
    TZundel4FormatText::BeginExport();
    m_body = std::make_unique<TSpooledText>();
    // References are positions in these lists, so entries may be appended but not moved. The
    // captions' font is number 0, the one that \deff0 names as default.
    m_fonts = {Options.CaptionStyle.Font.Name, Options.DataStyle.Font.Name};
    m_colors = {clBlack.ToRgb()};
    m_body->Write(FontRef(Options.DataStyle.Font) + CrLf);
    m_body->Write(Options.PageOrientation == TZundelPageOrientation::poLandscape
                      ? "\\landscape\r\n\\paperw16838\r\n\\paperh11906\r\n"
                      : "\\paperw11906\r\n\\paperh16838\r\n");
    WriteBlock(Header, Options.HeaderStyle, OnGetHeaderStyle);
    // The row definition is written once, and the rows that follow carry none of their own. The 36
    // must agree with TableLeft.
    m_body->Write(R"(\par)" + CrLf + R"(\trowd\trql\trgaph0\trleft36)" + CrLf);
    // The width of an "X" of the captions' font in pixels of a screen of 96 dots an inch, of which a twip is 1/15.
    constexpr double PixelsPerPoint = 96.0 / 72;
    constexpr int TwipsPerPixel = 15;
    const TExportFont& font = Options.CaptionStyle.Font;
    // Rounded to whole pixels before the change to twips: an X of 0.667 em at 10 points is 8.89
    // pixels, so 9, and 135 twips.
    const int characterWidth =
        TwipsPerPixel
        * static_cast<int>(std::lround(font.Advances("X").front() * font.Size * PixelsPerPoint / UnitsPerEm));
    qint64 edge = TableLeft;
    for (const TZundelColumn& column : Columns()) {
        // \cellx takes the right edge from the left of the table, not a width, so the sum runs on.
        // At 135 twips a character, widths 10 and 5 give 1396 and 2081.
        edge += qint64{characterWidth} * column.Width + CellGap;
        // Some readers draw no line for the "thick" border.
        for (const char side : {'l', 'r', 't', 'b'})
            m_body->Write(Format("\\clbrdr%s\\brdrs\\brdrw10 ", side));
        // \cellx ends the cell's definition, so the borders have to come before it.
        m_body->Write(Format("\r\n\\cellx%d\r\n", edge));
    }
}

void TZundel4RTF::BeforeExport()
{
    m_body->Write(FontRef(Options.DataStyle.Font) + CrLf);
}

QString TZundel4RTF::EscapeString(const QString& text) const
{
    QString encoded;
    // Folding the pair into one character keeps a Windows line end from giving two paragraphs.
    const QString plain = QString(text).replace(CrLf, "\n");
    for (const QChar unit : plain) {
        if (unit == u'\r' || unit == u'\n')
            encoded += "\\par ";
        else if (unit == u'\\')
            encoded += "\\\\";
        else
            encoded += "\\u" + QString::number(unit.unicode()) + '?';
    }
    return encoded;
}

// Gives the font's number and its size in half-points, so 10 points become \fs20, and lists a new
// name on the way. Names are compared without regard to case.
QString TZundel4RTF::FontRef(const TExportFont& font)
{
    const auto found = std::ranges::find_if(m_fonts, [&](const QString& name) { return SameText(name, font.Name); });
    // Taken before the append, which would invalidate the iterator. For a new name the distance
    // equals the list's size, the very position the name then gets.
    const qsizetype number = found - m_fonts.begin();
    if (found == m_fonts.end())
        m_fonts += font.Name;
    return Format("\\f%d\\fs%d", number, 2 * font.Size);
}

// The word is the control word without its backslash, such as cf. A colour not yet listed is
// appended, so calling this changes the head.
QString TZundel4RTF::ColorRef(const char* word, TColor color)
{
    if (!m_colors.contains(color.ToRgb()))
        m_colors += color.ToRgb();
    return Format("\\%s%d", word, m_colors.indexOf(color.ToRgb()));
}

TZundel4RTF::TStyleTags TZundel4RTF::Tags(const TrtfStyle& style)
{
    using enum TFontStyle;
    // In the order of TrtfTextAlignment, whose value is the index.
    static constexpr const char* Alignments[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    // The font and its colour come first in the tables, then the background and the highlight.
    TStyleTags tags{.Alignment = Alignments[static_cast<int>(style.Alignment)]};
    tags.Run = FontRef(style.Font) + ColorRef("cf", style.Font.Color);
    for (const auto& [flag, word] :
         {std::pair{fsBold, "\\b"}, {fsItalic, "\\i"}, {fsUnderline, "\\ul"}, {fsStrikeOut, "\\strike"}})
        if (style.Font.Style.Contains(flag))
            tags.Run += word;
    // The blank ends the last control word, so that text after it is not read as part of that
    // word.
    tags.Run += ' ';
    if (style.AllowBackground)
        tags.Background = ColorRef("cbpat", style.BackgroundColor);
    if (style.AllowHighlight)
        tags.Highlight = ColorRef("highlight", style.HighlightColor);
    return tags;
}

// The style is a copy, so the handler's changes stay within this block and leave Options alone.
void TZundel4RTF::WriteBlock(const QStringList& lines, TrtfStyle style, const std::function<void(TrtfStyle&)>& adjust)
{
    if (adjust)
        adjust(style);
    // The style's fonts and colours are listed even when it has no lines.
    const TStyleTags tags = Tags(style);
    if (lines.isEmpty())
        return;
    m_body->Write("{" + tags.Alignment + tags.Background + (tags.Background.isEmpty() ? "" : " ") + CrLf);
    // A group around the line confines its highlight and font, which would otherwise run on into
    // the next one.
    for (const QString& line : lines)
        m_body->Write("{" + tags.Highlight + tags.Run + EscapeString(line) + "}" + CrLf + R"(\par)" + CrLf);
    m_body->Write("}" + CrLf);
}

// The alignment comes from the parameter, and the style's own is ignored. For data the highlight
// stands before the group, for captions inside it.
void TZundel4RTF::WriteCell(const QString& text, const TrtfStyle& style, TZundelColAlign align, bool isData)
{
    const TStyleTags tags = Tags(style);
    const char* alignment = align == ecaCenter ? "\\qc" : align == ecaRight ? "\\qr" : "\\ql";
    const QString cell = EscapeString(text);
    m_body->Write(isData ? Format(R"(\pard\intbl\li30\ri30%s%s%s{%s%s}\cell)", tags.Background, tags.Highlight,
                                  alignment, tags.Run, cell)
                         : Format(R"(\pard\intbl\li30\ri30%s%s{%s%s%s}\cell)", tags.Background, alignment,
                                  tags.Highlight, tags.Run, cell));
}

// Looks for an entry like "Price=Right" and goes by the first letter of its value; letters other
// than C and R mean left. The first match with a value wins. Without one the caption style
// decides, where justified also falls to left.
TZundelColAlign TZundel4RTF::CaptionAlignment(const TZundelColumn& column) const
{
    for (const QString& entry : Options.CaptionAligns)
        if (const QString value = entry.section('=', 1).toUpper();
            !value.isEmpty() && SameText(entry.section('=', 0, 0), column.Name))
            return value[0] == u'C' ? ecaCenter : value[0] == u'R' ? ecaRight : ecaLeft;
    const TrtfTextAlignment usual = Options.CaptionStyle.Alignment;
    return usual == TrtfTextAlignment::talCenter  ? ecaCenter
           : usual == TrtfTextAlignment::talRight ? ecaRight
                                                  : ecaLeft;
}

void TZundel4RTF::WriteCaptionRow()
{
    m_body->Write(FontRef(Options.CaptionStyle.Font) + CrLf);
    for (const TZundelColumn& column : Columns()) {
        // A fresh copy for each column, so that a handler's change does not carry over to the next
        // caption.
        TrtfStyle style = Options.CaptionStyle;
        Raise(OnGetCaptionStyle, column.Index, style);
        WriteCell(column.Caption, style, CaptionAlignment(column), false);
    }
    m_body->Write("\\row\r\n");
}

void TZundel4RTF::WriteDataRow()
{
    const bool isStriped = Options.StripType != TrtfStripType::stNone && !Options.StripStyles.isEmpty();
    for (const TZundelCol& cell : ExportRow()) {
        const int strip = Options.StripType == TrtfStripType::stCol ? cell.Index : RecordCounter();
        // The styles repeat in turn: with two of them, counter 5 takes style 1. An empty list
        // would make the remainder divide by zero, which isStriped rules out.
        TrtfStyle style = isStriped ? Options.StripStyles.at(strip % Options.StripStyles.size()) : Options.DataStyle;
        // The handler's record number includes the skipped records, while the strips count without
        // them.
        Raise(OnGetDataStyle, SkipRecCount + RecordCounter(), cell.Index, style);
        WriteCell(cell.Text, style, Columns()[cell.Index].ColAlign, true);
    }
    m_body->Write("\\row\r\n");
}

void TZundel4RTF::FinishOutput()
{
    // A stopped run first lists the footer's lines plainly.
    if (Aborted()) {
        m_body->Write(R"(\pard)" + CrLf + R"(\par)" + CrLf);
        for (const QString& line : Footer)
            m_body->Write(R"(\par)" + CrLf + EscapeString(line) + CrLf);
    }
    // \pard drops the table setting of the last cell's paragraph, so the footer lands below the
    // table.
    m_body->Write(Footer.isEmpty() ? "\\pard\r\n" : "\\pard\r\n\\par\r\n");
    WriteBlock(Footer, Options.FooterStyle, OnGetFooterStyle);
    // Closes the group that the head opens, although the head is built afterwards.
    m_body->Write("}");

    QString head = "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl";
    for (qsizetype number = 0; number < m_fonts.size(); ++number) {
        QString name = m_fonts[number];
        // These characters have a meaning in RTF; a semicolon, for one, would end the font's entry
        // early.
        name.removeIf([](QChar each) { return QStringView(u"\\{};").contains(each); });
        head += Format("{\\f%d\\fnil %s;}", number, name);
    }
    head += "}\r\n{\\colortbl";
    // Splits the colour into its bytes: 0xFF8000 becomes red 255, green 128, blue 0.
    for (const quint32 rgb : m_colors)
        head += Format("\\red%d\\green%d\\blue%d;", rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
    WriteToStream(Writer().Stream(), head.toLatin1().append("}\r\n"));
    QIODevice& body = m_body->Rewind();
    // Copying in blocks keeps a long body out of memory; an empty block marks its end.
    for (QByteArray block; !(block = ReadFromStream(body, BlockSize)).isEmpty();)
        WriteToStream(Writer().Stream(), block);
}

void TZundel4RTF::ReleaseOutput()
{
    m_body.reset();
}

} // namespace quillon
