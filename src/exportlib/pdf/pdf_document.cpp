#include "exportlib/pdf/pdf_document.h"

#include "foundation/files.h"

#include <numeric>

namespace quillon {
namespace {

constexpr const char* BaseFonts[] = {"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                     "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                     "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                     "Symbol",      "ZapfDingbats"};
constexpr const char* Encodings[] = {"StandardEncoding", "WinAnsiEncoding", "MacRomanEncoding", "PDFDocEncoding"};
constexpr int WesternCodePage = 1252, MacRomanCodePage = 10000, OffsetDigits = 10;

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

TPDFFontResource::TPDFFontResource(const char* name, const TPDFFont& font)
    : Name(name),
      Font(font),
      m_widths(font.MeasureWidths()),
      m_averageWidth(std::accumulate(m_widths.cbegin(), m_widths.cend(), 0.0) / m_widths.size()),
      m_converter(TTextConverter::ForCodePage(
                      font.FontEncoding == TPDFFontEncoding::poMacRomanEncoding ? MacRomanCodePage : WesternCodePage)
                      .value())
{
}

QByteArray TPDFFontResource::Encode(const QString& text)
{
    QByteArray bytes = m_converter.Encode(text);
    std::ranges::replace_if(
        bytes, [](uchar code) { return code < ' '; }, ' ');
    return bytes;
}

int TPDFFontResource::TextWidth(QByteArrayView text) const
{
    double width = 0;
    for (const uchar code : text)
        width += m_widths[code];
    return qRound(width * Font.Size() / UnitsPerEm);
}

int TPDFFontResource::AverageWidth(double characters) const
{
    return qRound(characters * m_averageWidth * Font.Size() / UnitsPerEm);
}

QString TPDFFontResource::Dictionary() const
{
    QString base = BaseFonts[static_cast<int>(Font.BaseFont)], metrics;
    if (Font.UseUserFont) {
        const TFontStyles style = Font.UserFont.Style;
        const QString variant = Format("%s%s", style.Contains(TFontStyle::fsBold) ? "Bold" : "",
                                       style.Contains(TFontStyle::fsItalic) ? "Italic" : "");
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
    Write("%PDF-1.3\r");
}

void TPDFDocument::Write(const QByteArray& bytes)
{
    WriteToStream(m_stream, bytes);
    m_size += bytes.size();
}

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
    m_pageContents += AddObject("<< /Length " + length + " 0 R >>\rstream\r\n" + m_page + "endstream");
    AddObject(QByteArray::number(m_page.size()) + ' ');
    m_page.clear();
    m_lineColor = m_fillColor = clBlack;
}

void TPDFDocument::UseColor(TColor& current, TColor color, const char* operation)
{
    const quint32 rgb = color.ToRgb();
    if (std::exchange(current, color) != color)
        m_page += Numbers({(rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}, 6) + operation;
}

void TPDFDocument::TextOut(const TPDFFontResource& font, int x, int y, TColor color, QByteArray text)
{
    UseColor(m_fillColor, color, "rg\r");
    text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)");
    m_page += Format("BT\r/%s %d Tf\r%d %d Td (", font.Name, font.Font.Size(), x, y).toLatin1() + text + ") Tj\rET\r";
}

void TPDFDocument::DrawLine(TColor color, double width, double x1, double y1, double x2, double y2)
{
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
    NewPage();
    const int outlines = add("<< /Type /Outlines\r/Count 0\r>>");
    QString fontList, kids;
    for (const TPDFFontResource* font : fonts)
        fontList += Format("/%s %d 0 R ", font->Name, add(font->Dictionary()));
    const int resources = add(Format("<< /Font <<%s >> /ProcSet [ /PDF /Text ] >>", fontList));
    const int tree = resources + 1;
    for (qsizetype page = 1; page <= m_pageContents.size(); ++page)
        kids += Format("%d 0 R ", tree + page);
    add(Format("<< /Type /Pages\r/Count %d\r/Kids [%s]\r>>", m_pageContents.size(), kids));
    for (const int contents : m_pageContents)
        add(Format("<< /Type /Page\r/Parent %d 0 R\r/Resources %d 0 R\r/MediaBox %s\r/TrimBox %s\r/Contents %d 0 R\r>>",
                   tree, resources, BoxText(m_mediaBox), BoxText(m_trimBox), contents));
    const int catalogue = add(Format("<< /Type /Catalog \r/Pages %d 0 R \r/Outlines %d 0 R \r>>", tree, outlines));

    QString table = Format("xref\r0 %d\r0000000000 65535 f \r", catalogue + 1);
    for (const qint64 offset : m_offsets)
        table += QString::number(offset).rightJustified(OffsetDigits, '0') + " 00000 n \r";
    table +=
        Format("trailer\r<< /Size %d\r/Root %d 0 R\r>>\rstartxref\r%d\r", catalogue + 1, catalogue, m_size) + "%%EOF";
    Write(table.toLatin1());
}

} // namespace quillon
